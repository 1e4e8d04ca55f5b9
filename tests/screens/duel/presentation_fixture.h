#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/duel_sound_recorder.h"
#include "support/headless_duel_runner.h"

// A named run of commands fed to both presentations from the same board.
struct FedStream {
    const char* what;
    std::vector<DuelLogEntry> commands;
};

// A duel screen with its board, effects and move latch, driven frame by frame as the scene and
// the rules drive it: the pending move stepped first, else the playback; then the tasks, the
// board and the purge. The presentation tests build their boards on it.
class PresentationTest : public DuelScreenTest {
protected:
    PresentationTest()
    {
        FieldRequestLatch::Current() = FieldRequest{};
        DuelEffects::Install(&effects_);
    }
    ~PresentationTest() override
    {
        DuelScreen::Set(nullptr);
        DuelEffects::Install(nullptr);
        FieldRequestLatch::Current() = FieldRequest{};
    }

    // Sprites for every card the duel holds on the field and in the hands; the piles as the
    // duel has them.
    void ShowDuel()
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
        TaskRegistry::DrawAll(&screen_, pass);
        if (afterFrame)
            afterFrame();
        effects_.Purge();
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

    // run(stream, animated) plays a stream from the test's board and gives the board digest
    // after every command; the animated run must leave the same digests as the headless one.
    template <class Run>
    void ExpectFedStreamsAgree(const std::vector<FedStream>& streams, Run run)
    {
        for (const FedStream& s : streams) {
            SCOPED_TRACE(s.what);
            const std::vector<std::string> headless = run(s, false);
            const std::vector<std::string> animated = run(s, true);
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

    TestSupport::SaveLinkStub save_;
    TestSupport::DuelSoundRecorder sounds_;
    TestSupport::HeadlessDuelRunner runner_; // the queue and the record; the screen is set below
    CTaskHolderList effects_;
    CPositionEffectList markers_;
    std::unique_ptr<CFieldBoard> field_;
    CAnimatedDuelScreen screen{};
};
