#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/owner_holder.h"
#include "fs/path.h"
#include "gfx/pixel_format.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/picture_list.h"
#include "ui/text/text_style.h"
#include "ui/widgets/widget_input.h"

class CCanvas;
class CScrollBar;

// One card's text: its name, the type line and ATK/DEF of a monster, its icons and its
// description, laid out once when the card changes and then revealed a step every frame,
// scrolled when it is taller than the panel. The screens' subclasses give the rectangle, the
// colours, the background and the scroll bar.
class CCardDetailPanel : public CTask {
public:
    static constexpr TaskMask kTaskMask = 1;
    static constexpr int32_t kPriority = -256;
    static constexpr int32_t kTextSize = 14;
    static constexpr char kStatsFormat[] = "Atk/%4d Def/%4d";

    explicit CCardDetailPanel(const WidgetInput& input);
    ~CCardDetailPanel() override;

    // The task's update and drawing.
    void Update() override { ScrollByInput(); }
    void Draw(CCanvas* canvas) override { DrawTask(canvas); }

    // The scroll bar's own update, then the wheel and the page keys.
    void ScrollByInput();
    // Refresh, the background, then the panel.
    virtual void DrawTask(CCanvas* canvas);
    virtual void UpdateScrollRange();
    // Lays the requested card's text out when it changed, else reveals one more step of it.
    virtual void Refresh();
    // The scroll bar, the stats line with the icons, and the text in its band.
    virtual void DrawPanel(CCanvas* canvas);
    virtual void DrawBackground(CCanvas* canvas) {}
    virtual void DrawStatsBacking(CCanvas* canvas, int32_t y) {}
    // 0 (or any index that is no card) clears the panel at the next draw.
    virtual void SetCard(int32_t card) { requested_ = card; }

    int32_t RequestedCard() const { return requested_; }
    int32_t ShownCard() const { return shown_; }
    const String& Markup() const { return markup_; }
    // The text's height in pixels, 0 while no card is shown.
    int32_t TextHeight();
    // The height the text shows in: the rectangle, less the stats line of a monster.
    int32_t VisibleHeight() const;
    CLocalizedTextBox& TextBox() { return textBox_; }
    CTextSurface& StatsLine() { return stats_; }
    CScrollBar* ScrollBar() const { return scrollBar_; }

    // Opens the fonts the stats line and the card text use, so that the first card shown
    // does not open them (nor the font system) inside a frame.
    void OpenFonts() const;

    // Texts laid out by every panel so far: once per card shown, never per frame.
    static uint64_t TextLayouts();

    int32_t statsHeight = 14;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    ColorRef nameColour = 0x00FFFF;
    ColorRef typeColour = 0x00FF00;
    ColorRef textColour = 0xFFFFFF;
    ColorRef statsColour = 0x00FFFF;

protected:
    // A shown index that has a card's texts and pictures.
    static bool IsCard(int32_t card);
    bool ShowsMonster() const;
    void SetScrollBar(CScrollBar* bar) { scrollBar_ = bar; }
    const WidgetInput& Input() const { return input_; }

    int32_t requested_ = 0;
    int32_t shown_ = -1;

private:
    void StyleStatsLine(CTextStyle& style) const;
    void RenderStatsLine();
    // The card text's layout over the markup (kept by the caller while the layout is used).
    void SetUpTextLayout(CTextLayout& layout, const String& markup) const;
    void BuildMarkup();
    void LayOutText();
    // Icon frame of a strip (its level is its frame count) at (x, y); nothing for a frame
    // outside the strip.
    void DrawIcon(CCanvas* canvas, int32_t strip, int32_t frame, int32_t x, int32_t y);

    WidgetInput input_;
    CFolderPictureList icons_;
    String markup_;
    COwnerHolder<CTextLayout> layout_;
    CLocalizedTextBoxRef textBox_;
    CTextSurface stats_;
    CScrollBar* scrollBar_ = nullptr;
};

// The COLORREF (red in the low byte) as marked-up text writes a colour: red x 65536 +
// green x 256 + blue in lower-case hexadecimal, without leading zeros.
String MarkupColour(ColorRef colour);
