#pragma once
#include <cstdint>
#include <memory>

#include "app/edge_latch.h"
#include "app/window_listener.h"
#include "platform/input.h"

// The devices behind the action maps: the keyboard and one controller, each keeping two
// 256-entry state buffers swapped on every poll, so that held keys and new presses are both
// answered from memory.

// The versions of the two shared interfaces: the keyboard's and the controllers'.
inline constexpr uint32_t kInputVersionKeyboard = 0x0300;
inline constexpr uint32_t kInputVersionControllers = 0x0500;

// 0 with out set; 1 when this thread holds no component use count, 2 without an input
// system, 3 when the controllers cannot be opened.
int CreateDirectInput(Platform::CInputSystem*& out, uint32_t version);

// The shared input object: the keyboard and controller interfaces and whether the thread's
// component use count was obtained. The first keyboard or joystick makes it, the last one
// gone deletes it (which closes the controllers again).
class DirectInputObject {
public:
    DirectInputObject();
    ~DirectInputObject();
    DirectInputObject(const DirectInputObject&) = delete;
    DirectInputObject& operator=(const DirectInputObject&) = delete;

    // Use count + 1, making the object at 0; and - 1, deleting it at 0.
    static DirectInputObject* AddUse();
    static void ReleaseUse();
    // The live object (null without users).
    static DirectInputObject* Get();
    static int32_t UseCount();

    Platform::CInputSystem* keyboard = nullptr;
    Platform::CInputSystem* controllers = nullptr;
    uint8_t comObtained = 0;
};

class CInputDevice {
public:
    CInputDevice();
    virtual ~CInputDevice() = default;
    CInputDevice(const CInputDevice&) = delete;
    CInputDevice& operator=(const CInputDevice&) = delete;

    // 0, or a failure code.
    virtual int Poll() = 0;
    // Codes outside 0..255 read false.
    virtual bool IsDown(int32_t code);
    virtual bool IsTriggered(int32_t code);
    virtual const uint8_t* State();

protected:
    void Swap() { current_ = 1 - current_; }
    uint8_t* Current() { return states_[current_]; }
    const uint8_t* Previous() const { return states_[1 - current_]; }
    void ClearBoth();

    uint32_t current_ = 0;
    uint8_t states_[2][256];
};

// The system keyboard, read by the game's scan codes. Acquired while the main window has the
// keyboard focus; lost focus is retried at every poll and on activation.
class CKeyboardDevice : public CInputDevice, public CWindowMessageListener {
public:
    CKeyboardDevice();
    ~CKeyboardDevice() override;

    // 0, 7 without a keyboard, 8 and 9 are kept for the data format and cooperative level.
    int Setup();
    // 0 or 1.
    int Poll() override;
    // Bit 7 of the entry.
    bool IsDown(int32_t code) override;
    bool IsTriggered(int32_t code) override;
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    bool IsAcquired() const { return acquired_ != 0; }
    // The presses that came with the last reported ones and wait for later polls are dropped.
    void DropOwedPresses();

private:
    bool Acquire();
    // The read state becomes what this poll reports: the presses and releases since the last
    // poll each show, however short.
    void LatchEdges();
    // Presses up to now are not this device's: after setup and after a failed read.
    void SeedEdges();

    Platform::CInputSystem* device_ = nullptr;
    uint8_t acquired_ = 0;
    uint8_t listening_ = 0;
    CEdgeLatch latches_[256];
};

// Which joystick a controller reads.
enum ControllerSource : int32_t {
    kSourceJoystick1 = 0,
    kSourceJoystick2 = 1,
    kSourceEitherJoystick = 2,
    kSourceFirstController = 3,
    kSourceLastController = 18,
    kSourceNone = 19,
};

// Codes of every joystick: 0 up, 1 down, 2 left, 3 right, 4 + k button k (button 1 is k = 0).
inline constexpr int32_t kJoyUp = 0;
inline constexpr int32_t kJoyDown = 1;
inline constexpr int32_t kJoyLeft = 2;
inline constexpr int32_t kJoyRight = 3;
inline constexpr int32_t kJoyButton0 = 4;

// The thresholds that split an axis range in thirds.
struct AxisThresholds {
    int32_t low = 0, high = 0;
};
AxisThresholds SplitAxis(int32_t min, int32_t max);

