#include <algorithm>

#include "app/frame_counter.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/slot_access.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_sprite.h"
#include "ui/picture_list.h"

// What the rules changed about a face-up field card, drawn over its picture.

namespace {

// Overlay list entries.
constexpr int32_t kAttributeIcons = 4;
constexpr int32_t kTypeIcons = 5;
constexpr int32_t kCounterBadge = 6;
constexpr int32_t kCounterBurst = 7;
constexpr int32_t kTurnBadge = 8;
constexpr int32_t kTurnBurst = 9;
constexpr int32_t kRisingArrow = 10;
constexpr int32_t kFallingArrow = 12;

// Number font entries.
constexpr int32_t kPlainDigits = 1;
constexpr int32_t kRaisedDigits = 2;
constexpr int32_t kLoweredDigits = 3;
constexpr int32_t kSmallDigits = 8;
constexpr int32_t kSeparatorGlyph = 10;

constexpr int32_t kBright = 256;
constexpr int32_t kDim = 160;

// Cards whose overlay reads the slot's value word or a modifier.
constexpr int kTypeFromValueA = 1145;
constexpr int kTypeFromValueB = 1146;
constexpr int kAttributeFromValue = 1448;
constexpr int kShowsNamedCard = 1162;
constexpr int kNamedCardModifier = 9;

int SlotCounter(uint16_t state) { return state >> 2 & 0xF; }
int SlotTurnCount(uint16_t state) { return state >> 6 & 7; }

struct Strip {
    CSurface* picture = nullptr;
    int32_t frames = 0;
    int32_t frameWidth = 0;
    int32_t height = 0;
};

// A strip entry of the overlay list; no frames when its level is 0 or its picture is missing.
Strip OverlayStrip(int32_t entry)
{
    Strip s;
    CFolderPictureList* list = CCardSprite::OverlayList();
    if (!list)
        return s;
    s.picture = list->GetPicture(entry);
    s.frames = list->GetLevel(entry);
    if (!s.picture || s.frames <= 0)
        return Strip{};
    int32_t w = 0;
    s.picture->GetSize(w, s.height);
    s.frameWidth = w / s.frames;
    if (s.frameWidth <= 0 || s.height <= 0)
        return Strip{};
    return s;
}

// Frame k of a strip with its top-left at (x, y); frames past the strip are not drawn.
void DrawFrame(CSurface* dst, const Strip& s, int32_t k, int32_t x, int32_t y)
{
    if (!s.picture || k < 0 || k >= s.frames)
        return;
    const Rect src{k * s.frameWidth, 0, (k + 1) * s.frameWidth, s.height};
    dst->DrawAuto(s.picture, x, y, &src, nullptr, nullptr);
}

void DrawFrameCentred(CSurface* dst, const Strip& s, int32_t k, int32_t cx, int32_t cy)
{
    DrawFrame(dst, s, k, cx - s.frameWidth / 2, cy - s.height / 2);
}

void AddArrow(CSurface* dst, int32_t gap, int32_t x, int32_t y)
{
    if (gap == 0)
        return;
    CFolderPictureList* list = CCardSprite::OverlayList();
    if (!list)
        return;
    const int32_t alternate = (FrameCounter >> 2) & 1;
    const int32_t bob = (FrameCounter >> 1) & 3;
    CSurface* arrow = list->GetPicture((gap > 0 ? kRisingArrow : kFallingArrow) + alternate);
    if (!arrow)
        return;
    const int32_t ay = gap > 0 ? y - bob - 7 : y + bob - 9;
    dst->BltAddKeyed(arrow, x, ay, nullptr, nullptr, nullptr);
}

int32_t DigitSet(int32_t printed, int32_t shown)
{
    return printed < shown ? kRaisedDigits : printed > shown ? kLoweredDigits : kPlainDigits;
}

void DrawAttackDefense(CCardSprite& sprite, CSurface* dst, int side, int zone, bool local)
{
    const uint32_t card = static_cast<uint32_t>(sprite.card);
    CardStats stats{};
    Duel().ComputeZoneStats(side, zone, stats);
    if (stats.cardIndex != card)
        return;
    const int32_t dA = stats.attack - sprite.shownAttack;
    const int32_t dD = stats.defense - sprite.shownDefense;
    // Each frame closes an eighth of the gap.
    sprite.shownAttack = stats.attack + (sprite.shownAttack - stats.attack) * 7 / 8;
    sprite.shownDefense = stats.defense + (sprite.shownDefense - stats.defense) * 7 / 8;

    CNumberFont& font = sprite.font;
    if (!CardFaceOverlay::UseDigits(font, kPlainDigits))
        return;
    const int32_t w = font.GlyphWidth();
    const int32_t h = font.GlyphHeight();
    const int32_t x = sprite.current.x;
    const int32_t y = local ? sprite.current.y + 46 - h / 2 : sprite.current.y - 46 - h / 2;
    const bool defence = CardLocation::IsDefence(sprite.location);

    if (CardFaceOverlay::UseDigits(font, DigitSet(CardDefense(card), sprite.shownDefense))) {
        const int32_t width = font.MeasureWidth(sprite.shownDefense, 0, 0);
        font.DrawNumberAlpha(dst, x + 3 * w + width / 2, y, sprite.shownDefense, defence ? kBright : kDim, 0, 0);
    }
    AddArrow(dst, dD, x + 3 * w, y);
    if (CardFaceOverlay::UseDigits(font, kPlainDigits))
        font.DrawGlyphAlpha(dst, x + w / 2, y, kSeparatorGlyph, kDim, 0);
    if (CardFaceOverlay::UseDigits(font, DigitSet(CardAttack(card), sprite.shownAttack))) {
        const int32_t width = font.MeasureWidth(sprite.shownAttack, 0, 0);
        font.DrawNumberAlpha(dst, x - 3 * w + width / 2, y, sprite.shownAttack, defence ? kDim : kBright, 0, 0);
    }
    AddArrow(dst, dA, x - 3 * w, y);
}

// The mini picture of the card a slot's first naming modifier names, over the card.
void DrawNamedCard(const FieldSlot& slot, CSurface* dst, int32_t cx, int32_t cy)
{
    for (int i = 0; i < SlotAccess::ModCount(slot); ++i) {
        if ((slot.modKind[i] & 0xF) != kNamedCardModifier)
            continue;
        CFolderPictureList* mini = CardFaceLayouts::MiniList();
        const uint16_t named = slot.modSource[i]; // a card index
        CSurface* picture = mini && named < mini->GetCount() ? mini->GetPicture(named) : nullptr;
        if (picture) {
            int32_t w = 0, h = 0;
            picture->GetSize(w, h);
            dst->DrawAuto(picture, cx - w / 2, cy - h / 2, nullptr, nullptr, nullptr);
        }
        return;
    }
}

void DrawTypeAndAttribute(CCardSprite& sprite, CSurface* dst, int side, int zone, int s)
{
    const uint32_t card = static_cast<uint32_t>(sprite.card);
    const FieldSlot& slot = Duel().Slot(side, zone);
    int type = 0, attribute = 0;
    if (zone <= 4) {
        CardStats stats{};
        Duel().ComputeZoneStats(side, zone, stats);
        type = stats.type;
        attribute = stats.attribute;
    } else {
        const int id = CardIdFromIndex(card);
        if (id == kTypeFromValueA || id == kTypeFromValueB) {
            type = slot.value;
        } else if (id == kAttributeFromValue) {
            attribute = slot.value;
        } else if (id == kShowsNamedCard) {
            DrawNamedCard(slot, dst, sprite.current.x, sprite.current.y);
            return;
        }
    }
    const CardFaceSizes& sz = CardFaceLayouts::Sizes();
    const int32_t x = sprite.current.x, y = sprite.current.y;
    if (type >= 1 && type <= 20 && type != CardTypeOf(card))
        DrawFrameCentred(dst, OverlayStrip(kTypeIcons), type - 1, x - s * sz.miniWidth / 2, y - s * sz.miniHeight / 2);
    if (attribute >= 1 && attribute <= 6 && attribute != CardAttribute(card))
        DrawFrameCentred(dst, OverlayStrip(kAttributeIcons), attribute - 1, x + s * sz.miniWidth / 2,
                         y - s * sz.miniHeight / 2);
}

// The first half of a badge's change animation bursts over the badge.
void DrawBurst(CSurface* dst, int32_t timer, int32_t entry, int32_t cx, int32_t cy)
{
    if (timer >= 256)
        DrawFrameCentred(dst, OverlayStrip(entry), (-timer >> 4) & 7, cx, cy);
}

void DrawTurnCount(CCardSprite& sprite, CSurface* dst, const FieldSlot& slot, int s)
{
    const int count = SlotTurnCount(slot.state);
    const bool running = sprite.animState == static_cast<int32_t>(SpriteAnimation::TurnCountChange);
    if (count == 0 && !running)
        return;
    const CardFaceSizes& sz = CardFaceLayouts::Sizes();
    const Strip badge = OverlayStrip(kTurnBadge);
    const int32_t k = running && sprite.animTimer < 256 ? sprite.animTimer / 64 : 0;
    const int32_t yc = sprite.current.y + s * (sz.miniHeight / 2 - 5);
    const int32_t left = sprite.current.x + sz.miniWidth / 2 - 3 - badge.frameWidth - 8;
    DrawFrame(dst, badge, k, left, yc - badge.height / 2);
    if (CardFaceOverlay::UseDigits(sprite.font, kSmallDigits))
        sprite.font.DrawNumber(dst, sprite.current.x + sz.miniWidth / 2 - 3, yc - sprite.font.GlyphHeight() / 2, count,
                               0, 0);
    if (running)
        DrawBurst(dst, sprite.animTimer, kTurnBurst, left + badge.frameWidth / 2, yc);
}

void DrawCounter(CCardSprite& sprite, CSurface* dst, const FieldSlot& slot, int s)
{
    const int counter = SlotCounter(slot.state);
    const bool running = sprite.animState == static_cast<int32_t>(SpriteAnimation::CounterChange);
    if (counter == 0 && !running)
        return;
    const CardFaceSizes& sz = CardFaceLayouts::Sizes();
    const Strip badge = OverlayStrip(kCounterBadge);
    const int32_t k =
        running && sprite.animTimer < 256 ? sprite.animTimer / 64 + 2 : static_cast<int32_t>((FrameCounter / 16) % 3);
    const int32_t yc = sprite.current.y + s * (sz.miniHeight / 2 - 5);
    const int32_t left = sprite.current.x - sz.miniWidth / 2;
    DrawFrame(dst, badge, k, left, yc - badge.height / 2);
    if (CardFaceOverlay::UseDigits(sprite.font, kSmallDigits))
        sprite.font.DrawNumberCentred(dst, left + badge.frameWidth + 6, yc, counter, 0, 0);
    if (running)
        DrawBurst(dst, sprite.animTimer, kCounterBurst, left + badge.frameWidth / 2, yc);
}

} // namespace

