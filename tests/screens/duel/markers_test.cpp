#include <gtest/gtest.h>

#include <cstring>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/position_effect.h"
#include "support/duel_sound_recorder.h"

namespace {

using CardLocation::Make;

class MarkerTest : public DuelScreenTest {
protected:
    // One frame as the duel screen runs it: update, draw, the board's step, the purge.
    void Frame()
    {
        ++FrameCounter;
        TaskRegistry::UpdateAll(DuelEffectMask::kField);
        field_.Update();
        TaskRegistry::DrawAll(&screen_, DuelEffectMask::kField);
        CTaskHolderList::PurgeAll();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    CPositionEffect* Only() { return list_.Size() == 1 ? static_cast<CPositionEffect*>(list_[0].Get()) : nullptr; }

    TestSupport::DuelSoundRecorder sounds_;
    CFieldBoard field_;
    CPositionEffectList list_;
};

TEST_F(MarkerTest, FindMatchesPileCodePlusIndexAndASecondStartAddsNothing)
{
    EffectList::StartSacrifice(0, 3);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(list_.Find(0, 0, 3), Only());
    EXPECT_EQ(list_.Find(0, 2, 1), Only());
    EXPECT_EQ(list_.Find(1, 3, 0), nullptr);
    EXPECT_EQ(list_.Find(0, 4, 0), nullptr);
    EffectList::StartSacrifice(0, 3);
    list_.StartSacrifice(0, 1, 2);
    EffectList::StartFusion(0, 3, 0);
    EXPECT_EQ(list_.Size(), 1u);
}

TEST_F(MarkerTest, TheTributeMarkerTakesTheZonesDefenceBit)
{
    Duel().Slot(1, 2).state |= 1;
    EffectList::StartSacrifice(1, 2);
    EffectList::StartSacrifice(1, 7); // a spell zone has no position
    EXPECT_EQ(*list_.Find(1, 2, 0)->GetLocation(), Make(1, 2, 0, true, true));
    EXPECT_EQ(*list_.Find(1, 7, 0)->GetLocation(), Make(1, 7, 0, false, true));
}

TEST_F(MarkerTest, HoldingMarkersAreNotBusyAndAReleasedTributeRunsUntil248)
{
    EffectList::StartSacrifice(0, 1);
    Frames(40);
    EXPECT_EQ(Only()->phase, 128);
    EXPECT_EQ(EffectList::AnyRunning(), 0);
    EXPECT_TRUE(sounds_.played.empty());

    EffectList::ReleaseSacrifice(0, 1);
    int busy = 0, alive = 0;
    const uint32_t released = FrameCounter;
    while (list_.Size() > 0 && alive < 100) {
        Frame();
        busy += EffectList::AnyRunning();
        alive += list_.Size() > 0 ? 1 : 0;
    }
    EXPECT_EQ(busy, (248 - 128) / 8 - 1); // t 136 .. 240
    EXPECT_EQ(alive, (384 - 128) / 8);    // t 136 .. 384, drawn at 384
    EXPECT_EQ(sounds_.played,
              (std::vector<TestSupport::DuelSoundRecorder::Played>{{released + 1, DuelSound::kSacrifice}}));
}

TEST_F(MarkerTest, ATributeReleasedBeforeTheHoldPassesItAndSoundsOnceAt136)
{
    EffectList::StartSacrifice(0, 0);
    Frames(8); // t 64
    EffectList::ReleaseSacrifice(0, 0);
    std::vector<int32_t> phases;
    for (int i = 0; i < 12; ++i) {
        Frame();
        phases.push_back(Only()->phase);
        if (Only()->phase == 136)
            EXPECT_EQ(sounds_.played.size(), 1u);
        else if (Only()->phase < 136)
            EXPECT_TRUE(sounds_.played.empty());
    }
    EXPECT_EQ(phases.front(), 72);
    EXPECT_EQ(phases.back(), 160);
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kSacrifice});
}

TEST_F(MarkerTest, ReleaseOnAnEmptyPlacePlaysTheWholeTributeAnimation)
{
    EffectList::ReleaseSacrifice(1, 4);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(EffectList::AnyRunning(), 1);
    int frames = 0;
    while (list_.Size() > 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 384 / 8 + 1); // the purge after the update past 384
    EXPECT_EQ(sounds_.played.size(), 1u);
}

TEST_F(MarkerTest, StopAllRemovesEveryMarkerAtTheNextPurge)
{
    field_.CreateSprite(1, Make(0, 11, 0));
    EffectList::StartSacrifice(0, 0);
    EffectList::StartSacrifice(1, 2);
    EffectList::StartFusion(0, 11, 0);
    EffectList::ReleaseSacrifice(1, 2);
    Frame();
    EXPECT_EQ(list_.Size(), 3u);
    EXPECT_EQ(EffectList::AnyRunning(), 1);
    EffectList::StopAll();
    EXPECT_EQ(EffectList::AnyRunning(), 0);
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(list_.Size(), 0u);
    EXPECT_EQ(EffectList::AnyRunning(), 0);
}

TEST_F(MarkerTest, TheTributeMarkerIsDrawnAt384AndTheFusionMarkerIsNot)
{
    field_.CreateSprite(1, Make(0, 3, 0));
    EffectList::ReleaseSacrifice(0, 0);
    EffectList::StartFusion(0, 3, 0);
    list_.Find(0, 3, 0)->Release();
    Frames(47);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CPositionEffect*>(list_[i].Get())->phase, 376);
    TaskRegistry::UpdateAll(DuelEffectMask::kField);
    EXPECT_EQ(list_[0]->enabled, 1); // tribute: t 384, drawn in this frame's pass
    EXPECT_EQ(list_[1]->enabled, 0); // fusion material: ended before its draw
}

