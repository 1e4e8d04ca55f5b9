#include "app/keyboard_chars.h"

#include "app/language.h"

#include <cstring>

#include "app/thread_context.h"
#include "fs/path.h"
#include "platform/code_page.h"
#include "platform/input.h"
#include "platform/keyboard_layout.h"

CKeyboardChars* KeyboardChars = nullptr;

namespace {

struct AccentForms {
    uint32_t accent;
    const char* plain;
    const uint8_t* forms;
};

// Letters in the order of `plain`, their accented forms in the same order.
constexpr uint8_t kCircumflex[] = {194, 202, 206, 212, 219, 226, 234, 238, 244, 251};
constexpr uint8_t kGrave[] = {192, 200, 204, 210, 217, 224, 232, 236, 242, 249};
constexpr uint8_t kAcute[] = {193, 201, 205, 211, 218, 221, 225, 233, 237, 243, 250, 253};
constexpr uint8_t kDiaeresis[] = {196, 203, 207, 214, 220, 228, 235, 239, 246, 252, 255};
constexpr uint8_t kTilde[] = {195, 209, 213, 227, 241, 245};

constexpr AccentForms kForms[] = {
    {kAccentCircumflex, "AEIOUaeiou", kCircumflex},
    {kAccentGrave, "AEIOUaeiou", kGrave},
    {kAccentAcute, "AEIOUYaeiouy", kAcute},
    {kAccentDiaeresis, "AEIOUaeiouy", kDiaeresis},
    {kAccentTilde, "ANOano", kTilde},
};

struct ComposeRow {
    uint32_t language;
    uint8_t given;
    uint8_t scan;
    uint8_t written;
};

constexpr ComposeRow kCompose[] = {
    {7, 'A', 40, 196},  {7, 'O', 39, 214},  {7, 'U', 26, 220},  {7, 'a', 40, 228},  {7, 'o', 39, 246},
    {7, 's', 12, 223},  {7, 'u', 26, 252},  {7, 129, 41, 176},  {10, '!', 13, 161}, {10, '?', 13, 191},
    {10, 'C', 43, 199}, {10, 'N', 39, 209}, {10, 'a', 41, 170}, {10, 'c', 43, 231}, {10, 'n', 39, 241},
    {10, 'o', 41, 186}, {12, 'a', 11, 224}, {12, 'c', 10, 231}, {12, 'e', 3, 233},  {12, 'e', 8, 232},
    {12, 'u', 39, 249}, {16, 'a', 40, 224}, {16, 'c', 39, 231}, {16, 'e', 26, 232}, {16, 'i', 13, 236},
    {16, 'o', 39, 242}, {16, 'u', 43, 249},
};

} // namespace

namespace TypedChars {

uint32_t AccentOf(uint8_t c, bool shift)
{
    switch (c) {
    case 94: return kAccentCircumflex;
    case 96: return kAccentGrave;
    case 180: return kAccentAcute;
    case 168: return kAccentDiaeresis;
    case 126: return kAccentTilde;
    case 129: return shift ? kAccentDiaeresis : kAccentAcute;
    default: return kAccentNone;
    }
}

uint32_t AllowedAccents(uint32_t language)
{
    switch (language & 0xFF) {
    case 7: return kAccentCircumflex | kAccentGrave | kAccentAcute;
    case 10: return kAccentCircumflex | kAccentGrave | kAccentAcute | kAccentDiaeresis | kAccentTilde;
    case 12: return kAccentCircumflex | kAccentGrave | kAccentDiaeresis | kAccentTilde;
    default: return kAccentNone;
    }
}

uint8_t AccentChar(uint32_t accent)
{
    switch (accent) {
    case kAccentCircumflex: return 94;
    case kAccentGrave: return 96;
    case kAccentAcute: return 180;
    case kAccentDiaeresis: return 168;
    case kAccentTilde: return 126;
    default: return 0;
    }
}

uint8_t Accented(uint32_t accent, uint8_t letter)
{
    for (const AccentForms& f : kForms) {
        if (f.accent != accent)
            continue;
        for (size_t i = 0; f.plain[i] != 0; ++i)
            if (uint8_t(f.plain[i]) == letter)
                return f.forms[i];
    }
    return 0;
}

} // namespace TypedChars

uint8_t ComposeForLayout(uint32_t language, uint8_t c, uint32_t scanCode, bool shift)
{
    language &= 0xFF;
    for (const ComposeRow& row : kCompose)
        if (row.language == language && row.given == c && row.scan == scanCode) {
            // The Italian e key writes the acute form with Shift.
            if (language == 16 && c == 'e' && shift)
                return 233;
            return row.written;
        }
    return 0;
}

