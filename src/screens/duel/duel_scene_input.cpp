#include "screens/duel/duel_scene_input.h"

#include "app/action_map.h"
#include "app/game_mouse.h"

int CDuelSceneInput::IsDown(int action) { return input_ && input_->IsDown(action) ? 1 : 0; }

int CDuelSceneInput::IsTriggered(int action) { return input_ && input_->IsTriggered(action) ? 1 : 0; }

int CDuelSceneInput::IsShiftHeld() { return CInputManager::IsShiftHeld() ? 1 : 0; }

InputPoint CDuelSceneInput::MousePosition()
{
    int32_t x = -1, y = -1;
    if (mouse_)
        mouse_->GetPosition(x, y);
    return {x, y};
}

int CDuelSceneInput::PrimaryPressed() { return mouse_ && mouse_->IsLeftPressed() ? 1 : 0; }

int CDuelSceneInput::CancelPressed() { return mouse_ && mouse_->IsRightPressed() ? 1 : 0; }
