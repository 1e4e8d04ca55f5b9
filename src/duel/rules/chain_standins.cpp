// Functions of subsystems that are not built yet, as far as the chain and the battle damage
// need them. Each body does the least that keeps a duel running; the subsystems that own them
// replace these bodies and keep the declarations.
#include "duel/rules/battle.h"
#include "duel/rules/chain.h"
#include "duel/rules/duel_state.h"
#include "duel/rules/engine_hooks.h"
#include "duel/rules/trigger_hooks.h"

void RefreshAttackReadyMask(int side, int reset)
{
    DuelState& d = Duel();
    DuelPlayerState& p = d.Player(side);
    const uint16_t attacked = p.attackedMask;
    if (reset)
        p.attackedMask = 0;
    uint16_t mask = 0;
    for (int z = 0; z <= 4; ++z)
        if (d.CanAttackFrom(side, z, 1))
            mask = static_cast<uint16_t>(mask | 1u << z);
    p.attackedMask = attacked;
    p.attackReadyMask = mask;
}

// The queue test records what it was asked and gives the answer tests set (1 by default).
namespace TriggerQueue {
int CanQueue(uint32_t ref, int uid, uint32_t argument)
{
    HookRecord::RecordCall(HookRecord::Hook::CanQueue, ref, static_cast<uint32_t>(uid), argument);
    return HookRecord::QueueAnswer();
}
} // namespace TriggerQueue

// No window is run: both sides pass at once.
namespace Response {
int Step()
{
    Duel().responseOptionHeader &= static_cast<uint16_t>(~kOptionCountMask);
    return 1;
}
} // namespace Response

// Nobody is offered a response to a chain link, nothing is silenced and nothing activates.
int DuelState::CanRespondWith(const ChainLink&, int) { return 0; }
int DuelState::IsSilenced(int, int, uint16_t) { return 0; }
int DuelState::CanActivateFieldCardFor(ChainLink*, int, int, int) { return 0; }
int DuelState::CanActivateHandCardFor(ChainLink*, int, int) { return 0; }

namespace Ai {
int AnswerChainLink(int, const ChainLink&) { return 0; }
} // namespace Ai

namespace ActionChoice {
uint16_t PileViewBits(int, int) { return 0; }
} // namespace ActionChoice
