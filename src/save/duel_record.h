#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/byte_stream.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/save_link.h"
#include "save/save_data.h"

// A recorded command is the rules' command entry itself: the code and three words, stored in
// replay files as four little-endian u16.
static_assert(sizeof(DuelLogEntry) == 8);

// The set-up values of the duel being prepared or replayed.
struct DuelSetupValues {
    int32_t recordVersion; // 1300 for duels prepared here; the rules branch at 1000
    int32_t localSide;     // the duel side the local player plays; slot 0 is always theirs
    int32_t firstPlayer;
    uint32_t duelSeed;
};
DuelSetupValues& DuelSetup();

// Results of the deck, trunk and replay readers beyond the file system's load errors.
inline constexpr int kReplayBadMagic = 1;
// Apart from the load errors (1 to 5), so that the title menu can tell the player so.
inline constexpr int kReplayNewerVersion = 10;
inline constexpr int kDeckBreaksRules = 11;
// A file whose counts are negative or claim more bytes than it holds (or a replay whose local
// side is neither 0 nor 1): nothing is stored.
inline constexpr int kFileMalformed = 12;

// File kinds of WriteFile and ReadFile: the player's deck (slot 0) or the opponent's (slot 1).
inline constexpr int kDeckFileOwn = 0;
inline constexpr int kDeckFileOpponent = 1;

inline constexpr uint32_t kTrunkSaveSize = 5062;
// The player's current deck, relative to the working folder.
inline constexpr const char* kPlayerDeckPath = "deck.vdc";

// The record of the current duel: every command the rules queued, in order, with a playback
// cursor; it also owns the byte stream of deck, trunk and replay files, the save data and the
// folder of the last trunk. It is the rules' duel record: the command log appends to it and
// replay playback walks it.
class CDuelRecord final : public IDuelRecord {
public:
    // Publishes itself and puts itself and the saves behind the rules' record and save links.
    // A record built while another lives (a tool or a test that runs the generator in the
    // game's process) stands in front of it until it ends; then the older one is back.
    CDuelRecord();
    ~CDuelRecord() override;
    CDuelRecord(const CDuelRecord&) = delete;
    CDuelRecord& operator=(const CDuelRecord&) = delete;

    void AppendCommand(const DuelLogEntry& entry) override;
    void Rewind() override { cursor_ = 0; }
    // The entry at the cursor; past the end (where callers must not ask) a zero entry.
    DuelLogEntry CurrentCommand() override { return cursor_ < commands_.size() ? commands_[cursor_] : DuelLogEntry{}; }
    void NextCommand() override
    {
        if (cursor_ < commands_.size())
            ++cursor_;
    }
    int AtEnd() override { return cursor_ >= commands_.size() ? 1 : 0; }
    const std::vector<DuelLogEntry>& Commands() const { return commands_; }
    // Empties the command list and the byte stream (a new live duel).
    void Clear();

    // The deck transfer: main, extra and side lists as counted CardIds. Reading: 0, or
    // kFileMalformed when a list runs past the end of the data.
    static int SerializeDeck(CByteStreamBuffer& stream, DeckList& deck);
    // The whole replay body in the stream's mode: 0, 1 wrong magic, 2 newer version, or
    // kFileMalformed (also for a local side other than 0 and 1). A failed read changes
    // nothing but, after 2, the record version.
    int ReadWriteHeader();
    int WriteReplay(const String& path);
    int ReadReplay(const String& path);

    int WriteFile(int kind, const String& path);
    int ReadFile(int kind, const String& path);
    // A deck file that exists but cannot be read, or a folder under its name, is reported and
    // left as it is (the starter deck is used); a damaged one is kept as a ".bad" copy first.
    int LoadDeckChecked(const String& path);
    // Moves the file at path aside as a ".bad" copy (reporting it, with why) and writes the
    // deck of slot 0 (the starter deck, which the caller has put there) there; false, with the
    // file left as it is, when either step fails. Room for the copy is only ever made by
    // dropping an earlier copy of that same deck.
    bool ReplaceDeckFile(const String& path, const char* why);
    int LoadTrunk(const String& folder);
    int LoadTrunkFrom(const char* folder) { return LoadTrunk(folder ? String(folder) : String()); }
    int LoadTrunkDeck(const String& path);

    CSaveData& SaveData() { return saveData_; }
    CByteStream& Stream() { return stream_; }
    const String& TrunkFolder() const { return trunkFolder_; }

private:
    struct ReplayContents;
    int TransferReplay(ReplayContents& contents);
    // Count and entries; reading: 0, or kFileMalformed for a negative or oversized count.
    static int SerializeCommands(CByteStreamBuffer& stream, std::vector<DuelLogEntry>& commands);
    int TransferDeckFile(DeckList& deck);
    // The bytes WriteFile writes for the deck of slot 0.
    std::vector<uint8_t> OwnDeckFileBytes();
    int ReadTrunkDeckPart(const String& path, DeckList& deck, bool& hasDeck);

    std::vector<DuelLogEntry> commands_;
    CByteStream stream_;
    std::size_t cursor_ = 0;
    CSaveData saveData_;
    String trunkFolder_;
    // The record that was published before this one, published again when this one ends.
    CDuelRecord* outer_ = nullptr;
};

// The record of the process (null before the game root builds it).
CDuelRecord* GetDuelRecord();
