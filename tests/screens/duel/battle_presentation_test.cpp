#include "screens/duel/battle_presentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/frame_counter.h"
#include "app/task.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "golden_image.h"
#include "presentation_fixture.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_location.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_board.h"
#include "screens/duel/move_request.h"
#include "screens/duel/position_effect.h"
#include "support/duel_data_writer.h"
#include "support/duel_sound_recorder.h"
#include "support/headless_duel_runner.h"
#include "support/layout_writer.h"

namespace {

using TestSupport::BoardDigest;

constexpr uint16_t kSide1 = 0x8000;

int g_musicCalls = 0;
void CountMusic() { ++g_musicCalls; }

// A duel screen with its board, effects, markers, chain display, attack effect and life panels,
// driven frame by frame as the scene and the rules drive it.
class BattlePresentationTest : public PresentationTest {
protected:
    BattlePresentationTest()
        : PresentationTest({.chainDisplay = true, .markers = true, .lifePanels = true, .clearScreen = true})
    {
        for (uint16_t& m : monsters)
            m = Monster(1500, 2000);
        spell = cards_.Spell(1700);
        DuelMusicLink::Set(&CountMusic);
        g_musicCalls = 0;
    }
    ~BattlePresentationTest() override { DuelMusicLink::Set(nullptr); }

    // Side 0: an attack-position monster in zone 0, a face-down defender in zone 1, a face-down
    // spell in zone 5 and two hand cards; side 1: a monster in zone 0 and a face-down one in
    // zone 2. The battle records hold an attack of 1500 on 1000 (side 0 attacks).
    void BuildBoard() override
    {
        DuelState& d = Duel();
        d.ClearRecords();
        d.mode = 0;
        d.rng.Seed(77);
        TestSupport::Board place(d);
        place.Monster(0, 0, monsters[0], true, false);
        place.Monster(0, 1, monsters[1], false, true);
        place.SpellTrap(0, 5, spell, false);
        place.ToPile(0, kPileHand, monsters[2]);
        place.ToPile(0, kPileHand, monsters[3]);
        place.Monster(1, 0, monsters[4], true, false);
        place.Monster(1, 2, monsters[5], false, true);
        for (int s : {0, 1})
            d.Player(s).lifePoints = 4000;
        d.damageRecords[0] = {0, monsters[0], 1500, 2000, 0};
        d.damageRecords[1] = {1, monsters[4], 1000, 2000, 0};
        d.battleFlags = 0;
        for (int s : {0, 1})
            life_->counters[s].SetValue(d.Player(s).lifePoints);
    }

    // The board with the attack display armed for side 0.
    void ShowDuel() override
    {
        PresentationTest::ShowDuel();
        CAttackEffect::Start(0);
    }

    // Frames until the pending command is taken and shown, at most n; for pictures in the middle.
    void Push(const DuelLogEntry& e) { DuelLog::PushRaw(e.code, e.a, e.b, e.c); }

    int Step() const { return DuelProgress::Step(Duel()); }
    bool Busy() const { return DuelProgress::Busy(Duel()); }
    int Life(int side) const { return Duel().Player(side).lifePoints; }
    CNumberCounter& Counter(int side) { return life_->counters[side]; }

