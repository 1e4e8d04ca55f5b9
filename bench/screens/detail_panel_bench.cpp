// The duel's card text panel: the frame in which a long card text is laid out and drawn (the
// first draw after the card changes), and a steady frame of the same card, both against memcpy
// of one 800x600x4 frame. Text layouts per frame are counted: a card's text is laid out once,
// never per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_timing.h"
#include "duel/rules/state/card_db.h"
#include "frame_reference.h"
#include "screens/duel/duel_detail_panel.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/duel_data_writer.h"
#include "support/rules_stand_ins.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

constexpr int32_t kCardA = 5;
constexpr int32_t kCardB = 6;

// Two monsters whose texts run about 90 words, past the panel's height.
std::string LongText(const char* subject)
{
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += std::string("Once per turn, when ") + subject +
                " is targeted by a card effect, you can discard 1 card to negate that effect. ";
    return text;
}

struct PanelBench {
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::BaseFolderScope base{dir.Path()};
    TestSupport::MemoryCardFiles files{[] {
        TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
        content.SetCard(kCardA, kCardA, TestSupport::MonsterProp(3, 4, 2, 1800, 600));
        content.SetCard(kCardB, kCardB, TestSupport::MonsterProp(5, 7, 1, 2500, 2100));
        content.descriptions[kCardA] = LongText("this card");
        content.descriptions[kCardB] = LongText("a monster you control");
        content.dialog[503] = "Beast-Warrior";
        content.dialog[505] = "Dragon";
        return TestSupport::WriteCardDbFiles(content, 1);
    }()};
    CSurface screen;

    PanelBench()
    {
        TestSupport::DuelDataWriter data(dir.Path());
        data.WriteAll();
        data.WriteDetailPanel();
        CardDb::Load(1);
        screen.Recreate(800, 600, false);
    }
    ~PanelBench() { CardDb::Unload(); }

    static void Frame(CDuelDetailPanel& panel, CSurface& screen)
    {
        panel.Update();
        panel.Draw(&screen);
    }
};

void DetailPanelNewCardFrame(benchmark::State& state)
{
    PanelBench bench;
    CDuelDetailPanel panel;
    // The pictures and the fonts load once, with the first card: not part of a card change.
    panel.SetCard(kCardB);
    PanelBench::Frame(panel, bench.screen);
    int32_t card = kCardB;
    uint64_t frames = 0;
    const uint64_t before = CCardDetailPanel::TextLayouts();
    double newCard = 0;
    for (auto _ : state) {
        newCard = SecondsPerCall([&] {
            card = card == kCardA ? kCardB : kCardA;
            panel.SetCard(card);
            PanelBench::Frame(panel, bench.screen);
            ++frames;
        });
    }
    state.counters["layouts_per_frame"] = double(CCardDetailPanel::TextLayouts() - before) / double(frames);
    ReportAgainstMemcpy(state, newCard);
}

void DetailPanelSteadyFrame(benchmark::State& state)
{
    PanelBench bench;
    CDuelDetailPanel panel;
    panel.SetCard(kCardA);
    for (int i = 0; i < 200; ++i) // written out in full
        PanelBench::Frame(panel, bench.screen);
    uint64_t frames = 0;
    const uint64_t before = CCardDetailPanel::TextLayouts();
    double steady = 0;
    for (auto _ : state) {
        steady = SecondsPerCall([&] {
            PanelBench::Frame(panel, bench.screen);
            ++frames;
        });
    }
    state.counters["layouts_per_frame"] = double(CCardDetailPanel::TextLayouts() - before) / double(frames);
    ReportAgainstMemcpy(state, steady);
}

} // namespace

BENCHMARK(DetailPanelNewCardFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailPanelSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
