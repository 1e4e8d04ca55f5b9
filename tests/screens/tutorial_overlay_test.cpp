#include <gtest/gtest.h>

#include <string>

#include "duel/rules/engine/pointer.h"
#include "game/duel_transition.h"
#include "platform/scan_codes.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_sprite.h"
#include "tutorial_fixture.h"

namespace {

using CardLocation::Make;
using TestSupport::TutorialDataWriter;

class TutorialOverlayTest : public TutorialFixture {
protected:
    ~TutorialOverlayTest() override { CardSpriteHover::Set(nullptr, false); }

    // Steps the popup until its page is drawn; the frames that took, -1 past 200.
    static int DrawPage(CTutorialPopup& popup)
    {
        for (int frame = 1; frame <= 200; ++frame) {
            popup.Step();
            if (popup.PageDrawn())
                return frame;
        }
        return -1;
    }
};

// Where the arrow of each kind goes against the frame (picture 0: 400 x 80 for a one-line text,
// drawn with its left edge at x and its middle at y).
TEST_F(TutorialOverlayTest, ThePopupStandsAtItsPointWithTheArrowOfItsKind)
{
    struct Case {
        int x, y, arrow;
        int picture; // -1: no arrow
        int ax, ay;  // the arrow's top-left
    };
    const int w = TutorialDataWriter::kFrameWidth, h = TutorialDataWriter::kFrameHeights[0];
    const int aw = TutorialDataWriter::kArrowWidth, ah = TutorialDataWriter::kArrowHeight;
    const Case cases[] = {
        {260, 500, -1, -1, 0, 0},
        {260, 500, 4, 3, 260 + 32, 500 - h / 2 - ah},        // above, at the left
        {260, 100, 5, 4, 260 + 32, 100 + h / 2},             // below, at the left
        {16, 500, 6, 5, 16 + w - 32 - aw, 500 - h / 2 - ah}, // above, at the right
        {16, 100, 7, 6, 16 + w - 32 - aw, 100 + h / 2},      // below, at the right
        {260, 100, 0, 3, 260 + 32, 100 - h / 2 - ah},        // kinds 0-3 as 4-7
        {260, 100, 3, 6, 260 + w - 32 - aw, 100 + h / 2},
        {260, 100, 8, 8, 260 + 32, 100 - h / 2 - ah}, // the balloons' up arrow
        {260, 500, 9, 9, 260 + 32, 500 + h / 2},      // and down arrow
    };
    CTutorialPopup popup(1, 0, Widgets());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrow " << c.arrow << " at " << c.x << ", " << c.y);
        popup.Show(c.x, c.y, "Hi", c.arrow, false);
        ASSERT_GT(DrawPage(popup), 0);
        EXPECT_EQ(popup.FramePicture(), 0);
        Clear();
        popup.Draw(&screen);
        EXPECT_EQ(Pixel(c.x + 2, c.y - h / 2 + 2), TutorialDataWriter::PopupColour(0)) << "the frame's top-left";
        EXPECT_EQ(Pixel(c.x + w - 3, c.y + h / 2 - 3), TutorialDataWriter::PopupColour(0)) << "its bottom-right";
        if (c.picture < 0) {
            EXPECT_EQ(Pixel(c.x + 34, c.y - h / 2 - 4), 0u);
            EXPECT_EQ(Pixel(c.x + 34, c.y + h / 2 + 4), 0u);
            continue;
        }
        EXPECT_EQ(Pixel(c.ax + 2, c.ay + 2), TutorialDataWriter::PopupColour(c.picture));
        EXPECT_EQ(Pixel(c.ax + aw - 3, c.ay + ah - 3), TutorialDataWriter::PopupColour(c.picture));
    }
}

TEST_F(TutorialOverlayTest, ALongerTextTakesATallerFrame)
{
    CTutorialPopup popup(1, 0, Widgets());
    popup.Show(100, 300, "one", -1, false);
    DrawPage(popup);
    const int one = popup.TextHeight();
    ASSERT_GT(one, 0);
    ASSERT_LE(one, TutorialDataWriter::kFrameLevels[0]) << "the data set's thresholds suit the font";
    EXPECT_EQ(popup.FramePicture(), 0);
    popup.Show(100, 300, "one<BR>two<BR>three<BR>four<BR>five", -1, false);
    DrawPage(popup);
    EXPECT_GT(popup.TextHeight(), TutorialDataWriter::kFrameLevels[1]);
    EXPECT_EQ(popup.FramePicture(), 2);
    Clear();
    popup.Draw(&screen);
    const int tall = TutorialDataWriter::kFrameHeights[2];
    EXPECT_EQ(Pixel(102, 300 - tall / 2 + 2), TutorialDataWriter::PopupColour(2));
}

