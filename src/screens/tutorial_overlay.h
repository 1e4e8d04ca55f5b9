#pragma once
#include <cstdint>

#include "app/task.h"
#include "duel/rules/links/duel_screen_link.h"
#include "fs/path.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/picture_list.h"
#include "ui/widgets/widget_input.h"

class CCanvas;

// The tutorial's widgets step once per frame when their owner calls Step, whatever task pass
// runs (a lesson may show the portrait over a background, where the duel screen runs only the
// overlay's pass); their task masks say only in which passes they draw.

// A text balloon: a frame picture sized to the text, an arrow pointing off one of its edges,
// and the text revealed word by word, page by page. The description popups of the tutorial,
// its lesson texts and the LAN duel's message balloons are all one of these.
class CTutorialPopup : public CTask {
public:
    static constexpr ColorRef kTextColour = 0x080808;
    static constexpr int32_t kTextSize = 24;
    // The text is this much narrower than frame picture 0; it starts half of it in.
    static constexpr int32_t kTextInset = 64;
    static constexpr int32_t kArrowOffset = 32;
    static constexpr int32_t kBlinkFrames = 36;
    static constexpr int32_t kMarkerStepFrames = 3;
    static constexpr int32_t kMarkerStripFrames = 6;
    enum Picture : int32_t {
        kFrameSmall = 0,
        kFrameMedium = 1,
        kFrameLarge = 2,
        kFirstArrow = 3,
        kPageMarker = 7,
        kArrowUp = 8,
        kArrowDown = 9,
    };
    static constexpr int32_t kNoArrow = -1;

    CTutorialPopup(TaskMask mask, int32_t priority, const WidgetInput& input);
    ~CTutorialPopup() override;

    // Loads "tutorial/popup.txt" (once) and shows the text with its left edge at x and its
    // middle at y.
    void Show(int32_t x, int32_t y, const String& text, int32_t arrow, bool clickToClose);
    void Hide();
    // True while the page is still being drawn, or while the popup waits for a click.
    bool IsEnabled() const override;
    void Update() override {}
    void Draw(CCanvas* canvas) override;
    // One frame: reveals a word; a click or Enter while it waits turns the page or closes it.
    void Step();

    bool IsShown() const { return shown != 0; }
    // Click-to-close, or a finished page with another behind it.
    bool IsWaiting() const { return shown && (clickToClose || (pageDrawn_ && morePages_)); }
    bool PageDrawn() const { return pageDrawn_; }
    const String& Text() const { return text_; }
    // The frame picture for the page's text height, by the levels of the three frame entries.
    int32_t FramePicture();
    // The frame's top-left on screen, and where the arrow picture goes (none: no arrow).
    ScreenPoint FrameOrigin();
    bool ArrowPlace(int32_t& picture, ScreenPoint& at);
    // The page marker's frame in its strip for a blink count.
    static int32_t MarkerFrame(int32_t blink);
    int32_t TextHeight();

    uint8_t shown = 0;
    uint8_t clickToClose = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t arrow = kNoArrow;
    int32_t blink = 0;
    CFolderPictureList pictures;

private:
    void LayOutPage();
    void Refresh();
    void TurnPage();
    bool ClickedThisFrame();

    WidgetInput input_;
    String text_;
    COwnerHolder<CTextLayout> layout_;
    CLocalizedTextBoxRef textBox_;
    bool pageDrawn_ = true;
    bool morePages_ = false;
};

// The guide's portrait at one side of the screen: it fades in and slides in from its edge,
// blinks now and then, and fades out again.
class CTutorialBustup : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 1792;
    static constexpr int32_t kFadeStep = 16;
    static constexpr int32_t kFadeFull = 256;
    static constexpr uint32_t kBlinkChance = 0x3f;
    static constexpr int32_t kBlinkFrames = 6;
    enum Picture : int32_t { kPortrait = 0, kEyesHalf = 1, kEyesShut = 2 };

    CTutorialBustup();
    ~CTutorialBustup() override;

    // 0 left ("tutorial/bustup_l.txt"), 1 right ("tutorial/bustup_r.txt"); other sides show
    // nothing.
    void Show(int32_t newSide);
    void Hide() { visible = 0; }
    // True while it fades in or out.
    bool IsEnabled() const override;
    void Update() override {}
    void Draw(CCanvas* canvas) override;
    void Step();
    // How far the portrait stands off its resting place towards its edge, for a fade level.
    static int32_t SlideOffset(int32_t fade, int32_t width);
    // Where the portrait rests: entry 0's level packs x * 1000 + y; without one it stands at
    // the bottom of its side.
    ScreenPoint RestingPlace();

    int32_t side = 0;
    uint8_t visible = 0;
    int32_t fade = 0;
    int32_t blinkFrame = 0;
    CFolderPictureList pictures;

