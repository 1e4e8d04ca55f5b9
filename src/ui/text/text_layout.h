#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "fs/path.h"
#include "gfx/geometry.h"
#include "gfx/pixel_format.h"

class CSurface;
class CTextStyle;

// The layout record of marked-up text: the area, the running style with its stacks, and
// the progress through a zero-terminated text that the record points into and does not own.
class CTextLayout {
public:
    CTextLayout() = default;
    virtual ~CTextLayout() = default;
    CTextLayout(const CTextLayout&) = default;
    CTextLayout& operator=(const CTextLayout&) = default;

    // Base size and size n, line height n + line gap.
    void SetFontSize(int32_t n);
    void SetAnchor(const char* text)
    {
        cursor = text;
        start = text;
    }
    int32_t GetProgress() const { return cursor && start ? static_cast<int32_t>(cursor - start) : 0; }
    void Seek(int32_t n) { cursor = start ? start + n : nullptr; }
    void Assign(const CTextLayout& other) { *this = other; }

    int32_t width = 640;
    int32_t lineGap = 2;
    int32_t lineHeight = 30;
    int32_t wordSpacing = 4;
    ColorRef shadowColour = kNoColor;
    int32_t baseSize = 28;
    int32_t face = 0;
    int32_t size = 28;
    ColorRef colour = 0xFFFFFF;
    std::vector<int32_t> faceStack;
    std::vector<int32_t> sizeStack;
    std::vector<int32_t> colourStack;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    int32_t alignment = 0;         // 0 left, 1 centred, 2 right
    int32_t verticalAlignment = 0; // 0 bottom, 1 centred, 2 top
    int32_t lineCount = 1;
    const char* cursor = nullptr;
    const char* start = nullptr;
};

// The markup of texts: "<BR>", "</P>", "<HR>", "<B>", "</B>", "<FONT size=".." color="..">",
// "</FONT>", in any letter case.
namespace Markup {

enum : int {
    kScanChar = 0,      // a character was read
    kScanLineBreak = 1, // "<BR>" or "</P>"
    kScanEnd = 2,       // the end of the text, or "<HR>"
    kScanBadTag = 3,    // a FONT tag cut short or with a malformed value
};

// Font sizes are kept within this many pixels either way, so that no size step overflows and
// shrinking a word to fit never runs long.
inline constexpr int32_t kMaxSize = 256;

// The size for a FONT size step n on base size base.
int32_t SizeForStep(int32_t base, int32_t n);

// Reads the next character or tag at the layout's cursor, applying the tags to the layout.
// doubleByte: a lead byte takes its trail byte (code lead + trail x 256) and tags are tried
// at every position, so that blanks right before a tag go with it. Never reads past the
// terminating zero and never moves over it.
int Scan(CTextLayout& layout, bool doubleByte, int32_t& character);

// The bytes of a scanned character (one, or two for a double-byte one).
String CharacterText(int32_t character);

} // namespace Markup

// A box's one pushed-back scanner result.
struct PushedResult {
    bool held = false;
    int32_t character = 0;
    int code = 0;
};

namespace Markup {

// The pushed-back result when one is held (and no longer), else the next Scan.
int ScanNext(PushedResult& pushed, CTextLayout& layout, bool doubleByte, int32_t& character);
// After a page's last drawn piece: takes the line breaks and the page end behind it, so that
// the next page starts after them; a character met instead is pushed back.
void TakePageEnd(PushedResult& pushed, CTextLayout& layout, bool doubleByte);

} // namespace Markup

// The style of a run of text under a layout record: bold 700 else 400, the size, face,
// colours and flags of the record, one-bit glyphs; back colour and shadow offset kept.
void ApplyLayoutRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text);

// The line placing both boxes share: rectangles appended to the current line at x 0, then
// placed by the line's alignment at the running y, each word's vertical alignment putting it
// within the line's height, each right edge 4 short of the measured width.
class LinePlacer {
public:
    void Append(const Rect& rect, int32_t verticalAlignment, const CTextLayout& layout);
    // atEnd: the page ends here, so an empty line adds no height.
    void Place(int32_t align, bool atEnd, const CTextLayout& layout);
    // A canvas of the widest right edge by y; 1 x 1 (and no rectangles) when either is 0.
    // True when there is something to draw.
    bool Finish(const std::function<void(int32_t, int32_t)>& createCanvas);
    bool LineEmpty() const { return line_.empty(); }
    int64_t LineWidth() const { return lineWidth_; }

    std::vector<Rect> rects;
    int64_t y = 0;
    int64_t widest = 0;

private:
    struct Placed {
        size_t index;
        int32_t verticalAlignment;
    };
    std::vector<Placed> line_;
    int64_t lineWidth_ = 0;
    int32_t lineHeight_ = 0;
};

// A picture part a box may draw beside its text.
struct TextPictureEntry {
    CSurface* surface = nullptr;
    Rect source;
    int32_t dx = 0;
    int32_t dy = 0;
    uint8_t opaque = 0;
};

// The text box of a language: lays marked-up text out page by page into its canvas and
// draws it step by step.
class CLocalizedTextBox {
public:
    virtual ~CLocalizedTextBox() = default;
    virtual void SetLayout(const CTextLayout& layout) = 0;
    virtual CSurface* GetCanvas() = 0;
    virtual void Layout() = 0;
    // The next n words (or 4 x n characters); a negative n draws the rest of the page.
    virtual void Draw(int32_t n) = 0;
    virtual bool IsFinished() = 0;
    virtual bool HasMoreText() = 0;
    virtual void Commit() = 0;
    virtual const std::vector<Rect>& GetRects() = 0;
    virtual void ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text) = 0;
};
