#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "app/window_listener.h"

// Typed characters for the text box: key-downs from the window's messages turned into
// characters once per frame, with the dead keys of the German, Spanish, French and Italian
// layouts, in the language's code page.

// Accent kinds, as bits of the pending dead key.
enum AccentKind : uint32_t {
    kAccentNone = 0,
    kAccentCircumflex = 1,
    kAccentGrave = 2,
    kAccentAcute = 4,
    kAccentDiaeresis = 8,
    kAccentTilde = 16,
};

namespace TypedChars {

// The accent a character types as a dead key (before the layout's mask); byte 129 is the
// diaeresis with Shift and the acute without.
uint32_t AccentOf(uint8_t c, bool shift);
// The accents a layout language composes.
uint32_t AllowedAccents(uint32_t language);
// The character that types an accent by itself.
uint8_t AccentChar(uint32_t accent);
// The letter with the accent, or 0 when it has no such form.
uint8_t Accented(uint32_t accent, uint8_t letter);

} // namespace TypedChars

// The letter a layout puts on a key where the plain character stands, or 0: the character
// the key types, the key's scan code and whether Shift is held.
uint8_t ComposeForLayout(uint32_t language, uint8_t c, uint32_t scanCode, bool shift);

// Replaces each accented Latin-1 letter (192 to 255) by its plain letter, in place. The
// multiplication and division signs and the slashed O (215, 216, 247, 248) have no plain
// letter and stay as they are.
void FoldAccentedLetter(std::string& text);

class CKeyboardChars : public CWindowMessageListener {
public:
    // What the last update saw.
    enum CharState : uint32_t { kNothing = 0, kKeyDown = 1, kTyped = 2 };

    // Registers with the application's window for its lifetime.
    CKeyboardChars();
    ~CKeyboardChars() override;
    CKeyboardChars(const CKeyboardChars&) = delete;
    CKeyboardChars& operator=(const CKeyboardChars&) = delete;

    // Stores each WM_KEYDOWN with the keyboard state of its moment; always 0.
    intptr_t OnMessage(Platform::CWindow* hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Once per frame: the oldest stored key-down becomes the frame's character(s), then is
    // gone. Keys typed faster than the frames come out one a frame.
    void Update();
    // The frame's character was taken: nothing more reads it in this frame.
    void Consume();

    // The key-down the next update takes (WM_KEYDOWN), 0 when none is waiting.
    uint32_t StoredMessage() const;
    // The typed text: at most 3 bytes and a zero.
    const char* Text() const { return text_; }
    uint32_t State() const { return charState_; }
    uint32_t PendingDeadKey() const { return pendingDeadKey_; }
    uint32_t LastVirtualKey() const { return lastVirtualKey_; }
    bool AltDown() const { return altDown_ != 0; }
    bool CtrlDown() const { return ctrlDown_ != 0; }
    bool ShiftDown() const { return shiftDown_ != 0; }

private:
    void TypeKey();
    void Write(const uint8_t* chars, int count);

    struct StoredKey {
        uint32_t virtualKey;
        uint8_t keyState[256];
    };
    std::deque<StoredKey> stored_;

    uint32_t virtualKey_ = 0;
    uint8_t keyState_[256] = {};
    char text_[4] = {};
    uint32_t pendingDeadKey_ = 0;
    uint32_t charState_ = kNothing;
    uint8_t altDown_ = 0;
    uint8_t ctrlDown_ = 0;
    uint8_t shiftDown_ = 0;
    uint32_t lastVirtualKey_ = 0;
};

// The game root's instance; null until it publishes one.
extern CKeyboardChars* KeyboardChars;
