#include "screens/title_menu_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../app/input_fixture.h"
#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "duel/rules/state/card_db.h"
#include "game/scene_stage.h"
#include "gfx/blend_tables.h"
#include "gfx/surface.h"
#include "platform/scan_codes.h"
#include "platform/window_messages.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "save/save_hooks.h"
#include "screens/scene_factory.h"
#include "sound/sound_bank.h"
#include "support/base_folder_scope.h"
#include "support/card_db_writer.h"
#include "support/child_process.h"
#include "support/menu_data_writer.h"
#include "support/menu_doubles.h"
#include "support/open_sound_bank.h"
#include "support/rules_stand_ins.h"
#include "support/save_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr const char* kTrunkFailed = "The collection could not be read.";
constexpr const char* kReplayFailed = "The replay could not be read.";
constexpr const char* kReplayTooNew = "The replay is from a newer version.";

TestSupport::CardDbContent Cards()
{
    TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
    c.dialog = {{4137, kTrunkFailed}, {4141, kReplayFailed}, {4142, kReplayTooNew}};
    return c;
}

// The title menu over the real game mouse, action map and cursor layer on the headless window
// and input, with the menus' data, dialog texts, a save on disk and recording services.
struct TitleMenuTest : InputFixture {
    TestSupport::TempDir dir;
    TestSupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.Path()};
    TestSupport::BaseFolderScope base{dir.Path()};
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    TestSupport::SurfaceCanvasScope layers;
    TestSupport::MemoryCardFiles files{TestSupport::WriteCardDbFiles(Cards(), 1)};
    CGameMouse mouse;
    CInputManager actions;
    uint8_t active = 1;
    CCursorLayer cursor{mouse, actions, active};
    CSceneStage stage;
    TestSupport::RecordingMenuSceneManager manager;
    TestSupport::RecordingTitleMenuLinks links;
    ITitleMenuLinks* usedLinks = &links;
    CDuelRecord record;
    CSurface screen;
    std::unique_ptr<CTitleMenuScene> scene;

    TitleMenuTest()
    {
        BlendTables::EnsureBlendTables();
        TestSupport::WriteMenuData(dir.Path());
        EXPECT_EQ(CardDb::Load(1), 0);
        screen.Recreate(800, 600, false);
        SetSaveDefaults();
        SaveBlock& b = GlobalSaveBlock();
        b.Refreshed = 1; // a reload must not reset what the tests set
        b.RivalLevel = 1;
        b.RivalLevelSeen = 1;
        b.SoundVolume = 5 * 16;
        record.SaveData().SetOwnPath(dir.Path() + "/system.dat");
        EXPECT_EQ(SaveData::Store(), 0);
        DeckEditReturnScene = -1;
        InterludeNextScene = -1;
        InterludeKind = -1;
        Input();
    }
    ~TitleMenuTest() override
    {
        scene.reset();
        CTaskHolderList::PurgeAll();
    }

    void Input()
    {
        Pump();
        mouse.Update();
        actions.Poll();
    }
    void Start()
    {
        scene.reset();
        manager.changes.clear();
        scene = std::make_unique<CTitleMenuScene>(DuelSceneShell{&stage, &actions, &mouse, &cursor}, *usedLinks);
        scene->manager = &manager;
        scene->Enter();
    }
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Input();
            scene->Frame(&screen);
            CTaskHolderList::PurgeAll();
            ++FrameCounter;
        }
    }
    // A frame in which the key is newly down; its release is polled before the next frame.
    void Key(uint8_t code)
    {
        Press(code);
        Frame();
        Release(code);
        Input();
    }
    // Frames until the condition holds; how many it took, or -1.
    template <class Condition>
    int RunUntil(Condition condition, int limit = 100)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return i;
            Frame();
        }
        return condition() ? limit : -1;
    }
    void ToPage(int32_t page)
    {
        Start();
        ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kMainPage; }), 0);
        if (page == CTitleMenuScene::kMainPage)
            return;
        Key(ScanCode::kReturn); // item 0, focused on arrival
        ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kDuelPage; }), 0);
        if (page == CTitleMenuScene::kDuelPage)
            return;
        for (int i = 0; i < 4; ++i)
            Key(ScanCode::kDown);
        ASSERT_EQ(scene->Hovered(), 9);
        Key(ScanCode::kReturn);
        ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kLanPage; }), 0);
    }
    // Chooses an item of the page it is on by the keyboard.
    void Choose(int32_t item)
    {
        if (item >= 10) {
            Key(item == 10 ? ScanCode::kLeft : ScanCode::kRight);
        } else {
            const int32_t first = item < 5 ? 0 : 5;
            for (int i = 0; i < 5; ++i)
                Key(ScanCode::kUp);
            for (int32_t i = first; i < item; ++i)
                Key(ScanCode::kDown);
        }
        ASSERT_EQ(scene->Hovered(), item);
        Key(ScanCode::kReturn);
    }
    bool Left() const { return !manager.changes.empty(); }
    CFileDialog* OpenedDialog()
    {
        RunUntil([&] { return scene->FileDialog() && scene->FileDialog()->state == CDialog::kOpen; });
        return scene->FileDialog();
    }
    SaveBlock Stored()
    {
        const SaveBlock kept = GlobalSaveBlock();
        EXPECT_EQ(record.SaveData().LoadOwn(), 0);
        const SaveBlock stored = GlobalSaveBlock();
        GlobalSaveBlock() = kept;
        return stored;
    }
};

