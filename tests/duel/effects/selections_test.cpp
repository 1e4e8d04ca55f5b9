#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "duel/effects/effects.h"
#include "duel/effects/selections/selection_terms.h"
#include "duel/effects/selections/selections.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "support/effect_scenario.h"
#include "support/installed_pickers.h"

namespace {

using namespace TestSupport;

// Computer pickers that record the mode each activation-target choice is asked in, and pick
// the first candidate of a candidate list.
class ModePickers : public InstalledPickers {
public:
    std::vector<int> modes;
    int ChooseActivationTargets(ChainLink&, ChainLink*, int mode) override
    {
        modes.push_back(mode);
        return 1;
    }
    int PickCandidate(int side, uint16_t cardIndex, int) override
    {
        if (CollectEffectCandidates(side, CardIdFromIndex(cardIndex), 0) == 0)
            return -1;
        return SetSelectionCursor(0);
    }
};

// Selections called one rules step at a time over a scenario's board, the human's pointer set
// for each call, or run whole through the scenario.
class SelectionsTest : public ::testing::Test {
protected:
    SelectionsTest() { Effects::Install(); }
    ~SelectionsTest() override { Effects::Uninstall(); }

    static std::span<const CardEffectRecord> Table() { return CardEffectTable::Records(); }
    static int Step() { return Duel().selectWork & 0xFF; }

    // The link of the card at (side, place) as the chain builds it, the work words cleared.
    static ChainLink LinkAt(int side, int place, int sourceKind = 0)
    {
        const CardEntry e = EffectScenario::At(side, place);
        ChainLink link{};
        link.word[0] = CardIndexOf(e);
        link.word[1] = static_cast<uint16_t>((side & 1) | (place & 0x1F) << 1);
        link.SetSourceKind(sourceKind);
        link.word[2] = static_cast<uint16_t>(CardUidOf(e) << 5);
        Duel().selectWork = 0;
        return link;
    }
    // One rules step of the human's pointer: over a place (pile -1: over no card sprite).
    static void Pointer(int side, int pile, int index, bool confirm = false, bool cancel = false)
    {
        DuelState& d = Duel();
        d.hover = {side, pile < 0 ? 99 : pile, index};
        d.hoverFromSprite = pile < 0 ? 0 : 1;
        d.hoveredCard = pile < 0 ? 0 : static_cast<uint16_t>(d.PileSlotAddress(side, pile, index) & 0xFFF);
        d.pointerInputFlags = (confirm ? kInputEnter : 0) | (cancel ? kInputClickOnNothing : 0);
    }
    static std::vector<DuelLogEntry> Queued()
    {
        const DuelCommandQueue& q = Duel().commandQueue;
        return {q.entries, q.entries + q.count};
    }
    static std::vector<uint16_t> Entries(const ChainLink& link)
    {
        return {link.word + 3, link.word + 3 + link.TargetCount()};
    }
    static bool PromptShown()
    {
        const bool shown = DuelScreen::Pending().requested != 0;
        DuelScreen::ClearPending();
        return shown;
    }
};

constexpr uint16_t kMonster = 5;
constexpr uint16_t kOtherMonster = 6;

TEST(SelectionPromptTest, MessageByCard)
{
    struct Row {
        int card;
        int message;
    } rows[] = {
        {83, 95},    {223, 95},   {94, 97},    {119, 98},   {742, 98},  {224, 111},    {318, 111},
        {319, 102},  {320, 111},  {347, 111},  {348, 100},  {349, 111}, {468, 107},    {469, 111},
        {499, 108},  {500, 109},  {579, 112},  {729, 100},  {730, 99},  {1027, 119},   {1134, 141},
        {1135, 141}, {1246, 68},  {1248, 151}, {1255, 152}, {1334, 99}, {1428, 153},   {1517, 87},
        {1519, 87},  {1546, 168}, {1547, 111}, {71, 111},   {1, 111},   {0xFFFF, 111},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SelectionPromptMessage(r.card), r.message) << r.card;
}

// Card 579 aims at a face-down card of the opponent.
ScenarioSetup Board579(bool withTarget)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(579).Monster(kMonster).Put({.place = 5, .id = 579});
    setup.Put({.side = 1, .place = 0, .id = kMonster});
    if (withTarget)
        setup.Put({.side = 1, .place = 2, .id = kMonster, .faceUp = false});
    return setup;
}

TEST_F(SelectionsTest, OneTargetWithoutAcceptablePlaceAcceptsAtOnce)
{
    EffectScenario s(Table(), Board579(false));
    ChainLink link = LinkAt(0, 5);
    link.SetTargetCount(3); // left over: the first step clears it
    const size_t logged = Queued().size();
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 1);
    EXPECT_EQ(link.TargetCount(), 0);
    EXPECT_EQ(Queued().size(), logged);
    EXPECT_FALSE(PromptShown());
}

