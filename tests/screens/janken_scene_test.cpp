// Rock-paper-scissors before a duel: hands against the computer and over the LAN, the winner's
// choice of the first player, the later games of a match, and a peer that sends garbage or
// leaves.
#include "screens/janken_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/random.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "net/janken_message.h"
#include "net/net_duel.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "scene_fixture.h"
#include "support/lan_test_peer.h"

namespace {

using JankenState = CJankenScene::State;

constexpr uint16_t kReady = kJankenReady;
constexpr uint16_t kHand = kJankenHand;
constexpr uint16_t kChoice = kJankenChoice;
constexpr uint16_t kDone = kJankenDone;

// What the shared generator will give after a seed: the reel's start cell, then the
// computer's draws.
struct Draws {
    uint32_t seed;
    std::vector<uint32_t> values;
};
Draws Predict(uint32_t seed, int count)
{
    CRandom random;
    random.Seed(seed);
    Draws d{seed, {}};
    for (int i = 0; i < count; ++i)
        d.values.push_back(random.Next());
    return d;
}
// The first seed whose draws pass the test.
Draws FindSeed(int count, const std::function<bool(const std::vector<uint32_t>&)>& wanted)
{
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        Draws d = Predict(seed, count);
        if (wanted(d.values))
            return d;
    }
    ADD_FAILURE() << "no seed";
    return {};
}

struct JankenTest : SceneFixture {
    std::unique_ptr<CJankenScene> scene;

    JankenTest()
    {
        DuelSetupKind() = kSetupSingle;
        CurrentMatch() = {{0, 0, 0}, 1};
        DuelSetup() = {1300, 1, -1, 1};
        Duel().net.flags = 0;
    }
    ~JankenTest() override
    {
        scene.reset();
        DuelSetupKind() = kSetupSingle;
        CurrentMatch() = {{0, 0, 0}, 1};
        Duel().net.flags = 0;
    }

    CJankenScene& Begin(uint32_t seed)
    {
        SharedRandom().Seed(seed);
        manager.changes.clear();
        return Start(scene);
    }
    // Frames until the scene is in the state; false when it never gets there.
    bool RunUntil(JankenState state, int limit = 400)
    {
        for (int n = 0; n < limit && scene->CurrentState() != state && !scene->HasLeft(); ++n)
            Frame(*scene);
        return scene->CurrentState() == state;
    }
    int RunToLeave(int limit = 400)
    {
        for (int n = 1; n <= limit; ++n) {
            Frame(*scene);
            if (scene->HasLeft())
                return n;
        }
        return -1;
    }
    // Holds the pointer over the player's reel until it stops, then clicks a cell of the hand.
    void PickHand(int32_t hand)
    {
        ASSERT_EQ(scene->CurrentState(), CJankenScene::kPick);
        MoveTo(400, 450);
        for (int n = 0; n < 64 && scene->PlayerSpeed() > 0; ++n)
            Frame(*scene);
        ASSERT_EQ(scene->PlayerSpeed(), 0);
        int32_t x = 50;
        while (scene->PlayerCellAt(x) % 3 != hand)
            x += 20;
        MoveTo(x, 450);
        Frame(*scene, kLeftButton);
        ASSERT_EQ(scene->PlayerHand() % 3, hand);
    }
    void ClickButton(int32_t button)
    {
        MoveTo(400, button == 0 ? 150 : 450);
        Frame(*scene, kLeftButton);
    }
};

// ---- Against the computer ----

struct HandCase {
    int32_t player, rival;
    int32_t outcome;
};
// Hand k beats hand k + 1 (mod 3).
const HandCase kHands[] = {
    {0, 0, CJankenScene::kTie},       {0, 1, CJankenScene::kPlayerWon}, {0, 2, CJankenScene::kRivalWon},
    {1, 0, CJankenScene::kRivalWon},  {1, 1, CJankenScene::kTie},       {1, 2, CJankenScene::kPlayerWon},
    {2, 0, CJankenScene::kPlayerWon}, {2, 1, CJankenScene::kRivalWon},  {2, 2, CJankenScene::kTie},
};

