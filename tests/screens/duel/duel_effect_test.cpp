#include "screens/duel/duel_effect.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/task.h"
#include "duel_screen_fixture.h"
#include "game/duel_transition.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_sound_recorder.h"

namespace {

// A full-screen effect of a fixed length: asks for the transition when made and opens it again
// when its run ends, as the real ones do.
class TimedFullScreenEffect : public CDuelEffect {
public:
    explicit TimedFullScreenEffect(int32_t frames)
        : CDuelEffect(DuelEffectMask::kFullScreen, 0, nullptr, 0, 0), frames_(frames)
    {
        requested = FullScreenEffect::RequestTransition();
    }
    void Update() override
    {
        if (++phase >= frames_) {
            enabled = 0;
            FullScreenEffect::EndTransition();
        }
    }
    bool requested;

private:
    int32_t frames_;
};

class DuelEffectTest : public DuelScreenTest {
protected:
    DuelEffectTest() { DuelEffects::Install(&effects_); }
    ~DuelEffectTest() override { DuelEffects::Install(nullptr); }

    CTaskHolderList effects_;
};

TEST_F(DuelEffectTest, FirstFullScreenEffectAsksForTheTransitionAndTheFirstToEndOpensIt)
{
    CDuelTransition transition;
    auto* a = new TimedFullScreenEffect(2);
    auto* b = new TimedFullScreenEffect(5);
    AddDuelEffect(a);
    AddDuelEffect(b);
    EXPECT_TRUE(a->requested);
    EXPECT_FALSE(b->requested);
    EXPECT_TRUE(transition.requestedDirection);
    EXPECT_EQ(transition.kind, CDuelTransition::kCentreDimmed);
    EXPECT_EQ(transition.step, 32);

    TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen);
    EXPECT_TRUE(transition.requestedDirection);
    TaskRegistry::UpdateAll(DuelEffectMask::kFullScreen); // a ends
    EXPECT_FALSE(transition.requestedDirection);
    EXPECT_TRUE(IsAnyDuelEffectAlive()); // b still runs
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(effects_.Size(), 1u);
}

TEST_F(DuelEffectTest, NoTransitionMeansNoRequest)
{
    TimedFullScreenEffect effect(1);
    EXPECT_FALSE(effect.requested);
    FullScreenEffect::EndTransition(); // nothing to open
}

// A task whose busy answer is its own, apart from its enabled byte.
class BusyFlagTask : public CTask {
public:
    BusyFlagTask() : CTask(DuelEffectMask::kField) {}
    bool IsEnabled() const override { return busy; }
    bool busy = false;
};

TEST_F(DuelEffectTest, AliveReadsIsEnabledWhileThePurgeReadsTheByte)
{
    auto* t = new BusyFlagTask;
    AddDuelEffect(t);
    EXPECT_FALSE(IsAnyDuelEffectAlive()); // enabled byte set, not busy
    t->busy = true;
    EXPECT_TRUE(IsAnyDuelEffectAlive());
    t->enabled = 0; // over, though it still answers busy until the purge drops it
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(effects_.Size(), 0u);
    EXPECT_FALSE(IsAnyDuelEffectAlive());
}

TEST_F(DuelEffectTest, AFailedAllocationAddsNothingToWaitFor)
{
    AddDuelEffect(static_cast<CTask*>(nullptr));
    AddDuelEffect(CTaskHolder{});
    EXPECT_EQ(effects_.Size(), 0u);
    EXPECT_FALSE(IsAnyDuelEffectAlive());
}

TEST_F(DuelEffectTest, CardMoveSoundsByKind)
{
    TestSupport::DuelSoundRecorder sounds;
    CAnimatedDuelScreen screen;
    for (int kind : {6, 7, 9, 25, 0, 8, 26, -1})
        screen.PlayCardMoveSound(kind);
    EXPECT_EQ(sounds.Handles(), (std::vector<SoundHandle>{DuelSound::kCardOpen, DuelSound::kCardMove,
                                                          DuelSound::kDamage, DuelSound::kEquip}));
}

TEST_F(DuelEffectTest, CardPictureTurnsByOwnerAndPosition)
{
    struct Row {
        int localSide;
        uint16_t location;
        int32_t o;
        int32_t priority;
    };
    const Row rows[] = {
        {0, CardLocation::Make(0, 2, 0), 0, 272},       {0, CardLocation::Make(0, 2, 0, true), 1, 272},
        {0, CardLocation::Make(1, 2, 0), 2, 272},       {0, CardLocation::Make(1, 2, 0, true), 3, 272},
        {1, CardLocation::Make(1, 2, 0), 0, 272},       {1, CardLocation::Make(0, 2, 0, true), 3, 272},
        {0, CardLocation::Make(0, 11, 3), 0, 513 + 48},
    };
    for (const Row& r : rows) {
        Duel().mode = r.localSide;
        EXPECT_EQ(DuelEffectCards::QuarterTurns(r.location), r.o) << r.location;
        EXPECT_EQ(DuelEffectCards::PriorityOver(r.location, 272), r.priority) << r.location;
    }
}

TEST_F(DuelEffectTest, CardPictureOfAHandCardIsHalfSizeAndOfAFieldCardMini)
{
    CCardPictureCache cache;
    cache.SetCard(3);
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    CSurface* hand = DuelEffectCards::Picture(cache, CardLocation::Make(0, 11, 0));
    ASSERT_NE(hand, nullptr);
    int32_t w = 0, h = 0;
    hand->GetSize(w, h);
    EXPECT_EQ(w, s.fullWidth / 2);
    CSurface* defence = DuelEffectCards::Picture(cache, CardLocation::Make(0, 2, 0, true));
    ASSERT_NE(defence, nullptr);
    defence->GetSize(w, h);
    EXPECT_EQ(w, s.miniHeight);
    EXPECT_EQ(h, s.miniWidth);
}

TEST(DuelEffectTable, EveryRowIsWellFormedAndNamedOnce)
{
    for (int i = 0; i < DuelEffectTable::kRowCount; ++i) {
        const DuelEffectTable::Row& r = DuelEffectTable::kRows[i];
        EXPECT_EQ(DuelEffectTable::Find(r.name), &r) << r.name;
        EXPECT_TRUE(r.mask == 1 || r.mask == 2 || r.mask == 3 || r.mask == 4) << r.name;
        if (r.layoutFile)
            EXPECT_EQ(std::strncmp(r.layoutFile, "duel/", 5), 0) << r.name;
    }
    EXPECT_EQ(DuelEffectTable::kRowCount, 28);
    EXPECT_EQ(DuelEffectTable::Find("CNoSuchEffect"), nullptr);
}

} // namespace