TEST(TitleMenuFactory, SceneTwoIsTheTitleMenu)
{
    CScene* scene = Screens::CreateScene(kSceneTitleMenu);
    EXPECT_NE(dynamic_cast<CTitleMenuScene*>(scene), nullptr);
    delete scene;
}

TEST_F(TitleMenuTest, EnterStartsTheIntroAndTheIntroEndsOnTheMainPage)
{
    FrameCounter = 77;
    Start();
    EXPECT_EQ(scene->state, CTitleMenuScene::kIntro);
    EXPECT_EQ(scene->counter, -4);
    EXPECT_EQ(scene->hovered, -1);
    EXPECT_EQ(FrameCounter, 0u);
    EXPECT_EQ(scene->titlePictures.GetCount(), 37);
    EXPECT_EQ(scene->optionPictures.GetCount(), 13);
    EXPECT_EQ(scene->slider.value, 5) << "the saved volume over 16";
    // Counter 0 to 192 (49 frames), the jump to 256, then to 316 (15 frames).
    EXPECT_EQ(RunUntil([&] { return scene->state == CTitleMenuScene::kMainPage; }), 64);
    EXPECT_EQ(scene->Hovered(), 0);
}

TEST_F(TitleMenuTest, EachItemRequestsItsSceneAndWritesTheFlowGlobals)
{
    struct Case {
        int32_t page;
        int32_t item;
        int prepareResult;
        int deckResult;
        int32_t scene;
        int32_t effect;
        int32_t deckEditReturn;
        int32_t interludeNext;
        int32_t interludeKind;
        std::vector<TestSupport::RecordingTitleMenuLinks::Prepared> prepared;
    };
    const Case cases[] = {
        {CTitleMenuScene::kMainPage, 1, 0, 0, kSceneDeckEdit, 30, 2, -1, -1, {}},
        {CTitleMenuScene::kMainPage, 2, 0, 0, kSceneList, 32, -1, -1, -1, {}},
        {CTitleMenuScene::kDuelPage, 5, 0, 0, kSceneBustup, 32, -1, 7, 0, {{0, "cpu.vdc"}}},
        {CTitleMenuScene::kDuelPage, 6, 0, 0, kSceneBustup, 32, -1, 7, 0, {{1, "cpu.vdc"}}},
        {CTitleMenuScene::kDuelPage, 5, 11, 0, kSceneDeckEdit, 32, 2, -1, -1, {{0, "cpu.vdc"}}},
        {CTitleMenuScene::kDuelPage, 6, 3, 0, kSceneDeckEdit, 32, 2, -1, -1, {{1, "cpu.vdc"}}},
        {CTitleMenuScene::kLanPage, 10, 0, 0, kSceneLanConnect, 32, -1, -1, -1, {}},
        {CTitleMenuScene::kLanPage, 10, 0, 1, kSceneDeckEdit, 32, 11, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " prepare " << c.prepareResult << " deck "
                                        << c.deckResult);
        ToPage(c.page);
        links.prepared.clear();
        links.prepareResult = c.prepareResult;
        links.deckResult = c.deckResult;
        DeckEditReturnScene = InterludeNextScene = InterludeKind = -1;
        Choose(c.item);
        EXPECT_EQ(scene->state, CTitleMenuScene::kChosen);
        EXPECT_EQ(RunUntil([&] { return Left(); }), 16) << "the chosen row flashes for 16 frames";
        EXPECT_EQ(manager.changes, std::vector<int32_t>{c.scene});
        EXPECT_TRUE(scene->HasLeft());
        EXPECT_EQ(stage.effect, c.effect);
        EXPECT_EQ(stage.active, 1);
        EXPECT_EQ(DeckEditReturnScene, c.deckEditReturn);
        EXPECT_EQ(InterludeNextScene, c.interludeNext);
        EXPECT_EQ(InterludeKind, c.interludeKind);
        EXPECT_EQ(links.prepared, c.prepared);
        if (c.item == 10)
            EXPECT_EQ(links.deckChecks, std::vector<std::string>{"deck.vdc"});
        links.deckChecks.clear();
        stage.active = 0;
    }
}

