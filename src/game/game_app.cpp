#include "game/game_app.h"

#include "app/thread_context.h"
#include "game/game_root.h"
#include "game/main_loop.h"
#include "game/script_driver.h"
#include "game/startup.h"
#include "platform/instance_link.h"

namespace {

constexpr const char* kWindowClassName = "VARKELAPPLICATION";
constexpr int32_t kClientWidth = 800;
constexpr int32_t kClientHeight = 600;

} // namespace

int CGameApp::GetWindowNames(WindowNames& names)
{
    names.title = kGameTitle;
    names.className = kWindowClassName;
    names.width = kClientWidth;
    names.height = kClientHeight;
    names.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return 0;
}

void CGameApp::Main()
{
    CGame game;
    game.app = CurrentApp();
    game.Run();
}

int GameMain(const std::string& modulePath, const std::vector<std::string>& arguments)
{
    RecordEntryArguments(modulePath, arguments);
    SingleInstanceGuard guard(modulePath);
    if (!guard.IsFirst())
        return 0;
    // A second start that comes before the window exists waits in the socket for the first pump.
    Platform::InstanceListener listener;
    listener.Listen(guard.Name());
    SetRunningCopyListener(&listener);
    ResetStartupOptions();
    ApplyCommandLineOptions(GetEntryArguments().commandLine, GetStartupOptions());
    {
        CGameApp app;
        app.Run();
    }
    SetRunningCopyListener(nullptr);
    // A scripted run tells the harness how its script went.
    const CScriptDriver* driver = ActiveScriptDriver();
    return driver ? driver->Result() : 0;
}
