// Draws a question dialog frame by frame the way a screen does (the screen's picture, then the
// dialog) on an 800 x 600 32-bit surface, driven by the real mouse and action map over the
// headless window and input: its opening, three open frames with the pointer on the first
// button, the closing after a click on the second button, then a second dialog's closing after
// the cancel key. Every frame and a contact sheet are written as PNG files.
//
//   dialog_frames --out DIR

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/action_map.h"
#include "app/app.h"
#include "app/game_mouse.h"
#include "app/main_window.h"
#include "app/thread_context.h"
#include "gfx/blend_tables.h"
#include "platform/headless/headless_input.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"
#include "support/base_folder_scope.h"
#include "support/dialog_folder_writer.h"
#include "support/frame_writer.h"
#include "support/headless_input_shell.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kSheetColumns = 8;
constexpr int32_t kSheetShrink = 4;
constexpr int32_t kSheetGap = 4;

// The screen behind the dialog: a checkerboard of two greys, so that the keyed corners, the
// fade and the zoom show against it.
void PaintScreen(CSurface& screen)
{
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool dark = ((x / 40) + (y / 40)) & 1;
            const ColorRef colour = dark ? MakeColorRef(70, 70, 80) : MakeColorRef(150, 150, 160);
            TestSupport::PutSurfacePixel(screen, x, y, ColorToFormat(screen.Format(), colour));
        }
}

// The window, the input and the widgets' mouse and keys, as the game root makes them.
struct Shell : HeadlessInputShell {
    std::unique_ptr<CGameMouse> mouse;
    std::unique_ptr<CInputManager> actions;

    bool Open()
    {
        if (!opened)
            return false;
        mouse = std::make_unique<CGameMouse>();
        actions = std::make_unique<CInputManager>();
        return true;
    }
    ~Shell()
    {
        actions.reset();
        mouse.reset();
    }
    void Frame()
    {
        Pump();
        mouse->Update();
        actions->Poll();
    }
    void MoveTo(int32_t x, int32_t y) { windows.MovePointer(x, y); }
    void Left(bool down)
    {
        int32_t x = 0, y = 0;
        windows.GetPointer(x, y);
        windows.Inject(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, WindowParam::PackPoint(x, y));
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: dialog_frames --out DIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "dialog_frames: cannot make %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }

    Shell shell;
    if (!shell.Open()) {
        std::fprintf(stderr, "dialog_frames: cannot open the headless window\n");
        return 1;
    }
    TestSupport::HeadlessDisplayScope display(kPixelXrgb32);
    TestSupport::TempDir data;
    TestSupport::WriteDialogFolder(data.Path());
    TestSupport::BaseFolderScope base(data.Path());
    CSurface background, screen;
    if (TestSupport::MakeSurface(display, background, kPixelXrgb32, kWidth, kHeight) != 0 ||
        TestSupport::MakeSurface(display, screen, kPixelXrgb32, kWidth, kHeight) != 0) {
        std::fprintf(stderr, "dialog_frames: cannot make the screen\n");
        return 1;
    }
    PaintScreen(background);
    // As the game's screen does at start-up: the blends of the zoom read these tables.
    BlendTables::EnsureBlendTables();

    std::vector<TestSupport::Frame> frames;
    int failures = 0;
    const auto draw = [&](CDialog& dialog, const char* phase, int index) {
        screen.Blt(&background, 0, 0, nullptr, nullptr, nullptr);
        dialog.Draw(&screen);
        frames.push_back(TestSupport::SurfaceFrame(screen));
        char name[48];
        std::snprintf(name, sizeof name, "%s_%02d.png", phase, index);
        const std::string path = (out / name).string();
        if (!TestSupport::WriteFramePng(path, frames.back())) {
            std::fprintf(stderr, "dialog_frames: cannot write %s\n", path.c_str());
            ++failures;
        }
        std::printf("%-8s %2d: state %d counter %3d answer %2d  %s\n", phase, index, dialog.state, dialog.counter,
                    static_cast<CMessageDialog&>(dialog).answer, path.c_str());
    };
    const WidgetInput input{shell.mouse.get(), shell.actions.get(), nullptr};
    shell.MoveTo(5, 5);
    shell.Frame();
    shell.Frame(); // past the mouse's blocked frames

    CQuestionDialog chosen(1, input, kWidth / 2, kHeight / 2);
    for (int i = 0; chosen.state == CDialog::kOpening; ++i) {
        shell.Frame();
        chosen.Update();
        draw(chosen, "opening", i);
    }
    shell.MoveTo(350, 325); // the first button's opaque part
    for (int i = 0; i < 3; ++i) {
        shell.Frame();
        chosen.Update();
        draw(chosen, "open", i);
    }
    shell.MoveTo(450, 325); // the second button
    shell.Left(true);
    shell.Frame();
    chosen.Update();
    shell.Left(false);
    for (int i = 0; chosen.state != CDialog::kClosed; ++i) {
        shell.Frame();
        chosen.Update();
        draw(chosen, "chosen", i);
    }

    CQuestionDialog cancelled(0, input, kWidth / 2, kHeight / 2);
    while (cancelled.state == CDialog::kOpening) {
        shell.Frame();
        cancelled.Update();
    }
    shell.input.PressKey(uint8_t(ScanCode::kEscape));
    for (int i = 0; cancelled.state != CDialog::kClosed; ++i) {
        shell.Frame();
        cancelled.Update();
        draw(cancelled, "cancel", i);
    }
    shell.input.ReleaseKey(uint8_t(ScanCode::kEscape));

    const TestSupport::Frame sheet =
        TestSupport::ContactSheet(frames, kSheetColumns, kSheetShrink, kSheetGap, 0x202020u);
    const std::string sheetPath = (out / "contact_sheet.png").string();
    if (!TestSupport::WriteFramePng(sheetPath, sheet)) {
        std::fprintf(stderr, "dialog_frames: cannot write %s\n", sheetPath.c_str());
        return 1;
    }
    std::printf("contact sheet (%zu frames, %d to a row): %s\n", frames.size(), kSheetColumns, sheetPath.c_str());
    return failures ? 1 : 0;
}
