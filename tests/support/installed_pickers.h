#pragma once
#include <vector>

#include "duel/rules/links/ai_link.h"

namespace TestSupport {

// Computer pickers a test installs for its lifetime: every pick answers "none" (-1, or 0 for
// HoldsCardId) unless the test's own class overrides it.
class InstalledPickers : public AiLink::IAiPickers {
public:
    InstalledPickers() { AiLink::SetPickers(this); }
    ~InstalledPickers() override { AiLink::SetPickers(nullptr); }
    InstalledPickers(const InstalledPickers&) = delete;
    InstalledPickers& operator=(const InstalledPickers&) = delete;

    int PickHandCard(int, int, int, int) override { return -1; }
    int PickOpponentHandCard(int) override { return -1; }
    int WeakestMonsterSlot(int, int, int) override { return -1; }
    int HoldsCardId(int, int) override { return 0; }
    int BestSlotByStat(int, int, int, int, int) override { return -1; }
    int PickCandidate(int, uint16_t, int) override { return -1; }
};

// Computer pickers that note which side each chain question (whether to answer the top link)
// went to, and pass.
class ChainAskRecorder final : public InstalledPickers {
public:
    int AnswerChainLink(int side, const ChainLink&) override
    {
        sides.push_back(side);
        return 0;
    }
    std::vector<int> sides;
};

} // namespace TestSupport
