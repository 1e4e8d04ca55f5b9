#include "platform/sdl/sdl_controllers.h"

namespace Platform {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// The order controller buttons are numbered in.
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
constexpr uint32_t kControllerButtons = sizeof kButtonOrder / sizeof kButtonOrder[0];

// SDL reports every stick axis over the whole signed 16-bit range.
class CSdlHandle : public CControllerHandle {
public:
    void Range(int32_t& min, int32_t& max) const override
    {
        min = -32768;
        max = 32767;
    }
};

class CSdlGameController final : public CSdlHandle {
public:
    explicit CSdlGameController(SDL_GameController* c) : c_(c) {}
    ~CSdlGameController() override { SDL_GameControllerClose(c_); }
    uint32_t ButtonCount() const override { return kControllerButtons; }
    int Read(ControllerState& state) override
    {
        SDL_GameControllerUpdate();
        if (!SDL_GameControllerGetAttached(c_))
            return kInputFailed;
        state = {};
        state.x = SDL_GameControllerGetAxis(c_, SDL_CONTROLLER_AXIS_LEFTX);
        state.y = SDL_GameControllerGetAxis(c_, SDL_CONTROLLER_AXIS_LEFTY);
        for (uint32_t k = 0; k < kControllerButtons; ++k)
            state.buttons[k] = SDL_GameControllerGetButton(c_, kButtonOrder[k]) ? 0x80 : 0;
        return kInputOk;
    }

private:
    SDL_GameController* c_;
};

// Axes 0 and 1 and the buttons that fit, of a joystick read raw.
void ReadRaw(SDL_Joystick* j, int32_t& x, int32_t& y, uint32_t& buttons, uint32_t maxButtons)
{
    const int axes = SDL_JoystickNumAxes(j);
    x = axes > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
    y = axes > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
    buttons = 0;
    const int n = SDL_JoystickNumButtons(j);
    for (int k = 0; k < n && uint32_t(k) < maxButtons; ++k)
        if (SDL_JoystickGetButton(j, k))
            buttons |= 1u << k;
}

class CSdlRawController final : public CSdlHandle {
public:
    explicit CSdlRawController(SDL_Joystick* j) : j_(j) {}
    ~CSdlRawController() override { SDL_JoystickClose(j_); }
    uint32_t ButtonCount() const override
    {
        const int n = SDL_JoystickNumButtons(j_);
        return n > 0 ? uint32_t(n) : 0;
    }
    int Read(ControllerState& state) override
    {
        SDL_JoystickUpdate();
        if (!SDL_JoystickGetAttached(j_))
            return kInputFailed;
        state = {};
        uint32_t buttons = 0;
        ReadRaw(j_, state.x, state.y, buttons, sizeof state.buttons);
        for (size_t k = 0; k < sizeof state.buttons; ++k)
            state.buttons[k] = (buttons >> k) & 1 ? 0x80 : 0;
        return kInputOk;
    }

private:
    SDL_Joystick* j_;
};

} // namespace

CSdlControllers::~CSdlControllers()
{
    while (uses_ > 0)
        Close();
}

int CSdlControllers::Open()
{
    if (uses_ == 0 && SDL_InitSubSystem(kSubsystems) != 0)
        return 1;
    ++uses_;
    return 0;
}

void CSdlControllers::CloseRaw()
{
    for (SDL_Joystick*& j : raw_) {
        if (j)
            SDL_JoystickClose(j);
        j = nullptr;
    }
}

void CSdlControllers::Close()
{
    if (uses_ == 0)
        return;
    if (--uses_ == 0) {
        CloseRaw();
        SDL_QuitSubSystem(kSubsystems);
    }
}

uint32_t CSdlControllers::RawCount()
{
    if (uses_ == 0)
        return 0;
    const int n = SDL_NumJoysticks();
    return n > 0 ? uint32_t(n) : 0;
}

SDL_Joystick* CSdlControllers::Raw(uint32_t id)
{
    if (uses_ == 0 || id > 1)
        return nullptr;
    SDL_JoystickUpdate();
    SDL_Joystick*& j = raw_[id];
    if (j && !SDL_JoystickGetAttached(j)) {
        SDL_JoystickClose(j);
        j = nullptr;
    }
    if (!j && int(id) < SDL_NumJoysticks())
        j = SDL_JoystickOpen(int(id));
    return j;
}

bool CSdlControllers::RawCaps(uint32_t id, JoystickCaps& caps)
{
    SDL_Joystick* j = Raw(id);
    if (!j)
        return false;
    caps = {-32768, 32767, -32768, 32767, uint32_t(SDL_JoystickNumButtons(j) > 0 ? SDL_JoystickNumButtons(j) : 0)};
    return true;
}

bool CSdlControllers::RawRead(uint32_t id, bool extended, JoystickPos& pos)
{
    SDL_Joystick* j = Raw(id);
    if (!j)
        return false;
    // The basic reading has room for four buttons, the extended one for 32.
    ReadRaw(j, pos.x, pos.y, pos.buttons, extended ? 32 : 4);
    return true;
}

int CSdlControllers::Enumerate(ControllerId* ids, int max)
{
    if (uses_ == 0)
        return 0;
    const int n = SDL_NumJoysticks();
    int count = 0;
    for (int i = 0; i < n && count < max; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id >= 0)
            ids[count++] = id;
    }
    return count;
}

std::unique_ptr<CControllerHandle> CSdlControllers::OpenController(ControllerId id)
{
    if (uses_ == 0)
        return nullptr;
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) != id)
            continue;
        if (SDL_IsGameController(i)) {
            if (SDL_GameController* c = SDL_GameControllerOpen(i))
                return std::make_unique<CSdlGameController>(c);
        }
        if (SDL_Joystick* j = SDL_JoystickOpen(i))
            return std::make_unique<CSdlRawController>(j);
        return nullptr;
    }
    return nullptr;
}

} // namespace Platform
