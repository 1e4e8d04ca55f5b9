#pragma once
#include <cstdint>
#include <vector>

#include "gfx/surface.h"
#include "ui/text/text_layout.h"

// The rich text box of the Western languages: wraps marked-up text word by word into lines
// of the layout width, shrinks a word wider than a line, and draws the page word by word.
// The canvas and the drawing of a word come from the derived box.
class CRichTextBox : public CLocalizedTextBox {
public:
    CRichTextBox() = default;
    ~CRichTextBox() override = default;

    void SetLayout(const CTextLayout& layout) override { initial_ = layout; }
    void Layout() override;
    void Draw(int32_t n) override { DrawWords(n); }
    // The next n words of the laid-out page; a negative n draws the rest.
    void DrawWords(int32_t n);
    bool IsFinished() override { return !ready_; }
    bool HasMoreText() override { return working_.cursor && *working_.cursor != '\0'; }
    void Commit() override { initial_ = working_; }
    const std::vector<Rect>& GetRects() override { return rects_; }
    void ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text) override;

    virtual CSurface* GetCanvasSurface() = 0;
    // Draws text at rect's top-left and sets rect's right and bottom to what was drawn.
    virtual void DrawTextRun(const CTextLayout& layout, const String& text, Rect& rect) = 0;
    virtual void DrawTextRunFit(const CTextLayout& layout, const String& text, Rect& rect) = 0;
    virtual void CreateCanvas(int32_t width, int32_t height) = 0;
    virtual void DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y) {}

    const CTextLayout& Initial() const { return initial_; }
    const CTextLayout& Working() const { return working_; }

protected:
    int NextChar(int32_t& character);
    // The next word without measuring it: 1, 2 or 3 when the scanner gave no character (no
    // word), else 0 and the code that ended the word in endCode (0 at a word boundary).
    int CollectWord(String& word, int& endCode);
    // The next word measured in rect: 1, 2 or 3 without a word (3 also when it cannot be
    // measured), else the negated code that ended it.
    int ReadWord(Rect& rect);

    CTextLayout initial_;
    CTextLayout working_;
    std::vector<Rect> rects_;
    PushedResult pushed_;
    uint8_t lastChar_ = 0;
    bool ready_ = false;
    size_t next_ = 0;
};

// The Western box with a display surface as its canvas.
class CSurfaceTextBox : public CRichTextBox {
public:
    CSurface* GetCanvas() override { return &canvas_; }
    CSurface* GetCanvasSurface() override { return &canvas_; }
    void DrawTextRun(const CTextLayout& layout, const String& text, Rect& rect) override;
    void DrawTextRunFit(const CTextLayout& layout, const String& text, Rect& rect) override;
    void CreateCanvas(int32_t width, int32_t height) override;
    void DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y) override;

private:
    CSurface canvas_;
};

// Draws text in the run style of layout, xOffset into its picture, onto canvas at rect's
// top-left; with fit smaller one size at a time (not below 2) while it is as wide as the
// layout or wider. rect's right and bottom become those of the picture drawn. The Japanese
// view draws its characters with it too.
void DrawFittedRun(CSurface& canvas, const CTextLayout& layout, const String& text, Rect& rect, bool fit,
                   int32_t xOffset);
// The entry's picture part at (x + dx, y + dy): a plain copy when opaque, else keyed.
void DrawPictureEntry(CSurface& canvas, const TextPictureEntry& entry, int32_t x, int32_t y);
