#include "platform/headless/headless_input.h"

#include "platform/headless/headless_window.h"

namespace Platform {

namespace {

class CHeadlessController final : public CControllerHandle {
public:
    explicit CHeadlessController(std::shared_ptr<CHeadlessInputSystem::Controller> c) : c_(std::move(c)) {}
    void Range(int32_t& min, int32_t& max) const override
    {
        min = c_->min;
        max = c_->max;
    }
    uint32_t ButtonCount() const override { return c_->buttonCount; }
    int Read(ControllerState& state) override
    {
        if (!c_->attached)
            return kInputFailed;
        state = c_->state;
        return kInputOk;
    }

private:
    std::shared_ptr<CHeadlessInputSystem::Controller> c_;
};

} // namespace

void CHeadlessInputSystem::SetFocus(bool focus)
{
    const bool changed = focus != keyboard_.Focus();
    keyboard_.SetFocus(focus);
    if (changed && windows_ && windows_->NewestWindow())
        windows_->Inject(WM_ACTIVATEAPP, focus ? 1 : 0, 0);
}

void CHeadlessInputSystem::KeyEvent(uint8_t gameCode, bool down)
{
    WindowMessage message;
    if (!keyboard_.KeyEvent(gameCode, down, layout_, message))
        return;
    if (windows_ && windows_->NewestWindow())
        windows_->Inject(message.code, message.wParam, message.lParam);
}

int CHeadlessInputSystem::OpenControllers()
{
    ++opens_;
    return 0;
}

void CHeadlessInputSystem::CloseControllers()
{
    if (opens_ > 0)
        --opens_;
}

bool CHeadlessInputSystem::RawJoystickCaps(uint32_t id, JoystickCaps& caps)
{
    if (opens_ == 0 || id > 1 || !raw[id].attached)
        return false;
    caps = raw[id].caps;
    return true;
}

bool CHeadlessInputSystem::RawJoystickRead(uint32_t id, bool extended, JoystickPos& pos)
{
    if (opens_ == 0 || id > 1 || !raw[id].attached || raw[id].failRead)
        return false;
    lastRawRead = extended ? 2 : 1;
    pos = raw[id].pos;
    // The basic reading has room for four buttons.
    if (!extended)
        pos.buttons &= 0xF;
    return true;
}

std::shared_ptr<CHeadlessInputSystem::Controller> CHeadlessInputSystem::AddController(ControllerId id)
{
    auto c = std::make_shared<Controller>();
    c->id = id;
    controllers.push_back(c);
    return c;
}

int CHeadlessInputSystem::EnumerateControllers(ControllerId* ids, int max)
{
    ++enumerations_;
    if (opens_ == 0)
        return 0;
    int n = 0;
    for (const auto& c : controllers)
        if (c->attached && n < max)
            ids[n++] = c->id;
    return n;
}

std::unique_ptr<CControllerHandle> CHeadlessInputSystem::OpenController(ControllerId id)
{
    if (opens_ == 0)
        return nullptr;
    for (const auto& c : controllers)
        if (c->id == id && c->attached) {
            ++controllerOpens_;
            return std::make_unique<CHeadlessController>(c);
        }
    return nullptr;
}

} // namespace Platform
