#pragma once
#include <cstdint>
#include <string>

// The menus' data under root + "/data/J/": the file dialog's frames, buttons and scroll bars of
// every mode, the warning box, and the title menu's two picture lists. Every picture is a plain
// box whose top-left pixel is its key, so that drawn keyed it shows its inside.
namespace TestSupport {

struct MenuData {
    // The file dialog's body, its selection bar and buttons (relative to the body).
    static constexpr int32_t kBodyWidth = 440, kBodyHeight = 240;
    static constexpr int32_t kBarPictureWidth = 20, kBarPictureHeight = 17;
    static constexpr int32_t kButtonWidth = 60, kButtonHeight = 20;
    static constexpr int32_t kOkX = 120, kOkY = 212;
    static constexpr int32_t kCancelX = 260, kCancelY = 212;
    static constexpr int32_t kThumbWidth = 16, kThumbHeight = 20, kArrowHeight = 16;
    // The warning's body, where its text stands and its button.
    static constexpr int32_t kWarningWidth = 320, kWarningHeight = 180;
    static constexpr int32_t kWarningTextX = 30, kWarningTextY = 30;
    static constexpr int32_t kWarningOkX = 130, kWarningOkY = 140;
    // The title menu: both glow strips (and the page pictures) at one place, five rows of 20.
    static constexpr int32_t kStripX = 300, kStripY = 300, kStripWidth = 200, kStripHeight = 100;
    static constexpr int32_t kLanOwnX = 150, kLanOtherX = 450, kLanY = 300, kLanWidth = 100, kLanHeight = 50;
    static constexpr int32_t kMarkX = 100, kMarkY = 100, kMarkSpacing = 20;
    // The options: items 2..9 are rows of 100 x 30 from (150, 150), 40 apart; the slider's track
    // starts at (400, 150) with 10-pixel steps and a 10 x 20 knob.
    static constexpr int32_t kOptionX = 150, kOptionY = 150, kOptionPitch = 40;
    static constexpr int32_t kOptionWidth = 100, kOptionHeight = 30;
    static constexpr int32_t kSliderX = 400, kSliderY = 150, kSliderStep = 10;
    static constexpr int32_t kKnobWidth = 10, kKnobHeight = 20;
};

void WriteFileDialogData(const std::string& root);
void WriteWarningData(const std::string& root);
void WriteTitleMenuData(const std::string& root);
// All three.
void WriteMenuData(const std::string& root);

} // namespace TestSupport