TEST_F(TitleMenuTest, PageItemsMoveBetweenPagesAndBackReturns)
{
    ToPage(CTitleMenuScene::kLanPage);
    EXPECT_EQ(scene->Hovered(), 10);
    Key(ScanCode::kEscape);
    EXPECT_EQ(scene->state, CTitleMenuScene::kFadeDuelLan);
    EXPECT_EQ(RunUntil([&] { return scene->state == CTitleMenuScene::kDuelPage; }), 8);
    EXPECT_EQ(scene->Hovered(), 5);
    Key(ScanCode::kEscape);
    EXPECT_EQ(scene->state, CTitleMenuScene::kFadeMainDuel);
    RunUntil([&] { return scene->state == CTitleMenuScene::kMainPage; });
    EXPECT_EQ(scene->Hovered(), 0);
    Choose(3);
    ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kOptionsPage; }), 0);
    EXPECT_FALSE(Left());
}

// A click beside the main page's list, left of it or above it, focuses and chooses nothing.
TEST_F(TitleMenuTest, AClickOffTheMainListChoosesNothing)
{
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{2, 590}, std::pair{798, 2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ToPage(CTitleMenuScene::kMainPage);
        windows.MovePointer(x, y);
        Frame();
        EXPECT_EQ(scene->Hovered(), -1);
        windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(x, y));
        Frame();
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(x, y));
        Frame(20);
        EXPECT_EQ(scene->state, CTitleMenuScene::kMainPage);
        EXPECT_FALSE(Left());
        EXPECT_EQ(links.quits, 0);
    }
}

