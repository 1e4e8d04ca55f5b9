#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// The words the general rules of the duel add to the cards they reach, from rule_clauses.h's
// sentences and the rules' own tables; other cards are named in braces ("{759}").
namespace Datagen {

// The clause with each "%" replaced by the next fill, in order.
std::string FillClause(const char* clause, std::initializer_list<std::string> fills);

// How a fusion monster is made, from the material rows the fusion summon reads (by its base card).
std::string FusionMakingWords(uint16_t fusionId);
// The opening of a ritual monster's words up to its tributes: the ritual spell of its row.
std::string RitualMakingWords(uint16_t ritualId);

// The sentences of the general rules that reach the card, each followed by nothing; empty for a
// card no rule reaches. The sentences of the card tables (RuleClauseWords) close them.
std::string RuleWords(uint16_t cardId);

// Only the sentences of rule_clauses.h's card tables that reach a card, in their order,
// names still in braces; empty for a card none reaches.
std::string RuleClauseWords(uint16_t cardId);

} // namespace Datagen
