#include <gtest/gtest.h>

#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/headless_screen.h"
#include "playback_fixture.h"
#include "support/headless_duel_runner.h"
#include "support/installed_pickers.h"
#include "support/rules_stand_ins.h"
#include "support/scripted_input.h"

using namespace TestSupport;

namespace {

namespace EngineCards {
inline constexpr uint16_t kUpkeep1099 = 200;
inline constexpr uint16_t kUpkeep1154 = 219;
inline constexpr uint16_t kSend1146 = 220;
inline constexpr uint16_t kHandLimitOff = 201; // id 1427
inline constexpr uint16_t kPiece = 202;        // 202..206: ids 16..20
inline constexpr uint16_t kCounts347 = 210;
inline constexpr uint16_t kCounts1230 = 211;
inline constexpr uint16_t kCounts71 = 212;
inline constexpr uint16_t kDrawLock1312 = 213;
inline constexpr uint16_t kMark1112 = 214;
inline constexpr uint16_t kMark1512 = 215;
inline constexpr uint16_t kEquip1548 = 216;
inline constexpr uint16_t kEquip735 = 217;
inline constexpr uint16_t kCounter1046 = 218;
inline constexpr uint16_t kBoard1528 = 221;
inline constexpr uint16_t kBoardPiece = 222; // 222..225: ids 1541..1544
} // namespace EngineCards

CardDbContent EngineTestCards()
{
    CardDbContent c = PlaybackTestCards();
    c.SetCard(EngineCards::kUpkeep1099, 1099, SpellProp(0));
    c.SetCard(EngineCards::kUpkeep1154, 1154, SpellProp(0));
    c.SetCard(EngineCards::kSend1146, 1146, SpellProp(0));
    c.SetCard(EngineCards::kHandLimitOff, 1427, SpellProp(0));
    c.SetCard(EngineCards::kCounts347, 347, SpellProp(0));
    c.SetCard(EngineCards::kCounts1230, 1230, SpellProp(0));
    c.SetCard(EngineCards::kCounts71, 71, SpellProp(0));
    c.SetCard(EngineCards::kDrawLock1312, 1312, SpellProp(0));
    c.SetCard(EngineCards::kMark1112, 1112, SpellProp(0));
    c.SetCard(EngineCards::kMark1512, 1512, SpellProp(0));
    c.SetCard(EngineCards::kEquip1548, 1548, SpellProp(0));
    c.SetCard(EngineCards::kEquip735, 735, SpellProp(0));
    c.SetCard(EngineCards::kCounter1046, 1046, SpellProp(0));
    c.SetCard(EngineCards::kBoard1528, 1528, SpellProp(0));
    for (int i = 0; i < 4; ++i)
        c.SetCard(static_cast<uint16_t>(EngineCards::kBoardPiece + i), static_cast<uint16_t>(1541 + i), SpellProp(0));
    for (int i = 0; i < 5; ++i)
        c.SetCard(static_cast<uint16_t>(EngineCards::kPiece + i), static_cast<uint16_t>(16 + i),
                  MonsterProp(1, 4, 1, 1000, 1000));
    return c;
}

class EngineTest : public PlaybackTest {
public:
    EngineTest() : PlaybackTest(EngineTestCards())
    {
        SetDeck(save.decks[0], {Cards::kMonster, PlayCards::kMonster2, PlayCards::kMonster3, PlayCards::kMonster4,
                                Cards::kMonster, PlayCards::kMonster2});
        SetDeck(save.decks[1], {PlayCards::kMonster3, PlayCards::kMonster4, Cards::kMonster, PlayCards::kMonster2,
                                PlayCards::kMonster3, PlayCards::kMonster4});
    }

    // The numbers of the commands queued since the queue was last cleared.
    std::vector<int> Queued() const
    {
        std::vector<int> out;
        for (int i = 0; i < Duel().commandQueue.count; ++i)
            out.push_back(CommandNumber(Duel().commandQueue.entries[i].code));
        return out;
    }
    void AtStep(int phase, int sub) { Duel().phase = static_cast<uint16_t>(phase | sub << 8); }
    // Appends a modifier entry straight into a slot's list.
    void AddEntry(int side, int slot, uint16_t source, uint16_t kindWord)
    {
        FieldSlot& s = Duel().Slot(side, slot);
        s.modSource[s.modCount] = source;
        s.modKind[s.modCount] = kindWord;
        ++s.modCount;
    }
    void GivePieces(int side)
    {
        for (int i = 0; i < 5; ++i)
            Put(side, kPileHand, static_cast<uint16_t>(EngineCards::kPiece + i));
    }

