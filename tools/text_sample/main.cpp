// text_sample [folder]: writes western_card.png, japanese_card.png, japanese_vertical.png and
// style_sheet.png into the folder (default: the current one), drawn on the headless display
// in 32-bit colour, so that the fonts, the wrapping and the vertical text can be looked at.
#include <cstdio>
#include <string>

#include "app/language.h"
#include "support/frame_writer.h"
#include "support/surface_factory.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/rich_text_view.h"
#include "ui/text/text_style.h"

namespace {

const char kWesternCard[] =
    "When this card is <B>Normal Summoned</B>, you can add 1 <FONT color=\"#ffd700\">Spellcaster</FONT> "
    "monster from your Deck to your hand.<BR>Once per turn, during your Main Phase: you can discard 1 card; "
    "destroy 1 Spell or Trap card on the field. <FONT size=\"1\">Big</FONT> and <FONT size=\"-1\">small"
    "</FONT> words, a well-known hyphen, and an end.";

// "このカードが召喚に成功した時、デッキから魔法使い族モンスター１体を手札に加える事ができる。
// <BR>このカードは<FONT color="#ff8080">戦闘</FONT>では破壊されない。" in code page 932.
const char kJapaneseCard[] =
    "\x82\xb1\x82\xcc\x83\x4a\x81\x5b\x83\x68\x82\xaa\x8f\xa2\x8a\xab\x82\xc9\x90\xac\x8c\xf7\x82\xb5\x82\xbd"
    "\x8e\x9e\x81\x41\x83\x66\x83\x62\x83\x4c\x82\xa9\x82\xe7\x96\x82\x96\x40\x8e\x67\x82\xa2\x91\xb0\x83\x82"
    "\x83\x93\x83\x58\x83\x5e\x81\x5b\x82\x50\x91\xcc\x82\xf0\x8e\xe8\x8e\x44\x82\xc9\x89\xc1\x82\xa6\x82\xe9"
    "\x8e\x96\x82\xaa\x82\xc5\x82\xab\x82\xe9\x81\x42<BR>\x82\xb1\x82\xcc\x83\x4a\x81\x5b\x83\x68\x82\xcd"
    "<FONT color=\"#ff8080\">\x90\xed\x93\xac</FONT>\x82\xc5\x82\xcd\x94\x6a\x89\xf3\x82\xb3\x82\xea\x82\xc8"
    "\x82\xa2\x81\x42";

bool Write(const std::string& path, const TestSupport::Frame& frame)
{
    const bool ok = TestSupport::WriteFramePng(path, frame);
    std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "could not write", path.c_str(), frame.width, frame.height);
    return ok;
}

TestSupport::Frame ImageFrame(const CImage32& image)
{
    TestSupport::Frame f;
    image.GetSize(f.width, f.height);
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x)
            f.pixels.push_back(0xFF000000u | (image.Impl()->Row(y)[x] & 0xFFFFFF));
    return f;
}

template <class Box>
TestSupport::Frame DrawPage(Box& box, CTextLayout& layout, const char* text)
{
    layout.SetAnchor(text);
    box.SetLayout(layout);
    box.Layout();
    box.Draw(-1);
    return TestSupport::SurfaceFrame(*box.GetCanvas());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    TestSupport::HeadlessDisplayScope display(kPixelXrgb32);
    bool ok = true;

    SetLanguageIndex(1);
    CSurfaceTextBox box;
    CTextLayout western;
    western.wordSpacing = 0;
    western.face = 1;
    western.SetFontSize(18);
    western.width = 360;
    ok &= Write(folder + "western_card.png", DrawPage(box, western, kWesternCard));

    SetLanguageIndex(0);
    CSurfaceTextView view;
    CTextLayout japanese;
    japanese.wordSpacing = 0;
    japanese.face = 2;
    japanese.SetFontSize(18);
    japanese.width = 300;
    ok &= Write(folder + "japanese_card.png", DrawPage(view, japanese, kJapaneseCard));

    CTextImage vertical;
    vertical.Style().SetText(std::string(kJapaneseCard).substr(0, 40));
    vertical.Style().SetFace(2);
    vertical.Style().SetSize(24);
    vertical.SetVertical(true);
    vertical.Render();
    ok &= Write(folder + "japanese_vertical.png", ImageFrame(vertical));

    SetLanguageIndex(1);
    CSurface sheet;
    sheet.Recreate(640, 480, false);
    sheet.SetFillColor(0x402020);
    sheet.Fill(nullptr);
    int32_t y = 8;
    for (int i = 0; i < 12; ++i) {
        CTextSurface label;
        CTextStyle& s = label.Style();
        s.SetFace(i % 6 < 2 ? i % 6 : 7);
        s.SetSize(14 + 2 * i);
        s.SetWeight(i % 3 == 1 ? 700 : 400);
        s.SetItalic(i % 4 == 2);
        s.SetUnderline(i == 5);
        s.SetStrikeOut(i == 7);
        s.SetQuality(i % 5);
        s.SetColour(i == 9 ? kNoColor : 0xFFFFFF);
        s.SetBackColour(i == 10 ? 0x808000 : kNoColor);
        s.Format("Style %d: face %d, quality code %d, height %d", i, i % 6 < 2 ? i % 6 : 7, i % 5, 14 + 2 * i);
        label.Render();
        sheet.Blt(&label, 8, y, nullptr, nullptr, nullptr);
        int32_t w = 0, h = 0;
        label.GetSize(w, h);
        y += h + 2;
    }
    ok &= Write(folder + "style_sheet.png", TestSupport::SurfaceFrame(sheet));
    return ok ? 0 : 1;
}