namespace CardFaceOverlay {

int32_t GlyphCount(CFolderPictureList* list, int32_t entry)
{
    const int32_t level = list ? list->GetLevel(entry) : 0;
    return level != 0 ? level : 10;
}

bool UseDigits(CNumberFont& font, int32_t entry)
{
    CFolderPictureList* list = NumberFontRef::SharedList();
    if (!list)
        return false;
    font.SetPicture(list->GetPicture(entry));
    font.SetGlyphCount(GlyphCount(list, entry));
    return font.Picture() != nullptr;
}

void Draw(CCardSprite& sprite, CSurface* surface)
{
    const uint16_t at = sprite.location;
    const int side = CardLocation::Side(at), pile = CardLocation::Pile(at), index = CardLocation::Index(at);
    const bool local = side == LocalSide();
    const bool faceUp = CardLocation::IsFaceUp(at);
    const bool onField = pile + index <= kPileField;
    const int zone = onField ? pile + index : -1;
    const bool monsterZone = onField && zone <= 4;
    const uint32_t card = static_cast<uint32_t>(sprite.card);
    if (!monsterZone || (!local && !faceUp)) {
        if (card > 0 && card < static_cast<uint32_t>(kCardCount)) {
            sprite.shownAttack = CardAttack(card);
            sprite.shownDefense = CardDefense(card);
        }
    } else {
        DrawAttackDefense(sprite, surface, side, zone, local);
    }
    if (!onField || !faceUp)
        return;
    const int s = local ? 1 : -1;
    DrawTypeAndAttribute(sprite, surface, side, zone, s);
    const FieldSlot& slot = Duel().Slot(side, zone);
    if (monsterZone)
        DrawTurnCount(sprite, surface, slot, s);
    DrawCounter(sprite, surface, slot, s);
}

} // namespace CardFaceOverlay
