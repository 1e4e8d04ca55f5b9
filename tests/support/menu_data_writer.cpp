#include "support/menu_data_writer.h"

#include <algorithm>

#include "support/dialog_folder_writer.h"
#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"

namespace TestSupport {

namespace {

constexpr uint32_t kKey = 0xff00ff;

int32_t Pack(int32_t x, int32_t y) { return x * 1000 + y; }

// A button's three pictures and its layout, placed at (x, y).
void WriteButton(const std::string& folder, const std::string& layout, const std::string& stem, int32_t x, int32_t y)
{
    using M = MenuData;
    WriteKeyedPicture(folder + stem + "_0.bmp", M::kButtonWidth, M::kButtonHeight, 1, 0xf0d040, kKey);
    WriteKeyedPicture(folder + stem + "_1.bmp", M::kButtonWidth, M::kButtonHeight, 1, 0xe07020, kKey);
    WriteKeyedPicture(folder + stem + "_2.bmp", M::kButtonWidth, M::kButtonHeight, 1, 0x808080, kKey);
    LayoutFileWriter()
        .Entry(stem + "_0.bmp", Pack(x, y))
        .Entry(stem + "_1.bmp")
        .Entry(stem + "_2.bmp")
        .Write(folder + layout);
}

} // namespace

void WriteFileDialogData(const std::string& root)
{
    using M = MenuData;
    const std::string folder = root + "/data/J/deck_c/";
    WriteFramedPicture(folder + "fd_body.bmp", M::kBodyWidth, M::kBodyHeight, 0x203060);
    WriteFramedPicture(folder + "fd_bar_on.bmp", M::kBarPictureWidth, M::kBarPictureHeight, 0x40c040);
    WriteFramedPicture(folder + "fd_bar_off.bmp", M::kBarPictureWidth, M::kBarPictureHeight, 0x406040);
    for (const char* frame : {"import.txt", "export.txt", "replay_load.txt", "replay_save.txt"})
        LayoutFileWriter().Entry("fd_body.bmp").Entry("fd_bar_on.bmp").Entry("fd_bar_off.bmp").Write(folder + frame);
    const char* oks[] = {"dlg_import_Ok_e.txt", "dlg_export_Ok_e.txt", "dlg_replay_load_e.txt",
                         "dlg_replay_save_e.txt"};
    for (const char* ok : oks)
        WriteButton(folder, ok, "fd_ok", M::kOkX, M::kOkY);
    for (const char* cancel : {"dlg_import_Cancel_e.txt", "dlg_export_Cancel_e.txt", "dlg_replay_cancel_e.txt"})
        WriteButton(folder, cancel, "fd_cancel", M::kCancelX, M::kCancelY);
    WriteFramedPicture(folder + "fd_thumb.bmp", M::kThumbWidth, M::kThumbHeight, 0xc0c0c0);
    WriteFramedPicture(folder + "fd_track.bmp", M::kThumbWidth, 111, 0x404040);
    WriteFramedPicture(folder + "fd_up.bmp", M::kThumbWidth, M::kArrowHeight, 0xe0e0e0);
    WriteFramedPicture(folder + "fd_down.bmp", M::kThumbWidth, M::kArrowHeight, 0xe0e0e0);
    for (const char* bar : {"bar_import.txt", "bar_export.txt"})
        LayoutFileWriter()
            .Entry("fd_thumb.bmp")
            .Entry("fd_track.bmp")
            .Entry("fd_up.bmp")
            .Entry("fd_down.bmp")
            .Write(folder + bar);
    // The confirm flow's question and notices.
    WriteDialogFolder(root);
}

void WriteWarningData(const std::string& root)
{
    using M = MenuData;
    const std::string folder = root + "/data/J/deck_c/";
    WriteFramedPicture(folder + "warn_body.bmp", M::kWarningWidth, M::kWarningHeight, 0xe0e0d0);
    LayoutFileWriter().Entry("warn_body.bmp", Pack(M::kWarningTextX, M::kWarningTextY)).Write(folder + "warning.txt");
    WriteButton(folder, "dlg_text_ok.txt", "warn_ok", M::kWarningOkX, M::kWarningOkY);
}

void WriteTitleMenuData(const std::string& root)
{
    using M = MenuData;
    const std::string folder = root + "/data/J/title/";
    LayoutFileWriter title;
    for (int32_t i = 0; i <= 36; ++i) {
        const std::string name = "t" + std::to_string(i) + ".bmp";
        int32_t w = 40, h = 20, x = 10 * i, y = 10;
        if ((i >= 7 && i <= 13) || (i >= 14 && i <= 20)) {
            w = M::kStripWidth;
            h = M::kStripHeight;
            x = M::kStripX;
            y = M::kStripY;
        } else if (i == 0 || i == 5) {
            w = 800;
            h = 600;
            x = y = 0;
        } else if (i == 27 || i == 30 || i == 31 || i == 29) {
            w = h = 16;
            x = M::kMarkX;
            y = M::kMarkY;
        } else if (i == 35 || i == 36) {
            w = M::kLanWidth;
            h = M::kLanHeight;
            x = i == 35 ? M::kLanOwnX : M::kLanOtherX;
            y = M::kLanY;
        }
        WriteFramedPicture(folder + name, w, h, 0x101010 * uint32_t(1 + i % 15));
        // Entry 28's number is the marks' spacing.
        title.Entry(name, i == 28 ? M::kMarkSpacing : Pack(x, y));
    }
    title.Write(folder + "title.txt");

    LayoutFileWriter option;
    for (int32_t i = 0; i <= 12; ++i) {
        const std::string name = "o" + std::to_string(i) + ".bmp";
        int32_t w = M::kOptionWidth, h = M::kOptionHeight;
        int32_t x = M::kOptionX, y = M::kOptionY + M::kOptionPitch * (i - 1);
        int32_t level = 0;
        if (i == 0) {
            w = 600, h = 400, x = 100, y = 100;
        } else if (i == 10) {
            w = M::kKnobWidth, h = M::kKnobHeight, x = M::kSliderX, y = M::kSliderY;
        } else if (i == 11) {
            x = M::kSliderX + 15 * M::kSliderStep + M::kKnobWidth, y = M::kSliderY, w = h = 4;
        } else if (i == 9 || i == 12) {
            w = h = 4;
        }
        level = i == 12 ? M::kSliderStep : Pack(x, y);
        WriteFramedPicture(folder + name, w, h, 0x303030 + 0x0a0a0a * uint32_t(i));
        option.Entry(name, level);
    }
    option.Write(folder + "option.txt");
}

void WriteMenuData(const std::string& root)
{
    WriteFileDialogData(root);
    WriteWarningData(root);
    WriteTitleMenuData(root);
}

} // namespace TestSupport
