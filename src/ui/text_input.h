#pragma once
#include <cstdint>
#include <vector>

#include "app/action_map.h"
#include "fs/path.h"
#include "gfx/pixel_format.h"
#include "ui/text/text_style.h"

class CSurface;

// The one-line text field of file and player names: its text rendered into a picture, a table
// of caret places in pixels, a blinking one-pixel caret and its own keys. It accepts only
// characters that may stand in a file name. The owner sets the box and colour, sets the text,
// marks it active while it has the keyboard, calls HandleKeys in its update and Draw in its
// draw, and reads the text back.
class CTextInput {
public:
    // Text-entry actions the box answers.
    enum KeyAction : int32_t {
        kKeyLeft = 3,
        kKeyRight = 4,
        kKeyBackspace = 9,
        kKeyDelete = 10,
        kKeyHome = 11,
        kKeyEnd = 12,
    };
    // Typing stops at this many bytes; one frame's characters may still take it past.
    static constexpr size_t kTypingLimit = 20;
    // Held keys repeat once more frames than this have passed since the last new press.
    static constexpr uint32_t kRepeatDelay = 16;
    // The caret shows while the blink counter is below half its range.
    static constexpr uint32_t kBlinkStep = 8;
    static constexpr uint32_t kBlinkShown = 128;
    static constexpr int32_t kTextSize = 14;

    CTextInput() = default;
    CTextInput(const CTextInput&) = delete;
    CTextInput& operator=(const CTextInput&) = delete;

    // Renders the text in the box's style and measures a caret place before every byte.
    void SetText(const String& text);
    // At the end for a negative position, nothing past the end; the caret moves one right.
    void InsertChar(uint8_t c, int32_t position);
    // Removes the byte at a position before the end.
    void DeleteAt(int32_t position);
    // The caret to the place nearest x on screen, the left one of two as near; the caret shows.
    void CaretFromX(int32_t x);
    // Caret moves, editing and the frame's typed characters, while active.
    void HandleKeys();
    // Typed characters in at the caret, in order, up to the first refused one; nothing once
    // the text has reached the typing limit.
    void Type(const char* typed);
    // Polls the keys, draws the text at the box's top-left and the caret while it shows.
    void Draw(CSurface* target);

    // Whether a byte may be typed: everything but the space and the characters a file name
    // may not hold.
    static bool IsAccepted(uint8_t c);

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        left_ = l;
        top_ = t;
        right_ = r;
        bottom_ = b;
    }
    void SetColour(ColorRef c) { colour_ = c; }
    void SetActive(bool on) { active_ = on ? 1 : 0; }
    void SetCaret(int32_t index) { caret_ = index; }

    const String& Text() const { return text_; }
    int32_t Caret() const { return caret_; }
    uint8_t Blink() const { return blink_; }
    bool IsActive() const { return active_ != 0; }
    const std::vector<int32_t>& CaretTable() const { return caretTable_; }
    CTextSurface& Picture() { return picture_; }
    CTextInputKeys& Keys() { return keys_; }

private:
    // The caret within the text, whatever the owner or a shorter text left it at.
    int32_t ClampedCaret() const;
    bool Repeats(int32_t action);
    void DrawBox(CSurface& target);

    // Destroyed in reverse: the keys, the picture, the caret table, the text.
    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 800;
    int32_t bottom_ = 600;
    ColorRef colour_ = 0xFFFFFF;
    uint8_t active_ = 0;
    String text_;
    int32_t caret_ = 0;
    uint8_t blink_ = 0;
    std::vector<int32_t> caretTable_{0};
    CTextSurface picture_;
    CTextInputKeys keys_;
};
