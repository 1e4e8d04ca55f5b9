#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/owner_holder.h"
#include "ui/widgets/widget_input.h"

// The base of the duel screen's modals (the selection window and the duel dialogs): a task that
// fades in over 8 frames, can be dragged, claims the pointer while it is over it, and once it
// holds an answer waits until it may close, hands the answer to the rules and fades out over 8
// frames. The duel keeps at most one (DuelModal below).
class CDuelPopup : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 0x700;
    // The fade: 256 when made, down by this step to 0 (open), then -1 down to -256 (closed).
    static constexpr int32_t kFadeStart = 256;
    static constexpr int32_t kFadeStep = 32;

    explicit CDuelPopup(const WidgetInput& input);
    ~CDuelPopup() override;

    void Update() override;
    void Draw(CCanvas* canvas) override = 0;
    virtual void SetSize(int32_t newWidth, int32_t newHeight);
    // Whether the popup claims the pointer this frame (the field board then ignores it).
    virtual bool HandleMouse();
    // The pointer inside the popup's extent around its centre.
    virtual bool HitTest();
    virtual bool CanClose() { return true; }
    virtual void OnPointer(CGameMouse& mouse) {}
    virtual void OnOpened() {}
    virtual void OnClosing() {}
    virtual void OnClosed() {}

    // Starts closing: the answer goes to the rules now, the fade out follows.
    void Close(int32_t answer);
    bool IsFading() const { return fade != 0; }
    const WidgetInput& Input() const { return input_; }

    int32_t result = 0;
    int32_t fade = kFadeStart;
    uint8_t dragging = 0;
    uint8_t answered = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t grabDx = 0;
    int32_t grabDy = 0;
    int32_t width = 0;
    int32_t height = 0;

protected:
    // The pointer, (0, 0) without a mouse.
    void ReadPointer(int32_t& x, int32_t& y) const;

private:
    WidgetInput input_;
};

// The duel's one modal. The duel scene owns the holder's lifetime; the rules open a selection
// window in it and wait while it is open. Until a scene installs its own input, popups read the
// game root's mouse, actions and cursor layer.
namespace DuelModal {
using Holder = COwnerHolder<CDuelPopup>;
// The holder is released first, then holds the popup (null: stays empty).
void Open(CDuelPopup* popup);
CDuelPopup* Current();
// 1 while a modal exists and its task is enabled.
int IsOpen();
// 1 while a modal lives (its task has not ended), whether or not it takes the pointer.
int Exists();
// What the scene's frame asks before the board's hover test: whether the modal claims the
// pointer.
bool HandleMouse();
// Lets go of a modal whose task has ended (the scene's frame does this every frame).
void ReleaseClosed();
void Release();

void SetInput(const WidgetInput& input);
void ClearInput();
WidgetInput Input();
} // namespace DuelModal

// The duel scene's pointer-rest counter restarts (the selection window scrolled under a resting
// pointer). The scene installs its reset; without one nothing happens.
namespace DuelHoverDelay {
using Reset = void (*)();
void SetReset(Reset reset);
} // namespace DuelHoverDelay
void ResetDuelHoverDelay();
