#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/content.h"
#include "duel/rules/links/duel_links.h"
#include "save/duel_record.h"
#include "writers/card_db_writer.h"
#include "writers/save_writers.h"

// The duels the folder stores, the replay and the tutorial lessons: recorded at generation by
// the game's own rules, card effects and computer, written by the replay writer, and played
// back headless (at generation to note their final board, in the check to compare with it).
namespace Datagen {

// The folder of the player's saves, as the game names it when its settings name none: the
// replay dialog lists it, start-up reads "system.dat" from it.
inline constexpr char kCommonFolder[] = "Varkel! Tidemarch Common";
inline constexpr char kSaveFileName[] = "system.dat";
// The player's current deck, in the game's working folder.
inline constexpr char kPlayerDeckFile[] = "deck.vdc";

// What a stored duel needs while it is recorded or played: the card effects and the computer
// installed, the headless presentation and the game's own duel record (which puts the saves
// behind the rules). With options the card database is the generated one, served from memory
// while the folder is still being written; without, it is read from the folder the check runs
// in.
class CStoredDuelScope {
public:
    explicit CStoredDuelScope(const Options* options);
    ~CStoredDuelScope();
    CStoredDuelScope(const CStoredDuelScope&) = delete;
    CStoredDuelScope& operator=(const CStoredDuelScope&) = delete;

    bool Loaded() const { return loaded_; }
    CDuelRecord& Record() { return record_; }

private:
    Writers::CardDbFiles files_;
    CDuelRecord record_;
    bool loaded_ = false;
};

// Plays a duel of two computer sides with these decks from the seed to its end and gives the
// replay file's contents (local side 0). False, with why, when the duel does not end.
bool RecordComputerDuel(const Writers::DeckIds& first, const Writers::DeckIds& second, uint32_t seed,
                        Writers::ReplaySpec& replay, std::string& error);
// The final board of the duel RecordComputerDuel played, as a replay must rebuild it.
const std::string& LastComputerDuelBoard();
// RecordComputerDuel of two of the computer's decks, chosen with the seed by the area's own
// random numbers, in the scope. False with the folder's error set.
bool RecordAreaDuel(CStoredDuelScope& scope, CDataFolder& folder, const Options& options, const char* area,
                    Writers::ReplaySpec& replay);

// Plays what the duel record and set-up hold (after PrepareDuel of a replay or a lesson) as a
// duel of that kind, headless to the record's end; the final board's digest, or "" with why
// when the playback does not end.
std::string PlayPrepared(int kind, std::string& error);
// Puts the contents of a replay file into the record and set-up as reading the file would, then
// plays it (PlayPrepared).
std::string PlayReplay(const Writers::ReplaySpec& replay, int kind, std::string& error);
// The replayed part of a board, as the generation compares it with the duel it recorded.
std::string ReplayedBoard(const std::string& board);
// A board as the manifest notes it: the hash of its whole digest.
std::string DuelDigest(const std::string& board);

// The commands as the file's words, four each.
std::vector<uint16_t> CommandWords(const std::vector<DuelLogEntry>& commands);
std::vector<DuelLogEntry> CommandsOf(const std::vector<uint16_t>& words);

// Writes a stored duel: the replay file and, in the manifest, its final board as a playback
// ends it. The playback must rebuild the board the recording ended on (ReplayedBoard of
// both); 0 done, 2 and up a failure (with the folder's error set).
int PutStoredDuel(CDataFolder& folder, const std::string& path, const Writers::ReplaySpec& replay, int kind,
                  const std::string& recordedBoard);

// Run in the folder: the save and the player's deck read back and agree, every deck reads back,
// and every replay and lesson plays headless to its end twice, each time on the final board
// the manifest notes; every lesson the tutorial menu lists is there. 0, else 2 with the first
// failure in error.
int CheckStoredFiles(std::string& error);
// Every lesson the tutorial menu lists is in the manifest with its final board.
int CheckLessonCount(const std::vector<ManifestEntry>& entries, std::string& error);

} // namespace Datagen
