#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "act_fixture.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "lcg_reference.h"
#include "support/duel_playback_stubs.h"
#include "support/installed_pickers.h"

using namespace TestSupport;

namespace {

// The computer's pickers as a test scripts them: each answers from its own queue (-1 when it
// runs dry) and every call is kept with its arguments.
class ScriptedPickers final : public InstalledPickers {
public:
    int PickHandCard(int side, int m, int n, int s) override { return Next("PickHandCard", {side, m, n, s}); }
    int PickOpponentHandCard(int side) override { return Next("PickOpponentHandCard", {side}); }
    int WeakestMonsterSlot(int side, int x, int strict) override
    {
        return Next("WeakestMonsterSlot", {side, x, strict});
    }
    int HoldsCardId(int side, int id) override { return held.count(id) ? 1 : Next("HoldsCardId", {side, id}, 0); }
    int BestSlotByStat(int v, int side, int x, int a, int d) override
    {
        return Next("BestSlotByStat", {v, side, x, a, d});
    }
    int PickCandidate(int side, uint16_t card, int argument) override
    {
        const int pick = Next("PickCandidate", {side, card, argument});
        if (pick >= 0) {
            Duel().selection.count = static_cast<uint16_t>(pick + 1);
            Duel().selection.candidates[pick] = candidate;
        }
        return pick;
    }

    std::map<std::string, std::deque<int>> answers;
    std::vector<std::pair<std::string, std::vector<int>>> calls;
    std::set<int> held;      // card ids HoldsCardId reports held
    CardEntry candidate = 0; // the entry PickCandidate puts at its pick

private:
    int Next(const std::string& name, std::vector<int> args, int dry = -1)
    {
        calls.emplace_back(name, std::move(args));
        std::deque<int>& q = answers[name];
        if (q.empty())
            return dry;
        const int v = q.front();
        q.pop_front();
        return v;
    }
};

// The duel screen's dialogs as the test answers them, with the text each was opened with.
struct Asked {
    int kind;
    int value;
    std::string text;
    bool operator==(const Asked&) const = default;
};
void PrintTo(const Asked& a, std::ostream* os)
{
    *os << "{popup " << a.kind << ", " << a.value << ", \"" << a.text << "\"}";
}

class ScriptedDialogs final : public IPopupAnswerSource {
public:
    uint16_t Answer(int kind, int value) override
    {
        asked.push_back({kind, value, DuelScreen::Pending().text});
        if (answers.empty())
            return 0;
        const uint16_t a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<int> Picks(int kind, int count) override
    {
        selections.push_back({kind, count});
        return picks;
    }
    std::deque<uint16_t> answers;
    std::vector<int> picks = {0};
    std::vector<Asked> asked;
    std::vector<std::pair<int, int>> selections;
};

constexpr int kDiscardDialog = 8;

class ChoiceTest : public ActTest {
public:
    ChoiceTest()
    {
        std::map<uint32_t, std::string> texts;
        for (int id : {11, 31, 46, 235, 236, 237, 239, 240, 241, 242, 244, 246, 249})
            texts[id] = "M" + std::to_string(id);
        for (int id : {14, 227, 250, 262})
            texts[id] = "M" + std::to_string(id) + " %s";
        cards_.Dialogs(texts);
        runner_.Screen().SetAnswerSource(&dialogs);
        DuelScreen::ClearPending();
        monster = cards_.Monster(1700, {.level = 4});
        bigMonster = cards_.Monster(1701, {.level = 7});
        spell = cards_.Spell(1702);
    }

    void Computer(int side) { duel().mode |= static_cast<uint16_t>(1u << (1 + side)); }
    int Kind() const { return (Duel().choice.control & Choice::kKindMask) >> Choice::kKindShift; }
    int Step() const { return Duel().choice.control >> Choice::kStepShift; }
    bool Pending() const { return (Duel().choice.control & Choice::kPending) != 0; }
    uint16_t Answer() const { return Duel().choice.answer[0]; }
    std::vector<CardEntry> Hand(int side) const
    {
        const DuelPlayerState& p = Duel().Player(side);
        return std::vector<CardEntry>(p.hand, p.hand + p.handCount);
    }
    std::vector<CardEntry> FillHand(int side, std::initializer_list<uint16_t> cards)
    {
        std::vector<CardEntry> out;
        for (uint16_t c : cards)
            out.push_back(board_.ToPile(side, kPileHand, c));
        return out;
    }

    // The engine tick's order, one frame at a time: playback, an open popup (the discard
    // dialog runs until its count is used), then the choice. input sees the choice's step.
    // Returns the frames until the choice is no longer pending, -1 if it still is.
    int Drive(const std::function<void(int step)>& input = {}, int maxFrames = 200)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (runner_.RunToIdle() < 0)
                return -1;
            const size_t before = dialogs.asked.size();
            if (DuelScreen::CreatePendingPopup()) {
                if (dialogs.asked.size() > before && dialogs.asked.back().kind == kDiscardDialog)
                    RunDiscardDialog(maxFrames);
                continue;
            }
            Idle();
            if (input)
                input(Step());
            Choice::Run();
            if (!Pending()) {
                runner_.RunToIdle();
                return frame + 1;
            }
        }
        return -1;
    }
    void RunDiscardDialog(int maxCalls)
    {
        for (int call = 0; call < maxCalls; ++call) {
            Idle();
            if (dialogInput)
                dialogInput(call);
            const int r = Choice::DiscardStep();
            runner_.RunToIdle();
            if (r == 1)
                return;
        }
        ADD_FAILURE() << "the discard dialog never finished";
    }

