#include "datagen/data_folder.h"
#include "datagen/stored_duels.h"
#include "save/duel_setup.h"

namespace Datagen {

namespace {

// In the folder the title menu's replay dialog lists; a name short enough to be listed.
constexpr char kReplayName[] = "demo duel.vdr";

} // namespace

// A duel of two of the computer's decks, recorded here by the game's own rules, card effects
// and computer, for the title menu's replay item.
int WriteReplays(CDataFolder& folder, const Options& options)
{
    CStoredDuelScope scope(&options);
    if (!scope.Loaded()) {
        folder.Fail("the card database does not load for the replay");
        return 2;
    }
    const std::vector<String> paths = OpponentDeckPaths();
    CRandom random = AreaRandom(options, "replays");
    const Writers::DeckIds first = ComputerDeck(options, paths[random.Next() % paths.size()]);
    const Writers::DeckIds second = ComputerDeck(options, paths[random.Next() % paths.size()]);
    Writers::ReplaySpec replay;
    std::string error;
    if (!RecordComputerDuel(first, second, random.Next() & 0xFFFF, replay, error)) {
        folder.Fail("the replay's duel: " + error);
        return 2;
    }
    return PutStoredDuel(folder, std::string(kCommonFolder) + "/" + kReplayName, replay, kSetupReplay,
                         LastComputerDuelBoard());
}

} // namespace Datagen
