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

namespace ActionChoice {
uint16_t PileViewBits(int, int) { return 0; }
} // namespace ActionChoice
