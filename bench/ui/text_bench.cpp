// Text as the screens draw it each frame: a 20-character label measured and drawn; a
// 400-byte marked-up card text laid out and drawn three words (or twelve characters) a frame
// until the page ends, in the Western box and the Japanese view; a 32-character Japanese line
// drawn vertically. The floor beside each: FreeType rendering the same glyphs into bitmaps
// with no layout and no drawing (per call of the same text). "us_per_call" is ours, "floor_us"
// the floor's, "vs_floor" how many times longer ours takes.
#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "app/language.h"
#include "bench_timing.h"
#include "platform/code_page.h"
#include "support/surface_factory.h"
#include "ui/text/rich_text_box.h"
#include "ui/text/rich_text_view.h"
#include "ui/text/text_style.h"

namespace {

const std::string kLabel = "Life Points: 8000 ok"; // 20 characters

const std::string kCardText =
    "When this card is <B>Normal Summoned</B>, you can add 1 <FONT color=\"#ffd700\">Spellcaster</FONT> "
    "monster from your Deck to your hand. Once per turn, during your Main Phase: you can discard 1 card; "
    "destroy 1 Spell or Trap card on the field.<BR>If this card is destroyed by battle and sent to the "
    "Graveyard, you can Special Summon 1 Level 4 or lower monster from your hand, but it cannot attack "
    "this turn. Only once.";

std::string JapaneseText(int characters)
{
    // Hiragana from a, cycling, with an ideographic full stop every tenth character.
    std::string text;
    for (int i = 0; i < characters; ++i) {
        if (i % 10 == 9) {
            text += "\x81\x42";
            continue;
        }
        text += '\x82';
        text += static_cast<char>(0x9F + i % 80);
    }
    return text;
}

// The floor: the face a style's font uses, at the same pixel height, each glyph of the text
// loaded and rendered one-bit by FreeType with nothing else around it.
class FreeTypeFloor {
public:
    FreeTypeFloor(const char* family, int pixels)
    {
        FT_Init_FreeType(&library_);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            FT_New_Face(library_, reinterpret_cast<const char*>(file), 0, &face_);
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        if (face_)
            FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    }
    ~FreeTypeFloor()
    {
        if (face_)
            FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    double SecondsFor(const std::string& text, int codePage)
    {
        char16_t wide[1024];
        const int n = Platform::CodePageToUtf16(text, codePage, wide, 1024);
        return SecondsPerCall([&] {
            for (int i = 0; i < n && face_; ++i) {
                FT_Load_Char(face_, wide[i], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
                benchmark::DoNotOptimize(face_->glyph->bitmap.buffer);
            }
        });
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void Report(benchmark::State& state, double ours, double floor)
{
    state.counters["us_per_call"] = ours * 1e6;
    state.counters["floor_us"] = floor * 1e6;
    state.counters["vs_floor"] = ours / floor;
}

void BM_LabelMeasureAndDraw(benchmark::State& state)
{
    SetLanguageIndex(1);
    CTextImage image;
    image.Impl()->Create(400, 40);
    CTextStyle style;
    style.SetText(kLabel);
    auto ours = [&] {
        int32_t w = 0, h = 0;
        style.Measure(w, h);
        Platform::CTextContext dc(image.Impl()->Hdc());
        style.Draw(dc, 0, 0);
    };
    for (auto _ : state)
        ours();
    FreeTypeFloor floor("Liberation Mono", 16);
    // The label's glyphs twice: once for its shadow, once for the text.
    Report(state, SecondsPerCall(ours), 2 * floor.SecondsFor(kLabel, Platform::kCodePageWestern));
}
BENCHMARK(BM_LabelMeasureAndDraw);

template <class Box>
void RunPage(Box& box, CTextLayout& layout, const std::string& text, int32_t perFrame)
{
    layout.SetAnchor(text.c_str());
    box.SetLayout(layout);
    box.Layout();
    while (!box.IsFinished())
        box.Draw(perFrame);
}

void BM_CardTextWordBox(benchmark::State& state)
{
    TestSupport::HeadlessDisplayScope display;
    SetLanguageIndex(1);
    CSurfaceTextBox box;
    CTextLayout layout;
    layout.wordSpacing = 0;
    layout.face = 1;
    layout.SetFontSize(16);
    layout.width = 300;
    auto ours = [&] { RunPage(box, layout, kCardText, 3); };
    for (auto _ : state)
        ours();
    FreeTypeFloor floor("Liberation Sans", 16);
    Report(state, SecondsPerCall(ours), floor.SecondsFor(kCardText, Platform::kCodePageWestern));
}
BENCHMARK(BM_CardTextWordBox)->Unit(benchmark::kMicrosecond);

void BM_CardTextCharacterView(benchmark::State& state)
{
    TestSupport::HeadlessDisplayScope display;
    SetLanguageIndex(0);
    CSurfaceTextView view;
    CTextLayout layout;
    layout.wordSpacing = 0;
    layout.face = 2;
    layout.SetFontSize(16);
    layout.width = 300;
    const std::string text = JapaneseText(200); // 400 bytes
    auto ours = [&] { RunPage(view, layout, text, 3); };
    for (auto _ : state)
        ours();
    FreeTypeFloor floor("VL Gothic", 16);
    Report(state, SecondsPerCall(ours), floor.SecondsFor(text, Platform::kCodePageJapanese));
    SetLanguageIndex(1);
}
BENCHMARK(BM_CardTextCharacterView)->Unit(benchmark::kMicrosecond);

void BM_JapaneseLineVertical(benchmark::State& state)
{
    SetLanguageIndex(0);
    const std::string text = JapaneseText(32);
    auto ours = [&] {
        CTextImage image;
        image.Style().SetText(text);
        image.Style().SetFace(2);
        image.Style().SetSize(20);
        image.SetVertical(true);
        image.Render();
    };
    for (auto _ : state)
        ours();
    FreeTypeFloor floor("VL Gothic", 20);
    Report(state, SecondsPerCall(ours), 2 * floor.SecondsFor(text, Platform::kCodePageJapanese));
    SetLanguageIndex(1);
}
BENCHMARK(BM_JapaneseLineVertical)->Unit(benchmark::kMicrosecond);

} // namespace
