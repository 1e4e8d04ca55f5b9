// The LAN connect screen: the name entry, the host-or-join choice, the host list and the start
// exchange over real loopback sessions, and the ways back to the title menu.
#include "screens/lan_connect_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/timing.h"
#include "core/byte_order.h"
#include "game/fps_overlay.h"
#include "net/lan_link.h"
#include "net/net_duel.h"
#include "platform/peer_session.h"
#include "platform/scan_codes.h"
#include "save/duel_setup.h"
#include "scene_fixture.h"
#include "support/child_process.h"
#include "support/connect_data_writer.h"
#include "support/net_lan_wire.h"
#include "support/peer_session_doubles.h"
#include "support/save_writers.h"
#include "support/temp_dir.h"
#include "support/text_inspector.h"

namespace {

using TestSupport::kConnectLayout;
using TestSupport::Words;
using State = CLanConnectScene::State;

// The host list's names are red (a COLORREF of 255).
constexpr uint32_t kHostNameColour = 0xff0000;

// The other machine: a session of the game's own application over the loopback interface.
struct OtherMachine {
    TestSupport::RecordingPeerEvents events;
    std::unique_ptr<Platform::CPeerSession> session = Platform::CreatePeerSession(events);

    ~OtherMachine()
    {
        if (session)
            session->Close();
    }
    // A duel message in the link's packet, as the other machine's player (id 2) sends it.
    void Send(uint16_t code, const std::vector<uint8_t>& payload)
    {
        std::vector<uint8_t> packet(kLanPacketHeader + 2 + payload.size());
        packet[0] = kLanPacketKind;
        ByteOrder::StoreLe32(packet.data() + 1, 2);
        ByteOrder::StoreLe16(packet.data() + 5, static_cast<uint16_t>(2 + payload.size()));
        ByteOrder::StoreLe16(packet.data() + kLanPacketHeader, code);
        std::copy(payload.begin(), payload.end(), packet.begin() + kLanPacketHeader + 2);
        session->Send(packet.data(), packet.size());
    }
};

class LanConnectSceneTest : public SceneFixture {
public:
    LanConnectSceneTest()
    {
        TestSupport::WriteConnectData(dir.Path());
        port = TestSupport::FreeLoopbackPort();
        game.Registry().SetString("system", "PlayerName", "Ann");
        game.Registry().SetDword("system", "PortNo", port);
        game.Registry().SetString("system", "HostName", "");
    }
    ~LanConnectSceneTest() override { game.lan.Close(); }

    // Sessions on loopback beside other test processes' sessions and searches now and then
    // missed a join: these tests run as one process with nothing beside it (the screens'
    // CMake list), and skip in the per-test runs.
    void SetUp() override
    {
        if (!std::getenv("VARKEL_LAN_ALONE"))
            GTEST_SKIP() << "runs alone in screens_lan_connect";
    }

