#pragma once
#include "duel/cpu/priority_tables.h"

// Visits every row of the seven priority tables, table by table in the order they are declared.
template <class Visit>
void ForEachPriorityRow(Visit visit)
{
    auto each = [&](const auto& table) {
        for (const AiPriorityRow& row : table)
            visit(row);
    };
    each(AiResponseTable);
    each(AiChainTable);
    each(AiOpeningTable);
    each(AiMainTable);
    each(AiBattleTable);
    each(AiMonsterTable);
    each(AiLateTable);
}