private:
    int32_t loadedSide_ = -1;
};

// The pointing guide of a lesson: it aims the guide record, has the duel screen's transition
// darken all but the spot it points at, and while the spot is closed shows it in place of the
// duel screen's own frame.
class CTutorialGuide : public CTask {
public:
    static constexpr TaskMask kMask = 2;
    // Below the overlay, so that the popup and the portrait stay over the spot.
    static constexpr int32_t kPriority = -512;
    static constexpr int32_t kProgressFull = 256;
    static constexpr int32_t kModePortrait = 3;
    static constexpr int32_t kModeSummonPortrait = 6;

    CTutorialGuide();
    ~CTutorialGuide() override;

    void PointAt(int32_t px, int32_t py, int32_t size);
    void PointRect(int32_t px, int32_t py, int32_t halfWidth, int32_t halfHeight);
    void Hide();
    // True while the pointer's animation runs, in or out; a guide resting on its spot holds
    // nothing up.
    bool IsEnabled() const override;
    void Update() override {}
    void Draw(CCanvas* canvas) override;
    void Step();

    uint8_t shown = 0;
    uint8_t requestedShown = 0;
    DuelGuideRecord record;

private:
    void Aim(int32_t mode, int32_t px, int32_t py, int32_t halfWidth, int32_t halfHeight);
};

// The overlay of a tutorial lesson: the portrait, the text popup and the pointing guide, the
// lesson's backgrounds, the pick it expects and the token it waits on. While it lives it is the
// duel's tutorial (DuelTutorial) and its guide record the duel's guide.
class CTutorialOverlay : public CTask, public IDuelTutorial {
public:
    static constexpr TaskMask kMask = 11;
    static constexpr int32_t kPriority = -256;
    // The popup draws in every pass the overlay runs, over the board.
    static constexpr int32_t kPopupPriority = 1800;
    static constexpr TaskMask kBackgroundPass = 8;
    static constexpr TaskMask kNormalPass = 1;

    explicit CTutorialOverlay(const WidgetInput& input);
    ~CTutorialOverlay() override;

    bool IsEnabled() const override;
    void Update() override;
    void Draw(CCanvas* canvas) override;

    // IDuelTutorial.
    void ShowBustup(int side) override { bustup.Show(side); }
    void HideBustup() override { bustup.Hide(); }
    void ShowPopup(int px, int py, const char* text, int mark, bool clickToClose) override;
    void HidePopup() override { popup.Hide(); }
    void PointAt(int px, int py, int size) override { guide.PointAt(px, py, size); }
    void PointRect(int px, int py, int halfWidth, int halfHeight) override
    {
        guide.PointRect(px, py, halfWidth, halfHeight);
    }
    void HideGuide() override { guide.Hide(); }
    void SetExpectedPick(int action, uint16_t location) override;
    void PostAckToken(uint32_t token) override { pickMask = token; }
    uint32_t AckToken() override { return pickMask; }
    // A number the list does not hold shows no background.
    void SetBackground(int n) override;
    int BackgroundCount() override { return backgrounds.GetCount(); }
    bool IsIdle() override { return !IsEnabled(); }

    // The pick mask's bit of a hovered card: index + pile + 16 x side; -1 past the 32 bits.
    static int32_t PickBit(uint16_t location);

    CFolderPictureList backgrounds;
    int32_t background = 0;
    int32_t expectedAction = 0;
    uint16_t expectedLocation = 0;
    uint32_t pickMask = 0;
    CTutorialBustup bustup;
    CTutorialPopup popup;
    CTutorialGuide guide;

private:
    void StepPick();
    void StepExpectedPick();
};

// Installs the overlays of the duel screen: the tutorial overlay, the LAN duel's message
// balloons and their text slots.
void InstallDuelOverlays();