    CLanConnectScene& Start() { return SceneFixture::Start(scene); }
    void Click(int32_t x, int32_t y, Button button = kLeftButton)
    {
        MoveTo(x, y);
        Frame(*scene, button);
    }
    // Frames until the state is reached; false when it is not within the limit.
    bool FramesUntil(int32_t state, int limit = 80)
    {
        for (int i = 0; i < limit && scene->CurrentState() != state; ++i)
            Frame(*scene);
        return scene->CurrentState() == state;
    }
    // Frames until the scene asks for another, for at most five seconds: the other machine's
    // packets come on the session's own thread.
    bool FramesUntilLeft()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (manager.changes.empty() && std::chrono::steady_clock::now() < end) {
            Frame(*scene);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !manager.changes.empty();
    }
    // The name confirmed, the panel slid, and the session made.
    void ToChoice()
    {
        Frame(*scene);
        KeyFrame(*scene, ScanCode::kReturn);
        ASSERT_TRUE(FramesUntil(State::kChoice));
        Frame(*scene);
    }
    void Choose(int32_t entry)
    {
        const auto& b = kConnectLayout[entry];
        Click(b.x + b.w / 2, b.y + scene->PanelOffset() + b.h / 2);
    }
    // Hosting from the choice, until the scene waits for the other player.
    void Host()
    {
        Start();
        ToChoice();
        Choose(9);
        ASSERT_TRUE(FramesUntil(State::kStartExchange));
    }
    // The other machine joins this one's session.
    static void Join(OtherMachine& other, uint16_t port)
    {
        ASSERT_TRUE(other.session);
        ASSERT_EQ(other.session->Connect(kLanAppId, {TestSupport::kLoopbackIp, port}, "Bo"), Platform::kPeerOk);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return LanIsConnected(); }));
    }
    // The other machine hosts; this side chooses to join and waits until the host is listed.
    void JoinUntilListed(OtherMachine& other, const std::string& hostName = "Bo")
    {
        ASSERT_TRUE(other.session);
        ASSERT_EQ(other.session->Host(kLanAppId, hostName, 2, port), Platform::kPeerOk);
        Start();
        ToChoice();
        Choose(10);
        ASSERT_EQ(scene->ChoiceMade(), CLanConnectScene::kJoin);
        ASSERT_TRUE(FramesUntil(State::kHostList));
        const auto& items = scene->HostItems();
        for (int i = 0; i < 400 && (items.empty() || items[0]->key == 0); ++i) {
            Frame(*scene);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(items.empty()) << "the host was not found";
    }
    // Hosting, and the other machine joined without a word.
    void SilentJoin(OtherMachine& other)
    {
        ASSERT_NO_FATAL_FAILURE(Host());
        ASSERT_NO_FATAL_FAILURE(Join(other, port));
        for (int i = 0; i < 10 && scene->Counter() != 3; ++i)
            Frame(*scene);
        ASSERT_EQ(scene->Counter(), 3) << "in the start exchange";
    }
    // How many pixels of the host list's first row (from x0 up to x1) carry the host name's
    // colour.
    int NamePixels(int32_t x0, int32_t x1)
    {
        const auto& row = kConnectLayout[14];
        int count = 0;
        for (int32_t y = row.y; y < row.y + row.h; ++y)
            for (int32_t x = x0; x < x1; ++x)
                count += Pixel(x, y) == kHostNameColour;
        return count;
    }
    uint32_t RegistryPort()
    {
        uint32_t value = 0;
        game.Registry().QueryDword("system", "PortNo", value);
        return value;
    }

    std::unique_ptr<CLanConnectScene> scene;
    uint16_t port = 0;
};

TEST_F(LanConnectSceneTest, EnteringReadsTheSettingsAndOpensTheNameEntry)
{
    CLanConnectScene& s = Start();
    EXPECT_EQ(s.PlayerName(), "Ann");
    EXPECT_EQ(s.Port(), port);
    EXPECT_EQ(s.NameBox().Text(), "Ann");
    EXPECT_EQ(s.PanelOffset(), -kConnectLayout[1].y);
    Frame(s);
    EXPECT_EQ(s.CurrentState(), State::kNameEntry);
    EXPECT_TRUE(s.NameBox().IsActive());
}