TEST_F(SelectionsTest, OneTargetPicksOnlyAConfirmedAcceptedZone)
{
    EffectScenario s(Table(), Board579(true));
    ChainLink link = LinkAt(0, 5);
    DuelScreen::ClearPending();
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 0);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(Step(), 1);
    const size_t logged = Queued().size();
    struct Frame {
        const char* what;
        int side, pile, index;
        bool confirm;
        bool sprite;
    } waits[] = {
        {"the hand", 1, kPileHand, 0, true, true},
        {"no card", 0, -1, 0, true, false},
        {"a face-up monster the filter refuses", 1, kPileMonster, 0, true, true},
        {"the accepted place without a confirm", 1, kPileMonster, 2, false, true},
        {"a zone index past the row", 1, kPileField, 3, true, true},
    };
    for (const Frame& f : waits) {
        Pointer(f.side, f.pile, f.index, f.confirm);
        EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 0) << f.what;
        EXPECT_EQ(link.TargetCount(), 0) << f.what;
        EXPECT_EQ(Step(), 1) << f.what;
    }
    // A hover that came from no sprite takes no input.
    Pointer(1, kPileMonster, 2, true);
    Duel().hoverFromSprite = 0;
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 0);
    EXPECT_EQ(Queued().size(), logged);

    // A cancel goes back to the prompt, which is shown again.
    Pointer(0, -1, 0, false, true);
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 0);
    EXPECT_EQ(Step(), 0);
    Pointer(0, -1, 0);
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 0);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(Step(), 1);

    Pointer(1, kPileMonster, 2, true);
    EXPECT_EQ(Select::OneTargetByPointer(link, nullptr), 1);
    ASSERT_EQ(link.TargetCount(), 1);
    EXPECT_EQ(DecodeTargetEntry(link, 0), 2 << 8 | 1);
    const std::vector<DuelLogEntry> q = Queued();
    ASSERT_EQ(q.size(), logged + 1);
    EXPECT_EQ(q.back().code, CmdCardChosen);
    EXPECT_EQ(q.back().a, 1);
    EXPECT_EQ(q.back().b, 2 << 8);
}

// Each one-target handler asks the computer in its own mode and never the pointer.
TEST_F(SelectionsTest, ComputerChoosesInTheModeOfItsCard)
{
    struct Row {
        uint16_t card;
        int mode;
    } rows[] = {
        {83, 468},    {223, 468},   {1539, 468},  {94, 94},     {119, 94},    {742, 94},    {319, 319},
        {499, 500},   {540, 500},   {1519, 500},  {579, 0},     {1546, 0},    {939, 939},   {1004, 1004},
        {1015, 1015}, {1534, 1015}, {1043, 1043}, {1072, 1072}, {1527, 1072}, {1246, 1246}, {1529, 1529},
        {1313, 300},  {300, 300},   {71, -1},     {1257, 300},  {962, 300},   {969, 0},     {1325, 0},
    };
    for (const Row& r : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(r.card).Monster(kMonster, {.type = 15}).Computer(0);
        setup.Put({.place = 5, .id = r.card}).Put({.place = 0, .id = kMonster});
        setup.Put({.side = 1, .place = 1, .id = kMonster});
        EffectScenario s(Table(), setup);
        ModePickers pickers;
        DuelScreen::ClearPending();
        ChainLink link = LinkAt(0, 5);
        const int result = CardEffect::RunSelection(link, nullptr);
        EXPECT_EQ(result, 1) << r.card;
        // -1: no monster the equipment may go to, so the computer is not asked.
        EXPECT_EQ(pickers.modes, r.mode < 0 ? std::vector<int>{} : std::vector<int>{r.mode}) << r.card;
        EXPECT_FALSE(PromptShown()) << r.card << " shows a computer nothing";
    }
}

TEST_F(SelectionsTest, PlayersNamed)
{
    // The 338 group names the asker, the 342 group the opponent, whoever plays.
    for (uint16_t id : {338, 341, 539, 968, 1006, 1010, 1025, 1447, 342, 345, 970, 1007, 1014, 1039, 1071, 1077}) {
        const bool asker =
            id == 338 || id == 341 || id == 539 || id == 968 || id == 1006 || id == 1010 || id == 1025 || id == 1447;
        EffectScenario s(Table(), ScenarioSetup{}.Spell(id).Put({.side = 1, .place = 6, .id = id}));
        const ScenarioResult r = s.Call(Handler::Select, {.side = 1, .place = 6});
        EXPECT_EQ(r.handlerResults, std::vector<int>{1}) << id;
        EXPECT_EQ(Entries(r.link), std::vector<uint16_t>{static_cast<uint16_t>(asker ? 1 : 0)}) << id;
    }
    // 337: the computer always names player 0; a human's 0 names the asker, 1 the opponent.
    struct Row {
        int side;
        Player who;
        uint16_t answer;
        uint16_t named;
    } rows[] = {
        {1, Player::Computer, 0, 0}, {0, Player::Computer, 1, 0}, {0, Player::Human, 0, 0}, {0, Player::Human, 1, 1},
        {1, Player::Human, 0, 1},    {1, Player::Human, 1, 0},    {1, Player::Human, 7, 1}, // never offered: the asker
    };
    for (const Row& row : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(337).Put({.side = row.side, .place = 5, .id = 337});
        setup.players[row.side] = row.who;
        setup.human.popupAnswers = {row.answer};
        setup.localSide = row.side;
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Select, {.side = row.side, .place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults.back(), 1);
        EXPECT_EQ(Entries(r.link), std::vector<uint16_t>{row.named}) << row.side << " answer " << row.answer;
    }
}

