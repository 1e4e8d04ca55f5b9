#include "duel/rules/links/battle_link.h"

#include "duel/rules/battle/battle_damage.h"

namespace {
BattleLink::IBattleRules* g_battle = nullptr;
} // namespace

namespace BattleLink {
void SetBattleRules(IBattleRules* rules) { g_battle = rules; }
IBattleRules* BattleRules() { return g_battle ? g_battle : &BattleDamage::BuiltInRules(); }
} // namespace BattleLink