TEST_F(LanConnectSceneTest, APortNoSocketCanTakeCountsAsMissing)
{
    for (const uint32_t stored : {0u, 65536u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(stored);
        game.Registry().SetDword("system", "PortNo", stored);
        EXPECT_EQ(Start().Port(), CLanConnectScene::kDefaultPort);
    }
    game.Registry().SetDword("system", "PortNo", 65535);
    EXPECT_EQ(Start().Port(), 65535u);
}

TEST_F(LanConnectSceneTest, TheConfirmButtonNeedsANameAndTheNameStopsAtTheTypingLimit)
{
    CLanConnectScene& s = Start();
    Frame(s);
    s.NameBox().SetText("");
    KeyFrame(s, ScanCode::kReturn);
    const auto& confirm = kConnectLayout[6];
    Click(confirm.x + 10, confirm.y + 10);
    EXPECT_EQ(s.CurrentState(), State::kNameEntry) << "an empty name is not confirmed";

    Frame(s); // the button let go
    for (const char c : std::string("abcdefghijklmnopqrstuvwxyz"))
        s.NameBox().Type(std::string(1, c).c_str());
    EXPECT_EQ(s.NameBox().Text().size(), CTextInput::kTypingLimit);
    Click(confirm.x + 10, confirm.y + 10);
    EXPECT_EQ(s.CurrentState(), State::kSlideToChoice);
    EXPECT_EQ(s.PlayerName(), "abcdefghijklmnopqrst");
    EXPECT_FALSE(s.NameBox().IsActive());
}

TEST_F(LanConnectSceneTest, ThePanelEasesBetweenItsPlaces)
{
    struct Case {
        int32_t t, expected;
    };
    for (const Case c : {Case{0, -300}, Case{16, -250}, Case{31, -200}})
        EXPECT_NEAR(CLanConnectScene::Ease(c.t, -300, -200), c.expected, 1) << c.t;
    CLanConnectScene& s = Start();
    Frame(s);
    KeyFrame(s, ScanCode::kReturn);
    ASSERT_TRUE(FramesUntil(State::kChoice));
    EXPECT_EQ(s.PanelOffset(), -kConnectLayout[7].y);
}

// The drawing before the choice opens no session: these run in every run of the program, not
// only in the lone one.
class LanConnectDrawingTest : public LanConnectSceneTest {
public:
    void SetUp() override {}
};

// The background covers the screen exactly: its one-pixel frame on the first and last rows.
TEST_F(LanConnectDrawingTest, TheBackgroundCoversTheScreen)
{
    CLanConnectScene& s = Start();
    Frame(s);
    const uint32_t colour = TestSupport::ConnectColour(0);
    for (const int32_t x : {5, 795}) {
        EXPECT_EQ(Pixel(x, 0), 0u) << x;
        EXPECT_EQ(Pixel(x, 1), colour) << x;
        EXPECT_EQ(Pixel(x, 598), colour) << x;
        EXPECT_EQ(Pixel(x, 599), 0u) << x;
    }
}

// While the panel slides to the choice the confirm button steps from its fourth strip to its
// first, two frames each; at rest at the name it shows its fifth.
TEST_F(LanConnectDrawingTest, TheConfirmButtonStepsThroughItsStripsDuringTheSlide)
{
    const auto& confirm = kConnectLayout[6];
    // The strips differ in height: which one is drawn shows in how many rows of the button's
    // colour stand in one column (strips 0 and 4 hold the picture's top and bottom frame).
    auto shownStrip = [&] {
        int32_t rows = 0;
        for (int32_t y = confirm.y; y < confirm.y + confirm.h; ++y)
            rows += Pixel(confirm.x + confirm.w / 2, y) == TestSupport::ConnectColour(6) ? 1 : 0;
        const int32_t(&tops)[6] = CLanConnectScene::kConfirmStripTops;
        for (int32_t strip = 0; strip < 5; ++strip) {
            const int32_t frameRows = (strip == 0 || strip == 4) ? 1 : 0;
            if (rows == tops[strip + 1] - tops[strip] - frameRows)
                return strip;
        }
        return -1;
    };
    CLanConnectScene& s = Start();
    Frame(s);
    EXPECT_EQ(shownStrip(), 4) << "at the name";
    KeyFrame(s, ScanCode::kReturn);
    ASSERT_EQ(s.CurrentState(), State::kSlideToChoice);
    std::vector<int32_t> strips{shownStrip()};
    while (strips.size() < 10) {
        Frame(s);
        strips.push_back(shownStrip());
    }
    EXPECT_EQ(strips, (std::vector<int32_t>{3, 3, 2, 2, 1, 1, 0, 0, 0, 0}));
}

TEST_F(LanConnectSceneTest, LeavingGoesBackToTheTitleMenuAndWritesTheSettings)
{
    struct Case {
        const char* name;
        bool atChoice;
        Button button;
        int32_t key;
    };
    for (const Case c : {Case{"right click at the name", false, kRightButton, 0},
                         Case{"escape at the name", false, kNoButton, ScanCode::kEscape},
                         Case{"right click at the choice", true, kRightButton, 0}}) {
        SCOPED_TRACE(c.name);
        manager.changes.clear();
        game.Registry().SetDword("system", "PortNo", 0);
        CLanConnectScene& s = Start();
        EXPECT_EQ(s.Port(), CLanConnectScene::kDefaultPort) << "port 0 is no port";
        if (c.atChoice)
            ToChoice();
        else
            Frame(s);
        if (c.key)
            KeyFrame(s, c.key);
        else
            Frame(s, c.button);
        ASSERT_EQ(manager.changes.size(), 1u);
        EXPECT_EQ(manager.changes[0], kSceneTitleMenu);
        EXPECT_EQ(RegistryPort(), CLanConnectScene::kDefaultPort);
        EXPECT_FALSE(game.lan.IsOpen()) << "no session stays behind";
    }
}

TEST_F(LanConnectSceneTest, ASessionThatCannotBeMadeIsReportedAndLeadsBack)
{
    CLanConnectScene& s = Start();
    s.SetSessionMaker([](CLanLink&) { return 2; });
    ToChoice();
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.MessageBoxes()[0].text, CLanConnectScene::kNoSessionText);
    EXPECT_EQ(windows.MessageBoxes()[0].caption, "Varkel! Tidemarch");
    ASSERT_EQ(manager.changes.size(), 1u);
    EXPECT_EQ(manager.changes[0], kSceneTitleMenu);
}

