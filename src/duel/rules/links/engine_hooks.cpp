#include "duel/rules/links/engine_hooks.h"

#include "duel/rules/chain/chain.h"


namespace Ai {
int PhaseStep() { return 0; }
} // namespace Ai

namespace NetDuel {
int Receive() { return 1; }
int RemotePlayerStep() { return RemotePlayer::Step(); }
} // namespace NetDuel

int RunPhaseHook(int, int) { return 1; }
int Card615EndCheck(int) { return 1; }
int UpdateCounterMonsters(int) { return 0; }
void AddCard82Counter(int, int) {}
int StateTriggerCheck(int) { return 0; }
int ContinuousDestroyCheck() { return 0; }
