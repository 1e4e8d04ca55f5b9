// The duel dialogs' buttons, lettered as the other screens' pictures are: a player and a test
// read OK, YES and NO on them. Its own file: the screens' key colour is not this data set's.
#include "screens/duel_data_writer.h"
#include "screens/screen_picture.h"

namespace ScreenData {

void DuelDataWriter::PutDialogButton(const std::string& stem, int32_t kind, int32_t state)
{
    constexpr int32_t w = kDialogButtonWidth, h = kDialogButtonHeight;
    const char* const words[3] = {"OK", "YES", "NO"};
    // Blue, green and red: at rest, lighter under the pointer, darker pressed.
    const uint32_t colours[3][3] = {
        {0x3060C0, 0x6090F0, 0x183060}, {0x30A040, 0x60E070, 0x185020}, {0xC03030, 0xF06060, 0x601818}};
    ScreenPicture p(w, h);
    p.Fill(1, 1, w - 2, h - 2, 0xE0E0E0)
        .Fill(3, 3, w - 6, h - 6, colours[kind][state])
        .CentredText(words[kind], w / 2, h / 2, 2, w - 8, 0xFFFFFF);
    if (options_.vlm)
        PutBytes(stem + ".vlm", p.Encode(PictureFormat::kVlm));
    else
        PutBytes(stem + ".bmp", p.Encode(PictureFormat::kBitmap));
}

} // namespace ScreenData
