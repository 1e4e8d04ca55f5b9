// The selection window driven as the player drives it: the real game mouse, action map and
// cursor layer over the headless input, the window opened by the rules' bridge through the
// duel screen, and one scene frame per step (the modal's mouse, then its update).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "dialog_input_fixture.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/headless_screen.h"
#include "duel/rules/state/card_db.h"
#include "save/deck_list.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/selection_window.h"
#include "support/card_db_writer.h"
#include "support/duel_data_cache.h"
#include "support/duel_data_writer.h"
#include "support/duel_playback_stubs.h"
#include "support/rules_stand_ins.h"

namespace {

using TestSupport::DuelDataWriter;

class SelectionWindowTest : public DialogInputTest {
protected:
    SelectionWindowTest() : DialogInputTest(0)
    {
        TestSupport::WriteDuelDataSet(dir.Path());
        FieldGeometry::State() = DuelFieldGeometry{};
        FrameCounter = 0;
        CardFaceLayouts::Acquire();
    }
    ~SelectionWindowTest() override
    {
        DuelModal::Release();
        CardSpriteHover::Set(nullptr, false);
        CardFaceLayouts::Release();
    }

    // Candidates 1..n of side 0 from the graveyard, the window opened by the rules' bridge.
    void Begin(int kind, int n, int side = 0)
    {
        rules.candidates.clear();
        for (int i = 0; i < n; ++i)
            rules.candidates.push_back({static_cast<CardEntry>(1 + i % 15), 4});
        BeginSelection(side, kind, 100, 0);
    }
    CSelectionWindow* Window() { return dynamic_cast<CSelectionWindow*>(DuelModal::Current()); }
    // The scene's frame for the modal: its pointer, then its update; a closed modal goes.
    bool Run() override
    {
        CardSpriteHover::Set(nullptr, false);
        DuelModal::HandleMouse();
        if (DuelModal::IsOpen())
            DuelModal::Current()->Update();
        DuelModal::ReleaseClosed();
        return false;
    }
    void OpenFully() { Idle(8); }
    void ClickSlot(int slot) { ClickAt(Window()->SlotCentre(slot)); }
    void RightClickOffCards()
    {
        MoveTo(Window()->centreX, Window()->centreY + 60);
        Run();
        RightDown();
        Run();
        RightUp();
        Run();
    }
    std::vector<int> Tags(int n)
    {
        std::vector<int> tags;
        for (int i = 0; i < n; ++i)
            tags.push_back(SelectionTagAt(i));
        return tags;
    }

    TestSupport::SelectionRulesStub rules;
};

TEST_F(SelectionWindowTest, PopupFadesInOverEightFramesAndOutOverEightAfterTheAnswer)
{
    Begin(6, 3);
    ASSERT_NE(Window(), nullptr);
    std::vector<int32_t> fades;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(DuelModal::HandleMouse()) << "a fading popup claims no pointer";
        Idle();
        fades.push_back(Window()->fade);
    }
    EXPECT_EQ(fades, (std::vector<int32_t>{224, 192, 160, 128, 96, 64, 32, 0}));
    ClickSlot(1);
    Duel().popupAnswer = 77;
    // The answer is handed over when the closing starts (once the press flash has ended); the
    // rules keep waiting until the closing fade is over.
    int frames = 0;
    while (Window() && Window()->fade == 0 && frames < 40)
        Idle(), ++frames;
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->fade, -1);
    EXPECT_EQ(Duel().popupAnswer, 1);
    for (int i = 0; i < 7; ++i) {
        Idle();
        EXPECT_EQ(screen.DuelModalIsOpen(), 1) << "closing frame " << i + 1;
    }
    Idle();
    EXPECT_EQ(screen.DuelModalIsOpen(), 0);
    EXPECT_EQ(DuelModal::Current(), nullptr);
}

// What one scripted input leaves: the answer (none while the window stays open), the tags
// of the candidates and the list's cursor.
struct Step {
    enum Kind { Click, Esc, RightClick, Right, Wait } kind;
    int slot = 0;
};
struct ScriptCase {
    const char* name;
    int kind;
    int count;
    std::vector<Step> steps;
    std::optional<int> answer; // nullopt: still open
    std::vector<int> tags;
    int cursor; // the SelectionList's
};