TEST_F(JankenTest, HandsAgainstTheComputerDecideTheWinnerWhoChoosesTheFirstPlayer)
{
    for (const HandCase& c : kHands) {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " rival " << c.rival);
        // Draws: the start cell, the computer's hand, its choice.
        const Draws d = FindSeed(3, [&](const auto& v) { return static_cast<int32_t>(v[1] % 3) == c.rival; });
        Begin(d.seed);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
        PickHand(c.player);
        EXPECT_EQ(scene->RivalHand(), c.rival);
        ASSERT_TRUE(RunUntil(CJankenScene::kResult));
        EXPECT_EQ(scene->Outcome(), c.outcome);
        EXPECT_EQ(scene->CentreCell(CJankenScene::kPlayer) % 3, c.player) << "the reel stopped on the pick";
        EXPECT_EQ(scene->CentreCell(CJankenScene::kRival) % 3, c.rival);
        if (c.outcome == CJankenScene::kTie) {
            ASSERT_TRUE(RunUntil(CJankenScene::kPick));
            EXPECT_EQ(scene->PlayerHand(), -1);
            EXPECT_EQ(scene->RivalHand(), -1);
            EXPECT_EQ(scene->PlayerSpeed(), 0);
            EXPECT_TRUE(manager.changes.empty());
            continue;
        }
        ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
        int32_t first = static_cast<int32_t>(d.values[2] & 1);
        if (c.outcome == CJankenScene::kPlayerWon) {
            // The winner takes the second button: the rival's deck plays first.
            ClickButton(1);
            first = 0;
        }
        EXPECT_GT(RunToLeave(), 0);
        EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuel}));
        EXPECT_EQ(DuelSetup().firstPlayer, first);
        EXPECT_EQ(game.stage.effect, CJankenScene::kTransitionEffect);
        EXPECT_EQ(game.stage.active, 1);
    }
}

TEST_F(JankenTest, TheFirstButtonAsksForTheDeckOrderFlagAsFirstPlayer)
{
    // A player who won picks with the keyboard: up warps to the first button.
    const Draws d = FindSeed(3, [](const auto& v) { return v[1] % 3 == 1; });
    for (int32_t side : {0, 1}) {
        for (int32_t button : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "local side " << side << " button " << button);
            DuelSetup().localSide = side;
            Begin(d.seed);
            ASSERT_TRUE(RunUntil(CJankenScene::kPick));
            PickHand(0);
            ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
            MoveTo(400, button == 0 ? 100 : 500);
            Frame(*scene);
            Frame(*scene);
            EXPECT_EQ(scene->CurrentState(), CJankenScene::kChoose) << "hovering does not decide";
            KeyFrame(*scene, ScanCode::kReturn);
            EXPECT_EQ(scene->CurrentState(), CJankenScene::kDone);
            EXPECT_GT(RunToLeave(), 0);
            EXPECT_EQ(DuelSetup().firstPlayer, button == 0 ? side : 1 - side);
        }
    }
}

TEST_F(JankenTest, TheComputerDrawsATieOnlyOnceInARow)
{
    struct Case {
        const char* what;
        bool secondDrawTies;
    };
    const Case cases[] = {{"a draw tying again is drawn once more", true}, {"a draw that does not tie stands", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Draws: the start cell; first pick: hand 0 (a tie the first time stands), choice;
        // second pick: a hand, maybe a second hand, a choice.
        const Draws d = FindSeed(
            6, [&](const auto& v) { return v[1] % 3 == 0 && (v[3] % 3 == 0) == c.secondDrawTies && v[4] % 3 != 0; });
        Begin(d.seed);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
        PickHand(0);
        EXPECT_EQ(scene->RivalDraw(), 0) << "the first pick's tie is not drawn again";
        ASSERT_TRUE(RunUntil(CJankenScene::kResult));
        EXPECT_EQ(scene->Outcome(), CJankenScene::kTie);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
        PickHand(0);
        const uint32_t hand = c.secondDrawTies ? d.values[4] % 3 : d.values[3] % 3;
        const uint32_t choice = (c.secondDrawTies ? d.values[5] : d.values[4]) & 1;
        EXPECT_EQ(scene->RivalDraw(), static_cast<int32_t>(hand));
        EXPECT_EQ(scene->Picks(), 2);
        ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
        if (scene->Outcome() == CJankenScene::kRivalWon) {
            EXPECT_GT(RunToLeave(), 0);
            EXPECT_EQ(DuelSetup().firstPlayer, static_cast<int32_t>(choice));
        }
    }
}

TEST_F(JankenTest, TheReelSlowsUnderThePointerAndSpeedsUpAwayFromIt)
{
    Begin(7);
    MoveTo(400, 100);
    ASSERT_TRUE(RunUntil(CJankenScene::kPick));
    EXPECT_EQ(scene->PlayerSpeed(), CJankenScene::kMaxSpeed) << "32 frames of the intro";
    MoveTo(400, 349);
    Frame(*scene);
    EXPECT_EQ(scene->PlayerSpeed(), CJankenScene::kMaxSpeed);
    MoveTo(400, 350);
    for (int n = 1; n <= 3; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->PlayerSpeed(), CJankenScene::kMaxSpeed - 48);
    MoveTo(400, 550);
    Frame(*scene);
    EXPECT_EQ(scene->PlayerSpeed(), CJankenScene::kMaxSpeed - 32);
    // A click off the reel picks nothing.
    MoveTo(400, 200);
    Frame(*scene, kLeftButton);
    EXPECT_EQ(scene->PlayerHand(), -1);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kPick);
}