// 348, 729, 730, 1332 and 1334 without their own card in its zone are accepted without a
// target; 94 and 119 go on to the pick.
TEST_F(SelectionsTest, Card94GroupWithItsZoneEmpty)
{
    for (uint16_t id : {348, 729, 730, 1332, 1334, 94, 119}) {
        for (bool present : {true, false}) {
            ScenarioSetup setup = ScenarioSetup{}.Trap(id).Monster(kMonster).Put({.place = 6, .id = id});
            setup.Put({.side = 1, .place = 1, .id = kMonster});
            EffectScenario s(Table(), setup);
            ChainLink link = LinkAt(0, 6);
            if (!present)
                Duel().Slot(0, 6) = FieldSlot{};
            const bool waits = present || (id == 94 || id == 119);
            EXPECT_EQ(CardEffect::RunSelection(link, nullptr), waits ? 0 : 1) << id << (present ? " present" : " gone");
            EXPECT_EQ(link.TargetCount(), 0);
        }
    }
}

TEST_F(SelectionsTest, EquipPickFaceUpMonster)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1313).Monster(kMonster).Put({.place = 5, .id = 1313});
    setup.Put({.place = 0, .id = kMonster, .faceUp = false}).Put({.side = 1, .place = 3, .id = kMonster});
    EffectScenario s(Table(), setup);
    ChainLink link = LinkAt(0, 5);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    EXPECT_TRUE(PromptShown());
    Pointer(0, kPileMonster, 0, true); // face down: not offered
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    Pointer(0, -1, 0, false, true);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    EXPECT_TRUE(PromptShown());
    Pointer(1, kPileMonster, 3, true);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1);
    EXPECT_EQ(DecodeTargetEntry(link, 0), 3 << 8 | 1);

    // Source kind 2 asks nothing.
    ChainLink kind2 = LinkAt(0, 5, 2);
    EXPECT_EQ(CardEffect::RunSelection(kind2, nullptr), 1);
    EXPECT_EQ(kind2.TargetCount(), 0);
}

TEST_F(SelectionsTest, Card1257LeavesSourceKind2)
{
    for (int kind : {0, 1, 2}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1257).Monster(kMonster).Put({.place = 5, .id = 1257});
        setup.Put({.side = 1, .place = 3, .id = kMonster});
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5, kind);
        // Whatever kind it came with, it still asks for the monster (it runs as kind 1).
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0) << kind;
        EXPECT_EQ(link.SourceKind(), 2);
        Pointer(1, kPileMonster, 3, true);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1) << kind;
        EXPECT_EQ(link.SourceKind(), 2);
        EXPECT_EQ(link.TargetCount(), 1);
    }
}

TEST_F(SelectionsTest, Card1241WithoutOptionNamingItAbandons)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1241).Put({.place = 6, .id = 1241});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        DuelScreen::ClearPending();
        const ScenarioResult r = s.Call(Handler::Select, {.place = 6});
        EXPECT_EQ(r.handlerResults, std::vector<int>{-1});
        // A human is told why; a computer is shown nothing.
        EXPECT_EQ(DuelScreen::Pending().requested, who == Player::Human ? 1 : 0);
    }
}

// With an option naming the card a computer goes on as a yes would, to its pick.
TEST_F(SelectionsTest, Card1241ComputerTakesTheNamedOption)
{
    ScenarioSetup setup = ScenarioSetup{}.Trap(1241).Put({.place = 6, .id = 1241}).Computer(0);
    setup.Put({.place = kPileGraveyard, .id = 1241});
    EffectScenario s(Table(), setup);
    ModePickers pickers;
    Response::BeginBatch();
    Response::AddOption(0, 28, CardUidOf(EffectScenario::At(0, kPileGraveyard)));
    const ScenarioResult r = s.Call(Handler::Select, {.place = 6});
    ASSERT_FALSE(r.handlerResults.empty());
    EXPECT_EQ(r.handlerResults.back(), 1) << "the computer is not refused by its own answer";
    Response::EndBatch();
}

// 101 and 427 take a graveyard card whole: two words, announced by commands 223 and 8.
TEST_F(SelectionsTest, GraveyardCardStoredAsTwoWords)
{
    struct Row {
        uint16_t card;
        bool trap; // 101 takes a trap, 427 a spell
    } rows[] = {{101, true}, {427, false}};
    for (const Row& row : rows) {
        for (Player who : {Player::Human, Player::Computer}) {
            constexpr uint16_t kPileCard = 7;
            ScenarioSetup setup = ScenarioSetup{}.Spell(row.card).Put({.place = 5, .id = row.card});
            if (row.trap)
                setup.Trap(kPileCard);
            else
                setup.Spell(kPileCard);
            setup.Put({.place = kPileGraveyard, .id = kPileCard});
            setup.players[0] = who;
            setup.human.picks = {{0}};
            EffectScenario s(Table(), setup);
            ModePickers pickers;
            const CardEntry e = EffectScenario::At(0, kPileGraveyard);
            const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
            ASSERT_TRUE(r.settled) << r.dump;
            EXPECT_EQ(r.handlerResults.back(), 1);
            EXPECT_EQ(Entries(r.link),
                      (std::vector<uint16_t>{static_cast<uint16_t>(e), static_cast<uint16_t>(e >> 16)}))
                << row.card;
            std::vector<int> codes;
            for (const DuelLogEntry& c : r.commands)
                if (c.code == CmdGraveyardTop || c.code == CmdCardChosen)
                    codes.push_back(c.code);
            EXPECT_EQ(codes, (std::vector<int>{CmdGraveyardTop, CmdCardChosen})) << row.card;
        }
    }
    // Without a candidate a human is accepted without a target.
    EffectScenario s(Table(), ScenarioSetup{}.Spell(101).Put({.place = 5, .id = 101}));
    const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
    EXPECT_EQ(r.handlerResults, std::vector<int>{1});
    EXPECT_EQ(r.link.TargetCount(), 0);
}