TEST_F(LanConnectSceneTest, AHostWaitsForTheOtherPlayerThenRunsTheStartExchange)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    CLanConnectScene& s = *scene;
    EXPECT_EQ(s.ChoiceMade(), CLanConnectScene::kHost);
    Frame(s);
    Frame(s);
    EXPECT_EQ(s.Counter(), 1) << "waiting for the other player";
    EXPECT_EQ(Pixel(kConnectLayout[12].x + 5, kConnectLayout[12].y + 5), TestSupport::ConnectColour(12));

    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(Join(other, port));
    other.Send(0xF004, Words({2, 150, 151}));
    ASSERT_TRUE(FramesUntilLeft());
    EXPECT_EQ(manager.changes[0], kSceneJanken);
    EXPECT_STREQ(GetPlayerName(0), "Ann");
    EXPECT_STREQ(GetPlayerName(1), "Bo");
}

TEST_F(LanConnectSceneTest, TheOtherPlayerLeavingDuringTheStartExchangeEndsAtTheDuelResult)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    CLanConnectScene& s = *scene;
    {
        OtherMachine other;
        ASSERT_NO_FATAL_FAILURE(Join(other, port));
        for (int i = 0; i < 5; ++i)
            Frame(s);
        EXPECT_EQ(s.Counter(), 3) << "in the start exchange";
    }
    ASSERT_TRUE(FramesUntilLeft());
    EXPECT_EQ(manager.changes[0], kSceneDuelResult);
    EXPECT_FALSE(game.lan.IsOpen());
    // The result screen fades from the last frame to a copy of it dimmed by half.
    const uint32_t plain = Pixel(5, 5);
    EXPECT_EQ(LayerPixel(1, 5, 5), plain);
    const uint32_t dimmed = LayerPixel(2, 5, 5);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(dimmed >> shift & 0xFF), static_cast<int>(plain >> shift & 0xFF) / 2, 1) << shift;
}

// A peer that joined and then sends nothing: the start exchange can be cancelled, and gives up
// on its own after its time.
TEST_F(LanConnectSceneTest, AStartExchangeWithASilentPeerCanBeCancelled)
{
    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(SilentJoin(other));
    Frame(*scene, kRightButton);
    EXPECT_EQ(scene->CurrentState(), State::kSlideToSession);
    EXPECT_FALSE(game.lan.IsOpen());
    ASSERT_TRUE(FramesUntil(State::kChoice));
    EXPECT_TRUE(manager.changes.empty());
}

TEST_F(LanConnectSceneTest, AStartExchangeWithASilentPeerTimesOut)
{
    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(SilentJoin(other));
    for (int i = 0; i + 1 < CLanConnectScene::kExchangeTimeoutFrames; ++i)
        Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), State::kStartExchange) << "still within its time";
    Frame(*scene);
    EXPECT_EQ(scene->CurrentState(), State::kPeerGone);
    Frame(*scene);
    ASSERT_EQ(manager.changes.size(), 1u);
    EXPECT_EQ(manager.changes[0], kSceneDuelResult);
    EXPECT_EQ(NetDuel::PeerLeft(), 1) << "the result screen reports the peer gone";
    EXPECT_FALSE(game.lan.IsOpen());
}

TEST_F(LanConnectSceneTest, ADeckThatCannotBePlayedSendsThePlayerToDeckConstruction)
{
    TestSupport::WriteFile(dir.Path() + "/deck.vdc", TestSupport::DeckFileBytes({{100}, {}, {}}));
    DeckEditReturnScene = kSceneTitleMenu;
    ASSERT_NO_FATAL_FAILURE(Host());
    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(Join(other, port));
    ASSERT_TRUE(FramesUntilLeft());
    EXPECT_EQ(manager.changes[0], kSceneDeckEdit);
    EXPECT_EQ(DeckEditReturnScene, kSceneLanConnect);
    EXPECT_FALSE(game.lan.IsOpen());
}