TEST_F(JankenTest, LaterGamesOfAMatchLetTheLoserChooseWithoutHands)
{
    struct Case {
        const char* what;
        MatchResults match;
        JankenState start;
        int32_t outcome;
    };
    const Case cases[] = {
        {"the first game: hands", {{0, 0, 0}, 1}, CJankenScene::kIntro, CJankenScene::kTie},
        {"won the first game: the rival chooses", {{1, 0, 0}, 2}, CJankenScene::kChoose, CJankenScene::kRivalWon},
        {"lost the first game: the player chooses", {{2, 0, 0}, 2}, CJankenScene::kChoose, CJankenScene::kPlayerWon},
        {"after a drawn game: hands again", {{3, 0, 0}, 2}, CJankenScene::kIntro, CJankenScene::kTie},
        {"the third game after a lost second", {{1, 2, 0}, 3}, CJankenScene::kChoose, CJankenScene::kPlayerWon},
    };
    const Draws d = Predict(11, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelSetupKind() = kSetupMatch;
        CurrentMatch() = c.match;
        Begin(d.seed);
        EXPECT_EQ(scene->CurrentState(), c.start);
        EXPECT_EQ(scene->Outcome(), c.outcome);
        if (c.start != CJankenScene::kChoose)
            continue;
        EXPECT_EQ(scene->CentreCell(CJankenScene::kPlayer), CJankenScene::kPresetCell);
        EXPECT_EQ(scene->CentreCell(CJankenScene::kRival), CJankenScene::kPresetCell);
        int32_t first = static_cast<int32_t>(d.values[1] & 1);
        if (c.outcome == CJankenScene::kPlayerWon) {
            Frame(*scene);
            ClickButton(0);
            first = DuelSetup().localSide;
        }
        EXPECT_GT(RunToLeave(), 0);
        EXPECT_EQ(scene->Picks(), 0);
        EXPECT_EQ(DuelSetup().firstPlayer, first);
        EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuel}));
    }
}

