#include "screens/duel/duel_popup.h"

#include <algorithm>

#include "app/game_mouse.h"
#include "duel/rules/engine/engine.h"
#include "game/game_root.h"
#include "screens/duel/duel_scene.h"

CDuelPopup::CDuelPopup(const WidgetInput& input) : CDuelModal(kMask), input_(input) { priority = kPriority; }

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

WidgetInput g_input;
bool g_inputSet = false;

} // namespace

namespace DuelPopupInput {

void Set(const WidgetInput& input)
{
    g_input = input;
    g_inputSet = true;
}

void Clear()
{
    g_input = WidgetInput{};
    g_inputSet = false;
}

WidgetInput Get()
{
    if (g_inputSet)
        return g_input;
    if (CDuelScene* scene = CDuelScene::Current()) {
        const DuelSceneShell& shell = scene->Shell();
        return WidgetInput{shell.mouse, shell.input, shell.cursor};
    }
    if (GameRoot)
        return WidgetInput{GameMouse, &GameRoot->input, CursorLayer};
    return WidgetInput{};
}

} // namespace DuelPopupInput
