#pragma once
#include <cstdint>

// The rock-paper-scissors screen's messages over the LAN link: a 16-bit code and, for the hand
// and the first-player choice, a 16-bit value. They travel beside the duel messages but are
// read by that screen alone.

inline constexpr uint16_t kJankenReady = 0xFC64;
inline constexpr uint16_t kJankenHand = 0xFC65;   // value: the hand
inline constexpr uint16_t kJankenChoice = 0xFC66; // value: the first player
inline constexpr uint16_t kJankenDone = 0xFC67;
// The longest message the screen reads; none of its own is longer than 4 bytes.
inline constexpr uint32_t kJankenMessageBuffer = 32;

struct JankenMessage {
    uint16_t code = 0;
    uint16_t value = 0; // 0 for the codes without one
};

constexpr bool JankenHasValue(uint16_t code) { return code == kJankenHand || code == kJankenChoice; }

enum class JankenRead : uint8_t {
    kNothing,    // nothing queued
    kMessage,    // out holds a message
    kSkipped,    // one that says nothing (too short for its code); used up
    kUnreadable, // too long, or the peer went past the link's bound: not a peer of this game
};

// Sends the message over the LAN link: its code, and its value when the code has one.
void SendJankenMessage(const JankenMessage& m);
// Takes the oldest payload the LAN link has queued and reads it as a message of the screen.
JankenRead ReceiveJankenMessage(JankenMessage& out);
