#include "screens/duel/card_highlight.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "support/highlight_pictures.h"

namespace {

using TestSupport::ModifierKindWord;

constexpr int kField = 10;

class CardHighlightTest : public DuelScreenTest {
public:
    // The test's cards by id: monsters of type 1 and attribute 1 unless named otherwise.
    uint16_t M(uint16_t id, int attribute = 1, int type = 1)
    {
        return cards_.Monster(id, {.type = type, .attribute = attribute});
    }
    uint16_t S(uint16_t id) { return cards_.Spell(id); }

    std::vector<HighlightMark> MarksAt(int side, int pile, int index = 0)
    {
        return CardHighlight::Marks(Duel(), CardLocation::Make(side, pile, index, false, true));
    }
};

struct MarksCase {
    const char* what;
    std::function<void(CardHighlightTest&, TestSupport::Board&)> setup;
    int side, pile, index;
    std::vector<HighlightMark> marks;
};

TEST_F(CardHighlightTest, MarksFollowTheLinksOfTheHoveredCard)
{
    const MarksCase cases[] = {
        {"a kind 2 modifier from a monster zone marks its source with the default shape",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(1700));
             b.Monster(1, 3, t.M(1701));
             b.Link(0, 0, 1, 3, 2);
         },
         0,
         0,
         0,
         {{1, 3, 2}}},
        {"kinds 2 and 6 from a spell/trap zone: the default shape",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(1700));
             b.SpellTrap(0, 6, t.S(1702));
             b.SpellTrap(1, 8, t.S(1705));
             b.Link(0, 0, 0, 6, 2);
             b.Link(0, 0, 1, 8, 6);
         },
         0,
         0,
         0,
         {{0, 6, 2}, {1, 8, 2}}},
        {"kinds 1, 4 and 5 from a spell/trap zone: shape 1; kind 3 links nothing",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(1700));
             b.SpellTrap(0, 5, t.S(1702));
             b.SpellTrap(1, 7, t.S(1703));
             b.SpellTrap(0, 9, t.S(1704));
             b.Link(0, 0, 0, 5, 1);
             b.Link(0, 0, 1, 7, 4);
             b.Link(0, 0, 0, 9, 5);
             b.Link(0, 0, 0, 9, 3);
         },
         0,
         0,
         0,
         {{0, 5, 1}, {1, 7, 1}, {0, 9, 1}}},
        {"a source card 82 in a monster zone linked to a monster: shape 5; 729 and 1332: shape 4",
         [](auto& t, auto& b) {
             b.Monster(0, 2, t.M(1700));
             b.Monster(1, 0, t.M(82));
             b.Monster(1, 1, t.M(729));
             b.Monster(0, 4, t.M(1332));
             b.Link(0, 2, 1, 0, 2);
             b.Link(0, 2, 1, 1, 1);
             b.Link(0, 2, 0, 4, 6);
         },
         0,
         0,
         2,
         {{1, 0, 5}, {1, 1, 4}, {0, 4, 4}}},
        {"a field card that strengthens the hovered monster marks that side's field zone",
         [](auto& t, auto& b) {
             b.Monster(0, 1, t.M(1700), true, true);
             b.SpellTrap(1, kField, t.S(1069));
         },
         0,
         0,
         1,
         {{1, kField, 3}}},
        {"the hovered field card marks every monster it strengthens",
         [](auto& t, auto& b) {
             b.Monster(0, 1, t.M(1700), true, true);
             b.Monster(1, 4, t.M(1701), true, true);
             b.Monster(1, 2, t.M(1702), true, false);
             b.SpellTrap(1, kField, t.S(1069));
         },
         1,
         kField,
         0,
         {{0, 1, 3}, {1, 4, 3}}},
        {"another face-up 1334 on the field marks the hovered slot with shape 4",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(1700));
             b.Monster(1, 2, t.M(1334));
         },
         0,
         0,
         0,
         {{0, 0, 4}}},
        {"a hovered 1334 alone on the field is no other",
         [](auto& t, auto& b) { b.Monster(0, 0, t.M(1334)); },
         0,
         0,
         0,
         {}},
        {"an attribute booster face up marks with shape 5, both ways",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(1700, 1));
             b.Monster(1, 1, t.M(491, 2));
         },
         0,
         0,
         0,
         {{1, 1, 5}}},
        {"the hovered card marks the cards it is the source of",
         [](auto& t, auto& b) {
             b.SpellTrap(0, 5, t.S(1702));
             b.Monster(0, 0, t.M(1700));
             b.Monster(1, 3, t.M(1701));
             b.Link(0, 0, 0, 5, 1);
             b.Link(1, 3, 0, 5, 2);
         },
         0,
         5,
         0,
         {{0, 0, 1}, {1, 3, 2}}},
        {"a hovered 82 marks the monsters it links with shape 5",
         [](auto& t, auto& b) {
             b.Monster(0, 0, t.M(82, 3));
             b.Monster(1, 3, t.M(1701, 3));
             b.Link(1, 3, 0, 0, 1);
         },
         0,
         0,
         0,
         {{1, 3, 5}}},
        {"a hovered face-up type-1 monster marks each face-up 328 on the spell/trap and field zones",
         [](auto& t, auto& b) {
             b.Monster(0, 1, t.M(1700));
             b.SpellTrap(1, 6, t.S(328));
             b.SpellTrap(0, kField, t.S(328));
             b.SpellTrap(0, 8, t.S(328), false);
             b.SpellTrap(0, 9, t.S(1702));
         },
         0,
         0,
         1,
         {{0, kField, 2}, {1, 6, 2}}},
        {"a hovered monster of another type marks no 328",
         [](auto& t, auto& b) {
             b.Monster(0, 1, t.M(1701, 1, 2));
             b.SpellTrap(1, 6, t.S(328));
         },
         0,
         0,
         1,
         {}},
        {"a hovered face-up 328 marks the face-up type-1 monsters of both sides",
         [](auto& t, auto& b) {
             b.SpellTrap(0, 7, t.S(328));
             b.Monster(0, 1, t.M(1700));
             b.Monster(1, 3, t.M(1703));
             b.Monster(1, 4, t.M(1704), false);
             b.Monster(0, 2, t.M(1701, 1, 2));
         },
         0,
         7,
         0,
         {{0, 1, 2}, {1, 3, 2}}},
        {"a hand card marks nothing",
         [](auto& t, auto& b) {
             b.ToPile(0, kPileHand, t.M(1700));
             b.Monster(1, 2, t.M(1334));
         },
         0,
         kPileHand,
         0,
         {}},
        {"a pile card marks nothing",
         [](auto& t, auto& b) {
             b.ToPile(0, kPileGraveyard, t.M(1700));
             b.Monster(1, 2, t.M(1334));
         },
         0,
         kPileGraveyard,
         0,
         {}},
        {"an empty slot marks nothing",
         [](auto& t, auto& b) {
             b.Monster(1, 2, t.M(1334));
             b.Link(0, 0, 1, 2, 2);
         },
         0,
         0,
         0,
         {}},
        {"the battle record's place marks nothing",
         [](auto& t, auto& b) { b.Monster(1, 2, t.M(1334)); },
         0,
         0,
         255,
         {}},
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.what);
        Duel().ClearRecords();
        TestSupport::Board board(Duel());
        c.setup(*this, board);
        EXPECT_EQ(MarksAt(c.side, c.pile, c.index), c.marks);
    }
    EXPECT_TRUE(CardHighlight::Marks(Duel(), -1).empty()) << "nothing hovered";
}

