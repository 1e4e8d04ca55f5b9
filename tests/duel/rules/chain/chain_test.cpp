#include <algorithm>
#include <array>
#include <vector>

#include "act_fixture.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/links/battle_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/card_effects_link.h"
#include "support/installed_pickers.h"

namespace {

// What the test handlers saw: the argument of every resolved link in resolution order, the
// calls of each handler kind, and the per-card preparation answers.
struct Seen {
    std::vector<uint32_t> resolved;
    std::vector<int> resolveSteps; // the step word each resolve call found
    int preparations = 0;
    int selections = 0;
    int refusingCalls = 0;
};
Seen g_seen;

uint16_t ResolveOnce(ChainLink& link, ChainLink*)
{
    g_seen.resolveSteps.push_back(Duel().resolveWork);
    g_seen.resolved.push_back(link.Argument());
    return 0;
}

// Three steps (128, 127, 1), one per rules step, before it is finished.
uint16_t ResolveInSteps(ChainLink& link, ChainLink*)
{
    const int step = Duel().resolveWork & 0xFF;
    g_seen.resolveSteps.push_back(step);
    if (step == 128)
        return 127;
    if (step == 127)
        return 1;
    g_seen.resolved.push_back(link.Argument());
    return 0;
}

int PrepareAccept(ChainLink&, ChainLink*)
{
    ++g_seen.preparations;
    return 1;
}

// Not finished for three rules steps, then abandons the activation.
int PrepareRefuseLate(ChainLink&, ChainLink*) { return ++g_seen.refusingCalls < 4 ? 0 : -1; }

int SelectAccept(ChainLink&, ChainLink*)
{
    ++g_seen.selections;
    return 1;
}

int NoTargets(ChainLink&, uint16_t) { return 0; }
int ConditionOne(ChainLink&, ChainLink*, int) { return 1; }

// Card ids of the test table (sorted, as the table must be).
constexpr uint16_t kPlain = 1700;    // resolves in one step, prepares and selects
constexpr uint16_t kSlow = 1701;     // resolves in three steps
constexpr uint16_t kRefused = 1702;  // abandons its preparation on the fourth step
constexpr uint16_t kFiltered = 1703; // needs a target and has none
constexpr uint16_t kBare = 1704;     // a record without handlers

const std::array<CardEffectRecord, 5> kTable = {{
    {kPlain, 0, ResolveOnce, nullptr, nullptr, PrepareAccept, SelectAccept},
    {kSlow, 0, ResolveInSteps, nullptr, nullptr, nullptr, nullptr},
    {kRefused, 0, ResolveOnce, nullptr, nullptr, PrepareRefuseLate, SelectAccept},
    {kFiltered, 0, ResolveOnce, NoTargets, ConditionOne, nullptr, nullptr},
    {kBare, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
}};

// The same with a trap (1705) that resolves in one step, so that it may answer a link.
const std::array<CardEffectRecord, 6> kTableWithTrap = {{kTable[0],
                                                         kTable[1],
                                                         kTable[2],
                                                         kTable[3],
                                                         kTable[4],
                                                         {1705, 0, ResolveOnce, nullptr, nullptr, nullptr, nullptr}}};

class ChainTest : public ActTest {
protected:
    ChainTest()
    {
        g_seen = Seen{};
        CardEffectLink::Set(nullptr); // the activation answers come from the test table
        CardEffect::SetTable(kTable);
        for (uint16_t id : {kPlain, kSlow, kRefused, kFiltered, kBare})
            cards_.Spell(id);
    }
    ~ChainTest() override { CardEffect::SetTable({}); }

    uint16_t Index(uint16_t id) const { return cards_.IndexOf(id); }

    // A trigger of a card that lies nowhere on the field, told apart by its argument.
    static uint32_t OffFieldRef(uint16_t index, int side = 0)
    {
        return MakeCardRef(index, kRefNoPile, kRefOffField, 0, side);
    }
    // A face-up spell in a zone, queued as a zone card (source kind 0).
    uint32_t ZoneRef(int side, int zone, uint16_t id)
    {
        board_.SpellTrap(side, zone, Index(id));
        return Index(id) | static_cast<uint32_t>(zone) << 16 | static_cast<uint32_t>(side) << 31;
    }

    // Runs the chain machinery, playing back what each step logs, until it is idle.
    void RunChain()
    {
        for (int n = 0; Chain::Step(); ++n) {
            ASSERT_LT(n, 5000) << "the chain never went idle";
            ASSERT_GE(runner_.RunToIdle(), 0);
        }
        ASSERT_GE(runner_.RunToIdle(), 0);
    }
};

// Links resolve last in first out, each resolve handler one step per rules step, starting at
// step 128 whatever the previous handler left.
TEST_F(ChainTest, LinksResolveLastInFirstOut)
{
    Freeze();
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(Index(kPlain)), 0, 1), 1);
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(Index(kSlow)), 0, 2), 1);
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(Index(kPlain), 1), 0, 3), 1);
    RunChain();
    EXPECT_EQ(g_seen.resolved, (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(g_seen.resolveSteps, (std::vector<int>{0x80, 0x80, 127, 1, 0x80}));
    EXPECT_EQ(g_seen.preparations, 2);
    EXPECT_EQ(g_seen.selections, 2);
    EXPECT_EQ(duel().chainCount, 0);
    EXPECT_EQ(duel().triggerCount, 0);
    EXPECT_EQ(duel().chainBuildState | duel().chainResolveState, 0);
    EXPECT_EQ(duel().responseOptionHeader & 0xFF00, 0) << "the option list is unlocked and empty after the chain";
    PlayBack();
}

// Building shows each link; the markers appear only for a chain of two links or more.
TEST_F(ChainTest, MarkersOnlyForLongerChains)
{
    auto markers = [](const CommandList& log) {
        int n = 0;
        for (const DuelLogEntry& e : log)
            n += (e.code & 0xFFF) == 10 || (e.code & 0xFFF) == 11;
        return n;
    };
    Freeze();
    TriggerQueue::Push(OffFieldRef(Index(kPlain)), 0);
    for (int n = 0; Chain::Step() && n < 100; ++n) {
    }
    EXPECT_EQ(markers(Logged()), 0);
    EXPECT_EQ(Logged().front(), Cmd(114, 0, kPlain, 31));

    Reset();
    Freeze();
    TriggerQueue::Push(OffFieldRef(Index(kPlain)), 0);
    TriggerQueue::Push(OffFieldRef(Index(kPlain), 1), 0);
    for (int n = 0; Chain::Step() && n < 100; ++n) {
    }
    // Two additions while building, one removal as each of the two links resolves.
    EXPECT_EQ(markers(Logged()), 4);
}

// A refused preparation builds no link: the handler is asked until it answers, the link
// leaves the chain with its zone mark, and neither its selection nor its resolution runs.
TEST_F(ChainTest, RefusedPreparationBuildsNoLink)
{
    const uint32_t refused = ZoneRef(0, 6, kRefused);
    Freeze();
    TriggerQueue::Push(refused, 0);
    EXPECT_TRUE(duel().Slot(0, 6).flags & kZoneOnChain) << "a queued zone card is marked on the chain";
    TriggerQueue::Push(OffFieldRef(Index(kPlain)), 0);
    RunChain();
    EXPECT_EQ(g_seen.refusingCalls, 4);
    EXPECT_EQ(g_seen.selections, 1) << "only the accepted link selects";
    EXPECT_EQ(g_seen.resolved, (std::vector<uint32_t>{0}));
    EXPECT_FALSE(duel().Slot(0, 6).flags & kZoneOnChain);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 6).card), Index(kRefused)) << "a dropped card stays where it is";
    PlayBack();
}

