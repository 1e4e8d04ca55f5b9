#include "screens/duel/field_geometry.h"

#include <algorithm>

#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"

namespace {

DuelFieldGeometry g_geometry;

constexpr int kCentreX = 525;
constexpr int kCentreY = 300;
constexpr int kHandLift = 32;

bool IsLocal(int side) { return (side & 1) == LocalSide(); }

DuelHandGeometry& Hand(int side) { return g_geometry.hands[side & 1]; }

int HandY(int side) { return IsLocal(side) ? 600 : 0; }

// The place table of the local side and of the opponent, by pile code 10-15.
struct PlacePair {
    ScreenPoint local;
    ScreenPoint opponent;
};
constexpr PlacePair kPileTable[] = {
    {{286, 353}, {766, 236}}, // 10 field zone
    {{0, 0}, {0, 0}},         // 11 the hand: from the hand points
    {{284, 460}, {766, 140}}, // 12 extra deck
    {{760, 460}, {290, 140}}, // 13 deck
    {{760, 366}, {290, 234}}, // 14 graveyard
    {{762, 308}, {292, 292}}, // 15 banished
};

int StackSlot(int pileCode)
{
    switch (pileCode) {
    case kPileDeck: return static_cast<int>(StackPile::Deck);
    case kPileGraveyard: return static_cast<int>(StackPile::Graveyard);
    case kPileExtra: return static_cast<int>(StackPile::Extra);
    default: return -1;
    }
}

// The hand point of card i, or nothing while i names no card with a point.
bool HandPoint(int side, int i, ScreenPoint& out)
{
    const DuelHandGeometry& h = Hand(side);
    if (i < 0 || i >= h.count || i >= static_cast<int>(h.points.size()))
        return false;
    out = h.points[static_cast<std::size_t>(i)];
    return true;
}

} // namespace

bool DuelHandGeometry::operator==(const DuelHandGeometry& other) const
{
    if (count != other.count || spread != other.spread || points.size() != other.points.size())
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].x != other.points[i].x || points[i].y != other.points[i].y)
            return false;
    return true;
}

bool DuelFieldGeometry::operator==(const DuelFieldGeometry& other) const
{
    for (int side = 0; side < 2; ++side) {
        if (!(hands[side] == other.hands[side]))
            return false;
        for (int k = 0; k < 3; ++k)
            if (stackOffsets[side][k] != other.stackOffsets[side][k])
                return false;
    }
    return true;
}

namespace FieldGeometry {

DuelFieldGeometry& State() { return g_geometry; }

void Reset()
{
    for (DuelHandGeometry& h : g_geometry.hands) {
        h.points.clear();
        h.count = 0;
    }
    for (auto& side : g_geometry.stackOffsets)
        std::fill(std::begin(side), std::end(side), 0);
}

void SetStackOffset(int side, int pileCode, int32_t height)
{
    const int slot = StackSlot(pileCode);
    if (slot >= 0)
        g_geometry.stackOffsets[side & 1][slot] = height;
}

int32_t StackOffset(int side, StackPile pile) { return g_geometry.stackOffsets[side & 1][static_cast<int>(pile)]; }

int32_t StackHeight(int32_t n) { return n >= 40 ? 10 : n > 0 ? (n - 1) / 4 : 0; }

} // namespace FieldGeometry