    // The numbers of the commands logged since the duel record was last cleared.
    std::vector<int> LoggedNumbers()
    {
        std::vector<int> out;
        for (const DuelLogEntry& e : runner_.Record().commands)
            out.push_back(CommandNumber(e.code));
        return out;
    }
    std::vector<DuelLogEntry> LoggedOf(int n)
    {
        std::vector<DuelLogEntry> out;
        for (const DuelLogEntry& e : runner_.Record().commands)
            if (CommandNumber(e.code) == n)
                out.push_back(e);
        return out;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Asked& a : dialogs.asked)
            out.push_back(a.text);
        return out;
    }

    ScriptedDialogs dialogs;
    std::function<void(int call)> dialogInput;
    uint16_t monster = 0, bigMonster = 0, spell = 0;
};

// ---------------------------------------------------------------- requests

TEST_F(ChoiceTest, RequestsStoreChooserKindValueAndFlags)
{
    const uint16_t c1180 = cards_.Spell(1180);
    struct Case {
        const char* what;
        std::function<void()> request;
        int side, kind, value, flags;
    } cases[] = {
        {"kind 1", [] { Choice::RequestKind1(1, 2, 1, 1); }, 1, 1, 2, 0b11},
        {"kind 2", [] { Choice::RequestKind2(0, 1, 1, 1); }, 0, 2, 1, 0b11001},
        {"kind 2 under 1180",
         [&] {
             board_.SpellTrap(1, 6, c1180);
             Choice::RequestKind2(0, 1, 0, 0);
         },
         0, 2, 1, 0b10100},
        {"kind 3", [] { Choice::RequestKind3(1, 1, 2); }, 1, 3, 1, 2},
        {"kind 4", [] { Choice::RequestKind4(0, 3); }, 0, 4, 0, 3},
        {"kind 6", [] { Choice::RequestKind6(0, 77); }, 0, 6, 77, 0},
        {"kind 8", [] { Choice::RequestKind8(1, ZoneKey(0, 3), 2); }, 1, 8, 0x300, 2},
        {"kind 10", [] { Choice::RequestKind10(0, 2, 0x3F); }, 0, 10, 0x3F02, 0},
        {"kind 12", [] { Choice::RequestKind12(1, 88, 5); }, 1, 12, 88, 5},
        {"kind 13", [] { Choice::RequestKind13WithFlags(0, 1162, 99); }, 0, 13, 1162, 99},
        {"battle",
         [] {
             Duel().turnState = 1;
             Choice::RequestBattleChoice(7);
         },
         1, 14, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        duel().choice.control = static_cast<uint16_t>(Choice::kOnPeer | 5 << Choice::kStepShift);
        c.request();
        EXPECT_TRUE(Pending());
        EXPECT_EQ(duel().choice.control & Choice::kOnPeer, 0);
        EXPECT_EQ(Step(), 0) << "every request starts at step 0";
        EXPECT_EQ(duel().choice.control >> 2 & 1, c.side);
        EXPECT_EQ(Kind(), c.kind);
        EXPECT_EQ(duel().choice.words[0], c.value);
        EXPECT_EQ(duel().choice.words[1], c.flags);
    }
}

TEST_F(ChoiceTest, ADiscardOfNoCardPostsNothing)
{
    Choice::RequestKind1(0, 0, 0, 0);
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Choice::Run(), 0);
}

TEST_F(ChoiceTest, CardWordsOfKind11ClearWhatTheyDoNotGive)
{
    const uint16_t first[7] = {1, 2, 3, 4, 5, 6, 7};
    Choice::RequestKind11(0, 50, first, 7);
    const uint16_t second[3] = {9, 8, 7};
    Choice::RequestKind11(1, 51, second, 3);
    const uint16_t expected[8] = {51, 9, 8, 7, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected, expected + 8, duel().choice.words));
}

TEST_F(ChoiceTest, AKindOutsideTheTableStaysPendingWithoutBlockingTheTick)
{
    Choice::Request(0, 0, 0, 0);
    EXPECT_EQ(Choice::Run(), 0);
    EXPECT_TRUE(Pending());
    Choice::Request(0, 15, 0, 0);
    EXPECT_EQ(Choice::Run(), 0);
}

// ---------------------------------------------------------------- random discards and banishments

