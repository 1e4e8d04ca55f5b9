#pragma once
#include <SDL.h>
#include <memory>

#include "platform/input.h"

// Joysticks and game controllers on SDL: the subsystems are up from the first Open to the
// last Close. Raw joysticks 0 and 1 read axes 0 and 1 and the buttons in device order;
// enumerated devices open as game controllers where SDL has a mapping (the face buttons,
// shoulders, back, start, stick clicks and guide in that order, the left stick's axes).
namespace Platform {

class CSdlControllers {
public:
    ~CSdlControllers();
    int Open();
    void Close();
    uint32_t RawCount();
    bool RawCaps(uint32_t id, JoystickCaps& caps);
    bool RawRead(uint32_t id, bool extended, JoystickPos& pos);
    int Enumerate(ControllerId* ids, int max);
    std::unique_ptr<CControllerHandle> OpenController(ControllerId id);

private:
    SDL_Joystick* Raw(uint32_t id);
    void CloseRaw();

    int uses_ = 0;
    SDL_Joystick* raw_[2] = {};
};

} // namespace Platform