// Without its pictures the screen would be black, with nothing telling where to pick or
// choose: it leaves for the title at once, in the first game and in a match's later games.
TEST_F(JankenTest, WithoutItsPicturesTheScreenLeavesForTheTitle)
{
    std::filesystem::remove_all(dir.Path() + "/data/J/janken");
    struct Case {
        const char* what;
        DuelSetupKindValue kind;
        MatchResults match;
    };
    const Case cases[] = {{"a single duel", kSetupSingle, {{0, 0, 0}, 1}},
                          {"a match's second game, the player to choose", kSetupMatch, {{2, 0, 0}, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelSetupKind() = c.kind;
        CurrentMatch() = c.match;
        Begin(3);
        EXPECT_EQ(RunToLeave(2), 1);
        EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
        EXPECT_EQ(game.stage.effect, CJankenScene::kTransitionEffect);
        game.stage.active = 0;
    }
}

// ---- Over the LAN ----

struct LanJankenTest : JankenTest {
    std::unique_ptr<TestSupport::LanTestPeer> peer;

    LanJankenTest()
    {
        DuelSetupKind() = kSetupLan;
        peer = std::make_unique<TestSupport::LanTestPeer>(game.lan);
    }
    std::vector<uint8_t> Words(uint16_t code, int32_t value = -1)
    {
        std::vector<uint8_t> bytes(value < 0 ? 2 : 4);
        ByteOrder::StoreLe16(bytes.data(), code);
        if (value >= 0)
            ByteOrder::StoreLe16(bytes.data() + 2, static_cast<uint16_t>(value));
        return bytes;
    }
    // Both ready and in the pick.
    void ToPick()
    {
        Begin(3);
        peer->DeliverWords(kReady);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
    }
};

TEST_F(LanJankenTest, TheExchangeWithThePeerFromReadyToDone)
{
    Begin(3);
    Frame(*scene);
    EXPECT_EQ(peer->SentWithCode(kReady), (std::vector<std::vector<uint8_t>>{Words(kReady)}));
    for (int n = 0; n < 60; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kIntro) << "waits for the peer";
    peer->DeliverWords(kReady);
    ASSERT_TRUE(RunUntil(CJankenScene::kPick, 3));
    PickHand(2);
    EXPECT_EQ(peer->SentWithCode(kHand), (std::vector<std::vector<uint8_t>>{Words(kHand, 2)}));
    for (int n = 0; n < 40; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kPick) << "waits for the peer's hand";
    peer->DeliverWords(kHand, 3 + 1); // hand 1, sent as any value of that hand
    ASSERT_TRUE(RunUntil(CJankenScene::kResult));
    EXPECT_EQ(scene->Outcome(), CJankenScene::kRivalWon);
    ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
    for (int n = 0; n < 20; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kChoose) << "waits for the winner's choice";
    EXPECT_TRUE(peer->SentWithCode(kChoice).empty()) << "only the winner sends a choice";
    peer->DeliverWords(kChoice, 0);
    ASSERT_TRUE(RunUntil(CJankenScene::kDone, 3));
    for (int n = 0; n < 47; ++n)
        Frame(*scene);
    EXPECT_TRUE(peer->SentWithCode(kDone).empty()) << "the done message goes at 384";
    Frame(*scene);
    EXPECT_EQ(peer->SentWithCode(kDone), (std::vector<std::vector<uint8_t>>{Words(kDone)}));
    for (int n = 0; n < 30; ++n)
        Frame(*scene);
    EXPECT_FALSE(scene->HasLeft()) << "waits for the peer's done";
    // The duel's first message arrives right behind the done message: it stays for the duel.
    peer->DeliverWords(kDone);
    peer->DeliverWords(0xF041, 7);
    Frame(*scene);
    Frame(*scene);
    EXPECT_TRUE(scene->HasLeft());
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuel}));
    EXPECT_EQ(DuelSetup().firstPlayer, 0);
    uint8_t buffer[32];
    ASSERT_EQ(LanReceive(buffer, sizeof buffer), 4);
    EXPECT_EQ(ByteOrder::LoadLe16(buffer), 0xF041);
}

TEST_F(LanJankenTest, TheWinnerSendsItsChoice)
{
    ToPick();
    PickHand(0);
    peer->DeliverWords(kHand, 1);
    ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
    EXPECT_EQ(scene->Outcome(), CJankenScene::kPlayerWon);
    ClickButton(0);
    EXPECT_EQ(peer->SentWithCode(kChoice), (std::vector<std::vector<uint8_t>>{Words(kChoice, 1)}));
    peer->DeliverWords(kDone);
    EXPECT_GT(RunToLeave(), 0);
    EXPECT_EQ(DuelSetup().firstPlayer, 1);
}

TEST_F(LanJankenTest, ThePeersNextHandAfterATieIsKeptWheneverItComes)
{
    // The peer was quicker through the tie and has picked again: its next hand comes with its
    // first, while our reels ease, while the hands grow or while the tie is shown.
    const struct {
        const char* when;
        CJankenScene::State state;
    } kMoments[] = {
        {"with the first", CJankenScene::kPick},
        {"while the reels ease", CJankenScene::kStop},
        {"while the hands grow", CJankenScene::kReveal},
        {"while the tie is shown", CJankenScene::kResult},
    };
    for (const auto& m : kMoments) {
        SCOPED_TRACE(m.when);
        ToPick();
        const size_t sent = peer->SentWithCode(kHand).size();
        PickHand(1);
        peer->DeliverWords(kHand, 1);
        ASSERT_TRUE(RunUntil(m.state));
        peer->DeliverWords(kHand, 2);
        ASSERT_TRUE(RunUntil(CJankenScene::kResult));
        ASSERT_EQ(scene->Outcome(), CJankenScene::kTie);
        Frame(*scene);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
        PickHand(1);
        ASSERT_TRUE(RunUntil(CJankenScene::kResult)) << "nothing more to wait for";
        EXPECT_EQ(scene->Outcome(), CJankenScene::kPlayerWon);
        EXPECT_EQ(peer->SentWithCode(kHand).size(), sent + 2);
    }
}

