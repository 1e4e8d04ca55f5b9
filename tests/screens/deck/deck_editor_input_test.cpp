#include <gtest/gtest.h>

#include <set>

#include "app/keyboard_chars.h"
#include "deck_scene_fixture.h"
#include "screens/deck/sort_dialog.h"

namespace {

// The pointer and keys against deck construction: what is marked, held, moved and asked for.
struct DeckEditorInputTest : DeckSceneFixture {
    void SetUp() override
    {
        World(20, Threes(40));
        OpenEdit();
        Settle();
    }
    // The indices of the marked sprites of a list.
    std::set<int32_t> Marked(int32_t list)
    {
        std::set<int32_t> out;
        const auto marks = Marks(list);
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i])
                out.insert(static_cast<int32_t>(i));
        return out;
    }
    void WithKey(uint8_t code, const std::function<void()>& action)
    {
        Press(code);
        action();
        Release(code);
    }
    int32_t CursorShape() const { return cursor.overrideHeld ? cursor.pictureOverride : 0; }
    // Undo; with Shift held, redo.
    void CtrlZ()
    {
        WithKey(ScanCode::kLControl, [&] { Tap(ScanCode::LetterKey(25)); });
    }
    // Redo.
    void CtrlY()
    {
        WithKey(ScanCode::kLControl, [&] { Tap(ScanCode::LetterKey(24)); });
    }
};

