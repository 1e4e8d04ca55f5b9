// The field board's per-frame work (Update and the hover test) on a full board, one frame of the
// task passes with 30 live markers at 800x600 in the 32-bit display format, each against memcpy
// of one 800x600x4 frame; the effect wait over 64 idle holders; and the worst frame of a
// special summon over a full board, of a deck shuffle and of three breaks at once.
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
#include "screens/duel/duel_random.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/fusion_effect.h"
#include "screens/duel/ombrix_win_effect.h"
#include "screens/duel/position_effect.h"
#include "screens/duel/quelth_effects.h"
#include "screens/duel/removal_effects.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_writer.h"
#include "support/surface_factory.h"
#include "support/synthetic_cards.h"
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

// The slowest frame of a run: every phase the effects go through, each frame drawn over the
// board with the effects pinned at that phase.
double WorstFrame(Field& field, const std::vector<CDuelEffect*>& effects, int32_t first, int32_t last, int32_t step,
                  int32_t& worstPhase)
{
    // The board's sprites make their turned pictures in their first frame: not the effects' cost.
    TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kField);
    double worst = 0;
    for (int32_t t = first; t <= last; t += step) {
        const double frame = SecondsPerCall([&] {
            for (CDuelEffect* effect : effects)
                effect->phase = t;
            TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kField);
        });
        if (frame > worst) {
            worst = frame;
            worstPhase = t;
        }
    }
    return worst;
}

void EffectWorstFrame(benchmark::State& state, const std::vector<CDuelEffect*>& effects, Field& field, int32_t first,
                      int32_t last, int32_t step)
{
    int32_t phase = 0;
    double frame = 0;
    for (auto _ : state)
        frame = WorstFrame(field, effects, first, last, step, phase);
    state.counters["worst_phase"] = phase;
    ReportAgainstMemcpy(state, frame);
}

void SpecialSummonOverAFullBoard(benchmark::State& state)
{
    Field field(true);
    CSpecialSummonEffect summon(3, Make(0, 2, 0, false, true));
    EffectWorstFrame(state, {&summon}, field, 8, 320, 8);
}

void DeckShuffle(benchmark::State& state)
{
    Field field(true);
    CDeckShuffleEffect shuffle(0);
    EffectWorstFrame(state, {&shuffle}, field, 8, 320, 8);
}

void ThreeBreaksAtOnce(benchmark::State& state)
{
    Field field(true);
    CBreakEffect a(1, Make(0, 0, 0, false, true)), b(2, Make(1, 1, 0, true, true)), c(7, Make(0, 11, 2, false, true));
    EffectWorstFrame(state, {&a, &b, &c}, field, 0, 240, 16);
}

// A full-screen effect's run, frame by frame: the duel transition fully closed over a field
// frozen in the stage's layers, the full-screen pass updated and drawn each frame.
struct FullScreenRun {
    Field field{true};
    TestSupport::SurfaceCanvasScope canvases;
    CTaskHolderList effects;
    CSceneStage stage;
    CDuelTransition transition;

    FullScreenRun()
    {
        DuelEffects::Install(&effects);
        transition.stage = &stage;
        TaskRegistry::UpdateAll(DuelEffectMask::kField);
        TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kField);
        for (int layer = 1; layer <= 2; ++layer)
            if (auto* surface = dynamic_cast<CSurface*>(stage.LayerSurface(layer))) {
                surface->Blt(&field.screen, 0, 0, nullptr, nullptr, nullptr);
                if (layer == 2)
                    surface->Dim(128);
            }
        transition.requestedDirection = transition.shownDirection = true;
        transition.level = CDuelTransition::kClosed;
    }
    ~FullScreenRun() { DuelEffects::Install(nullptr); }

    // Seconds of one frame.
    double Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
        TaskRegistry::DrawAll(&field.screen, DuelEffectMask::kFullScreen);
        CTaskHolderList::PurgeAll();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // One layer copied to the screen: the floor of every frame of these effects.
    double LayerCopy()
    {
        auto* layer = dynamic_cast<CSurface*>(stage.LayerSurface(2));
        return SecondsPerCall([&] { field.screen.Blt(layer, 0, 0, nullptr, nullptr, nullptr); });
    }
};