// Back by a right click leaves the pointer where it was and starts the page before with the
// focus on its first row: a click there, the pointer not moved since, chooses the row under the
// pointer, not the focused one.
TEST_F(TitleMenuTest, AClickChoosesTheRowUnderAPointerThatRestsThere)
{
    struct Case {
        int32_t from; // the page the right click leaves
        int32_t item; // an item of the page it returns to
    };
    const Case cases[] = {{CTitleMenuScene::kDuelPage, 1}, {CTitleMenuScene::kDuelPage, 2},
                          {CTitleMenuScene::kDuelPage, 3}, {CTitleMenuScene::kDuelPage, 4},
                          {CTitleMenuScene::kLanPage, 6},  {CTitleMenuScene::kLanPage, 8},
                          {CTitleMenuScene::kLanPage, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        ToPage(c.from);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(scene->ItemCentre(c.item, x, y));
        windows.MovePointer(x, y);
        Frame();
        windows.Inject(WM_RBUTTONDOWN, MK_RBUTTON, WindowParam::PackPoint(x, y));
        Frame();
        windows.Inject(WM_RBUTTONUP, 0, WindowParam::PackPoint(x, y));
        const int32_t back =
            c.from == CTitleMenuScene::kDuelPage ? CTitleMenuScene::kMainPage : CTitleMenuScene::kDuelPage;
        ASSERT_GE(RunUntil([&] { return scene->state == back; }), 0);
        Frame(2);
        ASSERT_NE(scene->Hovered(), c.item) << "the page starts focused on its first row";
        windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(x, y));
        Frame();
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(x, y));
        Frame();
        EXPECT_EQ(scene->state, CTitleMenuScene::kChosen);
        EXPECT_EQ(scene->Hovered(), c.item);
    }
}

TEST_F(TitleMenuTest, ItemSevenDoesNothingAndEscapeOnTheMainPageEndsTheProgram)
{
    ToPage(CTitleMenuScene::kDuelPage);
    Choose(7);
    Frame(20);
    EXPECT_EQ(scene->state, CTitleMenuScene::kDuelPage);
    EXPECT_TRUE(links.prepared.empty());
    ToPage(CTitleMenuScene::kMainPage);
    Key(ScanCode::kEscape);
    EXPECT_EQ(scene->state, CTitleMenuScene::kChosen);
    Frame(16);
    EXPECT_EQ(links.quits, 1);
    EXPECT_FALSE(Left());
}

TEST_F(TitleMenuTest, TheReplayItemsOutcomes)
{
    TestSupport::WriteFile(dir.File("game.vdr"), "replay");
    struct Case {
        int result;
        const char* warning; // null: the duel screen plays it
    };
    for (const Case& c : {Case{0, nullptr}, Case{10, kReplayTooNew}, Case{3, kReplayFailed}}) {
        SCOPED_TRACE(c.result);
        ToPage(CTitleMenuScene::kDuelPage);
        links.prepared.clear();
        links.prepareResult = c.result;
        Choose(8);
        Frame(16);
        EXPECT_EQ(scene->Hovered(), CTitleMenuScene::kWaitReplayDialog);
        CFileDialog* dialog = OpenedDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mode, kFileReplayLoad);
        EXPECT_EQ(dialog->priority, 3002);
        ASSERT_EQ(dialog->names, std::vector<std::string>{"game"});
        Key(ScanCode::kDown);
        Key(ScanCode::kReturn);
        RunUntil([&] { return !scene->FileDialog(); });
        EXPECT_EQ(links.prepared, (std::vector<TestSupport::RecordingTitleMenuLinks::Prepared>{{4, "./game.vdr"}}));
        if (!c.warning) {
            EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneDuel});
            EXPECT_EQ(stage.effect, 19);
            stage.active = 0;
            continue;
        }
        ASSERT_NE(scene->Warning(), nullptr);
        EXPECT_EQ(scene->Warning()->text, std::string(c.warning) + "<HR>");
        EXPECT_EQ(scene->Hovered(), CTitleMenuScene::kWaitReplayWarning);
        RunUntil([&] { return scene->Warning()->state == CDialog::kOpen; });
        Key(ScanCode::kEscape);
        EXPECT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kDuelPage; }), 0);
        EXPECT_EQ(scene->Warning(), nullptr);
        EXPECT_FALSE(Left());
    }
}

