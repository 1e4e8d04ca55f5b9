#pragma once
#include <string>
#include <vector>

// The smallest game data folder the game starts on: the cursor list and its pictures, the card
// database in every language, an optional region file and the rival's voice folders.
namespace TestSupport {

struct GameFolderSpec {
    bool cursorList = true;
    // The first byte of "Region.dat"; negative: no region file.
    int regionByte = -1;
    // Languages (0..5) whose voice folder holds the sound bank's files.
    std::vector<int> voiceLanguages = {1};
    // Languages whose voice folder holds "dummy.txt", the mark the game looks for.
    std::vector<int> dummyLanguages = {1};
};

// The cursor pictures: entry 1 (the normal cursor) and entry 2 (left button held) are
// kCursorSize squares of these colours inside a transparent one-pixel frame, with the hot spot
// at their top-left corner.
inline constexpr int kCursorSize = 12;
inline constexpr unsigned kCursorColour = 0xff8000;
inline constexpr unsigned kHeldCursorColour = 0x00c0ff;

// The voice folder of a language, as the game names it ("Voice/Dunri/English").
std::string GameVoiceFolder(int language);

// Writes the folder's files below root.
void WriteGameFolder(const std::string& root, const GameFolderSpec& spec = {});

} // namespace TestSupport