// Seventeen queued triggers: sixteen form the chain, the seventeenth the next chain.
TEST_F(ChainTest, SeventeenthTriggerFormsTheNextChain)
{
    Freeze();
    for (uint32_t i = 1; i <= 17; ++i)
        ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(Index(kBare)), 0, i), 1);
    ASSERT_EQ(Chain::Step(), 1);
    EXPECT_EQ(duel().chainCount, 16);
    ASSERT_EQ(duel().triggerCount, 1);
    EXPECT_EQ(duel().triggerQueue[0].Argument(), 17u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(duel().chain[i].Argument(), static_cast<uint32_t>(i + 1)) << "queue order kept on the chain";
    // The full chain asks nobody for responses and resolves; then the last trigger runs alone.
    int steps = 0;
    while ((duel().chainBuildState | duel().chainResolveState) && steps++ < 5000) {
        Chain::Step();
        ASSERT_GE(runner_.RunToIdle(), 0);
    }
    EXPECT_EQ(duel().chainCount, 0);
    EXPECT_EQ(duel().triggerCount, 1) << "the seventeenth waited for the first chain to end";
    RunChain();
    EXPECT_EQ(duel().triggerCount, 0);
    EXPECT_EQ(duel().refusedLinks, 0);
}

// Pushes past 32 queued triggers or 16 links are refused and counted, never written past
// their lists.
TEST_F(ChainTest, FullQueueAndChainRefuseAndCount)
{
    Freeze();
    for (uint32_t i = 1; i <= 32; ++i)
        ASSERT_EQ(Chain::Push(0, OffFieldRef(Index(kBare)), 0, i), 1);
    EXPECT_EQ(Chain::Push(0, OffFieldRef(Index(kBare)), 0, 33), 0);
    EXPECT_EQ(duel().triggerCount, 32);
    EXPECT_EQ(duel().refusedLinks, 1);
    EXPECT_EQ(duel().triggerQueue[31].Argument(), 32u);
    EXPECT_EQ(duel().chain[0].Card(), 0) << "the 33rd trigger landed behind the queue";

    for (uint32_t i = 1; i <= 16; ++i)
        ASSERT_EQ(Chain::Push(1, OffFieldRef(Index(kBare)), 0, 100 + i), 1);
    EXPECT_EQ(Chain::Push(1, OffFieldRef(Index(kBare)), 0, 117), 0);
    EXPECT_EQ(duel().chainCount, 16);
    EXPECT_EQ(duel().triggerCount, 32) << "the 17th link landed on the counts";
    EXPECT_EQ(duel().refusedLinks, 2);
    EXPECT_EQ(duel().chain[15].Argument(), 116u);

    EXPECT_EQ(Chain::Push(0, 0, 0, 5), 0) << "card word 0 is no link";
    EXPECT_EQ(duel().refusedLinks, 2);
}

