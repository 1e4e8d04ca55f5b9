// Plays a duel through the duel scene as the game runs it and writes the presented frame as a
// PNG file at each frame asked for: a demonstration duel of two computers (kind 7) on the
// fixture data set with a seed and two of its decks, or a replay file. With a display (an X
// server, Xvfb) the frames are shown in a real window; with --headless, or without a display,
// the headless backend draws the same frames.
//
//   duel_frames --out DIR [--seed N] [--decks A,B] [--replay FILE] [--save-replay FILE]
//               [--frames F1,F2,...] [--every N] [--headless] [--max-frames N] [--result]
//
// Decks: starter, openers, responses, monsters. The run ends with the duel (or at
// --max-frames); the last frame is always written. With --result the result scene follows as
// after a single duel of side 0 against the computer: the outcome goes into a fresh save, the
// replay question is answered "no" and the card screen taken, each by a click on the screen;
// its frames go on counting from the duel's, and its last frame is written too.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/action_map.h"
#include "app/app.h"
#include "app/game_mouse.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "gfx/screen.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window_messages.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/duel_scene.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/child_process.h"
#include "support/cvc_duels.h"
#include "support/dialog_folder_writer.h"
#include "support/duel_data_writer.h"
#include "support/frame_writer.h"
#include "support/result_data.h"
#include "support/temp_dir.h"

