#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/data_folder.h"
#include "screens/screen_picture.h"

// One layout list of a screen and the pictures it names, put into the data folder.
// Entries go in the order the screen reads them; a picture is written once whatever the
// number of entries that name it.
namespace ScreenData {

// The path of a screen's file relative to the data folder's root.
inline std::string J(const std::string& relative) { return "data/J/" + relative; }

// Packs a place the way the lists give it: x * 1000 + y.
constexpr int32_t Place(int32_t x, int32_t y) { return x * 1000 + y; }

class ScreenList {
public:
    // `list` is the list file relative to the root (J("title/title.txt") for a screen's list);
    // its pictures go beside it.
    ScreenList(Datagen::CDataFolder& folder, std::string list, PictureFormat format = PictureFormat::kVlm);

    // An entry naming a new picture `stem` + the format's extension.
    ScreenList& Add(const std::string& stem, const ScreenPicture& picture, int32_t level = 0,
                    PictureFormat format = PictureFormat(-1));
    // An entry naming a picture by its whole name: one written before, or another list's.
    ScreenList& Name(const std::string& name, int32_t level = 0);
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // The file name the last Add gave its picture.
    const std::string& LastName() const { return lastName_; }

    // Writes the list file (the pictures were written as they were added); false when any
    // file of the list failed.
    bool Write();

    static std::string Extension(PictureFormat format);

private:
    Datagen::CDataFolder& out_;
    std::string list_;
    std::string folder_;
    PictureFormat format_;
    std::vector<std::pair<std::string, int32_t>> entries_;
    std::string lastName_;
    bool failed_ = false;
};

// Where a backdrop's caption stands: its top-left corner and the width its lines may take (0:
// up to the picture's right margin). The top-left corner is clear of the text of every screen
// but the card list, which puts it elsewhere; it starts right of where the pointer rests at the
// start.
struct CaptionPlace {
    int32_t x = 20, y = 8, width = 0;
};
inline constexpr int32_t kCaptionLinePitch = ScreenPicture::kGlyphHeight + 3;

// A whole-screen background in a flat tone, with a small caption in a lighter shade of the tone
// naming the screen and the entry so a screenshot shows what is where. The caption breaks
// between words to stay within its width.
ScreenPicture Backdrop(int32_t width, int32_t height, uint32_t tone, const std::string& label,
                       CaptionPlace caption = {});
// A button-like box: opaque everywhere but the key pixel, a border, its word in the middle.
ScreenPicture Button(int32_t width, int32_t height, uint32_t tone, const std::string& word);
// A strip of `frames` frames side by side, each a box with its frame number.
ScreenPicture Strip(int32_t frames, int32_t frameWidth, int32_t height, uint32_t tone);
// A strip of glyphs, each a legible character of `glyphs` on a transparent ground.
ScreenPicture GlyphStrip(const std::string& glyphs, int32_t glyphWidth, int32_t height, uint32_t rgb);

} // namespace ScreenData