TEST_F(DeckEditorInputTest, SelectionTable)
{
    struct Case {
        const char* what;
        std::function<void(DeckEditorInputTest&)> act;
        std::set<int32_t> marked;
        int32_t held; // index in the main list, -1 none
    };
    const Case cases[] = {
        {"a click holds the card", [](auto& t) { t.ClickSprite(kMainList, 5); }, {}, 5},
        {"shift extends forwards",
         [](auto& t) {
             t.ClickSprite(kMainList, 2);
             t.WithKey(ScanCode::kLShift, [&] { t.ClickSprite(kMainList, 6); });
         },
         {2, 3, 4, 5, 6},
         -1},
        {"shift extends backwards",
         [](auto& t) {
             t.ClickSprite(kMainList, 16);
             t.WithKey(ScanCode::kLShift, [&] { t.ClickSprite(kMainList, 12); });
         },
         {12, 13, 14, 15, 16},
         -1},
        {"ctrl toggles",
         [](auto& t) {
             t.ClickSprite(kMainList, 3);
             t.WithKey(ScanCode::kLControl, [&] {
                 t.ClickSprite(kMainList, 5);
                 t.ClickSprite(kMainList, 7);
                 t.ClickSprite(kMainList, 5);
             });
         },
         {3, 7},
         -1},
        {"a band from empty space",
         [](auto& t) {
             t.Point(230, 30);
             t.LeftDown();
             t.Run();
             t.Point(300, 80);
             t.Point(360, 120);
             t.LeftUp();
             t.Run();
         },
         {0, 1, 2, 10, 11, 12},
         -1},
        {"ctrl+A marks the list",
         [](auto& t) {
             t.ClickSprite(kMainList, 0);
             t.WithKey(ScanCode::kLControl, [&] { t.Tap(ScanCode::LetterKey(0)); });
         },
         [] {
             std::set<int32_t> all;
             for (int32_t i = 0; i < 40; ++i)
                 all.insert(i);
             return all;
         }(),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor().ClearMarks();
        Editor().selectionRect.state = CSelectionRect::kIdle;
        Step();
        c.act(*this);
        EXPECT_EQ(Marked(kMainList), c.marked);
        const CDeckCardSprite* expected = c.held >= 0 ? Editor().Sprites(kMainList).at(c.held).Get() : nullptr;
        EXPECT_EQ(Editor().heldSprite, expected);
        EXPECT_EQ(Cards(kMainList).size(), 40u); // nothing moved
    }
}

TEST_F(DeckEditorInputTest, ARowWithoutFreeCopiesIsSelectedButNotPicked)
{
    // Cards 1 to 13 have all three copies in the main list.
    int32_t row = -1;
    for (std::size_t r = 0; r < Editor().Sprites(kTrunkList).size() && row < 0; ++r)
        if (Editor().Sprites(kTrunkList)[r]->shown && Editor().Sprites(kTrunkList)[r]->freeCount == 0)
            row = static_cast<int32_t>(r);
    ASSERT_GE(row, 0);
    const auto card = Editor().Sprites(kTrunkList)[static_cast<std::size_t>(row)]->card;
    const auto [x, y] = RowPoint(row);
    Point(x, y);
    LeftDown();
    Run();
    EXPECT_EQ(Editor().selectionList, kTrunkList);
    EXPECT_EQ(Editor().selectionIndex, row);
    EXPECT_EQ(DeckSprites::Dragging, 0);
    EXPECT_EQ(Editor().heldCollectionCard.Get(), nullptr);
    LeftUp();
    Run();
    EXPECT_NE(GlobalSaveBlock().CardOwn[card] & kCardSeenBit, 0);
}

TEST_F(DeckEditorInputTest, DragTable)
{
    const auto [mx, my] = SpriteAt(kMainList, 0);
    // Onto the side list: one card over.
    Drag(mx, my, 400, 450);
    EXPECT_EQ(Cards(kMainList).size(), 39u);
    EXPECT_EQ(Cards(kSideList).size(), 1u);
    // Back onto its own list: nothing moves.
    const auto [sx, sy] = SpriteAt(kMainList, 3);
    Drag(sx, sy, 600, 100);
    EXPECT_EQ(Cards(kMainList).size(), 39u);
    // Back from the side list to the main list.
    const auto [bx, by] = SpriteAt(kSideList, 0);
    Drag(bx, by, 400, 200);
    EXPECT_EQ(Cards(kMainList).size(), 40u);
    EXPECT_TRUE(Cards(kSideList).empty());
}

TEST_F(DeckEditorInputTest, ARefusingListShowsTheRefusedCursor)
{
    // A full side list refuses one more card.
    for (int i = 0; i < 15; ++i)
        Editor().AddItem(20, kSideList, 1);
    const auto [x, y] = SpriteAt(kMainList, 0);
    Point(x, y);
    LeftDown();
    Run();
    ASSERT_EQ(DeckSprites::Dragging, 1);
    Point(x + 5, y + 5);
    EXPECT_EQ(CursorShape(), 0); // over its own list
    Point(400, 450);
    EXPECT_EQ(CursorShape(), 13);
    Point(400, 200);
    EXPECT_EQ(CursorShape(), 0);
    LeftUp();
    Run();
}

TEST_F(DeckEditorInputTest, RightClickCancelsAPickOrOpensTheSortDialog)
{
    ClickSprite(kMainList, 4);
    ASSERT_NE(Editor().heldSprite, nullptr);
    Point(400, 200);
    RightDown();
    Run();
    RightUp();
    Run();
    EXPECT_EQ(Editor().heldSprite, nullptr);
    EXPECT_EQ(edit->dialogs.Count(), 0u);
    EXPECT_EQ(Cards(kMainList).size(), 40u);

    RightDown();
    Run();
    RightUp();
    Run();
    ASSERT_EQ(edit->dialogs.Count(), 1u);
    EXPECT_NE(dynamic_cast<CSortDialog*>(edit->dialogs.At(0)), nullptr);
    EXPECT_EQ(Editor().sortDialog.Get(), edit->dialogs.At(0));
}

TEST_F(DeckEditorInputTest, UndoAndRedoByKeys)
{
    const auto [mx, my] = SpriteAt(kMainList, 0);
    Drag(mx, my, 400, 450);
    ASSERT_EQ(Cards(kSideList).size(), 1u);
    CtrlZ();
    Settle();
    EXPECT_EQ(Cards(kSideList).size(), 0u);
    CtrlY();
    Settle();
    EXPECT_EQ(Cards(kSideList).size(), 1u);
}

TEST_F(DeckEditorInputTest, ARightClickAfterAMarkingClearsTheMarks)
{
    struct Case {
        const char* what;
        std::function<void(DeckEditorInputTest&)> mark;
    };
    const Case cases[] = {
        {"shift",
         [](auto& t) {
             t.ClickSprite(kMainList, 2);
             t.WithKey(ScanCode::kLShift, [&] { t.ClickSprite(kMainList, 6); });
         }},
        {"ctrl",
         [](auto& t) {
             t.ClickSprite(kMainList, 3);
             t.WithKey(ScanCode::kLControl, [&] { t.ClickSprite(kMainList, 5); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor().ClearMarks();
        Editor().selectionRect.state = CSelectionRect::kIdle;
        Step();
        c.mark(*this);
        ASSERT_FALSE(Marked(kMainList).empty());
        Point(400, 200);
        RightDown();
        Run();
        RightUp();
        Run();
        EXPECT_TRUE(Marked(kMainList).empty());
        EXPECT_EQ(edit->dialogs.Count(), 0u);
        // With nothing marked the next right click asks for the sort.
        RightDown();
        Run();
        RightUp();
        Run();
        EXPECT_EQ(edit->dialogs.Count(), 1u);
        CloseDialogs();
    }
}

TEST_F(DeckEditorInputTest, ARedoByCtrlShiftZ)
{
    const auto [mx, my] = SpriteAt(kMainList, 0);
    Drag(mx, my, 400, 450);
    ASSERT_EQ(Cards(kSideList).size(), 1u);
    CtrlZ();
    Settle();
    ASSERT_EQ(Cards(kSideList).size(), 0u);
    WithKey(ScanCode::kLShift, [&] { CtrlZ(); }); // Shift+Z: redo
    Settle();
    EXPECT_EQ(Cards(kSideList).size(), 1u);
    EXPECT_EQ(Cards(kMainList).size(), 39u);
}

// While a card still glides to its slot each key alone is ignored; once the card stands, the
// same key acts. One card has gone from the main list to the side list, and glides there for
// the undo; for the redos it has come back by an undo and glides to the main list.
TEST_F(DeckEditorInputTest, NeitherUndoNorRedoActsWhileACardMoves)
{
    struct Case {
        const char* what;
        bool undo;
        std::function<void(DeckEditorInputTest&)> key;
    };
    const Case cases[] = {
        {"ctrl+Z", true, [](auto& t) { t.CtrlZ(); }},
        {"ctrl+Y", false, [](auto& t) { t.CtrlY(); }},
        {"ctrl+shift+Z", false, [](auto& t) { t.WithKey(ScanCode::kLShift, [&] { t.CtrlZ(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.reset();
        OpenEdit();
        Settle();
        const auto [x, y] = SpriteAt(kMainList, 0);
        Point(x, y);
        LeftDown();
        Run();
        Point(400, 450);
        LeftUp();
        Run();
        if (!c.undo) {
            Settle();
            CtrlZ();
        }
        const std::size_t side = Cards(kSideList).size();
        ASSERT_EQ(side, c.undo ? 1u : 0u);
        ASSERT_TRUE(AnyMoving());
        c.key(*this);
        Settle();
        EXPECT_EQ(Cards(kSideList).size(), side) << "while the card moves";
        c.key(*this);
        Settle();
        EXPECT_EQ(Cards(kSideList).size(), 1u - side) << "once it stands";
        EXPECT_EQ(Cards(kMainList).size(), 39u + side);
    }
}

TEST_F(DeckEditorInputTest, AReleaseOnTheHeldCardTogglesKeepingIt)
{
    const CDeckCardSprite* card = Editor().Sprites(kMainList).at(7).Get();
    for (const bool heldAfter : {true, false, true, false}) {
        ClickSprite(kMainList, 7);
        EXPECT_EQ(Editor().heldSprite == card, heldAfter);
    }
}

} // namespace

namespace {

// Enter held with the pointer on a card and an arrow: the card goes to the list of the arrow.
struct DeckKeyboardMoveTest : DeckSceneFixture {
    static constexpr uint16_t kFusion = 20;
    void SetUp() override
    {
        cards.props[kFusion] = TestSupport::MonsterProp(1, 4, 1, 1000, 1000, 2);
        World(20, Threes(40), {15});
        OpenEdit();
        Settle();
    }
    void EnterWith(int32_t x, int32_t y, uint8_t arrow)
    {
        Point(x, y);
        Press(ScanCode::kReturn);
        Run();
        Key(arrow);
        Run();
        Release(ScanCode::kReturn);
        Step();
        Settle();
    }
    std::pair<int32_t, int32_t> RowOf(uint32_t card)
    {
        const auto& rows = Editor().Sprites(kTrunkList);
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r]->card == static_cast<int32_t>(card))
                return RowPoint(static_cast<int32_t>(r));
        ADD_FAILURE() << "no row shows card " << card;
        return {0, 0};
    }
};

TEST_F(DeckKeyboardMoveTest, TheArrowNamesTheList)
{
    struct Case {
        const char* what;
        std::function<std::pair<int32_t, int32_t>(DeckKeyboardMoveTest&)> from;
        uint8_t arrow;
        std::size_t main, side, extra;
    };
    const Case cases[] = {
        {"up: main to side", [](auto& t) { return t.SpriteAt(kMainList, 0); }, ScanCode::kUp, 39, 2, 0},
        {"left: side to main", [](auto& t) { return t.SpriteAt(kSideList, 0); }, ScanCode::kLeft, 40, 1, 0},
        {"right: a fusion card to the extra list", [](auto& t) { return t.RowOf(kFusion); }, ScanCode::kRight, 40, 1,
         1},
        {"down: main to the collection", [](auto& t) { return t.SpriteAt(kMainList, 39); }, ScanCode::kDown, 39, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [x, y] = c.from(*this);
        EnterWith(x, y, c.arrow);
        EXPECT_EQ(Cards(kMainList).size(), c.main);
        EXPECT_EQ(Cards(kSideList).size(), c.side);
        EXPECT_EQ(Cards(kExtraList).size(), c.extra);
    }
    EXPECT_EQ(Cards(kExtraList), std::vector<uint32_t>{kFusion});
}

} // namespace

namespace {

// Letters typed on the keyboard search the focused list by name: letters close together
// search together, a pause starts over.
struct DeckTypedSearchTest : DeckSceneFixture {
    static constexpr uint32_t kLamp = 1, kBlaze = 2, kBlue = 3, kUlm = 4;
    DeckTypedSearchTest() { KeyboardChars = &chars; }
    ~DeckTypedSearchTest() override { KeyboardChars = nullptr; }
    void SetUp() override
    {
        cards.names[kLamp] = "Lamp";
        cards.names[kBlaze] = "Blaze";
        cards.names[kBlue] = "Blue Dragon";
        cards.names[kUlm] = "Ulm";
        World(20, Threes(40));
        OpenEdit();
        Settle();
        // The keyboard focus on a Lamp of the main list.
        const auto all = Cards(kMainList);
        Editor().focus.area = 1;
        Editor().focus.deckList = kMainList;
        Editor().focus.sprite = static_cast<int32_t>(std::find(all.begin(), all.end(), kLamp) - all.begin());
    }
    // A frame as the main loop runs it, with the key typed in it when one is given.
    void TypeFrame(int32_t code = -1)
    {
        if (code >= 0)
            Press(static_cast<uint8_t>(code));
        Frame();
        chars.Update();
        Run();
        if (code >= 0)
            Release(static_cast<uint8_t>(code));
    }
    uint32_t FocusedCard() { return Cards(kMainList).at(static_cast<std::size_t>(Editor().focus.sprite)); }

    CKeyboardChars chars;
};

TEST_F(DeckTypedSearchTest, LettersWithinFifteenFramesSearchTogether)
{
    struct Case {
        int framesApart;
        uint32_t found;
        const char* text;
    };
    // At 30 frames a second: a quarter second apart, then just within and just past the pause.
    for (const Case& c : {Case{8, kBlue, "blu"}, Case{14, kBlue, "blu"}, Case{15, kUlm, "u"}}) {
        SCOPED_TRACE(c.framesApart);
        for (int i = 0; i < 20; ++i)
            TypeFrame();
        for (const int letter : {'b', 'l', 'u'}) {
            TypeFrame(ScanCode::LetterKey(letter - 'a'));
            for (int i = 1; i < c.framesApart; ++i)
                TypeFrame();
            if (letter == 'u')
                break;
        }
        EXPECT_EQ(Editor().searches[kMainList].text, c.text);
        EXPECT_EQ(FocusedCard(), c.found);
    }
}

} // namespace
