#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/fake_clock.h"

class CGame;
namespace Platform {
class CHeadlessInputSystem;
class CHeadlessWindowSystem;
class CScriptInput;
} // namespace Platform

// A test hook, never a game feature: with "--test-script=FILE" on the command line the game
// runs on a virtual clock, headless unless the script asks for the window, and a script plays
// the player. The script feeds pointer moves, button edges, action-map keys and typed text into
// the backend's input in place of devices, waits for states of the game rather than for frames,
// writes a checksum of every presented frame to a log and PNG pictures at the moments it names.
// A wait that does not end within its frame budget fails the run with the scene, dialog and
// frame it stopped at.
//
// The script, one command a line ('#' starts a comment):
//   log FILE [no-crc]        the frame log: "frame crc scene dialog", one line a frame (the crc
//                            0 with no-crc, for runs that compare no frames); line-buffered, so
//                            that a run killed from outside still shows its last frame
//   shots FOLDER             where "shot" writes its pictures, each also listed in
//                            FOLDER/shots.txt as "name frame scene dialog"
//   window                   the real backend's window (SDL on an X server), not headless
//   real-time                the real clock and the game's frame limiter, not the virtual clock
//   devices                  in a window, the real pointer and keys count beside the script's
//   budget N                 frames a wait may take (3000 unless set); the waits for another
//                            process (until file, until lan-connected) count seconds instead
//   seconds N                the real time a wait for another process may take (300 unless set)
//   frames N                 lets N frames pass
//   until scene N            waits for scene N (the scene ids of the game)
//   until dialog KIND        waits for an open dialog of that class ("CQuestionDialog")
//   until no-dialog          waits until no dialog is open
//   until file FILE          waits until FILE exists (another process of the test made it)
//   until lan-connected      waits until both players are in the LAN session
//                            (these two wait for another process: on the real clock, a short
//                            sleep each frame, whatever the run's clock; see "seconds")
//   until ... tap ACTION     any wait, tapping the action's key every 20 frames meanwhile
//   until ... click X Y      any wait, clicking at X Y every 20 frames meanwhile
//   repeat N COMMAND         while every later wait waits, runs the input command (click, move,
//                            key, down, up) every N frames; "repeat off" stops them all
//   move X Y                 moves the pointer
//   down left|right, up left|right   a button edge
//   click X Y [right]        moves there, then presses and releases within one frame
//   click-button I           clicks button I (from 0) of the newest open dialog
//   click-entry LIST E       clicks the centre of entry E of a layout list ("deck_c/btn_back.txt"):
//                            its number places its picture's corner at x * 1000 + y
//   key ACTION, hold ACTION, let ACTION   the action's key: tapped within one frame, held, let go
//                            ("tab" names the Tab key, which no action has)
//   type TEXT                the rest of the line typed, a character a frame
//   shot NAME                the presented frame as FOLDER/NAME.png
//   freeze-until FILE        the presented frame stays, no further frame runs, until FILE
//                            exists (another program reads the window meanwhile); at most 60 s
//   freeze                   stops running frames, for a test that kills the process there
//   mark FILE                writes an empty FILE, for another process of the test to see
//   probe                    the probe's view (scene, dialogs, their buttons, what the dialogs
//                            and buttons say, the LAN host list's rows) into the log
//   texts FILE               from now on, whenever what is shown changes, a block into FILE:
//                            "frame N scene S", then for each shown dialog "  dialog KIND", its
//                            message a line each ('    text "WORDS"', or "    text ink N" where a
//                            picture carries it: N pixels stand out from the picture's face) and
//                            its buttons ('    button I "WORDS"' or "    button I ink N"); while
//                            the LAN connect screen lists hosts, "  host-list N lan-players P"
//                            and '    host I "NAME"' a row
//   scene N                  asks for scene N as a scene would: the way into the scenes that
//                            no screen of the game requests (tutorial menu, movie, ending)
//   pass-turns local|rival   from now on the computer plays the local side of every live duel
//                            too, and one side passes its turns: it skips its main and battle
//                            phases. "local": the player passes (and loses); "rival": the
//                            rival does (and the player wins)
//   digest FILE              appends the duel's digest (both players' life points, hands,
//                            piles and field) to FILE, so that two runs can be compared
//   dump FILE                the duel as ScriptDuelDump writes it, into FILE: at its end, or
//                            midway to count what a step changed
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
// The calendar of a scripted run, in seconds, at the start: the virtual clock moves it on, so
// the duel seeds a run takes from the calendar repeat too.
inline constexpr uint32_t kScriptCalendarStart = 1000000000;

