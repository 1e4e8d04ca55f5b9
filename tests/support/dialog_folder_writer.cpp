#include "support/dialog_folder_writer.h"

#include <vector>

#include "support/layout_writer.h"
#include "support/picture_writers.h"
#include "support/temp_dir.h"

namespace TestSupport {

namespace {

constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kBorder = 0xffffff;
constexpr uint32_t kTitle = 0x4070c0;

void WriteFrame(const std::string& path)
{
    using F = DialogFolder;
    BitmapPicture picture;
    picture.width = F::kFrameWidth;
    picture.height = F::kFrameHeight;
    picture.pixels.resize(std::size_t(F::kFrameWidth) * F::kFrameHeight);
    for (int32_t y = 0; y < F::kFrameHeight; ++y)
        for (int32_t x = 0; x < F::kFrameWidth; ++x) {
            const int32_t ex = x < F::kFrameWidth / 2 ? x : F::kFrameWidth - 1 - x;
            const int32_t ey = y < F::kFrameHeight / 2 ? y : F::kFrameHeight - 1 - y;
            uint32_t colour = y < 20 ? kTitle : F::kBodyColour;
            if (ex + ey < F::kCorner)
                colour = kGreen;
            else if (ex == 0 || ey == 0 || ex + ey == F::kCorner)
                colour = kBorder;
            picture.pixels[std::size_t(y) * F::kFrameWidth + x] = colour;
        }
    WriteFile(path, BitmapFile(picture));
}

} // namespace

void WriteKeyedPicture(const std::string& path, int32_t width, int32_t height, int32_t clearColumns, uint32_t rgb,
                       uint32_t key)
{
    BitmapPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.pixels[std::size_t(y) * width + x] = x < clearColumns ? key : rgb;
    WriteFile(path, BitmapFile(picture));
}

void WriteDialogFolder(const std::string& root, bool missingPictures)
{
    using F = DialogFolder;
    const std::string folder = root + "/data/J/deck_c/";
    if (!missingPictures) {
        WriteFrame(folder + "frame.bmp");
        const std::pair<const char*, uint32_t> buttons[] = {
            {"btn_hover.bmp", F::kHoverColour}, {"btn_press.bmp", F::kPressColour}, {"btn_idle.bmp", F::kIdleColour}};
        for (const auto& [name, colour] : buttons)
            WriteKeyedPicture(folder + name, F::kButtonWidth, F::kButtonHeight, F::kButtonClearColumns, colour,
                              F::kButtonKey);
    }
    const auto frameList = [&](const std::string& name) { LayoutFileWriter().Entry("frame.bmp").Write(folder + name); };
    const auto buttonList = [&](const std::string& name, int32_t x, int32_t y) {
        LayoutFileWriter()
            .Entry("btn_hover.bmp", x * 1000 + y)
            .Entry("btn_press.bmp")
            .Entry("btn_idle.bmp")
            .Write(folder + name);
    };
    frameList("overwrite.txt");
    buttonList("dlg_ow_ok.txt", F::kFirstX, F::kFirstY);
    buttonList("dlg_ow_cancel.txt", F::kSecondX, F::kSecondY);
    frameList("replay_quest.txt");
    buttonList("dlg_replayq_yes.txt", F::kFirstX, F::kFirstY);
    buttonList("dlg_replayq_no.txt", F::kSecondX, F::kSecondY);
    const char* notices[][2] = {
        {"success.txt", "dlg_ok_ok_export.txt"},     {"deckerror.txt", "dlg_ok_ok_derr.txt"},
        {"swapdeckerror.txt", "dlg_ok_ok_cerr.txt"}, {"15deckerror.txt", "dlg_ok_ok_chgerr.txt"},
        {"banned1.txt", "dlg_ok_ok_ban1.txt"},       {"banned2.txt", "dlg_ok_ok_ban2.txt"},
        {"copylimit.txt", "dlg_ok_ok_copy.txt"}};
    for (const auto& [dialog, button] : notices) {
        frameList(dialog);
        buttonList(button, F::kNoticeX, F::kNoticeY);
    }
}

} // namespace TestSupport