    uint16_t monsters[8]{};
    uint16_t spell = 0;
    CAttackEffect attack_;
};

// ---------------------------------------------------------------- one duel, two presenters

using Stream = FedStream;

std::vector<Stream> Streams()
{
    return {
        {"a monster attack and its damage, a rearm, a direct attack and bad words",
         {
             {51, 0, 0, 0},        // zone 0 on side 1's zone 0
             {49, 0, 500, 6 << 8}, // side 1 loses 500, its card destroyed
             {kSide1 | 67, 500, 0, 1},
             {86, 0, 0, 0},
             {52, 0, 0, 0},
             {49, 0, 1500, 4 << 8},
             {kSide1 | 67, 1500, 0, 0},
             {86, 0, 0, 0},
             {246, 0, 0, 0},
             {246, 9, 0, 0},  // no zone 9
             {51, 7, 0, 0},   // no attacker zone 7
             {51, 0, 5, 0},   // no target zone 5
             {51, 0, 0, 3},   // no target side 2
             {52, 300, 0, 0}, // no zone 300
             {86, 0, 0, 0},
         }},
        {"damage negated before the count",
         {
             {51, 0, 0, 1}, // c = 1: side 0's own zone 0 named as the target
             {51, 0, 0, 2},
             {49, 0, 500, 6 << 8},
             {234, 0, 0, 0},
             {86, 0, 0, 0},
         }},
        {"life points gained and lost, past zero and past the top",
         {
             {66, 500, 0, 1},
             {67, 1234, 0, 0},
             {kSide1 | 67, 9000, 0, 1}, // more than side 1 has
             {kSide1 | 66, 65535, 0, 0},
             {kSide1 | 66, 65535, 0, 0}, // clamped at the top
             {66, 0, 0, 0},
             {234, 0, 0, 0},
         }},
        {"chain links added and removed, and bad numbers",
         {
             {10, 0, 1, 0},
             {kSide1 | 10, 2, 2, 0},
             {10, 5, 2, 0},  // link 2 shown already
             {10, 5, 0, 0},  // no link 0
             {10, 5, 17, 0}, // past the chain's end
             {10, 40, 3, 0}, // no place 40
             {11, 0, 2, 0},
             {11, 0, 0, 0}, // by place
             {11, 0, 9, 0}, // not shown
             {11, 0, 99, 0},
             {11, 70, 0, 0},
         }},
        {"tribute and fusion markers started, released and stopped",
         {
             {87, 0, 0, 0},
             {88, 0, 0, 0},
             {87, 1, 0, 0},
             {88, 1, 1, 0}, // zone 1 + 1: a released marker where none stood
             {89, 0, 1, 0},
             {89, 11, 1, 0}, // a hand card
             {90, 11, 1, 0},
             {90, 0, 1, 0},
             {87, 12, 0, 0},
             {88, 10, 5, 0},
             {89, 11, 300, 0},
             {89, 7, 9, 0},
             {90, 30, 0, 0},
             {88, 1, 0, 0}, // releases the held marker of zone 1
         }},
        {"positions turned and cards flipped",
         {
             {127, 0, 0, 0},          // only turned
             {127, 1, 1, 1},          // turned over, announced
             {127, 0, 1, 5},          // the face-up card turned face down: reset
             {kSide1 | 127, 2, 0, 1}, // announced turn of a face-down card
             {127, 3, 0, 0},          // an empty zone
             {127, 20, 1, 0},         // no zone 20
             {128, 5, 0, 1},          // the spell flips face up
             {128, 5, 0, 2},          // and face down, with the zone flag
             {128, 1, 1, 0x100},      // picture only
             {128, 4, 0, 0},          // an empty zone
             {kSide1 | 145, 2, 0, 0}, // a flip summon
             {kSide1 | 145, 2, 0, 0}, // already face up
             {145, 4, 0, 0},          // an empty zone
             {145, 99, 0, 0},         // no zone 99
         }},
    };
}

using TwoPresentersBattle = BattlePresentationTest;

TEST_F(TwoPresentersBattle, FedStreamsLeaveTheSameDuelAfterEveryCommand)
{
    ExpectFedStreamsAgree(Streams(), [&](const DuelLogEntry&) {
        for (int side : {0, 1}) {
            // Nothing counts once a command is over, and the panels show the duel's life
            // points (a held battle amount waits uncounted).
            EXPECT_FALSE(Counter(side).IsBusy()) << "side " << side;
            EXPECT_EQ(Counter(side).Value(), Life(side)) << "side " << side;
        }
        ExpectBoardFollowsDuel(true);
    });
}

// ---------------------------------------------------------------- frames of single handlers

class BattleFramesTest : public BattlePresentationTest {
protected:
    BattleFramesTest()
    {
        BuildBoard();
        DuelScreen::Set(&screen);
        ShowDuel();
    }
    // The calls a command took: the frames in which it was still busy after its call, plus the
    // call that finished it.
    int Calls(const DuelLogEntry& e)
    {
        int busy = 0;
        afterFrame = [&] { busy += Busy() ? 1 : 0; };
        Present(e);
        afterFrame = nullptr;
        return busy + 1;
    }
};

TEST_F(BattleFramesTest, ChainLinkAddTakesFiveCallsWithAMarkerAndOneWithout)
{
    struct Row {
        DuelLogEntry command;
        int calls;
        size_t markers;
    };
    const Row rows[] = {
        {{10, 0, 1, 0}, 5, 1}, {{10, 5, 1, 0}, 1, 1},                         // link 1 shown already
        {{10, 5, 2, 0}, 5, 2}, {{10, 5, 0, 0}, 1, 2}, {{10, 16, 3, 0}, 1, 2}, // not a place of the board
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "a " << r.command.a << " b " << r.command.b);
        EXPECT_EQ(Calls(r.command), r.calls);
        EXPECT_EQ(chain_.Size(), r.markers);
    }
    // Removing a marker at rest waits for it to close.
    for (int i = 0; i < 32; ++i)
        Frame();
    EXPECT_EQ(Calls({11, 0, 2, 0}), 17) << "16 frames of closing after the first call";
    for (int i = 0; i < 32; ++i)
        Frame();
    EXPECT_EQ(chain_.Size(), 1u);
}