// A popup holds the lesson while its page is drawn and while it waits for a click: a
// click-to-close popup until it is clicked away, one that stays until its last page.
TEST_F(TutorialOverlayTest, EachPageTakesAClickAndTheLastClickClosesAClickToClosePopup)
{
    struct Case {
        const char* text;
        bool clickToClose;
        int clicks; // until it stops waiting
        bool shownAfter;
        bool byKey; // Enter instead of the button
    };
    const Case cases[] = {
        {"one page", true, 1, false, false},
        {"one page", false, 0, true, false},
        {"first<HR>second<HR>third", true, 3, false, false},
        {"first<HR>second<HR>third", false, 2, true, false},
        {"first<HR>second", true, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.clickToClose ? ", click to close" : ", kept"));
        CTutorialPopup popup(1, 0, Widgets());
        popup.Show(260, 300, c.text, -1, c.clickToClose);
        EXPECT_TRUE(popup.IsEnabled()) << "its text is still being drawn";
        int clicks = 0;
        for (int page = 0; page < 5; ++page) {
            ASSERT_GT(DrawPage(popup), 0);
            // A frame without a click changes nothing.
            Input();
            popup.Step();
            if (!popup.IsEnabled())
                break;
            EXPECT_TRUE(popup.IsWaiting());
            if (c.byKey)
                KeyStep(ScanCode::kReturn, [&] { popup.Step(); });
            else
                ClickStep([&] { popup.Step(); });
            ++clicks;
            if (!popup.IsShown())
                break;
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(popup.IsEnabled());
        EXPECT_EQ(popup.IsShown(), c.shownAfter);
    }
}

// While the popup waits for a click its page marker runs through its strip: three frames on
// the first picture, one on each of the next four, five on the last.
TEST_F(TutorialOverlayTest, ThePageMarkerShowsOnlyWhileThePopupWaits)
{
    const int frames[] = {0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5, 5};
    for (int blink = 0; blink < CTutorialPopup::kBlinkFrames; ++blink)
        EXPECT_EQ(CTutorialPopup::MarkerFrame(blink), frames[blink / 3]) << blink;
    // The marker's place in frame 0 of a popup at (260, 300): its right end 32 in, its
    // bottom 16 up.
    const int mx = 260 + TutorialDataWriter::kFrameWidth - 32 - TutorialDataWriter::kMarkerSize + 2;
    const int my = 300 + TutorialDataWriter::kFrameHeights[0] / 2 - 16 - TutorialDataWriter::kMarkerSize + 2;
    for (bool click : {true, false}) {
        SCOPED_TRACE(click);
        CTutorialPopup popup(1, 0, Widgets());
        popup.Show(260, 300, "Hi", -1, click);
        ASSERT_GT(DrawPage(popup), 0);
        for (int i = 0; i < 5; ++i) {
            popup.Step();
            Clear();
            popup.Draw(&screen);
            const uint32_t marker = TutorialDataWriter::PopupColour(CTutorialPopup::kPageMarker) +
                                    0x10u * CTutorialPopup::MarkerFrame(popup.blink);
            EXPECT_EQ(Pixel(mx, my), click ? marker : TutorialDataWriter::PopupColour(0)) << popup.blink;
        }
    }
}

