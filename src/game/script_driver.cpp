#include "game/script_driver.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/action_map.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/ai_turn_link.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/script_duel_dump.h"
#include "game/script_probe.h"
#include "gfx/frame_image.h"
#include "net/lan_link.h"
#include "platform/headless/headless_script_input.h"
#include "platform/headless/headless_sound.h"
#include "platform/scan_codes.h"
#include "save/save_hooks.h"

namespace {

CScriptDriver* g_active = nullptr;

constexpr const char* kOption = "--test-script=";

// How often "until ... tap ACTION" taps its key: seldom enough for a screen to settle between.
constexpr int kTapFrames = 20;

struct ActionName {
    const char* name;
    int32_t action;
};
constexpr ActionName kActions[] = {
    {"escape", kActionEscape},     {"up", kActionUp},       {"down", kActionDown},   {"left", kActionLeft},
    {"right", kActionRight},       {"space", kActionSpace}, {"enter", kActionEnter}, {"f1", kActionF1},
    {"f10", kActionF10},           {"f11", kActionF11},     {"f12", kActionF12},     {"home", kActionHome},
    {"cancel", kActionCancel},     {"shift", kActionShift}, {"ctrl", kActionCtrl},   {"pageup", kActionPageUp},
    {"pagedown", kActionPageDown}, {"minus", kActionMinus}, {"plus", kActionPlus},
};

// The commands and how many words each takes after its verb (-1: the rest of the line).
struct Verb {
    const char* name;
    int words;
};
constexpr Verb kVerbs[] = {
    {"log", -1},         {"shots", 1},        {"window", 0}, {"real-time", 0},  {"devices", 0}, {"budget", 1},
    {"frames", 1},       {"until", -1},       {"move", 2},   {"down", 1},       {"up", 1},      {"click", -1},
    {"key", 1},          {"click-button", 1}, {"hold", 1},   {"let", 1},        {"type", -1},   {"shot", 1},
    {"freeze-until", 1}, {"probe", 0},        {"quit", 0},   {"pass-turns", 1}, {"digest", 1},  {"click-entry", 2},
    {"mark", 1},         {"scene", 1},        {"dump", 1},   {"freeze", 0},     {"repeat", -1}, {"texts", 1},
    {"seconds", 1},
};
constexpr const char* kSetupVerbs[] = {"log", "shots", "window", "real-time", "devices"};

// The commands "repeat" may run while a wait waits: input only.
bool Repeatable(const std::string& verb)
{
    return verb == "click" || verb == "move" || verb == "key" || verb == "down" || verb == "up";
}

// A frame of a LAN duel with nothing from the peer waits this long for it (real time) before it
// runs: a side that waits for the other does not spin, and its frame budget lasts.
constexpr uint32_t kLanIdleWaitMs = 1;

// How long "freeze-until" keeps a frame at most, in real time.
constexpr auto kHoldLimit = std::chrono::seconds(60);

// A frame of a wait for another process sleeps this long first (real time): the other process
// gets the processor even on a loaded machine with one core, and the wait does not spin.
constexpr auto kOtherProcessNap = std::chrono::milliseconds(2);

bool ParseInt(const std::string& text, int& value)
{
    std::istringstream in(text);
    long v = 0;
    if (!(in >> v) || !in.eof() || v < -100000 || v > 100000000)
        return false;
    value = int(v);
    return true;
}

// Another process of the test says it is ready by making a file.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Known(const CScriptDriver::Command& c, std::string& why)
{
    for (const Verb& verb : kVerbs)
        if (c.verb == verb.name) {
            if (verb.words >= 0 && int(c.words.size()) != verb.words)
                why = "takes " + std::to_string(verb.words) + " word(s)";
            return why.empty();
        }
    why = "unknown command";
    return false;
}

// The scan code and Shift of a character typed on an English layout; false for others.
bool KeyOfChar(char ch, int32_t& code, bool& shift)
{
    shift = ch >= 'A' && ch <= 'Z';
    const char lower = shift ? char(ch - 'A' + 'a') : ch;
    if (lower >= 'a' && lower <= 'z') {
        code = ScanCode::LetterKey(lower - 'a');
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        code = ScanCode::DigitKey(ch - '0');
        return true;
    }
    if (ch == ' ') {
        code = ScanCode::kSpace;
        return true;
    }
    return false;
}

// The computer's phase step, which the passing step hands every phase but the local side's
// main phase.
AiTurnLink::PhaseStepFn g_computerStep = nullptr;

// Whether the side that passes is the rival (else the local side).
bool g_rivalPasses = false;

// The passing side's turns under "pass-turns": its main phase is announced and left at once (no
// plays, no battle); everything else, the other side's turns included, is the computer's.
int PassingPhaseStep()
{
    const int passing = g_rivalPasses ? LocalSide() ^ 1 : LocalSide();
    if (TurnPlayer() == passing && EngineWords::PhaseIndex() == PhaseMain) {
        DuelLog::PushFor(CmdPhaseMain1, TurnPlayer());
        EngineWords::NextPhase();
        return 0;
    }
    return g_computerStep ? g_computerStep() : 0;
}

// The picture the frame presented: the primary surface after the present.
FrameImage PresentedFrame(CGame& game)
{
    FrameImage image;
    if (game.screen.primary.Lock() == 0) {
        image = ReadFrameImage(game.screen.primary);
        game.screen.primary.Unlock();
    }
    return image;
}

} // namespace