class CJoystickSource {
public:
    CJoystickSource(int32_t source, uint32_t buttonCount);
    CJoystickSource(const CJoystickSource&) = delete;
    CJoystickSource& operator=(const CJoystickSource&) = delete;

    virtual int Poll() = 0;
    virtual void ClearState();
    virtual bool IsDown(int32_t code);
    virtual bool IsTriggered(int32_t code);
    virtual const uint8_t* State();
    // Stores n and clears the state.
    virtual void SetButtonCount(uint32_t n);
    virtual uint32_t GetButtonCount() { return buttonCount_; }
    // Stores the source and opens again.
    virtual void SetSource(int32_t source);
    virtual bool IsOpen() { return opened_ != 0; }
    virtual ~CJoystickSource() = default;

    // 0, or why the joystick did not open.
    virtual int Open() = 0;
    int32_t Source() const { return source_; }
    AxisThresholds XThresholds() const { return x_; }
    AxisThresholds YThresholds() const { return y_; }

protected:
    void Swap() { current_ = 1 - current_; }
    uint8_t* Current() { return states_[current_]; }
    // The four directions from a stick position and the buttons by held(k), as many of the
    // button count as fit after the directions.
    template <class Held>
    void Write(int32_t x, int32_t y, Held held)
    {
        uint8_t* s = Current();
        s[kJoyUp] = y < y_.low;
        s[kJoyDown] = y > y_.high;
        s[kJoyLeft] = x < x_.low;
        s[kJoyRight] = x > x_.high;
        const uint32_t n = buttonCount_ < 256 - kJoyButton0 ? buttonCount_ : 256 - kJoyButton0;
        for (uint32_t k = 0; k < n; ++k)
            s[kJoyButton0 + k] = held(k) ? 1 : 0;
    }

    uint32_t current_ = 0;
    uint8_t states_[2][256];
    uint8_t opened_ = 0;
    uint32_t buttonCount_ = 0;
    AxisThresholds x_, y_;
    int32_t source_ = kSourceNone;
};

// A joystick of the multimedia functions: sources 0, 1 and 2 (the first of the two ids that
// answers).
class CWinmmJoystick : public CJoystickSource {
public:
    CWinmmJoystick(int32_t source, uint32_t buttonCount);
    ~CWinmmJoystick() override;

    // 0, 1 without joysticks, 2 when none answers.
    int Open() override;
    // 0, 1 not opened, 2 when the reading fails.
    int Poll() override;
    uint32_t JoystickId() const { return id_; }

private:
    uint32_t id_ = 0;
};

// The table of up to 16 controllers, filled once when the first controller joystick is made.
struct JoystickEnumeration {
    struct Entry {
        Platform::ControllerId id = 0;
        uint8_t valid = 0;
    };
    Entry entries[16];

    static JoystickEnumeration* AddUse();
    static void ReleaseUse();
    static JoystickEnumeration* Get();
};

// A controller of the enumeration: sources 3 to 18. Its listener takes the key messages
// (nothing after it in the window's list sees them) and re-acquires on activation.
class CDirectInputJoystick : public CJoystickSource, public CWindowMessageListener {
public:
    CDirectInputJoystick(int32_t source, uint32_t buttonCount);
    ~CDirectInputJoystick() override;

    // 0 or 2.
    int Open() override;
    // 0 or 1.
    int Poll() override;
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    bool IsAcquired() const { return acquired_ != 0; }

private:
    bool Acquire();

    std::unique_ptr<Platform::CControllerHandle> device_;
    uint8_t acquired_ = 0;
};

// The game's one controller: a joystick source chosen by number, opened on first poll.
class CControllerDevice : public CInputDevice {
public:
    CControllerDevice() = default;
    ~CControllerDevice() override = default;

    // -1 when no source can be opened, else the source's poll.
    int Poll() override;
    bool IsDown(int32_t code) override;
    bool IsTriggered(int32_t code) override;
    const uint8_t* State() override;
    virtual void ClearState();
    virtual void SetButtonCount(uint32_t n);
    virtual uint32_t GetButtonCount() { return buttonCount_; }
    virtual void SetSource(int32_t source);
    // 0, 1 for an unknown source, 2 for none or one that did not open.
    int OpenSource();

    CJoystickSource* Joystick() const { return joystick_.get(); }
    int32_t Source() const { return source_; }

private:
    uint32_t buttonCount_ = 2;
    int32_t source_ = kSourceEitherJoystick;
    std::unique_ptr<CJoystickSource> joystick_;
};
