#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "../ui/widgets/widget_fixture.h"
#include "app/frame_counter.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "save/save_block.h"
#include "screens/list_scene.h"
#include "support/duel_data_writer.h"
#include "support/duel_sound_recorder.h"
#include "support/list_data_writer.h"
#include "support/recording_scene_manager.h"
#include "support/surface_factory.h"

// The card list over the real mouse, action map and cursor layer, the list's test data, a save
// world whose file the scene reloads, a stage for its transition and a recording of its sounds.
struct ListSceneFixture : WidgetFixture {
    using Writer = TestSupport::ListDataWriter;

    ListSceneFixture()
    {
        Writer(dir.Path()).WriteAll();
        screen.Create(800, 600, false, false);
    }
    ~ListSceneFixture() override { scene.reset(); }

    // Cards 1..edition of this edition, the next `earlier` of an earlier one; `own` changes the
    // block before it is stored as the save the scene loads. The scene is entered, its opening
    // frame run, and the first page turned in.
    void Open(int edition, int earlier = 0, const std::function<void(SaveBlock&)>& own = {})
    {
        world = std::make_unique<TestSupport::ListSaveWorld>(TestSupport::ListCards(edition, earlier), dir.Path());
        if (own)
            own(GlobalSaveBlock());
        ASSERT_EQ(world->StoreNow(), 0);
        scene = std::make_unique<CListScene>(DuelSceneShell{&stage, &actions, &mouse, &cursor});
        scene->manager = &manager;
        scene->Enter();
        Step();
        cursor.warpActive = 0;
        Step(33);
        ASSERT_EQ(scene->Turn(), 0);
    }
    // Scene frames after the main loop's input step.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            scene->Frame(&screen);
        }
    }
    // A click: down in one frame, up in the next, the scene running in each.
    void ClickAt(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        scene->Frame(&screen);
        LeftDown();
        scene->Frame(&screen);
        LeftUp();
        scene->Frame(&screen);
    }
    static Point CellCentre(int32_t cell)
    {
        return {Writer::kGridX + 55 * (cell % 10) + Writer::kMiniWidth / 2,
                Writer::kGridY + 87 * (cell / 10) + Writer::kMiniHeight / 2};
    }
    void ClickCell(int32_t cell) { ClickAt(CellCentre(cell).x, CellCentre(cell).y); }
    uint32_t Rgb(int32_t x, int32_t y) const { return TestSupport::SurfacePixelAt(screen, x, y) & 0xFFFFFF; }
    // A point of a cell's face away from its number and top bar.
    uint32_t CellColour(int32_t cell) const
    {
        return Rgb(Writer::kGridX + 55 * (cell % 10) + 6, Writer::kGridY + 87 * (cell / 10) + 20);
    }

    TestSupport::SurfaceCanvasScope canvases;
    TestSupport::DuelSoundRecorder sounds;
    CSceneStage stage;
    RecordingSceneManager manager;
    CSurface screen;
    std::unique_ptr<TestSupport::ListSaveWorld> world;
    std::unique_ptr<CListScene> scene;
};