CScriptDriver* ActiveScriptDriver() { return g_active; }
void SetActiveScriptDriver(CScriptDriver* driver) { g_active = driver; }

std::string ScriptOptionPath(const std::string& commandLine)
{
    const size_t at = commandLine.find(kOption);
    if (at == std::string::npos)
        return {};
    const size_t from = at + std::char_traits<char>::length(kOption);
    return commandLine.substr(from, commandLine.find(' ', from) - from);
}

CScriptDriver::CScriptDriver()
{
    clock_.emplace(kScriptClockStart);
    SaveHooks::SetCalendarClock([this] { return kScriptCalendarStart + (clock_->Now() - kScriptClockStart) / 1000; });
}

CScriptDriver::CScriptDriver(Platform::CHeadlessWindowSystem* windows, Platform::CHeadlessInputSystem* input)
    : CScriptDriver()
{
    ownInput_ = std::make_unique<Platform::CHeadlessScriptInput>(windows, input);
    input_ = ownInput_.get();
}

CScriptDriver::~CScriptDriver()
{
    SaveHooks::SetCalendarClock({});
    if (AiTurnLink::InstalledPhaseStep() == PassingPhaseStep)
        AiTurnLink::SetPhaseStep(g_computerStep);
    g_computerStep = nullptr;
    g_rivalPasses = false;
    if (log_)
        std::fclose(log_);
    if (texts_)
        std::fclose(texts_);
}

bool CScriptDriver::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.resize(hash);
        std::istringstream words(text);
        Command c;
        c.line = line;
        if (!(words >> c.verb))
            continue;
        std::getline(words >> std::ws, c.rest);
        c.rest.erase(c.rest.find_last_not_of(" \t\r") + 1);
        std::istringstream restWords(c.rest);
        for (std::string w; restWords >> w;)
            c.words.push_back(w);
        std::string why;
        if (!Known(c, why) || !Setup(c, why)) {
            error = path + ":" + std::to_string(line) + ": " + c.verb + ": " + why;
            return false;
        }
        if (std::find(std::begin(kSetupVerbs), std::end(kSetupVerbs), c.verb) == std::end(kSetupVerbs))
            commands_.push_back(std::move(c));
    }
    return true;
}

bool CScriptDriver::Setup(const Command& c, std::string& why)
{
    // The log and the pictures' folder hold from the first frame, wherever they are named.
    if (c.verb == "log" && (c.words.empty() || c.words.size() > 2 || (c.words.size() == 2 && c.words[1] != "no-crc")))
        why = "log FILE [no-crc]";
    else if (c.verb == "log" && !log_ && !(log_ = std::fopen(c.words[0].c_str(), "w")))
        why = "cannot write the log";
    if (c.verb == "log" && c.words.size() == 2)
        logCrc_ = false;
    // A run killed from outside still shows its last frame.
    if (c.verb == "log" && log_)
        std::setvbuf(log_, nullptr, _IOLBF, 0);
    if (c.verb == "shots")
        shots_ = c.words[0];
    window_ = window_ || c.verb == "window";
    devices_ = devices_ || c.verb == "devices";
    if (c.verb == "real-time") {
        // The real calendar goes with the real clock.
        SaveHooks::SetCalendarClock({});
        clock_.reset();
    }
    return why.empty();
}

