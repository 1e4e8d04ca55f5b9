// The result scene's flow from the duel's end to the next scene, per kind of duel, result, LAN
// peer and answer to the replay question, with the menus' dialogs scripted.
#include "screens/duel/duel_result_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "result_input_fixture.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/match_tally.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/scripted_result_links.h"
#include "support/voice_folder.h"
#include "ui/widgets/message_dialogs.h"

namespace {

using State = CDuelResultScene::State;

using PeerLink = TestSupport::FixedLanLink;

struct ResultSceneTest : ResultInputTest {
    RecordingSceneManager manager;
    CSceneStage stage;
    TestSupport::ScriptedMenuDialogs dialogs;
    std::unique_ptr<CDuelResultScene> scene;
    // What a run saw.
    std::set<int> states;
    bool sawTally = false;
    int cardsShown = 0;

    ResultSceneTest() : ResultInputTest(20)
    {
        InterludeKind = -1;
        InterludeNextScene = -1;
    }
    ~ResultSceneTest() override { scene.reset(); }

    // The duel that just ended: its kind, the games of the match so far, and this game's result.
    void Ended(int kind, std::vector<uint8_t> games, int result, bool lifeZeroed = false)
    {
        DuelSetupKind() = kind;
        CurrentMatch() = {{0, 0, 0}, static_cast<uint8_t>(games.size() + 1)};
        for (std::size_t i = 0; i < games.size(); ++i)
            CurrentMatch().gameResults[i] = games[i];
        SetLastDuelResult(0);
        ResultSaveWorld::EndDuel(result, lifeZeroed);
    }
    void Start()
    {
        world.StoreNow();
        scene = std::make_unique<CDuelResultScene>(DuelSceneShell{&stage, &actions, &mouse, &cursor});
        scene->manager = &manager;
        scene->Enter();
    }
    void Frame(bool click = false)
    {
        Step(click, [this] { scene->Frame(&screen); });
        states.insert(scene->CurrentState());
        for (std::size_t i = 0; i < scene->Tasks().Size(); ++i) {
            CTask* task = scene->Tasks()[i].Get();
            sawTally = sawTally || dynamic_cast<CMatchTally*>(task) != nullptr;
            if (auto* cards = dynamic_cast<CCardGetScreen*>(task))
                cardsShown = cards->Rewards().offered;
        }
    }
    // Frames until the scene leaves: the replay question answered with answer (-1: fail when
    // asked), a click every 16th frame for the tally, the card screen and the peer-gone wait.
    void Run(int answer)
    {
        for (int frame = 0; frame < 2000 && !scene->HasLeft(); ++frame) {
            if (CQuestionDialog* q = scene->Question()) {
                ASSERT_NE(answer, -1) << "the replay question was not expected";
                EXPECT_EQ(q->mode, CDuelResultScene::kQuestionMode);
                q->answer = answer;
                q->state = CDialog::kClosed;
            }
            Frame(frame % 16 == 15);
        }
        ASSERT_TRUE(scene->HasLeft());
    }
};

struct FlowCase {
    const char* name;
    int kind;
    std::vector<uint8_t> earlierGames;
    int result;
    bool peerGone;
    bool lifeZeroed;
    int answer; // -1: no question expected
    // Expected.
    bool tally;
    int cards;
    int32_t next;
    bool interlude;
    bool recorded;
};

// clang-format off
const FlowCase kFlows[] = {
    // name, kind, earlier games, result, peer gone, surrender, answer,
    //     tally, cards, next scene, interlude, recorded
    {"won single duel: cards, then the portrait, then the title", kSetupSingle, {}, 1, false, false, 1,
         false, 1, kSceneBustup, true, true},
    {"lost single duel: no cards", kSetupSingle, {}, 2, false, false, 1,
         false, 0, kSceneBustup, true, true},
    {"drawn single duel: no cards", kSetupSingle, {}, 3, false, false, 1,
         false, 0, kSceneBustup, true, true},
    {"a match going on: the tally, then the deck swap", kSetupMatch, {}, 1, false, false, 1,
         true, 0, kSceneDeckSwap, false, true},
    {"a won match: the tally, three cards, the portrait", kSetupMatch, {1}, 1, false, false, 1,
         true, 3, kSceneBustup, true, true},
    {"a lost match: the tally, the portrait", kSetupMatch, {2}, 2, false, false, 1,
         true, 0, kSceneBustup, true, true},
    {"a match drawn after three games", kSetupMatch, {1, 2}, 3, false, false, 1,
         true, 0, kSceneBustup, true, true},
    {"LAN with the peer gone: a click, then the title", kSetupLan, {}, 1, true, false, -1,
         false, 0, kSceneTitleMenu, false, false},
    {"LAN duel won: nothing recorded, no cards", kSetupLan, {}, 1, false, false, 1,
         false, 0, kSceneTitleMenu, false, false},
    {"the next game outside a match ends as a single duel", kSetupNextGame, {}, 1, false, false, 1,
         false, 0, kSceneBustup, true, false},
    {"a surrender: no question, no cards", kSetupSingle, {}, 2, false, true, -1,
         false, 0, kSceneBustup, true, true},
    {"a won duel given up by the rival is still a surrender", kSetupSingle, {}, 1, false, true, -1,
         false, 0, kSceneBustup, true, true},
    {"a kind that never leads here goes to the title", kSetupReplay, {}, 1, false, false, 1,
         false, 0, kSceneTitleMenu, false, false},
};
// clang-format on

TEST_F(ResultSceneTest, FlowPerKindResultPeerAndAnswer)
{
    for (const FlowCase& c : kFlows) {
        SCOPED_TRACE(c.name);
        PeerLink peer(c.peerGone);
        Ended(c.kind, c.earlierGames, c.result, c.lifeZeroed);
        SetSaveDefaults();
        GlobalSaveBlock().Refreshed = 1;
        GlobalSaveBlock().RivalLevel = 1;
        manager.changes.clear();
        states.clear();
        sawTally = false;
        cardsShown = 0;
        InterludeKind = -1;
        InterludeNextScene = -1;
        Start();
        Run(c.answer);
        EXPECT_EQ(states.count(CDuelResultScene::kPeerGone), c.peerGone ? 1u : 0u);
        EXPECT_EQ(states.count(CDuelResultScene::kAskReplay), c.answer >= 0 ? 1u : 0u);
        EXPECT_EQ(sawTally, c.tally);
        EXPECT_EQ(cardsShown, c.cards);
        EXPECT_EQ(manager.changes, std::vector<int32_t>{c.next});
        EXPECT_EQ(peer.closes, 1) << "the LAN link is closed once on the way out";
        EXPECT_EQ(stage.effect, CDuelResultScene::kTransitionEffect);
        EXPECT_NE(stage.active, 0);
        if (c.interlude) {
            EXPECT_EQ(InterludeKind, 1);
            EXPECT_EQ(InterludeNextScene, kSceneTitleMenu);
        } else {
            EXPECT_EQ(InterludeKind, -1);
        }
        const SaveBlock stored = world.ReadBack();
        const uint32_t counted = stored.Statistics[2];
        EXPECT_EQ(counted != 0, c.recorded && !c.lifeZeroed);
        int owned = 0, total = 0;
        const SaveBlock kept = GlobalSaveBlock();
        GlobalSaveBlock() = stored;
        CountCollection(owned, total);
        GlobalSaveBlock() = kept;
        EXPECT_EQ(owned, c.cards) << "the cards shown are the cards stored";
        // Nothing runs once the scene has asked to leave.
        Frame(true);
        EXPECT_EQ(manager.changes.size(), 1u);
        scene.reset();
    }
}

TEST_F(ResultSceneTest, YesWritesTheChosenPathAsAReplayThatPreparesAgain)
{
    Ended(kSetupSingle, {}, 2);
    world.record.AppendCommand({5, 1, 2, 3});
    world.record.AppendCommand({64, 1, 0, 0});
    const std::string path = world.base + "/my duel";
    dialogs.fileAnswers.push_back({false, path});
    Start();
    Run(0);
    ASSERT_EQ(dialogs.openings.size(), 1u);
    EXPECT_EQ(dialogs.openings[0].kind, "file");
    EXPECT_EQ(dialogs.openings[0].mode, 4);
    EXPECT_EQ(dialogs.openings[0].folder, ".");
    EXPECT_EQ(dialogs.openings[0].mask, "*.vdr");
    ASSERT_TRUE(std::filesystem::exists(path + ".vdr"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the extension is added to the chosen path";
    const std::vector<DuelLogEntry> written = world.record.Commands();
    world.record.Clear();
    ASSERT_EQ(PrepareDuel(kSetupReplay, (path + ".vdr").c_str()), 0);
    ASSERT_EQ(world.record.Commands().size(), written.size());
    EXPECT_EQ(world.record.Commands()[1].code, 64);
}

TEST_F(ResultSceneTest, AFailedWriteWarnsWith4140AndReopensTheChooser)
{
    Ended(kSetupSingle, {}, 2);
    dialogs.fileAnswers.push_back({false, world.base + "/no such folder/replay"});
    dialogs.fileAnswers.push_back({true, ""});
    Start();
    Run(0);
    ASSERT_EQ(dialogs.openings.size(), 3u);
    EXPECT_EQ(dialogs.openings[0].kind, "file");
    EXPECT_EQ(dialogs.openings[1].kind, "warning");
    EXPECT_EQ(dialogs.openings[1].messageId, 4140u);
    EXPECT_EQ(dialogs.openings[2].kind, "file");
    EXPECT_EQ(states.count(CDuelResultScene::kWriteFailed), 1u);
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneBustup});
}

TEST_F(ResultSceneTest, TheInertChooserWritesNothingAndGoesOn)
{
    DuelMenuDialogs::Set(nullptr);
    Ended(kSetupSingle, {}, 2);
    Start();
    Run(0);
    DuelMenuDialogs::Set(&dialogs);
    EXPECT_EQ(states.count(CDuelResultScene::kWriteFailed), 0u);
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneBustup});
}

