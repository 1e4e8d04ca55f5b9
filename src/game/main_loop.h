#pragma once

class CApp;
class CCanvas;
class CSceneStage;
namespace Platform {
class InstanceListener;
}

// The parts of one frame of the main loop, in the order the loop runs them. The game root
// runs them through its own members; each is one call.
class CFrameSteps {
public:
    virtual ~CFrameSteps() = default;
    virtual void PollInput() = 0;
    virtual void UpdateMouse() = 0;
    virtual void StepWarp() = 0;
    virtual void PurgeTasks() = 0;
    virtual void UpdateKeyboardChars() = 0;
    // The scene step: nonzero when the scenes asked to quit.
    virtual int RunScene() = 0;
    virtual void UpdateSound() = 0;
    virtual void Present() = 0;
    virtual void Wait() = 0;
    // The window's messages: false when the application must end.
    virtual bool Pump() = 0;
};

// How the main loop ended.
enum class LoopEnd {
    NotEntered, // the first pump already reported the end
    Quit,       // the scenes asked to quit
    Stopped,    // the application stopped (window closed, quit command, signal)
};

// Pumps once, then runs frames until the scenes quit or the pump reports the end. The pass
// that sees a quit goes no further than the scene step. The frame counter counts each frame
// that was presented.
LoopEnd RunMainLoop(CFrameSteps& steps);

// The scene step of one frame: the scene's frame, or while a transition runs, the transition
// from layer 1 to layer 2 at the stage's progress (the new scene's first frame is captured
// into layer 2 first). 1 when the scenes asked to quit.
int RunSceneStep(CSceneStage& stage, CCanvas* back);

// The first copy's end of the single-instance link, polled with the window's messages: a
// second start restores the window and brings it to the front. Null: nothing is polled.
void SetRunningCopyListener(Platform::InstanceListener* listener);
// The application's messages, then the second starts' requests. False when the application
// must end (also without an application).
bool PumpGameMessages(CApp* app);
