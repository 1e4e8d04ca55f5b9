#include "duel/rules/engine/pointer.h"

#include "duel/rules/engine/duel_input.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/slot_access.h"

namespace {

IDuelScreen& Screen() { return DuelScreen::Get(); }

// A place named by a zone number (0-10) with index 0, or by the first zone of its row with the
// index in the row, becomes its hover kind (0, 5, 10) and the index in the row.
HoverPlace Collapse(HoverPlace p)
{
    if (p.pile >= 0 && p.pile <= 9) {
        const int zone = p.pile + p.index;
        if (zone == kPileField)
            return {p.side, kPileField, 0};
        return {p.side, zone < 5 ? 0 : 5, zone < 5 ? zone : zone - 5};
    }
    return p;
}

int MonsterMatches(const FieldSlot& s, uint32_t half)
{
    if (!SlotAccess::Occupied(s) || !(half & 0xF0))
        return 0;
    const bool faceUp = SlotAccess::FaceUp(s);
    const bool defence = (s.state & kSlotDefence) != 0;
    const bool face = faceUp ? (half & kSelectMonsterFaceUp) != 0 : (half & kSelectMonsterFaceDown) != 0;
    const bool position = defence ? (half & kSelectMonsterDefence) != 0 : (half & kSelectMonsterAttack) != 0;
    return face && position ? 1 : 0;
}

int SpellMatches(const FieldSlot& s, uint32_t half)
{
    const uint32_t bits = half & (kSelectSpellFaceDown | kSelectSpellFaceUp | kSelectTrapFaceUp);
    if (!SlotAccess::Occupied(s) || bits == 0)
        return 0;
    if (!SlotAccess::FaceUp(s))
        return (bits & kSelectSpellFaceDown) ? 1 : 0;
    if (bits == kSelectSpellFaceDown)
        return 0;
    const uint32_t needed = CardTypeOf(CardIndexOf(s.card)) == 21 ? kSelectTrapFaceUp : kSelectSpellFaceUp;
    return (bits & needed) ? 1 : 0;
}

int FieldMatches(const FieldSlot& s, uint32_t half)
{
    if (!SlotAccess::Occupied(s))
        return 0;
    return (half & (SlotAccess::FaceUp(s) ? kSelectSpellFaceUp : kSelectSpellFaceDown)) ? 1 : 0;
}

// Number of places in a row: the hand's sprites, one for the field zone and each pile, five for
// a zone row.
int RowPlaces(int side, int pileCode)
{
    if (pileCode == kPileHand)
        return Screen().HandSpriteCount(side);
    if (pileCode == kPileField || (pileCode >= kPileExtra && pileCode <= kPileBanished))
        return 1;
    return 5;
}

int PlaceX(int side, int pileCode, int index)
{
    int x = Screen().Point(side, pileCode, index).x;
    if (pileCode == kPileHand)
        x += DuelZone::HandFocusOffset(side).x;
    return x;
}

enum class Direction { Next, Previous, Toward, Away };

constexpr HoverPlace kNowhere{-1, -1, -1};

// Where one arrow press leads from a place, as seen from the place's own side (the caller
// mirrors the keys for the upper half of the board). kNowhere when it leads nowhere.
HoverPlace Neighbour(Direction dir, HoverPlace p)
{
    const int s = p.side;
    const int o = s ^ 1;
    const int i = p.index;
    auto nearest = [&](int targetSide, int targetPile) -> HoverPlace {
        const int n = DuelZone::NearestIndex(s, p.pile, i, targetSide, targetPile);
        return n < 0 ? kNowhere : HoverPlace{targetSide, targetPile, n};
    };
    switch (dir) {
    case Direction::Next:
        switch (p.pile) {
        case kPileMonster: return i < 4 ? HoverPlace{s, kPileMonster, i + 1} : HoverPlace{s, kPileGraveyard, 0};
        case kPileSpell: return i < 4 ? HoverPlace{s, kPileSpell, i + 1} : HoverPlace{s, kPileDeck, 0};
        case kPileField: return {s, kPileMonster, 0};
        case kPileHand: {
            const int n = Duel().Player(s).handCount;
            if (n == 0)
                return kNowhere;
            return {s, kPileHand, i + 1 < n && i >= 0 ? i + 1 : 0};
        }
        case kPileExtra: return {s, kPileSpell, 0};
        case kPileDeck: return {s, kPileExtra, 0};
        default: return {s, kPileField, 0};
        }
    case Direction::Previous:
        switch (p.pile) {
        case kPileMonster: return i > 0 ? HoverPlace{s, kPileMonster, i - 1} : HoverPlace{s, kPileField, 0};
        case kPileSpell: return i > 0 ? HoverPlace{s, kPileSpell, i - 1} : HoverPlace{s, kPileExtra, 0};
        case kPileField: return {s, kPileGraveyard, 0};
        case kPileHand: {
            const int n = Duel().Player(s).handCount;
            if (n == 0)
                return kNowhere;
            return {s, kPileHand, i > 0 && i <= n ? i - 1 : n - 1};
        }
        case kPileExtra: return {s, kPileDeck, 0};
        case kPileDeck: return {s, kPileSpell, 4};
        default: return {s, kPileMonster, 4};
        }
    case Direction::Toward:
        switch (p.pile) {
        case kPileMonster: return {s, kPileSpell, i};
        case kPileField: return {s, kPileExtra, 0};
        case kPileHand: return nearest(o, kPileHand);
        case kPileGraveyard: return {s, kPileDeck, 0};
        case kPileBanished: return {s, kPileGraveyard, 0};
        default: return nearest(s, kPileHand); // spell/trap zones, extra deck, deck
        }
    case Direction::Away:
        switch (p.pile) {
        case kPileMonster: return {o, kPileMonster, 4 - i};
        case kPileSpell: return {s, kPileMonster, i};
        case kPileField: return {o, kPileBanished, 0};
        case kPileHand: return nearest(s, kPileSpell);
        case kPileExtra: return {s, kPileField, 0};
        case kPileDeck: return {s, kPileGraveyard, 0};
        case kPileGraveyard: return {s, kPileBanished, 0};
        default: return {o, kPileField, 0};
        }
    }
    return kNowhere;
}

bool ValidPlace(const HoverPlace& p)
{
    switch (p.pile) {
    case kPileMonster:
    case kPileSpell: return p.index >= 0 && p.index <= 4;
    case kPileHand: return p.index >= 0;
    default: return p.pile >= kPileField && p.pile <= kPileBanished;
    }
}

// The lowest function key pressed this frame (0 for F1), or -1.
int FunctionKey(uint32_t input, int keys)
{
    for (int n = 0; n < keys; ++n)
        if (input >> (kInputFunctionShift + n) & 1)
            return n;
    return -1;
}

// F1-F12 in a LAN duel: a quick text for both players, shown while the text slot is free.
void SendQuickText(uint32_t input)
{
    if (Tutorial::HasText(0) != 0)
        return;
    int n = FunctionKey(input, 12);
    if (n < 0)
        return;
    if (DuelInput::Get().IsShiftHeld())
        n += 12;
    Tutorial::ShowText(0, DialogText(static_cast<uint32_t>(kQuickTextBase + n)));
    const uint8_t payload[2] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
    NetDuel::Send(kNetQuickText, payload, 2);
}

} // namespace