TEST_F(LanConnectSceneTest, AJoiningPlayerPicksAHostFromTheListAndConnects)
{
    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(JoinUntilListed(other));
    CLanConnectScene& s = *scene;
    EXPECT_EQ(s.HostItems()[0]->name, "Bo");
    const auto& list = kConnectLayout[14];
    Click(list.x + 5, list.y + 3);
    ASSERT_EQ(s.SelectedHost(), 0);
    ASSERT_EQ(s.CurrentState(), State::kStartExchange);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return LanIsConnected(); }));
    other.Send(0xF004, Words({2, 150, 151}));
    other.Send(0xF005, Words({0x5678, 0x1234}));
    ASSERT_TRUE(FramesUntilLeft());
    EXPECT_EQ(manager.changes[0], kSceneJanken);
    EXPECT_EQ(GetDuelSeed(), 0x12345678u);
}

// The host's seat was taken between the search's answer and the join: the panel slides back to
// the choice, as for any join that fails.
TEST_F(LanConnectSceneTest, ARefusedJoinGoesBackToTheChoice)
{
    OtherMachine other;
    ASSERT_NO_FATAL_FAILURE(JoinUntilListed(other));
    CLanConnectScene& s = *scene;
    OtherMachine first;
    ASSERT_EQ(first.session->Connect(kLanAppId, {TestSupport::kLoopbackIp, port}, "Cy"), Platform::kPeerOk);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return first.events.ConnectResults().size() == 1; }));
    const auto& list = kConnectLayout[14];
    Click(list.x + 5, list.y + 3);
    ASSERT_EQ(s.CurrentState(), State::kStartExchange);
    for (int i = 0; i < 500 && s.CurrentState() == State::kStartExchange; ++i) {
        Frame(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(s.CurrentState(), State::kSlideToSession);
    EXPECT_FALSE(game.lan.IsOpen());
    ASSERT_TRUE(FramesUntil(State::kChoice));
    EXPECT_TRUE(manager.changes.empty());
}

// A host that stops answering drops out of the list: its item stays in its slot, undrawn, and
// a pick of it is forgotten, so no join goes to a host that has gone.
TEST_F(LanConnectSceneTest, AHostThatHasGoneIsNoLongerPicked)
{
    auto other = std::make_unique<OtherMachine>();
    ASSERT_NO_FATAL_FAILURE(JoinUntilListed(*other));
    CLanConnectScene& s = *scene;
    const auto& list = kConnectLayout[14];
    MoveTo(list.x + 5, list.y + 3);
    Frame(s);
    ASSERT_EQ(s.SelectedHost(), 0);
    MoveTo(5, 5);
    other.reset();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (s.HostItems()[0]->key != 0 && std::chrono::steady_clock::now() < end) {
        Frame(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(s.HostItems()[0]->key, 0u) << "the host expired";
    EXPECT_EQ(s.HostItems().size(), 1u) << "its slot stays";
    EXPECT_EQ(s.SelectedHost(), -1);
    KeyFrame(s, ScanCode::kReturn);
    EXPECT_EQ(s.CurrentState(), State::kHostList) << "nothing to join";
}

TEST_F(LanConnectSceneTest, CancellingTheHostListStopsTheSearchAndGoesBackToTheChoice)
{
    CLanConnectScene& s = Start();
    ToChoice();
    Choose(10);
    ASSERT_TRUE(FramesUntil(State::kHostList));
    Frame(s);
    EXPECT_EQ(Pixel(kConnectLayout[13].x + 5, kConnectLayout[13].y + 5), TestSupport::ConnectColour(13))
        << "no host found yet";
    Frame(s, kRightButton);
    EXPECT_EQ(s.CurrentState(), State::kSlideToSession);
    EXPECT_FALSE(game.lan.IsOpen());
    ASSERT_TRUE(FramesUntil(State::kChoice));
    EXPECT_EQ(s.PanelOffset(), -kConnectLayout[7].y);
    EXPECT_TRUE(manager.changes.empty());
}

// The host found is written in its row as the search lists it, and is the one OK joins until
// the pointer picks another: with the keyboard's OK, and with a click on the OK button.
TEST_F(LanConnectSceneTest, TheFoundHostIsShownInItsRowAndOkJoinsIt)
{
    struct Case {
        const char* how;
        bool click;
    };
    for (const Case c : {Case{"the OK key", false}, Case{"the OK button", true}}) {
        SCOPED_TRACE(c.how);
        game.lan.Close();
        OtherMachine other;
        ASSERT_NO_FATAL_FAILURE(JoinUntilListed(other));
        CLanConnectScene& s = *scene;
        MoveTo(5, 5);
        Frame(s);
        const auto& row = kConnectLayout[14];
        EXPECT_GT(NamePixels(row.x, row.x + row.w), 0) << "the host's name is drawn in its row";
        EXPECT_NE(Pixel(kConnectLayout[13].x + 5, kConnectLayout[13].y + 5), TestSupport::ConnectColour(13))
            << "no NO HOST FOUND beside a host";
        EXPECT_EQ(s.SelectedHost(), 0) << "the pointer is nowhere near the list";
        const auto& confirm = kConnectLayout[6];
        if (c.click)
            Click(confirm.x + confirm.w / 2, confirm.y + 18);
        else
            KeyFrame(s, ScanCode::kReturn);
        EXPECT_EQ(s.CurrentState(), State::kStartExchange);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return LanIsConnected(); }));
    }
}

