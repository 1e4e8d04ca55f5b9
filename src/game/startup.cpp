#include "game/startup.h"

#include "fs/path.h"
#include "gfx/screen.h"
#include "platform/instance_link.h"

namespace {

EntryArguments g_entry;
StartupOptions g_options;

// How long a second copy waits for the running copy's answer.
constexpr uint32_t kActivationWaitMs = 2000;

struct Option {
    const char* text;
    void (*apply)(StartupOptions&);
};

// Searched in this order; the later match wins for the same setting.
constexpr Option kOptions[] = {
    {"-e", [](StartupOptions&) { SetDirectDrawEmulation(1); }},
    {"-h", [](StartupOptions&) { SetDirectDrawEmulation(0); }},
    {"-nosound", [](StartupOptions& o) { o.noSound = 1; }},
    {"-fps", [](StartupOptions& o) { o.showFps = 1; }},
    {"-speedy", [](StartupOptions& o) { o.frameRate = 60; }},
    {"-win", [](StartupOptions& o) { o.colourDepth = 0; }},
    {"-16", [](StartupOptions& o) { o.colourDepth = 16; }},
    {"-24", [](StartupOptions& o) { o.colourDepth = 24; }},
    {"-32", [](StartupOptions& o) { o.colourDepth = 32; }},
    {"-Ljpn", [](StartupOptions& o) { o.languageOption = 0; }},
    {"-Leng", [](StartupOptions& o) { o.languageOption = 1; }},
    {"-Lger", [](StartupOptions& o) { o.languageOption = 2; }},
    {"-Lfra", [](StartupOptions& o) { o.languageOption = 3; }},
    {"-Lita", [](StartupOptions& o) { o.languageOption = 4; }},
    {"-Lspa", [](StartupOptions& o) { o.languageOption = 5; }},
};

} // namespace

const EntryArguments& GetEntryArguments() { return g_entry; }

void RecordEntryArguments(const std::string& modulePath, const std::vector<std::string>& arguments)
{
    g_entry.modulePath = modulePath;
    g_entry.commandLine.clear();
    for (const std::string& argument : arguments) {
        if (!g_entry.commandLine.empty())
            g_entry.commandLine += ' ';
        g_entry.commandLine += argument;
    }
    BaseDir::SetFromCurrentDirectory();
}

StartupOptions& GetStartupOptions() { return g_options; }

void ResetStartupOptions()
{
    g_options = StartupOptions{};
    SetDirectDrawEmulation(kDefaultDirectDrawEmulation);
}

void ApplyCommandLineOptions(const std::string& commandLine, StartupOptions& options)
{
    for (const Option& option : kOptions)
        if (commandLine.find(option.text) != std::string::npos)
            option.apply(options);
}

std::string InstanceName(const std::string& modulePath)
{
    std::string name = modulePath;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '+';
    return name;
}

int RunningCopyActivator::Activate() { return Platform::RequestActivation(name_, kActivationWaitMs); }

SingleInstanceGuard::SingleInstanceGuard(const std::string& modulePath) : name_(InstanceName(modulePath))
{
    if (Create(name_) == 1) {
        isFirst_ = 0;
        RunningCopyActivator(name_).Activate();
    } else {
        isFirst_ = 1;
    }
}