TEST_F(ChoiceTest, RandomDiscardsTakeTheDrawnHandCards)
{
    struct Case {
        const char* what;
        int hand;
        int kind; // 3 discard, 4 banish
        int amount;
        int taken; // cards that leave the hand
    } cases[] = {
        {"discard two of four", 4, 3, 2, 2},
        {"discard three of two: the hand runs out", 2, 3, 3, 2},
        {"banish two of five", 5, 4, 2, 2},
        {"empty hand", 0, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        runner_.Record().commands.clear();
        for (int i = 0; i < c.hand; ++i)
            board_.ToPile(0, kPileHand, cards_.Plain());
        Freeze();
        duel().rng.state = 12345;
        LcgReference::Draws draws{12345, true};
        std::vector<CardEntry> hand = Hand(0), expectedGone;
        for (int i = 0; i < std::min(c.taken, c.hand); ++i) {
            const int index = draws.Below(static_cast<int>(hand.size()));
            expectedGone.push_back(hand[index]);
            hand.erase(hand.begin() + index);
        }
        if (c.kind == 3)
            Choice::RequestKind3(0, 0, c.amount);
        else
            Choice::RequestKind4(0, c.amount);
        ASSERT_GT(Drive(), 0);
        EXPECT_EQ(Hand(0), hand);
        const std::vector<CardEntry> pile =
            c.kind == 3 ? std::vector<CardEntry>(duel().Player(0).graveyard,
                                                 duel().Player(0).graveyard + duel().Player(0).graveyardCount)
                        : std::vector<CardEntry>(duel().Player(0).banished,
                                                 duel().Player(0).banished + duel().Player(0).banishedCount);
        ASSERT_EQ(pile.size(), expectedGone.size());
        for (size_t i = 0; i < pile.size(); ++i)
            EXPECT_EQ(Who(pile[i]), Who(expectedGone[i]));
        EXPECT_EQ(LoggedOf(CmdHandRandomPick).size(), expectedGone.size());
        PlayBack();
    }
}

TEST_F(ChoiceTest, TwoRandomDiscardRequestsOfOneSideDiscardTheSum)
{
    FillHand(1, {monster, monster, monster, monster, monster});
    Freeze();
    Choice::RequestKind3(1, 0, 1);
    Choice::RequestKind3(1, 0, 2);
    EXPECT_EQ(duel().choice.words[1], 3);
    ASSERT_GT(Drive(), 0);
    EXPECT_EQ(duel().Player(1).handCount, 2);
    EXPECT_EQ(duel().Player(1).graveyardCount, 3);

    // The other side's request replaces it instead.
    Choice::RequestKind3(1, 0, 1);
    Choice::RequestKind3(0, 0, 2);
    EXPECT_EQ(duel().choice.control >> 2 & 1, 0);
    EXPECT_EQ(duel().choice.words[1], 2);
}

TEST_F(ChoiceTest, BanishingNoCardAnswersARandomIndexAndStillShowsThePick)
{
    FillHand(1, {monster, spell, monster});
    Freeze();
    duel().rng.state = 777;
    LcgReference::Draws draws{777, true};
    const int index = draws.Below(3);
    Choice::RequestKind4(1, 0);
    ASSERT_GT(Drive(), 0);
    EXPECT_EQ(Answer(), index);
    EXPECT_EQ(duel().Player(1).handCount, 3) << "nothing is banished";
    EXPECT_EQ(duel().Player(1).banishedCount, 0);
    ASSERT_EQ(LoggedNumbers(), (std::vector<int>{CmdHandRandomPick, CmdCardChosen}));
    const DuelLogEntry chosen = LoggedOf(CmdCardChosen).at(0);
    EXPECT_EQ(chosen.a, 1);
    EXPECT_EQ(chosen.b, index << 8 | kPileHand);
}

TEST_F(ChoiceTest, TheTopRandomValueStillNamesTheLastHandCard)
{
    FillHand(0, {monster, spell, bigMonster});
    Freeze();
    duel().rng.state = LcgReference::SeedGiving(32767);
    Choice::RequestKind4(0, 0);
    ASSERT_GT(Drive(), 0);
    EXPECT_EQ(Answer(), 2);
}

TEST_F(ChoiceTest, BanishingFromAnEmptyHandAnswersNoCard)
{
    Choice::RequestKind4(0, 0);
    EXPECT_EQ(Drive(), 1);
    EXPECT_EQ(Answer(), Choice::kNoAnswer);
    EXPECT_TRUE(LoggedNumbers().empty());
}

// ---------------------------------------------------------------- chosen discards

TEST_F(ChoiceTest, TheComputerDiscardsThePickersCardsOnePerFrame)
{
    struct Case {
        const char* what;
        int kind;
        int count;
        int monstersOnly;
        int spellsOnly;
        std::deque<int> picks;
        std::vector<int> expectedCall; // arguments of PickHandCard
        std::vector<int> kept;         // hand indices left, of monster, spell, bigMonster, monster
    } cases[] = {
        {"kind 1, two picks", 1, 2, 1, 0, {3, 0}, {0, 1, 0, 0}, {1, 2}},
        {"kind 2, spells only", 2, 1, 0, 1, {1}, {0, 0, 0, 1}, {0, 2, 3}},
        {"no card fits: the count still runs out", 1, 2, 0, 0, {-1, -1}, {0, 0, 0, 0}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ScriptedPickers ai;
        Computer(0);
        const std::vector<CardEntry> hand = FillHand(0, {monster, spell, bigMonster, monster});
        Freeze();
        ai.answers["PickHandCard"] = c.picks;
        if (c.kind == 1)
            Choice::RequestKind1(0, c.count, c.monstersOnly, 0);
        else
            Choice::RequestKind2(0, c.count, c.monstersOnly, c.spellsOnly);
        ASSERT_GT(Drive(), 0);
        ASSERT_EQ(ai.calls.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(ai.calls[0].second, c.expectedCall);
        std::vector<CardEntry> kept;
        for (int i : c.kept)
            kept.push_back(Who(hand[i]));
        std::vector<CardEntry> now;
        for (CardEntry e : Hand(0))
            now.push_back(Who(e));
        EXPECT_EQ(now, kept);
        EXPECT_TRUE(dialogs.asked.empty()) << "the computer is never shown the discard dialog";
        PlayBack();
    }
}

TEST_F(ChoiceTest, TheComputerDiscardsThePickersCard)
{
    Computer(1);
    const std::vector<CardEntry> hand = FillHand(1, {spell, monster, spell});
    Freeze();
    TestSupport::FirstFitPickers pickers;
    Choice::RequestKind1(1, 1, 1, 0);
    ASSERT_GT(Drive(), 0);
    ASSERT_EQ(duel().Player(1).graveyardCount, 1);
    EXPECT_EQ(Who(duel().Player(1).graveyard[0]), Who(hand[1]));
}

TEST_F(ChoiceTest, WithoutPickersTheComputerDiscardsNothing)
{
    Computer(1);
    FillHand(1, {spell, monster, spell});
    Freeze();
    Choice::RequestKind1(1, 1, 1, 0);
    ASSERT_GT(Drive(), 0) << "no card picked still ends the choice";
    EXPECT_EQ(duel().Player(1).graveyardCount, 0);
    EXPECT_EQ(duel().Player(1).handCount, 3);
}

TEST_F(ChoiceTest, TheHumanDiscardsThroughTheDialogOnlyCardsThatFit)
{
    const uint16_t holder = cards_.Monster(762);
    const std::vector<CardEntry> hand = FillHand(0, {spell, monster, bigMonster, monster});
    board_.CardValue(0, kSideSlot, holder, 13, Uid(hand[3]));
    Freeze();
    // Monsters only: the spell (0) and the held monster (3) are refused, then 1 and 2 go.
    std::vector<int> pointed = {0, 3, 1, 0, 1};
    dialogInput = [&](int call) {
        if (call < static_cast<int>(pointed.size()))
            Point(0, kPileHand, pointed[call]);
    };
    Choice::RequestKind1(0, 2, 1, 0);
    ASSERT_GT(Drive(), 0);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], (Asked{kDiscardDialog, 0, "M235"}));
    EXPECT_EQ(Choice::RemainingCount(), 0);
    std::vector<CardEntry> now;
    for (CardEntry e : Hand(0))
        now.push_back(Who(e));
    EXPECT_EQ(now, (std::vector<CardEntry>{Who(hand[0]), Who(hand[3])}));
    PlayBack();
}

TEST_F(ChoiceTest, TheDiscardDialogCountsDownWhenNoCardFits)
{
    FillHand(0, {spell, spell});
    Freeze();
    int calls = 0;
    dialogInput = [&](int) { ++calls; };
    Choice::RequestKind2(0, 2, 1, 0);
    ASSERT_GT(Drive(), 0) << "a discard no card can meet still ends";
    EXPECT_EQ(duel().Player(0).handCount, 2);
    EXPECT_EQ(calls, 3) << "two count-downs without a discard, then the end";
}

TEST_F(ChoiceTest, TheDiscardDialogWaitsForPlaybackAndEndsOnAnEmptyHand)
{
    FillHand(0, {monster});
    Choice::RequestKind1(0, 2, 0, 0);
    duel().choice.remaining = 2;
    duel().commandQueue.count = 1;
    Point(0, kPileHand, 0);
    EXPECT_EQ(Choice::DiscardStep(), 0);
    EXPECT_EQ(Choice::RemainingCount(), 2) << "nothing is picked while a command waits";
    duel().commandQueue.count = 0;
    duel().Player(0).handCount = 0;
    EXPECT_EQ(Choice::DiscardStep(), 1);
}

// ---------------------------------------------------------------- kind 5

TEST_F(ChoiceTest, APickOfTheOpponentsHandShowsItNamesThePickAndHidesItAgain)
{
    struct Case {
        const char* what;
        bool computer;
        int pick;
    } cases[] = {{"human", false, 2}, {"computer", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        runner_.Record().commands.clear();
        dialogs.asked.clear();
        ScriptedPickers ai;
        ai.answers["PickOpponentHandCard"] = {c.pick};
        if (c.computer)
            Computer(0);
        FillHand(1, {monster, spell, monster});
        Freeze();
        Choice::RequestKind5(0);
        ASSERT_GT(Drive([&](int step) {
                      if (step == 1)
                          Point(1, kPileHand, c.pick);
                  }),
                  0);
        EXPECT_EQ(Answer(), c.pick);
        EXPECT_EQ(Texts(), c.computer ? std::vector<std::string>{} : std::vector<std::string>{"M244"});
        const std::vector<DuelLogEntry> chosen = LoggedOf(CmdCardChosen);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].a, 1);
        EXPECT_EQ(chosen[0].b, c.pick << 8 | kPileHand);
        EXPECT_EQ(duel().SideFlags(1) & (1u << 3), 0u) << "the hand is hidden again";
        EXPECT_NE(duel().SideFlags(1) & (1u << 4), 0u) << "and shuffled by the next state checks";
    }
}

