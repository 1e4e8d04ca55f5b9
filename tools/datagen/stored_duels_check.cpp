#include <cstring>

#include "datagen/check.h"
#include "datagen/generate.h"
#include "datagen/stored_duels.h"
#include "save/deck_list.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "writers/files.h"

// The check of the stored files: saves and decks read back through the game's readers, and
// every replay and lesson plays headless to its end twice with the final board the generation
// noted.
namespace Datagen {

namespace {

int Failed(std::string& error, const std::string& message)
{
    error = message;
    return 2;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

const std::string kSavePath = std::string(kCommonFolder) + "/" + kSaveFileName;

// The save loads, is sealed, and the player's deck is legal for its collection: checking the
// deck changes no mark the save holds.
int CheckSave(CDuelRecord& record, std::string& error)
{
    if (record.SaveData().LoadFrom(kSavePath) != 0 || !VerifySaveChecksum())
        return Failed(error, kSavePath + " does not load as a sealed save");
    const SaveBlock saved = GlobalSaveBlock();
    if (record.ReadFile(kDeckFileOwn, kPlayerDeckFile) != 0 || DeckSlot(0).mainCount == 0)
        return Failed(error, std::string(kPlayerDeckFile) + " does not load");
    if (RebuildDeckMarks() != 0 || std::memcmp(saved.CardOwn, GlobalSaveBlock().CardOwn, sizeof saved.CardOwn) != 0)
        return Failed(error, std::string(kPlayerDeckFile) + " does not agree with the collection of " + kSavePath);
    return 0;
}

int CheckDeck(CDuelRecord& record, const std::string& path, std::string& error)
{
    if (record.ReadFile(kDeckFileOpponent, path) != 0 || DeckSlot(1).mainCount == 0)
        return Failed(error, path + " does not load as a deck");
    return 0;
}

// Prepared as the game prepares it and played twice.
int CheckStoredDuel(const ManifestEntry& entry, std::string& error)
{
    const int kind = entry.path.rfind(kCommonFolder, 0) == 0 ? kSetupReplay : kSetupTutorial;
    for (int run = 0; run < 2; ++run) {
        if (int result = PrepareDuel(kind, entry.path.c_str()); result != 0)
            return Failed(error, entry.path + " does not read back (" + std::to_string(result) + ")");
        std::string why;
        const std::string board = PlayPrepared(kind, why);
        if (board.empty())
            return Failed(error, entry.path + " does not play to its end: " + why);
        if (DuelDigest(board) != entry.duelDigest)
            return Failed(error, entry.path + " ends on another board than the one generated (run " +
                                     std::to_string(run + 1) + ")");
    }
    return 0;
}

int CheckEntry(CDuelRecord& record, const ManifestEntry& entry, std::string& error)
{
    if (entry.path == kSavePath)
        return CheckSave(record, error);
    if (EndsWith(entry.path, ".vdc"))
        return CheckDeck(record, entry.path, error);
    if (EndsWith(entry.path, ".vdr"))
        return entry.duelDigest.empty() ? Failed(error, entry.path + " has no final board in the manifest")
                                        : CheckStoredDuel(entry, error);
    return 0;
}

} // namespace

int CheckStoredFiles(std::string& error)
{
    std::vector<ManifestEntry> entries;
    if (!ParseManifest(Writers::ReadFile(kManifestName), entries))
        return Failed(error, "no readable manifest");
    CStoredDuelScope scope(nullptr);
    if (!scope.Loaded())
        return Failed(error, "the card database does not load for the stored duels");
    for (const ManifestEntry& entry : entries)
        if (int result = CheckEntry(scope.Record(), entry, error); result != 0)
            return result;
    return CheckLessonCount(entries, error);
}

} // namespace Datagen