TEST_F(LanJankenTest, APeerDoneBeforeOurReelsStopIsNotForgotten)
{
    ToPick();
    PickHand(0);
    // The peer has seen both hands, chosen and finished while our reels still ease.
    peer->DeliverWords(kHand, 2);
    peer->DeliverWords(kChoice, 0);
    peer->DeliverWords(kDone);
    ASSERT_TRUE(RunUntil(CJankenScene::kReveal));
    EXPECT_EQ(scene->Readiness(), CJankenScene::kPeerDone);
    EXPECT_GT(RunToLeave(), 0);
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuel}));
    EXPECT_EQ(DuelSetup().firstPlayer, 0);
}

TEST_F(LanJankenTest, GarbageFromThePeerChangesNothing)
{
    const std::vector<std::vector<uint8_t>> garbage = {
        {},                     // empty
        {0x64},                 // one byte of the ready code
        Words(0x1234),          // unknown code
        Words(kHand),           // a hand without its value
        Words(kChoice),         // a choice without its value
        Words(kChoice, 2),      // a choice that names no side
        Words(kChoice, 0xFFFF), //
        {0x66, 0xFC, 0x01},     // a choice cut short
    };
    Begin(3);
    for (const auto& g : garbage)
        peer->Deliver(g);
    for (int n = 0; n < 40; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kIntro);
    EXPECT_EQ(scene->Readiness(), 0);
    EXPECT_EQ(scene->RivalHand(), -1);
    EXPECT_EQ(scene->Choice(), -1);
    peer->DeliverWords(kReady);
    ASSERT_TRUE(RunUntil(CJankenScene::kPick, 3));
    PickHand(0);
    peer->DeliverWords(kHand, 2);
    ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
    ASSERT_EQ(scene->Outcome(), CJankenScene::kRivalWon);
    for (const auto& g : garbage)
        peer->Deliver(g);
    for (int n = 0; n < 20; ++n)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), CJankenScene::kChoose) << "still waiting for a real choice";
    peer->DeliverWords(kChoice, 1);
    peer->DeliverWords(kDone);
    EXPECT_GT(RunToLeave(), 0);
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuel}));
    EXPECT_EQ(DuelSetup().firstPlayer, 1);
}

// The exchange takes a few of the peer's messages a frame, so a flood cannot stall a frame.
TEST_F(LanJankenTest, APeerMessageBacklogIsTakenAFewAFrame)
{
    Begin(3);
    for (int i = 0; i < 10; ++i)
        peer->DeliverWords(0x1234);
    peer->DeliverWords(kReady);
    Frame(*scene);
    EXPECT_EQ(scene->Readiness(), 0);
    size_t left = 0;
    for (std::vector<uint8_t> b = game.lan.Receive(); !b.empty(); b = game.lan.Receive())
        ++left;
    EXPECT_EQ(left, 11u - CJankenScene::kMessagesPerFrame);
}

// What no peer of this game sends ends the exchange as a peer that left does.
TEST_F(LanJankenTest, AnUnreadablePeerLeadsToTheResultScene)
{
    struct Case {
        const char* what;
        std::function<void(TestSupport::LanTestPeer&)> send;
    };
    const Case cases[] = {
        {"longer than the exchange's buffer",
         [](TestSupport::LanTestPeer& p) { p.Deliver(std::vector<uint8_t>(kJankenMessageBuffer + 1, 0x64)); }},
        {"a flood",
         [](TestSupport::LanTestPeer& p) {
             for (size_t i = 0; i <= kLanQueueLimit; ++i)
                 p.DeliverWords(0x1234);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.changes.clear();
        peer = std::make_unique<TestSupport::LanTestPeer>(game.lan);
        Duel().turnState = 0;
        Begin(3);
        c.send(*peer);
        Frame(*scene);
        EXPECT_TRUE(scene->HasLeft());
        EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuelResult}));
        EXPECT_TRUE(peer->Sent().closed);
        EXPECT_EQ(NetDuel::PeerLeft(), 1);
    }
}

// Leaving without the pictures closes the link, which the peer reads as the player gone.
TEST_F(LanJankenTest, WithoutItsPicturesTheScreenClosesTheLinkAndLeavesForTheTitle)
{
    std::filesystem::remove_all(dir.Path() + "/data/J/janken");
    Duel().turnState = 0;
    Begin(3);
    peer->DeliverWords(kReady);
    EXPECT_EQ(RunToLeave(2), 1);
    EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneTitleMenu}));
    EXPECT_TRUE(peer->Sent().closed);
    EXPECT_EQ(NetDuel::PeerLeft(), 0) << "it is this player who left";
}

