#include "duel/rules/engine/pointer.h"

#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "pointer_fixture.h"
#include "support/scripted_input.h"

namespace {

using namespace PointerCards;

// The local side (0) holds, face up: a defence monster in zone 0, an attack monster in zone 1,
// a spell in zone 5 and a trap in zone 6, the field card; face down: a defence monster in zone
// 2 and a set card in zone 7; two hand cards. The other side holds a face-up attack monster in
// zone 0 and a face-down field card.
class PointerMaskTest : public PointerFixture {
protected:
    PointerMaskTest()
    {
        Place(0, 0, kMonster, true, true);
        Place(0, 1, kMonster, true, false);
        Place(0, 2, kMonster, false, true);
        Place(0, 5, kSpell, true, false);
        Place(0, 6, kTrap, true, false);
        Place(0, 7, kTrap, false, false);
        Place(0, kPileField, kSpell, true, false);
        Place(1, 0, kMonster, true, false);
        Place(1, kPileField, kSpell, false, false);
        Hand(0, {kMonster, kSpell});
    }
};

TEST_F(PointerMaskTest, PlacesAgainstSelectionMasks)
{
    struct Case {
        int side, kind, index;
        uint32_t mask;
        int expected;
    };
    const Case cases[] = {
        // Monsters: the face test and the position test must both pass.
        {0, 0, 0, 0x20 | 0x80, 1},
        {0, 0, 0, 0x20 | 0x40, 0},
        {0, 0, 0, 0x10 | 0x80, 0},
        {0, 0, 1, 0x20 | 0x40, 1},
        {0, 0, 2, 0x10 | 0x80, 1},
        {0, 0, 2, 0x20 | 0x80, 0},
        {0, 0, 3, 0xF0, 0}, // empty zone
        {0, 0, 1, 0x20, 0}, // no position bit
        {0, 0, 1, 0x0F, 0},
        {0, 0, 5, 0xF0, 0}, // not a monster zone index
        // The halves: the local side reads the low half, the other side the high half.
        {0, 0, 1, 0xF00000, 0},
        {1, 0, 0, 0xF00000, 1},
        {1, 0, 0, 0xF0, 0},
        {1, 0, 0, 0xF000F0, 1},
        // Spell/trap zones.
        {0, 5, 0, 0x4, 1}, // face-up spell
        {0, 5, 0, 0x8, 0},
        {0, 5, 1, 0x8, 1}, // face-up trap
        {0, 5, 1, 0x4, 0},
        {0, 5, 2, 0x2, 1}, // face down
        {0, 5, 2, 0xC, 0},
        {0, 5, 0, 0x2, 0}, // only bit 1: face-down cards only
        {0, 5, 1, 0x2, 0},
        {0, 5, 0, 0x6, 1},
        {0, 5, 3, 0xE, 0}, // empty
        {0, 5, -1, 0xE, 0},
        // The field zone.
        {0, 10, 0, 0x4, 1},
        {0, 10, 0, 0x2, 0},
        {1, 10, 0, 0x20000, 1},
        {1, 10, 0, 0x40000, 0},
        // The hand.
        {0, 11, 1, 0x1, 1},
        {0, 11, 2, 0x1, 0},
        {0, 11, -1, 0x1, 0},
        {0, 11, 0, 0x10000, 0},
        {1, 11, 0, 0x10001, 0}, // the other side's hand is empty
        {0, 11, 0, 0xF0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pointer::PlaceMatchesMask(c.side, c.kind, c.index, c.mask), c.expected)
            << c.side << " " << c.kind << " " << c.index << " " << std::hex << c.mask;
}

TEST_F(PointerMaskTest, PilesNeverMatch)
{
    duel().Player(0).graveyard[0] = Entry(kMonster, 0);
    duel().Player(0).graveyardCount = 1;
    for (int side = 0; side < 2; ++side)
        for (int pile = kPileExtra; pile <= kPileBanished; ++pile)
            EXPECT_EQ(Pointer::PlaceMatchesMask(side, pile, 0, 0xFFFFFFFF), 0) << side << " " << pile;
}

TEST_F(PointerMaskTest, TheLocalSideDecidesTheHalf)
{
    duel().mode = 1;
    EXPECT_EQ(Pointer::PlaceMatchesMask(1, 0, 0, 0xF0), 1);
    EXPECT_EQ(Pointer::PlaceMatchesMask(0, 0, 1, 0xF0), 0);
    EXPECT_EQ(Pointer::PlaceMatchesMask(0, 0, 1, 0x600000), 1);
}

// The hover comes from the card sprite under the pointer, by its CardLocation (bit 0 side,
// bits 1-5 pile code, bits 6-13 index); only then does the pointer pick anything.
TEST_F(PointerMaskTest, HoverMatchesOnlyOverACardSprite)
{
    auto location = [](int side, int pile, int index) { return side | pile << 1 | index << 6; };
    screen().SetHoveredLocation(location(0, 0, 1));
    DuelEngine::SamplePointer();
    EXPECT_EQ(duel().hover, (HoverPlace{0, 0, 1}));
    EXPECT_EQ(DuelScreen::InputEnabled(), 1);
    EXPECT_EQ(Pointer::HoveredCard(), kMonster);
    EXPECT_EQ(Pointer::HoverMatches(0x60), 1);
    EXPECT_EQ(Pointer::HoverMatches(0x90), 0);

    // A sprite may name its zone by number: zone 6 is the second spell/trap zone.
    screen().SetHoveredLocation(location(0, 6, 0));
    DuelEngine::SamplePointer();
    EXPECT_EQ(Pointer::HoverMatches(0x8), 1);
    EXPECT_EQ(Pointer::HoverMatches(0x4), 0);

    // Over the same place without a sprite: the board hit test gives the hover, but no mask
    // matches.
    screen().SetHoveredLocation(-1);
    const ScreenPoint p = screen().Point(0, 1, 0);
    TestSupport::ScriptedInput input({{{}, {}, {p.x, p.y}}});
    DuelEngine::SamplePointer();
    EXPECT_EQ(duel().hover, (HoverPlace{0, 0, 1}));
    EXPECT_EQ(DuelScreen::InputEnabled(), 0);
    EXPECT_EQ(Pointer::HoveredCard(), 0);
    EXPECT_EQ(Pointer::HoverMatches(0xFFFFFFFF), 0);
}

TEST_F(PointerMaskTest, TheHitTestNamesRowsAndPiles)
{
    struct Case {
        int side, pile, index;
        HoverPlace expected;
    };
    const Case cases[] = {
        {0, 3, 0, {0, 0, 3}},
        {1, 8, 0, {1, 5, 3}},
        {0, kPileField, 0, {0, kPileField, 0}},
        {1, kPileBanished, 0, {1, kPileBanished, 0}},
        {0, kPileHand, 1, {0, kPileHand, 0}},
    };
    for (const Case& c : cases) {
        const ScreenPoint p = screen().Point(c.side, c.pile, c.index);
        TestSupport::ScriptedInput input({{{}, {}, {p.x, p.y}}});
        DuelEngine::SamplePointer();
        EXPECT_EQ(duel().hover, c.expected) << c.side << " " << c.pile;
    }
    // Nothing under the pointer keeps the last hover.
    TestSupport::ScriptedInput input({{{}, {}, {2, 2}}});
    DuelEngine::SamplePointer();
    EXPECT_EQ(duel().hover, (HoverPlace{0, kPileHand, 0}));
}

TEST_F(PointerFixture, SamplingBuildsTheInputWords)
{
    struct Case {
        std::set<int> triggered;
        std::set<int> down;
        bool primary, cancel;
        uint32_t input;
        uint16_t held;
    };
    const Case cases[] = {
        {{0}, {}, false, false, 0x2, 0},
        {{1}, {1}, false, false, 0x40, 0x40},
        {{2}, {}, false, false, 0x80, 0},
        {{3}, {}, false, false, 0x20, 0},
        {{4}, {4}, false, false, 0x10, 0x10},
        {{5}, {}, false, false, 0x8, 0},
        {{6}, {6}, false, false, 0x1, 0x1},
        {{7}, {}, false, false, 1u << 16, 0},
        {{18}, {}, false, false, 1u << 27, 0},
        {{19}, {}, false, false, 0x400, 0},
        {{20}, {}, false, false, 0x100, 0},
        {{}, {}, true, false, 0x200, 0},
        {{}, {}, false, true, 0x100, 0},
        {{}, {0, 3, 5}, false, false, 0, 0x2 | 0x20 | 0x8},
        {{9, 12}, {}, false, false, 1u << 18 | 1u << 21, 0},
    };
    for (const Case& c : cases) {
        TestSupport::ScriptedInput::Frame f;
        f.triggered = c.triggered;
        f.down = c.down;
        f.primary = c.primary;
        f.cancel = c.cancel;
        TestSupport::ScriptedInput input({f});
        DuelEngine::SamplePointer();
        EXPECT_EQ(DuelEngine::PointerInputFlags(), c.input);
        EXPECT_EQ(DuelEngine::PointerHeldFlags(), c.held);
    }
}

// A pointer over a card with a press and Enter: sampled while a human plays either side; with
// both sides the computer's the frame reads as one without input, whatever the last frame left.
TEST_F(PointerFixture, NothingIsSampledWithoutAHumanSide)
{
    struct Case {
        uint16_t computerSides; // DuelMode bits 1-2
        bool sampled;
    };
    const Case cases[] = {{0, true}, {1u << 1, true}, {1u << 2, true}, {3u << 1, false}};
    Place(0, 1, kMonster, true, false);
    screen().SetHoveredLocation(0 | 0 << 1 | 1 << 6);
    TestSupport::ScriptedInput::Frame f;
    f.triggered = {6};
    f.down = {6};
    f.primary = true;
    TestSupport::ScriptedInput input({f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "computer sides " << c.computerSides);
        duel().mode = c.computerSides;
        duel().hover = {1, kPileGraveyard, 0};
        duel().hoverFromSprite = 1;
        duel().hoveredCard = kSpell;
        duel().pointerInputFlags = 0x1234;
        duel().pointerHeldFlags = 0x5678;
        DuelEngine::SamplePointer();
        const HoverPlace expected = c.sampled ? HoverPlace{0, 0, 1} : HoverPlace{1, kPileGraveyard, 0};
        EXPECT_EQ(duel().hover, expected);
        EXPECT_EQ(DuelScreen::InputEnabled(), c.sampled ? 1 : 0);
        EXPECT_EQ(Pointer::HoveredCard(), c.sampled ? kMonster : 0);
        EXPECT_EQ(DuelEngine::PointerInputFlags(), c.sampled ? 0x201u : 0u);
        EXPECT_EQ(DuelEngine::PointerHeldFlags(), c.sampled ? 0x1 : 0);
    }
}

TEST_F(PointerFixture, ConfirmIsEnterOrPointerPressAndRefocusesTheCard)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{0x1, 0x1}, {0x200, 0x200}, {0x201, 0x201}, {0x100, 0},
                                                   {0x2, 0},   {0x400, 0},     {1u << 16, 0}};
    int focus = 0;
    for (auto [input, confirm] : cases) {
        duel().pointerInputFlags = input;
        EXPECT_EQ(Pointer::ConfirmPressed(), confirm) << std::hex << input;
        EXPECT_EQ(screen().FocusFlags(), ++focus);
        EXPECT_EQ(Pointer::IsConfirmDown(), confirm ? 1 : 0);
    }
    const std::pair<uint32_t, int> cancels[] = {{0x2, 1}, {0x100, 1}, {0x400, 1}, {0x201, 0}, {0x80, 0}};
    for (auto [input, cancel] : cancels) {
        duel().pointerInputFlags = input;
        EXPECT_EQ(Pointer::IsCancelDown(), cancel) << std::hex << input;
    }
}