TEST_F(BattleFramesTest, ChangePositionTogglesThePositionAndTheFaceOnlyWithBitZero)
{
    struct Row {
        int zone, b, c;
        bool defenceAfter, faceUpAfter, flagged;
    };
    const Row rows[] = {
        {0, 0, 0, true, true, false}, // attack to defence, still face up
        {0, 0, 1, false, true, false},
        {1, 1, 0, false, true, false}, // the set defender turned over into attack
        {1, 1, 1, true, false, true},  // and back, announced: face down, zone flagged
    };
    DuelState& d = Duel();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zone " << r.zone << " b " << r.b << " c " << r.c);
        const uint16_t before = d.Slot(0, r.zone).state;
        std::vector<int> latched;
        std::vector<uint16_t> states;
        afterFrame = [&] {
            const FieldRequest& q = FieldRequestLatch::Current();
            if (q.Pending())
                latched.push_back(q.KindOf());
            states.push_back(d.Slot(0, r.zone).state);
        };
        Present({127, static_cast<uint16_t>(r.zone), static_cast<uint16_t>(r.b), static_cast<uint16_t>(r.c)});
        afterFrame = nullptr;
        const FieldSlot& s = d.Slot(0, r.zone);
        EXPECT_EQ((s.state & kSlotDefence) != 0, r.defenceAfter);
        EXPECT_EQ((s.state & kSlotFaceUp) != 0, r.faceUpAfter);
        EXPECT_EQ((s.flags & 2) != 0, r.flagged);
        ASSERT_FALSE(latched.empty());
        EXPECT_EQ(latched.front(), FieldRequest::kTurn);
        // The duel changes after the turn has played: the state stays until the last frames.
        ASSERT_GE(states.size(), 3u);
        EXPECT_EQ(states[states.size() - 3], before);
        const CCardSprite* sprite = field_->SpriteAt(0, r.zone, 0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ((sprite->GetLocation() & 0x4000) != 0, r.defenceAfter) << "the sprite ends turned";
        d.Slot(0, r.zone).flags = 0;
    }
}

TEST_F(BattleFramesTest, FlipCardTurnsTheFaceUnlessOnlyThePictureIsAsked)
{
    DuelState& d = Duel();
    const uint32_t serial = d.faceUpSerial;
    Present({128, 5, 0, 0});
    EXPECT_TRUE(d.Slot(0, 5).state & kSlotFaceUp);
    EXPECT_EQ(d.Slot(0, 5).faceUpSerial, serial);
    EXPECT_EQ(d.faceUpSerial, serial + 1);
    Present({128, 5, 0, 0x100}); // the picture only: the duel keeps the face
    EXPECT_TRUE(d.Slot(0, 5).state & kSlotFaceUp);
    Present({128, 5, 0, 2});
    EXPECT_FALSE(d.Slot(0, 5).state & kSlotFaceUp);
    EXPECT_TRUE(d.Slot(0, 5).flags & 2);
}

// The damage step turns an attacked face-down monster face up (the rules' flip, with or
// without its flip trigger): the board shows that card's face where the back was, still in
// defence, and a look at it shows the card.
TEST_F(BattleFramesTest, AnAttackedFaceDownMonsterShowsItsFaceAfterTheFlip)
{
    for (const uint16_t trigger : {0, 1}) {
        SCOPED_TRACE(trigger);
        BuildBoard();
        ShowDuel();
        const uint16_t card = Duel().PileCardAt(1, 2, 0);
        const CCardSprite* before = field_->SpriteAt(1, 2, 0);
        ASSERT_NE(before, nullptr);
        ASSERT_FALSE(CardLocation::IsFaceUp(before->GetLocation()));
        ASSERT_GT(Present({kSide1 | 128, 2, 1, trigger}), 0);
        EXPECT_TRUE(Duel().Slot(1, 2).state & kSlotFaceUp);
        const CCardSprite* after = field_->SpriteAt(1, 2, 0);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(CardLocation::IsFaceUp(after->GetLocation())) << "the board still shows the back";
        EXPECT_TRUE(CardLocation::IsDefence(after->GetLocation()));
        EXPECT_EQ(after->card, card);
        EXPECT_EQ(after->flip, 256) << "the face is drawn, not the shared back";
    }
}

