#include "app/action_map.h"

#include "platform/scan_codes.h"

namespace {

CInputManager* g_inputManager = nullptr;

bool ValidAction(int32_t action) { return action >= 0 && action < CActionMap::kMaxActions; }

} // namespace

void CActionMap::AddDevice(CInputDevice* device)
{
    if (deviceCount_ < kMaxDevices)
        devices_[deviceCount_++] = device;
}

CInputDevice* CActionMap::Device(int32_t i) const { return i >= 0 && i < deviceCount_ ? devices_[i] : nullptr; }

void CActionMap::Bind(int32_t action, CInputDevice* device, int32_t code)
{
    if (ValidAction(action) && device)
        bindings_[action].Add(new Binding{device, code}, true);
}

void CActionMap::ClearBindings()
{
    for (auto& list : bindings_)
        list.Clear();
}

void CActionMap::Poll()
{
    disabled_ = 0;
    for (int32_t i = 0; i < deviceCount_; ++i)
        devices_[i]->Poll();
}

bool CActionMap::AnyBinding(int32_t action, bool (CInputDevice::*query)(int32_t))
{
    if (disabled_ || !ValidAction(action))
        return false;
    for (const auto& b : bindings_[action])
        if ((b->device->*query)(b->code))
            return true;
    return false;
}

bool CActionMap::IsDown(int32_t action) { return AnyBinding(action, &CInputDevice::IsDown); }
bool CActionMap::IsTriggered(int32_t action) { return AnyBinding(action, &CInputDevice::IsTriggered); }

CDeviceActionMap::CDeviceActionMap()
{
    AddDevice(&keyboard_);
    AddDevice(&controller_);
    // Both maps bind buttons past the default two.
    controller_.SetButtonCount(15);
}

size_t CActionMap::BindingCount(int32_t action) const { return ValidAction(action) ? bindings_[action].size() : 0; }

int32_t CActionMap::BoundCode(int32_t action, const CInputDevice* device) const
{
    int32_t code = -1;
    if (ValidAction(action))
        for (const auto& b : bindings_[action])
            if (b->device == device)
                code = b->code;
    return code;
}

CInputManager::CInputManager()
{
    using namespace ScanCode;
    CInputDevice* k = &keyboard_;
    CInputDevice* c = &controller_;
    Bind(kActionEscape, k, kEscape);
    Bind(kActionUp, k, kNumpad8);
    Bind(kActionUp, k, kUp);
    Bind(kActionUp, c, kJoyUp);
    Bind(kActionDown, k, kNumpad2);
    Bind(kActionDown, k, kDown);
    Bind(kActionDown, c, kJoyDown);
    Bind(kActionLeft, k, kNumpad4);
    Bind(kActionLeft, k, kLeft);
    Bind(kActionLeft, c, kJoyLeft);
    Bind(kActionRight, k, kNumpad6);
    Bind(kActionRight, k, kRight);
    Bind(kActionRight, c, kJoyRight);
    Bind(kActionSpace, k, kSpace);
    Bind(kActionEnter, k, kReturn);
    Bind(kActionEnter, k, kNumpadEnter);
    Bind(kActionEnter, c, kJoyButton0);
    for (int32_t i = 0; i < 10; ++i)
        Bind(kActionF1 + i, k, kF1 + i);
    Bind(kActionF11, k, kF11);
    Bind(kActionF12, k, kF12);
    Bind(kActionHome, k, kNumpad7);
    Bind(kActionHome, k, kTab);
    Bind(kActionCancel, k, kEscape);
    Bind(kActionCancel, k, kNumpad0);
    Bind(kActionCancel, c, kJoyButton0 + 1);
    Bind(kActionShift, k, kLShift);
    Bind(kActionShift, k, kRShift);
    Bind(kActionCtrl, k, kLControl);
    Bind(kActionCtrl, k, kRControl);
    Bind(kActionPageUp, k, kPrior);
    Bind(kActionPageDown, k, kNext);
    Bind(kActionMinus, k, kSubtract);
    Bind(kActionMinus, c, kJoyButton0 + 3);
    Bind(kActionPlus, k, kAdd);
    Bind(kActionPlus, c, kJoyButton0 + 2);
    // The last four buttons: 29 and 30 were bound first.
    Bind(kActionButton10, c, kJoyButton0 + 6);
    Bind(kActionButton11, c, kJoyButton0 + 7);
    Bind(kActionButton8, c, kJoyButton0 + 4);
    Bind(kActionButton9, c, kJoyButton0 + 5);
    g_inputManager = this;
}

CInputManager::~CInputManager()
{
    if (g_inputManager == this)
        g_inputManager = nullptr;
}

CInputManager* CInputManager::Instance() { return g_inputManager; }

void CInputManager::Poll()
{
    CActionMap::Poll();
    ++idleFrames_;
    for (int32_t action = 0; action < kMaxActions; ++action)
        if (IsDown(action)) {
            idleFrames_ = 0;
            break;
        }
}

bool CInputManager::IsShiftHeld()
{
    CInputManager* map = g_inputManager;
    if (!map)
        return false;
    const uint8_t disabled = map->disabled_;
    map->disabled_ = 0;
    const bool held = map->IsDown(kActionShift);
    map->disabled_ = disabled;
    return held;
}

CTextInputKeys::CTextInputKeys()
{
    using namespace ScanCode;
    CInputDevice* k = &keyboard_;
    CInputDevice* c = &controller_;
    Bind(0, k, kEscape);
    const int32_t arrows[4] = {kUp, kDown, kLeft, kRight};
    for (int32_t i = 0; i < 4; ++i) {
        Bind(1 + i, k, arrows[i]);
        Bind(1 + i, c, kJoyUp + i);
    }
    Bind(5, k, kSpace);
    Bind(6, k, kReturn);
    Bind(6, k, kNumpadEnter);
    Bind(6, c, kJoyButton0);
    Bind(7, k, kTab);
    Bind(7, c, kJoyButton0 + 6);
    Bind(8, k, kEscape);
    Bind(8, c, kJoyButton0 + 1);
    Bind(9, k, kBack);
    Bind(10, k, kDelete);
    Bind(11, k, kHome);
    Bind(12, k, kEnd);
    Bind(13, k, kLShift);
    Bind(13, k, kRShift);
    Bind(14, k, kCapital);
    Bind(15, k, kBackslash);
    for (int32_t digit = 0; digit < 10; ++digit) {
        Bind(16 + digit, k, DigitKey(digit));
        Bind(16 + digit, k, NumpadDigitKey(digit));
    }
    for (int32_t letter = 0; letter < 26; ++letter)
        Bind(26 + letter, k, LetterKey(letter));
}

void CTextInputKeys::UpdateIdle()
{
    Poll();
    for (int32_t action = 0; action < kTextActionCount; ++action)
        if (IsTriggered(action)) {
            idleFrames_ = 0;
            return;
        }
    if (idleFrames_ < 255)
        ++idleFrames_;
}
