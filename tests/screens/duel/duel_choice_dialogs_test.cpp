// The icon, icon range, position, card list and ritual dialogs: their arithmetic on its own,
// then the dialogs driven frame by frame as the player drives them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "choice_dialog_fixture.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_choice_dialogs.h"

namespace {

using namespace DuelChoiceLayout;

TEST(DuelChoiceLayoutTest, KeysStepTheHoveredIconAndWrapAtBothEnds)
{
    struct Case {
        int32_t hovered, by, count, expected;
    };
    const Case cases[] = {
        {kNoIcon, -1, 20, 19}, {kNoIcon, 1, 20, 0}, {0, -1, 20, 19}, {19, 1, 20, 0}, {7, 1, 20, 8},
        {7, -1, 20, 6},        {kNoIcon, -1, 6, 5}, {5, 1, 6, 0},    {0, -1, 6, 5},  {3, 1, 0, kNoIcon},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepIcon(c.hovered, c.by, c.count), c.expected) << c.hovered << " by " << c.by << " of " << c.count;
}

TEST(DuelChoiceLayoutTest, IconPlacesOfTheGridAndTheRow)
{
    EXPECT_EQ(IconGridTopLeft(0, 525, 300).x, 365);
    EXPECT_EQ(IconGridTopLeft(0, 525, 300).y, 268);
    EXPECT_EQ(IconGridTopLeft(19, 525, 300).x, 365 + 9 * 32);
    EXPECT_EQ(IconGridTopLeft(19, 525, 300).y, 300);
    EXPECT_EQ(IconRowTopLeft(0, 525, 300).x, 429);
    EXPECT_EQ(IconRowTopLeft(5, 525, 300).x, 429 + 5 * 32);
    EXPECT_EQ(IconRowTopLeft(5, 525, 300).y, 284);
}

TEST(DuelChoiceLayoutTest, OnlyIconsTheStripHoldsAreHit)
{
    // Six 16-pixel frames: the seventh icon of the grid is not in the strip.
    const IconStrip strip(96, 16, 6);
    const ScreenPoint p5 = IconGridTopLeft(5, 525, 300);
    const ScreenPoint p6 = IconGridTopLeft(6, 525, 300);
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p5.x + 31, p5.y + 31), 5);
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p5.x + 32, p5.y), kNoIcon) << "the doubled frame ends";
    EXPECT_EQ(IconAt(strip, 20, IconGridTopLeft, 525, 300, p6.x + 4, p6.y + 4), kNoIcon);
    // A level of 0 or more frames than pixels leaves no frame at all (no division by zero).
    EXPECT_FALSE(IconStrip(96, 16, 0).Has(0));
    EXPECT_FALSE(IconStrip(5, 16, 6).Has(0));
    EXPECT_EQ(IconAt(IconStrip(96, 16, 0), 20, IconGridTopLeft, 525, 300, p5.x, p5.y), kNoIcon);
}

TEST(DuelChoiceLayoutTest, IconRangePicksTakeOnlyOfferedIconsAndEndAtTheCount)
{
    // Two picks over icons 0, 2, 3 and 5.
    IconRangePicks p = IconRangePicks::FromValue(2 | 0b101101 << 8);
    EXPECT_EQ(p.required, 2);
    EXPECT_FALSE(p.Pick(1));
    EXPECT_TRUE(p.Pick(3));
    EXPECT_FALSE(p.Pick(3)) << "a picked icon leaves the offer";
    EXPECT_FALSE(p.Done());
    EXPECT_TRUE(p.Pick(0));
    EXPECT_TRUE(p.Done());
    EXPECT_EQ(p.picked, 9);
    EXPECT_FALSE(p.Pick(5)) << "no pick after the last";

    struct Case {
        int32_t value, required, available;
    };
    const Case cases[] = {
        {3 | 0x3F << 8, 3, 0x3F},
        {4 | 0b11 << 8, 2, 0b11}, // more picks than icons offered: as many as there are
        {2 | 0xC1 << 8, 1, 0x01}, // bits 6 and 7 name no icon
        {0 | 0x3F << 8, 0, 0x3F}, // nothing to pick: done at once
        {static_cast<int32_t>(0xFFFF0101u), 1, 0x01},
    };
    for (const Case& c : cases) {
        const IconRangePicks q = IconRangePicks::FromValue(c.value);
        EXPECT_EQ(q.required, c.required) << std::hex << c.value;
        EXPECT_EQ(q.available, c.available) << std::hex << c.value;
    }
}