// Real replay files through the game's own preparation: the message names what was wrong.
TEST_F(TitleMenuTest, AReplayFromANewerVersionSaysSo)
{
    usedLinks = &TitleMenuLinks::Game();
    struct Case {
        const char* what;
        TestSupport::ReplaySpec spec;
        const char* warning;
    };
    TestSupport::ReplaySpec newer;
    newer.version = SaveHooks::EditionRecordVersion() + 1;
    TestSupport::ReplaySpec badMagic;
    badMagic.magic = "XXXX";
    for (const Case& c : {Case{"newer", newer, kReplayTooNew}, Case{"bad magic", badMagic, kReplayFailed}}) {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFile(dir.File("game.vdr"), TestSupport::ReplayFileBytes(c.spec));
        ToPage(CTitleMenuScene::kDuelPage);
        Choose(8);
        ASSERT_NE(OpenedDialog(), nullptr);
        Key(ScanCode::kDown);
        Key(ScanCode::kReturn);
        RunUntil([&] { return !scene->FileDialog(); });
        ASSERT_NE(scene->Warning(), nullptr);
        EXPECT_EQ(scene->Warning()->text, std::string(c.warning) + "<HR>");
        EXPECT_FALSE(Left());
    }
}

TEST_F(TitleMenuTest, CancellingTheReplayDialogReturnsToTheDuelPage)
{
    ToPage(CTitleMenuScene::kDuelPage);
    Choose(8);
    ASSERT_NE(OpenedDialog(), nullptr);
    Key(ScanCode::kEscape);
    EXPECT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kDuelPage; }), 0);
    EXPECT_EQ(scene->FileDialog(), nullptr);
    EXPECT_TRUE(links.prepared.empty());
}

TEST_F(TitleMenuTest, AnotherPlayersCollectionLoadsIntoDeckConstructionOrWarns)
{
    std::filesystem::create_directories(dir.File("friend"));
    for (int trunkResult : {0, 2}) {
        SCOPED_TRACE(trunkResult);
        ToPage(CTitleMenuScene::kLanPage);
        links.trunks.clear();
        links.trunkResult = trunkResult;
        GlobalSaveBlock().CopyLimitOption = 1;
        DeckEditReturnScene = -1;
        Choose(11);
        Frame(16);
        CFileDialog* dialog = OpenedDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mode, kFileFolder);
        EXPECT_EQ(scene->Hovered(), CTitleMenuScene::kWaitFolderDialog);
        dialog->nameField.SetText("Friend");
        Key(ScanCode::kReturn);
        RunUntil([&] { return !scene->FileDialog(); });
        EXPECT_EQ(links.trunks, std::vector<std::string>{"./Friend"});
        if (trunkResult == 0) {
            EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneDeckEdit});
            EXPECT_EQ(DeckEditReturnScene, kSceneLanConnect);
            EXPECT_EQ(GlobalSaveBlock().CopyLimitOption, 0);
            EXPECT_EQ(stage.effect, 32);
            stage.active = 0;
            continue;
        }
        ASSERT_NE(scene->Warning(), nullptr);
        EXPECT_EQ(scene->Warning()->text, std::string(kTrunkFailed) + "<HR>");
        RunUntil([&] { return scene->Warning()->state == CDialog::kOpen; });
        Key(ScanCode::kEscape);
        RunUntil([&] { return !scene->Warning(); });
        EXPECT_EQ(scene->state, CTitleMenuScene::kFadeDuelLan);
        EXPECT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kDuelPage; }), 0);
        EXPECT_FALSE(Left());
    }
}

