#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel_screen_fixture.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_location.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/duel_sound_recorder.h"
#include "support/headless_duel_runner.h"
#include "support/layout_writer.h"

// A named run of commands fed to both presentations from the same board.
struct FedStream {
    const char* what;
    std::vector<DuelLogEntry> commands;
};

// The life panels the duel screen's data set leaves out: digits, frames, backgrounds and gauges
// of both sides (the local side's at the bottom), one match mark, and the digits of a pending
// loss in the number font's slot for them.
inline void WriteLifePanels(const std::string& root)
{
    using TestSupport::LayoutFileWriter;
    using TestSupport::PicturePixels;
    constexpr uint32_t kKey = 0;
    constexpr int kX = 10, kLocalY = 536, kOtherY = 10, kW = 180, kH = 54;
    const std::string life = root + "/data/J/duel/life/";
    auto packed = [](int x, int y) { return x * 1000 + y; };
    LayoutFileWriter()
        .Entry("digits.bmp", 170 * 1000000 + (kOtherY + 6) * 1000 + kLocalY + 6)
        .Entry("frame0.bmp", packed(kX, kLocalY))
        .Entry("frame1.bmp", packed(kX, kOtherY))
        .Entry("back0.bmp", packed(kX, kLocalY))
        .Entry("back1.bmp", packed(kX, kOtherY))
        .Entry("gauge0.bmp", packed(kX + 10, kLocalY + kH - 14))
        .Entry("gauge1.bmp", packed(kX + 10, kOtherY + kH - 14))
        .Write(life + "lifepoint.txt");
    LayoutFileWriter().Entry("mark.bmp", 0).Write(life + "match.txt");
    PicturePixels(8, 8, 0x808080).Write(life + "mark.bmp");
    PicturePixels digits(10 * 12, 17, kKey);
    for (int g = 0; g < 10; ++g)
        digits.Text(std::to_string(g), g * 12, 1, 3, 0xFFFFFF);
    digits.Write(life + "digits.bmp");
    for (int o : {0, 1}) {
        PicturePixels back(kW, kH, kKey);
        back.FillRect(1, 1, kW - 2, kH - 2, o ? 0x502020 : 0x202060);
        back.Write(life + "back" + std::to_string(o) + ".bmp");
        PicturePixels frame(kW, kH, kKey);
        frame.FrameRect(1, 1, kW - 2, kH - 2, 2, 0xE0E0E0);
        frame.Write(life + "frame" + std::to_string(o) + ".bmp");
        PicturePixels gauge(kW - 20, 6, 0x40C040);
        gauge.Write(life + "gauge" + std::to_string(o) + ".bmp");
    }
    PicturePixels loss(10 * 12, 17, kKey);
    for (int g = 0; g < 10; ++g)
        loss.Text(std::to_string(g), g * 12, 1, 3, 0xFF4040);
    loss.Write(root + "/data/J/duel/font/unused6.bmp");
}

// The pieces of the duel screen a presentation test adds to its board, effects and move latch.
struct PresentationOptions {
    bool chainDisplay = false; // installed, its markers purged every frame
    bool markers = false;      // the tribute and fusion markers purged every frame
    bool lifePanels = false;   // their pictures written and the panels handed to the attack effect
    bool clearScreen = false;  // every frame drawn onto a cleared screen
};

// A duel screen with its board, effects and move latch, driven frame by frame as the scene and
// the rules drive it: the pending move stepped first, else the playback; then the tasks, the
// board and the purge. The presentation tests build their boards on it.
class PresentationTest : public DuelScreenTest {
protected:
    explicit PresentationTest(const PresentationOptions& options = {}) : options_(options)
    {
        FieldRequestLatch::Current() = FieldRequest{};
        DuelEffects::Install(&effects_);
        if (options_.chainDisplay)
            ChainDisplay::Install(&chain_);
        if (options_.lifePanels) {
            WriteLifePanels(dir_.Path());
            life_ = std::make_unique<CDuelLifeDisplay>();
            CAttackEffect::SetLifeCounters(life_.get());
        }
    }
    ~PresentationTest() override
    {
        DuelScreen::Set(nullptr);
        if (options_.lifePanels)
            CAttackEffect::SetLifeCounters(nullptr);
        if (options_.chainDisplay)
            ChainDisplay::Install(nullptr);
        DuelEffects::Install(nullptr);
        FieldRequestLatch::Current() = FieldRequest{};
    }

    // The board a test's fed streams start from, laid out afresh for every run.
    virtual void BuildBoard() {}

    // Sprites for every card the duel holds on the field and in the hands; the piles as the
    // duel has them.
    virtual void ShowDuel()
    {
        field_.reset();
        field_ = std::make_unique<CFieldBoard>();
        DuelState& d = Duel();
        for (int side = 0; side < 2; ++side) {
            for (int zone = 0; zone <= kPileField; ++zone)
                if (const uint16_t card = d.PileCardAt(side, zone, 0))
                    field_->CreateSprite(card, static_cast<uint16_t>(PresentedChange::ShownPlace(d, side, zone, 0)));
            for (int i = 0; i < d.Player(side).handCount; ++i)
                field_->CreateSprite(
                    d.PileCardAt(side, kPileHand, i),
                    CardLocation::Make(side, kPileHand, i, false, d.IsLocationVisible(side, kPileHand, i) != 0));
        }
        field_->SyncPiles();
    }

