#include "ui/text/rich_text_box.h"

#include "ui/saturate.h"

#include <algorithm>

#include "ui/text/text_style.h"

namespace {

} // namespace

void CRichTextBox::ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text)
{
    ApplyLayoutRunStyle(style, layout, text);
}

int CRichTextBox::NextChar(int32_t& character) { return Markup::ScanNext(pushed_, working_, false, character); }

int CRichTextBox::CollectWord(String& word, int& endCode)
{
    endCode = Markup::kScanChar;
    int32_t ch = 0;
    const int code = NextChar(ch);
    if (code != Markup::kScanChar)
        return code;
    word.assign(1, static_cast<char>(ch));
    bool seenOther = ch != ' ' && ch != '-';
    for (;;) {
        const char last = word.back();
        // Leading blanks and hyphens belong to the word; after its first other character it
        // ends with a blank or hyphen, or before a tag.
        if (seenOther && (last == ' ' || last == '-'))
            break;
        if (seenOther && !pushed_.held && working_.cursor && *working_.cursor == '<')
            break;
        const int next = NextChar(ch);
        if (next != Markup::kScanChar) {
            endCode = next;
            break;
        }
        word += static_cast<char>(ch);
        if (ch != ' ' && ch != '-')
            seenOther = true;
    }
    return Markup::kScanChar;
}

int CRichTextBox::ReadWord(Rect& rect)
{
    lastChar_ = 0;
    rect = {};
    String word;
    int endCode = 0;
    const int code = CollectWord(word, endCode);
    if (code != Markup::kScanChar)
        return code;
    CTextStyle style;
    ApplyLayoutRunStyle(style, working_, word);
    int32_t n = working_.size;
    for (;;) {
        int32_t width = 0, height = 0;
        if (style.Measure(width, height) != 0)
            return Markup::kScanBadTag;
        // Shrinking stops at size 2 (or at once for a size that is already smaller).
        if (n <= 2 || width < working_.width) {
            rect = {0, 0, width, height};
            if (word.size() == 1)
                lastChar_ = static_cast<uint8_t>(word[0]);
            return -endCode;
        }
        --n;
        style.SetSize(n);
    }
}

void CRichTextBox::Layout()
{
    working_ = initial_;
    pushed_ = {};
    rects_.clear();
    ready_ = false;
    next_ = 0;
    LinePlacer placer;
    for (;;) {
        const int32_t align = working_.alignment;
        Rect rect;
        int code = ReadWord(rect);
        if (code <= 0) {
            // "." and "," may stick out past the right edge rather than start a line.
            const bool sticksOut = lastChar_ == '.' || lastChar_ == ',';
            if (!placer.LineEmpty() && placer.LineWidth() + rect.Width() > working_.width && !sticksOut)
                placer.Place(align, false, working_);
            placer.Append(rect, working_.verticalAlignment, working_);
            if (code == 0)
                continue;
            code = -code; // the break, end or bad tag that ended the word
        }
        if (code == Markup::kScanLineBreak || code == Markup::kScanEnd)
            placer.Place(align, code == Markup::kScanEnd, working_);
        if (code == Markup::kScanEnd)
            break;
        // A line break goes on with the next word; so does a malformed tag, which places no
        // word of its own.
    }
    rects_ = std::move(placer.rects);
    placer.rects.clear();
    if (!placer.Finish([this](int32_t w, int32_t h) { CreateCanvas(w, h); }) || rects_.empty()) {
        rects_.clear();
        return;
    }
    working_ = initial_;
    pushed_ = {};
    next_ = 0;
    ready_ = true;
}

void CRichTextBox::DrawWords(int32_t n)
{
    while (ready_ && n != 0) {
        String word;
        int endCode = 0;
        const int code = CollectWord(word, endCode);
        if (code == Markup::kScanEnd) {
            ready_ = false;
            return;
        }
        if (code != Markup::kScanChar)
            continue; // a line break or a malformed tag: nothing to draw
        if (next_ >= rects_.size()) {
            ready_ = false;
            return;
        }
        DrawTextRun(working_, word, rects_[next_]);
        ++next_;
        if (n > 0)
            --n;
        if (endCode == Markup::kScanEnd) {
            ready_ = false;
        } else if (next_ == rects_.size()) {
            // The page's last word: take the breaks and the page end behind it too, so that the
            // next page starts after them.
            Markup::TakePageEnd(pushed_, working_, false);
            ready_ = false;
        }
    }
}

void DrawFittedRun(CSurface& canvas, const CTextLayout& layout, const String& text, Rect& rect, bool fit,
                   int32_t xOffset)
{
    CTextImage image;
    ApplyLayoutRunStyle(image.Style(), layout, text);
    image.SetOffset(xOffset, 0);
    if (fit) {
        int32_t n = layout.size;
        int32_t width = 0, height = 0;
        image.Style().Measure(width, height);
        while (width >= layout.width && n > 2) {
            --n;
            image.Style().SetSize(n);
            image.Style().Measure(width, height);
        }
    }
    image.Render();
    canvas.BltFromImage32(image, rect.left, rect.top, nullptr, nullptr, nullptr);
    int32_t width = 0, height = 0;
    image.GetSize(width, height);
    rect.right = SaturateToInt32(int64_t(rect.left) + width);
    rect.bottom = SaturateToInt32(int64_t(rect.top) + height);
}

void DrawPictureEntry(CSurface& canvas, const TextPictureEntry& entry, int32_t x, int32_t y)
{
    if (!entry.surface)
        return;
    const int32_t px = SaturateToInt32(int64_t(x) + entry.dx);
    const int32_t py = SaturateToInt32(int64_t(y) + entry.dy);
    if (entry.opaque)
        canvas.Blt(entry.surface, px, py, &entry.source, nullptr, nullptr);
    else
        canvas.BltKeyed(entry.surface, px, py, &entry.source, nullptr, nullptr);
}

void CSurfaceTextBox::DrawTextRun(const CTextLayout& layout, const String& text, Rect& rect)
{
    DrawFittedRun(canvas_, layout, text, rect, true, 1);
}

void CSurfaceTextBox::DrawTextRunFit(const CTextLayout& layout, const String& text, Rect& rect)
{
    DrawFittedRun(canvas_, layout, text, rect, true, 1);
}

void CSurfaceTextBox::CreateCanvas(int32_t width, int32_t height) { canvas_.Recreate(width, height, false); }

void CSurfaceTextBox::DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y)
{
    DrawPictureEntry(canvas_, entry, x, y);
}