// Per frame the fastest of a few runs (the noise of one run is not the effect's), then the
// worst of those frames and which frame it was (counted from 0).
template <class Start>
void WorstFrameOfRuns(benchmark::State& state, Start start, int32_t (*phaseOf)(const CTaskHolderList&))
{
    std::vector<double> best;
    double layerCopy = 0;
    for (auto _ : state)
        for (int run = 0; run < 3; ++run) {
            FullScreenRun r;
            start();
            std::size_t i = 0;
            while (r.effects.Size() > 0 && phaseOf(r.effects) < 4096 && i < 2000) {
                const double frame = r.Frame();
                if (i == best.size())
                    best.push_back(frame);
                best[i] = std::min(best[i], frame);
                ++i;
            }
            layerCopy = r.LayerCopy();
        }
    const auto worst = std::max_element(best.begin(), best.end());
    double sum = 0;
    for (double f : best)
        sum += f;
    state.counters["frames"] = static_cast<double>(best.size());
    state.counters["mean_us"] = best.empty() ? 0 : sum / static_cast<double>(best.size()) * 1e6;
    state.counters["worst_frame"] = static_cast<double>(worst - best.begin()); // both effects: phase 4 x this
    state.counters["layer_copy_us"] = layerCopy * 1e6;
    ReportAgainstMemcpy(state, worst == best.end() ? 0 : *worst);
}

// The five-piece win from its first mark through the wipe with its sparks to the close; the
// sparks come from the shared generator, seeded so every run draws the same frames.
void OmbrixWinWorstFrame(benchmark::State& state)
{
    TestSupport::SyntheticCards cards;
    for (uint16_t id : COmbrixWinEffect::kPieceIds)
        cards.Monster(id);
    WorstFrameOfRuns(
        state,
        [] {
            DuelRandom::Seed(47);
            AddDuelEffect(new COmbrixWinEffect);
        },
        [](const CTaskHolderList& effects) {
            // The cinematic is the only effect; a phase past the end stops a run gone wrong.
            const auto* cinematic = dynamic_cast<const COmbrixWinEffect*>(effects[0].Get());
            return cinematic ? cinematic->phase : 4096;
        });
}

// The spirit board's win: the backdrop and the five letters from the first to the last frame.
void SpiritBoardWorstFrame(benchmark::State& state)
{
    WorstFrameOfRuns(
        state,
        [] {
            AddDuelEffect(new CQuelthBackdrop);
            for (int n = 0; n < 5; ++n)
                AddDuelEffect(new CQuelthLetterEffect(n, Make(0, 9 - n, 0, false, true), true));
        },
        [](const CTaskHolderList& effects) {
            // Ends when only the backdrop, which never ends by itself, is left.
            return effects.Size() > 1 ? 0 : 4096;
        });
}

// A three-material fusion summon frame by frame over the frozen, dimmed screen (the full-screen
// pass with the transition fully on): each of its 160 frames timed alone, the fastest of a few
// runs kept per frame; the worst and the mean frame beside memcpy and the 2 ms frame goal.
void FusionSummonThreeMaterialsFrames(benchmark::State& state)
{
    Field field(false);
    TestSupport::SurfaceCanvasScope factory;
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
BENCHMARK(SpecialSummonOverAFullBoard)->Iterations(1);
BENCHMARK(DeckShuffle)->Iterations(1);
BENCHMARK(ThreeBreaksAtOnce)->Iterations(1);
BENCHMARK(OmbrixWinWorstFrame)->Iterations(1);
BENCHMARK(SpiritBoardWorstFrame)->Iterations(1);
BENCHMARK(FusionSummonThreeMaterialsFrames)->Iterations(1);

} // namespace
