// Numbers, the life panel and the text box as the screens draw them each frame, on a 32-bit
// 800 x 600 target: a 5-digit number from a 12 x 20 digit strip, a signed number jumping on a
// 12-glyph strip, one side's whole life panel with a pending amount, and the text box's
// SetText of 20 characters (it measures every prefix) and Draw. The floor beside each: the
// same pixel copies done directly with BltKeyed and Blt (per call); for SetText, measuring and
// rendering the whole text once, what any label costs. "us_per_call" is ours, "floor_us" the
// floor's, "vs_floor" how many times longer ours takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "bench_timing.h"
#include "gfx/blend_tables.h"
#include "support/base_folder_scope.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/life_panel_fixture.h"
#include "ui/number_counter.h"
#include "ui/number_font.h"
#include "ui/text_input.h"

namespace {

constexpr int32_t kW = 12, kH = 20;

void Report(benchmark::State& state, double ours, double floor)
{
    state.counters["us_per_call"] = ours * 1e6;
    state.counters["floor_us"] = floor * 1e6;
    state.counters["vs_floor"] = ours / floor;
}

// n keyed glyph copies of the strip, side by side.
double GlyphCopies(CSurface& target, CSurface& strip, int n)
{
    return SecondsPerCall([&] {
        for (int i = 0; i < n; ++i) {
            const Rect glyph{i * kW, 0, (i + 1) * kW, kH};
            target.BltKeyed(&strip, 300 - (i + 1) * kW, 200, &glyph, nullptr, nullptr);
        }
    });
}

struct Surfaces {
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    CSurface target, strip10, strip12;
    Surfaces()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::MakeSurface(display, target, kPixelXrgb32, 800, 600);
        DigitStrips::MakeStrip(display, strip10, 10, kW, kH);
        DigitStrips::MakeStrip(display, strip12, 12, kW, kH);
    }
};

void BM_NumberFiveDigits(benchmark::State& state)
{
    Surfaces s;
    CNumberFont font;
    font.SetPicture(&s.strip10);
    auto ours = [&] { benchmark::DoNotOptimize(font.DrawNumber(&s.target, 300, 200, 12345, 0, 0)); };
    for (auto _ : state)
        ours();
    Report(state, SecondsPerCall(ours), GlyphCopies(s.target, s.strip10, 5));
}
BENCHMARK(BM_NumberFiveDigits);

void BM_NumberJumpSigned(benchmark::State& state)
{
    Surfaces s;
    CNumberFont font(12);
    font.SetPicture(&s.strip12);
    // Mid-jump: every glyph placed, each at its own height.
    auto ours = [&] { benchmark::DoNotOptimize(font.DrawNumberJump(&s.target, 300, 200, -12345, 120, 1, 0)); };
    for (auto _ : state)
        ours();
    Report(state, SecondsPerCall(ours), GlyphCopies(s.target, s.strip12, 6));
}
BENCHMARK(BM_NumberJumpSigned);

// One side's panel while a loss of 1234 jumps at its place.
void BM_LifeCounterDraw(benchmark::State& state)
{
    Surfaces s;
    TestSupport::TempDir dir;
    TestSupport::BaseFolderScope base(dir.Path());
    LifePanels::WriteLifeData(dir.Path());
    LifePanels::TestLifeBlock block;
    CNumberCounter counter;
    counter.SetOwner(&block);
    counter.StartCount(-1234, -1, 1);
    for (int i = 0; i < 8; ++i)
        counter.Update();
    auto ours = [&] { counter.Draw(&s.target); };
    for (auto _ : state)
        ours();

    // The same copies: the amount's five glyphs, background, gauge, four digits and the frame.
    CFolderPictureList* fontList = NumberFontRef::SharedList();
    CSurface* loss = fontList->GetPicture(CNumberCounter::kLossDigits);
    CSurface* back = block.panel.GetPicture(CNumberCounter::kPanelBackground);
    CSurface* gauge = block.panel.GetPicture(CNumberCounter::kPanelGauge);
    CSurface* digits = block.panel.GetPicture(CNumberCounter::kPanelDigits);
    CSurface* frame = block.panel.GetPicture(CNumberCounter::kPanelFrame);
    const double floor = SecondsPerCall([&] {
        for (int i = 0; i < 5; ++i) {
            const Rect glyph{i * kW, 0, (i + 1) * kW, 22};
            s.target.BltKeyed(loss, 200 - i * kW, 150 - i, &glyph, nullptr, nullptr);
        }
        s.target.Blt(back, 500, 500, nullptr, nullptr, nullptr);
        const Rect bar{0, 0, 80, 6};
        s.target.Blt(gauge, 510, 505, &bar, nullptr, nullptr);
        for (int i = 0; i < 4; ++i) {
            const Rect glyph{i * kW, 0, (i + 1) * kW, kH};
            s.target.BltKeyed(digits, 590 - (i + 1) * kW, 515, &glyph, nullptr, nullptr);
        }
        s.target.BltKeyed(frame, 500, 530, nullptr, nullptr, nullptr);
    });
    Report(state, SecondsPerCall(ours), floor);
}
BENCHMARK(BM_LifeCounterDraw);

const String kName = "Deck_of_the_Tidemarc"; // 20 characters

void BM_TextInputSetText(benchmark::State& state)
{
    Surfaces s;
    SetLanguageIndex(1);
    CTextInput box;
    auto ours = [&] { box.SetText(kName); };
    for (auto _ : state)
        ours();
    CTextSurface label;
    label.Style().SetSize(14);
    label.Style().SetText(kName);
    const double floor = SecondsPerCall([&] {
        int32_t w = 0, h = 0;
        label.Style().Measure(w, h);
        label.Render();
    });
    Report(state, SecondsPerCall(ours), floor);
}
BENCHMARK(BM_TextInputSetText)->Unit(benchmark::kMicrosecond);

void BM_TextInputDraw(benchmark::State& state)
{
    Surfaces s;
    SetLanguageIndex(1);
    CTextInput box;
    box.SetRect(100, 100, 400, 120);
    box.SetActive(true);
    box.SetText(kName);
    box.SetCaret(7);
    auto ours = [&] { box.Draw(&s.target); };
    for (auto _ : state)
        ours();
    const double floor =
        SecondsPerCall([&] { s.target.DrawAuto(&box.Picture(), 100, 100, nullptr, nullptr, nullptr); });
    Report(state, SecondsPerCall(ours), floor);
}
BENCHMARK(BM_TextInputDraw);

} // namespace
