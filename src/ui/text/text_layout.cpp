#include "ui/text/text_layout.h"

#include "ui/saturate.h"

#include <algorithm>

#include "platform/code_page.h"
#include "ui/base/text_scan.h"
#include "ui/text/text_style.h"

namespace {

// A canvas no larger than this on either side; a page of more is cut when drawn.
constexpr int64_t kMaxCanvasSide = 4096;

int32_t CanvasSide(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 1, kMaxCanvasSide)); }

} // namespace

void CTextLayout::SetFontSize(int32_t n)
{
    baseSize = n;
    size = n;
    lineHeight = SaturateToInt32(int64_t(n) + lineGap);
}

namespace Markup {

namespace {

constexpr int kTagApplied = -1; // a tag that changes the style; the scan goes on

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An attribute the tag does not know: passed over up to the next blank or '>', a quoted
// value taken whole, so that the scan always moves on.
void SkipUnknownAttribute(const char*& cursor)
{
    while (*cursor != '\0' && !IsBlank(*cursor) && *cursor != '>') {
        if (*cursor == '"') {
            ++cursor;
            while (*cursor != '\0' && *cursor != '"')
                ++cursor;
            if (*cursor == '\0')
                return;
        }
        ++cursor;
    }
}

int ReadFontAttributes(CTextLayout& layout, const char*& cursor)
{
    for (;;) {
        if (TextScan::SkipSpaces(cursor) != 0)
            return kScanBadTag;
        if (TextScan::MatchKeyword(cursor, "size=")) {
            int32_t n = 0;
            if (TextScan::ParseQuotedInt(cursor, n) != 0)
                return kScanBadTag;
            layout.size = SizeForStep(layout.baseSize, n);
        } else if (TextScan::MatchKeyword(cursor, "color=")) {
            uint32_t colour = 0;
            if (TextScan::ParseQuotedColour(cursor, colour) != 0)
                return kScanBadTag;
            layout.colour = colour;
        } else if (*cursor == '>') {
            ++cursor;
            return kTagApplied;
        } else {
            SkipUnknownAttribute(cursor);
        }
    }
}

// A tag at the cursor: its scan code, kTagApplied, or false when none begins there (the
// cursor then stays).
bool TryTag(CTextLayout& layout, int& code)
{
    const char* at = layout.cursor;
    if (TextScan::MatchKeyword(at, "<BR>")) {
        code = kScanLineBreak;
    } else if (TextScan::MatchKeyword(at, "</P>")) {
        layout.alignment = 0;
        code = kScanLineBreak;
    } else if (TextScan::MatchKeyword(at, "<HR>")) {
        code = kScanEnd;
    } else if (TextScan::MatchKeyword(at, "<B>")) {
        layout.bold = 1;
        code = kTagApplied;
    } else if (TextScan::MatchKeyword(at, "</B>")) {
        layout.bold = 0;
        code = kTagApplied;
    } else if (TextScan::MatchKeyword(at, "<FONT")) {
        layout.faceStack.push_back(layout.face);
        layout.sizeStack.push_back(layout.size);
        layout.colourStack.push_back(static_cast<int32_t>(layout.colour));
        code = ReadFontAttributes(layout, at);
    } else if (TextScan::MatchKeyword(at, "</FONT>")) {
        if (!layout.faceStack.empty()) {
            layout.face = layout.faceStack.back();
            layout.faceStack.pop_back();
            // The three stacks grow and shrink together.
            layout.size = layout.sizeStack.back();
            layout.sizeStack.pop_back();
            layout.colour = static_cast<ColorRef>(layout.colourStack.back());
            layout.colourStack.pop_back();
        }
        code = kTagApplied;
    } else {
        return false;
    }
    layout.cursor = at;
    return true;
}

} // namespace

int32_t SizeForStep(int32_t base, int32_t n)
{
    const int64_t b = base;
    int64_t size = 0;
    switch (n) {
    case 0: size = b; break;
    case 1: size = b * 3 / 2; break;
    case 2: size = b * 2; break;
    case 3: size = b * 3; break;
    case 4: size = b * 4; break;
    case -1: size = b * 2 / 3; break;
    case -2: size = b / 2; break;
    case -3: size = b / 3; break;
    case -4: size = b / 4; break;
    default: size = int64_t(n) * b; break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(size, -kMaxSize, kMaxSize));
}

int Scan(CTextLayout& layout, bool doubleByte, int32_t& character)
{
    character = 0;
    if (!layout.cursor)
        return kScanEnd;
    while (*layout.cursor != '\0') {
        if (doubleByte || *layout.cursor == '<') {
            int code = 0;
            if (TryTag(layout, code)) {
                if (code != kTagApplied)
                    return code;
                continue;
            }
        }
        const auto byte = static_cast<uint8_t>(*layout.cursor);
        if (byte == '\n') {
            ++layout.cursor;
            continue;
        }
        if (byte == '\r') {
            ++layout.cursor;
            if (layout.lineCount < INT32_MAX)
                ++layout.lineCount;
            continue;
        }
        ++layout.cursor;
        character = byte;
        // A lead byte right before the terminating zero is a character of its own.
        if (doubleByte && Platform::IsLeadByte(byte, Platform::kCodePageJapanese) && *layout.cursor != '\0') {
            character |= static_cast<uint8_t>(*layout.cursor) << 8;
            ++layout.cursor;
        }
        return kScanChar;
    }
    return kScanEnd;
}

int ScanNext(PushedResult& pushed, CTextLayout& layout, bool doubleByte, int32_t& character)
{
    if (pushed.held) {
        pushed.held = false;
        character = pushed.character;
        return pushed.code;
    }
    return Scan(layout, doubleByte, character);
}

void TakePageEnd(PushedResult& pushed, CTextLayout& layout, bool doubleByte)
{
    int32_t ch = 0;
    int code = kScanLineBreak;
    while (code == kScanLineBreak)
        code = ScanNext(pushed, layout, doubleByte, ch);
    if (code == kScanChar)
        pushed = {true, ch, code};
}

String CharacterText(int32_t character)
{
    String text(1, static_cast<char>(character & 0xFF));
    if ((character >> 8) & 0xFF)
        text += static_cast<char>((character >> 8) & 0xFF);
    return text;
}

} // namespace Markup

