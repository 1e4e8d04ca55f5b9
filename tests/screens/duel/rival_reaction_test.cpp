#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/random.h"
#include "duel/rules/state/duel_state.h"
#include "save/duel_setup.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/rival_reaction.h"
#include "support/duel_sound_recorder.h"

namespace {

using RivalDecision::Decide;
using RivalDecision::Event;
using RivalDecision::Facts;
using RivalDecision::Reply;

constexpr int kRival = 1;
constexpr int kHuman = 0;

Facts Of(Event event, int side, int cardId = 0, int32_t value = 0)
{
    Facts f;
    f.event = event;
    f.side = side;
    f.localSide = kHuman;
    f.cardId = cardId;
    f.value = value;
    f.lifePoints = 8000;
    return f;
}

Facts Card(Facts f, int type, int attack = 0, int level = 0, int magicKind = 0)
{
    f.cardType = type;
    f.attack = attack;
    f.level = level;
    f.magicKind = magicKind;
    return f;
}

Reply Say(int32_t reaction, SoundHandle voice)
{
    Reply r;
    r.reaction = reaction;
    r.voice = voice;
    return r;
}

Reply Sound(SoundHandle sound)
{
    Reply r;
    r.sound = sound;
    return r;
}

// The decision with a generator seeded the same way every time.
Reply DecideSeeded(const Facts& f, uint32_t seed = 5)
{
    CRandom random;
    random.Seed(seed);
    return Decide(f, random);
}

// The first number of that generator.
uint32_t FirstNumber(uint32_t seed = 5)
{
    CRandom random;
    random.Seed(seed);
    return random.Next();
}

// A seed whose first number has the given low bit.
uint32_t SeedWithLowBit(uint32_t bit)
{
    for (uint32_t seed = 1;; ++seed)
        if ((FirstNumber(seed) & 1) == bit)
            return seed;
}

// A seed whose first number is r modulo n.
uint32_t SeedWithRemainder(uint32_t n, uint32_t r)
{
    for (uint32_t seed = 1;; ++seed)
        if (FirstNumber(seed) % n == r)
            return seed;
}

struct Row {
    const char* what;
    Facts facts;
    Reply reply;
};

void ExpectRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        EXPECT_EQ(DecideSeeded(row.facts), row.reply) << row.what;
}

TEST(RivalDecision, SpellsAndTrapsPlacedFaceUp)
{
    std::vector<Row> rows = {
        {"a quiet card", Card(Of(Event::SpellTrapShown, kRival, 1246), 21), {}},
        {"another quiet card", Card(Of(Event::SpellTrapShown, kRival, 650), 22), {}},
        {"card 1056", Card(Of(Event::SpellTrapShown, kRival, 1056), 21), Say(5, 0x10000037)},
        {"a trap of kind 2", Card(Of(Event::SpellTrapShown, kRival, 800), 22, 0, 0, 2), Say(7, 0x10000051)},
        {"another trap", Card(Of(Event::SpellTrapShown, kRival, 800), 22, 0, 0, 1), Say(7, 0x1000003a)},
        {"a monster", Card(Of(Event::SpellTrapShown, kRival, 800), 1), {}},
        {"the human's spell", Card(Of(Event::SpellTrapShown, kHuman, 700), 21), {}},
        {"the human's card 1056", Card(Of(Event::SpellTrapShown, kHuman, 1056), 21), {}},
    };
    for (uint32_t bit = 0; bit < 2; ++bit)
        for (int id : {1008, 1095, 1159}) {
            Facts f = Card(Of(Event::SpellTrapShown, kRival, id), 21);
            EXPECT_EQ(DecideSeeded(f, SeedWithLowBit(bit)), Say(0, bit ? 0x10000044 : 0x10000043)) << id;
        }
    ExpectRows(rows);
}

