// Functions of subsystems that are not built yet, as far as the chain and the battle damage
// need them. Each body does the least that keeps a duel running; the subsystems that own them
// replace these bodies and keep the declarations.
#include "duel/rules/chain.h"
#include "duel/rules/duel_state.h"
#include "duel/rules/engine_hooks.h"
#include "duel/rules/trigger_hooks.h"

namespace ActionChoice {
uint16_t PileViewBits(int, int) { return 0; }
} // namespace ActionChoice
