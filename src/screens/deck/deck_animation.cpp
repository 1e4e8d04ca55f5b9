#include <algorithm>

#include "save/save_block.h"
#include "screens/deck/deck_editor.h"

namespace {

constexpr int32_t kSpiralScale = 2048; // 1/32
constexpr int32_t kEdgeOn = 128;
constexpr int32_t kFlipInStart = 96;
constexpr int32_t kBadgeEntry = 19;
constexpr int32_t kBadgeFrames = 5;
constexpr int32_t kBadgeHold = 5;
constexpr int32_t kBadgePulseStep = 4;
constexpr int32_t kBadgeX = 688;
constexpr int32_t kBadgeY = 55;
constexpr int32_t kRowPitch = 55;

// The middle of a deck list's rectangle, where the spiral gathers its cards.
void ListCentre(int32_t list, int32_t& x, int32_t& y)
{
    x = (TrunkView::PanelOffset + 408) / 2 + 262;
    y = (DeckListGrid::kRect[list][1] + DeckListGrid::kRect[list][3]) / 2;
}

enum AnimationState : int32_t {
    kIdle = 0,
    kSpiralOut = 1,
    kAwaitSpiral = 2,
    kSpringIn = 3,
    kFlipStart = 10,
    kFlipOut = 11,
    kAwaitEdgeOn = 12,
    kReloadEdgeOn = 13,
    kFlipIn = 14,
    kAwaitFlipIn = 15,
};

} // namespace

bool CDeckEditor::AnyDeckSpriteMoving() const
{
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        for (const CDeckCardSpriteHolder& s : sprites[list])
            if (s->IsMoving())
                return true;
    return false;
}

void CDeckEditor::ReloadForAnimation()
{
    const int32_t trunkFilter = filter[kTrunkList];
    const int32_t trunkKey = sortKey[kTrunkList];
    LoadLists(mode, true);
    if (mode == 0 && (trunkFilter != -1 || trunkKey != kSortNone))
        FilterAndSortTrunk(trunkFilter, trunkKey == kSortNone ? kSortName : trunkKey);
    TrunkView::ScrollPosition = 0;
    RefreshTrunkRows();
    TrunkView::RowRefresh = 1;
    DeckSprites::Hovered = nullptr;
}

void CDeckEditor::AnimateLists()
{
    const bool everySecond = (++animationTick & 1) == 0;
    switch (animationState) {
    case kSpiralOut:
        for (int32_t list = kMainList; list <= kExtraList; ++list) {
            int32_t cx = 0, cy = 0;
            ListCentre(list, cx, cy);
            for (const CDeckCardSpriteHolder& s : sprites[list])
                s->StartSpiral(cx, cy, kSpiralScale);
        }
        animationState = kAwaitSpiral;
        break;
    case kAwaitSpiral:
        if (!AnyDeckSpriteMoving())
            animationState = kSpringIn;
        break;
    case kSpringIn:
        ReloadForAnimation();
        for (int32_t list = kMainList; list <= kExtraList; ++list) {
            int32_t cx = 0, cy = 0;
            ListCentre(list, cx, cy);
            for (const CDeckCardSpriteHolder& s : sprites[list]) {
                s->x = cx;
                s->y = cy;
                s->StartSpring();
            }
        }
        animationState = kIdle;
        break;
    case kFlipStart:
        animationStep = -1;
        animationState = kFlipOut;
        break;
    case kFlipOut:
        if (everySecond && !StepFlip(++animationStep, false))
            animationState = kAwaitEdgeOn;
        break;
    case kAwaitEdgeOn: {
        bool allStopped = true;
        for (int32_t list = kMainList; list <= kExtraList; ++list)
            for (const CDeckCardSpriteHolder& s : sprites[list])
                allStopped = allStopped && s->motion == CDeckCardSprite::kStopped;
        if (allStopped) {
            animationState = kReloadEdgeOn;
            animationStep = -1;
        }
        break;
    }
    case kReloadEdgeOn:
        ReloadForAnimation();
        for (int32_t list = kMainList; list <= kExtraList; ++list)
            for (const CDeckCardSpriteHolder& s : sprites[list]) {
                s->faceFlags = static_cast<uint16_t>(s->faceFlags & ~CDeckCardSprite::kFaceUp);
                s->targetFaceFlags |= CDeckCardSprite::kFaceUp;
                s->flipPhase = kEdgeOn;
                s->progress = kFlipInStart;
                s->flipStop = kEdgeOn;
                s->motion = CDeckCardSprite::kGlide;
            }
        animationState = kFlipIn;
        break;
    case kFlipIn:
        if (everySecond && !StepFlip(++animationStep, true))
            animationState = kAwaitFlipIn;
        break;
    case kAwaitFlipIn:
        if (!AnyDeckSpriteMoving())
            animationState = kIdle;
        break;
    default: break;
    }
}

