#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/thread.h"

// The process's entry: its arguments, the command-line options, and the guard that lets one
// copy of the game run per installed program path.

// What the program was started with, written once at entry.
struct EntryArguments {
    std::string modulePath;  // the executable's own path
    std::string commandLine; // the arguments after the program name, joined by single spaces
    int showCommand = 1;     // shown normally
};
const EntryArguments& GetEntryArguments();
// Stores the arguments and takes the current folder as the file system's base folder.
void RecordEntryArguments(const std::string& modulePath, const std::vector<std::string>& arguments);

// The settings the command line gives; the defaults stand when an option is absent.
struct StartupOptions {
    uint8_t noSound = 0;
    uint8_t showFps = 0;
    int32_t frameRate = 30;
    int32_t colourDepth = -1; // -1 not given, 0 windowed, 16, 24, 32 full screen
    int32_t languageOption = -1;
};
StartupOptions& GetStartupOptions();
// The defaults again, the display emulation's too: a start reads its own command line, and
// nothing an earlier start in the same process was given stays.
void ResetStartupOptions();
// Searches the command line for each option in turn, as a case-sensitive substring anywhere
// in it: a later option of the list wins over an earlier one for the same setting. "-e" and
// "-h" choose the display emulation through SetDirectDrawEmulation.
void ApplyCommandLineOptions(const std::string& commandLine, StartupOptions& options);

// The instance name of a program path: the path in the game's form ('\' between folders)
// with every '\' replaced by '+', so that copies installed in two folders differ.
std::string InstanceName(const std::string& modulePath);

// Brings the running copy forward: 0 when it acknowledged, 1 otherwise.
class RunningCopyActivator {
public:
    explicit RunningCopyActivator(std::string instanceName) : name_(std::move(instanceName)) {}
    int Activate();

private:
    std::string name_;
};

// Owns the instance mutex for the whole run of the first copy; a later copy finds it taken
// and brings the first copy forward instead.
class SingleInstanceGuard : public CMutex {
public:
    explicit SingleInstanceGuard(const std::string& modulePath);
    bool IsFirst() const { return isFirst_ != 0; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    uint8_t isFirst_ = 0;
};