// 1448 stores the attribute chosen after the monster: the lowest bit of an offered answer.
TEST_F(SelectionsTest, Card1448AttributeAnswer)
{
    struct Row {
        uint16_t answer;
        std::vector<uint16_t> stored; // after the monster's entry
    } rows[] = {
        {0, {}},                    // no attribute chosen
        {1, {}},                    // the monster's own attribute is not offered
        {0x100, {}},                // past the eight attributes
        {1 << 2, {3}}, {0x06, {2}}, // the lowest of two offered bits
        {0x80, {8}},
    };
    for (const Row& row : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1448).Monster(kMonster, {.attribute = 1});
        setup.Put({.place = 5, .id = 1448}).Put({.side = 1, .place = 2, .id = kMonster});
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        Pointer(1, kPileMonster, 2, true);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        EXPECT_EQ(Step(), 2);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        EXPECT_EQ(Duel().choice.words[0] >> 8, 0xFE) << "every attribute but the monster's";
        Duel().choice.control = 0;
        Duel().choice.answer[0] = row.answer;
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1);
        std::vector<uint16_t> expected{link.word[3]};
        expected.insert(expected.end(), row.stored.begin(), row.stored.end());
        EXPECT_EQ(Entries(link), expected) << "answer " << row.answer;
    }
}

} // namespace

namespace {

// Two-target picks: a cancel at the second pick goes back to its message and keeps the first
// target, except where the pick ignores it.
TEST_F(SelectionsTest, TwoTargetCancelAtTheSecondPick)
{
    struct Row {
        uint16_t card;
        bool trap;      // the asking card's kind
        bool backRow;   // the places are face-down (585) or face-up (1521) spells of the other side
        bool faceDown;  //
        bool freeZones; // 1320: free monster zones
        int firstPick;  // the steps of the two picks
        int secondPick;
        bool ignoresCancel;
    } rows[] = {
        {416, false, false, false, false, 2, 4, false}, {1181, false, false, false, false, 1, 3, false},
        {585, false, true, true, false, 1, 2, true},    {1521, false, true, false, false, 1, 3, true},
        {1320, false, false, false, true, 1, 3, true},
    };
    constexpr uint16_t kBackRowCard = 8;
    for (const Row& r : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(r.card).Monster(kMonster).Spell(kBackRowCard);
        setup.Put({.place = 5, .id = r.card});
        if (r.backRow) {
            setup.Put({.side = 1, .place = 5, .id = kBackRowCard, .faceUp = !r.faceDown});
            setup.Put({.side = 1, .place = 6, .id = kBackRowCard, .faceUp = !r.faceDown});
        } else if (!r.freeZones) {
            setup.Put({.side = 1, .place = 0, .id = kMonster}).Put({.side = 1, .place = 1, .id = kMonster});
        }
        const int pile = r.backRow ? kPileSpell : kPileMonster;
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        auto callUntil = [&](int step) {
            Pointer(0, -1, 0);
            for (int i = 0; i < 4 && Step() != step; ++i)
                ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0) << r.card;
            ASSERT_EQ(Step(), step) << r.card;
        };
        callUntil(r.firstPick);
        Pointer(1, pile, 0, true);
        CardEffect::RunSelection(link, nullptr);
        ASSERT_EQ(link.TargetCount(), 1) << r.card;
        const uint16_t first = link.word[3];
        callUntil(r.secondPick);
        Pointer(0, -1, 0, false, true);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0) << r.card;
        EXPECT_EQ(Step(), r.ignoresCancel ? r.secondPick : r.secondPick - 1) << r.card;
        EXPECT_EQ(link.TargetCount(), 1) << r.card;
        callUntil(r.secondPick);
        // The first target's place again is not taken.
        Pointer(1, pile, 0, true);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0) << r.card;
        EXPECT_EQ(link.TargetCount(), 1) << r.card;
        Pointer(1, pile, 1, true);
        int result = CardEffect::RunSelection(link, nullptr);
        for (int i = 0; i < 3 && result == 0; ++i)
            result = CardEffect::RunSelection(link, nullptr);
        EXPECT_EQ(result, 1) << r.card;
        ASSERT_EQ(link.TargetCount(), 2) << r.card;
        EXPECT_EQ(link.word[3], first) << r.card;
        if (r.freeZones)
            EXPECT_EQ(link.word[4], ZoneKey(1, 1));
        else
            EXPECT_EQ(DecodeTargetEntry(link, 1), ZoneKey(1, pile + 1)) << r.card;
    }
}

TEST_F(SelectionsTest, Card416WithOneMonsterAcceptsWithoutTarget)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(416).Monster(kMonster).Put({.place = 5, .id = 416});
        setup.Put({.side = 1, .place = 3, .id = kMonster});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{1});
        EXPECT_EQ(r.link.TargetCount(), 0);
    }
}

// 1320 stores free zones as zone << 8 | side, each announced by command 8 with c = 1.
TEST_F(SelectionsTest, Card1320ComputerStoresFreeZones)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(1320).Monster(kMonster).Put({.place = 5, .id = 1320}).Computer(0);
    setup.Put({.side = 1, .place = 0, .id = kMonster});
    EffectScenario s(Table(), setup);
    const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
    EXPECT_EQ(r.handlerResults, std::vector<int>{1});
    EXPECT_EQ(Entries(r.link), (std::vector<uint16_t>{ZoneKey(1, 1), ZoneKey(1, 2)}));
    std::vector<DuelLogEntry> chosen;
    for (const DuelLogEntry& c : r.commands)
        if ((c.code & 0xFF) == CmdCardChosen)
            chosen.push_back(c);
    ASSERT_EQ(chosen.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(chosen[i].a, 1);
        EXPECT_EQ(chosen[i].b, (i + 1) << 8);
        EXPECT_EQ(chosen[i].c, 1);
    }
}

