#include "game/script_driver.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/action_map.h"
#include "game/game_root.h"
#include "game/script_duel_dump.h"
#include "game/script_probe.h"
#include "gfx/frame_image.h"
#include "net/lan_link.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"

namespace {

CScriptDriver* g_active = nullptr;

constexpr const char* kOption = "--test-script=";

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
    {"log", -1}, {"shots", 1},  {"budget", 1}, {"frames", 1},       {"until", -1}, {"move", 2},    {"down", 1},
    {"up", 1},   {"click", -1}, {"key", 1},    {"click-button", 1}, {"hold", 1},   {"let", 1},     {"type", -1},
    {"shot", 1}, {"probe", 0},  {"quit", 0},   {"dump", 1},         {"freeze", 0}, {"repeat", -1},
};

// The commands "repeat" may run while a wait waits: input only.
bool Repeatable(const std::string& verb)
{
    return verb == "click" || verb == "move" || verb == "key" || verb == "down" || verb == "up";
}

// A frame of a LAN duel with nothing from the peer waits this long for it (real time) before it
// runs: a side that waits for the other does not spin, and its frame budget lasts.
constexpr uint32_t kLanIdleWaitMs = 1;

bool ParseInt(const std::string& text, int& value)
{
    std::istringstream in(text);
    long v = 0;
    if (!(in >> v) || !in.eof() || v < -100000 || v > 100000000)
        return false;
    value = int(v);
    return true;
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

CScriptDriver::CScriptDriver(Platform::CHeadlessWindowSystem* windows, Platform::CHeadlessInputSystem* input)
    : windows_(windows), input_(input)
{
}

CScriptDriver::~CScriptDriver()
{
    if (log_)
        std::fclose(log_);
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
        if (c.verb != "log" && c.verb != "shots")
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
    return why.empty();
}

bool CScriptDriver::EndFrame(CGame& game)
{
    ++frame_;
    clock_.Advance(kScriptFrameMs);
    if (CLanLink* link = GlobalLanLink())
        link->WaitForPayload(kLanIdleWaitMs);
    LogFrame(game);
    if (releaseShifted_ >= 0) {
        input_->ReleaseKey(uint8_t(releaseShifted_));
        input_->ReleaseKey(ScanCode::kLShift);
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
            windows_->MovePointer(a, b);
        else
            Click(a, b, w.size() == 3 && w[2] == "right");
        return Step::Done;
    }
    if (c.verb == "down" || c.verb == "up") {
        Button(w[0] == "right", c.verb == "down");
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
    if (c.verb == "probe") {
        Probe(game);
        return Step::Done;
    }
    if (c.verb == "dump")
        return Dump(game, w[0]) ? Step::Done : Fail(game, c, "cannot write the dump");
    if (c.verb == "freeze")
        Freeze();
    return Step::Over; // quit
}

CScriptDriver::Step CScriptDriver::Until(CGame& game, const Command& c)
{
    const std::vector<std::string>& w = c.words;
    const ScriptProbe::State state = ScriptProbe::Read(game);
    bool reached = false;
    int scene = 0;
    if (w.size() == 2 && w[0] == "scene" && ParseInt(w[1], scene))
        reached = state.scene == scene;
    else if (w.size() == 2 && w[0] == "dialog")
        reached = !state.dialogs.empty() && state.DialogKind() == w[1];
    else if (w.size() == 1 && w[0] == "no-dialog")
        reached = state.dialogs.empty();
    else if (w.size() == 1 && w[0] == "lan-connected")
        reached = state.lanPlayers == 2;
    else if (w.size() == 2 && w[0] == "file")
        reached = std::ifstream(w[1]).good();
    else
        return Fail(game, c,
                    "until scene N, until dialog KIND, until no-dialog, until lan-connected or until file PATH");
    if (reached)
        return Step::Done;
    if (waited_ >= budget_)
        return Fail(game, c, "not reached within " + std::to_string(budget_) + " frames");
    for (const Repeat& r : repeats_)
        if ((waited_ + 1) % r.period == 0 && Run(game, r.command) == Step::Over)
            return Step::Over;
    return Step::Wait;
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
    if (!WriteFrameImagePng(path, image))
        std::fprintf(stderr, "script: cannot write %s\n", path.c_str());
}

void CScriptDriver::Probe(CGame& game)
{
    if (!log_)
        return;
    const ScriptProbe::State state = ScriptProbe::Read(game);
    std::fprintf(log_, "probe at frame %d: scene %d\n", frame_, state.scene);
    for (const ScriptProbe::Dialog& d : state.dialogs) {
        std::fprintf(log_, "  dialog %s state %d buttons", d.kind.c_str(), d.state);
        for (const ScriptProbe::Point& p : d.buttons)
            std::fprintf(log_, " (%d, %d)", p.x, p.y);
        std::fprintf(log_, "\n");
    }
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

void CScriptDriver::Click(int32_t x, int32_t y, bool right)
{
    windows_->MovePointer(x, y);
    Button(right, true);
    Button(right, false);
}

void CScriptDriver::Button(bool right, bool down)
{
    int32_t x = 0, y = 0;
    windows_->GetPointer(x, y);
    const uint32_t message = right ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
    const uintptr_t held = down ? (right ? MK_RBUTTON : MK_LBUTTON) : 0;
    windows_->Inject(message, held, WindowParam::PackPoint(x, y));
}

bool CScriptDriver::Key(CGame& game, const std::string& action, bool press, bool release)
{
    for (const ActionName& a : kActions)
        if (action == a.name) {
            const int32_t code = game.input.BoundCode(a.action, &game.input.Keyboard());
            if (code < 0 || code > 255)
                return false;
            if (press)
                input_->PressKey(uint8_t(code));
            if (release)
                input_->ReleaseKey(uint8_t(code));
            return true;
        }
    return false;
}

void CScriptDriver::Type(char ch)
{
    int32_t code = 0;
    bool shift = false;
    if (!KeyOfChar(ch, code, shift))
        return;
    if (shift)
        input_->PressKey(ScanCode::kLShift);
    input_->PressKey(uint8_t(code));
    if (!shift)
        input_->ReleaseKey(uint8_t(code));
    releaseShifted_ = shift ? code : -1;
}