TEST_F(SelectionWindowTest, ScriptedInputTable)
{
    using S = Step;
    const ScriptCase cases[] = {
        {"kind 9 with two candidates ends at the second", 9, 2, {{S::Click, 0}, {S::Click, 1}}, 2, {1, 2}, 0},
        {"kind 9 keeps picking order", 9, 4, {{S::Click, 2}, {S::Click, 0}, {S::Click, 3}}, 3, {2, 0, 1, 3}, 2},
        {"kind 26 stops early on Esc", 26, 4, {{S::Click, 1}, {S::Esc}}, 1, {0, 1, 0, 0}, 1},
        {"kind 26 without a pick ignores Esc", 26, 4, {{S::Esc}, {S::RightClick}}, std::nullopt, {0, 0, 0, 0}, 0},
        {"kind 10 undoing tag 2 renumbers 3",
         10,
         4,
         {{S::Click, 0}, {S::Click, 1}, {S::Click, 2}, {S::Wait}, {S::Click, 1}},
         std::nullopt,
         {1, 0, 2, 0},
         0},
        {"kind 3 closes with 0 on a right click", 3, 4, {{S::RightClick}}, 0, {0, 0, 0, 0}, 0},
        {"kind 3 closes with 0 on Esc", 3, 2, {{S::Esc}}, 0, {0, 0}, 0},
        {"kind 6 ignores cancel", 6, 3, {{S::Esc}, {S::RightClick}}, std::nullopt, {0, 0, 0}, 0},
        {"kind 7 ignores cancel", 7, 3, {{S::Esc}, {S::RightClick}}, std::nullopt, {0, 0, 0}, 0},
        {"kind 8 ignores cancel", 8, 3, {{S::Click, 2}, {S::Esc}, {S::RightClick}}, std::nullopt, {0, 0, 1}, 0},
        {"kind 22 ignores cancel", 22, 3, {{S::Click, 2}, {S::Esc}}, std::nullopt, {0, 0, 1}, 0},
        {"kind 23 ends at the first pick", 23, 3, {{S::Click, 2}}, 1, {0, 0, 1}, 2},
        {"kind 40 ignores cancel", 40, 3, {{S::Esc}, {S::RightClick}}, std::nullopt, {0, 0, 0}, 0},
        {"kind 6 answers the candidate index", 6, 3, {{S::Click, 2}}, 2, {0, 0, 1}, 2},
        {"kind 41 answers the candidate index", 41, 3, {{S::Click, 1}}, 1, {0, 1, 0}, 1},
        {"kind 6 after scrolling",
         6,
         8,
         {{S::Right}, {S::Right}, {S::Right}, {S::Right}, {S::Right}, {S::Click, 4}},
         5,
         {0, 0, 0, 0, 0, 1, 0, 0},
         5},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        DuelModal::Release();
        Duel().popupAnswer = 999;
        MoveTo(5, 5); // the keys move the cursor; a pointer resting on a card would take it back
        Begin(c.kind, c.count);
        ASSERT_NE(Window(), nullptr);
        OpenFully();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Click: ClickSlot(s.slot); break;
            case Step::Esc: KeyStep(ScanCode::kEscape); break;
            case Step::RightClick: RightClickOffCards(); break;
            case Step::Right: KeyStep(ScanCode::kRight); break;
            case Step::Wait: Idle(20); break; // a card flashing from its pick takes no click
            }
        }
        Idle(40);
        if (c.answer) {
            EXPECT_EQ(DuelModal::Current(), nullptr) << "closed";
            EXPECT_EQ(Duel().popupAnswer, *c.answer);
        } else {
            EXPECT_NE(DuelModal::Current(), nullptr) << "still open";
            EXPECT_EQ(Duel().popupAnswer, 999);
        }
        EXPECT_EQ(Tags(c.count), c.tags);
        EXPECT_EQ(Duel().selection.cursor, c.cursor);
    }
}

