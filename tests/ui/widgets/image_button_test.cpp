#include "ui/widgets/image_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_writer.h"
#include "support/recording_canvas.h"
#include "widget_fixture.h"

namespace {

using TestSupport::DialogFolder;

// A canvas that also remembers the source of each copy.
struct SourceCanvas : TestSupport::CRecordingCanvas {
    SourceCanvas() : CRecordingCanvas(800, 600, false) {}
    std::vector<CCanvas*> sources;
    int BltKeyed(CCanvas* src, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c) override
    {
        sources.push_back(src);
        return CRecordingCanvas::BltKeyed(src, x, y, r, s, c);
    }
    int Blt(CCanvas* src, int32_t x, int32_t y, const Rect* r, const Size* s, Rect* c) override
    {
        sources.push_back(src);
        return CRecordingCanvas::Blt(src, x, y, r, s, c);
    }
};

// A button at (100, 100): 60 x 30, its first ten columns transparent.
struct ImageButtonTest : WidgetFixture {
    static constexpr int32_t kX = 100, kY = 100;
    // Points inside the button: opaque, transparent (inside the bounds), and outside.
    static constexpr int32_t kOpaqueX = 140, kClearX = 105, kOutsideX = 200, kMidY = 115;
    CImageButton button;

    ImageButtonTest()
    {
        TestSupport::WriteDialogFolder(dir.Path());
        EXPECT_EQ(ImageButton::Load(button, "deck_c/dlg_ow_cancel.txt", ctx), 0);
        button.SetPosition(kX, kY);
    }
};

TEST_F(ImageButtonTest, LoadPlacesTheButtonAtItsFirstEntrysLevel)
{
    CImageButton other;
    EXPECT_EQ(ImageButton::Load(other, "deck_c/dlg_ow_cancel.txt", ctx), 0);
    int32_t x = 0, y = 0;
    other.GetPosition(x, y);
    EXPECT_EQ(x, DialogFolder::kSecondX);
    EXPECT_EQ(y, DialogFolder::kSecondY);
    EXPECT_EQ(other.GetInputSource().Get(), &mouse);
    EXPECT_FALSE(other.GetInputSource().IsOwner()) << "the mouse is the game's, never the button's";
    EXPECT_EQ(other.acceptLeft, 1);
    EXPECT_EQ(other.acceptRight, 0);
    EXPECT_EQ(other.drawIdle, 0);
    EXPECT_EQ(other.active, 1);
    CImageButton missing;
    EXPECT_NE(ImageButton::Load(missing, "deck_c/nothing.txt", ctx), 0);
}

// A button made or loaded a moment ago shows no hover, press or click until the pointer comes.
TEST_F(ImageButtonTest, ANewButtonIsInItsRestingState)
{
    CImageButton fresh;
    CImageButton loaded;
    ASSERT_EQ(ImageButton::Load(loaded, "deck_c/dlg_ow_cancel.txt", ctx), 0);
    for (const CImageButton* b : {&fresh, &loaded}) {
        EXPECT_EQ(b->hovered, 0);
        EXPECT_EQ(b->pressing, 0);
        EXPECT_EQ(b->clicked, 0);
        EXPECT_EQ(b->released, 0);
    }
}

// Each step is one frame of the pointer and buttons, then one update of the button.
enum Step { kToOpaque, kToClear, kToOutside, kLeftDown, kLeftUp, kRightDown, kRightUp, kEnter };

TEST_F(ImageButtonTest, ClicksAsScripted)
{
    struct Case {
        const char* name;
        bool acceptRight;
        std::vector<Step> steps;
        // The click expected of each update.
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"press and release over it", false, {kToOpaque, kLeftDown, kLeftUp}, {0, 0, 1}},
        {"press outside, release over it", false, {kToOutside, kLeftDown, kToOpaque, kLeftUp}, {0, 0, 0, 0}},
        {"press, out and back, release",
         false,
         {kToOpaque, kLeftDown, kToOutside, kToOpaque, kLeftUp},
         {0, 0, 0, 0, 0}},
        {"press on a clear pixel", false, {kToClear, kLeftDown, kLeftUp}, {0, 0, 0}},
        {"Enter on an opaque pixel", false, {kToOpaque, kEnter}, {0, 1}},
        {"Enter on a clear pixel", false, {kToClear, kEnter}, {0, 0}},
        {"Enter outside", false, {kToOutside, kEnter}, {0, 0}},
        {"right click, right not accepted", false, {kToOpaque, kRightDown, kRightUp}, {0, 0, 0}},
        {"right click, right accepted", true, {kToOpaque, kRightDown, kRightUp}, {0, 0, 1}},
        {"left click, right accepted too", true, {kToOpaque, kLeftDown, kLeftUp}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.acceptRight = c.acceptRight ? 1 : 0;
        button.pressing = 0;
        std::vector<int> clicks;
        for (Step step : c.steps) {
            switch (step) {
            case kToOpaque: MoveTo(kOpaqueX, kMidY); break;
            case kToClear: MoveTo(kClearX, kMidY); break;
            case kToOutside: MoveTo(kOutsideX, kMidY); break;
            case kLeftDown: LeftDown(); break;
            case kLeftUp: LeftUp(); break;
            case kRightDown: RightDown(); break;
            case kRightUp: RightUp(); break;
            case kEnter: Key(ScanCode::kReturn); break;
            }
            clicks.push_back(button.UpdateButton());
            EXPECT_EQ(button.result, clicks.back());
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ImageButtonTest, APressOnAClearPixelHoversWithoutPressingOrTakingThePress)
{
    MoveTo(kClearX, kMidY);
    LeftDown();
    button.UpdateButton();
    EXPECT_EQ(button.hovered, 1);
    EXPECT_EQ(button.pressing, 0);
    EXPECT_TRUE(mouse.IsLeftPressed()) << "the press is left for what lies under the button";
}

TEST_F(ImageButtonTest, HoverIsStrictlyInsideThePicture)
{
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const Case cases[] = {{kX, kMidY, false},        {kX + 1, kMidY, true},     {kX + 59, kMidY, true},
                          {kX + 60, kMidY, false},   {kOpaqueX, kY, false},     {kOpaqueX, kY + 1, true},
                          {kOpaqueX, kY + 29, true}, {kOpaqueX, kY + 30, false}};
    for (const Case& c : cases)
        EXPECT_EQ(button.IsInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(ImageButtonTest, APressTheButtonTakesIsNotSeenByASecondButtonUnderIt)
{
    CImageButton under;
    ImageButton::Load(under, "deck_c/dlg_ow_ok.txt", ctx);
    under.SetPosition(kX, kY);
    MoveTo(kOpaqueX, kMidY);
    LeftDown();
    button.UpdateButton();
    under.UpdateButton();
    EXPECT_EQ(button.pressing, 1);
    EXPECT_EQ(under.pressing, 0);
    EXPECT_FALSE(mouse.IsLeftPressed());
    LeftUp();
    EXPECT_EQ(button.UpdateButton(), 1);
    EXPECT_EQ(under.UpdateButton(), 0);
}

TEST_F(ImageButtonTest, DrawsThePictureOfItsStateKeyedOrPlain)
{
    struct Case {
        const char* name;
        int32_t pointerX;
        bool down;
        uint8_t drawIdle;
        uint8_t drawMode;
        int entry; // -1 nothing drawn
    };
    const Case cases[] = {
        {"idle without the idle flag", kOutsideX, false, 0, 0, -1},
        {"idle with the idle flag", kOutsideX, false, 1, 0, 2},
        {"hovered", kOpaqueX, false, 0, 0, 0},
        {"hovered on a clear pixel", kClearX, false, 0, 0, 0},
        {"pressed", kOpaqueX, true, 1, 0, 1},
        {"hovered, plain copy", kOpaqueX, false, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.drawIdle = c.drawIdle;
        button.drawMode = c.drawMode;
        button.pressing = 0;
        MoveTo(c.pointerX, kMidY);
        if (c.down)
            LeftDown();
        button.UpdateButton();
        SourceCanvas target;
        button.dx = 3;
        button.dy = -2;
        button.Draw(&target);
        if (c.entry < 0) {
            EXPECT_TRUE(target.log.empty());
        } else {
            ASSERT_EQ(target.log.size(), 1u);
            EXPECT_EQ(target.sources[0], button.pictures.GetPicture(c.entry));
            EXPECT_EQ(target.log[0].op, c.drawMode ? "Blt" : "BltKeyed");
            EXPECT_EQ(target.log[0].x, kX + 3) << "the offset moves the drawing only";
            EXPECT_EQ(target.log[0].y, kY - 2);
        }
        if (c.down)
            LeftUp();
    }
}

TEST_F(ImageButtonTest, AnInactiveButtonNeitherReactsNorDraws)
{
    button.active = 0;
    MoveTo(kOpaqueX, kMidY);
    LeftDown();
    EXPECT_EQ(button.UpdateButton(), 0);
    EXPECT_EQ(button.pressing, 0);
    EXPECT_TRUE(mouse.IsLeftPressed());
    SourceCanvas target;
    button.Draw(&target);
    EXPECT_TRUE(target.log.empty());
}

TEST_F(ImageButtonTest, AButtonWithoutPicturesIsNeverHoveredAndDrawsNothing)
{
    TestSupport::LayoutFileWriter().Entry("not_there.bmp", 20060).Write(dir.File("data/J/deck_c/gone.txt"));
    CImageButton empty; // a layout naming a picture that is not there
    EXPECT_EQ(ImageButton::Load(empty, "deck_c/gone.txt", ctx), 0);
    CImageButton none; // no layout at all
    none.SetInput(ctx);
    for (CImageButton* b : {&empty, &none}) {
        b->SetPosition(0, 0);
        MoveTo(1, 1);
        LeftDown();
        EXPECT_EQ(b->UpdateButton(), 0);
        EXPECT_EQ(b->hovered, 0);
        b->drawIdle = 1;
        SourceCanvas target;
        b->Draw(&target);
        EXPECT_TRUE(target.log.empty());
        LeftUp();
    }
}

} // namespace