TEST_F(ChoiceTest, CancellingThePickOfTheOpponentsHandAsksAgain)
{
    FillHand(1, {monster, spell});
    Freeze();
    int picks = 0;
    Choice::RequestKind5(0);
    ASSERT_GT(Drive([&](int step) {
                  if (step == 1 && picks++ == 0)
                      Cancel();
                  else if (step == 1)
                      Point(1, kPileHand, 1);
              }),
              0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"M244", "M244"}));
    EXPECT_EQ(Answer(), 1);
    EXPECT_EQ(DuelHelp::Topic(), DuelHelp::kTopicPickPlace) << "the pick's help line";
}

TEST_F(ChoiceTest, APickOfTheOpponentsHandIgnoresOtherPlaces)
{
    FillHand(0, {monster});
    FillHand(1, {monster, spell});
    int frames = 0;
    Choice::RequestKind5(0);
    ASSERT_GT(Drive([&](int step) {
                  if (step != 1)
                      return;
                  ++frames;
                  if (frames == 1)
                      Point(0, kPileHand, 0); // the own hand
                  else if (frames == 2)
                      Point(1, kPileHand, 1, false); // not confirmed
                  else
                      Point(1, kPileHand, 1);
              }),
              0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Answer(), 1);
}

TEST_F(ChoiceTest, AnEmptyOpponentHandEndsThePickWithNoCard)
{
    Choice::RequestKind5(0);
    EXPECT_EQ(Drive(), 1);
    EXPECT_EQ(Answer(), Choice::kNoAnswer);
    EXPECT_TRUE(LoggedNumbers().empty()) << "the hand is never shown";
}

