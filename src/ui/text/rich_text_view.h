#pragma once
#include <cstdint>
#include <vector>

#include "gfx/surface.h"
#include "ui/text/text_layout.h"

// The rich text box of Japanese: wraps marked-up text character by character (a double-byte
// character counts as one) and lets one ideographic full stop or comma per line hang past
// the right edge rather than start a line. The canvas and the drawing come from the derived
// view.
class CRichTextView {
public:
    CRichTextView() = default;

    virtual CSurface* GetCanvas() = 0;
    virtual ~CRichTextView() = default;
    // Called for every character of a page that Layout replays with drawing asked for.
    virtual void OnCharPlaced(const CTextLayout& layout, int32_t character, const Rect& rect) = 0;
    virtual void CreateCanvas(int32_t width, int32_t height) = 0;
    virtual void DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y) {}

    // 0 when the page was laid out, 3 at a malformed FONT tag, -1 when a character cannot be
    // measured.
    int Layout(bool draw);
    // Scans from the start of the text until at least offset bytes are read and makes that
    // the initial layout: 0, or 1 at a malformed FONT tag (the initial layout unchanged).
    int SeekTo(int32_t offset);
    void ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text);

    void SetNoLineStart(const String& characters) { noLineStart_ = characters; }
    const CTextLayout& Initial() const { return initial_; }
    const CTextLayout& Working() const { return working_; }

protected:
    int NextChar(int32_t& character);
    int MeasureChar(Rect& rect);
    bool IsNoLineStart(int32_t character) const;

    CTextLayout initial_;
    CTextLayout working_;
    std::vector<Rect> rects_;
    String noLineStart_;
    PushedResult pushed_;
    int32_t lastChar_ = 0;
};

// The Japanese view with a display surface as its canvas, behind the text box interface.
class CSurfaceTextView : public CRichTextView, public CLocalizedTextBox {
public:
    CSurfaceTextView();

    CSurface* GetCanvas() override { return &canvas_; }
    void OnCharPlaced(const CTextLayout& layout, int32_t character, const Rect& rect) override;
    void CreateCanvas(int32_t width, int32_t height) override;
    void DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y) override;

    void SetLayout(const CTextLayout& layout) override { initial_ = layout; }
    void Layout() override;
    // Up to 4 x n characters; a negative n draws the rest of the page.
    void Draw(int32_t n) override;
    bool IsFinished() override { return !ready_; }
    bool HasMoreText() override { return working_.cursor && *working_.cursor != '\0'; }
    void Commit() override { initial_ = working_; }
    const std::vector<Rect>& GetRects() override { return rects_; }
    void ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text) override
    {
        CRichTextView::ApplyRunStyle(style, layout, text);
    }

    // One character as a text picture in the run style, at rect's top-left.
    void DrawChar(const CTextLayout& layout, int32_t character, Rect& rect);
    const CTextLayout& LastPlacedLayout() const { return placedLayout_; }

private:
    CSurface canvas_;
    CTextLayout placedLayout_;
    size_t next_ = 0;
    bool ready_ = false;
};