// The headless presentation, given a script's picks, leaves the list and the answer as the
// window leaves them once the player has clicked the same cards: the effect scenarios, which
// answer through it, read what a duel on the screen reads.
TEST_F(SelectionWindowTest, TheHeadlessScreenAnswersAsTheWindowForTheSamePicks)
{
    struct Case {
        int kind;
        int count;
        std::vector<int> picks;
    };
    // The naming kinds list the card database: a few named cards whose sort order is not their
    // index order, so a pick's place and the card it names differ.
    TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
    const struct {
        uint16_t index, sortKey;
        int frame;
    } named[] = {{30, 300, 1}, {31, 100, 1}, {32, 200, 1}, {40, 10, 0}, {41, 20, 0}};
    for (const auto& n : named) {
        content.SetCard(n.index, n.index, TestSupport::MonsterProp(1, 4, 1, 1000, 1000, n.frame));
        content.packs[n.index] = 1;
        content.sortKeys[n.index] = n.sortKey;
    }
    TestSupport::MemoryCardFiles files(TestSupport::WriteCardDbFiles(content, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    const Case cases[] = {
        {6, 3, {2}},  {6, 5, {0}},  {41, 3, {1}}, {7, 3, {1}},  {8, 3, {2, 0}}, {9, 4, {2, 0, 3}},
        {23, 3, {2}}, {24, 3, {1}}, {40, 2, {1}}, {43, 0, {0}}, {43, 0, {2}},   {42, 0, {1}},
    };
    struct Left {
        uint16_t answer;
        std::vector<int> tags;
        int cursor;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.picks.size() << " picks");
        DuelModal::Release();
        Duel().popupAnswer = 999;
        MoveTo(5, 5);
        Begin(c.kind, c.count);
        ASSERT_NE(Window(), nullptr);
        OpenFully();
        for (int slot : c.picks)
            ClickSlot(slot);
        Idle(40);
        ASSERT_EQ(DuelModal::Current(), nullptr) << "the window closed";
        const Left window{Duel().popupAnswer, Tags(c.count), Duel().selection.cursor};

        CHeadlessDuelScreen headless;
        TestSupport::ScriptedPopupAnswers script({}, {c.picks});
        headless.SetAnswerSource(&script);
        DuelScreen::Set(&headless);
        Duel().popupAnswer = 999;
        Begin(c.kind, c.count);
        DuelScreen::Set(&screen);
        EXPECT_EQ(Duel().popupAnswer, window.answer);
        EXPECT_EQ(Tags(c.count), window.tags);
        // A naming pick is read from the answer alone: the candidates' cursor means nothing there.
        if (!SelectionKind::IsCardNaming(c.kind))
            EXPECT_EQ(Duel().selection.cursor, window.cursor);
    }
}

TEST_F(SelectionWindowTest, FiveCandidatesShowNoBarAndTheCursorStopsAtTheLastSlot)
{
    Begin(2, 5);
    OpenFully();
    CSelectionWindow& w = *Window();
    EXPECT_EQ(w.WindowPicture(), 0);
    EXPECT_EQ(w.scrollBar.shown, 0);
    EXPECT_EQ(w.height, DuelDataWriter::kListHeight);
    for (int i = 0; i < 7; ++i)
        KeyStep(ScanCode::kRight);
    EXPECT_EQ(w.cursor, 4);
    EXPECT_EQ(w.First(), 0);
    EXPECT_EQ(GlideTarget(), std::make_pair(w.SlotCentre(4).x, w.SlotCentre(4).y)) << "the pointer glides along";
}

TEST_F(SelectionWindowTest, SixCandidatesShowTheBarOverOneStep)
{
    Begin(2, 6);
    OpenFully();
    CSelectionWindow& w = *Window();
    EXPECT_EQ(w.WindowPicture(), 1);
    EXPECT_EQ(w.scrollBar.shown, 1);
    EXPECT_EQ(w.scrollBar.minimum, 0);
    EXPECT_EQ(w.scrollBar.maximum, 1);
    EXPECT_EQ(w.height, DuelDataWriter::kListBarHeight);
    for (int i = 0; i < 7; ++i)
        KeyStep(ScanCode::kRight);
    EXPECT_EQ(w.cursor, 4);
    EXPECT_EQ(w.First(), 1) << "at slot 4 the list scrolls, within its range";
    EXPECT_EQ(w.SlotSprite(4)->card, 6);
    for (int i = 0; i < 7; ++i)
        KeyStep(ScanCode::kLeft);
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(w.First(), 0);
    EXPECT_EQ(w.SlotSprite(0)->card, 1);
}

// The list a deck view (a search that found nothing, 1157, 1158) opens for the local player over
// the opponent's deck, as the rules open it: the opponent's list pictures, and every card face up
// at its place in the opponent's deck.
TEST_F(SelectionWindowTest, AViewOfTheOpponentsDeckShowsItsCardsFaceUp)
{
    Begin(2, 4, 1);
    OpenFully();
    CSelectionWindow& w = *Window();
    EXPECT_EQ(SelectionWindowListFile(2, 1), "duel/list/selectlist2.txt") << "the opponent's list";
    for (int slot = 0; slot < 4; ++slot) {
        const CCardSprite* sprite = w.SlotSprite(slot);
        ASSERT_NE(sprite, nullptr) << slot;
        EXPECT_EQ(sprite->card, 1 + slot);
        EXPECT_TRUE(CardLocation::IsFaceUp(sprite->location)) << slot;
        EXPECT_EQ(sprite->flip, 256) << slot;
        EXPECT_EQ(CardLocation::Side(sprite->location), 1) << slot;
        EXPECT_EQ(CardLocation::Pile(sprite->location), kPileDeck) << slot;
    }
}

TEST_F(SelectionWindowTest, FewerThanFiveCandidatesMakeOnlyTheirSprites)
{
    Begin(2, 2);
    OpenFully();
    CSelectionWindow& w = *Window();
    EXPECT_NE(w.SlotSprite(1), nullptr);
    EXPECT_EQ(w.SlotSprite(2), nullptr);
    for (int i = 0; i < 4; ++i)
        KeyStep(ScanCode::kRight);
    EXPECT_EQ(w.cursor, 1) << "the cursor stays on the last card";
}

TEST_F(SelectionWindowTest, TheWheelScrollsOnlyOverTheWindow)
{
    Begin(2, 9);
    OpenFully();
    CSelectionWindow& w = *Window();
    MoveTo(w.SlotCentre(2).x, w.SlotCentre(2).y);
    windows.Inject(WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(-120)) << 16,
                   WindowParam::PackPoint(px, py));
    Idle();
    EXPECT_EQ(w.First(), 1) << "a wheel turned toward the user moves one card right";
    MoveTo(5, 5);
    windows.Inject(WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(-120)) << 16,
                   WindowParam::PackPoint(px, py));
    Idle();
    EXPECT_EQ(w.First(), 1);
}