void FoldAccentedLetter(std::string& text)
{
    // Bytes 192 to 255; 0 keeps the byte.
    static constexpr char kFold[64 + 1] = "AAAAAAACEEEEIIIIDNOOOOO\0\0UUUUYPSaaaaaaaceeeeiiiidnooooo\0\0uuuuypy";
    for (char& ch : text) {
        const uint8_t b = uint8_t(ch);
        if (b >= 192 && kFold[b - 192] != 0)
            ch = kFold[b - 192];
    }
}

namespace {

// About two seconds of the fastest typing.
constexpr std::size_t kMostStoredKeys = 64;

} // namespace

CKeyboardChars::CKeyboardChars() { AddWindowMessageListener(this); }

CKeyboardChars::~CKeyboardChars()
{
    RemoveWindowMessageListener(this);
    if (KeyboardChars == this)
        KeyboardChars = nullptr;
}

intptr_t CKeyboardChars::OnMessage(Platform::CWindow*, uint32_t message, uintptr_t wParam, intptr_t)
{
    if (message != WM_KEYDOWN)
        return 0;
    // A key held against auto-repeat while the frames stall must not pile up.
    if (stored_.size() >= kMostStoredKeys)
        stored_.pop_front();
    StoredKey& key = stored_.emplace_back();
    key.virtualKey = uint32_t(wParam);
    if (Platform::CInputSystem* input = Platform::CurrentInputSystem())
        input->ReadVirtualKeys(key.keyState);
    else
        std::memset(key.keyState, 0, sizeof key.keyState);
    return 0;
}

void CKeyboardChars::Consume()
{
    charState_ = kNothing;
    text_[0] = 0;
}

uint32_t CKeyboardChars::StoredMessage() const { return stored_.empty() ? 0 : uint32_t(WM_KEYDOWN); }

void CKeyboardChars::Update()
{
    using namespace Platform;
    // Only key-downs are stored; without one the last key is seen again as let go.
    const bool keyDown = !stored_.empty();
    if (keyDown) {
        const StoredKey& key = stored_.front();
        virtualKey_ = key.virtualKey;
        std::memcpy(keyState_, key.keyState, sizeof keyState_);
        stored_.pop_front();
    }
    if (virtualKey_ == VK_SHIFT || virtualKey_ == VK_CONTROL || virtualKey_ == VK_MENU) {
        const uint8_t down = keyDown ? 1 : 0;
        if (virtualKey_ == VK_SHIFT)
            shiftDown_ = down;
        else if (virtualKey_ == VK_CONTROL)
            ctrlDown_ = down;
        else
            altDown_ = down;
    } else if (keyDown) {
        TypeKey();
    } else {
        charState_ = kNothing;
    }
}

void CKeyboardChars::TypeKey()
{
    using namespace Platform;
    charState_ = kKeyDown;
    lastVirtualKey_ = virtualKey_;
    CInputSystem* input = CurrentInputSystem();
    const uint32_t language = input ? input->KeyboardLayout() & 0xFF : kLayoutEnglish;
    uint8_t c = 0;
    if (ToLatin1(virtualKey_, keyState_, language, c) == 0)
        return;
    const bool shift = keyState_[VK_SHIFT] & 0x80;
    if (uint8_t composed = ComposeForLayout(language, c, ScanCodeOfVirtualKey(virtualKey_, language), shift))
        c = composed;
    if (c < 32)
        return;
    const uint32_t accent = TypedChars::AccentOf(c, shift) & TypedChars::AllowedAccents(language);
    uint8_t typed[2] = {c, 0};
    int count = 1;
    if (accent != kAccentNone && accent != pendingDeadKey_) {
        // A second, different dead key cancels the first.
        pendingDeadKey_ = pendingDeadKey_ != kAccentNone ? kAccentNone : accent;
        return;
    }
    if (accent != kAccentNone) {
        typed[0] = TypedChars::AccentChar(accent);
    } else if (pendingDeadKey_ != kAccentNone) {
        if (uint8_t letter = TypedChars::Accented(pendingDeadKey_, c)) {
            typed[0] = letter;
        } else {
            typed[0] = TypedChars::AccentChar(pendingDeadKey_);
            typed[1] = c;
            count = 2;
        }
    }
    Write(typed, count);
    pendingDeadKey_ = kAccentNone;
}

void CKeyboardChars::Write(const uint8_t* chars, int count)
{
    const int codePage = TextCodePage();
    int used = 0;
    for (int i = 0; i < count; ++i) {
        // A Latin-1 byte is its own code point; what the code page cannot hold types nothing.
        used += Platform::EncodeCodePoint(chars[i], codePage, text_ + used, 3 - used);
    }
    text_[used] = 0;
    charState_ = used > 0 ? kTyped : kKeyDown;
}