TEST(DuelChoiceLayoutTest, IconRangeOpacities)
{
    IconRangePicks p = IconRangePicks::FromValue(2 | 0b101101 << 8);
    p.Pick(3);
    EXPECT_EQ(IconRangeOpacity(p, 3, kNoIcon, 0), 256) << "picked, blink bit clear";
    EXPECT_EQ(IconRangeOpacity(p, 3, kNoIcon, 2), 32) << "picked, blink bit set: not offered";
    EXPECT_EQ(IconRangeOpacity(p, 1, 1, 0), 32) << "never offered, even hovered";
    EXPECT_EQ(IconRangeOpacity(p, 2, kNoIcon, 0), 128);
    EXPECT_EQ(IconRangeOpacity(p, 2, 2, 0), 256);

    EXPECT_EQ(IconOpacity(4, 4, false, 0, 0), 256);
    EXPECT_EQ(IconOpacity(5, 4, false, 0, 0), 128);
    EXPECT_EQ(IconOpacity(4, 4, true, 4, 1), 256);
    EXPECT_EQ(IconOpacity(4, 4, true, 4, 2), 128);
    EXPECT_EQ(IconOpacity(5, 4, true, 4, 0), 128);
}

TEST(DuelChoiceLayoutTest, CardListRowSpreadsOrSqueezesTheCards)
{
    // 352 wide, 56 x 80 mini faces: 240 pixels between the margins, 40 apart while they fit.
    Row row = CardListRow(3, 525, 300, 352, 100, 56, 80);
    EXPECT_EQ(row.first, 525 - 176 + 56);
    EXPECT_EQ(row.step, 40);
    EXPECT_EQ(row.y, 300 + 50 - 25);
    EXPECT_EQ(CardListRow(6, 525, 300, 352, 100, 56, 80).step, 40);
    EXPECT_EQ(CardListRow(7, 525, 300, 352, 100, 56, 80).step, 240 / 7);
    // A frame narrower than its margins squeezes the row to one place, never backwards.
    EXPECT_EQ(CardListRow(3, 525, 300, 100, 100, 56, 80).step, 0);
}