// Step k of the flip: sprite k of the side and extra lists and column k of the main list
// (counted from the end while turning face up). False once every list has run out.
bool CDeckEditor::StepFlip(int32_t k, bool faceUp)
{
    bool any = false;
    auto start = [&](CDeckCardSprite& s) {
        any = true;
        s.startX = s.targetX = s.x;
        s.startY = s.targetY = s.y;
        s.motion = CDeckCardSprite::kGlide;
        if (faceUp) {
            s.progress = kEdgeOn;
            s.flipStop = -1;
            return;
        }
        s.targetFaceFlags = static_cast<uint16_t>(s.targetFaceFlags & ~CDeckCardSprite::kFaceUp);
        s.progress = 0;
        s.flipStop = kEdgeOn;
    };
    for (int32_t list = kSideList; list <= kExtraList; ++list) {
        const auto n = static_cast<int32_t>(sprites[list].size());
        const int32_t i = faceUp ? n - 1 - k : k;
        if (i >= 0 && i < n)
            start(*sprites[list][static_cast<std::size_t>(i)]);
    }
    const auto n = static_cast<int32_t>(sprites[kMainList].size());
    const int32_t columns = std::max(mainColumns, 1);
    const int32_t column = faceUp ? columns - 1 - k : k;
    if (column >= 0 && column < columns)
        for (int32_t i = column; i < n; i += columns)
            start(*sprites[kMainList][static_cast<std::size_t>(i)]);
    return any;
}

void CDeckEditor::CreateSwapPanel() { swapPanel.Init(new CSwapPanel(), true); }
int32_t CDeckEditor::SwapPanelBalance() const { return swapPanel.Get() ? swapPanel->Balance() : 0; }
void CDeckEditor::SwapPanelIncrease(int32_t n)
{
    if (swapPanel.Get())
        swapPanel->Increase(n);
}
void CDeckEditor::SwapPanelDecrease(int32_t n)
{
    if (swapPanel.Get())
        swapPanel->Decrease(n);
}

void CDeckEditor::RefreshTrunkRows()
{
    const CardTallyVector& shown = shownTallies[kTrunkList];
    const auto total = static_cast<int32_t>(shown.size());
    TrunkView::ScrollPosition = std::clamp(TrunkView::ScrollPosition, 0, std::max(total - kTrunkRows, 0));
    DeckSpriteVector& rows = sprites[kTrunkList];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        CDeckCardSprite& row = *rows[r];
        const int32_t t = TrunkView::ScrollPosition + static_cast<int32_t>(r);
        if (t < total) {
            row.shown = 1;
            row.card = static_cast<int32_t>(shown[static_cast<std::size_t>(t)]->card);
            row.freeCount = shown[static_cast<std::size_t>(t)]->count;
        } else {
            row.shown = 0;
            row.card = 0;
            row.freeCount = 0;
        }
    }
}

void CDeckEditor::CreateBadge(int32_t row)
{
    if (row < 0 || row >= kTrunkRows || badges[row].Get())
        return;
    auto* badge = new CNewCardBadge(&pictures, kBadgeX + TrunkView::PanelOffset, kBadgeY + kRowPitch * row);
    badge->Setup(kBadgeEntry, kBadgeFrames, kBadgeHold, kBadgePulseStep, CNewCardBadge::kLoop, 0);
    badge->frame = badgeFrame;
    badge->hold = badgeHold;
    badge->pulsePhase = badgePhase;
    badges[row].Init(badge, true);
}

void CDeckEditor::DestroyBadge(int32_t row)
{
    if (row >= 0 && row < kTrunkRows)
        badges[row].Release();
}

void CDeckEditor::PlaceBadges()
{
    for (COwnerHolder<CNewCardBadge>& badge : badges)
        if (badge.Get())
            badge->x = kBadgeX + TrunkView::PanelOffset;
}

void CDeckEditor::KeepBadges()
{
    if (mode != 0)
        return;
    const DeckSpriteVector& rows = sprites[kTrunkList];
    const auto total = static_cast<int32_t>(shownTallies[kTrunkList].size());
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const bool hasRow = static_cast<std::size_t>(r) < rows.size() && TrunkView::ScrollPosition + r < total;
        const CDeckCardSprite* sprite = hasRow ? rows[static_cast<std::size_t>(r)].Get() : nullptr;
        const bool seen = sprite && sprite->card > 0 && sprite->card < kCardOwnWordCount &&
                          (GlobalSaveBlock().CardOwn[sprite->card] & kCardSeenBit) != 0;
        if (!sprite || !sprite->shown || seen)
            DestroyBadge(r);
        else
            CreateBadge(r);
        if (const CNewCardBadge* badge = badges[r].Get()) {
            badgeFrame = badge->frame;
            badgeHold = badge->hold;
            badgePhase = badge->pulsePhase;
        }
    }
}
