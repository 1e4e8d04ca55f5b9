#include "app/input_device.h"

#include <cstring>

#include "app/thread.h"
#include "app/thread_context.h"

namespace {

// Main thread only, as every device.
DirectInputObject* g_inputObject = nullptr;
int32_t g_inputUses = 0;
JoystickEnumeration* g_enumeration = nullptr;
int32_t g_enumerationUses = 0;

bool ValidCode(int32_t code) { return code >= 0 && code < 256; }

// The last of the keyboard messages.
constexpr uint32_t kKeyLast = 0x108;

} // namespace

int CreateDirectInput(Platform::CInputSystem*& out, uint32_t version)
{
    out = nullptr;
    if (ComUseCount() == 0)
        return 1;
    Platform::CInputSystem* system = Platform::CurrentInputSystem();
    if (!system)
        return 2;
    if (version >= kInputVersionControllers && system->OpenControllers() != 0)
        return 3;
    out = system;
    return 0;
}

DirectInputObject::DirectInputObject()
{
    comObtained = ComInitAcquire() == 0 ? 1 : 0;
    CreateDirectInput(keyboard, kInputVersionKeyboard);
    CreateDirectInput(controllers, kInputVersionControllers);
}

DirectInputObject::~DirectInputObject()
{
    if (controllers)
        controllers->CloseControllers();
    if (comObtained)
        ComInitRelease();
}

DirectInputObject* DirectInputObject::AddUse()
{
    if (g_inputUses++ == 0)
        g_inputObject = new DirectInputObject();
    return g_inputObject;
}

void DirectInputObject::ReleaseUse()
{
    if (g_inputUses > 0 && --g_inputUses == 0) {
        delete g_inputObject;
        g_inputObject = nullptr;
    }
}

DirectInputObject* DirectInputObject::Get() { return g_inputObject; }
int32_t DirectInputObject::UseCount() { return g_inputUses; }

CInputDevice::CInputDevice() { ClearBoth(); }

void CInputDevice::ClearBoth() { std::memset(states_, 0, sizeof states_); }

bool CInputDevice::IsDown(int32_t code) { return ValidCode(code) && states_[current_][code] != 0; }

bool CInputDevice::IsTriggered(int32_t code)
{
    return ValidCode(code) && states_[current_][code] != 0 && states_[1 - current_][code] == 0;
}

const uint8_t* CInputDevice::State() { return states_[current_]; }

CKeyboardDevice::CKeyboardDevice()
{
    DirectInputObject::AddUse();
    Setup();
}

CKeyboardDevice::~CKeyboardDevice()
{
    if (listening_)
        RemoveWindowMessageListener(this);
    device_ = nullptr;
    DirectInputObject::ReleaseUse();
}

int CKeyboardDevice::Setup()
{
    device_ = nullptr;
    current_ = 0;
    ClearBoth();
    DirectInputObject* object = DirectInputObject::Get();
    if (!object || !object->keyboard)
        return 7;
    device_ = object->keyboard;
    acquired_ = 0;
    if (!listening_) {
        AddWindowMessageListener(this);
        listening_ = 1;
    }
    acquired_ = Acquire() ? 1 : 0;
    SeedEdges();
    return 0;
}

bool CKeyboardDevice::Acquire() { return device_ && device_->KeyboardFocus(); }

void CKeyboardDevice::SeedEdges()
{
    uint8_t presses[256];
    device_->ReadKeyPresses(presses);
    for (int code = 0; code < 256; ++code)
        latches_[code].Seed(presses[code]);
}

void CKeyboardDevice::LatchEdges()
{
    uint8_t presses[256];
    device_->ReadKeyPresses(presses);
    uint8_t* state = Current();
    for (int code = 0; code < 256; ++code)
        state[code] = latches_[code].Sample(state[code] & 0x80, presses[code]) ? 0x80 : 0;
}

int CKeyboardDevice::Poll()
{
    if (!device_)
        return 1;
    Swap();
    if (!acquired_ && !(acquired_ = Acquire() ? 1 : 0)) {
        std::memset(Current(), 0, 256);
        SeedEdges();
        return 1;
    }
    int r = device_->ReadKeyboard(Current());
    if (r == Platform::kInputLost) {
        if (!Acquire()) {
            acquired_ = 0;
            std::memset(Current(), 0, 256);
            SeedEdges();
            return 1;
        }
        r = device_->ReadKeyboard(Current());
    }
    if (r == Platform::kInputOk) {
        LatchEdges();
        return 0;
    }
    std::memset(Current(), 0, 256);
    SeedEdges();
    acquired_ = 0;
    return 1;
}