// ---------------------------------------------------------------- placement

TEST_F(PointerFixture, MoveToRecordsTheOverrideAndWarpsToThePlace)
{
    Hand(0, {kMonster, kMonster});
    Hand(1, {kMonster});
    struct Case {
        int side, pile, index;
        HoverPlace stored;
        ScreenPoint focus;
    };
    // Geometry of the headless board (60x80 cards): the lower player's hand card i at
    // (200 + 64 i, 550), its pointer a quarter card up and left; the upper player's mirrored.
    const Case cases[] = {
        {0, 0, 3, {0, 0, 3}, {480, 360}},
        {0, 0, 7, {0, 5, 2}, {400, 450}},
        {0, 0, 10, {0, kPileField, 0}, {140, 360}},
        {1, 5, 1, {1, 5, 1}, {800 - 320, 600 - 450}},
        {0, kPileHand, 1, {0, kPileHand, 1}, {264 - 15, 550 - 20}},
        {1, kPileHand, 0, {1, kPileHand, 0}, {600 + 14, 50 + 19}},
        {0, kPileDeck, 0, {0, kPileDeck, 0}, {660, 450}},
        {1, kPileGraveyard, 0, {1, kPileGraveyard, 0}, {140, 240}},
    };
    for (const Case& c : cases) {
        Pointer::MoveTo(c.side, c.pile, c.index);
        EXPECT_EQ(duel().hoverOverride, c.stored) << c.side << " " << c.pile << " " << c.index;
        ASSERT_FALSE(screen().FocusMoves().empty());
        EXPECT_EQ(screen().FocusMoves().back().x, c.focus.x) << c.pile << " " << c.index;
        EXPECT_EQ(screen().FocusMoves().back().y, c.focus.y) << c.pile << " " << c.index;
    }
}