TEST(RivalDecision, TheRandomSpellRemarkTakesSixChoicesOnlyWhileDefendingInBattle)
{
    const Reply remarks[6] = {Say(2, 0x10000033), Say(0, 0x10000036), Say(2, 0x10000038),
                              Say(1, 0x10000034), Say(5, 0x10000037), Say(10, 0x10000039)};
    struct Case {
        const char* what;
        int turnPlayer, turnStep;
        uint32_t n;
    };
    const Case cases[] = {
        {"the human attacks", kHuman, 3, 6},
        {"the rival's own battle phase", kRival, 3, 3},
        {"the human's main phase", kHuman, 2, 3},
        {"the rival's main phase", kRival, 4, 3},
    };
    for (const Case& c : cases)
        for (uint32_t r = 0; r < 6; ++r) {
            Facts f = Card(Of(Event::SpellTrapShown, kRival, 700), 21);
            f.turnPlayer = c.turnPlayer;
            f.turnStep = c.turnStep;
            const uint32_t seed = SeedWithRemainder(6, r);
            EXPECT_EQ(DecideSeeded(f, seed), remarks[FirstNumber(seed) % c.n]) << c.what << ", r " << r;
        }
}

TEST(RivalDecision, CardsShown)
{
    const struct {
        int id, reaction;
        SoundHandle voice;
    } rival[] = {
        {335, 0, 0x1000003b},  {650, 2, 0x10000035},  {967, 7, 0x10000068},  {990, 7, 0x1000006c},
        {1002, 0, 0x1000003e}, {1008, 0, 0x1000003d}, {1027, 0, 0x1000003c}, {1056, 0, 0x1000003f},
        {1080, 2, 0x10000069}, {1091, 2, 0x1000006b}, {1203, 7, 0x10000066}, {1204, 7, 0x1000006a},
        {1246, 5, 0x1000006d}, {1902, 7, 0x10000067},
    };
    for (const auto& r : rival)
        EXPECT_EQ(DecideSeeded(Card(Of(Event::CardShown, kRival, r.id), 21)), Say(r.reaction, r.voice)) << r.id;
    EXPECT_EQ(DecideSeeded(Card(Of(Event::CardShown, kRival, 700), 21)), Reply{}) << "another id";
    EXPECT_EQ(DecideSeeded(Card(Of(Event::CardShown, kHuman, 335), 1)), Reply{}) << "the human's monster";
    EXPECT_EQ(DecideSeeded(Card(Of(Event::CardShown, kHuman, 700), 22)), Say(4, 0x10000057));
    for (uint32_t bit = 0; bit < 2; ++bit)
        EXPECT_EQ(DecideSeeded(Card(Of(Event::CardShown, kHuman, 650), 21), SeedWithLowBit(bit)),
                  Say(4, bit ? 0x10000053 : 0x10000052));
}

TEST(RivalDecision, TheHumansSummons)
{
    ExpectRows({
        {"one tribute, strong", Card(Of(Event::Summon, kHuman, 500, 1), 1, 2000), Say(1, 0x10000054)},
        {"two tributes, weak", Card(Of(Event::Summon, kHuman, 500, 2), 1, 1999), Say(0, 0x10000054)},
        {"no tribute", Card(Of(Event::Summon, kHuman, 500, 0), 1, 3000), {}},
        {"kind 3", Card(Of(Event::Summon, kHuman, 500, 3), 1, 3000), {}},
        {"kind 4", Card(Of(Event::Summon, kHuman, 500, 4), 1, 3000), Sound(0x10000058)},
        {"kind 5", Card(Of(Event::Summon, kHuman, 500, 5), 1, 100), Say(1, 0x10000055)},
        {"the human's 744", Card(Of(Event::Summon, kHuman, 744, 0), 1), {}},
    });
}

