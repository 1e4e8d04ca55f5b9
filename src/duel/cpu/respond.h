#pragma once
#include "duel/cpu/priority_tables.h"
#include "duel/rules/chain/chain_link.h"

// The computer's answers in the response windows and to chain links: walks of the priority
// tables that post at most one activation into the action block (kind 3, the copy's place, the
// performing bit) and leave its run bit as it was, since the window or the chain step carries
// the posted activation out itself. Each returns 1 when it posted one, 0 to pass.
namespace Ai {

// An open response window: AiResponseTable.
int AnswerOpenWindow(int side);
// A chain link: AiChainTable, then AiResponseTable; never the side's own spells and traps
// (except card 1424).
int AnswerChainLink(int side, const ChainLink& link);
// One row for the side, answering the link (nullptr: none).
int TryRespondListed(int side, const AiPriorityRow& row, const ChainLink* answered);

} // namespace Ai