void ApplyLayoutRunStyle(CTextStyle& style, const CTextLayout& layout, const String& text)
{
    style.SetText(text);
    style.SetWeight(layout.bold ? 700 : 400);
    style.SetSize(layout.size);
    style.SetFace(layout.face);
    style.SetColour(layout.colour);
    style.SetShadowColour(layout.shadowColour);
    style.SetItalic(layout.italic);
    style.SetUnderline(layout.underline);
    style.SetStrikeOut(layout.strikeOut);
    style.SetQuality(CTextStyle::kQualityCodeNonAntialiased);
}

void LinePlacer::Append(const Rect& rect, int32_t verticalAlignment, const CTextLayout& layout)
{
    rects.push_back(rect);
    line_.push_back({rects.size() - 1, verticalAlignment});
    lineWidth_ += int64_t(rect.Width()) + layout.wordSpacing - 4;
    lineHeight_ = std::max({lineHeight_, rect.Height(), layout.lineHeight});
}

void LinePlacer::Place(int32_t align, bool atEnd, const CTextLayout& layout)
{
    int64_t x = 0;
    if (align == 1) {
        const int64_t spare = int64_t(layout.width) - lineWidth_;
        x = spare >= 0 ? spare / 2 : -((-spare + 1) / 2); // the floor of half
    } else if (align == 2) {
        x = int64_t(layout.width) - lineWidth_;
    }
    const int64_t lineHeight = lineHeight_;
    for (const Placed& p : line_) {
        Rect& r = rects[p.index];
        const int64_t w = r.Width();
        const int64_t h = r.Height();
        int64_t top = y + lineHeight - h;
        int64_t bottom = y + lineHeight;
        if (p.verticalAlignment == 1) {
            const int64_t m = (lineHeight - h) / 2;
            top = y + m;
            bottom = y + lineHeight - m;
        } else if (p.verticalAlignment == 2) {
            top = y;
            bottom = y + h;
        }
        widest = std::max(widest, x + w);
        r = {SaturateToInt32(x), SaturateToInt32(top), SaturateToInt32(x + w - 4), SaturateToInt32(bottom)};
        x += w + layout.wordSpacing - 4;
    }
    if (lineHeight_ > 0)
        y += int64_t(lineHeight_) + layout.lineGap;
    else if (!atEnd)
        y += layout.lineHeight; // an empty line
    line_.clear();
    lineWidth_ = 0;
    lineHeight_ = 0;
}

bool LinePlacer::Finish(const std::function<void(int32_t, int32_t)>& createCanvas)
{
    if (y <= 0 || widest <= 0) {
        rects.clear();
        createCanvas(1, 1);
        return false;
    }
    createCanvas(CanvasSide(widest), CanvasSide(y));
    return true;
}