TEST(RivalDecision, TheRivalsSummons)
{
    Reply portrait81, portrait744;
    portrait81.summonPortrait = 0;
    portrait744.summonPortrait = 1;
    ExpectRows({
        {"81", Card(Of(Event::Summon, kRival, 81, 2), 1, 3000), portrait81},
        {"744", Card(Of(Event::Summon, kRival, 744, 0), 1, 3000), portrait744},
        {"15", Card(Of(Event::Summon, kRival, 15, 0), 1, 1000), Say(0, 0x10000061)},
        {"68", Card(Of(Event::Summon, kRival, 68, 0), 1, 1000), Say(2, 0x10000032)},
        {"751 without tributes", Card(Of(Event::Summon, kRival, 751, 0), 1, 1000), Say(0, 0x1000002f)},
        {"751 weak with a tribute", Card(Of(Event::Summon, kRival, 751, 1), 1, 1000), Say(0, 0x10000065)},
        {"760", Card(Of(Event::Summon, kRival, 760, 3), 1, 1000), Say(0, 0x10000063)},
        {"761", Card(Of(Event::Summon, kRival, 761, 0), 1, 1000), Say(0, 0x1000002e)},
        {"1231", Card(Of(Event::Summon, kRival, 1231, 0), 1, 1000), Say(0, 0x10000062)},
        {"1326 by procedure 3", Card(Of(Event::Summon, kRival, 1326, 3), 1, 3000), Say(0, 0x1000004d)},
        {"1326 otherwise", Card(Of(Event::Summon, kRival, 1326, 0), 1, 3000), {}},
        {"another id by procedure 3", Card(Of(Event::Summon, kRival, 500, 3), 1, 3000), Say(0, 0x1000004d)},
        {"another id, no tribute", Card(Of(Event::Summon, kRival, 500, 0), 1, 3000), {}},
        {"another id, weak tribute", Card(Of(Event::Summon, kRival, 500, 1), 1, 1849), {}},
    });
}

TEST(RivalDecision, TheBigEntrance)
{
    const auto entrance = [](int32_t reaction, SoundHandle a, SoundHandle v) {
        Reply r;
        r.reaction = reaction;
        r.voice = a;
        r.secondVoice = v;
        r.music = 0x2000000c;
        return r;
    };
    for (uint32_t bit = 0; bit < 2; ++bit) {
        const uint32_t seed = SeedWithLowBit(bit);
        const SoundHandle a = bit ? 0x1000002a : 0x10000028;
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 500, 1), 1, 1850), seed), entrance(13, a, 0x1000002c));
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 500, 2), 1, 2500), seed), entrance(13, a, 0x1000002b));
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 68, 2), 1, 2500), seed), entrance(13, a, 0x10000032));
        // The proud ones take their own first line whatever the generator says.
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 761, 1), 1, 2500), seed),
                  entrance(8, 0x10000029, 0x1000002e));
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 1326, 2), 1, 2500), seed),
                  entrance(8, 0x10000029, 0x1000002b));
        // 751's tribute line moves to the front and nothing follows it.
        EXPECT_EQ(DecideSeeded(Card(Of(Event::Summon, kRival, 751, 2), 1, 2500), seed), entrance(8, 0x10000065, 0));
    }
}

