#include "screens/duel/duel_popup.h"

#include <algorithm>

#include "app/game_mouse.h"
#include "duel/rules/engine/engine.h"
#include "game/game_root.h"

CDuelPopup::CDuelPopup(const WidgetInput& input) : CTask(kMask), input_(input) { priority = kPriority; }

CDuelPopup::~CDuelPopup() = default;

void CDuelPopup::ReadPointer(int32_t& x, int32_t& y) const
{
    x = y = 0;
    if (input_.mouse)
        input_.mouse->GetPosition(x, y);
}

void CDuelPopup::SetSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void CDuelPopup::Update()
{
    if (fade != 0) {
        fade -= kFadeStep;
        if (fade == 0)
            OnOpened();
        if (fade <= -kFadeStart) {
            OnClosed();
            enabled = 0;
        }
        return;
    }
    if (answered && CanClose())
        Close(result);
}

// The answer reaches the rules when the closing starts; they still wait while the fade runs,
// since the task stays enabled until it ends.
void CDuelPopup::Close(int32_t answer)
{
    fade = -1;
    result = answer;
    DuelEvent::SetChoiceAnswer(answer);
    OnClosing();
}

bool CDuelPopup::HitTest()
{
    int32_t x, y;
    ReadPointer(x, y);
    return centreX - width / 2 <= x && x < centreX + width / 2 && centreY - height / 2 <= y && y < centreY + height / 2;
}

bool CDuelPopup::HandleMouse()
{
    if (fade != 0)
        return false;
    if (answered)
        return HitTest();
    CGameMouse* mouse = input_.mouse;
    if (!mouse)
        return false;
    int32_t x, y;
    ReadPointer(x, y);
    if (dragging) {
        if (mouse->IsLeftDown()) {
            // The centre stays within a quarter of the popup outside the screen.
            centreX = std::clamp(x - grabDx, -width / 4, 800 + width / 4);
            centreY = std::clamp(y - grabDy, -height / 4, 600 + height / 4);
        } else {
            dragging = 0;
        }
        return true;
    }
    OnPointer(*mouse);
    if (!HitTest())
        return false;
    if (mouse->IsLeftPressed()) {
        dragging = 1;
        grabDx = x - centreX;
        grabDy = y - centreY;
        mouse->Reset();
    }
    return true;
}

namespace {

DuelModal::Holder g_modal;
WidgetInput g_input;
bool g_inputSet = false;
DuelHoverDelay::Reset g_hoverReset = nullptr;

} // namespace

namespace DuelModal {

void Open(CDuelPopup* popup)
{
    g_modal.Release();
    if (popup)
        g_modal.Init(popup, true);
}

CDuelPopup* Current() { return g_modal.Get(); }

int IsOpen() { return g_modal.Get() && g_modal->IsEnabled() ? 1 : 0; }

int Exists() { return g_modal.Get() && g_modal->enabled ? 1 : 0; }

bool HandleMouse() { return g_modal.Get() && g_modal->IsEnabled() && g_modal->HandleMouse(); }

// By the task's own byte: the status boxes answer IsEnabled with false so that the field keeps
// its pointer while they are shown, yet they live until their task ends.
void ReleaseClosed()
{
    if (g_modal.Get() && !g_modal->enabled)
        g_modal.Release();
}

void Release() { g_modal.Release(); }

void SetInput(const WidgetInput& input)
{
    g_input = input;
    g_inputSet = true;
}

void ClearInput()
{
    g_input = WidgetInput{};
    g_inputSet = false;
}

WidgetInput Input()
{
    if (g_inputSet || !GameRoot)
        return g_input;
    return WidgetInput{GameMouse, &GameRoot->input, CursorLayer};
}

} // namespace DuelModal

namespace DuelHoverDelay {
void SetReset(Reset reset) { g_hoverReset = reset; }
} // namespace DuelHoverDelay

void ResetDuelHoverDelay()
{
    if (g_hoverReset)
        g_hoverReset();
}