// 1159 stores two words for each side and a count of 4, also when a side has no candidate.
TEST_F(SelectionsTest, Card1159WithoutCandidatesStoresFourZeroWords)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1159).Put({.place = 5, .id = 1159});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
        EXPECT_EQ(r.handlerResults.back(), 1);
        EXPECT_EQ(r.link.TargetCount(), 4);
        EXPECT_EQ(Entries(r.link), (std::vector<uint16_t>{0, 0, 0, 0}));
    }
}

TEST_F(SelectionsTest, Card1145ValueChoice)
{
    for (uint16_t id : {1145, 1146}) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(id).Put({.place = 7, .id = id}));
        ChainLink link = LinkAt(0, 7);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        Duel().choice.control = 0;
        Duel().choice.answer[0] = 3;
        const size_t logged = Queued().size();
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        const std::vector<DuelLogEntry> q = Queued();
        ASSERT_EQ(q.size(), logged + 1);
        EXPECT_EQ(q.back().code, CmdSlotValue);
        EXPECT_EQ(q.back().a, 7);
        EXPECT_EQ(q.back().b, 4);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1);
    }
}

// A list window's answer never takes 1147 past the cards offered or the five entries.
TEST_F(SelectionsTest, Card1147StoresAtMostFiveOfTheOffer)
{
    struct Row {
        int cards;
        uint16_t answer;
        int stored;
    } rows[] = {{7, 3, 3}, {7, 9, 5}, {2, 200, 2}, {7, 0, 0}};
    for (const Row& row : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1147).Monster(kMonster).Put({.place = 5, .id = 1147});
        for (int i = 0; i < row.cards; ++i)
            setup.Put({.place = kPileGraveyard, .id = kMonster});
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        Pointer(0, -1, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        ASSERT_EQ(SelectionCount(), row.cards);
        for (int i = 0; i < row.cards; ++i)
            SelectionSetTag(i, i + 1);
        Duel().popupAnswer = row.answer;
        int result = 0;
        for (int i = 0; i < 12 && result == 0; ++i)
            result = CardEffect::RunSelection(link, nullptr);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(link.TargetCount(), row.stored) << row.answer;
        for (int i = 0; i < link.TargetCount(); ++i)
            EXPECT_EQ(link.word[3 + i], CardUidOf(Duel().selection.candidates[i])) << i;
    }
}

TEST_F(SelectionsTest, Card1340TakesTheNamedCard)
{
    EffectScenario none(Table(), ScenarioSetup{}.Spell(1340).Put({.place = 5, .id = 1340}).Computer(0));
    EXPECT_EQ(none.Call(Handler::Select, {.place = 5}).handlerResults, std::vector<int>{-1});

    ScenarioSetup setup = ScenarioSetup{}.Spell(1340).Monster(kMonster).Put({.place = 5, .id = 1340}).Computer(0);
    setup.Put({.place = kPileGraveyard, .id = kMonster});
    EffectScenario s(Table(), setup);
    const int uid = CardUidOf(EffectScenario::At(0, kPileGraveyard));
    FieldSlot& side = Duel().Slot(0, kSideSlot);
    side.modSource[side.modCount] = s.Index(1340);
    side.modKind[side.modCount++] = static_cast<uint16_t>(uid << 8 | 3);
    const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
    EXPECT_EQ(r.handlerResults.back(), 1);
    EXPECT_EQ(Entries(r.link), std::vector<uint16_t>{static_cast<uint16_t>(uid)});
    EXPECT_FALSE(Duel().HasSideModifier(0, 1340)) << "the modifier is used up";
}

// A human is asked about the card the modifier names, wherever it lies; the answer decides.
TEST_F(SelectionsTest, Card1340AsksAHumanByTheNamedCardsName)
{
    for (const uint16_t answer : {1, 0}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1340).Monster(kMonster).Monster(1601);
        setup.Put({.place = 5, .id = 1340}).Put({.place = 2, .id = 1601});
        setup.Put({.place = kPileGraveyard, .id = kMonster});
        setup.human.popupAnswers = {answer};
        EffectScenario s(Table(), setup);
        s.Dialogs({{13, "Bring back %s?"}});
        const int uid = CardUidOf(EffectScenario::At(0, kPileGraveyard));
        FieldSlot& side = Duel().Slot(0, kSideSlot);
        side.modSource[side.modCount] = s.Index(1340);
        side.modKind[side.modCount++] = static_cast<uint16_t>(uid << 8 | 3);
        const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
        const std::string name = "Card " + std::to_string(s.Index(kMonster));
        EXPECT_NE(DuelScreen::Pending().text.find("Bring back " + name + "?"), std::string::npos)
            << DuelScreen::Pending().text;
        EXPECT_EQ(r.handlerResults.back(), answer ? 1 : -1);
    }
}

} // namespace