// A resolved spell waits in its zone until the whole chain has resolved, then goes to the
// graveyard; a card that stays on the field (657) and a dropped link stay.
TEST_F(ChainTest, UsedCardsEndInTheGraveyard)
{
    cards_.Spell(657);
    const uint32_t first = ZoneRef(0, 5, kPlain);
    const uint32_t second = ZoneRef(1, 7, kSlow);
    board_.SpellTrap(0, 8, cards_.IndexOf(657));
    const CardEntry used0 = duel().Slot(0, 5).card, used1 = duel().Slot(1, 7).card;
    Freeze();
    TriggerQueue::Push(first, 0);
    TriggerQueue::Push(second, 0);
    TriggerQueue::Push(Index(657) | 8u << 16, 0);
    RunChain();
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 5).card), 0);
    EXPECT_EQ(CardIndexOf(duel().Slot(1, 7).card), 0);
    EXPECT_EQ(Who(Last(0, kPileGraveyard)), Who(used0));
    EXPECT_EQ(Who(Last(1, kPileGraveyard)), Who(used1));
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 8).card), cards_.IndexOf(657)) << "657 stays on the field";
    EXPECT_EQ(duel().Slot(0, 8).flags & (kZoneOnChain | 4u), 0u);
    PlayBack();
}

// The effect table: lookups over a sorted table, and the invokers' defaults.
TEST_F(ChainTest, EffectTableLookupAndDefaults)
{
    EXPECT_EQ(CardEffect::Find(Index(kPlain)), 0);
    EXPECT_EQ(CardEffect::Find(Index(kBare)), 4);
    EXPECT_EQ(CardEffect::Find(Index(kRefused)), 2);
    EXPECT_EQ(CardEffect::Find(cards_.Plain()), -1);
    ChainLink link{};
    link.word[0] = Index(kFiltered);
    EXPECT_EQ(CardEffect::CanActivate(link, nullptr, 0), 0) << "a condition of 1 still needs a target";
    EXPECT_EQ(CardEffect::CountTargets(link), 0);
    link.word[0] = Index(kBare);
    EXPECT_EQ(CardEffect::CanActivate(link, nullptr, 0), 1);
    EXPECT_EQ(CardEffect::RunPreparation(link, nullptr), 1);
    EXPECT_EQ(CardEffect::RunResolve(link, nullptr), 0);
    EXPECT_EQ(CardEffect::TestTarget(&link, 1, 3), 1);
    EXPECT_EQ(CardEffect::TestTarget(nullptr, 1, 3), 0);
    link.word[0] = cards_.Plain();
    EXPECT_EQ(CardEffect::CanActivate(link, nullptr, 0), 0) << "a card without a record is refused";

    // A table of 443 records (ids 10, 12, ... 894): the first, the middle (the first probe), the
    // last and others are found; the ids around and between them are not.
    std::vector<CardEffectRecord> big;
    for (uint16_t id = 10; id <= 894; id += 2)
        big.push_back({id, 0, nullptr, nullptr, nullptr, nullptr, nullptr});
    ASSERT_EQ(big.size(), 443u);
    CardEffect::SetTable(big);
    for (uint16_t id : {10, 452, 894, 12, 892, 450, 454, 300, 9, 11, 453, 893, 895, 896}) {
        const int expected = id >= 10 && id <= 894 && id % 2 == 0 ? (id - 10) / 2 : -1;
        EXPECT_EQ(CardEffect::Find(cards_.Card(id, 0)), expected) << "id " << id;
    }
    EXPECT_EQ(CardEffect::Find(0xFFF), -1) << "an index past the database";
}

