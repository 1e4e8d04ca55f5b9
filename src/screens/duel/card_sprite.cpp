#include "screens/duel/card_sprite.h"

#include <algorithm>
#include <memory>

#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "screens/duel/card_location.h"
#include "screens/duel/field_geometry.h"
#include "ui/picture_list.h"

namespace {

// The pictures every sprite shares, made by the first sprite and dropped with the last.
struct SharedSpritePictures {
    int users = 0;
    std::unique_ptr<CFolderPictureList> overlay;
    std::unique_ptr<CCardPictureCache> back;
};
SharedSpritePictures g_shared;

const CCardSprite* g_hovered = nullptr;
bool g_highlight = false;

constexpr int32_t kBlinkStrength = 64;
constexpr int32_t kTravelStep = 32;

bool InHand(uint16_t location) { return CardLocation::Pile(location) == kPileHand; }

int64_t Mul16(int64_t a, int64_t b) { return a * b / 65536; }

// A card index the card database can answer for.
bool IsKnownCard(int32_t card) { return card > 0 && card < kCardCount; }

} // namespace

namespace CardSpriteHover {
void Set(const CCardSprite* sprite, bool highlight)
{
    g_hovered = sprite;
    g_highlight = highlight;
}
const CCardSprite* Sprite() { return g_hovered; }
bool Highlight() { return g_highlight; }
} // namespace CardSpriteHover

CCardSprite::CCardSprite(int32_t card) : CTask(1)
{
    if (g_shared.users++ == 0) {
        g_shared.overlay = std::make_unique<CFolderPictureList>();
        CResourceList::LoadFromData(*g_shared.overlay, "duel/card/card.txt");
        g_shared.back = std::make_unique<CCardPictureCache>();
        g_shared.back->SetCard(0);
    }
    SetCard(card);
    priority = 256;
}

CCardSprite::~CCardSprite()
{
    if (g_hovered == this)
        g_hovered = nullptr;
    if (--g_shared.users == 0) {
        g_shared.back.reset();
        g_shared.overlay.reset();
    }
}

CFolderPictureList* CCardSprite::OverlayList() { return g_shared.overlay.get(); }
CCardPictureCache* CCardSprite::BackCache() { return g_shared.back.get(); }

int32_t CCardSprite::HandScaleRatio()
{
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    const int32_t half = s.fullHeight / 2;
    if (half <= 0 || s.miniHeight <= 0)
        return kUnitScale;
    return static_cast<int32_t>(int64_t{s.miniHeight} * 65536 / half);
}

void CCardSprite::SetCard(int32_t newCard)
{
    card = newCard;
    pictures.SetCard(newCard);
    if (IsKnownCard(newCard)) {
        shownAttack = CardAttack(static_cast<uint32_t>(newCard));
        shownDefense = CardDefense(static_cast<uint32_t>(newCard));
    }
}

bool CCardSprite::IsBusy() const { return progress != kAtRest || animState != 0; }

int32_t CCardSprite::RestAngle(uint16_t at) const
{
    if (upright)
        return 0;
    const int opponent = CardLocation::Side(at) != LocalSide() ? 1 : 0;
    const int defence = CardLocation::IsDefence(at) ? 1 : 0;
    return 128 * (2 * opponent + defence);
}

void CCardSprite::SetLocation(uint16_t newLocation)
{
    start = current;
    previousLocation = location;
    fixedPoint = 0;
    progress = 0;
    // A zone is kept as its row and the index in the row.
    const int pile = CardLocation::Pile(newLocation);
    if (pile >= 1 && pile <= 4)
        newLocation = CardLocation::WithIndex(static_cast<uint16_t>(newLocation & ~(0x1Fu << 1)), pile);
    else if (pile >= 6 && pile <= 9)
        newLocation = CardLocation::WithIndex(static_cast<uint16_t>((newLocation & ~(0x1Fu << 1)) | kPileSpell << 1),
                                              pile - kPileSpell);
    location = newLocation;
}

void CCardSprite::SnapToPlace()
{
    target = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                       CardLocation::Index(location));
    start = current = target;
    angle = RestAngle(location);
    progress = kAtRest;
    previousLocation = location;
    flip = CardLocation::IsFaceUp(location) ? 256 : 0;
}