TEST_F(TutorialOverlayTest, TheAckTokenClearsWhenItsCardIsConfirmed)
{
    CTutorialOverlay overlay(Widgets());
    CCardSprite sprite(1);
    Duel().popupAnswer = 0xBEEF;
    struct Case {
        const char* what;
        uint16_t location;
        bool confirm;
        bool cleared;
        bool highlighted;
    };
    // Bit of a card: index + pile + 16 x side.
    const uint32_t token = 1u << (2 + 5 + 16) | 1u << 3;
    const Case cases[] = {
        {"a card of the mask, no confirm", Make(1, 5, 2), false, false, true},
        {"a card outside the mask, confirmed", Make(1, 5, 1), true, false, false},
        {"a hand card past the 32 bits", Make(1, 11, 20), true, false, false},
        {"a card of the mask, confirmed", Make(0, 0, 3), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlay.PostAckToken(token);
        sprite.SetLocation(c.location);
        CardSpriteHover::Set(&sprite, false);
        Duel().pointerInputFlags = c.confirm ? kInputConfirm : 0;
        overlay.Update();
        EXPECT_EQ(overlay.AckToken() == 0, c.cleared);
        EXPECT_EQ(CardSpriteHover::Highlight(), c.highlighted);
    }
    EXPECT_EQ(Duel().popupAnswer, 3) << "the bit number is the answer";
    // No card under the pointer: nothing happens, whatever is pressed.
    overlay.PostAckToken(token);
    CardSpriteHover::Set(nullptr, false);
    overlay.Update();
    EXPECT_EQ(overlay.AckToken(), token);
    Duel().pointerInputFlags = 0;
    EXPECT_EQ(CTutorialOverlay::PickBit(Make(1, 15, 0)), 31);
    EXPECT_EQ(CTutorialOverlay::PickBit(Make(1, 15, 1)), -1);
}

// The guide aims its record and the duel screen's spot; it holds the lesson while its pointer
// comes in or goes, not while it rests on the spot.
TEST_F(TutorialOverlayTest, TheGuidePointsAtAPointOrARectangle)
{
    CDuelTransition transition;
    transition.stage = &stage;
    CTutorialGuide guide;
    EXPECT_EQ(DuelGuide::Current(), &guide.record);

    guide.PointAt(300, 200, 40);
    EXPECT_EQ(guide.record.mode, DuelGuide::kModePoint);
    EXPECT_EQ(guide.record.x, 300);
    EXPECT_EQ(guide.record.y, 200);
    EXPECT_EQ(guide.record.halfWidth, 40);
    EXPECT_EQ(guide.record.halfHeight, 40);
    EXPECT_EQ(guide.record.lengthFrames, 32);
    EXPECT_TRUE(guide.IsEnabled()) << "asked, not yet started";
    EXPECT_EQ(guide.shown, 0) << "shown from the next frame";
    int frames = 0;
    do {
        guide.Step();
        ++frames;
    } while (guide.IsEnabled() && frames < 100);
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(guide.shown, 1);
    EXPECT_EQ(guide.record.progress, 256);
    EXPECT_TRUE(transition.requestedDirection);
    EXPECT_EQ(transition.kind, CDuelTransition::kSpotCircle);
    EXPECT_EQ(transition.centreX, 300);
    EXPECT_EQ(transition.centreY, 200);
    EXPECT_EQ(transition.size, 40);

    // Resting on its spot it shows the closed spot in place of the duel screen's frame.
    CSurface* spot = dynamic_cast<CSurface*>(stage.LayerSurface(2));
    ASSERT_NE(spot, nullptr);
    spot->SetFillColor(MakeColorRef(10, 200, 30));
    spot->Fill(nullptr);
    Clear();
    guide.Draw(&screen);
    EXPECT_EQ(Pixel(400, 300), 0x0AC81Eu);

    // Aimed again while busy: the target moves, no new animation starts.
    guide.PointRect(100, 100, 5, 6);
    EXPECT_EQ(guide.record.mode, DuelGuide::kModePoint);
    EXPECT_EQ(guide.record.halfHeight, 6);
    EXPECT_FALSE(guide.IsEnabled());

    guide.Hide();
    frames = 0;
    do {
        guide.Step();
        ++frames;
    } while (guide.record.busy && frames < 100);
    EXPECT_EQ(frames, 32);
    EXPECT_FALSE(guide.IsEnabled());
    EXPECT_EQ(guide.record.active, 0);
    Clear();
    guide.Draw(&screen);
    EXPECT_EQ(Pixel(400, 300), 0u) << "hidden, it draws nothing";

    transition.requestedDirection = false;
    transition.shownDirection = false;
    guide.PointRect(400, 300, 100, 50);
    guide.Step();
    EXPECT_EQ(guide.record.mode, DuelGuide::kModeRect);
    EXPECT_EQ(transition.kind, CDuelTransition::kSpotBox);
    EXPECT_EQ(transition.size, 100);
    EXPECT_EQ(transition.height, 50);
}

TEST_F(TutorialOverlayTest, ThePortraitFadesAndSlidesInAndOut)
{
    CTutorialBustup bustup;
    EXPECT_EQ(CTutorialBustup::SlideOffset(0, 200), 200);
    EXPECT_EQ(CTutorialBustup::SlideOffset(256, 200), 0);
    EXPECT_LT(CTutorialBustup::SlideOffset(192, 200), CTutorialBustup::SlideOffset(64, 200));
    bustup.Show(5);
    EXPECT_EQ(bustup.visible, 0) << "no such side";
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        bustup.Show(side);
        int frames = 0;
        while (bustup.IsEnabled() && frames < 100) {
            bustup.Step();
            ++frames;
        }
        EXPECT_EQ(frames, 16);
        bustup.blinkFrame = 0;
        Clear();
        bustup.Draw(&screen);
        const int x = side ? 800 - TutorialDataWriter::kPortraitWidth + 2 : 2;
        EXPECT_EQ(Pixel(x, 600 - TutorialDataWriter::kPortraitHeight + 2), TutorialDataWriter::PortraitColour(side));
        bustup.Hide();
        EXPECT_TRUE(bustup.IsEnabled());
        frames = 0;
        while (bustup.IsEnabled() && frames < 100) {
            bustup.Step();
            ++frames;
        }
        EXPECT_EQ(frames, 16);
        EXPECT_EQ(bustup.enabled, 0);
    }
}