TEST_F(TitleMenuTest, TheDemonstrationStartsAfterIdleFramesAndRetriesLater)
{
    ToPage(CTitleMenuScene::kMainPage);
    links.prepareResult = 1;
    Frame(449);
    EXPECT_TRUE(links.prepared.empty()) << "not before 450 frames on the page";
    Frame(2);
    ASSERT_EQ(links.prepared.size(), 1u);
    EXPECT_EQ(links.prepared[0].kind, 7);
    EXPECT_FALSE(Left());
    Frame(298);
    EXPECT_EQ(links.prepared.size(), 1u);
    links.prepareResult = 0;
    Frame(2);
    ASSERT_EQ(links.prepared.size(), 2u) << "300 frames later";
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneDuel});
    EXPECT_EQ(stage.effect, 32);
}

TEST_F(TitleMenuTest, AKeyPressKeepsTheDemonstrationAway)
{
    ToPage(CTitleMenuScene::kMainPage);
    Frame(300);
    Key(ScanCode::kDown);
    Frame(300);
    EXPECT_TRUE(links.prepared.empty()) << "the input was idle for only 300 frames";
}

TEST_F(TitleMenuTest, TheFirstDecideOnTheDuelPageAcknowledgesTheLevel)
{
    GlobalSaveBlock().RivalLevel = 4;
    GlobalSaveBlock().RivalLevelSeen = 2;
    ASSERT_EQ(SaveData::Store(), 0);
    ToPage(CTitleMenuScene::kDuelPage);
    EXPECT_EQ(Stored().RivalLevelSeen, 2) << "not yet";
    Choose(9);
    EXPECT_EQ(Stored().RivalLevelSeen, 4);
    EXPECT_EQ(GlobalSaveBlock().RivalLevelSeen, 4);
}

// A change that cannot be stored is refused aloud, and stays in memory for the next save.
TEST_F(TitleMenuTest, AnAcknowledgedLevelThatCannotBeSavedPlaysTheRefusedCue)
{
    TestSupport::WriteVoiceFolder(dir.File("voice"), {});
    ASSERT_TRUE(TestSupport::OpenSoundBank(dir.File("voice") + "/"));
    struct CloseBank {
        ~CloseBank() { SoundBank::Shutdown(); }
    } closeBank;
    GlobalSaveBlock().RivalLevel = 4;
    GlobalSaveBlock().RivalLevelSeen = 2;
    ASSERT_EQ(SaveData::Store(), 0);
    record.SaveData().SetOwnPath(dir.Path() + "/system.dat/system.dat"); // its folder is a file
    ToPage(CTitleMenuScene::kDuelPage);
    EXPECT_TRUE(SoundBank::IsFinished(kRefusedCue));
    Choose(9);
    EXPECT_FALSE(SoundBank::IsFinished(kRefusedCue));
    EXPECT_EQ(GlobalSaveBlock().RivalLevelSeen, 4);
    EXPECT_EQ(record.SaveData().Unsaved(), 1);
}

TEST_F(TitleMenuTest, TheOptionsAreAppliedAndStoredWhenLeft)
{
    links.depth = 24;
    links.earlierEditions = false;
    GlobalSaveBlock().CopyLimitOption = 0;
    ASSERT_EQ(SaveData::Store(), 0);
    ToPage(CTitleMenuScene::kMainPage);
    Choose(3);
    ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kOptionsPage; }), 0);
    Frame();
    EXPECT_EQ(scene->slider.value, 5);
    Key(ScanCode::kDown);
    EXPECT_EQ(scene->Hovered(), 9) << "with nothing focused the focus starts at 9";
    Key(ScanCode::kReturn);
    EXPECT_EQ(GlobalSaveBlock().CopyLimitOption, 1);
    Key(ScanCode::kUp);
    EXPECT_EQ(scene->Hovered(), 8);
    Key(ScanCode::kUp);
    EXPECT_EQ(scene->Hovered(), 6) << "item 7 is skipped without cards only from earlier editions";
    Key(ScanCode::kReturn);
    EXPECT_EQ(links.depths, std::vector<int32_t>{32});
    for (int i = 0; i < 5; ++i)
        Key(ScanCode::kUp);
    EXPECT_EQ(scene->Hovered(), 1);
    Key(ScanCode::kReturn);
    Key(ScanCode::kReturn);
    EXPECT_EQ(scene->slider.value, 7);
    Key(ScanCode::kEscape);
    const SaveBlock stored = Stored();
    EXPECT_EQ(stored.SoundVolume, 7 * 16);
    EXPECT_EQ(stored.DisplayDepth, 24);
    EXPECT_EQ(stored.CopyLimitOption, 1);
    EXPECT_EQ(links.deckChecks, std::vector<std::string>{"deck.vdc"});
    EXPECT_EQ(scene->state, CTitleMenuScene::kFadeOptions);
    EXPECT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kMainPage; }), 0);
}

