// The field board's per-frame work (Update and the hover test) on a full board, one frame of the
// task passes with 30 live markers at 800x600 in the 32-bit display format, each against memcpy
// of one 800x600x4 frame; the effect wait over 64 idle holders; and the worst frame of a
// special summon over a full board, of a deck shuffle and of three breaks at once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "duel/rules/state/duel_state.h"
#include "frame_reference.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/position_effect.h"
#include "screens/duel/removal_effects.h"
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

BENCHMARK(FieldBoardUpdateAndHover)->Iterations(1);
BENCHMARK(ThirtyMarkersOneFrame)->Iterations(1);
BENCHMARK(EffectWaitOver64Holders)->Iterations(1);
BENCHMARK(SpecialSummonOverAFullBoard)->Iterations(1);
BENCHMARK(DeckShuffle)->Iterations(1);
BENCHMARK(ThreeBreaksAtOnce)->Iterations(1);

} // namespace
