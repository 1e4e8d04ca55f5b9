#include "screens/tutorial_menu_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scan_codes.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "tutorial_fixture.h"

namespace {

using TestSupport::TutorialDataWriter;

class TutorialMenuTest : public TutorialFixture {
protected:
    ~TutorialMenuTest() override { menu.reset(); }

    CTutorialMenuScene& Open()
    {
        menu.reset();
        menu = std::make_unique<CTutorialMenuScene>(Shell());
        menu->manager = &manager;
        menu->Enter();
        return *menu;
    }
    // The input step and the menu's frame.
    void MenuFrame()
    {
        Input();
        menu->Frame(&screen);
        ++FrameCounter;
    }
    void PointAtItem(int item)
    {
        MoveTo(TutorialDataWriter::kItemX + 10,
               TutorialDataWriter::kItemTop + TutorialDataWriter::kItemStep * item + 10);
    }
    // Past the frames in which the pointer is not yet read.
    void SettleOn(int item)
    {
        PointAtItem(item);
        while (FrameCounter < CTutorialMenuScene::kHoverDelayFrames + 1)
            MenuFrame();
        MenuFrame();
    }

    std::unique_ptr<CTutorialMenuScene> menu;
};

TEST_F(TutorialMenuTest, LessonFilesAreNamedByOneDigit)
{
    EXPECT_EQ(CTutorialMenuScene::LessonPath(0), "data/J/file/tutorial1.vdr");
    EXPECT_EQ(CTutorialMenuScene::LessonPath(8), "data/J/file/tutorial9.vdr");
    EXPECT_EQ(CTutorialMenuScene::LessonPath(9), "") << "no digit names a tenth lesson";
    EXPECT_EQ(CTutorialMenuScene::LessonPath(-1), "");
}

TEST_F(TutorialMenuTest, TheListAndItsHover)
{
    FrameCounter = 77;
    Open();
    EXPECT_EQ(FrameCounter, 0u);
    EXPECT_EQ(menu->LessonCount(), TutorialDataWriter::kLessons);
    EXPECT_EQ(menu->ItemCount(), TutorialDataWriter::kLessons + 1);
    EXPECT_EQ(menu->Portrait().side, 0);
    EXPECT_EQ(menu->Portrait().visible, 1);

    // The pointer is not read in the first sixteen frames.
    PointAtItem(1);
    for (int i = 0; i < CTutorialMenuScene::kHoverDelayFrames; ++i)
        MenuFrame();
    EXPECT_EQ(menu->Hovered(), -1);
    MenuFrame();
    EXPECT_EQ(menu->Hovered(), 1);
    EXPECT_EQ(Pixel(TutorialDataWriter::kItemX + 3, TutorialDataWriter::kItemTop + TutorialDataWriter::kItemStep + 3),
              TutorialDataWriter::HighlightColour(1));
    EXPECT_EQ(Pixel(TutorialDataWriter::kItemX + 3, TutorialDataWriter::kItemTop + 3),
              TutorialDataWriter::ItemColour(0));

    // Descriptions: items 0 and 1 below, 2 and 3 above with an arrow; none past them.
    struct Case {
        int item;
        const char* text; // nullptr: hidden
        int y;
        int arrow;
    };
    const Case cases[] = {
        {1, "Second", 500, -1},
        {2, "Third", 100, 5},
        {0, "First", 500, -1},
        {3, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        PointAtItem(c.item);
        MenuFrame();
        EXPECT_EQ(menu->Hovered(), c.item);
        CTutorialPopup& popup = menu->Description();
        EXPECT_EQ(popup.IsShown(), c.text != nullptr);
        if (!c.text)
            continue;
        EXPECT_EQ(popup.Text(), c.text);
        EXPECT_EQ(popup.x, 260);
        EXPECT_EQ(popup.y, c.y);
        EXPECT_EQ(popup.arrow, c.arrow);
    }
    // Off every item the hover stays.
    MoveTo(700, 50);
    MenuFrame();
    EXPECT_EQ(menu->Hovered(), 3);
}

TEST_F(TutorialMenuTest, TheKeysMoveTheHoverWithinTheItemsAndGlideThePointer)
{
    Open();
    MoveTo(700, 50);
    struct Step {
        uint8_t key;
        int hovered;
    };
    const Step steps[] = {
        {ScanCode::kDown, 0}, {ScanCode::kDown, 1}, {ScanCode::kRight, 2}, {ScanCode::kDown, 3}, {ScanCode::kDown, 3},
        {ScanCode::kUp, 2},   {ScanCode::kLeft, 1}, {ScanCode::kUp, 0},    {ScanCode::kUp, 0},
    };
    for (const Step& s : steps) {
        KeyStep(s.key, [&] {
            menu->Frame(&screen);
            ++FrameCounter;
        });
        EXPECT_EQ(menu->Hovered(), s.hovered);
        const ScreenPoint at = menu->ItemPlace(s.hovered);
        EXPECT_EQ(cursor.warpStartX + cursor.warpDx, at.x + 64);
        EXPECT_EQ(cursor.warpStartY + cursor.warpDy, at.y + 32);
    }
}

// Choosing: a lesson prepares its file as a tutorial duel and goes to the duel screen, the
// last item goes back to the title menu.
TEST_F(TutorialMenuTest, ALessonPreparesItsDuelAndTheLastItemLeadsBack)
{
    CDuelRecord duelRecord;
    const std::vector<uint16_t> lesson = {241, 5, 0, 0, 237, 40, 4, 0};
    data.WriteLesson(1, lesson);
    struct Case {
        int item;
        bool byKey;
        int32_t next; // -1: stays
        int32_t effect;
    };
    const Case cases[] = {
        {1, false, kSceneDuel, CTutorialMenuScene::kLessonTransition},
        {1, true, kSceneDuel, CTutorialMenuScene::kLessonTransition},
        {3, false, kSceneTitleMenu, CTutorialMenuScene::kBackTransition},
        {0, false, -1, 0}, // its file is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.byKey ? " by Enter" : " by a click"));
        manager.changes.clear();
        stage.active = 0;
        stage.effect = 0;
        DuelSetupKind() = kSetupSingle;
        Open();
        SettleOn(c.item);
        ASSERT_EQ(menu->Hovered(), c.item);
        if (c.byKey)
            KeyStep(ScanCode::kReturn, [&] { menu->Frame(&screen); });
        else
            ClickStep([&] { menu->Frame(&screen); });
        if (c.next < 0) {
            EXPECT_TRUE(manager.changes.empty());
            EXPECT_FALSE(menu->HasLeft());
            continue;
        }
        EXPECT_EQ(manager.changes, std::vector<int32_t>{c.next});
        EXPECT_EQ(stage.effect, c.effect);
        EXPECT_EQ(stage.progress.step, CTutorialMenuScene::kTransitionStep);
        if (c.next == kSceneDuel) {
            EXPECT_EQ(DuelSetupKind(), kSetupTutorial);
            std::vector<uint16_t> words;
            for (const DuelLogEntry& e : duelRecord.Commands())
                words.insert(words.end(), {e.code, e.a, e.b, e.c});
            EXPECT_EQ(words, lesson);
        }
    }
}

} // namespace