void CKeyboardDevice::DropOwedPresses()
{
    for (CEdgeLatch& latch : latches_)
        latch.DropOwed();
}

bool CKeyboardDevice::IsDown(int32_t code) { return ValidCode(code) && (states_[current_][code] & 0x80); }

bool CKeyboardDevice::IsTriggered(int32_t code)
{
    return ValidCode(code) && (states_[current_][code] & 0x80) && !(states_[1 - current_][code] & 0x80);
}

intptr_t CKeyboardDevice::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message == WM_ACTIVATEAPP && wParam != 0 && !acquired_)
        acquired_ = Acquire() ? 1 : 0;
    return 0;
}

AxisThresholds SplitAxis(int32_t min, int32_t max)
{
    // In 64 bits: a range of 0..65535 or -32768..32767 overflows no sum.
    return {int32_t((int64_t(max) + 2 * int64_t(min)) / 3), int32_t((int64_t(min) + 2 * int64_t(max)) / 3)};
}

CJoystickSource::CJoystickSource(int32_t source, uint32_t buttonCount) : buttonCount_(buttonCount), source_(source)
{
    ClearState();
}

void CJoystickSource::ClearState() { std::memset(states_, 0, sizeof states_); }

bool CJoystickSource::IsDown(int32_t code) { return ValidCode(code) && states_[current_][code] != 0; }

bool CJoystickSource::IsTriggered(int32_t code)
{
    return ValidCode(code) && states_[current_][code] != 0 && states_[1 - current_][code] == 0;
}

const uint8_t* CJoystickSource::State() { return states_[current_]; }

void CJoystickSource::SetButtonCount(uint32_t n)
{
    buttonCount_ = n;
    ClearState();
}

void CJoystickSource::SetSource(int32_t source)
{
    source_ = source;
    Open();
}

CWinmmJoystick::CWinmmJoystick(int32_t source, uint32_t buttonCount) : CJoystickSource(source, buttonCount)
{
    // The joysticks are read through the shared object's controller interface.
    DirectInputObject::AddUse();
    Open();
}

CWinmmJoystick::~CWinmmJoystick() { DirectInputObject::ReleaseUse(); }

int CWinmmJoystick::Open()
{
    opened_ = 0;
    if (source_ == kSourceNone)
        return 2;
    DirectInputObject* object = DirectInputObject::Get();
    Platform::CInputSystem* system = object ? object->controllers : nullptr;
    if (!system || system->RawJoystickCount() == 0)
        return 1;
    Platform::JoystickCaps caps;
    bool found = false;
    if (source_ == kSourceEitherJoystick) {
        for (uint32_t id = 0; id < 2 && !found; ++id)
            if (system->RawJoystickCaps(id, caps)) {
                id_ = id;
                found = true;
            }
    } else if (source_ == kSourceJoystick1 || source_ == kSourceJoystick2) {
        id_ = uint32_t(source_);
        found = system->RawJoystickCaps(id_, caps);
    }
    if (!found) {
        source_ = kSourceNone;
        return 2;
    }
    x_ = SplitAxis(caps.xMin, caps.xMax);
    y_ = SplitAxis(caps.yMin, caps.yMax);
    Platform::JoystickPos pos;
    if (!system->RawJoystickRead(id_, false, pos))
        return 2;
    opened_ = 1;
    ClearState();
    return 0;
}

int CWinmmJoystick::Poll()
{
    if (!opened_)
        return 1;
    Swap();
    DirectInputObject* object = DirectInputObject::Get();
    Platform::CInputSystem* system = object ? object->controllers : nullptr;
    Platform::JoystickPos pos;
    // The basic reading holds four buttons; more need the extended one.
    if (!system || !system->RawJoystickRead(id_, buttonCount_ > 4, pos))
        return 2;
    // Only the 32 buttons of the word can be held.
    Write(pos.x, pos.y, [&](uint32_t k) { return k < 32 && ((pos.buttons >> k) & 1); });
    return 0;
}

JoystickEnumeration* JoystickEnumeration::AddUse()
{
    if (g_enumerationUses++ == 0) {
        g_enumeration = new JoystickEnumeration();
        DirectInputObject* object = DirectInputObject::Get();
        if (object && object->controllers) {
            Platform::ControllerId ids[16];
            const int n = object->controllers->EnumerateControllers(ids, 16);
            for (int i = 0; i < n && i < 16; ++i)
                g_enumeration->entries[i] = {ids[i], 1};
        }
    }
    return g_enumeration;
}