bool CCardSprite::UpdateMotion()
{
    if (!fixedPoint)
        target = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                           CardLocation::Index(location));
    if (progress == kAtRest) {
        current = target;
        previousLocation = location;
        angle = RestAngle(location);
        return true;
    }
    Travel();
    return false;
}

void CCardSprite::Update()
{
    if (!UpdateMotion())
        return;
    if (animState >= 1 && animState <= 5) {
        animTimer -= 16;
        if (animTimer <= 0)
            animState = animTimer = 0;
    }
}

void CCardSprite::Travel()
{
    progress = std::min(progress + kTravelStep, kAtRest);
    const int32_t p = progress;
    const bool arrived = p >= kAtRest;
    bool done = true;

    const bool wasInHand = InHand(previousLocation), isInHand = InHand(location);
    const int32_t c = HandScaleRatio();
    if (wasInHand && !isInHand) {
        scale = kUnitScale + (c - kUnitScale) * p / 256;
        done = done && arrived;
    } else if (!wasInHand && isInHand) {
        scale = c + (kUnitScale - c) * p / 256;
        done = done && arrived;
    } else {
        scale = kUnitScale;
    }

    const int32_t a0 = RestAngle(previousLocation), a1 = RestAngle(location);
    if (a0 == a1) {
        angle = a1;
    } else {
        const int32_t d = (a1 - a0) & 511;
        if (d == 256)
            angle = (a0 + p) & 511;
        else
            angle = (d > 256 ? a0 - p / 2 : a0 + p / 2) & 511;
        done = done && arrived;
    }

    const bool wasFaceUp = CardLocation::IsFaceUp(previousLocation), isFaceUp = CardLocation::IsFaceUp(location);
    if (wasFaceUp == isFaceUp) {
        flip = isFaceUp ? 256 : 0;
    } else {
        flip = isFaceUp ? p : 256 - p;
        done = done && arrived;
    }

    if (start.x == target.x && start.y == target.y) {
        current = target;
    } else {
        const int32_t s = Sin512(p / 2); // an ease-out over the 8 frames
        current.x = start.x + static_cast<int32_t>(Mul16(target.x - start.x, s));
        current.y = start.y + static_cast<int32_t>(Mul16(target.y - start.y, s));
        done = done && arrived;
    }
    if (done)
        progress = kAtRest;
}

CSurface* CCardSprite::CurrentPicture()
{
    CCardPictureCache* cache = flip < 128 ? BackCache() : &pictures;
    if (!cache)
        return nullptr;
    const int32_t degrees = (angle / 128) * 90;
    return InHand(location) ? cache->FullPicture(degrees) : cache->MiniPicture(degrees);
}

bool CCardSprite::HitTest(int32_t x, int32_t y)
{
    if (IsBusy())
        return false;
    CSurface* picture = CurrentPicture();
    if (!picture)
        return false;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    return x >= current.x - w / 2 && x < current.x + w / 2 && y >= current.y - h / 2 && y < current.y + h / 2;
}

void CCardSprite::DrawCentred(CSurface* dst, CSurface* picture, int32_t cx, int32_t cy)
{
    if (!picture)
        return;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    dst->DrawAuto(picture, cx - w / 2, cy - h / 2, nullptr, nullptr, nullptr);
}

void CCardSprite::Draw(CCanvas* canvas)
{
    if (!visible || !canvas || canvas->Kind() != kDrawTargetSurface)
        return;
    CSurface* dst = static_cast<CSurface*>(canvas);
    if (animState == static_cast<int32_t>(SpriteAnimation::Shuffle))
        DrawShuffle(dst);
    else if (progress == kAtRest)
        DrawAtRest(dst);
    else
        DrawTravelling(dst);
}