bool CScriptDriver::EndFrame(CGame& game)
{
    ++frame_;
    if (clock_)
        clock_->Advance(kScriptFrameMs);
    // The script is the keyboard: the window has the focus, as a player's would, once it exists.
    if (frame_ == 1)
        input_->Focus();
    PlaySounds();
    if (CLanLink* link = GlobalLanLink())
        link->WaitForPayload(kLanIdleWaitMs);
    LogFrame(game);
    if (texts_)
        WriteTexts(game);
    if (passTurns_)
        KeepPassing(game);
    if (releaseShifted_ >= 0) {
        input_->KeyEvent(uint8_t(releaseShifted_), false);
        input_->KeyEvent(ScanCode::kLShift, false);
        releaseShifted_ = -1;
    }
    while (next_ < commands_.size()) {
        const Step step = Run(game, commands_[next_]);
        if (step == Step::Over)
            return false;
        if (step == Step::Wait) {
            ++waited_;
            return true;
        }
        waited_ = 0;
        ++next_;
    }
    return false;
}

CScriptDriver::Step CScriptDriver::Run(CGame& game, const Command& c)
{
    const std::vector<std::string>& w = c.words;
    int a = 0, b = 0;
    if (c.verb == "budget")
        return ParseInt(w[0], budget_) && budget_ > 0 ? Step::Done : Fail(game, c, "not a frame count");
    if (c.verb == "seconds") {
        if (!ParseInt(w[0], a) || a <= 0)
            return Fail(game, c, "not a number of seconds");
        otherProcessLimit_ = std::chrono::seconds(a);
        return Step::Done;
    }
    if (c.verb == "frames") {
        if (!ParseInt(w[0], a))
            return Fail(game, c, "not a frame count");
        return waited_ >= a ? Step::Done : Step::Wait;
    }
    if (c.verb == "until")
        return Until(game, c);
    if (c.verb == "repeat")
        return AddRepeat(game, c);
    if (c.verb == "move" || c.verb == "click") {
        if (w.size() < 2 || w.size() > 3 || !ParseInt(w[0], a) || !ParseInt(w[1], b))
            return Fail(game, c, "needs X Y");
        if (c.verb == "move")
            input_->MovePointer(a, b);
        else
            Click(a, b, w.size() == 3 && w[2] == "right");
        return Step::Done;
    }
    if (c.verb == "down" || c.verb == "up") {
        Button(w[0] == "right", c.verb == "down");
        return Step::Done;
    }
    if (c.verb == "click-entry") {
        ScriptProbe::Point p;
        if (!ParseInt(w[1], a) || !ScriptProbe::EntryCentre(w[0], a, p))
            return Fail(game, c, "no such entry with a picture");
        Click(p.x, p.y, false);
        return Step::Done;
    }
    if (c.verb == "click-button") {
        const ScriptProbe::State state = ScriptProbe::Read(game);
        if (!ParseInt(w[0], a) || state.dialogs.empty() || a < 0 || size_t(a) >= state.dialogs.back().buttons.size())
            return Fail(game, c, "no such button of an open dialog");
        const ScriptProbe::Point p = state.dialogs.back().buttons[size_t(a)];
        Click(p.x, p.y, false);
        return Step::Done;
    }
    if (c.verb == "key" || c.verb == "hold" || c.verb == "let") {
        const bool press = c.verb != "let", release = c.verb != "hold";
        return Key(game, w[0], press, release) ? Step::Done : Fail(game, c, "no key for that action");
    }
    if (c.verb == "type") {
        // One character a frame: the headless keys change at once, and a character's Shift is
        // read when its message is dispatched.
        if (size_t(waited_) >= c.rest.size())
            return Step::Done;
        Type(c.rest[size_t(waited_)]);
        return Step::Wait;
    }
    if (c.verb == "shot") {
        Shot(game, w[0]);
        return Step::Done;
    }
    if (c.verb == "freeze-until")
        return FreezeUntil(game, c);
    if (c.verb == "probe") {
        Probe(game);
        return Step::Done;
    }
    if (c.verb == "texts") {
        if (!texts_ && !(texts_ = std::fopen(w[0].c_str(), "w")))
            return Fail(game, c, "cannot write the texts");
        std::setvbuf(texts_, nullptr, _IOLBF, 0);
        WriteTexts(game);
        return Step::Done;
    }
    if (c.verb == "scene") {
        CSceneManager* manager = game.stage.Manager();
        if (!ParseInt(w[0], a) || a < 0 || a > 12 || !manager)
            return Fail(game, c, "no such scene");
        manager->PostChange(a);
        return Step::Done;
    }
    if (c.verb == "pass-turns") {
        if (w[0] != "local" && w[0] != "rival")
            return Fail(game, c, "pass-turns local or pass-turns rival");
        g_rivalPasses = w[0] == "rival";
        passTurns_ = true;
        KeepPassing(game);
        return Step::Done;
    }
    if (c.verb == "mark") {
        std::FILE* out = std::fopen(w[0].c_str(), "w");
        return out && std::fclose(out) == 0 ? Step::Done : Fail(game, c, "cannot write the mark");
    }
    if (c.verb == "digest")
        return Digest(w[0]) ? Step::Done : Fail(game, c, "cannot write the digest");
    if (c.verb == "dump")
        return Dump(game, w[0]) ? Step::Done : Fail(game, c, "cannot write the dump");
    if (c.verb == "freeze")
        Freeze();
    return Step::Over; // quit
}