// The chosen row flashes: shown two frames, hidden two, and each time it shows it takes the
// other of its page's two chosen strips.
TEST_F(TitleMenuTest, TheChosenRowFlashesBetweenItsTwoStrips)
{
    using M = TestSupport::MenuData;
    // The menu writer's colour of title picture i; the main page's chosen strips are 12 and 13.
    const auto colourOf = [](uint32_t i) { return 0x101010 * (1 + i % 15); };
    ToPage(CTitleMenuScene::kMainPage);
    Choose(3);
    ASSERT_EQ(scene->state, CTitleMenuScene::kChosen);
    const int32_t x = M::kStripX + M::kStripWidth / 2, y = M::kStripY + M::kStripHeight * 3 / 5 + 10;
    std::string shown;
    for (int i = 0; i < 20 && scene->state == CTitleMenuScene::kChosen; ++i) {
        Frame();
        const uint32_t at = TestSupport::SurfacePixelAt(screen, x, y) & 0xffffff;
        shown += at == colourOf(12) ? 'A' : at == colourOf(13) ? 'B' : '-';
    }
    EXPECT_EQ(shown, "A--BB--AA--BB--A");
}

// Holding a slider arrow down with the pointer focuses that arrow, so that Enter then steps the
// volume its way.
TEST_F(TitleMenuTest, AHeldSliderArrowIsTheFocusedItem)
{
    struct Case {
        int32_t item, step;
    };
    for (const Case c : {Case{0, -1}, Case{1, 1}}) {
        SCOPED_TRACE(c.item);
        ToPage(CTitleMenuScene::kMainPage);
        Choose(3);
        ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kOptionsPage; }), 0);
        Frame();
        const int32_t start = scene->slider.value;
        const int32_t along =
            c.item == 0 ? scene->slider.arrowLength / 2
                        : scene->slider.arrowLength + scene->slider.trackLength + scene->slider.arrowLength / 2;
        const int32_t x = scene->slider.x + along, y = scene->slider.y + scene->slider.thickness / 2;
        windows.MovePointer(x, y);
        windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(x, y));
        Frame();
        EXPECT_EQ(scene->Hovered(), c.item);
        EXPECT_EQ(scene->slider.value, start + c.step) << "the press steps once";
        Key(ScanCode::kReturn);
        EXPECT_EQ(scene->Hovered(), c.item);
        EXPECT_EQ(scene->slider.value, start + 2 * c.step) << "Enter steps the held arrow's way";
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(x, y));
        Frame();
    }
}

TEST_F(TitleMenuTest, LeavingTheOptionsWithAnIllegalDeckGoesToDeckConstruction)
{
    links.deckResult = 11;
    ToPage(CTitleMenuScene::kMainPage);
    Choose(3);
    ASSERT_GE(RunUntil([&] { return scene->state == CTitleMenuScene::kOptionsPage; }), 0);
    Frame();
    Key(ScanCode::kEscape);
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneDeckEdit});
    EXPECT_EQ(DeckEditReturnScene, kSceneTitleMenu);
    EXPECT_EQ(stage.effect, 30);
}

} // namespace
