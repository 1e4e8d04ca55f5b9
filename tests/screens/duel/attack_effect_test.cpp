#include "screens/duel/attack_effect.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/frame_counter.h"
#include "duel/rules/engine/duel_help.h"
#include "duel_screen_fixture.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "support/duel_sound_recorder.h"
#include "support/scripted_input.h"
#include "ui/number_counter.h"

namespace {

using CardLocation::Make;

constexpr uint32_t kMarkerColour = 0xFFD020; // the writer's attack marker
constexpr uint32_t kStreakColour = 0xFFFFFF;
constexpr uint32_t kShineColour = 0x606060;

class TwoCounters : public IDuelLifeCounters {
public:
    TwoCounters() { CAttackEffect::SetLifeCounters(this); }
    ~TwoCounters() override { CAttackEffect::SetLifeCounters(nullptr); }
    CNumberCounter* LifeCounter(int side) override { return side == 0 || side == 1 ? &counters[side] : nullptr; }
    CNumberCounter counters[2];
};

class AttackTest : public DuelScreenTest {
protected:
    AttackTest()
    {
        Duel().Player(0).lifePoints = 8000;
        Duel().Player(1).lifePoints = 8000;
    }

    // One frame as the duel screen's field pass runs it.
    void Frame()
    {
        ++FrameCounter;
        effect_.Update();
        ClearScreen();
        effect_.Draw(&screen_);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A face-up monster in attack position with its sprite at rest.
    void Monster(int side, int zone)
    {
        board_.Monster(side, zone, DuelScreenTest::Monster(1500, 1000));
        field_.CreateSprite(1, Make(side, 0, zone, false, true));
    }
    ScreenPoint ZonePoint(int side, int zone) { return DuelZone::PointWithOffset(side, 0, zone); }
    // A computer's attack from zone 2 of side 0 on zone 3 of side 1 (target -1: direct).
    void ComputerAttack(int side, int target)
    {
        CAttackEffect::Start(side);
        CAttackEffect::Aim(2);
        CAttackEffect::SetTarget(target < 0 ? -1 : 1 - side, target);
    }

    TestSupport::DuelSoundRecorder sounds_;
    CFieldBoard field_;
    CAttackEffect effect_;
    TwoCounters counters_;
};

TEST_F(AttackTest, AComputerAttackTurnsFliesAndBurstsThenRestsInStateFive)
{
    ComputerAttack(0, 3);
    EXPECT_EQ(effect_.state, AttackState::Attacking);
    EXPECT_EQ(effect_.defendingSide, 1);
    EXPECT_EQ(effect_.targetZone, 3);
    const struct {
        int frame;
        int32_t counter;
        AttackState state;
    } steps[] = {{0, 0, AttackState::Attacking},    {8, 128, AttackState::Attacking}, {16, 256, AttackState::Attacking},
                 {31, 496, AttackState::Attacking}, {32, 512, AttackState::Done},     {40, 512, AttackState::Done}};
    int frame = 0;
    for (const auto& s : steps) {
        while (frame < s.frame)
            Frame(), ++frame;
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(effect_.counter, s.counter);
        EXPECT_EQ(effect_.state, s.state);
        EXPECT_EQ(CAttackEffect::IsBusy(), s.state == AttackState::Attacking);
    }
    // "attack.wav" once, on the flight's first frame (counter 144).
    ASSERT_EQ(sounds_.played.size(), 1u);
    EXPECT_EQ(sounds_.played[0], (TestSupport::DuelSoundRecorder::Played{9, DuelSound::kAttack}));
}

TEST_F(AttackTest, TheEffectKeepsItsRowOfTheTimingTable)
{
    using namespace DuelEffectTable;
    const Row* row = Find("CAttackEffect");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(effect_.mask, row->mask);
    EXPECT_EQ(effect_.priority, row->priority);
    EXPECT_EQ(row->busy, BusyRule::States);
    EXPECT_FALSE(effect_.IsEnabled()); // idle at construction
    // The attack sound at its counter, the damage sound on the damage state's first frame.
    Monster(1, 3);
    ComputerAttack(0, 3);
    std::vector<int32_t> attackCounters;
    for (int i = 0; i < 32; ++i) {
        sounds_.played.clear();
        Frame();
        if (!sounds_.played.empty())
            attackCounters.push_back(effect_.counter);
    }
    ASSERT_EQ(row->sounds[0].handle, DuelSound::kAttack);
    EXPECT_EQ(attackCounters, std::vector<int32_t>{row->sounds[0].phase});
    CAttackEffect::ShowDamage(0, 0, 0, 2);
    sounds_.played.clear();
    Frame();
    ASSERT_EQ(row->sounds[1].handle, DuelSound::kDamage);
    EXPECT_EQ(sounds_.Handles(), std::vector<SoundHandle>{DuelSound::kDamage});
    EXPECT_EQ(effect_.counter, row->sounds[1].phase + 8); // played in the Update that saw it
}

TEST_F(AttackTest, APointerFollowedForEightFramesStartsTheFlightAtOnce)
{
    for (int followed : {8, 12, 3}) {
        SCOPED_TRACE(followed);
        CAttackEffect::Start(0);
        CAttackEffect::Aim(2);
        CAttackEffect::FollowPointer();
        Frames(followed);
        EXPECT_EQ(effect_.state, AttackState::FollowingPointer);
        EXPECT_EQ(effect_.counter, std::min(16 * followed, 128));
        CAttackEffect::Aim(2); // the command aims again: the turn already made stays
        EXPECT_EQ(effect_.state, AttackState::AttackerChosen);
        CAttackEffect::SetTarget(1, 3);
        const int turnLeft = (128 - std::min(16 * followed, 128)) / 16;
        Frames(turnLeft + 8);
        EXPECT_EQ(effect_.counter, 256);
        Frames(16);
        EXPECT_EQ(effect_.state, AttackState::Done);
        CAttackEffect::Rearm();
        EXPECT_EQ(effect_.state, AttackState::Armed);
        EXPECT_EQ(effect_.attackerZone, -1);
        EXPECT_EQ(effect_.targetZone, -1);
    }
}

TEST_F(AttackTest, TheFollowingMarkerTurnsFromUpTowardThePointerOverEightFrames)
{
    Monster(0, 2);
    const ScreenPoint a = ZonePoint(0, 2);
    TestSupport::ScriptedInput input({{.mouse = {a.x + 200, a.y}}});
    CAttackEffect::Start(0);
    CAttackEffect::Aim(2);
    CAttackEffect::FollowPointer();
    Frame(); // counter 16: an eighth of the quarter turn, the head still up
    EXPECT_EQ(PixelAt(a.x, a.y - 10), kMarkerColour);
    Frames(7); // a quarter turn: the head points sideways
    EXPECT_EQ(PixelAt(a.x, a.y - 10), 0u);
    EXPECT_TRUE(PixelAt(a.x + 10, a.y) == kMarkerColour || PixelAt(a.x - 10, a.y) == kMarkerColour);
}

TEST_F(AttackTest, ShowDamageByFlagsLossesAndTarget)
{
    struct Counted {
        int32_t delta;
        int32_t zone;
    };
    const struct {
        const char* what;
        int target; // -1 direct
        int32_t loss0, loss1;
        uint32_t flags0, flags1;
        int shineFrames;
        std::optional<Counted> counter0, counter1;
        bool damageSound;
        bool defenderShakes, attackerShakes;
    } cases[] = {
        {"nothing happens: shine", 3, 0, 0, 0, 0, 32, {}, {}, false, false, false},
        {"target destroyed", 3, 0, 0, 0, 0x02, 0, {}, {}, true, true, false},
        {"target hit by bits 2-4: shine, then the shake", 3, 0, 0, 0, 0x10, 32, {}, {}, true, true, false},
        {"bits 2-4 of 3 hit nothing", 3, 0, 0, 0, 0x0C, 32, {}, {}, false, false, false},
        {"defender loses", 3, 0, 500, 0, 0, 0, {}, Counted{-500, 3}, false, false, false},
        {"destroyed and loses: no damage sound", 3, 0, 700, 0, 0x02, 0, {}, Counted{-700, 3}, false, true, false},
        {"attacker loses", 3, 300, 0, 0, 0, 32, Counted{-300, 2}, {}, false, false, false},
        {"attacker bounces off and is hit", 3, 0, 0, 0x02, 0, 32, {}, {}, true, false, true},
        {"loss counted on the other side", 3, 0, 400, 0, 0x08, 0, Counted{-400, -1}, {}, false, false, false},
        {"bit 4: no zone", 3, 0, 400, 0, 0x10, 0, {}, Counted{-400, -1}, false, true, false},
        {"direct attack", -1, 0, 1200, 0, 0, 0, {}, Counted{-1200, -1}, false, false, false},
        {"direct attack, flags of a hit ignored", -1, 0, 0, 0, 0x02, 0, {}, {}, false, false, false},
    };
    Monster(0, 2);
    Monster(1, 3);
    CCardSprite* attackerSprite = field_.SpriteAt(0, 0, 2);
    CCardSprite* targetSprite = field_.SpriteAt(1, 0, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sounds_.played.clear();
        for (CNumberCounter& n : counters_.counters)
            n.StopCount();
        attackerSprite->SetAnimation(SpriteAnimation::None, 0);
        targetSprite->SetAnimation(SpriteAnimation::None, 0);
        ComputerAttack(0, c.target);
        Frames(32);
        sounds_.played.clear();
        CAttackEffect::ShowDamage(c.loss0, c.loss1, c.flags0, c.flags1);
        EXPECT_EQ(effect_.state, c.shineFrames ? AttackState::Shine : AttackState::Damage);
        EXPECT_TRUE(CAttackEffect::IsBusy());
        Frames(c.shineFrames);
        EXPECT_EQ(effect_.state, AttackState::Damage);
        EXPECT_EQ(effect_.counter, 0);
        Frame();
        for (int side = 0; side < 2; ++side) {
            const std::optional<Counted>& want = side == 0 ? c.counter0 : c.counter1;
            const CNumberCounter& got = counters_.counters[side];
            EXPECT_EQ(got.Delta(), want ? want->delta : 0) << side;
            if (want) {
                EXPECT_EQ(got.Zone(), want->zone) << side;
                EXPECT_TRUE(got.IsHeld()) << side;
            }
        }
        EXPECT_EQ(sounds_.Handles(),
                  c.damageSound ? std::vector<SoundHandle>{DuelSound::kDamage} : std::vector<SoundHandle>{});
        EXPECT_EQ(targetSprite->animState, c.defenderShakes ? 2 : 0);
        EXPECT_EQ(attackerSprite->animState, c.attackerShakes ? 2 : 0);
        if (c.defenderShakes)
            EXPECT_EQ(targetSprite->animTimer, 256);
        Frames(30);
        EXPECT_EQ(effect_.state, AttackState::Damage);
        Frame();
        EXPECT_EQ(effect_.state, AttackState::Finished);
        EXPECT_FALSE(CAttackEffect::IsBusy());
        EXPECT_EQ(sounds_.played.size(), c.damageSound ? 1u : 0u); // once only
    }
}

TEST_F(AttackTest, OutsideArgumentsChangeNothing)
{
    CAttackEffect::Start(0);
    CAttackEffect::Aim(1);
    const auto snapshot = [&] {
        return std::tuple(effect_.state, effect_.counter, effect_.attackingSide, effect_.attackerZone,
                          effect_.defendingSide, effect_.targetZone);
    };
    const auto before = snapshot();
    const std::function<void()> calls[] = {
        [] { CAttackEffect::Start(2); },        [] { CAttackEffect::Start(-1); },
        [] { CAttackEffect::Aim(5); },          [] { CAttackEffect::Aim(-1); },
        [] { CAttackEffect::SetTarget(1, 5); }, [] { CAttackEffect::SetTarget(1, -2); },
        [] { CAttackEffect::SetTarget(2, 1); }, [] { CAttackEffect::SetTarget(7, -1); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        calls[i]();
        EXPECT_EQ(snapshot(), before) << i;
    }
    Frame(); // and draws as before
}

TEST_F(AttackTest, WithoutAnEffectTheFunctionsDoNothing)
{
    // A second effect replaces the first as the current one; once it goes there is none.
    {
        CAttackEffect other;
        EXPECT_EQ(CAttackEffect::Current(), &other);
    }
    EXPECT_EQ(CAttackEffect::Current(), nullptr);
    CAttackEffect::Start(0);
    CAttackEffect::Aim(2);
    CAttackEffect::FollowPointer();
    CAttackEffect::SetTarget(1, 3);
    CAttackEffect::ShowDamage(100, 100, 2, 2);
    CAttackEffect::Rearm();
    CAttackEffect::Stop();
    EXPECT_FALSE(CAttackEffect::IsBusy());
    EXPECT_EQ(effect_.state, AttackState::Idle);
}

TEST_F(AttackTest, ReadyMarkersOnlyWhereAMonsterMayStillAttack)
{
    for (int zone : {0, 1, 2, 3})
        Monster(0, zone);
    Duel().Player(0).attackedMask = 1u << 1;                          // zone 1 has attacked
    Duel().Slot(0, 2).flags |= kZoneNoAttack;                         // zone 2 may not attack
    field_.SpriteAt(0, 0, 3)->SetLocation(Make(0, 0, 3, true, true)); // zone 3 turning to defence
    DuelHelp::SetTopic(77);
    CAttackEffect::Start(0);
    Frame();
    EXPECT_EQ(DuelHelp::Topic(), 77); // asking about zone 2 must not change what the help shows
    const auto marked = [&](int side, int zone) {
        return PixelAt(ZonePoint(side, zone).x, ZonePoint(side, zone).y) != 0;
    };
    EXPECT_TRUE(marked(0, 0));
    EXPECT_FALSE(marked(0, 1));
    EXPECT_FALSE(marked(0, 2));
    EXPECT_FALSE(marked(0, 3));
    EXPECT_FALSE(marked(0, 4)); // empty
    // Translucent, pointing up.
    const ScreenPoint p = ZonePoint(0, 0);
    EXPECT_NE(PixelAt(p.x, p.y - 15), 0u);
    EXPECT_NE(PixelAt(p.x, p.y - 15), kMarkerColour);
    EXPECT_EQ(PixelAt(p.x, p.y + 19), 0u);
    CAttackEffect::Stop();
    Frame();
    EXPECT_FALSE(marked(0, 0));
}

TEST_F(AttackTest, TheOpponentsMarkersPointDownAndTheAttackerLeavesItsZone)
{
    Monster(1, 0);
    Monster(1, 2);
    CAttackEffect::Start(1);
    Frame();
    const ScreenPoint p = ZonePoint(1, 0);
    EXPECT_EQ(PixelAt(p.x, p.y - 19), 0u);
    EXPECT_NE(PixelAt(p.x, p.y + 15), 0u);
    CAttackEffect::Aim(2);
    CAttackEffect::SetTarget(0, -1);
    Frames(32); // landed
    const ScreenPoint a = ZonePoint(1, 2);
    EXPECT_EQ(PixelAt(a.x, a.y), 0u);
    EXPECT_NE(PixelAt(p.x, p.y), 0u);
}

TEST_F(AttackTest, ADirectAttackLandsOnTheOpponentsEdge)
{
    const struct {
        int localSide;
        int attacker;
        int y;
    } cases[] = {{0, 0, 64}, {0, 1, 536}, {1, 1, 64}, {1, 0, 536}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attacker + 2 * c.localSide);
        Duel().mode = c.localSide;
        ComputerAttack(c.attacker, -1);
        Frames(24); // counter 384: the streak and the burst opaque at the target
        EXPECT_EQ(PixelAt(525, c.y), kStreakColour);
        EXPECT_EQ(PixelAt(525, 600 - c.y), 0u);
        Frames(8);
        EXPECT_EQ(effect_.state, AttackState::Done);
        CAttackEffect::ShowDamage(c.attacker == 0 ? 0 : 900, c.attacker == 0 ? 900 : 0, 0, 0);
        EXPECT_EQ(effect_.state, AttackState::Damage);
    }
}

TEST_F(AttackTest, TheShineCrossesTheTargetCardInsideItsRectangle)
{
    for (bool defence : {false, true}) {
        SCOPED_TRACE(defence);
        ComputerAttack(0, 3);
        Frames(32);
        CAttackEffect::ShowDamage(0, 0, 0, defence ? 1 : 0);
        Frames(8); // counter 128: the band over the card's middle
        const ScreenPoint t = ZonePoint(1, 3);
        EXPECT_EQ(PixelAt(t.x, t.y), kShineColour);
        const int halfHeight = (defence ? options_.miniWidth : options_.miniHeight) / 2;
        EXPECT_EQ(PixelAt(t.x, t.y - halfHeight), kShineColour);
        EXPECT_EQ(PixelAt(t.x, t.y - halfHeight - 1), 0u);
        Frames(8); // counter 256: the band has crossed
        EXPECT_EQ(PixelAt(t.x, t.y), 0u);
        Frames(16);
        EXPECT_EQ(effect_.state, AttackState::Damage);
    }
}

TEST_F(AttackTest, TheRulesAttackCallsReachTheEffect)
{
    CAnimatedDuelScreen screen;
    screen.StartAttackEffect(1);
    EXPECT_EQ(effect_.state, AttackState::Armed);
    EXPECT_EQ(effect_.attackingSide, 1);
    EXPECT_EQ(effect_.defendingSide, 0);
    screen.AimAttack(3);
    EXPECT_EQ(effect_.state, AttackState::AttackerChosen);
    EXPECT_EQ(effect_.attackerZone, 3);
    screen.StrikeAttack();
    EXPECT_EQ(effect_.state, AttackState::FollowingPointer);
    screen.AimAttack(9);
    EXPECT_EQ(effect_.attackerZone, 3);
}

} // namespace