CScriptDriver::Step CScriptDriver::Until(CGame& game, const Command& c)
{
    std::vector<std::string> w = c.words;
    // "... tap ACTION" taps the action's key and "... click X Y" clicks there, every kTapFrames
    // frames while this wait waits: a repeat of its own.
    std::vector<Repeat> meanwhile;
    const size_t tail = w.size() >= 3 && w[w.size() - 2] == "tap"     ? 2
                        : w.size() >= 4 && w[w.size() - 3] == "click" ? 3
                                                                      : 0;
    if (tail > 0) {
        Command input = c;
        input.verb = tail == 2 ? "key" : "click";
        input.words.assign(w.end() - int(tail) + 1, w.end());
        meanwhile.push_back({kTapFrames, std::move(input)});
        w.resize(w.size() - tail);
    }
    const ScriptProbe::State state = ScriptProbe::Read(game);
    bool reached = false;
    // What another process does takes its time, not this game's frames: such a wait is bounded
    // by the real clock, however many frames pass meanwhile.
    bool otherProcess = false;
    int scene = 0;
    if (w.size() == 2 && w[0] == "scene" && ParseInt(w[1], scene)) {
        reached = state.scene == scene;
    } else if (w.size() == 2 && w[0] == "dialog") {
        reached = !state.dialogs.empty() && state.DialogKind() == w[1];
    } else if (w.size() == 1 && w[0] == "no-dialog") {
        reached = state.dialogs.empty();
    } else if (w.size() == 2 && w[0] == "file") {
        reached = FileExists(w[1]);
        otherProcess = true;
    } else if (w.size() == 1 && w[0] == "lan-connected") {
        reached = state.lanPlayers == 2;
        otherProcess = true;
    } else {
        return Fail(game, c, "until scene N, dialog KIND, no-dialog, file FILE or lan-connected");
    }
    if (reached)
        return Step::Done;
    if (otherProcess) {
        const auto now = std::chrono::steady_clock::now();
        if (waited_ == 0)
            waitStart_ = now;
        else if (now - waitStart_ > otherProcessLimit_)
            return Fail(game, c, "not reached within " + std::to_string(otherProcessLimit_.count()) + " seconds");
        std::this_thread::sleep_for(kOtherProcessNap);
    } else if (waited_ >= budget_) {
        return Fail(game, c, "not reached within " + std::to_string(budget_) + " frames");
    }
    if (RunRepeats(game, repeats_) == Step::Over || RunRepeats(game, meanwhile) == Step::Over)
        return Step::Over;
    return Step::Wait;
}

CScriptDriver::Step CScriptDriver::RunRepeats(CGame& game, const std::vector<Repeat>& repeats)
{
    for (const Repeat& r : repeats)
        if ((waited_ + 1) % r.period == 0 && Run(game, r.command) == Step::Over)
            return Step::Over;
    return Step::Done;
}

CScriptDriver::Step CScriptDriver::AddRepeat(CGame& game, const Command& c)
{
    if (c.words.size() == 1 && c.words[0] == "off") {
        repeats_.clear();
        return Step::Done;
    }
    Repeat r;
    if (c.words.size() < 2 || !ParseInt(c.words[0], r.period) || r.period < 1 || !Repeatable(c.words[1]))
        return Fail(game, c, "repeat N click|move|key|down|up ..., or repeat off");
    r.command = c;
    r.command.verb = c.words[1];
    r.command.words.assign(c.words.begin() + 2, c.words.end());
    r.command.rest = c.rest.substr(c.rest.find(c.words[1]) + c.words[1].size());
    std::string why;
    if (!Known(r.command, why))
        return Fail(game, c, why);
    repeats_.push_back(std::move(r));
    return Step::Done;
}

