#pragma once
#include <cstdint>
#include <string>

// A picture folder for the popup dialogs under root + "/data/J/deck_c/": the frame and button
// layouts of every question and notice mode, all sharing one frame and three button pictures.
namespace TestSupport {

struct DialogFolder {
    // The frame: pure green (the question dialog's key) in its cut corners, so that its
    // top-left pixel is the key too.
    static constexpr int32_t kFrameWidth = 200;
    static constexpr int32_t kFrameHeight = 100;
    static constexpr int32_t kCorner = 8;
    // Every button picture: the first columns in the key colour (transparent), the rest opaque.
    static constexpr int32_t kButtonWidth = 60;
    static constexpr int32_t kButtonHeight = 30;
    static constexpr int32_t kButtonClearColumns = 10;
    static constexpr uint32_t kButtonKey = 0xff00ff;
    // Offsets of the buttons in the frame: two for a question, one for a notice.
    static constexpr int32_t kFirstX = 20, kFirstY = 60;
    static constexpr int32_t kSecondX = 120, kSecondY = 60;
    static constexpr int32_t kNoticeX = 70, kNoticeY = 60;
    // The colours of the three button pictures (hovered, pressed, idle) and the frame's body.
    static constexpr uint32_t kHoverColour = 0xf0d040;
    static constexpr uint32_t kPressColour = 0xe07020;
    static constexpr uint32_t kIdleColour = 0x808080;
    static constexpr uint32_t kBodyColour = 0x203060;
};

// A 24-bit bitmap of `rgb` whose first `clearColumns` columns are `key`.
void WriteKeyedPicture(const std::string& path, int32_t width, int32_t height, int32_t clearColumns, uint32_t rgb,
                       uint32_t key);
// Writes the folder; with missingPictures the layouts name pictures that do not exist.
void WriteDialogFolder(const std::string& root, bool missingPictures = false);

} // namespace TestSupport
