#include "screens/duel/selection_window.h"

#include <algorithm>
#include <bit>
#include <new>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "gfx/surface.h"
#include "save/deck_list.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/field_geometry.h"
#include "ui/cursor_layer.h"
#include "ui/number_font.h"

namespace {

// A display location of no board place: the listed cards of the kinds without a pile.
constexpr int kNoPlace = CardLocation::kBoardPlaces;
// The number-font strips: ATK/DEF and the pick order.
constexpr int32_t kStatDigits = 0;
constexpr int32_t kPickDigits = 7;
constexpr int32_t kSlashGlyph = 10;

const char* ListName(int32_t kind)
{
    switch (kind) {
    case 1: return "fusionlist";
    case 3: return "gravelist";
    case 4: return "excludelist";
    default: return "selectlist";
    }
}

void SizeOf(CSurface* picture, int32_t& w, int32_t& h)
{
    w = h = 0;
    if (picture)
        picture->GetSize(w, h);
}

} // namespace

std::string SelectionWindowListFile(int32_t kind, int32_t player)
{
    const char digit = (player & 1) != LocalSide() ? '2' : '1';
    return std::string("duel/list/") + ListName(kind) + digit + ".txt";
}

namespace SelectionWindowNames {
std::vector<int32_t> Build(int32_t kind) { return CardNamingList(kind, EditionPackMaskUpTo()); }
} // namespace SelectionWindowNames

CSelectionWindow::CSelectionWindow(int32_t side, int32_t selectionKind, const WidgetInput& input)
    : CDuelPopup(input), player(side & 1), kind(selectionKind), scrollBar(input)
{
    CResourceList::LoadFromData(icons, "duel/list_icon/list_icon.txt");
    CResourceList::LoadFromData(windowPictures, SelectionWindowListFile(kind, player));
    if (SelectionKind::IsCardNaming(kind)) {
        cardNames = SelectionWindowNames::Build(kind);
        count_ = static_cast<int32_t>(cardNames.size());
    } else if (SelectionKind::IsValid(kind)) {
        count_ = std::clamp(SelectionCount(), 0, kMaxCandidates);
    }
    if (count_ > kSlots) {
        scrollBar.shown = 1;
        scrollBar.minimum = 0;
        scrollBar.maximum = count_ - kSlots;
        scrollBar.value = 0;
    }
    centreX = kCentreX;
    centreY = kCentreY;
    int32_t w, h;
    SizeOf(windowPictures.GetPicture(WindowPicture()), w, h);
    SetSize(w, h);
    scrollBar.Load(windowPictures.NameAt(kBarList), kind);
    scrollBar.CentreOn(centreX, Top() + windowPictures.GetLevel(kBarList));
    if (kind == SelectionKind::kFaceDown)
        player ^= 1;

    const int pile = SelectionKind::ListedPile(kind);
    const bool faceUp = kind != SelectionKind::kFaceDown;
    for (int32_t s = 0; s < std::min(count_, kSlots); ++s) {
        auto* sprite = new (std::nothrow) CCardSprite(CardAt(s));
        if (!sprite)
            continue;
        if (CFolderPictureList* mini = CardFaceLayouts::MiniList())
            mini->GetPicture(sprite->card);
        sprite->upright = 1;
        sprite->priority = kSpritePriority + s;
        sprite->enabled = 0;
        // The window updates and draws its sprites itself: no task pass runs them.
        sprite->mask = 0;
        sprite->location = CardLocation::Make(player, pile >= 0 ? pile : kNoPlace, s, false, faceUp);
        sprite->previousLocation = sprite->location;
        sprite->progress = CCardSprite::kAtRest;
        sprite->flip = faceUp ? 256 : 0;
        sprite->fixedPoint = 1;
        slots[s].Init(sprite, true);
    }
    PlaceSprites();

    // A right button held while the rules ask declines a choice that may be declined: the
    // window answers 0 and is never shown.
    if (SelectionKind::IsViewOnly(kind) && input.mouse && input.mouse->IsRightDown()) {
        answered = 1;
        result = 0;
        DuelEvent::SetChoiceAnswer(0);
        enabled = 0;
    }
}

CSelectionWindow::~CSelectionWindow()
{
    for (auto& slot : slots)
        slot.Release();
    icons.ReleaseAllUpTo(0x7fffffff);
    windowPictures.ReleaseAllUpTo(0x7fffffff);
}

int32_t CSelectionWindow::CardAt(int32_t i) const
{
    if (SelectionKind::IsCardNaming(kind))
        return i >= 0 && i < count_ ? cardNames[static_cast<size_t>(i)] : 0;
    return SelectionCardIndex(i);
}

ScreenPoint CSelectionWindow::SlotCentre(int32_t slot) const
{
    return {centreX + (slot - 2) * kSlotSpacing, Top() + RowLevel()};
}

void CSelectionWindow::Scroll(int32_t by)
{
    if (!scrollBar.shown)
        return;
    scrollBar.value = std::clamp(scrollBar.value + by, scrollBar.minimum, scrollBar.maximum);
    ResetDuelHoverDelay();
}