    SaveLinkStub& save = save_;
};

TEST_F(EngineTest, PassOnlyDuelEndsByDeckOutAndReplaysTheSame)
{
    HeadlessDuelRunner::Outcome played;
    {
        HeadlessDuelRunner runner;
        PassingPolicy policy(runner.Screen());
        played = runner.RunDuel({0, 0, 1234});
    }
    ASSERT_TRUE(played.stallDump.empty()) << played.stallDump;
    ASSERT_TRUE(played.finished);
    // Six cards each: five in the opening hand, one at each side's first turn; side 0 finds
    // its deck empty at turn 3 and loses.
    EXPECT_EQ(played.result, ResultLoss);
    EXPECT_EQ(played.turnDigests.size(), 2u);
    EXPECT_EQ(Duel().players[0].resultFlags & 1, 1);
    EXPECT_EQ(Duel().players[0].handCount, 6);
    EXPECT_EQ(Duel().players[1].handCount, 6);
    EXPECT_EQ(save.results, std::vector<int>{ResultLoss});
    ASSERT_GE(played.record.size(), 4u);
    EXPECT_EQ(played.record[0].code, CmdDuelStart);
    EXPECT_EQ(played.record[1].code, CmdDuelOpened);
    EXPECT_EQ(played.record[2].code, CmdDraw);
    EXPECT_EQ(played.record[2].b, 5);
    EXPECT_EQ(played.record[3].code, CommandCode(CmdDraw, 1));
    EXPECT_EQ(played.record.back().code, CmdDuelResult);
    EXPECT_EQ(played.record.back().a, 1);

    EXPECT_TRUE(ReplaysTheSame(played, {0, 0, 1234}, save));
}

TEST_F(EngineTest, ATurnRunsItsPhasesInOrder)
{
    HeadlessDuelRunner runner;
    PassingPolicy policy(runner.Screen());
    const auto played = runner.RunDuel({0, 1, 99});
    ASSERT_TRUE(played.finished) << played.stallDump;
    // Side 1 begins; the first turn after the opening four commands.
    std::vector<int> turn;
    for (size_t i = 4; i < played.record.size(); ++i) {
        turn.push_back(CommandNumber(played.record[i].code));
        EXPECT_EQ(CommandPlayer(played.record[i].code), 1) << i;
        if (turn.back() == CmdTurnChange)
            break;
    }
    EXPECT_EQ(turn, (std::vector<int>{CmdTurnStart, CmdPhaseDraw, CmdDraw, CmdPhaseStandby, CmdPhaseMain1, CmdPhaseEnd,
                                      CmdTurnEnd, CmdTurnChange}));
    // Side 1 runs out first now, at turn 3, so the local side 0 wins.
    EXPECT_EQ(played.result, ResultWin);
    EXPECT_EQ(Duel().turnCounter, 2);
}

TEST_F(EngineTest, AStalledDuelIsStoppedWithADump)
{
    // Nobody ever passes: the main phase waits for ever.
    HeadlessDuelRunner runner;
    const auto played = runner.RunDuel({0, 0, 5}, {}, 100000, 300);
    EXPECT_FALSE(played.finished);
    EXPECT_NE(played.stallDump.find("engine 100 phase 103"), std::string::npos) << played.stallDump;
}

TEST_F(EngineTest, InitSetsTheModeBySetupKindAndVersion)
{
    struct Case {
        int version, kind, local, first;
        bool shift;
        uint16_t mode;
        bool computerPlaysLan = false; // the test hook
    } cases[] = {
        {1300, 0, 0, 0, false, 0x004}, // side 1 computer
        {1300, 0, 1, 1, false, 0x00B}, // side 0 computer, side 1 first
        {999, 0, 0, 0, false, 0x004},
        {999, 0, 1, 0, false, 0x005},        // old records: side 1 is the computer whatever the local side
        {1300, 3, 0, 0, false, 0x000},       // LAN: no computer
        {1300, 4, 0, 0, false, 0x084},       // replay playback
        {1300, 4, 0, 0, true, 0x085},        // seen from the other side
        {1300, 5, 0, 0, true, 0x084},        // only kind 4 flips
        {1300, 7, 0, 0, false, 0x006},       // both computer
        {1300, 3, 0, 0, false, 0x002, true}, // LAN with the hook: the computer plays the local side
        {1300, 3, 1, 0, false, 0x005, true},
        {1300, 0, 0, 0, false, 0x004, true}, // the hook is for LAN duels only
    };
    for (const Case& c : cases) {
        save.version = c.version;
        save.setupKind = c.kind;
        ScriptedInput::Frame frame;
        frame.shift = c.shift;
        ScriptedInput input({frame});
        DuelTestHooks::SetComputerPlaysLanSide(c.computerPlaysLan);
        DuelEngine::Init(c.local, c.first, 7);
        DuelTestHooks::SetComputerPlaysLanSide(false);
        EXPECT_EQ(Duel().mode, c.mode) << c.version << ' ' << c.kind << ' ' << c.local;
        EXPECT_EQ(Duel().players[0].lifePoints, 8000);
        EXPECT_EQ(Duel().players[1].deckCount, 6);
        EXPECT_EQ((Duel().turnState & kTurnLan) != 0, c.kind == 3);
    }
}

TEST_F(EngineTest, TheSeedDecidesTheShuffle)
{
    DuelEngine::Init(0, 0, 1);
    const std::string a = BoardDigest(Duel());
    DuelEngine::Init(0, 0, 1);
    EXPECT_EQ(BoardDigest(Duel()), a);
    DuelEngine::Init(0, 0, 2);
    EXPECT_NE(BoardDigest(Duel()), a);
}

TEST_F(EngineTest, TheDuelEndsByLostFlagsThenLifePoints)
{
    struct Case {
        int lost0, lost1, lp0, lp1, decided, result;
    } cases[] = {
        {1, 1, 8000, 8000, 1, ResultDraw},
        {1, 0, 8000, 8000, 1, ResultLoss},
        {0, 1, 8000, 8000, 1, ResultWin},
        {0, 0, 0, 0, 1, ResultDraw},
        {0, 0, 0, 100, 1, ResultLoss},
        {0, 0, 100, 0, 1, ResultWin},
        {0, 0, 100, 100, 0, 0},
        {1, 0, 0, 8000, 1, ResultLoss},
    };
    for (const Case& c : cases) {
        Duel().ClearRecords();
        Duel().players[0].resultFlags = static_cast<uint8_t>(c.lost0);
        Duel().players[1].resultFlags = static_cast<uint8_t>(c.lost1);
        Duel().players[0].lifePoints = static_cast<uint16_t>(c.lp0);
        Duel().players[1].lifePoints = static_cast<uint16_t>(c.lp1);
        EXPECT_EQ(DuelEngine::CheckDuelEnd(), c.decided) << c.lost0 << c.lost1 << ' ' << c.lp0 << ' ' << c.lp1;
        EXPECT_EQ(DuelEngine::GetResult(), c.result) << c.lost0 << c.lost1 << ' ' << c.lp0 << ' ' << c.lp1;
        EXPECT_EQ((Duel().fieldTerrain & kTerrainDuelOver) != 0, c.decided == 1);
    }
}

TEST_F(EngineTest, FivePiecesWinUnlessALostFlagDecidesFirst)
{
    Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
    GivePieces(1);
    EXPECT_EQ(DuelEngine::CheckDuelEnd(), 1);
    EXPECT_EQ(DuelEngine::GetResult(), ResultLoss);
    EXPECT_EQ(Duel().players[1].resultFlags, 2);

    Duel().fieldTerrain = 0;
    GivePieces(0);
    EXPECT_EQ(DuelEngine::CheckDuelEnd(), 1);
    EXPECT_EQ(DuelEngine::GetResult(), ResultDraw);

    Duel().fieldTerrain = 0;
    Duel().players[0].resultFlags = 1;
    Duel().players[1].resultFlags = 0;
    EXPECT_EQ(DuelEngine::CheckDuelEnd(), 1);
    EXPECT_EQ(DuelEngine::GetResult(), ResultLoss);
    EXPECT_EQ(Duel().players[1].resultFlags, 0); // not looked at after the lost flag
}

// The two instant wins, each with and without every card it needs; local side 0, both sides
// at 8000 life points, so an undecided row means no win was seen.
TEST_F(EngineTest, TheInstantWinsNeedEveryOneOfTheirCards)
{
    using namespace EngineCards;
    const auto pieces = [](PlaybackTest& t, int side, int missing) {
        for (int i = 0; i < 5; ++i)
            if (16 + i != missing)
                t.Put(side, kPileHand, static_cast<uint16_t>(kPiece + i));
    };
    // Card 1528 in zone 5 (face up or not, or absent) and 1541-1544 face up in zones 6-9.
    const auto board = [](PlaybackTest& t, int side, int board1528, int missing) {
        if (board1528 >= 0)
            t.Put(side, 5, kBoard1528, board1528);
        for (int i = 0; i < 4; ++i)
            if (1541 + i != missing)
                t.Put(side, 6 + i, static_cast<uint16_t>(kBoardPiece + i));
    };
    struct Row {
        const char* what;
        std::function<void(PlaybackTest&)> setup;
        int decided, result, flags0, flags1;
    };
    const Row rows[] = {
        {"five pieces in the other hand", [&](auto& t) { pieces(t, 1, 0); }, 1, ResultLoss, 0, 2},
        {"five pieces in the local hand", [&](auto& t) { pieces(t, 0, 0); }, 1, ResultWin, 2, 0},
        {"piece 16 missing", [&](auto& t) { pieces(t, 0, 16); }, 0, 0, 0, 0},
        {"piece 20 missing", [&](auto& t) { pieces(t, 1, 20); }, 0, 0, 0, 0},
        {"spirit board on the other side", [&](auto& t) { board(t, 1, 1, 0); }, 1, ResultLoss, 0, 4},
        {"spirit board on the local side", [&](auto& t) { board(t, 0, 1, 0); }, 1, ResultWin, 4, 0},
        {"spirit board on both sides", [&](auto& t) { board(t, 0, 1, 0), board(t, 1, 1, 0); }, 1, ResultDraw, 4, 4},
        {"spirit board without card 1528", [&](auto& t) { board(t, 1, -1, 0); }, 0, 0, 0, 0},
        {"spirit board with card 1528 face down", [&](auto& t) { board(t, 1, 0, 0); }, 0, 0, 0, 0},
        {"card 1528 on the other side from the board",
         [&](auto& t) {
             t.Put(0, 5, kBoard1528);
             board(t, 1, -1, 0);
         },
         0, 0, 0, 0},
        {"spirit board without card 1541", [&](auto& t) { board(t, 0, 1, 1541); }, 0, 0, 0, 0},
        {"spirit board without card 1544", [&](auto& t) { board(t, 1, 1, 1544); }, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewCase();
        Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
        r.setup(*this);
        EXPECT_EQ(DuelEngine::CheckDuelEnd(), r.decided);
        EXPECT_EQ(DuelEngine::GetResult(), r.result);
        EXPECT_EQ(Duel().players[0].resultFlags, r.flags0);
        EXPECT_EQ(Duel().players[1].resultFlags, r.flags1);
    }
}

// The end state announces each instant win (5 five pieces, 6 spirit board) for the side that
// holds it, the local side first when both do, before the result.
TEST_F(EngineTest, TheEndStateAnnouncesEachInstantWinForItsSide)
{
    struct Row {
        int local, flags0, flags1;
        std::vector<uint16_t> codes;
    };
    const Row rows[] = {
        {0, 0, 2, {CommandCode(CmdOmbrixWin, 1), CommandCode(CmdDuelResult, 0)}},
        {0, 2, 2, {CommandCode(CmdOmbrixWin, 0), CommandCode(CmdDuelResult, 0)}},
        {1, 2, 2, {CommandCode(CmdOmbrixWin, 1), CommandCode(CmdDuelResult, 1)}},
        {1, 2, 0, {CommandCode(CmdOmbrixWin, 0), CommandCode(CmdDuelResult, 1)}},
        {0, 4, 0, {CommandCode(CmdQuelthWin, 0), CommandCode(CmdDuelResult, 0)}},
        {1, 4, 4, {CommandCode(CmdQuelthWin, 1), CommandCode(CmdDuelResult, 1)}},
        {1, 0, 4, {CommandCode(CmdQuelthWin, 1), CommandCode(CmdDuelResult, 1)}},
        {0, 2, 4, {CommandCode(CmdOmbrixWin, 0), CommandCode(CmdQuelthWin, 1), CommandCode(CmdDuelResult, 0)}},
        {0, 1, 0, {CommandCode(CmdDuelResult, 0)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "local " << r.local << " flags " << r.flags0 << ", " << r.flags1);
        Duel().ClearRecords();
        Duel().mode = static_cast<uint16_t>(r.local);
        Duel().turnState = static_cast<uint16_t>(ResultWin << 6);
        Duel().players[0].resultFlags = static_cast<uint8_t>(r.flags0);
        Duel().players[1].resultFlags = static_cast<uint8_t>(r.flags1);
        EXPECT_EQ(DuelEngine::EndState(), 0);
        std::vector<uint16_t> codes;
        for (int i = 0; i < Duel().commandQueue.count; ++i)
            codes.push_back(Duel().commandQueue.entries[i].code);
        EXPECT_EQ(codes, r.codes);
    }
}

TEST_F(EngineTest, TheEndStateAnnouncesTheResultAndStops)
{
    struct Case {
        int result;
        std::vector<int> queued;
        int a;
    } cases[] = {{ResultWin, {CmdDuelResult}, 0},
                 {ResultLoss, {CmdDuelResult}, 1},
                 {ResultDraw, {CmdDuelResult}, 2},
                 {ResultUndecided, {}, 0}};
    for (const Case& c : cases) {
        Duel().ClearRecords();
        Duel().mode = 1; // local side 1
        Duel().turnState = static_cast<uint16_t>(c.result << 6);
        EXPECT_EQ(DuelEngine::EndState(), 0);
        EXPECT_EQ(Queued(), c.queued);
        if (!c.queued.empty()) {
            EXPECT_EQ(Duel().commandQueue.entries[0].code, CommandCode(CmdDuelResult, 1));
            EXPECT_EQ(Duel().commandQueue.entries[0].a, c.a);
        }
        Duel().commandQueue.count = 0;
        EXPECT_EQ(DuelEngine::EndState(), 1);
        EngineWords::SetState(EngineState::Stopped);
        EXPECT_EQ(DuelEngine::Frame(), 1);
        EXPECT_EQ(Duel().mode >> kModeResultShift & 3, c.result);
    }
    EXPECT_EQ(save.results, (std::vector<int>{ResultWin, ResultLoss, ResultDraw, ResultUndecided}));
}

TEST_F(EngineTest, TheTickWaitsForAnOpenPopupBeforeThePhases)
{
    Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
    AtStep(PhaseTurnStart, 0);
    DuelMessageBox::SetText("?");
    DuelScreen::RequestPopup(1, 0);
    EXPECT_EQ(DuelEngine::TickState(), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(runner_.Screen().Popups(), 1);
    EXPECT_EQ(DuelEngine::TickState(), 0);
    EXPECT_EQ(Queued(), std::vector<int>{CmdTurnStart});
}

// A pending choice holds the turn: the end phase asks for its discards only once the
// question before it has been answered.
TEST_F(EngineTest, APendingChoiceHoldsThePhases)
{
    Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
    for (int i = 0; i < 8; ++i)
        Put(0, kPileHand, Cards::kMonster);
    AtStep(PhaseEnd, 100);
    Choice::RequestKind13(0, 1161);
    int ticks = 0;
    while (Duel().choice.words[0] == 1161 && ++ticks < 10) {
        EXPECT_EQ(DuelEngine::TickState(), 0);
        EXPECT_EQ(EngineWords::SubStep(), 100) << "no phase step while the choice is open";
    }
    EXPECT_EQ(ticks, 5) << "two steps, the popup, the answer, then the phase";
    EXPECT_EQ(Choice::KindOf(Duel().choice.control), kChoiceDiscard);
    EXPECT_EQ(Duel().choice.words[0], 2);
}

// The question that closes the main phase: only its yes (with a monster able to attack, the
// answer that ends the turn) moves on to the end phase. Any other answer leaves the turn
// player in the main phase, free to act, and asks nothing more until asked to end again.
TEST_F(EngineTest, OnlyAYesEndsTheMainPhase)
{
    struct Case {
        const char* what;
        bool attacker;
        uint16_t answer;
        bool ends;
    } cases[] = {
        {"yes", false, 1, true},
        {"no", false, 0, false},
        {"a monster could attack: end the turn", true, 1, true},
        {"a monster could attack: go back", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDuel();
        Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
        Duel().turnCounter = 1;
        DuelEngine::PointerInputFlags() = 0;
        if (c.attacker)
            Put(0, 0, Cards::kMonster);
        AtStep(PhaseMain, 10); // the question asked
        ScriptedPopupAnswers answers({c.answer});
        runner_.Screen().SetAnswerSource(&answers);
        for (int tick = 0; tick < 12 && EngineWords::PhaseIndex() == PhaseMain; ++tick)
            DuelEngine::TickState();
        runner_.Screen().SetAnswerSource(nullptr);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0].first, c.attacker ? kPopupThreeWay : kPopupYesNo);
        EXPECT_EQ(EngineWords::PhaseIndex(), c.ends ? PhaseEnd : PhaseMain);
    }
}

TEST_F(EngineTest, TheDrawPhaseHonoursItsSkipFlags)
{
    struct Case {
        uint32_t flags;
        std::vector<int> queued;
        uint32_t flagsAfter;
    } cases[] = {
        {0, {CmdPhaseDraw, CmdDraw}, 0},
        {1u << 1, {CmdSetSideFlag}, 0},
        {1u << 23, {}, 1u << 23},
    };
    for (const Case& c : cases) {
        Duel().commandQueue.count = 0;
        Duel().players[0].deckCount = 0;
        FillDeck(0, 3);
        Duel().SideFlags(0) = c.flags;
        AtStep(PhaseDraw, 0);
        int steps = 0;
        while (DrawStep() == 0 && ++steps < 10) {
        }
        std::vector<int> drawn = Queued();
        std::erase_if(drawn, [](int n) { return n != CmdPhaseDraw && n != CmdDraw && n != CmdSetSideFlag; });
        EXPECT_EQ(drawn, c.queued) << c.flags;
        runner_.RunToIdle();
        EXPECT_EQ(Duel().SideFlags(0), c.flagsAfter) << c.flags;
    }
}

TEST_F(EngineTest, TheEndPhaseAsksForDiscardsAboveSix)
{
    struct Case {
        int hand;
        bool limitOff;
        int held;  // hand cards held by card 762, which no discard may take
        int count; // the discard asked for, 0 none
    } cases[] = {{9, false, 0, 3}, {7, false, 0, 1}, {6, false, 0, 0},
                 {9, true, 0, 0},  {8, false, 7, 2}, {8, false, 8, 0}};
    for (const Case& c : cases) {
        Duel().ClearRecords();
        for (int i = 0; i < c.hand; ++i) {
            const CardEntry e = Put(0, kPileHand, Cards::kMonster);
            if (i < c.held)
                Duel().AddSlotModifier(kSideSlot << 8 | 0, Cards::kHolder,
                                       static_cast<uint16_t>(13 | CardUidOf(e) << 8));
        }
        if (c.limitOff)
            Put(1, kPileSpell, EngineCards::kHandLimitOff);
        AtStep(PhaseEnd, 100);
        EXPECT_EQ(EndStep(), 0);
        const ChoiceRequest& r = Duel().choice;
        const bool asked = (r.control & Choice::kPending) != 0;
        EXPECT_EQ(asked, c.count != 0) << c.hand;
        if (asked) {
            EXPECT_EQ(Choice::KindOf(r.control), kChoiceDiscard);
            EXPECT_EQ(Choice::ChooserOf(r.control), 0);
            EXPECT_EQ(r.words[0], c.count);
            EXPECT_EQ(r.words[1], 0);
        }
        EXPECT_EQ(EngineWords::SubStep(), c.count == 0 ? 101 : 100) << c.hand;
    }
}

TEST_F(EngineTest, UpkeepIsAskedOnlyWhenTheLifePointsExceedTheCost)
{
    struct Case {
        int lp;
        bool computer;
        int subAfterScan;
        bool asked;
        uint16_t answer;
        uint16_t card = EngineCards::kUpkeep1099;
    } cases[] = {
        {2000, false, 200, false, 0},
        {2001, false, 111, true, 0},
        {6000, true, 111, false, 0},
        {6001, true, 111, false, 1},
        // Card 1146 asks whether to send a monster instead; the computer always says no.
        {8000, false, 121, true, 0, EngineCards::kSend1146},
        {8000, true, 121, false, 0, EngineCards::kSend1146},
    };
    for (const Case& c : cases) {
        ClearDuel();
        Duel().mode = c.computer ? 0x2 : 0x0;
        Duel().players[0].lifePoints = static_cast<uint16_t>(c.lp);
        Duel().popupAnswer = 7;
        Put(0, 1, Cards::kMonster);
        Put(0, 6, c.card);
        AtStep(PhaseStandby, 100);
        for (int i = 0; i < 3 && EngineWords::SubStep() != c.subAfterScan; ++i)
            StandbyStep();
        EXPECT_EQ(EngineWords::SubStep(), c.subAfterScan) << c.lp;
        EXPECT_EQ(DuelScreen::Pending().requested != 0, c.asked) << c.lp;
        if (c.asked) {
            // A yes/no question with the value 0.
            EXPECT_EQ(DuelScreen::Pending().type, kPopupYesNo) << c.lp;
            EXPECT_EQ(DuelScreen::Pending().value, 0) << c.lp;
        }
        if (c.computer) {
            EXPECT_EQ(Duel().popupAnswer, c.answer) << c.lp;
        }
    }
}

// The computer keeps card 1154 only while its board is not ahead of the opponent's.
TEST_F(EngineTest, TheComputerPaysCard1154UnlessAhead)
{
    struct Balance final : TestSupport::InstalledPickers {
        int FieldBalance(int) override { return balance; }
        int balance = 0;
    } pickers;
    for (auto [balance, pays] : {std::pair{2, 0}, {0, 1}, {-2, 1}}) {
        ClearDuel();
        pickers.balance = balance;
        Duel().mode = 0x2;
        Duel().players[0].lifePoints = 8000;
        Put(0, 7, EngineCards::kUpkeep1154);
        AtStep(PhaseStandby, 100);
        for (int i = 0; i < 3 && EngineWords::SubStep() != 111; ++i)
            StandbyStep();
        ASSERT_EQ(EngineWords::SubStep(), 111) << balance;
        EXPECT_EQ(Duel().popupAnswer, pays) << balance;
    }
}

// After a yes to card 1146's question the human points at the monster to send: a confirmed
// monster the side may send goes to the graveyard and the scan goes on past the card.
TEST_F(EngineTest, TheMonsterSentForCard1146IsPickedWithThePointer)
{
    Duel().players[0].lifePoints = 8000;
    Put(0, 1, Cards::kMonster);
    Put(0, 6, EngineCards::kSend1146);
    AtStep(PhaseStandby, 122);
    Duel().phaseScanWord = static_cast<uint16_t>(6 << 8);
    const auto point = [](int side, int pile, int index, uint32_t input) {
        Duel().hover = {side, pile, index};
        Duel().hoverFromSprite = 1;
        DuelEngine::PointerInputFlags() = input;
        return StandbyStep();
    };
    EXPECT_EQ(point(0, kPileMonster, 2, kInputPress), 0); // an empty zone is no pick
    EXPECT_EQ(EngineWords::SubStep(), 122);
    EXPECT_EQ(point(0, kPileMonster, 1, 0), 0); // hovering alone does not pick
    EXPECT_EQ(EngineWords::SubStep(), 122);
    EXPECT_EQ(point(0, kPileMonster, 1, kInputPress), 0);
    EXPECT_EQ(EngineWords::SubStep(), 101);
    EXPECT_EQ(Duel().phaseScanWord >> 8 & 0x7F, 7);
    DuelEngine::PointerInputFlags() = 0;
    Duel().hoverFromSprite = 0;
    runner_.RunToIdle();
    EXPECT_EQ(CardIndexOf(Duel().Slot(0, 1).card), 0);
    EXPECT_EQ(CardIndexOf(Duel().Slot(0, 6).card), EngineCards::kSend1146);
    EXPECT_EQ(Duel().Player(0).graveyardCount, 1);
}

TEST_F(EngineTest, EndPhaseCountersAndTurnCounts)
{
    struct Case {
        int side; // owner of the card, the turn player is side 0
        int zone;
        uint16_t card;
        int counters;  // before the end phase
        int turnCount; // monsters: SlotState bits 6-8
        int countersAfter;
        bool destroyed;
    } cases[] = {
        {1, 6, EngineCards::kCounts347, 2, 0, 3, true},
        {1, 6, EngineCards::kCounts347, 1, 0, 2, false},
        {1, 7, EngineCards::kCounts1230, 1, 0, 2, true},
        {0, 5, EngineCards::kCounts71, 0, 0, 1, false},
        {0, 2, Cards::kMonster, 0, 1, 0, true},
        {0, 2, Cards::kMonster, 0, 3, 0, false},
        // The last monster zone counts as the others do.
        {0, 4, Cards::kMonster, 0, 1, 0, true},
        {0, 4, Cards::kMonster, 0, 3, 0, false},
    };
    for (const Case& c : cases) {
        Duel().ClearRecords();
        Duel().players[0].lifePoints = Duel().players[1].lifePoints = 8000;
        Put(c.side, c.zone, c.card);
        FieldSlot& s = Duel().Slot(c.side, c.zone);
        s.state = static_cast<uint16_t>(s.state | c.counters << 2 | c.turnCount << 6);
        AtStep(PhaseEnd, 2);
        for (int i = 0; i < 20 && EngineWords::SubStep() < 7; ++i)
            EndStep();
        ASSERT_EQ(EngineWords::SubStep(), 7) << c.card;
        runner_.RunToIdle();
        const FieldSlot& after = Duel().Slot(c.side, c.zone);
        EXPECT_EQ(CardIndexOf(after.card) == 0, c.destroyed) << c.card << ' ' << c.counters << ' ' << c.turnCount;
        if (!c.destroyed) {
            EXPECT_EQ(SlotCounter(after.state), c.countersAfter) << c.card;
            EXPECT_EQ(after.state >> 6 & 7, c.turnCount ? c.turnCount - 1 : 0) << c.card;
        }
    }
}

TEST_F(EngineTest, Card1312LapsesAtTheTurnItsValueNames)
{
    struct Case {
        int turnPlayer;
        int value; // value byte of the side-wide modifier: turn * 2 + side
        int turnCounter;
        bool lapses;
    } cases[] = {
        {0, 10, 5, true}, {0, 10, 6, true}, {0, 10, 4, false}, {1, 11, 5, true}, {1, 10, 5, false}, {0, 11, 9, false},
    };
    for (const Case& c : cases) {
        Duel().ClearRecords();
        Duel().commandQueue.count = 0;
        FillDeck(c.turnPlayer, 3);
        Duel().turnState = static_cast<uint16_t>(c.turnPlayer);
        Duel().turnCounter = static_cast<uint16_t>(c.turnCounter);
        for (int side = 0; side < 2; ++side)
            AddEntry(side, kSideSlot, EngineCards::kDrawLock1312, static_cast<uint16_t>(3 | c.value << 8));
        AtStep(PhaseDraw, 1);
        EXPECT_EQ(DrawStep(), 0);
        const std::vector<int> expected =
            c.lapses ? std::vector<int>{CmdRemoveModifier, CmdRemoveModifier} : std::vector<int>{};
        EXPECT_EQ(Queued(), expected) << c.value << ' ' << c.turnCounter;
        EXPECT_EQ(EngineWords::SubStep(), c.lapses ? 1 : 2);
        runner_.RunToIdle();
        if (c.lapses) {
            EXPECT_EQ(Duel().HasSideModifier(0, 1312) + Duel().HasSideModifier(1, 1312), 0);
            EXPECT_EQ(DrawStep(), 0);
            EXPECT_EQ(EngineWords::SubStep(), 2) << "the next call finds no modifier and moves on";
        }
    }
}

TEST_F(EngineTest, StandbyCountersOfOwnAndOpponentCards)
{
    Put(0, 5, EngineCards::kCounter1046);
    Put(1, 0, Cards::kMonster);
    Put(1, 6, EngineCards::kEquip735);
    Put(1, 7, EngineCards::kEquip735);
    Put(1, 8, EngineCards::kEquip735, 0);
    AddEntry(1, 0, ZoneKey(1, 6), 1); // 735 at zone 6 holds the monster by an equip link
    AddEntry(1, 0, ZoneKey(1, 7), 4); // 735 at zone 7 by a link of another kind
    AddEntry(1, 0, ZoneKey(1, 8), 1); // 735 at zone 8 is face down
    Duel().SideFlags(0) = 1u << 2;
    AtStep(PhaseStandby, 200);
    EXPECT_EQ(StandbyStep(), 0);
    runner_.RunToIdle();
    EXPECT_EQ(SlotCounter(Duel().Slot(0, 5).state), 1);
    EXPECT_EQ(SlotCounter(Duel().Slot(1, 6).state), 1);
    EXPECT_EQ(SlotCounter(Duel().Slot(1, 7).state), 0);
    EXPECT_EQ(SlotCounter(Duel().Slot(1, 8).state), 0);
    EXPECT_EQ(Duel().SideFlags(0) & 1u << 2, 0u);
}

TEST_F(EngineTest, EndOfTurnMarksDestroyMonstersOfBothSides)
{
    struct Case {
        int side;
        uint16_t source;
        uint16_t kindWord;
        bool destroyed;
    } cases[] = {
        {0, EngineCards::kMark1112, 3, true},
        {1, EngineCards::kMark1512, 11, true},
        {1, 0x8000 | 5, 12, true},  // the destroy-at-end form
        {0, 0x8000 | 5, 1, false},  // the form on a zone-sourced kind is a zone key, not a mark
        {0, 0x6000 | 5, 13, false}, // another form
        {1, EngineCards::kCounts71, 3, false},
    };
    for (const Case& c : cases) {
        Duel().ClearRecords();
        Put(c.side, 3, Cards::kMonster);
        AddEntry(c.side, 3, c.source, c.kindWord);
        AtStep(PhaseEnd, 6);
        EXPECT_EQ(EndStep(), 0);
        runner_.RunToIdle();
        EXPECT_EQ(CardIndexOf(Duel().Slot(c.side, 3).card) == 0, c.destroyed) << c.source << '/' << c.kindWord;
    }
}

TEST_F(EngineTest, Card1548DestroysTheHeldMonsterAtItsSecondEndPhase)
{
    struct Case {
        int holderSide; // the 1548's side; the turn player is side 0
        int monsterSide;
        int counters;
        bool suppressed;
        int countersAfter;
        bool fires;
    } cases[] = {
        {0, 0, 1, false, 2, true}, {1, 0, 1, false, 2, true},  {0, 0, 0, false, 1, false},
        {0, 0, 1, true, 2, false}, {0, 1, 1, false, 1, false},
    };
    for (const Case& c : cases) {
        Duel().ClearRecords();
        const int handBefore = Duel().Player(c.holderSide).handCount;
        Put(c.monsterSide, 2, Cards::kMonster);
        Put(c.holderSide, 7, EngineCards::kEquip1548);
        AddEntry(c.monsterSide, 2, ZoneKey(c.holderSide, 7), 1);
        FieldSlot& holder = Duel().Slot(c.holderSide, 7);
        holder.state = static_cast<uint16_t>(holder.state | c.counters << 2);
        if (c.suppressed)
            holder.flags |= kZoneSuppressed;
        AtStep(PhaseEnd, 5);
        EXPECT_EQ(EndStep(), 0);
        runner_.RunToIdle();
        const bool monsterGone = CardIndexOf(Duel().Slot(c.monsterSide, 2).card) == 0;
        EXPECT_EQ(monsterGone, c.fires) << c.holderSide << c.monsterSide << c.counters << c.suppressed;
        if (c.fires) {
            EXPECT_EQ(CardIndexOf(Duel().Slot(c.holderSide, 7).card), 0);
            EXPECT_EQ(Duel().Player(c.holderSide).handCount, handBefore + 1);
        } else {
            EXPECT_EQ(SlotCounter(Duel().Slot(c.holderSide, 7).state), c.countersAfter);
        }
    }
}

TEST_F(EngineTest, AHandNoLongerRevealedIsShuffledOnce)
{
    Duel().SideFlags(1) = 1u << 4 | 1u << 3;
    EXPECT_EQ(DuelEngine::StateChecks(), 0);
    EXPECT_EQ(Queued(), (std::vector<int>{CmdSetSideFlag, CmdShuffleHand}));
    EXPECT_EQ(CommandPlayer(Duel().commandQueue.entries[1].code), 1);
    Duel().commandQueue.count = 0;
    Duel().SideFlags(1) = 0;
    EXPECT_EQ(DuelEngine::StateChecks(), 0);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(EngineTest, ACancelWhileChoosingTheMonsterToSendAsksAgain)
{
    AtStep(PhaseStandby, 122);
    DuelEngine::PointerInputFlags() = 0;
    EXPECT_EQ(StandbyStep(), 0);
    EXPECT_EQ(EngineWords::SubStep(), 122);
    DuelEngine::PointerInputFlags() = 0x100;
    EXPECT_EQ(StandbyStep(), 0);
    EXPECT_EQ(EngineWords::SubStep(), 120);
    DuelEngine::PointerInputFlags() = 0;
}

TEST(UpkeepCostTest, CostsByCard)
{
    const std::pair<uint16_t, uint16_t> costs[] = {{1099, 2000}, {1131, 100}, {1154, 700}, {1420, 1000},
                                                   {1424, 500},  {1100, 0},   {0, 0}};
    for (auto [id, cost] : costs)
        EXPECT_EQ(UpkeepCost(id), cost) << id;
}

TEST_F(EngineTest, ALanDuelSendsItsResultAndWaitsForThePeer)
{
    NetLinkStub link;
    Duel().ClearRecords();
    Duel().turnState = static_cast<uint16_t>(kTurnLan | ResultWin << 6);
    EXPECT_EQ(DuelEngine::EndState(), 0);
    Duel().commandQueue.count = 0;
    EXPECT_EQ(DuelEngine::EndState(), 0);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0].first, 0xF002);
    EXPECT_EQ(link.sent[0].second.at(0), ResultWin);
    EXPECT_EQ(DuelEngine::EndState(), 0);
    Duel().net.flags |= kNetPeerGone;
    EXPECT_EQ(DuelEngine::EndState(), 1);
    EXPECT_EQ(DuelEngine::TickState(), 1);
}

TEST_F(EngineTest, AReplayTickOnlyWaitsForTheRecordToEnd)
{
    Duel().ClearRecords();
    Duel().mode = kModeReplay;
    Duel().players[0].resultFlags = 1; // would decide a live duel
    EXPECT_EQ(DuelEngine::TickState(), 0);
    EXPECT_EQ(DuelEngine::GetResult(), 0);
    Duel().mode |= kModeRecordEnded;
    EXPECT_EQ(DuelEngine::TickState(), 1);
}

} // namespace

namespace {

// A screen whose modal the test opens and closes: a status box lets the field keep the pointer
// (not "open") yet still exists.
class StatusBoxScreen final : public CHeadlessDuelScreen {
public:
    int DuelModalIsOpen() override { return 0; }
    int DuelModalExists() override { return shown; }
    int shown = 0;
};

TEST(PendingPopups, TheDuelWaitsWhileAStatusBoxIsShown)
{
    StatusBoxScreen screen;
    DuelScreen::Set(&screen);
    DuelScreen::ClearPending();
    screen.shown = 1;
    DuelMessageBox::SetText(String("Discard"));
    DuelScreen::RequestPopup(kPopupDiscard, 0);
    EXPECT_EQ(DuelScreen::CreatePendingPopup(), 1) << "the status box of the last request still shows";
    EXPECT_EQ(screen.Popups(), 0);
    screen.shown = 0;
    EXPECT_EQ(DuelScreen::CreatePendingPopup(), 1);
    EXPECT_EQ(screen.Popups(), 1);
    EXPECT_EQ(DuelScreen::CreatePendingPopup(), 0) << "nothing more requested, nothing shown";
    DuelScreen::ClearPending();
    DuelScreen::Set(nullptr);
}

} // namespace
