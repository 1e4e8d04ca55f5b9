#include "screens/screen_list.h"

#include <algorithm>

#include "writers/layout_writer.h"

namespace ScreenData {

ScreenList::ScreenList(Datagen::CDataFolder& folder, std::string list, PictureFormat format)
    : out_(folder), list_(std::move(list)), format_(format)
{
    const std::size_t slash = list_.rfind('/');
    folder_ = slash == std::string::npos ? std::string() : list_.substr(0, slash + 1);
}

std::string ScreenList::Extension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::kBitmap: return ".bmp";
    case PictureFormat::kPng: return ".png";
    default: return ".vlm";
    }
}

ScreenList& ScreenList::Add(const std::string& stem, const ScreenPicture& picture, int32_t level, PictureFormat format)
{
    const PictureFormat chosen = format == PictureFormat(-1) ? format_ : format;
    lastName_ = stem + Extension(chosen);
    if (!out_.Put(folder_ + lastName_, picture.Encode(chosen)))
        failed_ = true;
    return Name(lastName_, level);
}

ScreenList& ScreenList::Name(const std::string& name, int32_t level)
{
    entries_.emplace_back(name, level);
    return *this;
}

bool ScreenList::Write()
{
    Writers::LayoutFileWriter file;
    file.Comment(" " + list_ + ": made by the demo-data generator");
    for (const auto& [name, level] : entries_)
        file.Entry(name, level);
    if (!out_.Put(list_, file.Bytes()))
        failed_ = true;
    return !failed_;
}

namespace {

// The caption's words in lines no wider than `width` at scale 1 (a longer word on a line alone).
std::vector<std::string> CaptionLines(const std::string& label, int32_t width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < label.size()) {
        std::size_t end = label.find(' ', start);
        if (end == std::string::npos)
            end = label.size();
        const std::string word = label.substr(start, end - start);
        if (!lines.empty() && ScreenPicture::TextWidth(lines.back() + " " + word, 1) <= width)
            lines.back() += " " + word;
        else
            lines.push_back(word);
        start = end + 1;
    }
    return lines;
}

} // namespace

ScreenPicture Backdrop(int32_t width, int32_t height, uint32_t tone, const std::string& label, CaptionPlace caption)
{
    ScreenPicture p(width, height, tone);
    // A grid every 100 pixels, so positions can be read off a screenshot.
    const uint32_t line = Lighter(tone) & 0x7f7f7f;
    for (int32_t x = 100; x < width; x += 100)
        p.Fill(x, 0, 1, height, line);
    for (int32_t y = 100; y < height; y += 100)
        p.Fill(0, y, width, 1, line);
    const int32_t lineWidth = caption.width > 0 ? caption.width : width - 8 - caption.x;
    int32_t y = caption.y;
    for (const std::string& line : CaptionLines(label, lineWidth)) {
        p.Text(line, caption.x, y, 1, Lighter(tone));
        y += kCaptionLinePitch;
    }
    // A backdrop covers the whole screen: a key pixel would keep a pixel of the last screen.
    return p.Opaque();
}

ScreenPicture Button(int32_t width, int32_t height, uint32_t tone, const std::string& word)
{
    ScreenPicture p(width, height, tone);
    const int32_t border = std::max(1, std::min(width, height) / 12);
    p.Frame(0, 0, width, height, border, Lighter(tone));
    p.CentredText(word, width / 2, height / 2, std::max(1, height / 14), width - 2 * border - 2, 0xffffff);
    return p;
}

ScreenPicture Strip(int32_t frames, int32_t frameWidth, int32_t height, uint32_t tone)
{
    ScreenPicture p(frames * frameWidth, height);
    for (int32_t f = 0; f < frames; ++f) {
        p.Fill(f * frameWidth + 1, 1, frameWidth - 2, height - 2, Tone(tone, f));
        p.CentredText(std::to_string(f), f * frameWidth + frameWidth / 2, height / 2, 2, frameWidth - 4, 0xffffff);
    }
    return p;
}

ScreenPicture GlyphStrip(const std::string& glyphs, int32_t glyphWidth, int32_t height, uint32_t rgb)
{
    const int32_t count = static_cast<int32_t>(glyphs.size());
    ScreenPicture p(count * glyphWidth, height);
    const int32_t scale = std::max(1, std::min((glyphWidth - 1) / 5, (height - 1) / ScreenPicture::kGlyphHeight));
    for (int32_t g = 0; g < count; ++g)
        p.CentredText(std::string(1, glyphs[static_cast<std::size_t>(g)]), g * glyphWidth + glyphWidth / 2, height / 2,
                      scale, glyphWidth, rgb);
    return p;
}

} // namespace ScreenData
