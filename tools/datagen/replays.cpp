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
    Writers::ReplaySpec replay;
    if (!RecordAreaDuel(scope, folder, options, "replays", replay))
        return 2;
    return PutStoredDuel(folder, std::string(kCommonFolder) + "/" + kReplayName, replay, kSetupReplay,
                         LastComputerDuelBoard());
}

} // namespace Datagen