TEST_F(PointerFixture, WarpingOffStillRecordsTheOverride)
{
    screen().SetCursorWarp(0, 0);
    Pointer::MoveTo(0, 0, 2);
    EXPECT_EQ(duel().hoverOverride, (HoverPlace{0, 0, 2}));
    EXPECT_TRUE(screen().FocusMoves().empty());
    EXPECT_EQ(Pointer::WarpActive(), 0);
    screen().SetCursorWarp(1, 1);
    EXPECT_EQ(Pointer::WarpActive(), 1);
}

TEST_F(PointerFixture, AClosingDialogPutsThePointerBackOnTheHover)
{
    duel().hover = {1, 5, 2};
    DuelEvent::SetChoiceAnswer(1);
    EXPECT_EQ(duel().popupAnswer, 1);
    EXPECT_EQ(duel().hoverOverride, (HoverPlace{1, 5, 2}));
    ASSERT_EQ(screen().FocusMoves().size(), 1u);
    EXPECT_EQ(screen().FocusMoves()[0].x, 800 - 400);
}

TEST_F(PointerFixture, HandFocusOffsetByPlayer)
{
    EXPECT_EQ(DuelZone::HandFocusOffset(0).x, -15);
    EXPECT_EQ(DuelZone::HandFocusOffset(0).y, -20);
    EXPECT_EQ(DuelZone::HandFocusOffset(1).x, 14);
    EXPECT_EQ(DuelZone::HandFocusOffset(1).y, 19);
    duel().mode = 1;
    EXPECT_EQ(DuelZone::HandFocusOffset(1).x, -15);
}

