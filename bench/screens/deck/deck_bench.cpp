// Deck construction's costs beside references timed in the same run:
// - one editor frame (input, sprite motions, drawing into an 800x600 surface) with 95 main,
//   15 side and 15 extra cards all gliding and the ten collection rows, against the same
//   number of plain keyed copies of a mini face;
// - entering the scene with a full collection (lists loaded, the first frame drawn), against
//   loading the same layout lists alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_summary.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "save/deck_list.h"
#include "save/save_block.h"
#include "screens/deck/deck_editor.h"
#include "screens/deck_edit_scene.h"
#include "screens/duel/card_pictures.h"
#include "support/list_data_writer.h"
#include "support/surface_factory.h"
#include "ui/base/resource_list.h"

namespace {

constexpr int32_t kMain = 95, kSide = 15, kExtra = 15;
constexpr int kCards = 60;

struct DeckBench {
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope canvases;
    std::unique_ptr<TestSupport::ListSaveWorld> world;
    CSurface screen;

    DeckBench()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::ListDataWriter(dir.Path()).WriteAll();
        world = std::make_unique<TestSupport::ListSaveWorld>(TestSupport::ListCards(kCards, 0), dir.Path());
        for (int c = 1; c <= kCards; ++c)
            GlobalSaveBlock().CardOwn[c] = 3;
        ClearDeck();
        for (int i = 0; i < 40; ++i)
            AddToMainList(static_cast<uint16_t>(i / 3 + 1));
        world->record.WriteFile(kDeckFileOwn, kPlayerDeckPath);
        world->StoreNow();
        screen.Create(800, 600, false, false);
    }
};

// Every deck-list card sets off again towards the other end of its list.
void RestartGlides(CDeckEditor& editor, int frame)
{
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        for (const CDeckCardSpriteHolder& s : editor.sprites[list])
            s->GlideTo(s->targetX + ((frame & 1) ? 40 : -40), s->targetY);
}

void EditorFrameAllMoving(benchmark::State& state)
{
    DeckBench bench;
    CardFaceLayouts::Acquire();
    {
        CDeckEditor editor;
        editor.LoadLists(0, true);
        const int32_t want[3] = {kMain, kSide, kExtra};
        for (int32_t list = kMainList; list <= kExtraList; ++list) {
            for (int32_t i = static_cast<int32_t>(editor.Sprites(list).size()); i < want[list]; ++i)
                editor.AddItem(static_cast<uint32_t>(i % kCards + 1), list, 1);
            editor.LayoutList(list, true, false);
        }
        editor.RefreshTrunkRows();
        int frame = 0;
        auto ours = [&] {
            if (frame % 8 == 0)
                RestartGlides(editor, frame / 8);
            ++frame;
            editor.Update();
            TaskRegistry::UpdateAll(1);
            TaskRegistry::DrawAll(&bench.screen, 1);
        };
        CSurface* face = CardFaceLayouts::MiniList()->GetPicture(1);
        auto copies = [&] {
            for (int32_t i = 0; i < kMain + kSide + kExtra + kTrunkRows; ++i)
                bench.screen.BltKeyed(face, 262 + (i * 7) % 400, (i * 13) % 500, nullptr, nullptr, nullptr);
        };
        BenchSummary::PairTimes t{};
        for (auto _ : state)
            t = BenchSummary::TimePair(ours, copies);
        state.counters["frame_us"] = t.ours * 1e6;
        state.counters["copies_us"] = t.anchor * 1e6;
        state.counters["frame_in_copies"] = t.ours / t.anchor;
        BenchSummary::Add({"DeckEditorFrame", "125+10 cards", t.ours, "keyed copies", t.anchor});
    }
    CardFaceLayouts::Release();
}

void EnterDeckConstruction(benchmark::State& state)
{
    DeckBench bench;
    CSceneStage stage;
    auto ours = [&] {
        CDeckEditScene scene(DuelSceneShell{&stage, nullptr, nullptr, nullptr});
        scene.Enter();
        scene.Frame(&bench.screen);
    };
    auto listsAlone = [&] {
        CardFaceLayouts::Acquire();
        CFolderPictureList lists[4];
        const char* names[4] = {"deck_c/kabegami.txt", "deck_c/kaban_list.txt", "deck_c/kaban_bar.txt",
                                "deck_c/kaban_detail.txt"};
        for (int i = 0; i < 4; ++i)
            CResourceList::LoadFromData(lists[i], names[i]);
        CardFaceLayouts::Release();
    };
    BenchSummary::PairTimes t{};
    for (auto _ : state)
        t = BenchSummary::TimePair(ours, listsAlone);
    state.counters["enter_ms"] = t.ours * 1e3;
    state.counters["lists_ms"] = t.anchor * 1e3;
    state.counters["enter_in_lists"] = t.ours / t.anchor;
    BenchSummary::Add({"EnterDeckConstruction", "60 cards owned", t.ours, "lists alone", t.anchor});
}

} // namespace

BENCHMARK(EditorFrameAllMoving)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EnterDeckConstruction)->Iterations(1)->Unit(benchmark::kMillisecond);