void CCardSprite::DrawShuffle(CSurface* dst)
{
    const int32_t t = Sin512(animTimer / 2);
    if (InHand(location)) {
        // Half-way every card stands at its mirror place one card height further out; then
        // it comes back holding the card the shuffled hand now has at its index.
        if (animTimer == 256) {
            const int side = CardLocation::Side(location);
            SetCard(Duel().PileCardAt(side, kPileHand, CardLocation::Index(location)));
        }
        CSurface* picture = CurrentPicture();
        if (!picture)
            return;
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        const int s = CardLocation::Side(location) == LocalSide() ? 1 : -1;
        const int32_t x = current.x + static_cast<int32_t>(Mul16(2 * int64_t{t}, 525 - current.x));
        const int32_t y = current.y + static_cast<int32_t>(Mul16(int64_t{s} * t, h));
        DrawCentred(dst, picture, x, y);
        return;
    }
    CSurface* picture = CurrentPicture();
    if (!picture)
        return;
    const int32_t opacity = std::max<int32_t>(0, static_cast<int32_t>(Mul16(Cos512(animTimer), 255)));
    const int32_t shuffleScale = kUnitScale + t / 2;
    DrawRotatedScaledBlend(dst, picture, current.x, current.y, 0, shuffleScale, shuffleScale, opacity);
}

int CCardSprite::OwnerMismatch() const
{
    const int side = CardLocation::Side(location), pile = CardLocation::Pile(location);
    const bool local = side == LocalSide();
    if (pile < CardLocation::kBoardPlaces && (local || CardLocation::IsFaceUp(location))) {
        const CardEntry entry = Duel().PileSlotAddress(side, pile, CardLocation::Index(location));
        return static_cast<int>(entry >> 12 & 1) != LocalSide() ? 1 : 0;
    }
    return 1;
}

void CCardSprite::DrawAtRest(CSurface* dst)
{
    CSurface* picture = CurrentPicture();
    if (!picture)
        return;
    int32_t x = current.x;
    if (animState == static_cast<int32_t>(SpriteAnimation::Shake)) {
        const int32_t t = animTimer / 16;
        x += ((t & 1) ? -t : t) / 2;
    }
    DrawCentred(dst, picture, x, current.y);
    const bool blinking = animState == static_cast<int32_t>(SpriteAnimation::Blink) && ((animTimer / 32) & 1);
    const bool hovered = CardSpriteHover::Sprite() == this;
    if (hovered || blinking) {
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        if (CardSpriteHover::Highlight() || blinking)
            dst->BltAddKeyedLevel(picture, x - w / 2, current.y - h / 2, kBlinkStrength, nullptr, nullptr, nullptr);
        const int32_t entry = (InHand(location) ? 1 : 0) + 2 * OwnerMismatch();
        CSurface* frame = OverlayList() ? OverlayList()->GetPicture(entry) : nullptr;
        int32_t fw = 0, fh = 0;
        if (frame)
            frame->GetSize(fw, fh);
        if (fw > 0 && fh > 0) {
            if (CardLocation::IsDefence(location))
                DrawQuarterTurnKeyed(dst, frame, x - fh / 2, current.y - fw / 2, 90, 0);
            else
                DrawCentred(dst, frame, x, current.y);
        }
    }
    const int pile = CardLocation::Pile(location);
    if (pile + CardLocation::Index(location) <= kPileField)
        CardFaceOverlay::Draw(*this, dst);
}

void CCardSprite::DrawTravelling(CSurface* dst)
{
    CCardPictureCache* cache = flip < 128 ? BackCache() : &pictures;
    if (!cache)
        return;
    const bool full = InHand(previousLocation) || InHand(location);
    CSurface* picture = full ? cache->FullPicture(0) : cache->MiniPicture(0);
    if (!picture)
        return;
    if (scale != kUnitScale || angle != 0 || (flip != 0 && flip != 256)) {
        DrawTurned(dst, picture);
        return;
    }
    DrawCentred(dst, picture, current.x, current.y);
}

void CCardSprite::DrawTurned(CSurface* dst, CSurface* picture)
{
    // The card turns about its upright axis as it flips: its width follows the cosine.
    const int32_t squeeze = Cos512(std::min(flip, 256 - flip));
    const int32_t scaleX = static_cast<int32_t>(Mul16(scale, squeeze));
    DrawRotatedScaledKeyed(dst, picture, current.x, current.y, angle, scaleX, scale, nullptr);
}