void CSelectionWindow::PlaceSprites()
{
    for (int32_t s = 0; s < kSlots; ++s) {
        CCardSprite* sprite = slots[s].Get();
        if (!sprite)
            continue;
        const int32_t i = First() + s;
        const int32_t card = CardAt(i);
        if (sprite->card != card)
            sprite->SetCard(card);
        sprite->location = CardLocation::WithIndex(sprite->location, i);
        sprite->previousLocation = sprite->location;
        sprite->target = sprite->current = sprite->start = SlotCentre(s);
    }
}

void CSelectionWindow::Update()
{
    if (spritesRun_)
        for (auto& slot : slots)
            if (slot.Get())
                slot->Update();
    CDuelPopup::Update();
    if (fade != 0 || answered) {
        PlaceSprites();
        return;
    }
    CActionMap* actions = Input().actions;
    if (actions) {
        if (actions->IsTriggered(kActionRight)) {
            if (cursor == kSlots - 1)
                Scroll(1);
            else if (cursor < count_ - 1)
                ++cursor;
        }
        if (actions->IsTriggered(kActionLeft)) {
            if (cursor == 0)
                Scroll(-1);
            else
                --cursor;
        }
    }
    PlaceSprites();
    const bool keys = actions && (actions->IsTriggered(kActionUp) || actions->IsTriggered(kActionDown) ||
                                  actions->IsTriggered(kActionLeft) || actions->IsTriggered(kActionRight));
    if (keys && Input().cursor) {
        const ScreenPoint p = SlotCentre(cursor);
        Input().cursor->MoveCursorTo(p.x, p.y);
    }
}

bool CSelectionWindow::HitTest()
{
    int32_t px, py;
    ReadPointer(px, py);
    CSurface* picture = windowPictures.GetPicture(WindowPicture());
    if (picture && picture->GetAlphaAt(px - Left(), py - Top()) != 0)
        return true;
    return kind == CSelectionScrollBar::kDialStyle && scrollBar.IsOnDialThumb();
}

bool CSelectionWindow::HandleMouse()
{
    if (fade != 0)
        return false;
    if (answered)
        return HitTest();
    scrollBar.CentreOn(centreX, Top() + windowPictures.GetLevel(kBarList));
    scrollBar.Update();
    return CDuelPopup::HandleMouse();
}

void CSelectionWindow::Pick(int32_t slot, int32_t i, CGameMouse& mouse)
{
    CCardSprite* sprite = slots[slot].Get();
    CActionMap* actions = Input().actions;
    const bool multi = SelectionKind::IsMultiPick(kind);
    const bool tagged = multi && SelectionTagAt(i) != 0;
    if (!tagged)
        CardSpriteHover::Set(sprite, true);
    const bool pressed = mouse.IsLeftPressed() || (actions && actions->IsTriggered(kActionEnter));
    if (!pressed)
        return;
    if (tagged) {
        SelectionUndoPick(i);
        --picks;
    } else {
        sprite->SetAnimation(SpriteAnimation::Blink, 256);
        ++picks;
        if (!multi) {
            SetResult(i);
            SetSelectionCursor(i);
        }
        SelectionSetTag(i, picks);
        if (multi && picks >= SelectionKind::RequiredPicks(kind, count_))
            SetResult(picks);
    }
    mouse.Reset();
    if (actions)
        actions->DisableForFrame();
}

void CSelectionWindow::Cancel(CGameMouse& mouse)
{
    CActionMap* actions = Input().actions;
    if (!mouse.IsRightReleased() && !(actions && actions->IsTriggered(kActionCancel)))
        return;
    if (SelectionKind::IsViewOnly(kind)) {
        answered = 1;
        Close(0);
        mouse.Reset();
    } else if (SelectionKind::MayStopEarly(kind) && picks != 0) {
        SetResult(picks);
    }
}

void CSelectionWindow::OnPointer(CGameMouse& mouse)
{
    bool took = false;
    if (HitTest()) {
        if (const int32_t wheel = mouse.WheelDelta(); wheel != 0) {
            Scroll(wheel < 0 ? 1 : -1);
            mouse.ConsumeWheel();
            ResetDuelHoverDelay();
        }
        PlaceSprites();
        int32_t px, py;
        ReadPointer(px, py);
        for (int32_t s = 0; s < kSlots; ++s) {
            CCardSprite* sprite = slots[s].Get();
            if (!sprite || !sprite->HitTest(px, py))
                continue;
            CardSpriteHover::Set(sprite, false);
            cursor = s;
            const int32_t i = First() + s;
            if (!SelectionKind::IsViewOnly(kind)) {
                const int32_t before = picks;
                const uint8_t wasAnswered = answered;
                Pick(s, i, mouse);
                took = picks != before || answered != wasAnswered;
            }
            break;
        }
    }
    if (!took)
        Cancel(mouse);
}

