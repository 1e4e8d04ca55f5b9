#pragma once
#include <cstdint>

#include "duel/rules/state/duel_state.h"

// What command playback needs of the subsystems around the rules: the duel record of the
// saves and the LAN link. Each subsystem installs its own implementation; until it does, a
// built-in default serves: a record that keeps nothing and no LAN link. (The set-up kind of
// the prepared duel comes through the save link, save_link.h.)

class IDuelRecord {
public:
    virtual ~IDuelRecord() = default;
    // Appends a copy of the entry to the end of the command list (no fixed bound).
    virtual void AppendCommand(const DuelLogEntry& entry) = 0;
    // Nonzero when the playback cursor stands at the end of the command list.
    virtual int AtEnd() = 0;
    // The entry at the playback cursor; only asked for when AtEnd is 0.
    virtual DuelLogEntry CurrentCommand() = 0;
    virtual void NextCommand() = 0;
    // Puts the playback cursor back on the first command.
    virtual void Rewind() = 0;
};

class INetDuelLink {
public:
    virtual ~INetDuelLink() = default;
    // Sends one duel message (code and up to 254 payload bytes) to the peer.
    virtual void Send(uint16_t code, const uint8_t* payload, int length) = 0;
    // Takes at most one message from the peer and applies it (NetDuel::Receive); 0 once the
    // peer is gone. A link that receives nothing has no peer to lose.
    virtual int Receive() { return 1; }
};

namespace DuelRecordLink {
void Set(IDuelRecord* record); // nullptr restores the built-in empty record
IDuelRecord& Get();
} // namespace DuelRecordLink

namespace NetDuel {
void SetLink(INetDuelLink* link); // nullptr: no link (messages are dropped)
void Send(uint16_t code, const uint8_t* payload, int length);
void SendWords(uint16_t code, uint16_t w1, uint16_t w2, uint16_t w3);
} // namespace NetDuel

// Duel messages of command playback.
inline constexpr uint16_t kNetCommand = 0xF041;
inline constexpr uint16_t kNetCommandDone = 0xF042;

// NetDuelState flags bits.
inline constexpr uint32_t kNetRemoteWaits = 1u << 7;
inline constexpr uint32_t kNetAcknowledged = 1u << 8;