// ---------------------------------------------------------------- kind 6

TEST_F(ChoiceTest, AnOwnHandCardMustSuitTheRequestingCard)
{
    const uint16_t noSummon = cards_.Monster(1740, {.level = 3, .frame = 2});
    struct Case {
        uint16_t cardId;
        std::vector<int> pointed; // confirmed hand indices, in order
        int answer;
        const char* message;
    } cases[] = {
        // hand: bigMonster, spell, monster, noSummon
        {1077, {0}, 0, "M31"},
        {1094, {0, 2, 1}, 1, "M46"},
        {1149, {0, 1, 3, 2}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardId);
        Reset();
        runner_.Record().commands.clear();
        dialogs.asked.clear();
        const uint16_t requester = cards_.Spell(c.cardId);
        FillHand(0, {bigMonster, spell, monster, noSummon});
        Freeze();
        size_t next = 0;
        Choice::RequestKind6(0, requester);
        ASSERT_GT(Drive([&](int step) {
                      if (step == 1 && next < c.pointed.size())
                          Point(0, kPileHand, c.pointed[next++]);
                  }),
                  0);
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_EQ(next, c.pointed.size());
        EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        ASSERT_EQ(LoggedOf(CmdCardChosen).size(), 1u);
        EXPECT_EQ(LoggedOf(CmdCardChosen)[0].b, c.answer << 8 | kPileHand);
    }
}

TEST_F(ChoiceTest, TheComputerDrawsHandIndicesUntilOneSuits)
{
    Computer(0);
    const uint16_t requester = cards_.Spell(1149);
    FillHand(0, {spell, spell, monster, spell});
    Freeze();
    Choice::RequestKind6(0, requester);
    ASSERT_GT(Drive(), 0);
    EXPECT_EQ(Answer(), 2);
}

TEST_F(ChoiceTest, AHandWithoutASuitableCardEndsThePick)
{
    struct Case {
        const char* what;
        bool computer;
        uint16_t cardId;
    } cases[] = {{"human, 1149 and no monster", false, 1149},
                 {"computer, 1094 and only monsters", true, 1094},
                 {"a card kind 6 does not serve", false, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.computer)
            Computer(0);
        const uint16_t requester = cards_.Spell(c.cardId);
        FillHand(0, {c.cardId == 1149 ? spell : monster});
        Choice::RequestKind6(0, requester);
        EXPECT_EQ(Drive(), 1);
        EXPECT_EQ(Answer(), Choice::kNoAnswer);
    }
}

// ---------------------------------------------------------------- kind 7

