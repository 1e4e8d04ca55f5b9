#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/fake_clock.h"

class CGame;
namespace Platform {
class CHeadlessInputSystem;
class CHeadlessWindowSystem;
} // namespace Platform

// A test hook, never a game feature: with "--test-script=FILE" on the command line the game
// runs headless on a virtual clock and a script plays the player. The script feeds pointer
// moves, button edges, action-map keys and typed text into the headless input system in place
// of devices, waits for states of the game rather than for frames, writes a checksum of every
// presented frame to a log and PNG pictures at the moments it names. A wait that does not end
// within its frame budget fails the run with the scene, dialog and frame it stopped at.
//
// The script, one command a line ('#' starts a comment):
//   log FILE [no-crc]        the frame log: "frame crc scene dialog", one line a frame (the crc
//                            0 with no-crc, for runs that compare no frames)
//   shots FOLDER             where "shot" writes its pictures
//   budget N                 frames a wait may take (3000 unless set)
//   frames N                 lets N frames pass
//   until scene N            waits for scene N (the scene ids of the game)
//   until dialog KIND        waits for an open dialog of that class ("CQuestionDialog")
//   until no-dialog          waits until no dialog is open
//   until lan-connected      waits until both players are in the LAN session
//   until file PATH          waits until the file exists (the test's signal)
//   move X Y                 moves the pointer
//   down left|right, up left|right   a button edge
//   click X Y [right]        moves there, then presses and releases within one frame
//   click-button I           clicks button I (from 0) of the newest open dialog
//   key ACTION, hold ACTION, let ACTION   the action's key: tapped within one frame, held, let go
//   type TEXT                the rest of the line typed, a character a frame
//   shot NAME                the presented frame as FOLDER/NAME.png
//   probe                    the probe's view (scene, dialogs, their buttons) into the log
//   repeat N COMMAND         while later "until" waits wait, runs the input command (click,
//                            move, key, down, up) every N frames; "repeat off" stops them all
//   dump FILE                the duel's digest and record into FILE (script_duel_dump.h)
//   freeze                   stops running frames, for a test that kills the process there
//   quit                     closes the window: the run ends well
// Past the last command the run ends as by "quit". While a LAN session is open, a frame with
// nothing from the peer first waits a moment for it in real time, so that two scripted games
// playing each other do not spin while one waits for the other.

// With a script only: the computer opponent plays this side of a LAN duel (DuelTestHooks).
inline constexpr const char* kComputerPlaysLanOption = "--test-computer-plays-lan";

// Milliseconds that pass with each frame on the virtual clock.
inline constexpr uint32_t kScriptFrameMs = 33;
// The virtual clock's reading at start; the game's random seeds are taken from it.
inline constexpr uint32_t kScriptClockStart = 0x10000;

class CScriptDriver {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> words;
        std::string rest; // the line after the verb, as written
    };

    CScriptDriver(Platform::CHeadlessWindowSystem* windows, Platform::CHeadlessInputSystem* input);
    ~CScriptDriver();
    CScriptDriver(const CScriptDriver&) = delete;
    CScriptDriver& operator=(const CScriptDriver&) = delete;

    // Reads and checks the script; false with the reason in error.
    bool Load(const std::string& path, std::string& error);
    // After each presented frame: logs it, then runs the script until it has to wait for a
    // later frame. False once the run is over (the caller stops the game).
    bool EndFrame(CGame& game);
    // 0 when the script ran to its end, 1 when it failed.
    int Result() const { return failed_ ? 1 : 0; }
    bool Failed() const { return failed_; }

private:
    // What one command did: done (go on), wait (the next frame again) or over.
    enum class Step { Done, Wait, Over };
    // The commands that set the run up rather than act in a frame: "log" and "shots".
    bool Setup(const Command& command, std::string& why);
    Step Run(CGame& game, const Command& command);
    Step Until(CGame& game, const Command& command);
    Step Fail(CGame& game, const Command& command, const std::string& why);
    void LogFrame(CGame& game);
    void Shot(CGame& game, const std::string& name);
    void Probe(CGame& game);
    Step AddRepeat(CGame& game, const Command& command);
    bool Dump(CGame& game, const std::string& path);
    [[noreturn]] void Freeze();
    void Click(int32_t x, int32_t y, bool right);
    void Button(bool right, bool down);
    bool Key(CGame& game, const std::string& action, bool press, bool release);
    void Type(char ch);

    Platform::CHeadlessWindowSystem* windows_;
    Platform::CHeadlessInputSystem* input_;
    std::vector<Command> commands_;
    struct Repeat {
        int period = 1;
        Command command;
    };
    std::vector<Repeat> repeats_;
    size_t next_ = 0;
    int frame_ = 0;
    int waited_ = 0;
    int budget_ = 3000;
    std::string shots_;
    std::FILE* log_ = nullptr;
    bool logCrc_ = true;
    bool failed_ = false;
    // A Shift character's key and Shift, held until the next frame has read them.
    int32_t releaseShifted_ = -1;
    // Time for the run: a frame's milliseconds and whatever the game sleeps, nothing else, so
    // that a run repeats exactly.
    Platform::FakeClock clock_{kScriptClockStart};
};

// The driver of this run, set by the entry when the option was given; null otherwise.
CScriptDriver* ActiveScriptDriver();
void SetActiveScriptDriver(CScriptDriver* driver);
// The script's path from the command line, empty without the option.
std::string ScriptOptionPath(const std::string& commandLine);
