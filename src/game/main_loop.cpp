#include "game/main_loop.h"

#include "app/app.h"
#include "app/frame_counter.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas.h"
#include "gfx/transition/transition.h"
#include "platform/instance_link.h"

namespace {

Platform::InstanceListener* g_runningCopyListener = nullptr;

// The transitions are drawn opaque, without a clip, with the source at the top-left corner.
constexpr int32_t kTransitionMode = 0;
constexpr int32_t kTransitionAlpha = 255;

} // namespace

LoopEnd RunMainLoop(CFrameSteps& steps)
{
    if (!steps.Pump())
        return LoopEnd::NotEntered;
    for (;;) {
        steps.PollInput();
        steps.UpdateMouse();
        steps.StepWarp();
        steps.PurgeTasks();
        steps.UpdateKeyboardChars();
        if (steps.RunScene() != 0)
            return LoopEnd::Quit;
        steps.UpdateSound();
        steps.Present();
        steps.Wait();
        ++FrameCounter;
        if (!steps.Pump())
            return LoopEnd::Stopped;
    }
}

int RunSceneStep(CSceneStage& stage, CCanvas* back)
{
    CSceneManager* manager = stage.Manager();
    if (!manager)
        return 0;
    // A finished scene still runs its frames, transition or not.
    if (manager->SceneIsFinished())
        return manager->RunFrame(back) != 0 ? 1 : 0;
    if (!stage.active) {
        if (manager->RunFrame(back) != 0)
            return 1;
        // A transition asked for in this frame starts in this same pass.
        if (!stage.active)
            return 0;
    }
    CCanvas* incoming = stage.LayerSurface(2);
    if (stage.capturePending) {
        if (incoming && back)
            incoming->Blt(back, 0, 0, nullptr, nullptr, nullptr);
        stage.capturePending = 0;
    }
    if (back) {
        if (CCanvas* outgoing = stage.LayerSurface(1))
            back->Blt(outgoing, 0, 0, nullptr, nullptr, nullptr);
        if (incoming)
            DrawTransition(stage.effect, back, incoming, 0, 0, stage.progress.value, kTransitionMode, kTransitionAlpha,
                           nullptr);
    }
    stage.progress.Step();
    if (stage.progress.done)
        stage.active = 0;
    return 0;
}

void SetRunningCopyListener(Platform::InstanceListener* listener) { g_runningCopyListener = listener; }

bool PumpGameMessages(CApp* app)
{
    if (!app)
        return false;
    const bool running = app->PumpMessages();
    if (g_runningCopyListener && g_runningCopyListener->Poll() > 0)
        if (Platform::CWindow* window = app->window.Handle())
            window->RestoreAndRaise();
    return running;
}
