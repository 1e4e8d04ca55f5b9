#pragma once
#include <cstdint>

#include "app/input_device.h"
#include "core/owning.h"

// Game code asks for actions, never for keys: each action is bound to any number of (device,
// code) pairs, so that one action can be a key, a second key and a controller button at once.

// One binding: a keyboard scan code or a controller code of a device.
struct Binding {
    CInputDevice* device = nullptr;
    int32_t code = 0;
};

class CActionMap {
public:
    static constexpr int32_t kMaxDevices = 16;
    static constexpr int32_t kMaxActions = 88;

    CActionMap() = default;
    virtual ~CActionMap() = default;
    CActionMap(const CActionMap&) = delete;
    CActionMap& operator=(const CActionMap&) = delete;

    void ClearDevices() { deviceCount_ = 0; }
    // Past the sixteenth device nothing is added.
    void AddDevice(CInputDevice* device);
    // Null past the devices in use.
    CInputDevice* Device(int32_t i) const;
    int32_t DeviceCount() const { return deviceCount_; }
    // An action outside 0..87 or a null device binds nothing.
    void Bind(int32_t action, CInputDevice* device, int32_t code);
    void ClearBindings();
    // Re-enables the map, then polls every device in order.
    void Poll();
    // False while disabled and for actions outside 0..87.
    bool IsDown(int32_t action);
    bool IsTriggered(int32_t action);
    // Every query answers false until the next Poll: an input consumed by one object does
    // not act on another in the same frame.
    void DisableForFrame() { disabled_ = 1; }
    bool IsDisabled() const { return disabled_ != 0; }
    size_t BindingCount(int32_t action) const;
    // The code of the action's last binding on the device, or -1 when it has none there.
    int32_t BoundCode(int32_t action, const CInputDevice* device) const;

protected:
    // Whether the query holds for any binding of the action.
    bool AnyBinding(int32_t action, bool (CInputDevice::*query)(int32_t));

    int32_t deviceCount_ = 0;
    CInputDevice* devices_[kMaxDevices] = {};
    OwnedPtrVector<Binding> bindings_[kMaxActions];
    uint8_t disabled_ = 0;
};

// The game's actions.
enum InputAction : int32_t {
    kActionEscape = 0,
    kActionUp = 1,
    kActionDown = 2,
    kActionLeft = 3,
    kActionRight = 4,
    kActionSpace = 5,
    kActionEnter = 6,
    kActionF1 = 7,
    kActionF10 = 16,
    kActionF11 = 17,
    kActionF12 = 18,
    kActionHome = 19,
    kActionCancel = 20,
    kActionShift = 21,
    kActionCtrl = 22,
    kActionPageUp = 23,
    kActionPageDown = 24,
    kActionMinus = 25,
    kActionPlus = 26,
    kActionButton8 = 27,
    kActionButton9 = 28,
    kActionButton10 = 29,
    kActionButton11 = 30,
    kInputActionCount = 31,
};

// A map over its own keyboard and controller (device 0 and 1), the controller read with 15
// buttons, and a count of idle frames.
class CDeviceActionMap : public CActionMap {
public:
    CDeviceActionMap();

    uint32_t IdleFrames() const { return idleFrames_; }
    CKeyboardDevice& Keyboard() { return keyboard_; }
    CControllerDevice& Controller() { return controller_; }

protected:
    CKeyboardDevice keyboard_;
    CControllerDevice controller_;
    uint32_t idleFrames_ = 0;
};

// The game's action map, polled once per frame by the main loop, with the frames since any
// action was last held. One instance is published for IsShiftHeld.
class CInputManager : public CDeviceActionMap {
public:
    CInputManager();
    ~CInputManager() override;

    void Poll();
    // Shift (action 21) of the published map, even while it is disabled for the frame.
    static bool IsShiftHeld();
    static CInputManager* Instance();
};

// The keys of the single-line text box.
inline constexpr int32_t kTextActionCount = 52;

class CTextInputKeys : public CDeviceActionMap {
public:
    CTextInputKeys();

    // Poll, then the idle count: 0 on a new press of any action, else one more up to 255.
    void UpdateIdle();
};