// The board names a zone by its own number or by its row and the index in the row: the marks
// are the same.
TEST_F(CardHighlightTest, AZoneNamedEitherWayMarksTheSame)
{
    TestSupport::Board board(Duel());
    board.Monster(0, 2, M(1700), true, true);
    board.Monster(1, 4, M(1334));
    board.Monster(1, 1, M(82));
    board.SpellTrap(1, kField, S(1069));
    board.SpellTrap(0, 6, S(1702));
    board.Link(0, 2, 1, 1, 2);
    board.Link(0, 2, 0, 6, 4);
    const std::vector<HighlightMark> expected{{0, 2, 4}, {1, kField, 3}, {1, 1, 5}, {0, 6, 1}};
    EXPECT_EQ(MarksAt(0, 0, 2), expected);
    EXPECT_EQ(MarksAt(0, 2, 0), expected);
    const std::vector<HighlightMark> spell{{0, 2, 1}};
    EXPECT_EQ(MarksAt(0, 5, 1), spell);
    EXPECT_EQ(MarksAt(0, 6, 0), spell);
    const std::vector<HighlightMark> field{{0, 2, 3}};
    EXPECT_EQ(MarksAt(1, kField, 0), field);
    EXPECT_EQ(MarksAt(1, 5, 5), field);
}