TEST_F(BattleFramesTest, LifePointsChangeInTheFrameTheHeldCountIsReleased)
{
    struct Row {
        DuelLogEntry command;
        int side, expected;
    };
    const Row rows[] = {
        {{67, 1234, 0, 1}, 0, 4000 - 1234},
        {{kSide1 | 66, 300, 0, 0}, 1, 4300},
        {{kSide1 | 67, 9000, 0, 0}, 1, 0}, // more than the side has
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "amount " << r.command.a);
        const int before = Life(r.side);
        int releasedAt = -1, changedAt = -1, frame = 0, heldFrames = 0;
        const int music = g_musicCalls;
        afterFrame = [&] {
            ++frame;
            heldFrames += Counter(r.side).IsHeld() ? 1 : 0;
            if (releasedAt < 0 && heldFrames > 0 && !Counter(r.side).IsHeld())
                releasedAt = frame;
            if (changedAt < 0 && Life(r.side) != before)
                changedAt = frame;
        };
        Present(r.command);
        afterFrame = nullptr;
        EXPECT_GT(heldFrames, 32 + 11) << "shown, held through the wait and the 11 frames";
        EXPECT_EQ(changedAt, releasedAt);
        EXPECT_EQ(Life(r.side), r.expected);
        EXPECT_EQ(Counter(r.side).Value(), r.expected) << "the panel ends on the duel's value";
        EXPECT_EQ(Counter(r.side).Delta(), 0);
        EXPECT_EQ(g_musicCalls, music + 1);
    }
}

TEST_F(BattleFramesTest, LifeChangeWhileACounterCountsStartsNoCountButWaitsAndPlaysTheMusic)
{
    Counter(1).StartCount(-300, -1, 0); // a count running on the other side, not the duel's
    bool startedAtOnce = false;
    int frame = 0;
    afterFrame = [&] {
        if (++frame == 1)
            startedAtOnce = Counter(0).Delta() != 0;
    };
    Present({66, 700, 0, 1});
    EXPECT_FALSE(startedAtOnce);
    EXPECT_GT(frame, 32) << "waited for the other count";
    EXPECT_EQ(g_musicCalls, 1);
    EXPECT_EQ(Life(0), 4700);
    EXPECT_EQ(Counter(0).Value(), 4700) << "the change is still counted onto the panel";
    EXPECT_FALSE(Counter(0).IsHeld()) << "no amount left held";
}

TEST_F(BattleFramesTest, BattleDamageAndTheLifeCommandAgreeOnTheSideThatLoses)
{
    // Bit 3 of the damaged side's flags: its loss is counted on the other side's counter, and
    // the rules then change the other side's life points.
    for (int other : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "counted on the other side: " << other);
        BuildBoard();
        ShowDuel();
        Present({51, 0, 0, 0});
        Present({49, 0, 500, static_cast<uint16_t>((6 | other << 3) << 8)});
        const int loser = 1 ^ other;
        EXPECT_EQ(Counter(loser).Delta(), -500) << "the attack effect's count waits held";
        EXPECT_TRUE(Counter(loser).IsHeld());
        EXPECT_EQ(Counter(1 - loser).Delta(), 0);
        Present({static_cast<uint16_t>(loser << 15 | 67), 500, 0, 0});
        EXPECT_EQ(Life(loser), 3500);
        EXPECT_EQ(Counter(loser).Value(), 3500);
        EXPECT_EQ(Counter(loser).Delta(), 0) << "the held count was the one released";
        Present({86, 0, 0, 0});
    }
}

TEST_F(BattleFramesTest, NegatedDamageDropsTheHeldCountAndChangesNothing)
{
    Present({51, 0, 0, 0});
    Present({49, 0, 500, 6 << 8});
    ASSERT_EQ(Counter(1).Delta(), -500);
    Present({234, 0, 0, 0});
    EXPECT_EQ(Counter(1).Delta(), 0);
    EXPECT_FALSE(Counter(1).IsHeld());
    EXPECT_EQ(Counter(1).Value(), 4000);
    EXPECT_EQ(Life(1), 4000);
}