namespace {

// 1243's computer draws a side and a zone at each call until the filter accepts one; with no
// place left that it could draw it gives up (-1) without drawing.
TEST_F(SelectionsTest, Card1243ComputerDrawsPlaces)
{
    auto board = [] {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1243).Monster(kMonster).Put({.place = 5, .id = 1243}).Computer(0);
        setup.Put({.side = 1, .place = 3, .id = kMonster});
        return setup;
    };
    {
        EffectScenario s(Table(), board());
        ModePickers pickers;
        ChainLink link = LinkAt(0, 5);
        Random::Srand(7);
        ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        int calls = 0, result = 0;
        while (result == 0 && calls < 200) {
            result = CardEffect::RunSelection(link, nullptr);
            ++calls;
        }
        ASSERT_EQ(result, 1);
        EXPECT_EQ(DecodeTargetEntry(link, 0), ZoneKey(1, 3));
        // The same draws, two a call, and the last of them the place taken.
        Random::Srand(7);
        int side = -1, zone = -1;
        for (int i = 0; i < calls; ++i) {
            side = Random::Below(2);
            zone = Random::Below(5);
            if (i + 1 < calls)
                EXPECT_FALSE(side == 1 && zone == 3) << "accepted at draw " << i;
        }
        EXPECT_EQ(side, 1);
        EXPECT_EQ(zone, 3);
    }
    {
        EffectScenario s(Table(), board());
        ModePickers pickers;
        ChainLink link = LinkAt(0, 5);
        ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        Duel().Slot(1, 3) = FieldSlot{}; // the only place is gone before the draws
        Random::Srand(9);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), -1);
        const int next = Random::Rand();
        Random::Srand(9);
        EXPECT_EQ(Random::Rand(), next) << "nothing drawn";
    }
}

// 1317's computer answers its question 2: word 4 becomes 3 and it is accepted without targets.
TEST_F(SelectionsTest, Card1317ComputerAnswerAcceptsWithoutTargets)
{
    EffectScenario s(Table(), ScenarioSetup{}.Trap(1317).Put({.place = 6, .id = 1317}).Computer(0));
    ChainLink link = LinkAt(0, 6);
    Duel().selectWork = 10;
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    EXPECT_EQ(Duel().popupAnswer, 2);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1);
    EXPECT_EQ(link.word[4], 3);
    EXPECT_EQ(link.TargetCount(), 0);
}

// 650: a no (or nothing to aim at) stores the option in word 5 and accepts without target.
TEST_F(SelectionsTest, Card650AfterANo)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(650).Put({.place = 6, .id = 650});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Select, {.place = 6});
        EXPECT_EQ(r.handlerResults, (std::vector<int>{0, 1}));
        EXPECT_EQ(r.link.word[5], 1);
        EXPECT_EQ(r.link.TargetCount(), 0);
    }
}

TEST_F(SelectionsTest, Card1242WithoutOptionAbandons)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Trap(1242).Put({.place = 6, .id = 1242});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        DuelScreen::ClearPending();
        EXPECT_EQ(s.Call(Handler::Select, {.place = 6}).handlerResults, std::vector<int>{-1});
        EXPECT_EQ(DuelScreen::Pending().requested, who == Player::Human ? 1 : 0);
    }
}

// 1242's trigger from the graveyard answers the trip it was queued for, also once the effect that
// sent it has gone on to another event (1221 draws after it discards): the pending list then
// names only the draw. Its effect moves it from the graveyard, so from anywhere else it is
// refused, whatever the list holds.
TEST_F(SelectionsTest, Card1242AnswersTheTripItsTriggerWasQueuedFor)
{
    constexpr int kDrew = 27, kDiscarded = 31;
    const struct {
        const char* name;
        int place;
        int sourceKind;
        int optionKind; // the link's own event
        int pending;    // the event the list holds
        bool goesOn;
    } cases[] = {
        {"discarded", kPileGraveyard, 2, kDiscarded, kDrew, true},
        {"discarded by an effect", kPileGraveyard, 2, 30, kDrew, true},
        {"milled", kPileGraveyard, 2, 29, kDrew, true},
        {"off the field", kPileGraveyard, 2, 28, kDrew, true},
        {"destroyed in battle", kPileGraveyard, 2, 21, kDrew, true},
        {"a draw is no trip of its own", kPileGraveyard, 2, kDrew, kDrew, false},
        {"from the hand, after a discard", kPileHand, 0, kDiscarded, kDiscarded, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioSetup setup = ScenarioSetup{}.Spell(1242).Monster(kMonster);
        setup.Put({.place = c.place, .id = 1242}).Put({.side = 1, .place = 0, .id = kMonster});
        EffectScenario s(Table(), setup);
        Response::AddOption(0, c.pending, 0x10000);
        DuelScreen::ClearPending();
        const ScenarioResult r =
            s.Call(Handler::Select, {.place = c.place, .sourceKind = c.sourceKind, .optionKind = c.optionKind});
        ASSERT_FALSE(r.handlerResults.empty());
        EXPECT_EQ(r.handlerResults.front() >= 0, c.goesOn);
        if (!c.goesOn)
            EXPECT_EQ(DuelScreen::Pending().requested, 1) << "the human is told it cannot be used";
    }
}

} // namespace