namespace {

struct Options {
    std::string out;
    int seed = 11;
    TestSupport::CvcDeck decks[2] = {TestSupport::CvcDeck::Starter, TestSupport::CvcDeck::Starter};
    std::string replay;
    std::string saveReplay;
    std::set<int> frames;
    int every = 0;
    bool headless = false;
    int maxFrames = 100000;
    bool result = false;
};

bool ParseDeck(const std::string& name, TestSupport::CvcDeck& deck)
{
    for (TestSupport::CvcDeck d : TestSupport::kCvcDecks) {
        std::string known = TestSupport::CvcDeckName(d);
        for (char& ch : known)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (known == name) {
            deck = d;
            return true;
        }
    }
    return false;
}

bool ParseNumber(const std::string& text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000000)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        if (arg == "--headless" || arg == "--result") {
            (arg == "--headless" ? o.headless : o.result) = true;
            continue;
        }
        if (!hasValue)
            return false;
        ++i;
        if (arg == "--out") {
            o.out = value;
        } else if (arg == "--seed") {
            if (!ParseNumber(value, o.seed))
                return false;
        } else if (arg == "--decks") {
            const size_t comma = value.find(',');
            if (comma == std::string::npos || !ParseDeck(value.substr(0, comma), o.decks[0]) ||
                !ParseDeck(value.substr(comma + 1), o.decks[1]))
                return false;
        } else if (arg == "--replay") {
            o.replay = value;
        } else if (arg == "--save-replay") {
            o.saveReplay = value;
        } else if (arg == "--frames") {
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                int f = 0;
                if (!ParseNumber(item, f))
                    return false;
                o.frames.insert(f);
            }
        } else if (arg == "--every") {
            if (!ParseNumber(value, o.every))
                return false;
        } else if (arg == "--max-frames") {
            if (!ParseNumber(value, o.maxFrames))
                return false;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

class CDuelFramesApp final : public CApp {
public:
    explicit CDuelFramesApp(const Options& options) : options_(options) {}

    int GetWindowNames(WindowNames& names) override
    {
        CApp::GetWindowNames(names);
        names.title = "Duel frames";
        names.className = "duel_frames";
        names.width = 800;
        names.height = 600;
        return 0;
    }
    void Main() override { result = Play(); }

    int result = 1;

private:
    int Play()
    {
        CScreen screen;
        if (screen.SetMode(false, 800, 600, 32) != 0) {
            std::fprintf(stderr, "duel_frames: no 800 x 600 window\n");
            return 1;
        }
        BlendTables::EnsureBlendTables();
        TestSupport::TempDir data;
        TestSupport::DuelDataWriter(data.Path()).WriteAll();
        TestSupport::BaseFolderScope base(data.Path());
        CDuelRecord record;
        // The banners freeze the screen into the stage's layers, as in the game; the result
        // scene draws over the last of them.
        CSceneStage stage;
        int frame = 0;
        int result = 0;
        int rc = 0;
        {
            TestSupport::CvcCards cards;
            Effects::Install();
            Cpu::Install();
            rc = Prepare(cards, record);
            if (rc == 0)
                rc = PlayFrames(screen, stage, frame);
            result = DuelEngine::GetResult();
            if (rc == 0 && !options_.saveReplay.empty() && record.WriteReplay(options_.saveReplay.c_str()) != 0) {
                std::fprintf(stderr, "duel_frames: cannot write %s\n", options_.saveReplay.c_str());
                rc = 1;
            }
            Cpu::Uninstall();
            Effects::Uninstall();
        }
        if (rc == 0 && options_.result)
            rc = PlayResult(screen, stage, data.Path(), record, result, frame);
        return rc;
    }

    int Prepare(const TestSupport::CvcCards& cards, CDuelRecord& record)
    {
        if (!options_.replay.empty()) {
            DuelSetupKind() = kSetupReplay;
            if (const int r = record.ReadReplay(options_.replay.c_str())) {
                std::fprintf(stderr, "duel_frames: cannot read the replay %s (%d)\n", options_.replay.c_str(), r);
                return 1;
            }
            return 0;
        }
        DuelSetupKind() = kSetupCpuVsCpu;
        DeckSlot(0) = TestSupport::MakeCvcDeck(cards, options_.decks[0]);
        DeckSlot(1) = TestSupport::MakeCvcDeck(cards, options_.decks[1]);
        DuelSetup() = {1300, 0, options_.seed & 1, static_cast<uint32_t>(options_.seed)};
        record.Clear();
        return 0;
    }

    // The scene's frames until it asks for the next scene; no player input reaches it, so
    // nothing ends the demonstration early. frame ends on the last frame played.
    int PlayFrames(CScreen& screen, CSceneStage& stage, int& frame)
    {
        CDuelScene scene(DuelSceneShell{&stage, nullptr, nullptr, nullptr});
        scene.Enter();
        int failures = 0;
        bool ended = false;
        while (frame < options_.maxFrames && !ended) {
            ++frame;
            if (!PumpMessages())
                break;
            ended = scene.FrameResult(&screen.work) != 0;
            screen.Present(nullptr, true);
            if (Wanted(frame) || ended || frame == options_.maxFrames)
                failures += Save(screen, frame) ? 0 : 1;
        }
        std::printf("%d frames, %s, result %d\n", frame, ended ? "the duel ended" : "stopped", Duel().mode >> 4 & 3);
        return failures == 0 ? 0 : 1;
    }

    bool Wanted(int frame) const
    {
        return options_.frames.count(frame) != 0 || (options_.every > 0 && frame % options_.every == 0);
    }

    // The result scene as after a single duel of side 0 against the computer: a card database
    // whose pack of this edition holds the faces of the data set, a fresh save in the data
    // folder (its lock file beside it), the outcome recorded. The player's clicks come through
    // the window: the replay question's "no" once it has been open a while, then a click every
    // kClickEvery frames for the tally and the card screen.
    int PlayResult(CScreen& screen, CSceneStage& stage, const std::string& folder, CDuelRecord& record, int result,
                   int& frame)
    {
        TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", folder);
        TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
        for (std::size_t i = 0; i < content.packs.size(); ++i)
            content.packs[i] = i >= 1 && i <= kRewardFaces ? kEditionPack : kOtherPack;
        TestSupport::MemoryCardFiles cards(TestSupport::WriteCardDbFiles(content, 1));
        if (CardDb::Load(1) != 0) {
            std::fprintf(stderr, "duel_frames: cannot load the reward cards\n");
            return 1;
        }
        TestSupport::WriteResultData(folder);
        TestSupport::WriteDialogFolder(folder);
        SetSaveDefaults();
        record.SaveData().SetOwnPath(folder + "/system.dat");
        DuelSetupKind() = kSetupSingle;
        CurrentMatch() = {{0, 0, 0}, 1};
        SetLastDuelResult(0);
        RecordDuelResult(result);
        if (SaveData::Store() != 0) {
            std::fprintf(stderr, "duel_frames: cannot write the save\n");
            return 1;
        }
        CGameMouse mouse;
        CInputManager actions;
        CDuelResultScene scene(DuelSceneShell{&stage, &actions, &mouse, nullptr});
        scene.Enter();
        int failures = 0;
        int questionFrames = 0;
        const int last = frame + kResultFrames;
        while (frame < last && !scene.HasLeft()) {
            ++frame;
            if (!PumpMessages())
                break;
            Press();
            mouse.Update();
            actions.Poll();
            const CQuestionDialog* question = scene.Question();
            questionFrames = question ? questionFrames + 1 : 0;
            if (questionFrames == kQuestionLooked)
                AimClick(CDuelResultScene::kQuestionX + kNoButtonDx, CDuelResultScene::kQuestionY + kNoButtonDy);
            else if (!question && frame % kClickEvery == 0)
                AimClick(400, 560);
            scene.Frame(&screen.work);
            screen.Present(nullptr, true);
            if (Wanted(frame) || scene.HasLeft() || frame == last)
                failures += Save(screen, frame) ? 0 : 1;
        }
        std::printf("result scene: %s at frame %d\n", scene.HasLeft() ? "left" : "stopped", frame);
        return failures == 0 ? 0 : 1;
    }

    // A click as a hand makes it: the pointer moves onto the point in this frame; the button
    // goes down in the next, once the move has arrived as a message, and up in the one after.
    void AimClick(int32_t x, int32_t y)
    {
        if (Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
            system->WarpPointer(x, y);
        click_ = kClickAimed;
    }
    void Press()
    {
        if (click_ == kNoClick)
            return;
        int32_t x = 0, y = 0;
        if (Platform::CWindowSystem* system = Platform::CurrentWindowSystem())
            system->GetPointer(x, y);
        const bool down = click_ == kClickAimed;
        Platform::SendMessage(Window().Handle(), down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0,
                              WindowParam::PackPoint(x, y));
        click_ = down ? kClickDown : kNoClick;
    }

    static constexpr std::size_t kRewardFaces = 10; // the data set's card faces 1..10
    static constexpr uint16_t kEditionPack = 4;     // the pack bit of this edition
    static constexpr uint16_t kOtherPack = 1;
    static constexpr int kResultFrames = 3000;
    static constexpr int kQuestionLooked = 60;
    static constexpr int kClickEvery = 90;
    // The question dialog's second button ("no") from the dialog's centre.
    static constexpr int32_t kNoButtonDx = 50;
    static constexpr int32_t kNoButtonDy = 25;
    enum ClickStep { kNoClick, kClickAimed, kClickDown };
    ClickStep click_ = kNoClick;

    bool Save(CScreen& screen, int frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frame);
        const std::string path = (std::filesystem::path(options_.out) / name).string();
        const DuelLogEntry& c = Duel().currentCommand;
        std::printf("frame %6d: command %3d%s  %s\n", frame, c.code & 0xFFF,
                    DuelProgress::Busy(Duel()) ? " (presenting)" : "", path.c_str());
        if (TestSupport::WriteFramePng(path, TestSupport::SurfaceFrame(screen.work)))
            return true;
        std::fprintf(stderr, "duel_frames: cannot write %s\n", path.c_str());
        return false;
    }

    const Options& options_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: duel_frames --out DIR [--seed N] [--decks A,B] [--replay FILE] "
                             "[--save-replay FILE] [--frames F1,F2,...] [--every N] [--headless] [--max-frames N] "
                             "[--result]\n"
                             "decks: starter, openers, responses, monsters\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error) {
        std::fprintf(stderr, "duel_frames: cannot make %s: %s\n", options.out.c_str(), error.message().c_str());
        return 1;
    }
    std::unique_ptr<Platform::CSdlBackend> sdl = options.headless ? nullptr : Platform::NewSdlBackend({});
    std::unique_ptr<Platform::CHeadlessDisplay> headlessDisplay;
    std::unique_ptr<Platform::CHeadlessWindowSystem> headlessWindows;
    if (sdl) {
        Platform::InstallDisplay(sdl.get());
        Platform::InstallWindowSystem(sdl.get());
        std::printf("drawing in a window\n");
    } else {
        headlessDisplay = std::make_unique<Platform::CHeadlessDisplay>();
        headlessWindows = std::make_unique<Platform::CHeadlessWindowSystem>();
        headlessDisplay->SetDesktop(1024, 768, Platform::kModeXrgb32);
        Platform::InstallDisplay(headlessDisplay.get());
        Platform::InstallWindowSystem(headlessWindows.get());
        std::printf("drawing headless\n");
    }
    int result = 1;
    {
        CDuelFramesApp app(options);
        app.Run();
        result = app.result;
    }
    Platform::InstallWindowSystem(nullptr);
    Platform::InstallDisplay(nullptr);
    return result;
}