CScriptDriver::Step CScriptDriver::Fail(CGame& game, const Command& c, const std::string& why)
{
    const ScriptProbe::State state = ScriptProbe::Read(game);
    std::fprintf(stderr, "script line %d: %s %s: %s; stopped at frame %d, scene %d, dialog %s\n", c.line,
                 c.verb.c_str(), c.rest.c_str(), why.c_str(), frame_, state.scene, state.DialogKind().c_str());
    if (log_)
        std::fprintf(log_, "failed at line %d: %s\n", c.line, why.c_str());
    failed_ = true;
    return Step::Over;
}

void CScriptDriver::LogFrame(CGame& game)
{
    if (!log_)
        return;
    // Reading the frame back costs more than drawing it: a run that compares no frames skips it.
    const uint32_t crc = logCrc_ ? FrameImageCrc(PresentedFrame(game)) : 0;
    const ScriptProbe::State state = ScriptProbe::Read(game);
    std::fprintf(log_, "%6d %08x scene %d dialog %s\n", frame_, crc, state.scene, state.DialogKind().c_str());
}

void CScriptDriver::Shot(CGame& game, const std::string& name)
{
    const FrameImage image = PresentedFrame(game);
    const std::string path = (shots_.empty() ? std::string(".") : shots_) + "/" + name + ".png";
    if (!WriteFrameImagePng(path, image)) {
        std::fprintf(stderr, "script: cannot write %s\n", path.c_str());
        return;
    }
    ListShot(game, name);
}

