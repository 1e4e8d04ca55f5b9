#pragma once
#include <cstdint>

#include "fs/path.h"
#include "gfx/surface.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/scroll_bar.h"

// The warning's text scroll bar: while a part of it is pressed the click is its alone. It has
// no pictures of its own: the thumb is drawn as a plain bar on the body.
class CWarningScrollBar : public CScrollBar {
public:
    static constexpr ColorRef kThumbColour = 0x606060;

    explicit CWarningScrollBar(const WidgetInput& input) : CScrollBar(input) {}
    void Update() override;
    int Draw(CCanvas* target) override;
};

// Lays a whole page of marked-up text out in the box and renders it, in the language's face at
// size 14, wrapped at width; a line height of 0 keeps the size's own. The text must outlive the box's
// use of it.
void LayOutMenuText(CLocalizedTextBox& box, const String& text, int32_t width, ColorRef colour, int32_t lineHeight = 0);

// The message box of the deck and replay screens: one message in marked-up text with a rule
// under it, scrolled when it is taller than the view, closed by its OK button, the cancel key
// or a right click. The opener polls `state` for 4 (closed) and then deletes it.
class CWarningDialog : public CDialog {
public:
    static constexpr int32_t kPriority = 3003;
    static constexpr int32_t kButtonPriority = 3004;
    static constexpr int32_t kTextSize = 14;
    static constexpr int32_t kTextWidth = 220;
    static constexpr ColorRef kTextColour = 0x101010;
    static constexpr int32_t kViewHeight = 97;
    static constexpr int32_t kBarX = 283, kBarY = 41;
    static constexpr int32_t kBarThickness = 16;

    CWarningDialog(const String& message, const WidgetInput& input, int32_t cx, int32_t cy);
    ~CWarningDialog() override;

    // The OK button anew and the message laid out; the pointer glides to the button.
    void SetText(const String& message);
    void Update() override;
    void Draw(CCanvas* target) override;
    void DrawBody();
    // Page 1 (nothing drawn) and the task switched off.
    void OnClosed() override;

    // Where the text stands in the body (the first frame entry's level, x * 1000 + y).
    int32_t TextX() const { return frames.GetLevel(0) / 1000; }
    int32_t TextY() const { return frames.GetLevel(0) % 1000; }
    int32_t TextHeight();

    int32_t bodyX = 0, bodyY = 0;
    CWarningScrollBar scrollBar;
    CImageButton okButton;
    String text;
    CLocalizedTextBoxRef textBox;
    CSurface body;
    // The index of the button chosen, -1 until one is.
    int32_t answer = -1;
};
