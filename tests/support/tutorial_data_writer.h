#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The tutorial's data set for tests: the popup's frames, arrows and page marker, the guide's
// two portraits, the lesson backgrounds, the tutorial menu and lesson files. Every picture is a
// box of one colour inside a one-pixel frame of the colour key, so a test finds what was drawn
// where by the colour of a pixel. Files go below root + "/data/J/".
namespace TestSupport {

class TutorialDataWriter {
public:
    explicit TutorialDataWriter(std::string root);

    // The popup, the portraits, kBackgrounds backgrounds and a menu of kLessons lessons.
    void WriteAll();

    // "tutorial/popup.txt": frames 0-2 (the levels of 0 and 1 the largest text height each
    // takes), arrows 3-6, the page marker's strip 7 and the arrows 8 (up) and 9 (down).
    void WritePopup();
    static constexpr int32_t kFrameWidth = 400;
    static constexpr int32_t kFrameHeights[3] = {80, 120, 180};
    static constexpr int32_t kFrameLevels[2] = {40, 80};
    static constexpr int32_t kArrowWidth = 24;
    static constexpr int32_t kArrowHeight = 16;
    static constexpr int32_t kMarkerFrames = 6;
    static constexpr int32_t kMarkerSize = 12;
    // The colour of popup picture i.
    static uint32_t PopupColour(int32_t picture);

    // "tutorial/bustup_l.txt" and "tutorial/bustup_r.txt": the portrait (resting at the bottom of
    // its side) and the two eye pictures at kEyesAt inside it.
    void WriteBustups();
    static constexpr int32_t kPortraitWidth = 200;
    static constexpr int32_t kPortraitHeight = 300;
    static constexpr int32_t kEyesX = 80;
    static constexpr int32_t kEyesY = 60;
    static uint32_t PortraitColour(int32_t side) { return side ? 0x3060C0 : 0xC06030; }

    // "tutorial/back.txt": count backgrounds of kBackgroundWidth x kBackgroundHeight.
    void WriteBackgrounds(int32_t count);
    static constexpr int32_t kBackgrounds = 3;
    static constexpr int32_t kBackgroundWidth = 160;
    static constexpr int32_t kBackgroundHeight = 120;
    static uint32_t BackgroundColour(int32_t n) { return 0x204000 + static_cast<uint32_t>(n) * 0x200020; }

    // "tutorial/menu.txt": the backdrop, lessons + 1 items down the screen, their highlights.
    void WriteMenu(int32_t lessons);
    static constexpr int32_t kLessons = 3;
    static constexpr int32_t kItemX = 100;
    static constexpr int32_t kItemTop = 100;
    static constexpr int32_t kItemStep = 80;
    static constexpr int32_t kItemWidth = 200;
    static constexpr int32_t kItemHeight = 60;
    static uint32_t ItemColour(int32_t item) { return 0x406080 + static_cast<uint32_t>(item) * 0x100000; }
    static uint32_t HighlightColour(int32_t item) { return 0xE0E020 - static_cast<uint32_t>(item) * 0x000010; }

    // "file/tutorial" + ('1' + lesson) + ".vdr": a lesson of empty decks and these commands, four
    // words each.
    void WriteLesson(int32_t lesson, const std::vector<uint16_t>& commandWords);

    std::string DataPath(const std::string& relative) const;

private:
    void Box(const std::string& path, int32_t w, int32_t h, uint32_t rgb);

    std::string root_;
};

} // namespace TestSupport