class CScriptDriver {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> words;
        std::string rest; // the line after the verb, as written
    };

    // The input comes later, through Attach, once the backend the script asks for is open.
    CScriptDriver();
    // A headless run's driver, its input the headless window and keyboard.
    CScriptDriver(Platform::CHeadlessWindowSystem* windows, Platform::CHeadlessInputSystem* input);
    ~CScriptDriver();
    CScriptDriver(const CScriptDriver&) = delete;
    CScriptDriver& operator=(const CScriptDriver&) = delete;

    // Reads and checks the script; false with the reason in error.
    bool Load(const std::string& path, std::string& error);
    void Attach(Platform::CScriptInput* input) { input_ = input; }
    // What the script's set-up lines asked for.
    bool WantsWindow() const { return window_; }
    bool RealTime() const { return !clock_; }
    bool DevicesToo() const { return devices_; }
    // After each presented frame: logs it, then runs the script until it has to wait for a
    // later frame. False once the run is over (the caller stops the game).
    bool EndFrame(CGame& game);
    // 0 when the script ran to its end, 1 when it failed.
    int Result() const { return failed_ ? 1 : 0; }
    bool Failed() const { return failed_; }

private:
    // What one command did: done (go on), wait (the next frame again) or over.
    enum class Step { Done, Wait, Over };
    // The commands that set the run up rather than act in a frame: "log", "shots", "window",
    // "real-time" and "devices".
    bool Setup(const Command& command, std::string& why);
    Step Run(CGame& game, const Command& command);
    Step Until(CGame& game, const Command& command);
    // An input command run every period frames while a wait waits.
    struct Repeat {
        int period = 1;
        Command command;
    };
    Step AddRepeat(CGame& game, const Command& command);
    Step RunRepeats(CGame& game, const std::vector<Repeat>& repeats);
    Step Fail(CGame& game, const Command& command, const std::string& why);
    void LogFrame(CGame& game);
    void Shot(CGame& game, const std::string& name);
    void ListShot(CGame& game, const std::string& name);
    Step FreezeUntil(CGame& game, const Command& command);
    void Probe(CGame& game);
    void WriteTexts(CGame& game);
    void Click(int32_t x, int32_t y, bool right);
    void Button(bool right, bool down);
    bool Key(CGame& game, const std::string& action, bool press, bool release);
    void Type(char ch);
    // Keeps the local side of a live duel passing (the "pass-turns" command).
    void KeepPassing(CGame& game);
    void PlaySounds();
    bool Digest(const std::string& path);
    bool Dump(CGame& game, const std::string& path);
    [[noreturn]] void Freeze();

    std::unique_ptr<Platform::CScriptInput> ownInput_;
    Platform::CScriptInput* input_ = nullptr;
    std::vector<Command> commands_;
    std::vector<Repeat> repeats_;
    size_t next_ = 0;
    int frame_ = 0;
    int waited_ = 0;
    int budget_ = 3000;
    std::chrono::seconds otherProcessLimit_{300};
    std::chrono::steady_clock::time_point waitStart_{};
    std::string shots_;
    std::FILE* log_ = nullptr;
    std::FILE* texts_ = nullptr;
    std::string lastTexts_;
    bool logCrc_ = true;
    bool failed_ = false;
    bool window_ = false;
    bool devices_ = false;
    bool passTurns_ = false;
    // The headless sound device, the frame it was first seen and the sound frames rendered.
    const void* soundDevice_ = nullptr;
    int soundStart_ = 0;
    uint64_t soundFrames_ = 0;
    // A Shift character's key and Shift, held until the next frame has read them.
    int32_t releaseShifted_ = -1;
    // Time for the run: a frame's milliseconds and whatever the game sleeps, nothing else, so
    // that a run repeats exactly; none when the script asks for real time.
    std::optional<Platform::FakeClock> clock_;
};

// The driver of this run, set by the entry when the option was given; null otherwise.
CScriptDriver* ActiveScriptDriver();
void SetActiveScriptDriver(CScriptDriver* driver);
// The script's path from the command line, empty without the option.
std::string ScriptOptionPath(const std::string& commandLine);