TEST(RivalDecision, LifeLossSteps)
{
    struct Case {
        int32_t life, loss, step;
    };
    const Case cases[] = {
        {8000, 8000, 5}, {500, 600, 5},   {4000, 2001, 4}, {4000, 2000, 2}, {4000, 1001, 2}, {4000, 1000, 3},
        {3000, 100, 3},  {8000, 500, 0},  {8000, 1000, 0}, {8000, 1001, 1}, {8000, 1500, 1}, {8000, 1501, 2},
        {8000, 2001, 3}, {8000, 7999, 3}, {4001, 4000, 3}, {4001, 600, 0},
    };
    const int32_t reactions[6] = {10, 10, 6, 6, 12, 12};
    for (const Case& c : cases) {
        EXPECT_EQ(RivalDecision::LifeLossStep(c.life, c.loss), c.step) << c.life << " - " << c.loss;
        Facts f = Of(Event::LifeLoss, kRival, 0, -c.loss);
        f.lifePoints = c.life;
        EXPECT_EQ(DecideSeeded(f), Say(reactions[c.step], 0x10000045 + static_cast<SoundHandle>(c.step)));
    }
    Facts toZero = Of(Event::LifeLoss, kRival, 0, -3000);
    toZero.lifePoints = 1200;
    EXPECT_EQ(DecideSeeded(toZero), Say(12, 0x1000004a)) << "a loss to 0 or below is step 5";
    Facts atZero = Of(Event::LifeLoss, kRival, 0, -500);
    atZero.lifePoints = 0;
    EXPECT_EQ(DecideSeeded(atZero), Reply{}) << "a loss while at 0";
    Facts gain = Of(Event::LifeLoss, kRival, 0, 500);
    EXPECT_EQ(DecideSeeded(gain), Reply{}) << "a gain";
    Facts huge = Of(Event::LifeLoss, kRival, 0, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(DecideSeeded(huge), Say(12, 0x1000004a)) << "the largest loss the rules can send";
    Facts human = Of(Event::LifeLoss, kHuman, 0, -3000);
    EXPECT_EQ(DecideSeeded(human), Reply{}) << "the human's loss";
}

TEST(RivalDecision, TheOtherEvents)
{
    ExpectRows({
        {"card event, c set", Of(Event::CardEvent, kRival, 5, 1), Say(5, 0x1000004f)},
        {"card event, c 0", Of(Event::CardEvent, kRival, 5, 0), Say(5, 0x10000050)},
        {"the human's card event", Of(Event::CardEvent, kHuman, 5, 1), Say(4, 0x10000058)},
        {"rival's strong card destroyed", Card(Of(Event::CardDestroyed, kRival, 5), 1, 2000, 5), Say(4, 0x10000058)},
        {"rival's low card destroyed", Card(Of(Event::CardDestroyed, kRival, 5), 1, 2500, 4), {}},
        {"rival's weak card destroyed", Card(Of(Event::CardDestroyed, kRival, 5), 1, 1999, 8), {}},
        {"human's strong card destroyed", Card(Of(Event::CardDestroyed, kHuman, 5), 1, 2400, 1), Say(0, 0x10000036)},
        {"human's card destroyed", Card(Of(Event::CardDestroyed, kHuman, 5), 1, 2399, 8), {}},
        {"fixed event", Of(Event::FixedEvent, kRival), Say(2, 0x10000040)},
        {"the human's fixed event", Of(Event::FixedEvent, kHuman), {}},
        {"fusion", Of(Event::Fusion, kRival, 5), Say(8, 0x10000030)},
        {"the human's fusion", Of(Event::Fusion, kHuman, 5), {}},
        {"rival's fusion at 64", Of(Event::FusionEffectFrame, kRival, 0, 64), Sound(0x10000031)},
        {"rival's fusion at 128", Of(Event::FusionEffectFrame, kRival, 0, 128), {}},
        {"human's fusion at 128", Of(Event::FusionEffectFrame, kHuman, 0, 128), Sound(0x10000056)},
        {"human's fusion at 64", Of(Event::FusionEffectFrame, kHuman, 0, 64), {}},
        {"flip", Of(Event::Flip, kRival), Sound(0x1000004e)},
        {"the human's flip", Of(Event::Flip, kHuman), {}},
        {"to attack", Of(Event::PositionChange, kRival, 0, 1), Say(0, 0x1000004c)},
        {"to defence", Of(Event::PositionChange, kRival, 0, 0), Say(0, 0x1000004b)},
        {"the human's position", Of(Event::PositionChange, kHuman, 0, 1), {}},
        {"line 30", Of(Event::Voice30, kRival), Sound(0x10000042)},
        {"the human's line 30", Of(Event::Voice30, kHuman), {}},
        {"five-piece win", Of(Event::OmbrixWin, kRival), {}},
    });
}

TEST(RivalDecision, TheFaceDownReactionShowsAtMostOnceInEightTurns)
{
    // Turn by turn with a set every turn: shown at 0 (from -8), then 8, 16, ...; and with a
    // gap, again at the first turn at least 8 after the last.
    int32_t turnMark = kFaceDownReactionTurnStart;
    std::vector<int> shownAt;
    for (int turn = 0; turn < 30; ++turn) {
        Facts f = Of(Event::FaceDownSet, kRival);
        f.turnCounter = turn;
        f.faceDownTurn = turnMark;
        const Reply r = DecideSeeded(f);
        if (r.voice != 0) {
            EXPECT_EQ(r.reaction, 5);
            EXPECT_EQ(r.voice, 0x10000041u);
            shownAt.push_back(turn);
        }
        turnMark = r.faceDownTurn;
    }
    EXPECT_EQ(shownAt, (std::vector<int>{0, 8, 16, 24}));
    for (size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 8);

    Facts human = Of(Event::FaceDownSet, kHuman);
    human.turnCounter = 40;
    human.faceDownTurn = 3;
    const Reply r = DecideSeeded(human);
    EXPECT_EQ(r.voice, 0u);
    EXPECT_EQ(r.faceDownTurn, 3) << "the human's sets leave the mark alone";
}

TEST(RivalVoice, HandlesOfTheLines)
{
    EXPECT_EQ(RivalVoice::RivalVoiceId(1), 0x10000025u);
    EXPECT_EQ(RivalVoice::RivalVoiceId(72), 0x1000006cu);
    EXPECT_EQ(RivalVoice::RivalVoiceId(74), 0x1000006du);
    EXPECT_EQ(RivalVoice::RivalVoiceId(73), 0u);
    EXPECT_EQ(RivalVoice::RivalVoiceId(0), 0u);
    char name[32];
    EXPECT_STREQ(BustupScript::ScriptName(5, name), "bust_up/reaction05.txt");
    EXPECT_STREQ(BustupScript::ScriptName(13, name), "bust_up/reaction13.txt");
}

// The entry points on the current duel: what reaches the effect list and the sound sink.
class RivalEntryPoints : public ::testing::Test {
protected:
    RivalEntryPoints()
    {
        DuelEffects::Install(&effects_);
        saved_ = Duel();
        Duel().mode = 0; // the rival plays side 1
        Duel().players[1].lifePoints = 8000;
        FaceDownReactionTurn = kFaceDownReactionTurnStart;
    }
    ~RivalEntryPoints() override
    {
        DuelEffects::Install(nullptr);
        DuelSetupKind() = 0;
        Duel() = saved_;
        FaceDownReactionTurn = kFaceDownReactionTurnStart;
    }

    // Every entry point, for both sides, with arguments each table answers.
    static void CallEveryEntryPoint()
    {
        for (int side = 0; side < 2; ++side) {
            RivalReaction::OnSpellTrapShown(side, 1056);
            RivalReaction::OnCardShown(side, 335);
            RivalReaction::OnSummon(side, 744, 0);
            RivalReaction::OnSummon(side, 500, 3);
            RivalReaction::OnSummon(side, 500, 4);
            RivalReaction::OnFaceDownSet(side);
            RivalReaction::OnCardEvent(side, 5, 1);
            RivalReaction::OnCardDestroyed(side, 5);
            RivalReaction::OnLifeLoss(side, -9000);
            RivalReaction::OnFixedEvent(side);
            RivalReaction::OnFusion(side, 5);
            RivalReaction::OnFusionEffectFrame(side, 64);
            RivalReaction::OnFusionEffectFrame(side, 128);
            RivalReaction::OnFlip(side);
            RivalReaction::OnPositionChange(side, 1);
            RivalReaction::OnOmbrixWin(side);
            RivalReaction::PlayRivalVoice30(side);
        }
    }

    DuelState saved_;
    CTaskHolderList effects_;
    TestSupport::DuelSoundRecorder sounds_;
};

TEST_F(RivalEntryPoints, NothingIsShownOrHeardInALanDuelOrALesson)
{
    for (int kind : {kSetupLan, kSetupTutorial}) {
        DuelSetupKind() = kind;
        CallEveryEntryPoint();
        EXPECT_EQ(effects_.Size(), 0u) << "kind " << kind;
        EXPECT_TRUE(sounds_.played.empty()) << "kind " << kind;
        EXPECT_EQ(FaceDownReactionTurn, kFaceDownReactionTurnStart);
    }
    // The same calls in a duel against the computer do show and play.
    DuelSetupKind() = kSetupSingle;
    CallEveryEntryPoint();
    EXPECT_GT(effects_.Size(), 5u);
    EXPECT_FALSE(sounds_.played.empty());
}

TEST_F(RivalEntryPoints, AVoiceOfZeroMakesNoTask)
{
    RivalReaction::Show(5, 0);
    RivalReaction::Show(0, 0);
    EXPECT_EQ(effects_.Size(), 0u);
    EXPECT_TRUE(sounds_.played.empty());
    RivalReaction::Show(0, 0x10000036);
    ASSERT_EQ(effects_.Size(), 1u);
    EXPECT_NE(dynamic_cast<CVoiceTask*>(effects_[0].Get()), nullptr) << "reaction 0: the voice alone";
    RivalReaction::Show(4, 0x10000058);
    ASSERT_EQ(effects_.Size(), 2u);
    EXPECT_NE(dynamic_cast<CBustupReaction*>(effects_[1].Get()), nullptr);
    EXPECT_EQ(sounds_.Handles(), (std::vector<SoundHandle>{0x10000036}))
        << "the portrait's voice waits for its counter";
}

TEST_F(RivalEntryPoints, TheLifeLossReadsTheRivalsLifePoints)
{
    Duel().players[1].lifePoints = 0;
    RivalReaction::OnLifeLoss(1, -500);
    EXPECT_EQ(effects_.Size(), 0u) << "already at 0";
    Duel().players[1].lifePoints = 1000;
    RivalReaction::OnLifeLoss(1, -1000);
    ASSERT_EQ(effects_.Size(), 1u);
    auto* reaction = dynamic_cast<CBustupReaction*>(effects_[0].Get());
    ASSERT_NE(reaction, nullptr);
    EXPECT_EQ(reaction->voice, 0x1000004au);
}

TEST_F(RivalEntryPoints, TheFaceDownMarkIsKeptBetweenCalls)
{
    Duel().turnCounter = 3;
    RivalReaction::OnFaceDownSet(1);
    EXPECT_EQ(FaceDownReactionTurn, 3);
    Duel().turnCounter = 10;
    RivalReaction::OnFaceDownSet(1);
    EXPECT_EQ(effects_.Size(), 1u) << "seven turns later";
    Duel().turnCounter = 11;
    RivalReaction::OnFaceDownSet(1);
    EXPECT_EQ(effects_.Size(), 2u);
    EXPECT_EQ(FaceDownReactionTurn, 11);
}

TEST_F(RivalEntryPoints, TheVoiceTaskPlaysItsQueuedLineThenEnds)
{
    // No sound device: every voice reports finished at once.
    CVoiceTask task(0x10000030, 0x10000031);
    EXPECT_TRUE(task.IsEnabled());
    task.Update();
    EXPECT_TRUE(task.IsEnabled());
    EXPECT_EQ(task.voice, 0x10000031u);
    task.Update();
    EXPECT_FALSE(task.IsEnabled());
    EXPECT_EQ(sounds_.Handles(), (std::vector<SoundHandle>{0x10000031}));
}

} // namespace