TEST_F(LanJankenTest, APeerLeavingAtAnyMomentLeadsToTheResultScene)
{
    struct Case {
        const char* what;
        std::function<void(LanJankenTest&)> before;
    };
    const Case cases[] = {
        {"in the intro", [](LanJankenTest& t) { t.Begin(3); }},
        {"while picking", [](LanJankenTest& t) { t.ToPick(); }},
        {"after the pick",
         [](LanJankenTest& t) {
             t.ToPick();
             t.PickHand(0);
         }},
        {"while waiting for the choice",
         [](LanJankenTest& t) {
             t.ToPick();
             t.PickHand(0);
             t.peer->DeliverWords(kHand, 2);
             t.RunUntil(CJankenScene::kChoose);
         }},
        {"after sending done",
         [](LanJankenTest& t) {
             t.ToPick();
             t.PickHand(0);
             t.peer->DeliverWords(kHand, 2);
             t.peer->DeliverWords(kChoice, 1);
             t.RunUntil(CJankenScene::kDone);
             for (int n = 0; n < 60; ++n)
                 t.Frame(*t.scene);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer = std::make_unique<TestSupport::LanTestPeer>(game.lan);
        Duel().net.flags = 0;
        Duel().turnState = 0;
        game.stage.active = 0;
        c.before(*this);
        ASSERT_FALSE(scene->HasLeft());
        Frame(*scene);
        peer->Leave();
        Frame(*scene);
        // A point of the player's reel that shows a picture, not a black frame line.
        int32_t x = 380;
        while (x < 420 && (Pixel(x, 450) & 0xff0000) == 0)
            x += 7;
        const uint32_t shown = Pixel(x, 450);
        EXPECT_TRUE(scene->HasLeft());
        EXPECT_EQ(manager.changes, (std::vector<int32_t>{kSceneDuelResult}));
        EXPECT_TRUE(peer->Sent().closed) << "the link is closed";
        EXPECT_EQ(NetDuel::PeerLeft(), 1) << "the result scene reads the peer as gone";
        EXPECT_EQ(game.stage.active, 1);
        EXPECT_EQ(game.stage.effect, CJankenScene::kTransitionEffect);
        // The last frame goes into the transition darkened (the reel's pictures are reddish).
        ASSERT_NE(shown & 0xff0000, 0u);
        EXPECT_LT(LayerPixel(1, x, 450) & 0xff0000, shown & 0xff0000);
        Frame(*scene);
        EXPECT_EQ(manager.changes.size(), 1u);
    }
}

} // namespace

namespace {

// Return decides as a click does, against the computer and over the LAN alike: the hand under
// the pointer on the reel, then the winner's button.
TEST_F(LanJankenTest, ReturnPicksTheHandAndTheButtonAsAgainstTheComputer)
{
    for (const int kind : {kSetupSingle, kSetupLan}) {
        SCOPED_TRACE(kind == kSetupLan ? "over the LAN" : "against the computer");
        DuelSetupKind() = kind;
        // Against the computer: the start cell, the computer's hand 1, its choice.
        const Draws d = FindSeed(3, [](const auto& v) { return v[1] % 3 == 1; });
        Begin(d.seed);
        if (kind == kSetupLan)
            peer->DeliverWords(kReady);
        ASSERT_TRUE(RunUntil(CJankenScene::kPick));
        MoveTo(400, 450);
        for (int n = 0; n < 64 && scene->PlayerSpeed() > 0; ++n)
            Frame(*scene);
        int32_t x = 50;
        while (scene->PlayerCellAt(x) % 3 != 0)
            x += 20;
        MoveTo(x, 450);
        Frame(*scene);
        KeyFrame(*scene, ScanCode::kReturn);
        ASSERT_EQ(scene->PlayerHand() % 3, 0) << "Return picks the hand under the pointer";
        if (kind == kSetupLan)
            peer->DeliverWords(kHand, 1);
        ASSERT_TRUE(RunUntil(CJankenScene::kChoose));
        ASSERT_EQ(scene->Outcome(), CJankenScene::kPlayerWon);
        MoveTo(400, 150);
        Frame(*scene);
        KeyFrame(*scene, ScanCode::kReturn);
        EXPECT_EQ(scene->CurrentState(), CJankenScene::kDone) << "Return takes the button under the pointer";
        scene.reset();
    }
}

} // namespace