// Response options past sixteen replace the sixteenth; the count stays 16.
TEST_F(ChainTest, SeventeenthOptionReplacesTheSixteenth)
{
    Response::BeginBatch();
    for (uint32_t i = 1; i <= 17; ++i)
        Response::AddOption(0, static_cast<int>(i), 1000 + i);
    Response::EndBatch();
    EXPECT_EQ((duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift, 16);
    EXPECT_EQ(duel().responseOptionValue[14], 1015u);
    EXPECT_EQ(duel().responseOptionValue[15], 1017u);
    EXPECT_EQ(duel().responseOptionKind[15], 17);
    EXPECT_EQ(duel().responseOptionHeader & 0xFF, 0) << "the batch closed";
    Response::EndBatch();
    EXPECT_EQ(duel().responseOptionHeader & 0xFF, 0) << "an unmatched end does not open a batch";
    Response::AddOption(1, 5, 7);
    EXPECT_EQ((duel().responseOptionHeader & kOptionCountMask) >> kOptionCountShift, 1) << "outside a batch: one";
}

// Event kind 95 (card 1340's battle trigger) does not fit its six bits: it keeps its low bits
// and never turns into the side bit.
TEST_F(ChainTest, OversizedEventKindKeepsTheSide)
{
    const uint32_t ref = MakeCardRef(Index(kBare), kRefNoPile, kRefOffField, 95, 0);
    EXPECT_EQ(ref >> 31, 0u);
    EXPECT_EQ(ref >> 25 & 0x3F, 95u & 0x3F);
    ASSERT_EQ(Chain::Push(0, ref, 0, 0), 1);
    EXPECT_EQ(duel().triggerQueue[0].Side(), 0);
    EXPECT_EQ(MakeCardRef(Index(kBare), kRefNoPile, kRefOffField, 95, 1) >> 31, 1u);
}

// A flip-effect monster resolving while card 1530 is face up is negated (command 177) instead
// of resolved, and leaves the chain with its zone mark cleared; a link marked "destroyed
// instead" destroys its card without resolving.
TEST_F(ChainTest, NegatedAndDestroyedLinksDoNotResolve)
{
    const uint16_t flipper = cards_.Monster(39);
    board_.Monster(0, 2, flipper);
    board_.Monster(1, 0, cards_.Monster(1530));
    Freeze();
    TriggerQueue::Push(flipper | 2u << 16, 0);
    for (int n = 0; Chain::Step() && n < 100; ++n) {
    }
    const CommandList log = Logged();
    EXPECT_NE(std::find(log.begin(), log.end(), Cmd(177, 0, 2, 1)), log.end());
    EXPECT_FALSE(duel().Slot(0, 2).flags & kZoneOnChain);
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 2).card), flipper) << "a monster never goes after the chain";
    PlayBack();

    Reset();
    const uint32_t ref = ZoneRef(0, 5, kPlain);
    Freeze();
    TriggerQueue::Push(ref, 0);
    ASSERT_EQ(Chain::Step(), 1);
    duel().chain[0].word[2] |= 1u << 1; // destroyed instead of resolved
    RunChain();
    EXPECT_TRUE(g_seen.resolved.empty());
    EXPECT_EQ(CardIndexOf(duel().Slot(0, 5).card), 0);
    EXPECT_EQ(CardIndexOf(Last(0, kPileGraveyard)), Index(kPlain));
    PlayBack();
}

