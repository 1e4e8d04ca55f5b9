#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../app/input_fixture.h"
#include "app/frame_counter.h"
#include "game/game_root.h"
#include "gfx/blend_tables.h"
#include "gfx/surface.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"
#include "support/base_folder_scope.h"
#include "support/recording_scene_manager.h"
#include "support/scene_data_writer.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/user_folders.h"

// A scene under a real game root (its stage, action map, mouse and cursor layer) on the
// headless window, display and input, over the scenes' data set and a 32-bit screen, with a
// scene manager that records the changes asked for. A frame is what the main loop does: pump,
// update the mouse, poll the actions, then the scene's frame. The game's settings store and save
// lock are the real ones: they write into a home of the test's own.
struct SceneFixture : InputFixture {
    TestSupport::UserFolders home;
    TestSupport::TempDir dir;
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers;
    std::unique_ptr<TestSupport::BaseFolderScope> base;
    CGame game;
    RecordingSceneManager manager;
    CSurface screen;
    int32_t px = 5, py = 5;

    SceneFixture()
    {
        game.app = &app;
        BlendTables::EnsureBlendTables();
        TestSupport::SceneDataWriter(dir.Path()).WriteAll();
        base = std::make_unique<TestSupport::BaseFolderScope>(dir.Path());
        screen.Recreate(800, 600, false);
        FrameCounter = 0;
        MoveTo(5, 5);
        Input(); // past the polled mouse's blocked frames
        Input();
    }

    // Installs the scene as the manager does and enters it.
    template <class Scene>
    Scene& Start(std::unique_ptr<Scene>& holder)
    {
        holder = std::make_unique<Scene>();
        holder->game = &game;
        holder->manager = &manager;
        holder->Enter();
        return *holder;
    }
    void Input()
    {
        Pump();
        game.mouse.Update();
        game.input.Poll();
    }
    void MoveTo(int32_t x, int32_t y)
    {
        px = x;
        py = y;
        windows.MovePointer(x, y);
    }
    // The input step and the scene's frame, with a button pressed at the pointer for it.
    enum Button { kNoButton, kLeftButton, kRightButton };
    void Frame(CScene& scene, Button button = kNoButton)
    {
        if (button == kLeftButton)
            windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        if (button == kRightButton)
            windows.Inject(WM_RBUTTONDOWN, MK_RBUTTON, WindowParam::PackPoint(px, py));
        Input();
        scene.Frame(&screen);
        if (button == kLeftButton)
            windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
        if (button == kRightButton)
            windows.Inject(WM_RBUTTONUP, 0, WindowParam::PackPoint(px, py));
        ++FrameCounter;
    }
    // Frames until `count`, the frames run so far, reaches `until`.
    void RunFrames(CScene& scene, int& count, int until)
    {
        for (; count < until; ++count)
            Frame(scene);
    }
    // A frame in which the key goes down; it is let go afterwards.
    void KeyFrame(CScene& scene, int32_t scanCode)
    {
        Press(static_cast<uint8_t>(scanCode));
        Frame(scene);
        Release(static_cast<uint8_t>(scanCode));
    }
    // The screen's colour at a point, as 0xRRGGBB.
    uint32_t Pixel(int32_t x, int32_t y) const { return TestSupport::SurfacePixelAt(screen, x, y) & 0xffffff; }
    uint32_t LayerPixel(int layer, int32_t x, int32_t y)
    {
        auto* surface = dynamic_cast<CSurface*>(game.stage.LayerSurface(layer));
        return surface ? TestSupport::SurfacePixelAt(*surface, x, y) & 0xffffff : 0xffffffffu;
    }
};
