#include "ui/text/text_style.h"

#include "ui/saturate.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "app/language.h"
#include "platform/code_page.h"

namespace {

// The face names by index; 2 and 3 are the Japanese names in code page 932.
const char* const kFaceNames[] = {
    "Courier New",
    "Arial",
    "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E",
    "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E",
    "MS Mincho",
    "MS PMincho",
};

// The GDI quality of each quality code.
constexpr int32_t kQualityOfCode[] = {
    Platform::kQualityDefault,     Platform::kQualityDraft,          Platform::kQualityProof,
    Platform::kQualityAntialiased, Platform::kQualityNonAntialiased,
};

// A bounded writer: whatever does not fit is cut, the last byte kept for the zero.
class BoundedWriter {
public:
    BoundedWriter(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void Put(char c)
    {
        if (length_ + 1 < capacity_)
            buffer_[length_++] = c;
    }
    void Pad(char c, int count)
    {
        for (int i = 0; i < count; ++i)
            Put(c);
    }
    size_t Length() const { return length_; }

private:
    char* buffer_;
    size_t capacity_;
    size_t length_ = 0;
};

void WriteField(BoundedWriter& out, std::string_view body, int width, bool left, char pad, bool negative)
{
    const int len = static_cast<int>(std::min<size_t>(body.size(), 4096)) + (negative ? 1 : 0);
    const int padding = width > len ? width - len : 0;
    if (!left && pad == ' ')
        out.Pad(' ', padding);
    if (negative)
        out.Put('-');
    if (!left && pad == '0')
        out.Pad('0', padding);
    for (char c : body)
        out.Put(c);
    if (left)
        out.Pad(' ', padding);
}

std::string_view Digits(uint32_t value, unsigned base, bool upper, char (&buf)[16])
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int at = 16;
    do {
        buf[--at] = set[value % base];
        value /= base;
    } while (value != 0);
    return std::string_view(buf + at, size_t(16 - at));
}

} // namespace

void CTextStyle::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CTextStyle::FormatV(const char* format, va_list args)
{
    char buffer[kFormatBuffer];
    BoundedWriter out(buffer, sizeof buffer);
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        const char* start = p++;
        bool left = false;
        char pad = ' ';
        for (; *p == '-' || *p == '0'; ++p) {
            if (*p == '-')
                left = true;
            else
                pad = '0';
        }
        int width = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            width = std::min(width * 10 + (*p - '0'), 1024);
        while (*p == 'l' || *p == 'h')
            ++p;
        if (left)
            pad = ' ';
        char digits[16];
        switch (*p) {
        case 'd':
        case 'i': {
            const int32_t v = va_arg(args, int32_t);
            const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
            WriteField(out, Digits(magnitude, 10, false, digits), width, left, pad, v < 0);
            break;
        }
        case 'u': WriteField(out, Digits(va_arg(args, uint32_t), 10, false, digits), width, left, pad, false); break;
        case 'x':
        case 'X':
            WriteField(out, Digits(va_arg(args, uint32_t), 16, *p == 'X', digits), width, left, pad, false);
            break;
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            WriteField(out, std::string_view(&c, 1), width, left, ' ', false);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            WriteField(out, s ? std::string_view(s) : std::string_view("(null)"), width, left, ' ', false);
            break;
        }
        case '%': out.Put('%'); break;
        default:
            // Not a conversion of the subset: shown as written.
            for (const char* q = start; q < p; ++q)
                out.Put(*q);
            if (*p == '\0')
                --p;
            else
                out.Put(*p);
            break;
        }
    }
    text_.assign(buffer, out.Length());
}

void CTextStyle::SetQuality(int32_t code)
{
    if (code >= 0 && code < static_cast<int32_t>(std::size(kQualityOfCode)))
        quality_ = kQualityOfCode[code];
}

void CTextStyle::SetFace(int32_t index)
{
    const bool known = index >= 0 && index < static_cast<int32_t>(std::size(kFaceNames));
    SetFaceName(known ? kFaceNames[index] : "");
}