CScriptDriver::Step CScriptDriver::FreezeUntil(CGame& game, const Command& c)
{
    // Real time, whatever the run's clock: the other program works in it.
    const auto until = std::chrono::steady_clock::now() + kHoldLimit;
    while (!FileExists(c.words[0])) {
        if (std::chrono::steady_clock::now() > until)
            return Fail(game, c, "the file did not come");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Step::Done;
}

void CScriptDriver::ListShot(CGame& game, const std::string& name)
{
    // The list says what each picture shows, for an index of a folder of them.
    const std::string path = (shots_.empty() ? std::string(".") : shots_) + "/shots.txt";
    std::FILE* list = std::fopen(path.c_str(), "a");
    if (!list)
        return;
    const ScriptProbe::State state = ScriptProbe::Read(game);
    std::fprintf(list, "%s %d %d %s\n", name.c_str(), frame_, state.scene, state.DialogKind().c_str());
    std::fclose(list);
}

namespace {

// What a label says: its words, or the ink of the picture that carries them.
std::string LabelText(const ScriptProbe::Label& label)
{
    if (label.ink >= 0)
        return "ink " + std::to_string(label.ink);
    std::string text = "\"";
    for (const std::string& line : ScriptProbe::PlainLines(label.words))
        text += (text.size() > 1 ? " / " : "") + line;
    return text + "\"";
}

// The words the player is shown: each dialog's message a line of its text, each button's
// label (a list's rows in their place), the action cursor's choices, and the host list's rows.
std::string ShownWords(const ScriptProbe::State& state)
{
    std::string out;
    for (const ScriptProbe::Dialog& d : state.dialogs) {
        out += "  dialog " + d.kind + "\n";
        if (d.listed >= 0)
            out += std::string("    list ") + (d.mustPick ? "pick " : "view ") + std::to_string(d.listed) +
                   (d.pileHolds >= 0 ? " pile " + std::to_string(d.pileHolds) : "") + "\n";
        else if (d.text.ink >= 0)
            out += "    text ink " + std::to_string(d.text.ink) + "\n";
        else
            for (const std::string& line : ScriptProbe::PlainLines(d.text.words))
                out += "    text \"" + line + "\"\n";
        const char* label = d.listed >= 0 ? "    row " : "    button ";
        for (size_t i = 0; i < d.labels.size(); ++i)
            out += label + std::to_string(i) + " " + LabelText(d.labels[i]) + "\n";
    }
    if (const ScriptProbe::ActionCursor& cursor = state.actionCursor; !cursor.place.empty()) {
        out += "  action-cursor " + cursor.place + " shows " + cursor.shown + "\n";
        for (const ScriptProbe::ActionCursor::Choice& choice : cursor.choices)
            out += "    choice " + choice.name + " " + (choice.plainPointer ? "plain" : LabelText(choice.label)) + "\n";
    }
    if (state.hostList) {
        out += "  host-list " + std::to_string(state.hostRows.size()) + " lan-players " +
               std::to_string(state.lanPlayers) + "\n";
        for (size_t i = 0; i < state.hostRows.size(); ++i)
            out += "    host " + std::to_string(i) + " \"" + state.hostRows[i] + "\"\n";
    }
    return out;
}

} // namespace

void CScriptDriver::Probe(CGame& game)
{
    if (!log_)
        return;
    const ScriptProbe::State state = ScriptProbe::Read(game, true);
    std::fprintf(log_, "probe at frame %d: scene %d\n", frame_, state.scene);
    for (const ScriptProbe::Dialog& d : state.dialogs) {
        std::fprintf(log_, "  dialog %s state %d buttons", d.kind.c_str(), d.state);
        for (const ScriptProbe::Point& p : d.buttons)
            std::fprintf(log_, " (%d, %d)", p.x, p.y);
        std::fprintf(log_, "\n");
    }
    std::fputs(ShownWords(state).c_str(), log_);
}

void CScriptDriver::WriteTexts(CGame& game)
{
    // A block each time what is shown changes, so that a whole run's dialogs are there once.
    const ScriptProbe::State state = ScriptProbe::Read(game, true);
    const std::string words = ShownWords(state);
    if (words == lastTexts_)
        return;
    lastTexts_ = words;
    std::fprintf(texts_, "frame %d scene %d\n%s", frame_, state.scene, words.c_str());
}

bool CScriptDriver::Dump(CGame& game, const std::string& path)
{
    std::ofstream out(path);
    out << ScriptDuelDump::Text(game);
    return bool(out.flush());
}

void CScriptDriver::Freeze()
{
    if (log_)
        std::fprintf(log_, "frozen at frame %d\n", frame_);
    // Nothing runs any more; the test that asked for this kills the process.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

void CScriptDriver::PlaySounds()
{
    // The headless device plays only what is rendered: a frame's worth is, and dropped, so that
    // sounds end (a portrait waits for its voice) as they would on a real device.
    Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
    if (!device)
        return;
    if (device != soundDevice_) {
        soundDevice_ = device;
        soundStart_ = frame_ - 1;
        soundFrames_ = 0;
    }
    const uint64_t due = uint64_t(frame_ - soundStart_) * kScriptFrameMs * device->OutputRate() / 1000;
    device->Render(uint32_t(due - soundFrames_));
    device->ClearOutput();
    soundFrames_ = due;
}

void CScriptDriver::KeepPassing(CGame& game)
{
    CSceneManager* manager = game.stage.Manager();
    if (!manager || manager->CurrentId() != kSceneDuel)
        return;
    // The computer's step is installed after the script is read: it is taken over here.
    if (AiTurnLink::InstalledPhaseStep() != PassingPhaseStep) {
        g_computerStep = AiTurnLink::InstalledPhaseStep();
        AiTurnLink::SetPhaseStep(PassingPhaseStep);
    }
    // Each new duel starts with the local side the player's: it is handed over again, before
    // the rules first ask that side anything (dealing takes frames). Replays play themselves.
    DuelState& d = Duel();
    const auto local = uint16_t(2u << LocalSide());
    if (!(d.mode & kModeReplay) && !(d.mode & local))
        d.mode = uint16_t(d.mode | local);
}

bool CScriptDriver::Digest(const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "a");
    if (!out)
        return false;
    std::fputs(ScriptDuelDump::DigestLine().c_str(), out);
    return std::fclose(out) == 0;
}

void CScriptDriver::Click(int32_t x, int32_t y, bool right)
{
    input_->MovePointer(x, y);
    Button(right, true);
    Button(right, false);
}

void CScriptDriver::Button(bool right, bool down) { input_->PointerButton(right, down); }

bool CScriptDriver::Key(CGame& game, const std::string& action, bool press, bool release)
{
    // Tab is no action: the file dialog reads its key directly.
    int32_t code = action == "tab" ? ScanCode::kTab : -1;
    for (const ActionName& a : kActions)
        if (action == a.name)
            code = game.input.BoundCode(a.action, &game.input.Keyboard());
    if (code < 0 || code > 255)
        return false;
    if (press)
        input_->KeyEvent(uint8_t(code), true);
    if (release)
        input_->KeyEvent(uint8_t(code), false);
    return true;
}

void CScriptDriver::Type(char ch)
{
    int32_t code = 0;
    bool shift = false;
    if (!KeyOfChar(ch, code, shift))
        return;
    if (shift)
        input_->KeyEvent(ScanCode::kLShift, true);
    input_->KeyEvent(uint8_t(code), true);
    if (!shift)
        input_->KeyEvent(uint8_t(code), false);
    releaseShifted_ = shift ? code : -1;
}
