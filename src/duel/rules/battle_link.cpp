#include "duel/rules/battle_link.h"

namespace {
BattleLink::IBattleRules* g_battle = nullptr;
} // namespace

namespace BattleLink {
void SetBattleRules(IBattleRules* rules) { g_battle = rules; }
IBattleRules* BattleRules() { return g_battle; }
} // namespace BattleLink
