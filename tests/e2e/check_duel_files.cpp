#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fs/path.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "save/save_hooks.h"

// What a scenario's player left behind, read back through the game's own readers:
//   check_duel_files HOME REPLAY WINS LOSSES DRAWS
// finds "system.dat" and REPLAY.vdr under HOME (the player's folders), reads the replay (a
// whole recorded duel: this edition's version, two decks, commands) and the save, whose
// statistics of this edition must count exactly the wins, losses and draws given. REPLAY "-"
// skips the replay.
namespace {

int Fail(const std::string& why)
{
    std::printf("check_duel_files: %s\n", why.c_str());
    return 1;
}

std::string Find(const std::string& home, const std::string& name)
{
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(home, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() == name)
            return it->path().string();
    return {};
}

int CheckReplay(const std::string& path)
{
    CDuelRecord record;
    if (const int r = record.ReadReplay(path.c_str()))
        return Fail("the replay " + path + " does not read: " + std::to_string(r));
    if (DuelSetup().recordVersion != SaveHooks::EditionRecordVersion())
        return Fail("the replay's version is " + std::to_string(DuelSetup().recordVersion));
    // Both decks of a duel against the computer were legal ones: 40 cards or more.
    if (DeckSlot(0).mainCount < 40 || DeckSlot(1).mainCount < 40)
        return Fail("a deck of the replay is short");
    if (record.Commands().size() < 20)
        return Fail("the replay holds " + std::to_string(record.Commands().size()) + " commands");
    std::printf("replay: %zu commands, decks of %u and %u cards\n", record.Commands().size(),
                unsigned(DeckSlot(0).mainCount), unsigned(DeckSlot(1).mainCount));
    return 0;
}

int CheckStatistics(const std::string& path, uint32_t wins, uint32_t losses, uint32_t draws)
{
    CSaveData save;
    if (const int r = save.LoadFrom(path.c_str()))
        return Fail("the save " + path + " does not read: " + std::to_string(r));
    const SaveBlock& block = GlobalSaveBlock();
    const uint32_t word = block.Statistics[SaveHooks::EditionIndex()];
    const uint32_t expected = wins | losses << 11 | draws << 22;
    std::printf("statistics: %u won, %u lost, %u drawn; last outcome %u, streak %u; reward meter %u\n", word & 0x7ff,
                word >> 11 & 0x7ff, word >> 22, unsigned(block.LastOutcome), unsigned(block.Streak),
                unsigned(block.RewardMeter));
    if (word != expected)
        return Fail("the statistics are not " + std::to_string(wins) + "/" + std::to_string(losses) + "/" +
                    std::to_string(draws));
    const unsigned outcome = wins > 0 && losses + draws == 0 ? 1 : 2;
    if (wins + losses + draws > 0 && block.LastOutcome != outcome)
        return Fail("the last outcome is not " + std::to_string(outcome));
    return 0;
}

bool Count(const char* text, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    value = static_cast<uint32_t>(v);
    return *text != '\0' && *end == '\0' && v < 1000;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t wins = 0, losses = 0, draws = 0;
    if (argc != 6 || !Count(argv[3], wins) || !Count(argv[4], losses) || !Count(argv[5], draws))
        return Fail("usage: check_duel_files HOME REPLAY WINS LOSSES DRAWS");
    const std::string home = argv[1], replay = argv[2];
    const std::string savePath = Find(home, "system.dat");
    if (savePath.empty())
        return Fail("no system.dat under " + home);
    if (replay != "-") {
        const std::string replayPath = Find(home, replay + ".vdr");
        if (replayPath.empty())
            return Fail("no " + replay + ".vdr under " + home);
        if (CheckReplay(replayPath))
            return 1;
    }
    return CheckStatistics(savePath, wins, losses, draws);
}