TEST(DuelChoiceLayoutTest, RitualMarkRowAndTheMarksStillNeeded)
{
    Row row = RitualMarkRow(8, 525, 300, 80, 200, 20, 10);
    EXPECT_EQ(row.first, 425);
    EXPECT_EQ(row.step, 22);
    EXPECT_EQ(row.y, 300 + 40 - 5 - 25);
    EXPECT_EQ(RitualMarkRow(9, 525, 300, 80, 200, 20, 10).step, 22) << "8 x 22 + 20 fits in 200";
    EXPECT_EQ(RitualMarkRow(10, 525, 300, 80, 200, 20, 10).step, 18);
    EXPECT_EQ(RitualMarkRow(3, 525, 300, 80, 10, 20, 10).step, 0);

    std::vector<int> needed;
    for (int i = 0; i < 6; ++i)
        needed.push_back(RitualMarkNeeded(i, 6, 2));
    EXPECT_EQ(needed, (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

TEST(DuelChoiceLayoutTest, PositionDialogCardsAndRequest)
{
    EXPECT_EQ(PositionCardPlace(0, 525, 300, 140).x, 475);
    EXPECT_EQ(PositionCardPlace(1, 525, 300, 140).x, 575);
    EXPECT_EQ(PositionCardPlace(1, 525, 300, 140).y, 320);
    EXPECT_TRUE(PositionSidewaysFaceUp(1234));
    EXPECT_FALSE(PositionSidewaysFaceUp(0x10000 + 1234));
    EXPECT_EQ(PositionCardId(0x10000 + 1234), 1234);
}

// One scripted input: what the player does, then what must hold of the open dialog.
struct Input {
    enum Kind { ClickIcon, PointAt, ClickCard, Left, Right, Esc, Check } kind;
    int arg = 0;
    std::function<void(CDuelPopup&)> check = nullptr;
};

struct DialogCase {
    const char* name;
    int type;
    int value;
    std::vector<Input> inputs;
    std::optional<int> answer; // nullopt: still open after the inputs
    int framesToClose = 0;     // frames after the last input until the modal is gone
};

TEST_F(ChoiceDialogTest, ScriptedInputTable)
{
    using I = Input;
    const auto hovered = [](int expected) {
        return [expected](CDuelPopup& p) { EXPECT_EQ(dynamic_cast<CDuelIconDialog&>(p).hoveredIcon, expected); };
    };
    const int range = 2 | 0b101101 << 8; // two picks over icons 0, 2, 3 and 5
    const DialogCase cases[] = {
        {"icon range: an icon not offered does nothing", 5, range, {{I::ClickIcon, 1}}, std::nullopt},
        {"icon range: 3 then 0 answers 9", 5, range, {{I::ClickIcon, 1}, {I::ClickIcon, 3}, {I::ClickIcon, 0}}, 9, 23},
        {"icon range: one pick of two leaves it open", 5, range, {{I::ClickIcon, 3}, {I::ClickIcon, 3}}, std::nullopt},
        {"icon range: nothing offered answers the empty mask", 5, 2, {}, 0, 24},
        {"icon: nothing hovered, left hovers 19", 4, 0, {{I::Left}, {I::Check, 0, hovered(19)}}, std::nullopt},
        {"icon: nothing hovered, right hovers 0", 4, 0, {{I::Right}, {I::Check, 0, hovered(0)}}, std::nullopt},
        {"icon: left from icon 0 wraps to 19",
         4,
         0,
         {{I::PointAt, 0}, {I::Left}, {I::Check, 0, hovered(19)}},
         std::nullopt},
        {"icon: right from icon 19 wraps to 0",
         4,
         0,
         {{I::PointAt, 19}, {I::Right}, {I::Check, 0, hovered(0)}},
         std::nullopt},
        {"icon: a click answers its index", 4, 0, {{I::ClickIcon, 13}}, 13, 23},
        {"icon: Esc does not cancel", 4, 0, {{I::Esc}}, std::nullopt},
        {"position: the upright card answers 0", 6, 1600, {{I::ClickCard, 0}}, 0, 23},
        {"position: the sideways card answers 1", 6, 0x10000 + 1600, {{I::ClickCard, 1}}, 1, 23},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelModal::Release();
        MoveTo(5, 5); // off the dialog: nothing hovered
        Ask(c.type, c.value);
        Idle(8);
        for (const Input& in : c.inputs) {
            CDuelPopup* modal = DuelModal::Current();
            ASSERT_NE(modal, nullptr);
            switch (in.kind) {
            case Input::ClickIcon: ClickIcon(in.arg); break;
            case Input::PointAt: PointAtIcon(in.arg); break;
            case Input::ClickCard: ClickAt(Dialog<CDuelPositionDialog>()->CardPlace(in.arg)); break;
            case Input::Left: KeyStep(ScanCode::kLeft); break;
            case Input::Right: KeyStep(ScanCode::kRight); break;
            case Input::Esc: KeyStep(ScanCode::kEscape); break;
            case Input::Check: in.check(*modal); break;
            }
        }
        if (!c.answer) {
            Idle(40);
            EXPECT_NE(DuelModal::Current(), nullptr) << "still open";
            EXPECT_EQ(Duel().popupAnswer, 999);
            continue;
        }
        int frames = 0;
        while (DuelModal::Current() && frames < 80)
            Idle(), ++frames;
        EXPECT_EQ(DuelModal::Current(), nullptr) << "closed";
        EXPECT_EQ(Duel().popupAnswer, *c.answer);
        EXPECT_EQ(frames, c.framesToClose) << "the answer blinks, then the dialog rises out";
    }
}

TEST_F(ChoiceDialogTest, TheKeysGlideThePointerToTheHoveredIcon)
{
    Ask(4, 0);
    Idle(8);
    MoveTo(5, 5);
    KeyStep(ScanCode::kLeft);
    const ScreenPoint p = Dialog<CDuelIconDialog>()->IconTopLeft(19);
    EXPECT_EQ(GlideTarget(), std::make_pair(p.x + 16, p.y + 16));
}

TEST_F(ChoiceDialogTest, TheHoveredIconsNameIsLaidOutOncePerIcon)
{
    Ask(5, 1 | 0x3F << 8);
    Idle(8);
    auto* d = Dialog<CDuelIconRangeDialog>();
    EXPECT_EQ(d->NameCanvas(), nullptr) << "no name while nothing is hovered";
    const ScreenPoint p = d->IconTopLeft(2);
    MoveTo(p.x + 16, p.y + 16);
    Run();
    ASSERT_NE(d->NameCanvas(), nullptr);
    int32_t w = 0, h = 0;
    d->NameCanvas()->GetSize(w, h);
    EXPECT_GT(w, 20) << "\"Attribute 3\" laid out";
    EXPECT_GT(h, 0);
    EXPECT_LE(w, d->width);
}

TEST_F(ChoiceDialogTest, PositionDialogShowsTheSidewaysCardFaceDownForTheFaceDownRequest)
{
    const uint16_t card = cards.Plain(); // id 1600
    struct Case {
        int value;
        int shown;
        bool sidewaysFaceUp;
    } cases[] = {{1600, card, true}, {0x10000 + 1600, card, false}, {1777, 0, true}, {0x10000 + 0xFFFF, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DuelModal::Release();
        Ask(6, c.value);
        auto* d = Dialog<CDuelPositionDialog>();
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 2; ++i) {
            const CCardSprite& s = *d->Sprite(i);
            EXPECT_EQ(s.card, c.shown) << "an id the database does not hold shows the back";
            EXPECT_EQ(s.enabled, 0) << "the sprites wait for the dialog to open";
            EXPECT_EQ(CardLocation::IsDefence(s.location), i == 1);
        }
        EXPECT_TRUE(CardLocation::IsFaceUp(d->Sprite(0)->location));
        EXPECT_EQ(CardLocation::IsFaceUp(d->Sprite(1)->location), c.sidewaysFaceUp);
        EXPECT_EQ(d->Sprite(1)->flip, c.sidewaysFaceUp ? 256 : 0);
        EXPECT_EQ(d->Sprite(1)->angle, 128) << "a quarter turn";
        Idle(8);
        EXPECT_EQ(d->Sprite(0)->enabled, 1);
        EXPECT_EQ(d->Sprite(0)->current.x, d->centreX - 50);
        EXPECT_EQ(d->Sprite(1)->current.x, d->centreX + 50);
        EXPECT_EQ(d->Sprite(1)->current.y, d->centreY + d->height / 2 - 50);
    }
}

TEST_F(ChoiceDialogTest, CardListDialogLeavesThePointerToTheRulesAndClosesWhenTheStepIsDone)
{
    // Two discards still to choose from a hand of one card.
    board.ToPile(0, 11, cards.Plain());
    Duel().choice.remaining = 2;
    Ask(8, 0);
    auto* d = Dialog<CDuelCardListDialog>();
    ASSERT_NE(d, nullptr);
    Idle(8);
    MoveTo(d->centreX, d->centreY);
    Idle(5);
    EXPECT_EQ(screen.DuelModalIsOpen(), 0) << "the rules keep sampling the field";
    EXPECT_FALSE(DuelModal::HandleMouse()) << "not even with the pointer over it";
    EXPECT_EQ(DuelModal::Current(), d) << "yet it stays";
    EXPECT_EQ(screen.DuelModalExists(), 1) << "and the duel waits for the picks";
    EXPECT_EQ(CDuelCardListDialog::CardsToPick(), 2);
    EXPECT_EQ(Duel().popupAnswer, 999);
    Duel().choice.remaining = 0;
    Run();
    EXPECT_EQ(Duel().popupAnswer, 0);
    Idle(8);
    EXPECT_EQ(DuelModal::Current(), nullptr);
    EXPECT_EQ(screen.DuelModalExists(), 0);
}

TEST_F(ChoiceDialogTest, RitualDialogSitsAboveTheMiddleRowAndClosesWithNoRitualToTribute)
{
    Ask(9, 7);
    auto* d = Dialog<CDuelRitualDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->centreY + d->height - d->height / 2, 300) << "its bottom edge on the middle row";
    EXPECT_EQ(d->markCount, 7);
    EXPECT_EQ(screen.DuelModalIsOpen(), 0);
    Idle(7);
    EXPECT_EQ(Duel().popupAnswer, 999) << "nothing runs while it drops in";
    Idle(1);
    EXPECT_EQ(Duel().popupAnswer, 0) << "no ritual resolves: the step reports done";
    Idle(8);
    EXPECT_EQ(DuelModal::Current(), nullptr);
}

} // namespace