TEST_F(ChoiceTest, TheViewOfTheOtherDeckIsOnlyForAHumanAndANonEmptyDeck)
{
    struct Case {
        const char* what;
        bool computer;
        int deck;
        int frames;
        bool shown;
    } cases[] = {{"human", false, 2, 2, true}, {"computer", true, 2, 1, false}, {"empty deck", false, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        dialogs.selections.clear();
        if (c.computer)
            Computer(0);
        for (int i = 0; i < c.deck; ++i)
            board_.ToPile(1, kPileDeck, monster);
        Choice::RequestKind7(0);
        EXPECT_EQ(Drive(), c.frames + (c.shown ? 1 : 0)); // the message takes a frame of its own
        EXPECT_EQ(dialogs.selections.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(Texts(), std::vector<std::string>{"M249"});
            EXPECT_EQ(duel().selection.kindAndSide, 2 * 2 + 1) << "kind 2 for the other side";
        }
    }
}

// ---------------------------------------------------------------- kind 8

TEST_F(ChoiceTest, PickedMonstersGoToTheGraveyardOneAfterAnother)
{
    // Own monsters in zones 0 (the excluded place), 1 and 2; one of the other side in zone 2,
    // which no card marks for the chooser.
    struct Case {
        const char* what;
        bool computer;
        int count;
        std::vector<int> pointed; // zone keys pointed at (or picked by the computer), in order
        std::vector<int> gone;    // zone keys emptied
        int answer;
    } cases[] = {
        {"human, one", false, 1, {ZoneKey(0, 2)}, {ZoneKey(0, 2)}, ZoneKey(0, 2)},
        {"human, the excluded place and the other side are refused",
         false,
         1,
         {ZoneKey(0, 0), ZoneKey(1, 2), ZoneKey(0, 1)},
         {ZoneKey(0, 1)},
         ZoneKey(0, 1)},
        {"human, two", false, 2, {ZoneKey(0, 1), ZoneKey(0, 2)}, {ZoneKey(0, 1), ZoneKey(0, 2)}, ZoneKey(0, 2)},
        {"computer, two", true, 2, {ZoneKey(0, 2), ZoneKey(0, 1)}, {ZoneKey(0, 2), ZoneKey(0, 1)}, ZoneKey(0, 1)},
        {"human, a pick only", false, 0, {ZoneKey(0, 2)}, {}, ZoneKey(0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        ScriptedPickers ai;
        if (c.computer) {
            Computer(0);
            ai.answers["WeakestMonsterSlot"] = {c.pointed.begin(), c.pointed.end()};
        }
        board_.Monster(0, 0, monster);
        board_.Monster(0, 1, monster);
        board_.Monster(0, 2, bigMonster);
        board_.Monster(1, 2, bigMonster);
        Freeze();
        size_t next = 0;
        Choice::RequestKind8(0, ZoneKey(0, 0), c.count);
        ASSERT_GT(Drive([&](int step) {
                      if (step == 2 && !c.computer && next < c.pointed.size()) {
                          const int key = c.pointed[next++];
                          Point(key & 1, kPileMonster, key >> 8);
                      }
                  }),
                  0);
        EXPECT_EQ(Answer(), c.answer);
        for (int key : c.gone)
            EXPECT_TRUE(duel().IsZoneEmpty(key & 1, key >> 8)) << key;
        EXPECT_EQ(duel().Player(0).graveyardCount + duel().Player(1).graveyardCount, static_cast<int>(c.gone.size()));
        EXPECT_EQ(Texts(), c.computer ? std::vector<std::string>{} : std::vector<std::string>{"M236"});
        if (c.computer) {
            EXPECT_EQ(ai.calls.at(0).second, (std::vector<int>{0, ZoneKey(0, 0), 0}));
        }
        PlayBack();
    }
}

TEST_F(ChoiceTest, AMonsterPickEndsWhenNoMonsterIsLeftToPick)
{
    struct Case {
        const char* what;
        bool computer;
        bool onlyExcluded;
    } cases[] = {{"only the excluded monster", false, true}, {"the computer's picker finds none", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ScriptedPickers ai;
        if (c.computer)
            Computer(0);
        board_.Monster(0, 0, monster);
        if (!c.onlyExcluded)
            board_.Monster(0, 3, monster);
        Choice::RequestKind8(0, ZoneKey(0, 0), 1);
        EXPECT_GT(Drive(), 0);
        EXPECT_EQ(duel().Player(0).graveyardCount, 0);
        if (c.computer) {
            EXPECT_EQ(Answer(), Choice::kNoAnswer);
        }
    }
    // Two to send and one to pick: once it is gone the choice ends.
    Reset();
    board_.Monster(0, 3, monster);
    Freeze();
    Choice::RequestKind8(0, 0xFFFF, 2);
    EXPECT_GT(Drive([&](int step) {
                  if (step == 2)
                      Point(0, kPileMonster, 3);
              }),
              0);
    EXPECT_EQ(duel().Player(0).graveyardCount, 1);
}

// ---------------------------------------------------------------- kinds 9 and 10

TEST_F(ChoiceTest, TheComputerAnswersTheIconDialogByItsCard)
{
    const uint16_t c1145 = cards_.Spell(1145), c1146 = cards_.Spell(1146), other = cards_.Spell(1147);
    const uint16_t typed = cards_.Monster(1710, {.type = 9});
    struct Place {
        int side, pile, id;
    };
    struct Case {
        const char* what;
        uint16_t card;
        std::set<int> held;
        std::deque<int> bestSlot;
        uint16_t answer;
        // Scripted pickers, or the first-fit ones that count the side's deck, hand and
        // graveyard.
        bool pickers = true;
        std::vector<Place> placed = {};
    } cases[] = {
        {"1145 with 1253", c1145, {1253, 1352}, {}, 14},
        {"1145 with 1352", c1145, {1352}, {}, 9},
        {"1145 with neither", c1145, {}, {}, 0xFFFF},
        {"1146 against a monster of type 9", c1146, {}, {4}, 8},
        {"1146 against no monster", c1146, {}, {}, 0xFFFF},
        {"another card keeps the answer", other, {}, {}, 77},
        {"first-fit pickers, 1253 in the deck", c1145, {}, {}, 14, false, {{0, kPileDeck, 1253}}},
        {"first-fit pickers, 1253 in the hand", c1145, {}, {}, 14, false, {{0, kPileHand, 1253}}},
        {"first-fit pickers, 1352 in the graveyard", c1145, {}, {}, 9, false, {{0, kPileGraveyard, 1352}}},
        {"first-fit pickers, 1253 in the graveyard and 1352 in the deck",
         c1145,
         {},
         {},
         14,
         false,
         {{0, kPileGraveyard, 1253}, {0, kPileDeck, 1352}}},
        {"first-fit pickers, 1253 only banished, set or the other side's",
         c1145,
         {},
         {},
         0xFFFF,
         false,
         {{0, kPileBanished, 1253},
          {0, kPileSpell + 1, 1253},
          {1, kPileDeck, 1253},
          {1, kPileHand, 1253},
          {1, kPileGraveyard, 1352}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        std::optional<ScriptedPickers> ai;
        std::optional<TestSupport::FirstFitPickers> firstFit;
        if (c.pickers) {
            ai.emplace();
            ai->held = c.held;
            ai->answers["BestSlotByStat"] = c.bestSlot;
        } else {
            firstFit.emplace();
        }
        for (const Place& p : c.placed) {
            const uint16_t index = cards_.Spell(static_cast<uint16_t>(p.id));
            if (p.pile >= kPileHand)
                board_.ToPile(p.side, p.pile, index);
            else
                board_.SpellTrap(p.side, p.pile, index, false);
        }
        Computer(0);
        board_.Monster(1, 4, typed);
        duel().popupAnswer = 77;
        Choice::RequestKind9(0, c.card);
        EXPECT_GT(Drive(), 0);
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_TRUE(dialogs.asked.empty());
    }
}

TEST_F(ChoiceTest, TheHumanAnswersThroughTheDialogs)
{
    struct Case {
        const char* what;
        std::function<void()> request;
        Asked asked;
    } cases[] = {
        {"icons", [] { Choice::RequestKind9(0, 5); }, {4, 0, "M241"}},
        {"attributes", [] { Choice::RequestKind10(0, 2, 0x3C); }, {5, 0x3C02, "M242"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        dialogs.answers = {0x21};
        c.request();
        EXPECT_GT(Drive(), 0);
        EXPECT_EQ(dialogs.asked, std::vector<Asked>{c.asked});
        EXPECT_EQ(Answer(), 0x21);
    }
}

TEST_F(ChoiceTest, TheComputerDeclaresTheAttributesOfTheStrongestMonstersFirst)
{
    const uint16_t fire = cards_.Monster(1720, {.attribute = 3});
    const uint16_t wind = cards_.Monster(1721, {.attribute = 5});
    struct Case {
        const char* what;
        int count;
        int mask;
        std::deque<int> best; // zones of o's strongest, then next strongest
        int answer;
        bool second; // the next strongest is asked for
    } cases[] = {
        {"both strongest allowed", 2, 0x3F, {0, 1}, 1 << 2 | 1 << 4, true},
        {"one pick", 1, 0x3F, {1, 0}, 1 << 4, false},
        {"the strongest not allowed", 1, 0x3F & ~(1 << 2), {0, 1}, 1 << 4, true},
        {"no monster: random", 1, 1 << 2, {}, 1 << 2, false},
        {"more picks than allowed attributes", 3, 1 << 2 | 1 << 4, {}, 1 << 2 | 1 << 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ScriptedPickers ai;
        ai.answers["BestSlotByStat"] = c.best;
        Computer(0);
        board_.Monster(1, 0, fire);
        board_.Monster(1, 1, wind);
        Choice::RequestKind10(0, c.count, c.mask);
        EXPECT_EQ(Drive(), 1);
        EXPECT_EQ(Answer(), c.answer);
        EXPECT_EQ(ai.calls.size(), c.second ? 2u : 1u);
        if (c.second) {
            EXPECT_EQ(ai.calls.at(1).second, (std::vector<int>{0, 1, c.best[0], 1, 0})) << "the next strongest";
        }
    }
}

// ---------------------------------------------------------------- kinds 11 and 12

TEST_F(ChoiceTest, APickAmongTheRequestsCardWords)
{
    const uint16_t c1081 = cards_.Spell(1081), c1414 = cards_.Spell(1414);
    const uint16_t words[5] = {201, 202, 203, 204, 205};
    struct Case {
        uint16_t card;
        int among;
    } cases[] = {{c1081, 5}, {c1414, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CardIdFromIndex(c.card));
        Reset();
        Computer(1);
        duel().rng.state = 99;
        LcgReference::Draws draws{99, true};
        Choice::RequestKind11(1, c.card, words, 5);
        EXPECT_EQ(Drive(), 1);
        EXPECT_EQ(Answer(), words[draws.Below(c.among)]);
    }
}

TEST_F(ChoiceTest, TheHumanPicksCardWordsAndCandidatesInSelections)
{
    const uint16_t c1081 = cards_.Spell(1081), c1414 = cards_.Spell(1414), c1520 = cards_.Spell(1520),
                   c1159 = cards_.Spell(1159);
    const CardEntry picked = 0x05001000u | monster;
    struct Case {
        const char* what;
        std::function<void()> request;
        const char* message;
        int selectionKind;
        uint16_t answer0, answer1;
    } cases[] = {
        {"1081", [&] { Choice::RequestKind11(0, c1081, nullptr, 0); }, "M246", 6, monster, 0},
        {"1414", [&] { Choice::RequestKind11(0, c1414, nullptr, 0); }, "M246", 41, monster, 0},
        {"1520", [&] { Choice::RequestKind12(0, c1520, 3); }, "M240", 6, static_cast<uint16_t>(0x1000 | monster),
         0x0500},
        {"1159", [&] { Choice::RequestKind12(0, c1159, 3); }, "M239", 6, static_cast<uint16_t>(0x1000 | monster),
         0x0500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        dialogs.asked.clear();
        dialogs.selections.clear();
        SelectionRulesStub candidates;
        candidates.candidates = {{0x1000u | spell, 1}, {picked, 1}};
        dialogs.picks = {1};
        c.request();
        EXPECT_GT(Drive(), 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(dialogs.selections, (std::vector<std::pair<int, int>>{{c.selectionKind, 2}}));
        EXPECT_EQ(Answer(), c.answer0);
        EXPECT_EQ(duel().choice.answer[1], c.answer1);
    }
}

TEST_F(ChoiceTest, CandidatePicksOfTheComputerAndOfOtherCards)
{
    ScriptedPickers ai;
    ai.answers["PickCandidate"] = {2};
    ai.candidate = 0x03001000u | bigMonster;
    Computer(1);
    const uint16_t c1520 = cards_.Spell(1520);
    Choice::RequestKind12(1, c1520, 9);
    EXPECT_EQ(Drive(), 1);
    EXPECT_EQ(ai.calls.at(0).second, (std::vector<int>{1, c1520, 9}));
    EXPECT_EQ(Answer(), 0x1000 | bigMonster);
    EXPECT_EQ(duel().choice.answer[1], 0x0300);

    // A human is asked only for the cards that name a message.
    duel().mode = 0;
    Choice::RequestKind12(0, cards_.Spell(1000), 0);
    EXPECT_EQ(Drive(), 1);
    EXPECT_TRUE(dialogs.asked.empty());
}

// ---------------------------------------------------------------- kind 13

TEST_F(ChoiceTest, TheComputerAnswersYesOrNoWithoutAnyPopup)
{
    Computer(0);
    for (const auto& [id, yes] :
         std::vector<std::pair<int, int>>{{57, 1}, {1321, 1}, {1520, 1}, {1149, 0}, {1161, 0}}) {
        SCOPED_TRACE(id);
        duel().choice.answer[0] = 7;
        Choice::RequestKind13(0, static_cast<uint16_t>(id));
        EXPECT_EQ(Drive(), 1) << "decided at once";
        EXPECT_EQ(Answer(), yes);
    }
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(DuelScreen::Pending().requested, 0);
}

TEST_F(ChoiceTest, TheHumanIsAskedInTheCardsOwnWords)
{
    cards_.Monster(57);
    cards_.Spell(1161);
    const uint16_t named = cards_.Monster(1730);
    const std::string namedName = CardNameFromIndex(named);
    struct Case {
        int id;
        Asked asked;
    } cases[] = {
        {57, {1, 0, "M227 " + std::string(CardNameFromIndex(cards_.IndexOf(57)))}},
        {1149, {0, 0, "M237"}},
        {1162, {0, 0, "M262 " + namedName}},
        {1321, {1, 0, "M11"}},
        {1161, {1, 0, "M250 " + std::string(CardNameFromIndex(cards_.IndexOf(1161)))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dialogs.asked.clear();
        dialogs.answers = {1};
        Choice::RequestKind13WithFlags(0, static_cast<uint16_t>(c.id), named);
        EXPECT_GT(Drive(), 0);
        EXPECT_EQ(dialogs.asked, std::vector<Asked>{c.asked});
        EXPECT_EQ(Answer(), 1);
    }
}

// ---------------------------------------------------------------- kind 14

TEST_F(ChoiceTest, ABattleChoiceRunsUntilTheBattleReachesItsDamage)
{
    Duel().turnState = 1;
    Choice::RequestBattleChoice(3);
    EXPECT_GT(Drive(), 1);
    EXPECT_EQ(Duel().turnState >> 8, 9) << "the choice ends after the damage";
}

// ---------------------------------------------------------------- LAN

TEST_F(ChoiceTest, AChoiceOfThePeerIsSentAndWaitsForItsAnswer)
{
    NetLinkStub net;
    duel().turnState |= kTurnLan;
    Choice::RequestKind13WithFlags(1, 1162, 0x1234);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, Choice::kNetChoiceRequest);
    const std::vector<uint8_t> expected = {13, 0, 0x8A, 0x04, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(net.sent[0].second, expected);
    EXPECT_NE(duel().choice.control & Choice::kOnPeer, 0);

    EXPECT_EQ(Choice::Run(), 1);
    EXPECT_TRUE(Pending()) << "waiting for the peer";
    EXPECT_TRUE(dialogs.asked.empty());
    const uint8_t answer[16] = {1, 0, 2, 0};
    EXPECT_EQ(Choice::ReceiveAnswer(answer, 15), 2) << "a short answer is refused";
    EXPECT_EQ(Choice::ReceiveAnswer(answer, 17), 2) << "a long answer is refused";
    EXPECT_TRUE(Pending() && Choice::Run() == 1 && Pending());
    EXPECT_EQ(Choice::ReceiveAnswer(answer, 16), 0);
    EXPECT_EQ(Choice::Run(), 1);
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Answer(), 1);
    EXPECT_EQ(duel().choice.answer[1], 2);
    const uint8_t stray[16] = {9, 0, 9, 0};
    EXPECT_EQ(Choice::ReceiveAnswer(stray, 16), 2) << "no choice waits for the peer";
    EXPECT_EQ(Answer(), 1);
    EXPECT_EQ(net.sent.size(), 1u);
}

TEST_F(ChoiceTest, ARandomDiscardOfThePeerIsMadeHere)
{
    NetLinkStub net;
    duel().turnState |= kTurnLan;
    FillHand(1, {monster, monster});
    Choice::RequestKind3(1, 0, 1);
    EXPECT_TRUE(net.sent.empty());
    EXPECT_EQ(duel().choice.control & Choice::kOnPeer, 0);
    EXPECT_EQ(Choice::Run(), 1);
    EXPECT_EQ(Step(), 1) << "the handler runs on this side";
    EXPECT_EQ(Choice::RemainingCount(), 1);
}

TEST_F(ChoiceTest, ARequestFromThePeerIsAnsweredHere)
{
    NetLinkStub net;
    duel().turnState |= kTurnLan;
    duel().mode = 1; // the local side is 1
    uint8_t request[18] = {13, 0, 57, 0};
    EXPECT_EQ(Choice::ReceiveRequest(request, 17), 2);
    EXPECT_EQ(Choice::ReceiveRequest(request, 19), 2);
    for (uint8_t kind : {0, 15, 63}) {
        uint8_t unknown[18] = {kind, 0, 57, 0};
        EXPECT_EQ(Choice::ReceiveRequest(unknown, 18), 2) << "no handler for kind " << int(kind);
    }
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Choice::ReceiveRequest(request, 18), 0);
    uint8_t another[18] = {5, 0};
    EXPECT_EQ(Choice::ReceiveRequest(another, 18), 2) << "the open choice is not replaced";
    EXPECT_EQ(duel().choice.words[0], 57);
    EXPECT_TRUE(net.sent.empty()) << "a received request is not sent back";
    EXPECT_EQ(duel().choice.control >> 2 & 1, 1);
    dialogs.answers = {1};
    EXPECT_GT(Drive(), 0);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, Choice::kNetChoiceAnswer);
    EXPECT_EQ(net.sent[0].second, (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