    // One frame (drawn, as some effects end in their Draw); true while a command or a move is still being presented.
    bool Frame()
    {
        ++FrameCounter;
        bool busy = true;
        if (DuelScreen::Get().StepCardMoveRequest() == 0)
            busy = DuelPlayback::Step() != 0;
        TaskRegistry::UpdateAll(pass);
        if (field_)
            field_->Update();
        if (options_.clearScreen)
            ClearScreen();
        TaskRegistry::DrawAll(&screen_, pass);
        if (afterFrame)
            afterFrame();
        effects_.Purge();
        if (options_.chainDisplay)
            chain_.Purge();
        if (options_.markers)
            markers_.Purge();
        return busy || FieldRequestLatch::Current().Pending();
    }

    // Queues one command and runs frames until the playback is idle again with no move
    // pending; the frames taken, -1 past the limit.
    int Present(const DuelLogEntry& e, int limit = 3000)
    {
        DuelLog::PushRaw(e.code, e.a, e.b, e.c);
        for (int frame = 1; frame <= limit; ++frame)
            if (!Frame())
                return frame;
        return -1;
    }

    // The board shows what the duel holds: a sprite with the zone's card on every occupied
    // zone and none on an empty one, and (unless only the zones are asked for) the hands'
    // cards in order and the piles' counts.
    void ExpectBoardFollowsDuel(bool zonesOnly = false)
    {
        DuelState& d = Duel();
        for (int side = 0; side < 2; ++side) {
            for (int zone = 0; zone <= kPileField; ++zone) {
                const CCardSprite* s = field_->SpriteAt(side, zone, 0);
                EXPECT_EQ(s ? s->card : 0, d.PileCardAt(side, zone, 0)) << "side " << side << " zone " << zone;
            }
            if (zonesOnly)
                continue;
            ASSERT_EQ(field_->HandCount(side), d.Player(side).handCount) << "side " << side;
            for (int i = 0; i < d.Player(side).handCount; ++i)
                EXPECT_EQ(field_->SpriteAt(side, kPileHand, i)->card, d.PileCardAt(side, kPileHand, i))
                    << "side " << side << " hand " << i;
            for (int pile = kPileExtra; pile <= kPileBanished; ++pile)
                EXPECT_EQ(field_->PileAt(side, pile)->count, d.PileCount(side, pile))
                    << "side " << side << " pile " << pile;
        }
    }

    // Plays a stream from the test's board, headless or through the duel screen showing the
    // board, and gives the board digest after every command; check(command) runs after every
    // command the duel screen presented.
    using FedCheck = std::function<void(const DuelLogEntry&)>;
    std::vector<std::string> RunFedStream(const FedStream& s, bool animated, const FedCheck& check)
    {
        field_.reset();
        BuildBoard();
        std::vector<std::string> digests;
        if (animated) {
            DuelScreen::Set(&screen);
            ShowDuel();
        } else {
            DuelScreen::Set(&runner_.Screen());
        }
        for (const DuelLogEntry& e : s.commands) {
            SCOPED_TRACE(testing::Message() << "command " << CommandNumber(e.code) << " side " << (e.code >> 15)
                                            << " a " << e.a << " b " << e.b << " c " << e.c);
            if (animated) {
                EXPECT_GT(Present(e), 0);
                check(e);
            } else {
                EXPECT_GT(runner_.Play({e}), 0);
            }
            digests.push_back(TestSupport::BoardDigest(Duel()));
        }
        return digests;
    }

    // Every stream played headless and then through the duel screen: the animated run must
    // leave the same digests as the headless one.
    void ExpectFedStreamsAgree(const std::vector<FedStream>& streams, const FedCheck& check)
    {
        for (const FedStream& s : streams) {
            SCOPED_TRACE(s.what);
            const std::vector<std::string> headless = RunFedStream(s, false, check);
            const std::vector<std::string> animated = RunFedStream(s, true, check);
            ASSERT_EQ(animated.size(), headless.size());
            for (size_t k = 0; k < headless.size(); ++k)
                EXPECT_EQ(animated[k], headless[k]) << "after command " << k;
            TaskRegistry::UpdateAll(1);
            effects_.Purge();
        }
    }

    std::function<void()> afterFrame;
    // The task passes a frame runs: the field's, and for tests of the full-screen effects also
    // the pass the scene runs while its transition covers the screen.
    TaskMask pass = 1;

    PresentationOptions options_;
    TestSupport::SaveLinkStub save_;
    TestSupport::DuelSoundRecorder sounds_;
    TestSupport::HeadlessDuelRunner runner_; // the queue and the record; the screen is set below
    CTaskHolderList effects_;
    CTaskHolderList chain_;
    CPositionEffectList markers_;
    std::unique_ptr<CDuelLifeDisplay> life_;
    std::unique_ptr<CFieldBoard> field_;
    CAnimatedDuelScreen screen{};
};