TEST_F(SelectionWindowTest, DraggingKeepsTheCentreWithinAQuarterOutsideTheScreen)
{
    // Grab the frame at an offset from the centre (beside the cards), then pull.
    const struct {
        int32_t grabDx, grabDy, toX, toY, centreX, centreY;
    } drags[] = {
        {0, 60, 425, 340, 425, 280},       // free
        {170, -70, 0, 599, -88, 637},      // clamped left and below: a quarter of 352 x 150
        {-170, 70, 799, 0, 800 + 88, -37}, // clamped right and above
    };
    for (const auto& d : drags) {
        DuelModal::Release();
        Begin(2, 3);
        OpenFully();
        CSelectionWindow& w = *Window();
        MoveTo(w.centreX + d.grabDx, w.centreY + d.grabDy);
        Run();
        LeftDown();
        Run();
        ASSERT_EQ(w.dragging, 1) << d.grabDx;
        MoveTo(d.toX, d.toY);
        Run();
        EXPECT_EQ(w.centreX, d.centreX);
        EXPECT_EQ(w.centreY, d.centreY);
        LeftUp();
        Run();
        EXPECT_EQ(w.dragging, 0);
        EXPECT_EQ(w.centreX, d.centreX) << "the window stays where it was let go";
    }
}

TEST_F(SelectionWindowTest, TheTransparentBorderIsNotTheWindow)
{
    Begin(2, 3);
    OpenFully();
    CSelectionWindow& w = *Window();
    const int32_t left = w.centreX - w.width / 2, top = w.centreY - w.height / 2;
    MoveTo(left + 1, top + 1);
    EXPECT_FALSE(w.HitTest());
    MoveTo(left + DuelDataWriter::kListMargin, top + DuelDataWriter::kListMargin);
    EXPECT_TRUE(w.HitTest());
    EXPECT_TRUE(DuelModal::HandleMouse());
}

TEST_F(SelectionWindowTest, ARightButtonHeldBeforehandDeclinesAListingButNotAPick)
{
    MoveTo(100, 100);
    RightDown();
    Duel().popupAnswer = 5;
    Begin(3, 4);
    EXPECT_EQ(screen.DuelModalIsOpen(), 0) << "never shown";
    EXPECT_EQ(Duel().popupAnswer, 0);
    Begin(9, 4);
    EXPECT_EQ(screen.DuelModalIsOpen(), 1) << "a pick cannot be declined";
    RightUp();
}