namespace {

// A computer's selection logs only command 8 and changes nothing of the duel but its own
// selection work.
TEST_F(SelectionsTest, ComputerSelectionsArePure)
{
    constexpr uint16_t kBackRowCard = 8;
    struct Row {
        uint16_t id;
        int targets; // without the computer's stat pickers (none installed) where a row asks them
    } rows[] = {{416, 2}, {1181, 2}, {585, 2}, {1521, 2}, {1213, 2}, {601, 1}, {1005, 0}};
    for (const auto& [id, targets] : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(id).Monster(kMonster).Spell(kBackRowCard).Computer(0);
        setup.Put({.place = 5, .id = id});
        setup.Put({.side = 1, .place = 0, .id = kMonster}).Put({.side = 1, .place = 1, .id = kMonster});
        setup.Put({.place = 0, .id = kMonster}).Put({.place = 1, .id = kMonster});
        setup.Put({.side = 1, .place = 6, .id = kBackRowCard, .faceUp = false});
        setup.Put({.side = 1, .place = 7, .id = kBackRowCard});
        setup.Put({.place = 7, .id = kBackRowCard, .faceUp = false});
        EffectScenario s(Table(), setup);
        const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
        ASSERT_TRUE(r.settled) << r.dump;
        EXPECT_EQ(r.handlerResults.back(), 1) << id;
        EXPECT_EQ(r.link.TargetCount(), targets) << id;
        for (const DuelLogEntry& c : r.commands)
            EXPECT_EQ(c.code & 0x7FFF, CmdCardChosen) << id;
        // What the scenario itself moves: the pointer frames, the playback, the handler's work.
        static const std::set<std::string> kHarness = {
            "currentCommand", "net",        "hoveredCard", "hoverFromSprite",
            "resolveWork",    "selectWork", "hover",       "pointerInputFlags"};
        for (const std::string& field : r.changed)
            EXPECT_TRUE(kHarness.count(field) != 0) << id << " changed " << field;
        EXPECT_TRUE(s.BoardIsSound()) << id;
    }
}

} // namespace

namespace {

// 1074 with no equip card to pick ends at once for either side instead of waiting for ever.
TEST_F(SelectionsTest, Card1074WithNothingToPickAbandons)
{
    for (Player who : {Player::Human, Player::Computer}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(1074).Monster(kMonster).Put({.place = 5, .id = 1074});
        setup.Put({.side = 1, .place = 0, .id = kMonster});
        setup.players[0] = who;
        EffectScenario s(Table(), setup);
        ModePickers pickers;
        const ScenarioResult r = s.Call(Handler::Select, {.place = 5});
        EXPECT_EQ(r.handlerResults, std::vector<int>{-1});
        EXPECT_EQ(r.link.TargetCount(), 0);
    }
}

// 1011 with side 0 holding 1551's modifier: own monsters by the pointer, stopping at c, at the
// number of own monsters, or at a cancel after the first (1511 at once).
TEST_F(SelectionsTest, Card1011MonstersUnder1551)
{
    struct Row {
        uint16_t card;
        int monsters;
        std::vector<int> zonesPicked; // confirmed in turn; -1: a cancel
        int result;                   // of the last call
        int stored;
    } rows[] = {
        {1011, 3, {0, 1}, 1, 2},     // c = 2
        {1024, 2, {0, 1, -2}, 1, 2}, // all own monsters (-2: a call without input)
        {1024, 4, {0, -1}, 1, 1},    // a cancel after the first
        {1024, 4, {-1, 0}, 0, 1},    // a cancel before the first is ignored
        {1024, 4, {0, 0}, 0, 1},     // the same monster twice is taken once
        {1511, 3, {-1}, 1, 0},       // 1511: a cancel ends it at once
    };
    for (const Row& row : rows) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(row.card).Spell(1551).Monster(kMonster);
        setup.Put({.place = 5, .id = row.card}).Put({.place = 6, .id = 1551});
        for (int z = 0; z < row.monsters; ++z)
            setup.Put({.place = z, .id = kMonster});
        setup.human.popupAnswers = {1};
        EffectScenario s(Table(), setup);
        FieldSlot& side = Duel().Slot(0, kSideSlot);
        side.modSource[side.modCount] = s.Index(1551);
        side.modKind[side.modCount++] = 3;
        ChainLink link = LinkAt(0, 5);
        if (row.card == 1511) {
            Duel().selectWork = 1; // past its question, answered yes
            Duel().popupAnswer = 1;
        } else {
            Pointer(0, -1, 0);
            ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0) << row.card;
        }
        Pointer(0, -1, 0);
        ASSERT_EQ(CardEffect::RunSelection(link, nullptr), 0) << row.card;
        ASSERT_EQ(Step(), 10) << row.card;
        int result = 0;
        for (int zone : row.zonesPicked) {
            if (zone == -2)
                Pointer(0, -1, 0);
            else if (zone < 0)
                Pointer(0, -1, 0, false, true);
            else
                Pointer(0, kPileMonster, zone, true);
            result = CardEffect::RunSelection(link, nullptr);
        }
        EXPECT_EQ(result, row.result) << row.card << " with " << row.monsters << " monsters, " << row.zonesPicked.size()
                                      << " frames";
        EXPECT_EQ(link.TargetCount(), row.stored) << row.card;
    }
}

