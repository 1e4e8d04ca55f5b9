#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "fs/path.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/picture_list.h"
#include "ui/widgets/control.h"

class CCanvas;
class CSurface;

// The button of the message, yes/no and choice dialogs. Its pictures are one list shared by
// every live button: the first button made loads it, the last one destroyed frees it.
//
// The owner sets the button's origin with SetOffset (the dialog's centre) and its place with
// SetPosition relative to that origin; the pictures' levels move the place further. The button
// is drawn and hit-tested centred on origin + place (Centre()).
class CDuelDialogButton : public CControl {
public:
    // The button's picture group in the shared list.
    enum Kind : int32_t { kOk = 0, kYes = 1, kNo = 2, kOptionBar = 3 };
    // The entries of a kind k: 4k shape, 4k + 1 at rest, 4k + 2 under the pointer, 4k + 3
    // pressed; the option bar's glow and pressed bar; the click flash's four frames.
    enum Picture : int32_t {
        kShape = 0,
        kRest = 1,
        kHover = 2,
        kPressed = 3,
        kBarSeparator = 13,
        kBarSeparatorLit = 14,
        kBarGlow = 15,
        kBarPressed = 16,
        kFirstFlash = 17,
    };
    static constexpr int32_t kFlashStart = 256;
    static constexpr int32_t kMaxHoverFrames = 255;

    CDuelDialogButton(int32_t kind, int32_t optionIndex, const WidgetInput& input);
    ~CDuelDialogButton() override;

    // The place relative to the origin; the shape's level moves it across, the rest picture's
    // level down.
    void SetPosition(int32_t newX, int32_t newY) override;
    int Draw(CCanvas* target) override;
    // The shape picture's alpha under the pointer is not 0.
    virtual bool HitTest();
    // Press, move-off and release handling for this frame; whether the pointer is over it.
    virtual bool Update();

    // Clicked, and the click flash starts (Enter clicks too).
    void Click();
    bool IsFlashing() const { return flash != 0; }
    // Where the button is drawn on screen: origin + place.
    ScreenPoint Centre() const { return {dx + x, dy + y}; }
    // The shared list, loaded while a button lives (null otherwise).
    static CFolderPictureList* Pictures();
    // The list file for a language letter: "duel/dialog/button_" + letter + ".txt", or
    // "duel/dialog/button_.txt" without a letter.
    static String ListFile(char letter);

    uint8_t shown = 1;
    uint8_t pressed = 0;
    uint8_t clicked = 0;
    int32_t hoverFrames = 0;
    int32_t flash = 0;
    int32_t kind;
    int32_t optionIndex;

private:
    int32_t Entry(int32_t picture) const { return 4 * kind + picture; }
    void DrawButton(CCanvas* target);
    void DrawOptionBar(CCanvas* target);

    bool over_ = false;
};

// The base of the duel dialogs: a frame from "duel/dialog/dialog.txt" sized to its marked-up
// message, dropped in from above the screen with a bounce, the message drawn out one step per
// frame, and a rise off the top when it closes. Hit-tested by the frame pictures' alpha.
//
// A derived dialog's constructor calls Init (and SetSize again with its extra height when it
// has no button row); its Update starts with CDuelDialog::Update and its Draw with
// CDuelDialog::Draw, adding its own parts only when open (fade 0).
class CDuelDialog : public CDuelPopup {
public:
    static constexpr int32_t kCentreX = 525;
    static constexpr int32_t kCentreY = 300;
    // Message ids below this are dialog texts; Init takes them in place of a string.
    static constexpr int32_t kMessageIdLimit = 0x20000;
    static constexpr int32_t kButtonRowHeight = 40;
    // Added to the text's height, and the text's distance from the dialog's top.
    static constexpr int32_t kTextPadding = 12;
    static constexpr int32_t kTextTop = 6;
    static constexpr int32_t kFontSize = 18;
    static constexpr int32_t kLineHeight = 8;
    static constexpr int32_t kWrapInset = 8;
    // The frame list's entries.
    enum Frame : int32_t { kFrameBody = 0, kFrameBottom = 1 };

    explicit CDuelDialog(const WidgetInput& input);
    ~CDuelDialog() override;

    // A dialog text by message id (an id without a text gives an empty message).
    void Init(int32_t messageId, int32_t withButtonRow);
    // The message as given; "<HR>" is appended so that it is one page.
    void Init(const String& message, int32_t withButtonRow);

    void Update() override;
    void Draw(CCanvas* canvas) override;
    // The width comes from the frame picture; the height is made even and grows by the button
    // row. Never negative.
    void SetSize(int32_t newWidth, int32_t newHeight) override;
    bool HitTest() override;
    // The frame with its centre at (x, y), moved by offset's y when given.
    virtual void DrawFrame(CCanvas* canvas, int32_t x, int32_t y, const ScreenPoint* offset);
    // The frame alone, moved by SlideOffset(fade).
    virtual void DrawSliding(CCanvas* canvas);

    // The vertical offset of the frame while fading: the fall (256..129), the bounce
    // (128..1), the rise (0..-256).
    static int32_t SlideOffset(int32_t fade);

    // The layout numbers of the frame: the side margin (2 x level / 1000 of entry 0), the header
    // above the top edge (level mod 1000) and the bottom cap's reach above the bottom edge.
    int32_t FrameInset() const;
    int32_t HeaderHeight() const;
    int32_t BottomCapReach() const;
    // The text box's canvas size (0 x 0 without one).
    int32_t TextWidth();
    int32_t TextHeight();
    // The wrap width the text was laid out with.
    int32_t WrapWidth() const { return wrapWidth_; }

    String text;
    int32_t buttonRow = 0;
    CLocalizedTextBoxRef textBox;
    CFolderPictureList framePictures;

protected:
    // The answer is held; the popup closes once CanClose agrees.
    void Answer(int32_t value)
    {
        result = value;
        answered = 1;
    }
    // Declines before ever being shown (the right button held as the question is built): the
    // answer goes to the rules now and the task ends.
    void DeclineAtOnce(int32_t value);
    // The right button is held now.
    bool RightHeld() const;
    // A right-button release or Esc this frame; consumes it when found.
    bool TakeCancel(CGameMouse& mouse);
    // Whether an input action triggered this frame.
    bool Triggered(int action) const;
    // The pointer glides to (x, y) at once, or only when the keyboard moved last (focus).
    void GlideTo(int32_t gx, int32_t gy) const;
    void FocusGlideTo(int32_t gx, int32_t gy) const;
    // The text box's picture at its place below the dialog's top edge.
    void DrawText(CCanvas* canvas);
    // The dialog's top and bottom edges on screen.
    int32_t Top() const { return centreY - height / 2; }
    int32_t Bottom() const { return centreY + height - height / 2; }

private:
    void LayOut();

    int32_t wrapWidth_ = 0;
    COwnerHolder<CTextLayout> layout_;
};
