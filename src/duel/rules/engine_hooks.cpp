#include "duel/rules/engine_hooks.h"

namespace DuelEvent {
int Run() { return 0; }
} // namespace DuelEvent

namespace DuelAction {
int HumanStep() { return 0; }
} // namespace DuelAction

namespace Ai {
int PhaseStep() { return 0; }
} // namespace Ai

namespace NetDuel {
int Receive() { return 1; }
int RemotePlayerStep() { return 0; }
} // namespace NetDuel

int HasAttackReadyMonster(int) { return 0; }
int BattleStep(int) { return 1; }
int BattleChoiceStep(int, int) { return 1; }
int RunPhaseHook(int, int) { return 1; }
int Card615EndCheck(int) { return 1; }
int UpdateCounterMonsters(int) { return 0; }
void AddCard82Counter(int, int) {}
int StateTriggerCheck(int) { return 0; }
int ContinuousDestroyCheck() { return 0; }