// A named card that is no card index is not stored and adds no modifier.
TEST_F(SelectionsTest, Card1162NamesOnlyACardIndex)
{
    for (uint16_t answer : {uint16_t{0}, uint16_t{kCardCount}, uint16_t{0xFFFF}}) {
        EffectScenario s(Table(), ScenarioSetup{}.Spell(1162).Put({.place = 5, .id = 1162}));
        ChainLink link = LinkAt(0, 5);
        Duel().selectWork = 5;
        Duel().popupAnswer = answer;
        const size_t logged = Queued().size();
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1) << answer;
        EXPECT_EQ(link.TargetCount(), 0);
        EXPECT_EQ(Queued().size(), logged) << "no modifier added";
    }
    // The computer names a card of the opponent's hand and tells the opponent.
    ScenarioSetup setup = ScenarioSetup{}.Spell(1162).Monster(kMonster).Put({.place = 5, .id = 1162}).Computer(0);
    setup.Put({.side = 1, .place = kPileHand, .id = kMonster});
    EffectScenario s(Table(), setup);
    ChainLink link = LinkAt(0, 5);
    int result = 0;
    for (int i = 0; i < 4 && result == 0; ++i)
        result = CardEffect::RunSelection(link, nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Entries(link), std::vector<uint16_t>{s.Index(kMonster)});
    const std::vector<DuelLogEntry> q = Queued();
    const auto added = std::find_if(q.begin(), q.end(), [](const DuelLogEntry& e) { return e.code == CmdAddModifier; });
    ASSERT_NE(added, q.end());
    EXPECT_EQ(added->b, ZoneKey(0, 5));
    EXPECT_EQ(added->c, 9);
    EXPECT_EQ(Duel().choice.control >> 3 & 0x3F, 13) << "the opponent is told the name";
}

// 88 pays with the monster answered: half its ATK rounded up stored, the monster sent away;
// an answer naming no monster pays nothing.
TEST_F(SelectionsTest, Card88HalfAttackOfTheMonsterSent)
{
    for (uint16_t answer : {uint16_t{2 << 8 | 1}, uint16_t{3 << 8 | 1}, uint16_t{9 << 8}}) {
        ScenarioSetup setup = ScenarioSetup{}.Spell(88).Monster(kMonster, {.atk = 1501}).Put({.place = 5, .id = 88});
        setup.Put({.side = 1, .place = 2, .id = kMonster});
        EffectScenario s(Table(), setup);
        ChainLink link = LinkAt(0, 5);
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
        Duel().choice.control = 0;
        Duel().choice.answer[0] = answer;
        const uint16_t half = static_cast<uint16_t>((Duel().ZoneAttack(1, 2) + 1) / 2);
        const size_t logged = Queued().size();
        EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 1);
        const bool pays = answer == (2 << 8 | 1);
        EXPECT_EQ(Entries(link), pays ? std::vector<uint16_t>{half} : std::vector<uint16_t>{}) << answer;
        EXPECT_EQ(Queued().size() > logged, pays) << "the monster is sent only when one was answered";
    }
}

} // namespace

namespace {

// 969 and 1325: a monster and its card. With at most one acceptable place the human is not
// asked: the place the event names is marked.
TEST_F(SelectionsTest, Card969MarksTheNamedMonsterAndItsCard)
{
    // The summon's own word for the monster at (1, 2), or a word that names no zone.
    struct Row {
        uint32_t argument;
        bool marked;
    } rows[] = {{0, true}, {1u << 8 | 15u << 9, false}};
    for (uint16_t id : {969, 1325}) {
        for (const Row& row : rows) {
            ScenarioSetup setup = ScenarioSetup{}.Trap(id).Monster(kOtherMonster).Put({.place = 6, .id = id});
            setup.Put({.side = 1, .place = 2, .id = kOtherMonster});
            EffectScenario s(Table(), setup);
            const uint32_t argument =
                row.marked ? DuelAct::ZoneCardWord(EffectScenario::At(1, 2), 1, 2, id == 1325, id != 1325)
                           : row.argument;
            const ScenarioResult r = s.Call(Handler::Select, {.place = 6, .argument = argument});
            ASSERT_TRUE(r.settled) << r.dump;
            EXPECT_EQ(r.handlerResults.back(), 1);
            if (!row.marked) {
                EXPECT_EQ(r.link.TargetCount(), 0) << id;
                continue;
            }
            ASSERT_EQ(r.link.TargetCount(), 2) << id;
            EXPECT_EQ(DecodeTargetEntry(r.link, 0), ZoneKey(1, 2));
            EXPECT_EQ(r.link.word[4], s.Index(kOtherMonster));
        }
    }
}

// 601: a no to its first question abandons; a no to the second keeps one target.
TEST_F(SelectionsTest, Card601Questions)
{
    ScenarioSetup setup = ScenarioSetup{}.Spell(601).Monster(kMonster).Put({.place = 5, .id = 601});
    setup.Put({.side = 1, .place = 0, .id = kMonster}).Put({.side = 1, .place = 1, .id = kMonster});
    EffectScenario s(Table(), setup);
    ChainLink link = LinkAt(0, 5);
    ASSERT_EQ(CardEffect::CountTargets(link), 2) << "601's filter takes both face-up monsters";
    Pointer(0, -1, 0);
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), 0);
    Duel().popupAnswer = 0;
    EXPECT_EQ(CardEffect::RunSelection(link, nullptr), -1);

    ChainLink again = LinkAt(0, 5);
    EXPECT_EQ(CardEffect::RunSelection(again, nullptr), 0);
    Duel().popupAnswer = 1;
    Pointer(1, kPileMonster, 0, true);
    EXPECT_EQ(CardEffect::RunSelection(again, nullptr), 0);
    EXPECT_EQ(again.TargetCount(), 1);
    Pointer(0, -1, 0);
    EXPECT_EQ(CardEffect::RunSelection(again, nullptr), 0);
    Duel().popupAnswer = 0;
    EXPECT_EQ(CardEffect::RunSelection(again, nullptr), 1);
    EXPECT_EQ(again.TargetCount(), 1);
}

} // namespace