// A result the save cannot store is refused aloud as the scene records it, one it stores is not.
TEST_F(ResultSceneTest, RecordingPlaysTheRefusedCueOnlyWhenTheSaveCannotBeStored)
{
    TestSupport::TempDir voices;
    TestSupport::WriteVoiceFolder(voices.Path(), {});
    for (const bool storable : {true, false}) {
        SCOPED_TRACE(storable);
        Ended(kSetupSingle, {}, 2);
        Start();
        ASSERT_TRUE(TestSupport::OpenSoundBank(voices.Path() + "/"));
        struct CloseBank {
            ~CloseBank() { SoundBank::Shutdown(); }
        } closeBank;
        // Unstorable: the save's folder is a file.
        world.record.SaveData().SetOwnPath(world.SavePath() + (storable ? "" : "/system.dat"));
        for (int frame = 0; frame < 100 && scene->CurrentState() <= CDuelResultScene::kRecord; ++frame)
            Frame();
        ASSERT_GT(scene->CurrentState(), CDuelResultScene::kRecord);
        EXPECT_EQ(SoundBank::IsFinished(kRefusedCue), storable);
        world.record.SaveData().SetOwnPath(world.SavePath());
    }
}

// The peer-gone wait holds until a click or the decide action.
TEST_F(ResultSceneTest, ThePeerGoneWaitHoldsUntilAClick)
{
    PeerLink peer(true);
    Ended(kSetupLan, {}, 1);
    Start();
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(scene->CurrentState(), CDuelResultScene::kPeerGone);
    EXPECT_TRUE(manager.changes.empty());
    Frame(true);
    Frame();
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
}

} // namespace