namespace DuelZone {

ScreenPoint Point(int side, int pileCode, int index)
{
    // A zone named by its row and the index in the row is the zone itself; a battle record
    // (index 255) stays on its monster zone.
    if (pileCode >= kPileMonster && pileCode <= kPileField && index > 0 && pileCode + index <= kPileField) {
        pileCode += index;
        index = 0;
    }
    const bool local = IsLocal(side);
    if (pileCode >= kPileMonster && pileCode <= 4)
        return local ? ScreenPoint{369 + 78 * pileCode, 352} : ScreenPoint{681 - 78 * pileCode, 248};
    if (pileCode >= kPileSpell && pileCode <= 9) {
        const int n = pileCode - kPileSpell;
        return local ? ScreenPoint{369 + 78 * n, 460} : ScreenPoint{681 - 78 * n, 140};
    }
    if (pileCode == kPileHand) {
        ScreenPoint p{};
        if (HandPoint(side, index, p))
            return {p.x, HandY(side)};
        return {kCentreX, HandY(side)};
    }
    if (pileCode >= kPileField && pileCode <= kPileBanished) {
        const PlacePair& row = kPileTable[pileCode - kPileField];
        return local ? row.local : row.opponent;
    }
    return {kCentreX, kCentreY};
}

ScreenPoint HitPoint(int side, int pileCode)
{
    ScreenPoint p = Point(side, pileCode, 0);
    if (pileCode >= kPileMonster && pileCode <= 4)
        p.y += IsLocal(side) ? 8 : -8;
    return p;
}

ScreenPoint PointWithOffset(int side, int pileCode, int index)
{
    const bool local = IsLocal(side);
    ScreenPoint p{};
    switch (pileCode) {
    case kPileHand:
        if (HandPoint(side, index, p))
            return p;
        return {kCentreX, HandY(side)};
    case kPileExtra:
        p = Point(side, pileCode, index);
        if (index != 0) {
            const int o = FieldGeometry::StackOffset(side, StackPile::Extra);
            return {local ? p.x - o : p.x + o, p.y - o};
        }
        return p;
    case kPileDeck:
        p = Point(side, pileCode, index);
        if (index == 0) {
            const int o = FieldGeometry::StackOffset(side, StackPile::Deck);
            return {local ? p.x + o : p.x - o, p.y - o};
        }
        return p;
    case kPileGraveyard:
        p = Point(side, pileCode, index);
        if (index != 0) {
            const int o = FieldGeometry::StackOffset(side, StackPile::Graveyard);
            return {local ? p.x + o : p.x - o, p.y - o};
        }
        return p;
    default: return Point(side, pileCode, index);
    }
}

int32_t HitTest(int x, int y)
{
    if (x <= 252 || x >= 798)
        return -1;
    const int local = LocalSide();
    const int rowTop = HitPoint(local, kPileMonster).y;
    const int rowH = HitPoint(local, kPileSpell).y - rowTop;
    if (rowH <= 0)
        return -1;
    const int yFolded = y >= 300 ? y : 600 - y;
    const int e = rowH / 2 + yFolded - rowTop;
    if (e >= 2 * rowH)
        return -1;
    const int side = (y < 300 ? 1 : 0) ^ local;
    int c = (x - 252) / 78 - 1;
    if (side != local)
        c = 4 - c;
    const int row = e / rowH; // toward zero: e below 0 counts as row 0
    int pile = 0;
    int hitSide = side;
    if (c == -1) {
        if (e < 0) {
            pile = kPileBanished;
            hitSide = side ^ 1;
        } else {
            pile = row == 0 ? kPileField : kPileExtra;
        }
    } else if (c == 5) {
        if (e < 0)
            pile = kPileBanished;
        else
            pile = row == 0 ? kPileGraveyard : kPileDeck;
    } else {
        pile = c + 5 * row;
    }
    return pile << 8 | hitSide;
}

} // namespace DuelZone

namespace DuelHand {

void SetCount(int side, int n)
{
    DuelHandGeometry& h = Hand(side);
    const int halfWidth = CardFaceLayouts::Sizes().fullWidth / 2;
    h.count = n;
    h.spread = std::min((halfWidth + 8) * n, 512) - halfWidth;
}

ScreenPoint CardTarget(int side, int i)
{
    const DuelHandGeometry& h = Hand(side);
    const int step = h.count > 1 ? h.spread * i / (h.count - 1) : 0;
    if (IsLocal(side))
        return {kCentreX - h.spread / 2 + step, HandY(side)};
    return {kCentreX + h.spread / 2 - step, HandY(side)};
}

void Add(int side)
{
    DuelHandGeometry& h = Hand(side);
    SetCount(side, h.count + 1);
    h.points.push_back(CardTarget(side, h.count - 1));
}

void Remove(int side, int i)
{
    DuelHandGeometry& h = Hand(side);
    if (i < 0 || i >= static_cast<int>(h.points.size()))
        return;
    h.points.erase(h.points.begin() + i);
    SetCount(side, std::max(h.count - 1, 0));
}

void Ease()
{
    const int hovered = DuelScreen::Get().HoveredLocation();
    for (int side = 0; side < 2; ++side) {
        DuelHandGeometry& h = Hand(side);
        for (std::size_t i = 0; i < h.points.size(); ++i) {
            ScreenPoint target = CardTarget(side, static_cast<int>(i));
            if (hovered >= 0) {
                const uint16_t loc = static_cast<uint16_t>(hovered);
                if (CardLocation::Pile(loc) == kPileHand && CardLocation::Side(loc) == side &&
                    CardLocation::Index(loc) == static_cast<int>(i))
                    target.y += IsLocal(side) ? -kHandLift : kHandLift;
            }
            ScreenPoint& p = h.points[i];
            p.x = target.x + (p.x - target.x) * 3 / 4;
            p.y = target.y + (p.y - target.y) * 3 / 4;
        }
    }
}

} // namespace DuelHand
