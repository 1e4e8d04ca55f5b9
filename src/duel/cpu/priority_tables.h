#pragma once
#include <array>
#include <cstdint>

#include "duel/rules/links/card_effect.h"

struct ChainLink;

// Which cards the computer activates of its own accord, and when: ordered rows of (CardId,
// rule). A walker tries the rows in order and activates the first legal copy whose rule
// accepts. A rule has the shape of an activation condition, so that the conditions that
// always accept (and card 1204's) serve as rules as they are: (candidate link, the link being
// answered or null, 0) -> nonzero to activate.
using AiRuleFn = EffectConditionFn;

struct AiPriorityRow {
    uint32_t cardId; // CardId
    AiRuleFn rule;
};

extern const std::array<AiPriorityRow, 76> AiResponseTable;
extern const std::array<AiPriorityRow, 24> AiChainTable;
extern const std::array<AiPriorityRow, 31> AiOpeningTable;
extern const std::array<AiPriorityRow, 114> AiMainTable;
extern const std::array<AiPriorityRow, 1> AiBattleTable;
extern const std::array<AiPriorityRow, 15> AiMonsterTable;
extern const std::array<AiPriorityRow, 22> AiLateTable;