// Modifier lists come from the duel's words: a count past the list and sources naming no
// side or no field slot are read no further than the list and skipped.
TEST_F(CardHighlightTest, ModifierCountsAndSourcesOutsideTheirRangesAreSkipped)
{
    TestSupport::Board board(Duel());
    board.Monster(0, 0, M(1700));
    board.Monster(1, 3, M(1701));
    board.Link(0, 0, 1, 3, 2);
    FieldSlot& slot = Duel().Slot(0, 0);
    slot.modSource[1] = ZoneKey(1, 3) | 2; // side 3
    slot.modKind[1] = ModifierKindWord(2);
    slot.modSource[2] = static_cast<uint16_t>(11 << 8 | 1); // the side-wide slot holds no card
    slot.modKind[2] = ModifierKindWord(2);
    slot.modSource[3] = static_cast<uint16_t>(200 << 8);
    slot.modKind[3] = ModifierKindWord(2);
    slot.modCount = 60000;
    Duel().Slot(1, 3).modCount = 0xFFFF;
    const std::vector<HighlightMark> sources{{1, 3, 2}}, targets{{0, 0, 2}};
    EXPECT_EQ(MarksAt(0, 0), sources);
    EXPECT_EQ(MarksAt(1, 3), targets);
}

// The overlay over the test's texture and five shapes.
class HighlightOverlayTest : public CardHighlightTest {
protected:
    HighlightOverlayTest() { TestSupport::WriteHighlightPictures(dir_.Path()); }
};

TEST_F(HighlightOverlayTest, ANewHoveredCardRestartsThePulseAtZero)
{
    CCardHighlightOverlay overlay;
    CCardSprite a(0), b(0);
    a.SetLocation(CardLocation::Make(0, 0, 0, false, true));
    b.SetLocation(CardLocation::Make(0, 1, 0, false, true));
    CardSpriteHover::Set(&a, false);
    overlay.Update();
    EXPECT_EQ(overlay.Phase(), 0);
    EXPECT_EQ(overlay.Opacity(), 0);
    for (int i = 1; i <= 16; ++i)
        overlay.Update();
    EXPECT_EQ(overlay.Phase(), 128);
    EXPECT_EQ(overlay.Opacity(), 224) << "the top of the pulse";
    CardSpriteHover::Set(nullptr, false);
    overlay.Update();
    EXPECT_EQ(overlay.Phase(), 136) << "no card: the pulse runs on";
    CardSpriteHover::Set(&a, false);
    overlay.Update();
    EXPECT_EQ(overlay.Phase(), 0) << "the same card again after none is new";
    overlay.Update();
    EXPECT_EQ(overlay.Phase(), 8);
    CardSpriteHover::Set(&b, false);
    overlay.Update();
    EXPECT_EQ(overlay.Phase(), 0);
}

TEST_F(HighlightOverlayTest, EachDrawComposesAgainAndAgainWhenTheShapeChanges)
{
    CCardHighlightOverlay overlay;
    for (int i = 0; i < 4; ++i)
        overlay.Update(); // a visible pulse
    const std::vector<HighlightMark> marks{{0, 0, 2}, {0, 1, 2}, {1, 2, 5}, {1, 3, 2}};
    overlay.DrawMarks(&screen_, marks);
    EXPECT_EQ(overlay.ComposeCount(), 3u);
    overlay.DrawMarks(&screen_, {{0, 0, 2}});
    EXPECT_EQ(overlay.ComposeCount(), 4u) << "the cache never outlives a draw";
    overlay.DrawMarks(&screen_, {{0, 0, 0}, {0, 0, 6}});
    EXPECT_EQ(overlay.ComposeCount(), 4u) << "shapes outside 1..5 are not drawn";
}

} // namespace