TEST_F(SelectionWindowTest, AKindOutsideTheTableOpensNothingAndAnswersZero)
{
    for (int kind : {0, 47, -3, 200}) {
        Duel().popupAnswer = 9;
        Begin(kind, 3);
        EXPECT_EQ(DuelModal::Current(), nullptr) << kind;
        EXPECT_EQ(Duel().popupAnswer, 0) << kind;
    }
}

TEST_F(SelectionWindowTest, AHumanPickLeavesTheHeadlessAnswerShape)
{
    // The same picks through the window and through the headless presentation's answer source.
    Begin(8, 4);
    OpenFully();
    ClickSlot(3);
    ClickSlot(1);
    Idle(40);
    ASSERT_EQ(DuelModal::Current(), nullptr);
    const SelectionList byWindow = Duel().selection;
    const uint16_t windowAnswer = Duel().popupAnswer;

    TestSupport::ScriptedPopupAnswers answers{{}, {{3, 1}}};
    CHeadlessDuelScreen headless;
    headless.SetAnswerSource(&answers);
    DuelScreen::Set(&headless);
    Begin(8, 4);
    DuelScreen::Set(&screen);
    EXPECT_EQ(Duel().popupAnswer, windowAnswer);
    EXPECT_EQ(Duel().selection.cursor, byWindow.cursor);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Duel().selection.tags[i], byWindow.tags[i]) << i;
    EXPECT_EQ(byWindow.cursor, 3) << "the first pick is current";
}

TEST_F(SelectionWindowTest, AComputerPickOpensNoWindow)
{
    Duel().mode = 1 << 2; // side 1 plays itself
    Begin(6, 3, 1);
    EXPECT_EQ(DuelModal::Current(), nullptr);
    ASSERT_EQ(rules.computerCalls.size(), 1u);
    Begin(3, 3, 1);
    EXPECT_NE(DuelModal::Current(), nullptr) << "a listing opens for any side";
}

TEST_F(SelectionWindowTest, Kind41ShowsTheOtherSidesCardsFaceDownInTheAskersColours)
{
    Begin(41, 3, 0);
    CSelectionWindow& w = *Window();
    EXPECT_EQ(w.player, 1);
    EXPECT_EQ(w.windowPictures.NameAt(0), "selectlist1_0.bmp") << "the local side's colouring";
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(w.SlotSprite(s)->location & 1, 1);
        EXPECT_FALSE(w.SlotSprite(s)->location & 0x8000);
    }
    DuelModal::Release();
    Begin(3, 3, 1);
    EXPECT_EQ(Window()->windowPictures.NameAt(0), "gravelist2_0.bmp");
    EXPECT_EQ(Window()->SlotSprite(0)->location, CardLocation::Make(1, 14, 0, false, true));
}

TEST_F(SelectionWindowTest, CardNamingListsTheKindsFrameOfTheEditionsSoFarInSortOrder)
{
    TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
    // Frame 1 (effect) cards: 5 and 9 of pack 1, 30 of pack 4, 20 of pack 8 (a later edition);
    // 12 is frame 0.
    const struct {
        uint16_t index, pack, sortKey;
        int frame;
    } cards[] = {{5, 1, 300, 1}, {9, 1, 100, 1}, {30, 4, 200, 1}, {20, 8, 50, 1}, {12, 1, 10, 0}};
    for (const auto& c : cards) {
        content.SetCard(c.index, c.index, TestSupport::MonsterProp(1, 4, 1, 1000, 1000, c.frame));
        content.packs[c.index] = c.pack;
        content.sortKeys[c.index] = c.sortKey;
    }
    TestSupport::MemoryCardFiles files(TestSupport::WriteCardDbFiles(content, 1));
    ASSERT_EQ(CardDb::Load(1), 0);
    EXPECT_EQ(SelectionWindowNames::Build(43), (std::vector<int32_t>{9, 30, 5}));
    EXPECT_TRUE(SelectionWindowNames::Build(6).empty());
    EXPECT_EQ(SelectionKind::kNamingEditions, EditionPackMaskUpTo()) << "the headless lists offer the same editions";

    Begin(43, 0);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Count(), 3);
    OpenFully();
    ClickSlot(1);
    Idle(40);
    EXPECT_EQ(Duel().popupAnswer, 30) << "the CardIndex, not the place in the list";
    CardDb::Unload();
}

} // namespace
