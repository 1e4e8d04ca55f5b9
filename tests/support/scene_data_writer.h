#pragma once
#include <cstdint>
#include <string>

// The picture lists of the title logos, the rock-paper-scissors screen and the ending, below
// root + "/data/J/". Every picture is one colour inside a one-pixel black frame (the colour
// key), so a test reads from a pixel which picture was drawn where.
namespace TestSupport {

// "title/title.txt": logos 0..2, whole 800 x 600 screens.
inline constexpr uint32_t kLogoColours[3] = {0xc00000, 0x00c000, 0x0000c0};

// "janken/janken.txt": 43 entries. Hand k (0..2) of a reel cell is entry 10 + 5k, its hovered,
// pressed and large forms 11 + 5k, 12 + 5k and 13 + 5k; entry 25 gives the cell size.
inline constexpr int32_t kJankenCellWidth = 100;
inline constexpr int32_t kJankenCellHeight = 200;
inline constexpr int32_t kJankenLargeSize = 80;
inline constexpr int32_t kJankenEntries = 43;
// The colour of entry i: its index in the red channel, 0x40 in green and blue.
constexpr uint32_t JankenColour(int32_t entry) { return static_cast<uint32_t>(entry) << 18 | 0x004040; }

// "ending/ending.txt": entry 0 the backdrop, 1 the foreground (white where the backdrop shows
// through: a band of kEndingBand rows at its top and bottom), 2..5 small pictures riding
// on the foreground at the positions below.
inline constexpr uint32_t kEndingBackdrop = 0x203040;
inline constexpr uint32_t kEndingForeground = 0x806020;
inline constexpr int32_t kEndingBand = 100;
inline constexpr uint32_t kEndingRiderColour = 0x10e010;
inline constexpr int32_t kEndingRiderX[4] = {100, 300, 500, 700};
inline constexpr int32_t kEndingRiderY[4] = {50, 150, 250, 350};
inline constexpr int32_t kEndingRiderSize = 20;

class SceneDataWriter {
public:
    explicit SceneDataWriter(std::string root) : root_(std::move(root)) {}

    void WriteAll();
    void WriteTitleLogos();
    void WriteJanken();
    void WriteEnding();

private:
    std::string Data(const std::string& relative) const { return root_ + "/data/J/" + relative; }

    std::string root_;
};

} // namespace TestSupport
