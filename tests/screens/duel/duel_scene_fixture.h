#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../app/input_fixture.h"
#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "duel/rules/state/duel_state.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "gfx/surface.h"
#include "platform/window_messages.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/field_geometry.h"
#include "support/base_folder_scope.h"
#include "support/duel_data_cache.h"
#include "support/duel_data_writer.h"
#include "support/duel_playback_stubs.h"
#include "support/recording_scene_manager.h"
#include "support/rules_stand_ins.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/cursor_layer.h"

// The duel scene over the real game mouse, action map and cursor layer on the headless window
// and input, with the duel screen's data set, a scene stage of its own and a 32-bit screen. A
// frame is what the main loop does: pump, update the mouse, poll the actions, then the scene.
struct DuelSceneFixture : InputFixture {
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers;
    std::unique_ptr<TestSupport::BaseFolderScope> base;
    CGameMouse mouse;
    CInputManager actions;
    uint8_t active = 1;
    CCursorLayer cursor{mouse, actions, active};
    CSceneStage stage;
    RecordingSceneManager manager;
    TestSupport::SaveLinkStub save;
    TestSupport::DuelRecordStub record;
    CSurface screen;
    std::unique_ptr<CDuelScene> scene;
    int32_t px = 5, py = 5;

    DuelSceneFixture()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::WriteDuelDataSet(dir.Path());
        base = std::make_unique<TestSupport::BaseFolderScope>(dir.Path());
        screen.Recreate(800, 600, false);
        FrameCounter = 0;
        DuelSetup() = {1300, 0, 0, 1};
        MoveTo(5, 5);
        Input(); // past the polled mouse's blocked frames
    }
    ~DuelSceneFixture() override
    {
        scene.reset();
        DuelSetupKind() = 0;
        Duel().ClearRecords();
        FieldGeometry::State() = DuelFieldGeometry{};
    }

    DuelSceneShell Shell() { return {&stage, &actions, &mouse, &cursor}; }

    // A scene of the prepared kind, entered as the manager enters it.
    CDuelScene& Start(int kind)
    {
        DuelSetupKind() = kind;
        save.setupKind = kind;
        scene.reset(); // as the manager does: the old scene goes before the new one is made
        scene = std::make_unique<CDuelScene>(Shell());
        scene->manager = &manager;
        scene->Enter();
        return *scene;
    }
    void Input()
    {
        Pump();
        mouse.Update();
        actions.Poll();
    }
    // The main loop's input step, then the scene's frame; the frame's result.
    int Frame()
    {
        Input();
        const int r = scene->FrameResult(&screen);
        ++FrameCounter;
        return r;
    }
    void MoveTo(int32_t x, int32_t y)
    {
        px = x;
        py = y;
        windows.MovePointer(x, y);
    }
    void Click(uint32_t down, uint32_t up, uintptr_t held)
    {
        windows.Inject(down, held, WindowParam::PackPoint(px, py));
        Input();
        windows.Inject(up, 0, WindowParam::PackPoint(px, py));
    }
};
