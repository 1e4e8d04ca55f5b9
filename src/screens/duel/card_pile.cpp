#include "screens/duel/card_pile.h"

#include <algorithm>
#include <memory>
#include <new>

#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "screens/duel/card_location.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/removal_effects.h"
#include "ui/picture_list.h"

namespace {

struct SharedPileList {
    int users = 0;
    std::unique_ptr<CFolderPictureList> list;
};
SharedPileList g_pileList;

// The pile of each side and pile code, for the rules' request to hold one in view.
CCardPile* g_piles[2][CardLocation::kBoardPlaces] = {};

// deck.txt entries.
constexpr int32_t kDeckTop = 0;
constexpr int32_t kStackBody = 1;
constexpr int32_t kGraveyardTop = 2;
constexpr int32_t kBanishedLocal = 3;
constexpr int32_t kBanishedOpponent = 5;

constexpr int32_t kCountDigits = 0;
constexpr int32_t kMaxStack = 10;

bool IsLeftPile(int32_t x0) { return x0 <= 400; }

// A part of the stack body at half opacity, top-left at (x, y). The polygon blend serves every
// pair of formats, equal ones too.
void DrawBody(CSurface* dst, CSurface* body, const Rect& part, int32_t x, int32_t y)
{
    const int32_t w = part.right - part.left - 1, h = part.bottom - part.top - 1;
    const Point from[4] = {{part.left, part.top},
                           {part.right - 1, part.top},
                           {part.right - 1, part.bottom - 1},
                           {part.left, part.bottom - 1}};
    const Point to[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawPolygonBlendKeyed(dst, body, 128, from, to, nullptr, 0, 4);
}

// The anchor of a banished picture: its level as x * 1000 + y, the centre when 0.
void Anchor(CFolderPictureList* list, int32_t entry, CSurface* picture, int32_t& ax, int32_t& ay)
{
    const int32_t level = list->GetLevel(entry);
    if (level == 0) {
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        ax = w / 2;
        ay = h / 2;
        return;
    }
    ax = level / 1000;
    ay = level % 1000;
}

} // namespace

CCardPile::CCardPile() : CCardSprite(0)
{
    enabled = 0;
    if (g_pileList.users++ == 0) {
        g_pileList.list = std::make_unique<CFolderPictureList>();
        CResourceList::LoadFromData(*g_pileList.list, "duel/card/deck.txt");
    }
}

CCardPile::~CCardPile()
{
    for (auto& side : g_piles)
        for (CCardPile*& p : side)
            if (p == this)
                p = nullptr;
    if (--g_pileList.users == 0)
        g_pileList.list.reset();
}

CFolderPictureList* CCardPile::PileList() { return g_pileList.list.get(); }

int CCardPile::Side() const { return CardLocation::Side(location); }
int CCardPile::PileCode() const { return CardLocation::Pile(location); }

void CCardPile::Init(int side, int pile, bool faceUp)
{
    enabled = 1;
    SetLocation(CardLocation::Make(side, pile, 0, false, faceUp));
    SnapToPlace();
    if (pile >= 0 && pile < CardLocation::kBoardPlaces)
        g_piles[side & 1][pile] = this;
}

void CCardPile::ReinitFromDuel()
{
    const int side = Side(), pile = PileCode();
    const int index = pile == kPileDeck ? 0 : std::max(Duel().PileCount(side, pile) - 1, 0);
    Init(side, pile, Duel().IsLocationVisible(side, pile, index) != 0);
}

void CCardPile::AddCard(int32_t newCard, bool show)
{
    if (show)
        SetCard(newCard);
    ReinitFromDuel();
    const int32_t old = count++;
    if (PileCode() != kPileDeck)
        location = CardLocation::WithIndex(location, old);
}

void CCardPile::RemoveTop()
{
    ReinitFromDuel();
    count = std::max(count - 1, 0);
    if (PileCode() != kPileDeck)
        location = CardLocation::WithIndex(location, std::max(count - 1, 0));
}

void CCardPile::SetTopAnimated(int32_t newCard)
{
    pendingCard = newCard;
    SetAnimation(static_cast<SpriteAnimation>(PileAnimation::SlideTop), 0);
}

void CCardPile::Open()
{
    location ^= CardLocation::kFaceBit;
    SetAnimation(static_cast<SpriteAnimation>(PileAnimation::Open), 0);
}

void CCardPile::Pause() { SetAnimation(static_cast<SpriteAnimation>(PileAnimation::Pause), 320); }

void CCardPile::HoldView() { SetAnimation(static_cast<SpriteAnimation>(PileAnimation::HoldView), 8); }

void CCardPile::Update()
{
    CCardSprite::Update();
    FieldGeometry::SetStackOffset(Side(), PileCode(), FieldGeometry::StackHeight(count));
    StepPileAnimation();
}

void CCardPile::StepPileAnimation()
{
    switch (static_cast<PileAnimation>(animState)) {
    case PileAnimation::Pause:
        animTimer -= 8;
        if (animTimer <= 0)
            animState = animTimer = 0;
        break;
    case PileAnimation::SlideTop:
        priority = 272;
        animTimer += 32;
        if (animTimer >= 256) {
            SetCard(pendingCard);
            priority = 256;
            animState = animTimer = 0;
        }
        break;
    case PileAnimation::Open: {
        animTimer += 32;
        const bool faceUp = CardLocation::IsFaceUp(location);
        flip = faceUp ? animTimer : 256 - animTimer;
        if (animTimer >= 256) {
            flip = faceUp ? 256 : 0;
            animState = animTimer = 0;
        }
        break;
    }
    case PileAnimation::HoldView:
        animTimer -= 1;
        if (animTimer <= 0)
            animState = animTimer = 0;
        break;
    default: break;
    }
}

int32_t CCardPile::ShownCount() const
{
    if (animState != static_cast<int32_t>(PileAnimation::Pause))
        return count;
    if (animTimer >= 256)
        return count * (animTimer - 256) / 64;
    if (animTimer >= 64)
        return 0;
    return count * (64 - animTimer) / 64;
}

bool CCardPile::HitTest(int32_t x, int32_t y)
{
    if (count <= 0)
        return false;
    const ScreenPoint p = DuelZone::Point(Side(), PileCode(), 0);
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    const int32_t l = FieldGeometry::StackHeight(count);
    const bool inX = p.x > 400 ? x >= p.x - s.miniWidth / 2 && x < p.x + s.miniWidth / 2 + l
                               : x >= p.x - s.miniWidth / 2 - l && x < p.x + s.miniWidth / 2;
    return inX && y >= p.y - s.miniHeight / 2 - l && y < p.y + s.miniHeight / 2;
}

void CCardPile::DrawCount(CSurface* dst, int32_t n, int32_t px, int32_t py, bool centred)
{
    CFolderPictureList* list = NumberFontRef::SharedList();
    if (!list)
        return;
    font.SetPicture(list->GetPicture(kCountDigits));
    font.SetGlyphCount(CardFaceOverlay::GlyphCount(list, kCountDigits));
    if (centred)
        font.DrawNumberCentred(dst, px, py, n, 0, 0);
    else
        font.DrawNumber(dst, px, py, n, 0, 0);
}

void CCardPile::Draw(CCanvas* canvas)
{
    if (!visible || !canvas || canvas->Kind() != kDrawTargetSurface)
        return;
    CSurface* dst = static_cast<CSurface*>(canvas);
    const int side = Side(), pile = PileCode();
    const ScreenPoint p = DuelZone::Point(side, pile, 0);
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    const int32_t x0 = p.x - s.miniWidth / 2, y0 = p.y - s.miniHeight / 2;
    const int32_t n = ShownCount();
    if (n <= 0)
        return;
    const int32_t l = FieldGeometry::StackHeight(n), m = kMaxStack - l;
    const bool left = IsLeftPile(x0);

    // The stack: the body cut to the height of this count, under the top layer.
    if (CFolderPictureList* list = PileList()) {
        CSurface* body = list->GetPicture(kStackBody);
        int32_t bw = 0, bh = 0;
        if (body)
            body->GetSize(bw, bh);
        if (bw > m && bh > m)
            DrawBody(dst, body, left ? Rect{m, m, bw, bh} : Rect{0, m, bw - m, bh}, left ? x0 - l : x0, y0 - l);
        if (CSurface* top = list->GetPicture(pile == kPileGraveyard ? kGraveyardTop : kDeckTop))
            dst->DrawAuto(top, left ? x0 - l : x0, y0 - l, nullptr, nullptr, nullptr);
    }

    // The top card sits on the stack.
    fixedPoint = 1;
    target = current = {left ? p.x - l : p.x + l, p.y - l};
    const bool collapsing = animState == static_cast<int32_t>(PileAnimation::Pause);
    const int32_t keptFlip = flip;
    if (collapsing)
        flip = 0; // a collapsing deck shows its back
    if (animState == static_cast<int32_t>(PileAnimation::SlideTop)) {
        const int32_t a = s.miniWidth * (animTimer < 128 ? animTimer : 256 - animTimer) / 128;
        const int32_t px = p.x - s.miniWidth / 2 + (left ? -a : a);
        const int32_t py = p.y - s.miniHeight / 2 - a / 4;
        CFolderPictureList* mini = CardFaceLayouts::MiniList();
        CSurface* pending =
            mini ? mini->GetPicture(pendingCard >= 0 && pendingCard < mini->GetCount() ? pendingCard : 0) : nullptr;
        const bool opponent = side != LocalSide();
        auto drawPending = [&] {
            if (pending)
                DrawQuarterTurnKeyed(dst, pending, px, py, opponent ? 180 : 0, 0);
        };
        if (animTimer < 128) {
            drawPending();
            DrawAtRest(dst);
        } else {
            DrawAtRest(dst);
            drawPending();
        }
    } else if (animState == static_cast<int32_t>(PileAnimation::Open)) {
        if (count > 1 && BackCache())
            DrawCentred(dst, BackCache()->MiniPicture(0), current.x, current.y);
        CCardPictureCache* cache = flip < 128 ? BackCache() : &pictures;
        if (cache && cache->MiniPicture(0))
            DrawTurned(dst, cache->MiniPicture(0));
    } else {
        DrawAtRest(dst);
    }
    flip = keptFlip;

    if (pile == kPileDeck || pile == kPileGraveyard)
        DrawCount(dst, n, p.x + 7, p.y + s.miniHeight / 2, false);
}

void CBanishedPile::Update()
{
    UpdateMotion();
    switch (animState) {
    case static_cast<int32_t>(SpriteAnimation::Blink):
        animTimer -= 8;
        if (animTimer <= 0)
            animState = animTimer = 0;
        break;
    case static_cast<int32_t>(PileAnimation::HoldView):
        animTimer -= 1;
        if (animTimer <= 0)
            animState = animTimer = 0;
        break;
    default: animState = animTimer = 0; break;
    }
}

void CBanishedPile::Draw(CCanvas* canvas)
{
    if (!visible || count <= 0 || !canvas || canvas->Kind() != kDrawTargetSurface)
        return;
    CSurface* dst = static_cast<CSurface*>(canvas);
    CFolderPictureList* list = PileList();
    if (!list)
        return;
    const ScreenPoint p = DuelZone::Point(Side(), PileCode(), 0);
    const bool blinking =
        animState == static_cast<int32_t>(SpriteAnimation::Blink) && animTimer < 128 && ((animTimer / 16) & 1);
    const bool lit = blinking || (CardSpriteHover::Sprite() == this && CardSpriteHover::Highlight());
    const int32_t entry = (Side() == LocalSide() ? kBanishedLocal : kBanishedOpponent) + (lit ? 1 : 0);
    if (CSurface* picture = list->GetPicture(entry)) {
        int32_t ax = 0, ay = 0;
        Anchor(list, entry, picture, ax, ay);
        dst->DrawAuto(picture, p.x - ax, p.y - ay, nullptr, nullptr, nullptr);
    }
    DrawCount(dst, count, p.x, p.y - 1, true);
}

bool CBanishedPile::HitTest(int32_t x, int32_t y)
{
    CFolderPictureList* list = PileList();
    if (count <= 0 || !list)
        return false;
    // The other side's hit picture is its highlighted one.
    const int32_t entry = Side() == LocalSide() ? kBanishedLocal : kBanishedOpponent + 1;
    CSurface* picture = list->GetPicture(entry);
    if (!picture)
        return false;
    const ScreenPoint p = DuelZone::Point(Side(), PileCode(), 0);
    int32_t ax = 0, ay = 0;
    Anchor(list, entry, picture, ax, ay);
    return picture->GetAlphaAt(x - (p.x - ax), y - (p.y - ay)) != 0;
}

void CBanishedPile::AddCard(int32_t newCard, bool show)
{
    CCardPile::AddCard(newCard, show);
    AddDuelEffect(new (std::nothrow) CExclusionEffect(newCard, location));
    SetAnimation(SpriteAnimation::Blink, 256);
}

void PausePileSprite(int side, int pileCode)
{
    if (pileCode < 0 || pileCode >= CardLocation::kBoardPlaces)
        return;
    if (CCardPile* pile = g_piles[side & 1][pileCode])
        pile->HoldView();
}