TEST_F(LanConnectSceneTest, AHostNameLongerThanItsRowIsCutAtTheRowsEnd)
{
    OtherMachine other;
    const std::string name(60, 'W');
    ASSERT_NO_FATAL_FAILURE(JoinUntilListed(other, name));
    CLanConnectScene& s = *scene;
    MoveTo(5, 5);
    Frame(s);
    EXPECT_EQ(s.HostItems()[0]->name, name);
    const auto& row = kConnectLayout[14];
    EXPECT_GT(NamePixels(row.x + row.w - 40, row.x + row.w), 0) << "the name runs to the row's end";
    EXPECT_EQ(NamePixels(row.x + row.w, 800), 0) << "and no further";
}

// The name shown is the player's to go on typing: the caret stands after it.
TEST_F(LanConnectSceneTest, TheNameBoxTakesTypingAtTheEndOfTheStoredName)
{
    struct Case {
        const char* typed;
        int32_t key;
        const char* expected;
    };
    for (const Case c : {Case{"x", 0, "Annx"}, Case{"", ScanCode::kBack, "An"}}) {
        SCOPED_TRACE(c.expected);
        CLanConnectScene& s = Start();
        Frame(s);
        if (c.key) {
            KeyFrame(s, c.key);
            Frame(s);
        }
        s.NameBox().Type(c.typed);
        EXPECT_EQ(s.NameBox().Text(), c.expected);
    }
}

// Shift makes capitals in the name box; the frame-rate display, which Shift turns off and on,
// stays as it was. Once the name is confirmed, Shift is its toggle again.
TEST_F(LanConnectSceneTest, ShiftWhileTypingTheNameLeavesTheFrameRateShown)
{
    CFrameLimiter limiter;
    uint8_t shown = 1;
    CFpsOverlay overlay(limiter, game.input, shown);
    CLanConnectScene& s = Start();
    Frame(s);
    KeyFrame(s, ScanCode::kLShift);
    overlay.GdiDraw(nullptr);
    EXPECT_EQ(shown, 1) << "typing a capital";
    KeyFrame(s, ScanCode::kReturn);
    ASSERT_TRUE(FramesUntil(State::kChoice));
    KeyFrame(s, ScanCode::kLShift);
    overlay.GdiDraw(nullptr);
    EXPECT_EQ(shown, 0) << "past the name";
}

// Hosting on a port another program holds on loopback. Nobody joins, so these run in every run.
class LanConnectBusyPortTest : public LanConnectSceneTest {
public:
    void SetUp() override {}