// A resolved zone card whose uid card 1091 has marked costs its side 2000 life points.
TEST_F(ChainTest, Card1091MarkCostsTheResolvingSide)
{
    const uint32_t ref = ZoneRef(1, 7, kPlain);
    board_.CardValue(1, kSideSlot, cards_.Monster(1091), 3, CardUidOf(duel().Slot(1, 7).card));
    Freeze();
    TriggerQueue::Push(ref, CardUidOf(duel().Slot(1, 7).card));
    RunChain();
    EXPECT_EQ(duel().Player(1).lifePoints, kStartLifePoints - 2000);
    EXPECT_EQ(duel().Player(0).lifePoints, kStartLifePoints);
    PlayBack();
}

// In a LAN duel the side that does not run the turn forwards its pushes; the side that runs
// it hands the peer's own links to the peer for preparation and waits for the answer.
TEST_F(ChainTest, LanPushesAndRemoteLinks)
{
    TestSupport::NetLinkStub net;
    duel().turnState = 1u << 4 | 1; // LAN duel, side 1's turn
    duel().mode = 0;                // the local side is 0
    ASSERT_EQ(Chain::Push(0, 0x80000000u | Index(kPlain), 7, 0x12345678), 0);
    EXPECT_EQ(duel().triggerCount, 0);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].first, 0xF072);
    const std::vector<uint8_t> words = {0,
                                        0,
                                        static_cast<uint8_t>(Index(kPlain)),
                                        static_cast<uint8_t>(Index(kPlain) >> 8),
                                        0,
                                        0x80,
                                        0x78,
                                        0x56,
                                        0x34,
                                        0x12,
                                        7,
                                        0};
    EXPECT_EQ(net.sent[0].second, words);

    net.sent.clear();
    duel().turnState = 1u << 4; // side 0 (local) runs the turn; the link is side 1's
    ASSERT_EQ(Chain::Push(0, 0x80000000u | Index(kPlain), 7, 0), 1);
    for (int n = 0; n < 10; ++n)
        Chain::Step();
    EXPECT_EQ(g_seen.preparations, 0) << "the peer prepares its own link";
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.back().first, 0xF091);
    EXPECT_EQ(net.sent.back().second.size(), 20u);
    EXPECT_EQ(duel().chainCount, 1) << "the link waits for the peer's answer";
    duel().chain[0].word[1] |= 0x8000;
    duel().net.flags |= 1u << 18;
    Chain::Step();
    EXPECT_EQ(duel().chainBuildState >> 1 & 0x7F, 4) << "the peer's answer moves the link on";
}

