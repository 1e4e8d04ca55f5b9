#include "app/edge_latch.h"

namespace {

// A burst longer than this (a key held against auto-repeat never counts) is not a hand's.
constexpr int kMostOwed = 8;

} // namespace

bool CEdgeLatch::Sample(bool held, uint8_t presses)
{
    const int fresh = uint8_t(presses - seen_);
    seen_ = presses;
    owed_ = uint8_t(owed_ + fresh > kMostOwed ? kMostOwed : owed_ + fresh);
    if (reported_) {
        // A press after the release is owed to the next sample; this one shows the release.
        reported_ = held && owed_ == 0 ? 1 : 0;
    } else if (owed_ > 0) {
        reported_ = 1;
        --owed_;
    } else {
        reported_ = held ? 1 : 0;
    }
    return reported_ != 0;
}

void CEdgeLatch::Seed(uint8_t presses)
{
    seen_ = presses;
    owed_ = 0;
    reported_ = 0;
}