void CSelectionWindow::SetResult(int32_t index)
{
    if (SelectionKind::IsCardNaming(kind))
        index = index >= 0 && index < count_ ? cardNames[static_cast<size_t>(index)] : 0;
    // After several picks the first one is the current candidate, as the rules read it after
    // any selection.
    if (SelectionKind::IsMultiPick(kind))
        FindSelectionTag(1);
    result = index;
    answered = 1;
}

bool CSelectionWindow::CanClose()
{
    for (auto& slot : slots)
        if (slot.Get() && slot->IsBusy())
            return false;
    return true;
}

void CSelectionWindow::OnOpened()
{
    spritesRun_ = true;
    for (auto& slot : slots)
        if (slot.Get())
            slot->enabled = 1;
    if (Input().cursor) {
        const ScreenPoint p = SlotCentre(cursor);
        Input().cursor->MoveCursorTo(p.x, p.y);
    }
}

void CSelectionWindow::OnClosing()
{
    spritesRun_ = false;
    for (auto& slot : slots)
        if (slot.Get())
            slot->enabled = 0;
}

void CSelectionWindow::DrawZoom(CCanvas* canvas)
{
    CSurface* picture = windowPictures.GetPicture(WindowPicture());
    const int32_t s = static_cast<int32_t>((int64_t{256} * Sin512((256 - std::abs(fade)) / 2)) >> 16);
    if (!picture || s <= 0)
        return;
    const int pile = SelectionKind::ListedPile(kind);
    const ScreenPoint p = pile >= 0 ? DuelZone::PointWithOffset(player, pile, 0) : ScreenPoint{kCentreX, kCentreY};
    const Size size{width * s / 256, height * s / 256};
    if (size.width <= 0 || size.height <= 0)
        return;
    const int32_t cx = p.x + (centreX - p.x) * s / 256;
    const int32_t cy = p.y + (centreY - p.y) * s / 256;
    canvas->DrawBlendAuto(picture, cx - size.width / 2, cy - size.height / 2, s, nullptr, &size, nullptr);
}

void CSelectionWindow::DrawSlot(CSurface* surface, int32_t slot)
{
    CCardSprite* sprite = slots[slot].Get();
    const int32_t i = First() + slot;
    const ScreenPoint c = SlotCentre(slot);
    const int32_t cardHeight = CardFaceLayouts::Sizes().miniHeight;
    const int32_t flags = SelectionKind::IsCardNaming(kind) ? 0 : SelectionEntryFlags(i);

    const int32_t iconLine = c.y - cardHeight / 2 - 8;
    const bool other = kind == SelectionKind::kFaceDown || (flags & SelectionEntryFlag::kNotOwned);
    int32_t w, h;
    if (CSurface* mark = icons.GetPicture(other ? kOtherIcon : kOwnIcon)) {
        SizeOf(mark, w, h);
        surface->DrawAuto(mark, c.x - w / 2, iconLine - h / 2, nullptr, nullptr, nullptr);
    }
    const int32_t shownFlags = flags & 0x7FF;
    int32_t iconWidth, iconHeight;
    SizeOf(icons.GetPicture(kFirstFlagIcon), iconWidth, iconHeight);
    int32_t x = c.x - std::popcount(static_cast<uint32_t>(shownFlags)) * iconWidth / 2;
    for (int32_t k = 0; k < 11; ++k) {
        if (!(shownFlags >> k & 1))
            continue;
        if (CSurface* icon = icons.GetPicture(kFirstFlagIcon + k)) {
            SizeOf(icon, w, h);
            surface->DrawAuto(icon, x, iconLine - h / 2, nullptr, nullptr, nullptr);
        }
        x += iconWidth;
    }

    const int32_t card = CardAt(i);
    CNumberFont font;
    if (CardLocation::IsFaceUp(sprite->location) && IsMonsterCard(static_cast<uint32_t>(card)) &&
        CardFaceOverlay::UseDigits(font, kStatDigits)) {
        const int32_t line = c.y + cardHeight / 2 + 4;
        font.DrawGlyph(surface, c.x + 3, line, kSlashGlyph, 0);
        font.DrawNumber(surface, c.x - 3, line, CardAttack(static_cast<uint32_t>(card)), 0, 0);
        font.DrawNumber(surface, c.x + 27, line, CardDefense(static_cast<uint32_t>(card)), 0, 0);
    }
    sprite->Draw(surface);
    if (SelectionKind::IsMultiPick(kind) && count_ > 1)
        if (const int32_t tag = SelectionTagAt(i); tag != 0 && CardFaceOverlay::UseDigits(font, kPickDigits))
            font.DrawNumberCentred(surface, c.x, c.y, tag, 0, 0);
}

void CSelectionWindow::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    if (fade != 0)
        return DrawZoom(canvas);
    if (CSurface* picture = windowPictures.GetPicture(WindowPicture()))
        canvas->DrawAuto(picture, Left(), Top(), nullptr, nullptr, nullptr);
    scrollBar.CentreOn(centreX, Top() + windowPictures.GetLevel(kBarList));
    scrollBar.Draw(canvas);
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (!surface)
        return;
    PlaceSprites();
    for (int32_t s = 0; s < kSlots; ++s)
        if (slots[s].Get())
            DrawSlot(surface, s);
}
