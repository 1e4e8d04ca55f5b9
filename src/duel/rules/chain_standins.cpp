// Functions of subsystems that are not built yet, as far as the chain and the battle damage
// need them. Each body does the least that keeps a duel running; the subsystems that own them
// replace these bodies and keep the declarations.
#include "duel/rules/chain.h"
#include "duel/rules/duel_state.h"
#include "duel/rules/engine_hooks.h"
#include "duel/rules/trigger_hooks.h"

// No window is run: both sides pass at once.
namespace Response {
int Step()
{
    Duel().responseOptionHeader &= static_cast<uint16_t>(~kOptionCountMask);
    return 1;
}
} // namespace Response

// Nothing is silenced.
int DuelState::IsSilenced(int, int, uint16_t) { return 0; }

namespace Ai {
int AnswerChainLink(int, const ChainLink&) { return 0; }
} // namespace Ai