    // Listening, as a server does: no other socket can bind the port then.
    bool HoldPort()
    {
        const sockaddr_in at = TestSupport::RawSocket::Loopback(port);
        return bind(holder.Fd(), reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 && listen(holder.Fd(), 1) == 0;
    }
    // The screen's words are red: everything else turns black.
    static TestSupport::TextPicture Words(TestSupport::TextPicture picture)
    {
        for (uint32_t& pixel : picture.rgb)
            pixel = pixel == kHostNameColour ? kHostNameColour : 0;
        return picture;
    }
    // The screen's words on the rows around the hint, above the name box (whose name is red
    // too).
    TestSupport::TextPicture WordsOnTheHintsRows()
    {
        TestSupport::TextPicture words = Words(TestSupport::PictureOf(screen));
        words.height = kConnectLayout[4].y;
        words.rgb.resize(size_t(words.width) * size_t(words.height));
        return words;
    }
    // What the screen shows when the words are exactly `text` where the hint stands: the same
    // ink, centred on the hint's row, within the screen.
    void ExpectWordsInTheHintsPlace(const std::string& text)
    {
        CLanHostItem expected;
        expected.SetName(text);
        const TestSupport::TextPicture want = Words(TestSupport::PictureOf(expected.picture));
        const TestSupport::TextPicture shown = WordsOnTheHintsRows();
        const Rect wantInk = TestSupport::InkBounds(want, 0);
        const Rect shownInk = TestSupport::InkBounds(shown, 0);
        ASSERT_FALSE(wantInk.IsEmpty());
        ASSERT_EQ(shownInk.Width(), wantInk.Width()) << "words other than: " << text;
        ASSERT_EQ(shownInk.Height(), wantInk.Height()) << "words other than: " << text;
        int differing = 0;
        for (int32_t y = 0; y < wantInk.Height(); ++y)
            for (int32_t x = 0; x < wantInk.Width(); ++x)
                differing +=
                    want.At(wantInk.left + x, wantInk.top + y) != shown.At(shownInk.left + x, shownInk.top + y);
        EXPECT_EQ(differing, 0) << "words other than: " << text;
        // Where the whole picture of the words stands on the screen.
        const int32_t left = shownInk.left - wantInk.left;
        const int32_t top = shownInk.top - wantInk.top;
        const auto& hint = kConnectLayout[8];
        EXPECT_NEAR(top + want.height / 2, hint.y + hint.h / 2, 1) << "on the hint's row";
        // As near the hint's middle as the screen lets words wider than the hint stand.
        EXPECT_NEAR(left, std::clamp(hint.x + hint.w / 2 - want.width / 2, 0, shown.width - want.width), 1);
    }
    // How many pixels of the screen have the colour.
    int64_t PixelsOf(uint32_t colour) { return TestSupport::ColourHistogram(TestSupport::PictureOf(screen))[colour]; }

    TestSupport::RawSocket holder{SOCK_STREAM};
};

// The player reads why on the screen itself, in the hint's place, until the next choice; the
// terminal has the same words.
TEST_F(LanConnectBusyPortTest, AHostOnABusyPortSaysWhyWhereTheHintStandsUntilTheNextChoice)
{
    ASSERT_TRUE(HoldPort());
    CLanConnectScene& s = Start();
    ASSERT_NO_FATAL_FAILURE(ToChoice());
    ASSERT_GT(PixelsOf(TestSupport::ConnectColour(8)), 0) << "the hint, before anything failed";
    testing::internal::CaptureStderr();
    Choose(9);
    const bool back = FramesUntil(State::kChoice, 120);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(back);
    EXPECT_EQ(s.PanelOffset(), -kConnectLayout[7].y);
    EXPECT_TRUE(manager.changes.empty());
    const std::string why = "Cannot host a duel: port " + std::to_string(port) + " is in use or cannot be opened.";
    EXPECT_NE(said.find("LAN duel: " + why + "\n"), std::string::npos) << said;

    for (int frame = 0; frame < 40; ++frame)
        Frame(s);
    ASSERT_NO_FATAL_FAILURE(ExpectWordsInTheHintsPlace(why));
    EXPECT_EQ(PixelsOf(TestSupport::ConnectColour(8)), 0) << "the words take the hint's place";

    // The next choice clears them in its own frame; the port still held, they come back.
    Choose(9);
    ASSERT_EQ(s.CurrentState(), State::kSlideToSession);
    EXPECT_TRUE(TestSupport::InkBounds(WordsOnTheHintsRows(), 0).IsEmpty());
    ASSERT_TRUE(FramesUntil(State::kChoice, 120));
    Frame(s);
    ExpectWordsInTheHintsPlace(why);
}

} // namespace