// The scene's overlay: backgrounds by number (the first command of a lesson included), and
// what it asks of the duel screen's passes.
TEST_F(TutorialOverlayTest, BackgroundsByNumberAndThePassTheyNeed)
{
    struct Case {
        int first; // a first command 256 with this picture; -1: none
        int set;   // then SetBackground
        int shown;
        uint32_t pass;
    };
    const int count = TutorialDataWriter::kBackgrounds;
    const Case cases[] = {
        {-1, 1, 1, 8},  {-1, count, count, 8}, {-1, count + 1, 0, 1}, {-1, 0, 0, 1},
        {-1, -1, 0, 1}, {2, -2, 2, 8},         {9, -2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", set " << c.set);
        record.commands.clear();
        record.cursor = 0;
        if (c.first >= 0)
            record.commands.push_back({256, static_cast<uint16_t>(c.first), 0, 0});
        Start(kSetupTutorial);
        auto* overlay = dynamic_cast<CTutorialOverlay*>(scene->TutorialOverlay());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(&DuelTutorial::Get(), overlay);
        EXPECT_EQ(DuelTutorial::Get().BackgroundCount(), count);
        if (c.set != -2)
            DuelTutorial::Get().SetBackground(c.set);
        EXPECT_EQ(overlay->background, c.shown);
        EXPECT_EQ(scene->PassMask(), c.pass);
        Clear();
        overlay->Draw(&screen);
        EXPECT_EQ(Pixel(5, 5), c.shown ? TutorialDataWriter::BackgroundColour(c.shown - 1) : 0u);
        if (c.shown) {
            // Not while the guide is busy.
            overlay->guide.record.busy = 1;
            Clear();
            overlay->Draw(&screen);
            EXPECT_EQ(Pixel(5, 5), 0u);
            overlay->guide.record.busy = 0;
        }
    }
    scene.reset();
    EXPECT_EQ(dynamic_cast<CTutorialOverlay*>(&DuelTutorial::Get()), nullptr) << "the stand-in is back";
    EXPECT_EQ(DuelGuide::Current(), nullptr);
}

TEST_F(TutorialOverlayTest, TheExpectedPickMarksItsCardWithItsAction)
{
    Start(kSetupTutorial);
    auto* overlay = dynamic_cast<CTutorialOverlay*>(scene->TutorialOverlay());
    ASSERT_NE(overlay, nullptr);
    CCardSprite sprite(1);
    sprite.SetLocation(Make(0, 5, 2));
    CardSpriteHover::Set(&sprite, false);
    cursor.pictureOverride = 9;
    overlay->Update();
    EXPECT_EQ(cursor.pictureOverride, 9) << "nothing expected: the cursor is left alone";

    DuelTutorial::Get().SetExpectedPick(3, Make(0, 5, 2));
    overlay->Update();
    EXPECT_TRUE(CardSpriteHover::Highlight());
    EXPECT_EQ(cursor.pictureOverride, 4) << "the action's cursor";
    for (uint16_t elsewhere : {Make(1, 5, 2), Make(0, 0, 2), Make(0, 5, 3)}) {
        sprite.SetLocation(elsewhere);
        CardSpriteHover::Set(&sprite, false);
        overlay->Update();
        EXPECT_FALSE(CardSpriteHover::Highlight()) << elsewhere;
        EXPECT_EQ(cursor.pictureOverride, 0) << elsewhere;
    }
}

} // namespace