// Asking the human for a response: no ends the question; yes leads to the card pick, where a
// cancel asks again; a confirmed set card is turned face up and answers the link on the chain.
TEST_F(ChainTest, HumanResponseToALink)
{
    const uint16_t trap = cards_.Trap(1705);
    const CardEntry set = board_.SpellTrap(1, 6, trap, false);
    Freeze();
    ASSERT_EQ(Chain::Push(1, OffFieldRef(Index(kPlain)), 0, 0), 1);
    ChainLink answered = duel().chain[0];
    auto step = [&] { return duel().responseState & 0x1F; };

    EXPECT_EQ(Chain::AskResponse(answered, 1), 0);
    EXPECT_EQ(Chain::AskResponse(answered, 1), 0);
    EXPECT_EQ(step(), 2) << "the question is on screen";
    duel().popupAnswer = 0;
    EXPECT_EQ(Chain::AskResponse(answered, 1), 1) << "no: finished";
    EXPECT_FALSE(duel().responseState & 1u << 14);

    duel().responseState = 2;
    duel().popupAnswer = 1;
    EXPECT_EQ(Chain::AskResponse(answered, 1), 0);
    EXPECT_EQ(step(), 10);
    duel().pointerInputFlags = 0x102; // Esc with the cancel button
    EXPECT_EQ(Chain::AskResponse(answered, 1), 0);
    EXPECT_EQ(step(), 1) << "a cancel asks the question again";

    // The set trap confirmed as the response.
    duel().pointerInputFlags = 0;
    duel().responseState = 11;
    duel().action.word = kActionPerforming;
    DuelAction::SetKind(kActionActivate);
    duel().action.location = static_cast<uint16_t>((kPileSpell << 1 | 1) << 8);
    duel().action.index = 1;
    const int before = duel().commandQueue.count;
    EXPECT_EQ(Chain::AskResponse(answered, 1), 1);
    EXPECT_TRUE(duel().responseState & 1u << 14);
    ASSERT_GT(duel().commandQueue.count, before);
    EXPECT_EQ(duel().commandQueue.entries[before], Cmd(145, 1, 6)) << "turned face up first";
    // Without options, the card answers when it can activate (the test table has no record for
    // it), so nothing is pushed; with a record it goes on top of the chain.
    EXPECT_EQ(duel().chainCount, 1);

    CardEffect::SetTable(kTableWithTrap);
    duel().responseState = 11;
    duel().action.word = kActionPerforming;
    EXPECT_EQ(Chain::AskResponse(answered, 1), 1);
    ASSERT_EQ(duel().chainCount, 2);
    const ChainLink& response = duel().chain[1];
    EXPECT_EQ(response.Card(), trap);
    EXPECT_EQ(response.Side(), 1);
    EXPECT_EQ(response.Pile(), 6);
    EXPECT_EQ(response.Uid(), CardUidOf(set));
    EXPECT_FALSE(duel().action.word & kActionPerforming);
}

// Playback's mark of the link below the newest needs two links.
TEST_F(ChainTest, MarkLinkBelowNewest)
{
    auto* rules = BattleLink::BattleRules();
    ASSERT_NE(rules, nullptr);
    Chain::Push(1, OffFieldRef(Index(kBare)), 0, 1);
    rules->MarkLinkBelowNewest(1);
    EXPECT_EQ(duel().chain[0].word[2], 0) << "one link: nothing is marked";
    Chain::Push(1, OffFieldRef(Index(kBare)), 0, 2);
    rules->MarkLinkBelowNewest(0);
    EXPECT_EQ(duel().chain[0].word[2], 1 << 2);
    rules->MarkLinkBelowNewest(1);
    EXPECT_EQ(duel().chain[0].word[2], 1 << 2 | 1 << 3);
    EXPECT_EQ(duel().chain[1].word[2], 0);
}

} // namespace

