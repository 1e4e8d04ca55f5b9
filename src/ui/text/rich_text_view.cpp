#include "ui/text/rich_text_view.h"

#include "platform/code_page.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/text_style.h"

void CRichTextView::ApplyRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text)
{
    ApplyLayoutRunStyle(style, layout, text);
}

int CRichTextView::NextChar(int32_t& character) { return Markup::ScanNext(pushed_, working_, true, character); }

int CRichTextView::MeasureChar(Rect& rect)
{
    rect = {};
    int32_t ch = 0;
    const int code = NextChar(ch);
    lastChar_ = ch;
    if (code != Markup::kScanChar)
        return code;
    CTextStyle style;
    ApplyLayoutRunStyle(style, working_, Markup::CharacterText(ch));
    int32_t width = 0, height = 0;
    if (style.Measure(width, height) != 0)
        return -1;
    rect = {0, 0, width, height};
    return Markup::kScanChar;
}

bool CRichTextView::IsNoLineStart(int32_t character) const
{
    for (size_t i = 0; i < noLineStart_.size();) {
        int32_t listed = static_cast<uint8_t>(noLineStart_[i]);
        const bool lead = Platform::IsLeadByte(static_cast<uint8_t>(listed), Platform::kCodePageJapanese);
        if (lead && i + 1 < noLineStart_.size()) {
            listed |= static_cast<uint8_t>(noLineStart_[i + 1]) << 8;
            i += 2;
        } else {
            ++i;
        }
        if (listed == character)
            return true;
    }
    return false;
}

int CRichTextView::Layout(bool draw)
{
    working_ = initial_;
    pushed_ = {};
    rects_.clear();
    LinePlacer placer;
    bool hung = false;
    for (;;) {
        const int32_t align = working_.alignment;
        Rect rect;
        const int code = MeasureChar(rect);
        const bool overflow = placer.LineWidth() + rect.Width() > working_.width;
        if (code == Markup::kScanChar && !overflow) {
            placer.Append(rect, working_.verticalAlignment, working_);
            continue;
        }
        if (code == Markup::kScanChar && !hung && IsNoLineStart(lastChar_)) {
            // Hang it past the edge unless the next character may not start a line either.
            int32_t following = 0;
            const int followingCode = NextChar(following);
            pushed_ = {true, followingCode == Markup::kScanChar ? following : -1, followingCode};
            if (!(followingCode == Markup::kScanChar && IsNoLineStart(following))) {
                hung = true;
                placer.Append(rect, working_.verticalAlignment, working_);
                continue;
            }
        }
        if (code == Markup::kScanChar || code == Markup::kScanLineBreak || code == Markup::kScanEnd) {
            hung = false;
            placer.Place(align, code == Markup::kScanEnd, working_);
            if (code == Markup::kScanEnd)
                break;
            if (code == Markup::kScanChar)
                placer.Append(rect, working_.verticalAlignment, working_);
            continue;
        }
        rects_ = std::move(placer.rects);
        return code;
    }
    rects_ = std::move(placer.rects);
    placer.rects.clear();
    if (!draw)
        return 0;
    if (!placer.Finish([this](int32_t w, int32_t h) { CreateCanvas(w, h); }) || rects_.empty()) {
        rects_.clear();
        return 0;
    }
    working_ = initial_;
    pushed_ = {};
    size_t index = 0;
    for (;;) {
        int32_t ch = 0;
        const int code = NextChar(ch);
        if (code == Markup::kScanEnd)
            break;
        if (code == Markup::kScanLineBreak)
            continue;
        if (code != Markup::kScanChar)
            return code;
        if (index >= rects_.size())
            break;
        OnCharPlaced(working_, ch, rects_[index++]);
    }
    return 0;
}

int CRichTextView::SeekTo(int32_t offset)
{
    working_ = initial_;
    working_.cursor = working_.start;
    pushed_ = {};
    while (working_.GetProgress() < offset) {
        int32_t ch = 0;
        const char* before = working_.cursor;
        const int code = NextChar(ch);
        if (code == Markup::kScanBadTag)
            return 1;
        if (working_.cursor == before)
            break; // the end of the text
    }
    initial_ = working_;
    return 0;
}

CSurfaceTextView::CSurfaceTextView()
{
    // The ideographic full stop and comma.
    SetNoLineStart("\x81\x42\x81\x41");
}

void CSurfaceTextView::OnCharPlaced(const CTextLayout& layout, int32_t, const Rect&) { placedLayout_ = layout; }

void CSurfaceTextView::CreateCanvas(int32_t width, int32_t height) { canvas_.Recreate(width, height, false); }

void CSurfaceTextView::DrawPicture(const TextPictureEntry& entry, int32_t x, int32_t y)
{
    DrawPictureEntry(canvas_, entry, x, y);
}

void CSurfaceTextView::Layout()
{
    const int32_t progress = initial_.GetProgress();
    CRichTextView::Layout(true);
    SeekTo(progress);
    next_ = 0;
    ready_ = true;
}

void CSurfaceTextView::DrawChar(const CTextLayout& layout, int32_t character, Rect& rect)
{
    DrawFittedRun(canvas_, layout, Markup::CharacterText(character), rect, false, 0);
}

void CSurfaceTextView::Draw(int32_t n)
{
    int64_t left = n < 0 ? -1 : int64_t(n) * 4;
    while (ready_ && left != 0) {
        int32_t ch = 0;
        const int code = NextChar(ch);
        if (code == Markup::kScanLineBreak)
            continue;
        if (code != Markup::kScanChar || next_ >= rects_.size()) {
            ready_ = false;
            return;
        }
        DrawChar(working_, ch, rects_[next_]);
        ++next_;
        if (left > 0)
            --left;
        if (next_ == rects_.size()) {
            // The page's last character: take the breaks and the page end behind it too, so
            // that the next page starts after them.
            Markup::TakePageEnd(pushed_, working_, true);
            ready_ = false;
        }
    }
}
