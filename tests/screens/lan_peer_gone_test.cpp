// A LAN duel whose other player leaves: the duel screen ends, and the result scene says in
// words, on the dimmed last frame and on standard error, that the other player left, until the
// click that leads back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "duel/rules/state/duel_state.h"
#include "net/net_duel.h"
#include "net/net_duel_message.h"
#include "save/save_hooks.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/duel/lan_words.h"
#include "support/net_lan_wire.h"
#include "support/text_inspector.h"
#include "tutorial_fixture.h"

namespace {

using TestSupport::ConnectedLanLink;
using TestSupport::Words;

// The words' red; nothing on the dimmed duel frame is as bright.
constexpr uint32_t kWordsRed = 0xff0000;

struct LanPeerGoneTest : TutorialFixture {
    ConnectedLanLink lan;
    std::unique_ptr<CDuelResultScene> result;

    LanPeerGoneTest()
    {
        SaveHooks::SetLanIsHost([] { return 1; });
        Duel().ClearRecords();
        NetDuel::Reset();
        NetDuel::Install();
    }
    ~LanPeerGoneTest() override
    {
        result.reset();
        scene.reset();
        NetDuel::Uninstall();
        NetDuel::Reset();
        SaveHooks::SetLanIsHost({});
    }

    // The host's start exchange with the peer's small deck; false when it never completes.
    bool RunStartExchange()
    {
        lan.Deliver(kNetDecks, Words({4 | 1 << 8, 3, 7, 9, 12, 14}));
        for (int frame = 0; frame < 10; ++frame)
            if (NetDuel::PumpStart() == 1)
                return true;
        return false;
    }
    // Duel frames until the scene asks for the result scene; false when it never does.
    bool FramesUntilTheResult(int limit = 120)
    {
        for (int n = 0; n < limit; ++n) {
            Frame();
            if (std::find(manager.changes.begin(), manager.changes.end(), kSceneDuelResult) != manager.changes.end())
                return true;
        }
        return false;
    }
    // The result scene, made and entered as the manager does, once the duel scene has gone.
    CDuelResultScene& StartResult()
    {
        scene.reset();
        manager.changes.clear();
        result = std::make_unique<CDuelResultScene>(Shell());
        result->manager = &manager;
        result->Enter();
        return *result;
    }
    void ResultFrame(bool click = false)
    {
        if (click)
            windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        Input();
        result->Frame(&screen);
        if (click)
            windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
    }
    // The screen's red words alone: everything else turns black.
    static TestSupport::TextPicture RedOnly(TestSupport::TextPicture picture)
    {
        for (uint32_t& pixel : picture.rgb)
            pixel = pixel == kWordsRed ? kWordsRed : 0;
        return picture;
    }
};

TEST_F(LanPeerGoneTest, APeerLeavingMidDuelIsSaidInWordsUntilTheClickThatLeadsToTheTitle)
{
    ASSERT_TRUE(RunStartExchange());
    Start(kSetupLan);
    for (int n = 0; n < 30; ++n)
        Frame();
    ASSERT_TRUE(manager.changes.empty()) << "the duel goes on while the peer is there";

    lan.link.OnPlayerDestroyed();
    ASSERT_TRUE(FramesUntilTheResult()) << "the duel ends once the peer has gone";
    ASSERT_EQ(NetDuel::PeerLeft(), 1);

    testing::internal::CaptureStderr();
    CDuelResultScene& r = StartResult();
    for (int n = 0; n < 20; ++n)
        ResultFrame();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.CurrentState(), CDuelResultScene::kPeerGone);
    EXPECT_NE(said.find(std::string("LAN duel: ") + CDuelResultScene::kPeerGoneText + "\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;

    // The very words, in the LAN screens' style, centred on the screen.
    CTextSurface expected;
    LanWords::SetStyle(expected.Style());
    expected.Style().SetText(CDuelResultScene::kPeerGoneWords);
    ASSERT_EQ(expected.Render(), 0);
    const TestSupport::TextPicture want = RedOnly(TestSupport::PictureOf(expected));
    const TestSupport::TextPicture shown = RedOnly(TestSupport::PictureOf(screen));
    const Rect wantInk = TestSupport::InkBounds(want, 0);
    const Rect shownInk = TestSupport::InkBounds(shown, 0);
    ASSERT_FALSE(wantInk.IsEmpty());
    ASSERT_EQ(shownInk.Width(), wantInk.Width());
    ASSERT_EQ(shownInk.Height(), wantInk.Height());
    int differing = 0;
    for (int32_t y = 0; y < wantInk.Height(); ++y)
        for (int32_t x = 0; x < wantInk.Width(); ++x)
            differing += want.At(wantInk.left + x, wantInk.top + y) != shown.At(shownInk.left + x, shownInk.top + y);
    EXPECT_EQ(differing, 0);
    EXPECT_NEAR(shownInk.left - wantInk.left + want.width / 2, 400, 1);
    EXPECT_NEAR(shownInk.top - wantInk.top + want.height / 2, 300, 1);

    EXPECT_TRUE(manager.changes.empty()) << "the words stay until the player clicks";
    ResultFrame(true);
    ResultFrame();
    EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
}

} // namespace
