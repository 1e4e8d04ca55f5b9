#pragma once
#include <cstdint>

#include "screens/duel/duel_modal.h"
#include "ui/widgets/widget_input.h"

// The base of the duel screen's modals (the selection window and the duel dialogs): a task that
// fades in over 8 frames, can be dragged, claims the pointer while it is over it, and once it
// holds an answer waits until it may close, hands the answer to the rules and fades out over 8
// frames. The duel scene holds at most one as its modal.
class CDuelPopup : public CDuelModal {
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
    bool HandleMouse() override;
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

// Where the duel's popups read the pointer, the keys and the cursor layer: what a test
// installs, else the running duel scene's, else the game root's.
namespace DuelPopupInput {
void Set(const WidgetInput& input);
void Clear();
WidgetInput Get();
} // namespace DuelPopupInput
