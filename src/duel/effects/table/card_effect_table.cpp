#include "duel/effects/table/card_effect_table.h"

#include <algorithm>

namespace CardEffectTable {

static_assert(kCardIds.front() == 15 && kCardIds.back() == 1902);
static_assert(std::adjacent_find(kCardIds.begin(), kCardIds.end(), std::greater_equal<>()) == kCardIds.end(),
              "the CardIds ascend without repeats");
static_assert(kCardIds[kRecordCount / 2] == 1064, "the first probe of the lookup");

namespace {

// Each row's handler into its card's slot of the record; rows are checked while they go in.
template <class Fn>
void Fill(std::span<const EffectRow<Fn>> rows, Fn CardEffectRecord::*slot, std::span<CardEffectRecord> out,
          MergeFaults& faults)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint16_t card = rows[i].card;
        if (i > 0 && rows[i - 1].card >= card)
            faults.unsortedCards.push_back(card);
        const auto at = std::lower_bound(kCardIds.begin(), kCardIds.end(), card);
        if (at == kCardIds.end() || *at != card) {
            faults.unknownCards.push_back(card);
            continue;
        }
        out[static_cast<size_t>(at - kCardIds.begin())].*slot = rows[i].fn;
    }
}

struct Built {
    std::array<CardEffectRecord, kRecordCount> records{};
    MergeFaults faults;
};

const Built& Table()
{
    static const Built built = [] {
        Built b;
        b.faults = Merge({EffectRows::Resolve(), EffectRows::Filters(), EffectRows::Conditions(),
                          EffectRows::Preparations(), EffectRows::Selections()},
                         b.records);
        return b;
    }();
    return built;
}

} // namespace

MergeFaults Merge(const Families& families, std::span<CardEffectRecord, kRecordCount> out)
{
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = CardEffectRecord{kCardIds[i], 0, nullptr, nullptr, nullptr, nullptr, nullptr};
    MergeFaults faults;
    Fill(families.resolve, &CardEffectRecord::resolve, out, faults);
    Fill(families.filters, &CardEffectRecord::targetFilter, out, faults);
    Fill(families.conditions, &CardEffectRecord::condition, out, faults);
    Fill(families.preparations, &CardEffectRecord::prepare, out, faults);
    Fill(families.selections, &CardEffectRecord::select, out, faults);
    return faults;
}

std::span<const CardEffectRecord> Records() { return Table().records; }
const MergeFaults& Faults() { return Table().faults; }

} // namespace CardEffectTable