namespace Pointer {

int PlaceMatchesMask(int side, int kind, int index, uint32_t mask)
{
    DuelState& d = Duel();
    const uint32_t half = (side & 1) != LocalSide() ? mask >> 16 : mask & 0xFFFF;
    switch (kind) {
    case kPileMonster: return index >= 0 && index <= 4 ? MonsterMatches(d.Slot(side, index), half) : 0;
    case kPileSpell: return index >= 0 && index <= 4 ? SpellMatches(d.Slot(side, kPileSpell + index), half) : 0;
    case kPileField: return FieldMatches(d.Slot(side, kPileField), half);
    case kPileHand: return (half & kSelectHand) && index >= 0 && index < d.Player(side).handCount ? 1 : 0;
    default: return 0;
    }
}

int HoverMatches(uint32_t mask)
{
    if (!DuelScreen::InputEnabled())
        return 0;
    const HoverPlace p = HoveredPlace();
    return PlaceMatchesMask(p.side, p.pile, p.index, mask);
}

uint32_t ConfirmPressed()
{
    Screen().SetCardFocusFlag();
    return Duel().pointerInputFlags & kInputConfirm;
}

int NavigateByKeys()
{
    DuelState& d = Duel();
    const HoverPlace start = Collapse(WarpActive() ? d.hoverOverride : d.hover);
    d.pointerActivity |= 1;
    const uint32_t input = d.pointerInputFlags;
    if (IsLanDuel(d)) {
        SendQuickText(input);
    } else if (const int key = FunctionKey(input, 4); key >= 0) {
        static constexpr int kPileOfKey[4] = {kPileDeck, kPileGraveyard, kPileExtra, kPileBanished};
        const int pile = kPileOfKey[key];
        const int side = start.side & 1;
        MoveTo(start.pile == pile ? side ^ 1 : side, pile, 0);
        return 0;
    }
    if (!ValidPlace(start))
        return 0;
    // The upper half of the board is seen from the other player: its keys are mirrored.
    const bool mirrored = (start.side & 1) != LocalSide();
    Direction dir;
    if (input & kInputLeft)
        dir = mirrored ? Direction::Next : Direction::Previous;
    else if (input & kInputRight)
        dir = mirrored ? Direction::Previous : Direction::Next;
    else if (input & kInputUp)
        dir = mirrored ? Direction::Toward : Direction::Away;
    else if (input & kInputDown)
        dir = mirrored ? Direction::Away : Direction::Toward;
    else
        return 0;
    const HoverPlace to = Neighbour(dir, {start.side & 1, start.pile, start.index});
    if (to.pile >= 0)
        MoveTo(to.side, to.pile, to.index);
    return 0;
}

void MoveTo(int side, int pileCode, int index)
{
    HoverPlace& o = Duel().hoverOverride;
    o = {side, pileCode, index};
    if (pileCode == kPileMonster && index >= 5 && index <= 9)
        o = {side, kPileSpell, index - 5};
    else if (pileCode == kPileMonster && index == kPileField)
        o = {side, kPileField, 0};
    WarpTo(side, pileCode, index);
}

void WarpTo(int side, int pileCode, int index)
{
    if (Screen().CursorWarpEnabled())
        DuelScreen::MoveCursorTo(side, pileCode, index);
}

int WarpActive() { return Screen().CursorWarpActive() ? 1 : 0; }

HoverPlace HoveredPlace() { return Collapse(Duel().hover); }

int IsConfirmDown() { return (Duel().pointerInputFlags & kInputConfirm) ? 1 : 0; }
int IsCancelDown() { return (Duel().pointerInputFlags & kInputCancelAny) ? 1 : 0; }
uint16_t HoveredCard() { return Duel().hoveredCard; }

} // namespace Pointer