TEST_F(PointerFixture, NearestIndexAcrossRows)
{
    Hand(0, {kMonster, kMonster, kMonster}); // x 200, 264, 328 (pointer 15 further left)
    Hand(1, {kMonster, kMonster});           // x 600, 536
    struct Case {
        int side, pile, index, targetSide, targetPile, expected;
    };
    const Case cases[] = {
        {0, 5, 3, 0, 5, 3},         // the same row: the index itself
        {0, 5, 0, 0, kPileHand, 1}, // 240: 264 is nearer than 200
        {0, 5, 4, 0, kPileHand, 2},
        {0, kPileExtra, 0, 0, kPileHand, 0}, // 140
        {0, kPileHand, 2, 0, 5, 1},          // 313: zone 320
        {0, kPileHand, 1, 0, 5, 0},          // 249: zone 240
        {0, kPileHand, 0, 1, kPileHand, 1},  // 185: 536 beats 600
        {1, kPileHand, 0, 0, kPileHand, 2},  // 614
        {1, 5, 0, 1, kPileHand, 1},          // 560: 536 beats 600
        {0, 0, 2, 1, 0, 2},                  // 400 against 560, 480, 400, ...
        {0, 5, 2, 0, kPileDeck, 0},          // a pile row has one place
        {0, 0, 1, 0, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuelZone::NearestIndex(c.side, c.pile, c.index, c.targetSide, c.targetPile), c.expected)
            << c.side << " " << c.pile << " " << c.index << " -> " << c.targetSide << " " << c.targetPile;
    Hand(0, {});
    EXPECT_EQ(DuelZone::NearestIndex(0, 5, 0, 0, kPileHand), -1);
}

// ---------------------------------------------------------------- keyboard navigation

class NavigationTest : public PointerFixture {
protected:
    NavigationTest()
    {
        Hand(0, {kMonster, kMonster, kMonster});
        Hand(1, {kMonster, kMonster});
    }
    // One frame with the hover at a place and these keys pressed: where the override lands
    // (side -1 when nothing moved).
    HoverPlace Press(HoverPlace from, uint32_t keys)
    {
        duel().hover = from;
        duel().hoverOverride = {-1, -1, -1};
        duel().pointerInputFlags = keys;
        EXPECT_EQ(Pointer::NavigateByKeys(), 0);
        return duel().hoverOverride;
    }
};

constexpr uint32_t R = kInputRight, L = kInputLeft, U = kInputUp, D = kInputDown;
constexpr int M = kPileMonster, S = kPileSpell, F = kPileField, H = kPileHand, X = kPileExtra, K = kPileDeck,
              G = kPileGraveyard, B = kPileBanished;

struct Move {
    HoverPlace from;
    uint32_t key;
    HoverPlace to;
};

// The moves of the lower (local) player. Hands: 3 cards below, 2 above.
const Move kLocalMoves[] = {
    // right
    {{0, M, 0}, R, {0, M, 1}},
    {{0, M, 3}, R, {0, M, 4}},
    {{0, M, 4}, R, {0, G, 0}},
    {{0, S, 2}, R, {0, S, 3}},
    {{0, S, 4}, R, {0, K, 0}},
    {{0, F, 0}, R, {0, M, 0}},
    {{0, H, 0}, R, {0, H, 1}},
    {{0, H, 2}, R, {0, H, 0}},
    {{0, X, 0}, R, {0, S, 0}},
    {{0, K, 0}, R, {0, X, 0}},
    {{0, G, 0}, R, {0, F, 0}},
    {{0, B, 0}, R, {0, F, 0}},
    // left
    {{0, M, 1}, L, {0, M, 0}},
    {{0, M, 4}, L, {0, M, 3}},
    {{0, M, 0}, L, {0, F, 0}},
    {{0, S, 3}, L, {0, S, 2}},
    {{0, S, 0}, L, {0, X, 0}},
    {{0, F, 0}, L, {0, G, 0}},
    {{0, H, 1}, L, {0, H, 0}},
    {{0, H, 0}, L, {0, H, 2}},
    {{0, X, 0}, L, {0, K, 0}},
    {{0, K, 0}, L, {0, S, 4}},
    {{0, G, 0}, L, {0, M, 4}},
    {{0, B, 0}, L, {0, M, 4}},
    // down, toward the player
    {{0, M, 2}, D, {0, S, 2}},
    {{0, S, 0}, D, {0, H, 1}},
    {{0, S, 4}, D, {0, H, 2}},
    {{0, F, 0}, D, {0, X, 0}},
    {{0, H, 0}, D, {1, H, 1}},
    {{0, X, 0}, D, {0, H, 0}},
    {{0, K, 0}, D, {0, H, 2}},
    {{0, G, 0}, D, {0, K, 0}},
    {{0, B, 0}, D, {0, G, 0}},
    // up, away from the player
    {{0, M, 0}, U, {1, M, 4}},
    {{0, M, 3}, U, {1, M, 1}},
    {{0, S, 3}, U, {0, M, 3}},
    {{0, F, 0}, U, {1, B, 0}},
    {{0, H, 2}, U, {0, S, 1}},
    {{0, X, 0}, U, {0, F, 0}},
    {{0, K, 0}, U, {0, G, 0}},
    {{0, G, 0}, U, {0, B, 0}},
    {{0, B, 0}, U, {1, F, 0}},
};

// The upper player's half: right and left exchange roles, and so do up and down.
const Move kOtherMoves[] = {
    {{1, M, 2}, R, {1, M, 1}}, {{1, M, 2}, L, {1, M, 3}}, {{1, M, 0}, R, {1, F, 0}}, {{1, M, 4}, L, {1, G, 0}},
    {{1, M, 1}, D, {0, M, 3}}, {{1, M, 1}, U, {1, S, 1}}, {{1, S, 0}, U, {1, H, 1}}, {{1, H, 0}, U, {0, H, 2}},
    {{1, H, 1}, D, {1, S, 0}}, {{1, H, 1}, L, {1, H, 0}}, {{1, H, 0}, R, {1, H, 1}}, {{1, B, 0}, D, {0, F, 0}},
    {{1, F, 0}, U, {1, X, 0}}, {{1, G, 0}, U, {1, K, 0}},
};

TEST_F(NavigationTest, LocalMoves)
{
    for (const Move& m : kLocalMoves)
        EXPECT_EQ(Press(m.from, m.key), m.to) << m.from.pile << "/" << m.from.index << " key " << m.key;
}

TEST_F(NavigationTest, TheOtherHalfIsMirrored)
{
    for (const Move& m : kOtherMoves)
        EXPECT_EQ(Press(m.from, m.key), m.to) << m.from.pile << "/" << m.from.index << " key " << m.key;
}

TEST_F(NavigationTest, SeenFromTheOtherSeat)
{
    duel().mode = 1; // side 1 plays below now
    EXPECT_EQ(Press({1, M, 2}, R), (HoverPlace{1, M, 3}));
    EXPECT_EQ(Press({0, M, 2}, R), (HoverPlace{0, M, 1}));
    EXPECT_EQ(Press({1, M, 0}, U), (HoverPlace{0, M, 4}));
}

TEST_F(NavigationTest, OneArrowPerFrameInPriorityOrder)
{
    EXPECT_EQ(Press({0, M, 2}, L | R), (HoverPlace{0, M, 1}));
    EXPECT_EQ(Press({0, M, 2}, R | U), (HoverPlace{0, M, 3}));
    EXPECT_EQ(Press({0, M, 2}, U | D), (HoverPlace{1, M, 2}));
    EXPECT_EQ(Press({0, M, 2}, 0), (HoverPlace{-1, -1, -1}));
    EXPECT_EQ(duel().pointerActivity & 1, 1);
}

TEST_F(NavigationTest, AnEmptyHandGoesNowhere)
{
    Hand(0, {});
    EXPECT_EQ(Press({0, H, 0}, R), (HoverPlace{-1, -1, -1}));
    EXPECT_EQ(Press({0, H, 0}, L), (HoverPlace{-1, -1, -1}));
    EXPECT_EQ(Press({0, S, 1}, D), (HoverPlace{-1, -1, -1}));
    EXPECT_EQ(Press({1, H, 0}, U), (HoverPlace{-1, -1, -1}));
}

TEST_F(NavigationTest, WhileWarpingTheMoveStartsFromTheOverride)
{
    screen().SetCursorWarp(1, 1);
    duel().hover = {0, M, 0};
    duel().hoverOverride = {0, M, 3};
    duel().pointerInputFlags = R;
    Pointer::NavigateByKeys();
    EXPECT_EQ(duel().hoverOverride, (HoverPlace{0, M, 4}));
}

// The keys as the player presses them: action 4 (right) over a sprite, then action 8 (F2).
TEST_F(NavigationTest, SampledKeysMoveThePointer)
{
    screen().SetHoveredLocation(0 | 0 << 1 | 2 << 6);
    TestSupport::ScriptedInput input({{{}, {4}}, {{}, {8}}});
    DuelEngine::SamplePointer();
    Pointer::NavigateByKeys();
    EXPECT_EQ(duel().hoverOverride, (HoverPlace{0, M, 3}));
    EXPECT_EQ(screen().FocusMoves().back().x, 480);
    input.NextFrame();
    DuelEngine::SamplePointer();
    Pointer::NavigateByKeys();
    EXPECT_EQ(duel().hoverOverride, (HoverPlace{0, G, 0}));
}

TEST_F(NavigationTest, FunctionKeysJumpToThePiles)
{
    const uint32_t F1 = 1u << 16, F2 = 1u << 17, F3 = 1u << 18, F4 = 1u << 19;
    const Move moves[] = {
        {{0, M, 2}, F1, {0, K, 0}},          {{0, M, 2}, F2, {0, G, 0}},
        {{0, M, 2}, F3, {0, X, 0}},          {{0, M, 2}, F4, {0, B, 0}},
        {{0, G, 0}, F2, {1, G, 0}},          {{1, G, 0}, F2, {0, G, 0}},
        {{1, H, 1}, F4, {1, B, 0}},          {{0, K, 0}, F1, {1, K, 0}},
        {{0, M, 2}, F2 | F1, {0, K, 0}},     // the lowest key wins
        {{0, M, 2}, F1 | R, {0, K, 0}},      // and the arrows wait for the next frame
        {{0, M, 2}, 1u << 20, {-1, -1, -1}}, // F5 does nothing outside a LAN duel
    };
    for (const Move& m : moves)
        EXPECT_EQ(Press(m.from, m.key), m.to) << m.from.side << " " << m.from.pile << " key " << std::hex << m.key;
}

TEST_F(NavigationTest, LanFunctionKeysSendQuickTexts)
{
    duel().turnState |= kTurnLan;
    TestSupport::NetLinkStub net;
    // F3 shows text 2502 and sends its index; the arrows still move; F1 jumps nowhere.
    EXPECT_EQ(Press({0, M, 2}, 1u << 18 | R), (HoverPlace{0, M, 3}));
    EXPECT_EQ(screen().Text(0), "Nice move");
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, 0xF006);
    EXPECT_EQ(net.sent[0].second, (std::vector<uint8_t>{2, 0}));

    // While the slot shows a text no other is sent.
    EXPECT_EQ(Press({0, M, 2}, 1u << 16), (HoverPlace{-1, -1, -1}));
    EXPECT_EQ(net.sent.size(), 1u);

    // With Shift the second dozen: F3 is text 2514.
    screen().ClearText(0);
    TestSupport::ScriptedInput::Frame shift;
    shift.shift = true;
    TestSupport::ScriptedInput input({shift});
    Press({0, M, 2}, 1u << 18);
    EXPECT_EQ(screen().Text(0), "Good game");
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[1].second, (std::vector<uint8_t>{14, 0}));
}

} // namespace