void JoystickEnumeration::ReleaseUse()
{
    if (g_enumerationUses > 0 && --g_enumerationUses == 0) {
        delete g_enumeration;
        g_enumeration = nullptr;
    }
}

JoystickEnumeration* JoystickEnumeration::Get() { return g_enumeration; }

CDirectInputJoystick::CDirectInputJoystick(int32_t source, uint32_t buttonCount) : CJoystickSource(source, buttonCount)
{
    DirectInputObject::AddUse();
    JoystickEnumeration::AddUse();
    AddWindowMessageListener(this);
    Open();
}

CDirectInputJoystick::~CDirectInputJoystick()
{
    RemoveWindowMessageListener(this);
    device_.reset();
    JoystickEnumeration::ReleaseUse();
    DirectInputObject::ReleaseUse();
}

bool CDirectInputJoystick::Acquire()
{
    // Foreground use: the controller is ours while the main window has the focus.
    Platform::CInputSystem* system = Platform::CurrentInputSystem();
    return device_ && system && system->KeyboardFocus();
}

int CDirectInputJoystick::Open()
{
    device_.reset();
    opened_ = 0;
    if (source_ == kSourceNone)
        return 2;
    ClearState();
    JoystickEnumeration* table = JoystickEnumeration::Get();
    DirectInputObject* object = DirectInputObject::Get();
    if (!table || !object || !object->controllers)
        return 2;
    const int32_t index = source_ - kSourceFirstController;
    if (index < 0 || index >= 16 || !table->entries[index].valid) {
        source_ = kSourceNone;
        return 2;
    }
    device_ = object->controllers->OpenController(table->entries[index].id);
    if (!device_)
        return 2;
    int32_t min = 0, max = 0;
    device_->Range(min, max);
    x_ = SplitAxis(min, max);
    y_ = x_;
    opened_ = 1;
    acquired_ = Acquire() ? 1 : 0;
    return 0;
}

int CDirectInputJoystick::Poll()
{
    if (!opened_ && Open() != 0)
        return 1;
    Swap();
    uint8_t* s = Current();
    if (!acquired_) {
        std::memset(s, 0, 256);
        return 1;
    }
    Platform::ControllerState state;
    // Losing the focus is the lost acquisition: re-acquire, else read nothing.
    if (!Acquire()) {
        acquired_ = 0;
        std::memset(s, 0, 256);
        return 1;
    }
    if (device_->Read(state) != Platform::kInputOk) {
        std::memset(s, 0, 256);
        acquired_ = 0;
        return 1;
    }
    Write(state.x, state.y, [&](uint32_t k) { return k < sizeof state.buttons && (state.buttons[k] & 0x80); });
    return 0;
}

intptr_t CDirectInputJoystick::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message >= WM_KEYDOWN && message <= kKeyLast)
        return 1;
    if (message == WM_ACTIVATEAPP && wParam != 0 && !acquired_)
        acquired_ = Acquire() ? 1 : 0;
    return 0;
}

int CControllerDevice::Poll()
{
    if (!joystick_ && OpenSource() != 0)
        return -1;
    return joystick_->Poll();
}

bool CControllerDevice::IsDown(int32_t code) { return joystick_ && joystick_->IsDown(code); }
bool CControllerDevice::IsTriggered(int32_t code) { return joystick_ && joystick_->IsTriggered(code); }
const uint8_t* CControllerDevice::State() { return joystick_ ? joystick_->State() : nullptr; }

void CControllerDevice::ClearState()
{
    if (joystick_)
        joystick_->ClearState();
}

void CControllerDevice::SetButtonCount(uint32_t n)
{
    buttonCount_ = n;
    if (joystick_)
        joystick_->SetButtonCount(n);
}

void CControllerDevice::SetSource(int32_t source)
{
    source_ = source;
    joystick_.reset();
}

int CControllerDevice::OpenSource()
{
    if (source_ == kSourceNone)
        return 2;
    std::unique_ptr<CJoystickSource> made;
    joystick_.reset();
    if (source_ >= kSourceJoystick1 && source_ <= kSourceEitherJoystick)
        made = std::make_unique<CWinmmJoystick>(source_, buttonCount_);
    else if (source_ >= kSourceFirstController && source_ <= kSourceLastController)
        made = std::make_unique<CDirectInputJoystick>(source_, buttonCount_);
    else
        return 1;
    joystick_ = std::move(made);
    return joystick_->IsOpen() ? 0 : 2;
}