namespace DuelScreen {

void MoveCursorTo(int side, int pileCode, int index)
{
    IDuelScreen& screen = Get();
    ScreenPoint p;
    switch (pileCode) {
    case kPileHand: {
        p = screen.Point(side, kPileHand, index);
        const ScreenPoint offset = DuelZone::HandFocusOffset(side);
        p = {p.x + offset.x, p.y + offset.y};
        break;
    }
    case kPileExtra:
    case kPileGraveyard: p = screen.PointWithOffset(side, pileCode, 1); break;
    case kPileDeck: p = screen.PointWithOffset(side, pileCode, 0); break;
    default: p = screen.PointWithOffset(side, pileCode, index); break;
    }
    screen.FocusMoveTo(p.x, p.y);
}

int InputEnabled() { return Duel().hoverFromSprite ? 1 : 0; }

} // namespace DuelScreen

namespace DuelZone {

int NearestIndex(int side, int pileCode, int index, int targetSide, int targetPileCode)
{
    if ((side & 1) == (targetSide & 1) && pileCode == targetPileCode)
        return index;
    const int x = PlaceX(side, pileCode, index);
    const int places = RowPlaces(targetSide, targetPileCode);
    int best = places > 0 ? 0 : -1;
    int bestDistance = 9999;
    for (int j = 0; j < places; ++j) {
        const int dx = Screen().Point(targetSide, targetPileCode, j).x - x;
        const int distance = dx < 0 ? -dx : dx;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = j;
        }
    }
    return best;
}

ScreenPoint HandFocusOffset(int side)
{
    const ScreenSize size = Screen().CardSpriteSize();
    if ((side & 1) == LocalSide())
        return {-(size.width / 4), -(size.height / 4)};
    return {size.width / 4 - 1, size.height / 4 - 1};
}

} // namespace DuelZone