TEST_F(MarkerTest, AFusionMarkerOnAnEmptyPlaceIsNeverDrawnNorBusy)
{
    EffectList::StartFusion(1, 2, 0);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->enabled, 0);
    Only()->Release();
    EXPECT_EQ(EffectList::AnyRunning(), 0); // released, yet ended before its first frame
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(list_.Size(), 0u);
}

TEST_F(MarkerTest, AFusionMarkerFollowsItsHandCardAndLetsGoWhenItDies)
{
    for (int card = 1; card <= 4; ++card)
        field_.CreateSprite(card, Make(0, 11, 0));
    CCardSprite* third = field_.SpriteAt(0, 11, 2);
    EffectList::StartFusion(0, 11, 2);
    auto* marker = static_cast<CFusionMaterialEffect*>(Only());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->priority, 513 + 32);
    EXPECT_EQ(marker->Sprite(), third);

    field_.RemoveSprite(Make(0, 11, 0));
    Frame();
    EXPECT_EQ(marker->priority, 513 + 16);
    EXPECT_EQ(CardLocation::Index(*marker->GetLocation()), 1);
    EXPECT_EQ(list_.Find(0, 11, 1), marker);
    EXPECT_EQ(list_.Find(0, 11, 2), nullptr);

    field_.RemoveSprite(Make(0, 11, 1));
    EXPECT_EQ(marker->Sprite(), nullptr);
    Frames(2); // draws nothing, reads nothing freed
    EXPECT_EQ(CardLocation::Index(*marker->GetLocation()), 1);
}

TEST_F(MarkerTest, TheDuelScreenForwardsTheRulesCalls)
{
    CAnimatedDuelScreen screen;
    field_.CreateSprite(1, Make(1, 11, 0));
    screen.StartSacrificeEffect(0, 2);
    screen.StartFusionEffect(1, 11, 0);
    EXPECT_NE(list_.Find(0, 2, 0), nullptr);
    EXPECT_NE(list_.Find(1, 11, 0), nullptr);
    screen.StopAllEffects();
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(list_.Size(), 0u);
}

TEST_F(MarkerTest, AHoldingTributeMarkerShowsItsCentreAtHalfStrength)
{
    EffectList::StartSacrifice(0, 2);
    const ScreenPoint p = DuelZone::PointWithOffset(0, 2, 0);
    Frames(16);
    ClearScreen();
    Frame(); // held at 128: the centre disc (0xFFA040) at opacity 128, no outer ring yet
    const uint32_t held = PixelAt(p.x, p.y);
    EXPECT_NEAR(static_cast<int>(held >> 16), 0x80, 4);
    EXPECT_NEAR(static_cast<int>(held >> 8 & 0xFF), 0x50, 4);
    EXPECT_EQ(PixelAt(p.x + 28, p.y), 0u); // where the ring would be
}

// Each landed effect class run from its making to its end, released at once where it holds:
// its busy and alive frames and the phases of its sounds against the timing table.
struct Expected {
    int busy = 0;
    int alive = 0;
    std::vector<int32_t> soundPhases;
};

Expected FromTable(const DuelEffectTable::Row& row)
{
    using namespace DuelEffectTable;
    Expected e;
    for (int32_t t = row.start + row.step; t < 4096; t += row.step) {
        const bool alive = row.end == EndTest::UpdateBelow ? t < row.endLimit : t <= row.endLimit;
        if (!alive)
            break;
        ++e.alive;
        if ((row.busy == BusyRule::ReleasedBelow && t < row.busyLimit) ||
            (row.busy == BusyRule::PhaseBelow && t < row.busyLimit))
            ++e.busy;
        for (const Sound& s : row.sounds)
            if (s.cue == Cue::PhaseReached && s.phase == t)
                e.soundPhases.push_back(t);
    }
    return e;
}

TEST_F(MarkerTest, LandedEffectClassesKeepTheTimingTable)
{
    field_.CreateSprite(1, Make(0, 2, 0));
    struct Case {
        const char* name;
        void (*make)();
    };
    const Case cases[] = {
        {"CSacrificeEffect", [] { EffectList::ReleaseSacrifice(0, 2); }},
        {"CFusionMaterialEffect",
         [] {
             EffectList::StartFusion(0, 2, 0);
             EffectList::Stop(0, 2, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DuelEffectTable::Row* row = DuelEffectTable::Find(c.name);
        ASSERT_NE(row, nullptr);
        sounds_.played.clear();
        c.make();
        CPositionEffect* effect = Only();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->phase, row->start);
        EXPECT_EQ(effect->priority, row->priority);
        EXPECT_EQ(effect->mask, row->mask);
        Expected got;
        std::vector<int32_t> phaseAtFrame{effect->phase};
        while (list_.Size() > 0 && got.alive < 1000) {
            TaskRegistry::UpdateAll(DuelEffectMask::kField);
            ++FrameCounter;
            if (effect->enabled) {
                ++got.alive;
                got.busy += effect->IsEnabled() ? 1 : 0;
                phaseAtFrame.push_back(effect->phase);
            }
            for (const auto& p : sounds_.played)
                if (p.frame == FrameCounter - 1)
                    got.soundPhases.push_back(effect->phase);
            sounds_.played.clear();
            CTaskHolderList::PurgeAll();
        }
        const Expected want = FromTable(*row);
        EXPECT_EQ(got.busy, want.busy);
        EXPECT_EQ(got.alive, want.alive);
        EXPECT_EQ(got.soundPhases, want.soundPhases);
    }
}

} // namespace