void CTextStyle::SetFaceName(const String& name)
{
    if (face_ != name)
        face_ = name;
}

Platform::FontRef CTextStyle::MakeFont() const
{
    Platform::FontSpec spec;
    spec.height = height_;
    spec.weight = weight_;
    spec.italic = italic_;
    spec.underline = underline_;
    spec.strikeOut = strikeOut_;
    spec.quality = quality_;
    spec.face = face_;
    return Platform::CreateFont(spec);
}

namespace {

// Calls visit(index, utf16, count) for every line of text ('\n' between lines), each cut to
// its byte and character limits.
template <class Visit>
void ForEachLine(const String& text, Visit visit)
{
    const int codePage = TextCodePage();
    char16_t wide[CTextStyle::kMaxLineChars];
    size_t begin = 0;
    for (int32_t index = 0;; ++index) {
        size_t end = text.find('\n', begin);
        const bool last = end == String::npos;
        if (last)
            end = text.size();
        const size_t bytes = std::min<size_t>(end - begin, CTextStyle::kMaxLineBytes);
        const int count = Platform::CodePageToUtf16(std::string_view(text).substr(begin, bytes), codePage, wide,
                                                    CTextStyle::kMaxLineChars);
        visit(index, wide, count);
        if (last)
            return;
        begin = end + 1;
    }
}

} // namespace

int CTextStyle::DrawLines(Platform::CTextContext& dc, int32_t x, int32_t y, const String& text)
{
    if (text_.empty())
        return 0;
    ForEachLine(text, [&](int32_t index, const char16_t* wide, int count) {
        dc.TextOut(x, SaturateToInt32(int64_t(y) + int64_t(index) * lineHeight_), wide, count);
    });
    return 1;
}

int CTextStyle::Draw(Platform::CTextContext& dc, int32_t x, int32_t y)
{
    if (text_.empty())
        return 0;
    Platform::FontRef font = MakeFont();
    if (!font)
        return 0;
    Platform::FontRef previous = dc.SelectFont(font);
    const auto setBackground = [&] {
        if (backColour_ == kNoColor) {
            dc.SetBackMode(Platform::kBackTransparent);
        } else {
            dc.SetBackMode(Platform::kBackOpaque);
            dc.SetBackColor(backColour_);
        }
    };
    bool shadowDrawn = false;
    if (shadowColour_ != kNoColor) {
        dc.SetTextColor(shadowColour_);
        setBackground();
        DrawLines(dc, SaturateToInt32(int64_t(x) + shadowDx_), SaturateToInt32(int64_t(y) + shadowDy_), text_);
        shadowDrawn = true;
    }
    if (colour_ != kNoColor) {
        // The background is filled once, behind the shadow when there is one.
        if (!shadowDrawn)
            setBackground();
        else if (backColour_ != kNoColor)
            dc.SetBackMode(Platform::kBackTransparent);
        dc.SetTextColor(colour_);
        DrawLines(dc, x, y, text_);
    }
    dc.SelectFont(std::move(previous));
    return 1;
}

int CTextStyle::Measure(int32_t& width, int32_t& height)
{
    width = height = 0;
    if (text_.empty())
        return 1;
    Platform::FontRef font = MakeFont();
    if (!font)
        return 1;
    Platform::CTextContext dc;
    dc.SelectFont(font);
    int64_t widest = 0;
    int64_t lastHeight = 0;
    int64_t lines = 0;
    ForEachLine(text_, [&](int32_t, const char16_t* wide, int count) {
        int32_t w = 0, h = 0;
        dc.GetTextExtent(wide, count, w, h);
        int64_t lineWidth = w;
        if (italic_)
            lineWidth += height_ / 4;
        widest = std::max(widest, lineWidth);
        lastHeight = h;
        ++lines;
    });
    width = SaturateToInt32(widest + 4);
    height = SaturateToInt32((lines - 1) * int64_t(lineHeight_) + lastHeight + 3);
    return 0;
}