TEST_F(BattleFramesTest, AttacksWaitForTheAttackEffectAndBadWordsShowNothing)
{
    // The first call aims; 8 frames turning, 8 flying and 16 bursting; the next call finishes.
    EXPECT_EQ(Calls({51, 0, 0, 0}), 33);
    EXPECT_EQ(attack_.state, AttackState::Done);
    EXPECT_EQ(BattleFlags::TargetZone(Duel().battleFlags), 0);
    Present({86, 0, 0, 0});
    EXPECT_EQ(attack_.state, AttackState::Armed);
    const uint16_t flags = Duel().battleFlags;
    for (const DuelLogEntry& bad : {DuelLogEntry{51, 5, 0, 0}, DuelLogEntry{51, 0, 0, 3}, DuelLogEntry{52, 9, 0, 0}}) {
        EXPECT_EQ(Calls(bad), 1);
        EXPECT_EQ(attack_.state, AttackState::Armed);
        EXPECT_EQ(Duel().battleFlags, flags);
    }
    EXPECT_EQ(Calls({52, 0, 0, 0}), 33);
    EXPECT_EQ(attack_.targetZone, -1);
    EXPECT_EQ(attack_.defendingSide, 1);
}

TEST_F(BattleFramesTest, WordsNamingNothingReachNoEffectCounterOrSpriteAndChangeNothing)
{
    const DuelLogEntry bad[] = {
        {51, 5, 0, 0},       {51, 0, 9, 0},      {51, 0, 0, 3},      {52, 0xFFFF, 0, 0}, {246, 5, 0, 0},
        {10, 0, 0, 0},       {10, 0, 17, 0},     {10, 0xFFFF, 1, 0}, {11, 0, 17, 0},     {11, 16, 0, 0},
        {87, 11, 0, 0},      {88, 6, 5, 0},      {88, 0xFFFF, 2, 0}, {89, 12, 0, 0},     {89, 0, 11, 0},
        {89, 11, 256, 0},    {90, 0xFFFF, 0, 0}, {127, 4, 1, 1},     {127, 11, 0, 0},    {128, 3, 0, 1},
        {128, 0xFFFF, 0, 0}, {145, 4, 0, 0},     {145, 16, 0, 0},
    };
    // The rules count what they refuse; the rest of the duel stays as it was.
    auto board = [] { return std::regex_replace(BoardDigest(Duel()), std::regex(" refused [0-9]+"), ""); };
    const std::string before = board();
    const AttackState attack = attack_.state;
    for (const DuelLogEntry& e : bad) {
        SCOPED_TRACE(testing::Message() << "command " << e.code << " a " << e.a << " b " << e.b << " c " << e.c);
        bool latched = false;
        afterFrame = [&] { latched = latched || FieldRequestLatch::Current().Pending(); };
        EXPECT_EQ(Calls(e), 1);
        EXPECT_FALSE(latched);
        EXPECT_EQ(chain_.Size(), 0u);
        EXPECT_EQ(markers_.Size(), 0u);
        EXPECT_EQ(attack_.state, attack);
        EXPECT_EQ(board(), before);
    }
}

// ---------------------------------------------------------------- pictures

TEST_F(BattleFramesTest, GoldenShineBandOverAnUndamagedTarget)
{
    // Side 1's defender holds: no damage, nothing hit, the shine crosses it.
    Present({kSide1 | 127, 0, 0, 0});
    Duel().damageRecords[1].flags = 0x20; // in defence: 1500 against 2000
    Present({51, 0, 0, 0});
    Push({49, 0, 0, 1 << 8});
    for (int i = 0; i < 12 && !(attack_.state == AttackState::Shine && attack_.counter >= 160); ++i)
        Frame();
    ASSERT_EQ(attack_.state, AttackState::Shine);
    ExpectFrameMatchesGolden(screen_, "battle_shine_band");
}

TEST_F(BattleFramesTest, GoldenLifePanelMidCount)
{
    Push({67, 1234, 0, 0});
    for (int i = 0; i < 200 && !(Counter(0).Delta() != 0 && !Counter(0).IsHeld() && Counter(0).Value() <= 3400); ++i)
        Frame();
    ASSERT_EQ(Counter(0).Value(), 3400);
    ExpectFrameMatchesGolden(screen_, "life_panel_mid_count");
}

} // namespace