// Whether to answer the top link, the side that did not activate it is asked first, then its
// controller; a side without a card that could answer is not asked. Both pass and the chain
// resolves.
TEST_F(ChainTest, TheOpponentOfTheTopLinkIsAskedFirst)
{
    CardEffect::SetTable(kTableWithTrap);
    const uint16_t trap = cards_.Trap(1705);
    struct Case {
        bool controllerHasTrap;
        bool opponentHasTrap;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        for (int controller = 0; controller < 2; ++controller) {
            SCOPED_TRACE(testing::Message()
                         << "controller " << controller << " traps " << c.controllerHasTrap << c.opponentHasTrap);
            Reset();
            for (int side = 0; side < 2; ++side) {
                if (!(side == controller ? c.controllerHasTrap : c.opponentHasTrap))
                    continue;
                board_.SpellTrap(side, 6, trap, false);
                duel().Slot(side, 6).state |= kSlotArmed;
            }
            duel().mode |= static_cast<uint16_t>(1u << 1 | 1u << 2); // both sides computer
            TestSupport::ChainAskRecorder pickers;
            Freeze();
            ASSERT_EQ(Chain::Push(0, OffFieldRef(Index(kPlain), controller), 0, 0), 1);
            RunChain();
            std::vector<int> expected;
            if (c.opponentHasTrap)
                expected.push_back(controller ^ 1);
            if (c.controllerHasTrap)
                expected.push_back(controller);
            EXPECT_EQ(pickers.sides, expected);
            EXPECT_EQ(duel().chainCount, 0);
        }
    }
}

namespace {

// The work words each handler found at its first call, in call order.
std::vector<std::pair<const char*, uint16_t>> g_work;

// Each handler notes the words it starts with and leaves its own values behind, as a real
// handler does between its steps.
int PrepareNoting(ChainLink&, ChainLink*)
{
    g_work.push_back({"prepare: preparation word", Duel().prepareWork});
    g_work.push_back({"prepare: selection word", Duel().selectWork});
    Duel().prepareWork = 0x5A5A;
    Duel().selectWork |= 0x3300; // the sub-step, used by some preparations
    return 1;
}

int SelectNoting(ChainLink&, ChainLink*)
{
    g_work.push_back({"select: selection word", Duel().selectWork});
    Duel().selectWork = 0x4444;
    return 1;
}

// Leaves its counter at 9 and finishes with a result whose low byte is 0.
uint16_t ResolveNoting(ChainLink&, ChainLink*)
{
    g_work.push_back({"resolve: resolve word", Duel().resolveWork});
    Duel().resolveWork = 0x0977;
    return 0x0100;
}

} // namespace

// The chain hands each link's handlers fresh step words whatever the handlers before them
// left: both step bytes cleared per link, the sub-step again before the selection (also when
// the card has no preparation), resolve step 128 with counter 0; the preparation value is the
// handlers' own and stays.
TEST_F(ChainTest, HandlersStartWithFreshWorkWords)
{
    constexpr uint16_t kFull = 1706, kSelectOnly = 1707;
    const std::array<CardEffectRecord, 2> table = {{
        {kFull, 0, ResolveNoting, nullptr, nullptr, PrepareNoting, SelectNoting},
        {kSelectOnly, 0, ResolveNoting, nullptr, nullptr, nullptr, SelectNoting},
    }};
    CardEffect::SetTable(table);
    const uint16_t full = cards_.Spell(kFull), selectOnly = cards_.Spell(kSelectOnly);
    g_work.clear();
    Freeze();
    duel().selectWork = 0xFFFF;
    duel().prepareWork = 0xFF00;
    duel().resolveWork = 0xFFFF;
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(full), 0, 1), 1);
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(selectOnly), 0, 2), 1);
    ASSERT_EQ(TriggerQueue::PushIfAllowed(OffFieldRef(full), 0, 3), 1);
    RunChain();
    using W = std::pair<const char*, uint16_t>;
    const std::vector<W> expected = {
        {"prepare: preparation word", 0x0000}, {"prepare: selection word", 0x0000},
        {"select: selection word", 0x0000},    {"select: selection word", 0x0000},
        {"prepare: preparation word", 0x005A}, {"prepare: selection word", 0x0000},
        {"select: selection word", 0x0000},    {"resolve: resolve word", 0x0080},
        {"resolve: resolve word", 0x0080},     {"resolve: resolve word", 0x0080},
    };
    ASSERT_EQ(g_work.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(g_work[i].first, expected[i].first) << i;
        EXPECT_EQ(g_work[i].second, expected[i].second) << expected[i].first << " at call " << i;
    }
}