int CTextSurface::Render()
{
    int32_t width = 0, height = 0;
    style_.Measure(width, height);
    if (width <= 0 || height <= 0)
        width = height = 1;
    if (vertical_)
        std::swap(width, height);
    if (!HasFileName() && Recreate(width, height, false) != 0)
        return 1;
    CTextImage image;
    image.Style() = style_;
    image.SetOffset(xOffset_, yOffset_);
    image.SetVertical(vertical_ != 0);
    if (HasFileName()) {
        // The text goes over the loaded picture: the image starts as a copy of it.
        GetSize(width, height);
        if (!image.Impl() || image.Impl()->Create(width, height) != 0)
            return 1;
        CopyToImage32(image, 0, 0, nullptr, nullptr, nullptr);
        image.SetKeepPicture(true);
    }
    if (image.Render() != 0)
        return 1;
    BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr);
    rendered_ = 1;
    return 0;
}

int CTextSurface::OnRestored()
{
    if (rendered_)
        Render();
    return 0;
}

CTextImage::CTextImage()
{
    if (Impl())
        Impl()->SetUseDib(true);
}

int CTextImage::Render() { return vertical_ ? RenderVertical() : RenderHorizontal(); }

bool CTextImage::HoldsPicture() { return keepPicture_ || (Impl() && Impl()->IsLoaded()); }

int CTextImage::RenderHorizontal()
{
    CImage32Impl* impl = Impl();
    if (!impl)
        return 1;
    if (!HoldsPicture()) {
        int32_t width = 0, height = 0;
        style_.Measure(width, height);
        if (impl->Create(std::max(width, 1), std::max(height, 1)) != 0)
            return 1;
    }
    Platform::CTextContext dc(impl->Hdc());
    style_.Draw(dc, xOffset_, yOffset_);
    impl->HasAlphaFlag() = 0;
    return 0;
}

int CTextImage::RenderVertical()
{
    CImage32Impl* impl = Impl();
    if (!impl)
        return 1;
    const CTextStyle saved = style_;
    if (style_.Face().empty() || style_.Face()[0] != '@')
        style_.SetFaceName("@" + style_.Face());
    int32_t width = 0, height = 0; // of the horizontal text
    const bool loaded = HoldsPicture();
    if (loaded) {
        // Drawn over the loaded picture: the text is laid out in its turned size.
        impl->GetSize(height, width);
    } else {
        style_.Measure(width, height);
        width = std::max(width, 1);
        height = std::max(height, 1);
        if (impl->Create(height, width) != 0) {
            style_ = saved;
            return 1;
        }
    }
    style_.SetShadowOffset(saved.ShadowDy(), -saved.ShadowDx());
    CImage32 turned;
    if (!turned.Impl()) {
        style_ = saved;
        return 2;
    }
    turned.Impl()->SetUseDib(true);
    if (turned.Impl()->Create(width, height) != 0) {
        style_ = saved;
        return 2;
    }
    const int32_t destWidth = height;
    if (loaded) {
        // The loaded picture turned back a quarter, so the text lands on top of it.
        for (int32_t r = 0; r < height; ++r)
            for (int32_t i = 0; i < width; ++i)
                turned.Impl()->Row(r)[i] = impl->Row(i)[destWidth - 1 - r];
    }
    Platform::CTextContext dc(turned.Impl()->Hdc());
    style_.Draw(dc, xOffset_, yOffset_);
    // A quarter turn clockwise: (column i, row r) goes to (width - 1 - r, i).
    for (int32_t r = 0; r < height; ++r) {
        const uint32_t* src = turned.Impl()->Row(r);
        for (int32_t i = 0; i < width; ++i)
            impl->Row(i)[destWidth - 1 - r] = src[i];
    }
    style_ = saved;
    impl->HasAlphaFlag() = 0;
    return 0;
}
