// The field board's per-frame work (Update and the hover test) on a full board, one frame of the
// task passes with 30 live markers at 800x600 in the 32-bit display format, each against memcpy
// of one 800x600x4 frame; the effect wait over 64 idle holders; the full-screen effects' frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "duel/rules/state/duel_state.h"
#include "frame_reference.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/fusion_effect.h"
#include "screens/duel/position_effect.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

namespace {

using CardLocation::Make;

struct Field {
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    std::unique_ptr<TestSupport::BaseFolderScope> base;
    std::unique_ptr<CFieldBoard> board;
    CSurface screen;

    explicit Field(bool withSprites)
    {
        TestSupport::DuelDataWriter(dir.Path()).WriteAll();
        base = std::make_unique<TestSupport::BaseFolderScope>(dir.Path());
        Duel().ClearRecords();
        FieldGeometry::State() = DuelFieldGeometry{};
        CardFaceLayouts::Acquire();
        screen.Recreate(800, 600, false);
        board = std::make_unique<CFieldBoard>();
        if (!withSprites)
            return;
        for (int side = 0; side < 2; ++side) {
            for (int zone = 0; zone < 5; ++zone)
                board->CreateSprite(1 + zone, Make(side, zone < 3 ? zone : 5 + zone, 0, zone == 1, true));
            for (int i = 0; i < 6; ++i)
                board->CreateSprite(6 + i, Make(side, 11, 0, false, side == 0));
            for (int pile = 12; pile <= 15; ++pile)
                board->PileAt(side, pile)->count = 20;
        }
    }
    ~Field()
    {
        board.reset();
        CardFaceLayouts::Release();
    }
};

void FieldBoardUpdateAndHover(benchmark::State& state)
{
    Field field(true);
    int32_t step = 0;
    double frame = 0;
    for (auto _ : state)
        frame = SecondsPerCall([&] {
            field.board->Update();
            CardSpriteHover::Set(nullptr, false);
            step = (step + 37) % 600;
            field.board->HoverTest(250 + step % 550, step);
        });
    ReportAgainstMemcpy(state, frame);
}

void ThirtyMarkersOneFrame(benchmark::State& state)
{
    Field field(false);
    CPositionEffectList list;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= 10; ++zone)
            EffectList::StartSacrifice(side, zone);
    for (int i = 0; i < 8; ++i) {
        field.board->CreateSprite(1 + i, Make(i & 1, 11, 0, false, true));
        EffectList::StartFusion(i & 1, 11, i / 2);
    }
    for (int i = 0; i < 20; ++i)
        TaskRegistry::UpdateAll(DuelEffectMask::kField); // every marker holding
    double frame = 0;
    for (auto _ : state)
        frame = SecondsPerCall([&] {
            TaskRegistry::UpdateAll(DuelEffectMask::kField);
            TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kField);
            CTaskHolderList::PurgeAll();
        });
    state.counters["markers"] = static_cast<double>(list.Size());
    ReportAgainstMemcpy(state, frame);
}

// Idle tasks: enabled, never busy.
class IdleTask : public CTask {
public:
    IdleTask() : CTask(0) {}
    bool IsEnabled() const override { return false; }
};

void EffectWaitOver64Holders(benchmark::State& state)
{
    CTaskHolderList effects;
    DuelEffects::Install(&effects);
    for (int i = 0; i < 64; ++i)
        AddDuelEffect(new IdleTask);
    double wait = 0;
    for (auto _ : state)
        wait = SecondsPerCall([] { benchmark::DoNotOptimize(IsAnyDuelEffectAlive()); });
    DuelEffects::Install(nullptr);
    state.counters["wait_ns"] = wait * 1e9;
}

// A three-material fusion summon frame by frame over the frozen, dimmed screen (the full-screen
// pass with the transition fully on): each of its 160 frames timed alone, the fastest of a few
// runs kept per frame; the worst and the mean frame beside memcpy and the 2 ms frame goal.
void FusionSummonThreeMaterialsFrames(benchmark::State& state)
{
    Field field(false);
    TestSupport::SurfaceCanvasFactoryScope factory;
    CSceneStage stage;
    CDuelTransition transition;
    transition.stage = &stage;
    auto* layer = static_cast<CSurface*>(stage.LayerSurface(2));
    if (layer) {
        layer->SetFillColor(0x203040);
        layer->Fill(nullptr);
    }
    CTaskHolderList effects;
    DuelEffects::Install(&effects);
    constexpr int kFrames = 160;
    std::vector<double> best(kFrames, 1e9);
    for (auto _ : state)
        for (int run = 0; run < 5; ++run) {
            AddDuelEffect(new CFusionSummonEffect(0, 9, 1, 2, 3));
            for (int frame = 0; frame < kFrames && effects.Size() > 0; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
                TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kFullScreen);
                CTaskHolderList::PurgeAll();
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                best[static_cast<std::size_t>(frame)] = std::min(best[static_cast<std::size_t>(frame)], took);
            }
        }
    DuelEffects::Install(nullptr);
    const auto worst = std::max_element(best.begin(), best.end());
    double sum = 0;
    for (double b : best)
        sum += b;
    state.counters["worst_frame_index"] = static_cast<double>(worst - best.begin());
    state.counters["mean_frame_us"] = sum / kFrames * 1e6;
    state.counters["worst_in_2ms_goals"] = *worst / 0.002;
    ReportAgainstMemcpy(state, *worst);
}

BENCHMARK(FieldBoardUpdateAndHover)->Iterations(1);
BENCHMARK(ThirtyMarkersOneFrame)->Iterations(1);
BENCHMARK(EffectWaitOver64Holders)->Iterations(1);
BENCHMARK(FusionSummonThreeMaterialsFrames)->Iterations(1);

} // namespace
