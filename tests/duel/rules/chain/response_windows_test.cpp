#include <array>
#include <cstring>
#include <vector>

#include "act_fixture.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/duel_links.h"
#include "support/installed_pickers.h"

namespace {

constexpr uint16_t kMainPhase1 = 2 << 1;
constexpr uint16_t kLan = 1u << 4;
constexpr uint16_t kComputer0 = 1u << 1;
constexpr uint16_t kComputer1 = 1u << 2;
constexpr uint16_t kTrapId = 1943;

// The computer's response tables as a script: every side it is asked for is kept, and the
// sides listed in post answer by posting the card of their zone 6.
class ScriptedAi final : public TestSupport::InstalledPickers {
public:
    int AnswerOpenWindow(int side) override
    {
        asked.push_back(side);
        if (!post[side & 1])
            return 0;
        ActionBlock& b = Duel().action;
        b.card = CardIndexOf(Duel().Slot(side, 6).card);
        b.location = static_cast<uint16_t>((kPileSpell << 1 | (side & 1)) << 8);
        b.index = 1;
        b.word = static_cast<uint16_t>(kActionActivate << kActionKindShift | kActionPerforming);
        return 1;
    }

    std::vector<int> asked;
    std::array<bool, 2> post{};
};

// The LAN peer as a script: every message sent is kept.
class ScriptedLink final : public INetDuelLink {
public:
    ScriptedLink() { NetDuel::SetLink(this); }
    ~ScriptedLink() override { NetDuel::SetLink(nullptr); }
    ScriptedLink(const ScriptedLink&) = delete;
    ScriptedLink& operator=(const ScriptedLink&) = delete;

    struct Sent {
        uint16_t code;
        std::vector<uint8_t> payload;
        bool operator==(const Sent&) const = default;
    };
    void Send(uint16_t code, const uint8_t* payload, int length) override
    {
        sent.push_back({code, std::vector<uint8_t>(payload, payload + length)});
    }
    std::vector<Sent> sent;
};

void PrintTo(const ScriptedLink::Sent& s, std::ostream* os)
{
    *os << "{0x" << std::hex << s.code << std::dec << ", " << s.payload.size() << " bytes}";
}

std::vector<uint8_t> Le(std::initializer_list<std::pair<uint32_t, int>> fields)
{
    std::vector<uint8_t> out;
    for (auto [v, n] : fields)
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

// Side 0 is the local side and the turn player in main phase 1; every card's own effect
// allows its activation (the effects stub of ActTest).
class ResponseWindowTest : public ActTest {
protected:
    ResponseWindowTest()
    {
        duel().turnState = kMainPhase1;
        duel().mode = 0;
    }

    // An armed set trap in zone 6: a card that can answer an option that invites it.
    CardEntry ArmedTrap(int side)
    {
        const CardEntry e = board_.SpellTrap(side, 6, cards_.Trap(kTrapId), false);
        duel().Slot(side, 6).state |= kSlotArmed;
        return e;
    }

    // Steps the window until it is over; the number of steps.
    int RunWindow()
    {
        for (int n = 1; n < 100; ++n)
            if (Response::Step())
                return n;
        ADD_FAILURE() << "the window never ended";
        return -1;
    }

    bool Pending() const { return (Duel().responseState & kResponseWindowPending) != 0; }
    bool Answered() const { return (Duel().responseState & kResponseMade) != 0; }
};

// Each side is asked in turn, the side the last option names first; a side without a card
// that an inviting option reaches is skipped, and with neither the options are dropped.
TEST_F(ResponseWindowTest, SidesAreAskedInTurnFromTheOptionsSide)
{
    struct Row {
        const char* what;
        bool trap0, trap1;
        int firstSide;
        std::vector<int> asked;
    };
    const Row rows[] = {
        {"side 1 first, then side 0", true, true, 1, {1, 0}},
        {"side 0 first, then side 1", true, true, 0, {0, 1}},
        {"only side 1 has a card", false, true, 0, {1}},
        {"neither side has a card", false, false, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        duel().turnState = kMainPhase1;
        duel().mode = kComputer0 | kComputer1;
        if (r.trap0)
            ArmedTrap(0);
        if (r.trap1)
            ArmedTrap(1);
        ScriptedAi ai;
        Response::AddOption(r.firstSide, kOptionAttack, 0x00010200);
        EXPECT_TRUE(Pending());
        EXPECT_GT(RunWindow(), 0);
        EXPECT_EQ(ai.asked, r.asked);
        EXPECT_EQ(Response::PendingCount(), 0) << "both passed: the options are dropped";
        EXPECT_FALSE(Pending());
        EXPECT_FALSE(Answered());
        EXPECT_EQ(duel().triggerCount, 0);
    }
}

// An option kind that invites no card of the side does not ask it, though it holds a card
// that could activate.
TEST_F(ResponseWindowTest, OnlyInvitingOptionsAskASide)
{
    duel().mode = kComputer0 | kComputer1;
    ArmedTrap(0);
    ArmedTrap(1);
    ScriptedAi ai;
    // Option 3 (end phase) invites any card of a computer side; option 29 (milled) none.
    Response::AddOption(0, kOptionMilled, 0);
    RunWindow();
    EXPECT_TRUE(ai.asked.empty());
    Response::AddOption(0, kOptionEndPhase, 0);
    RunWindow();
    EXPECT_EQ(ai.asked, (std::vector<int>{0, 1}));
}

// Several actions inside one batch are answered in one window; an option outside a batch
// discards the ones pending before it.
TEST_F(ResponseWindowTest, BatchedOptionsShareOneWindow)
{
    duel().mode = kComputer0 | kComputer1;
    ArmedTrap(0);
    ArmedTrap(1);
    ScriptedAi ai;

    Response::AddOption(0, kOptionDrew, 1);
    Response::AddOption(0, kOptionAttack, 2);
    EXPECT_EQ(Options(), (std::vector<Opt>{{kOptionAttack, 2}})) << "outside a batch the list is replaced";

    Response::BeginBatch();
    EXPECT_FALSE(Pending()) << "a batch from depth 0 starts a fresh list";
    EXPECT_EQ(Response::PendingCount(), 0);
    // The activation test tries the options in order and the first it passes decides
    // whether the card is invited: the attack comes first here.
    Response::AddOption(0, kOptionAttack, 0x00010200);
    Response::BeginBatch(); // a nested action
    Response::AddOption(0, kOptionDrew, 1);
    Response::EndBatch();
    Response::AddOption(1, kOptionNormalSummon, 0x105);
    Response::EndBatch();
    EXPECT_EQ(BatchDepth(), 0);
    EXPECT_EQ(Options(),
              (std::vector<Opt>{{kOptionAttack, 0x00010200}, {kOptionDrew, 1}, {kOptionNormalSummon, 0x105}}));
    EXPECT_EQ(AskedFirst(), 1) << "the last option names the side asked first";

    RunWindow();
    EXPECT_EQ(ai.asked, (std::vector<int>{1, 0})) << "one window for all three options";

    // An unmatched end leaves the depth at 0, and a locked list ignores options and batches.
    Response::EndBatch();
    EXPECT_EQ(BatchDepth(), 0);
    Response::LockList();
    Response::BeginBatch();
    Response::AddOption(0, kOptionDrew, 1);
    EXPECT_EQ(BatchDepth(), 0);
    EXPECT_EQ(Response::PendingCount(), 0);
    Response::UnlockList();
    Response::AddOption(0, kOptionDrew, 1);
    EXPECT_EQ(Response::PendingCount(), 1);
}

// The list holds sixteen options: each further option of the batch replaces the sixteenth.
TEST_F(ResponseWindowTest, SixteenOptionsThenTheLastIsReplaced)
{
    Response::BeginBatch();
    for (uint32_t i = 0; i < 18; ++i)
        Response::AddOption(0, kOptionDrew, i);
    Response::EndBatch();
    ASSERT_EQ(Response::PendingCount(), 16);
    EXPECT_EQ(duel().responseOptionHeader >> kOptionCountShift & 0x7F, 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Response::PendingValue(i), static_cast<uint32_t>(i));
    EXPECT_EQ(Response::PendingValue(15), 17u);
    EXPECT_EQ(Response::PendingValue(16), 0u) << "reads past the list give nothing";
    EXPECT_EQ(Response::PendingKind(-1), 0);
}

// The computer's posted activation is carried out: its set card is turned face up and its
// link goes into the queue under the option it answers; the window ends answered.
TEST_F(ResponseWindowTest, AComputerSidePostsAnActivation)
{
    duel().mode = kComputer1;
    ArmedTrap(0);
    const CardEntry trap = ArmedTrap(1);
    ScriptedAi ai;
    ai.post[1] = true;
    Freeze();
    Response::AddOption(1, kOptionAttack, 0x00010200);
    EXPECT_GT(RunWindow(), 0);
    EXPECT_EQ(ai.asked, (std::vector<int>{1}));
    EXPECT_TRUE(Answered());
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Response::PendingCount(), 1) << "an answered window leaves the options for the chain";
    ASSERT_FALSE(Logged().empty());
    EXPECT_EQ(Logged().front(), Cmd(145, 1, 6)) << "the set card is turned face up first";
    ASSERT_EQ(duel().triggerCount, 1);
    const ChainLink& l = duel().triggerQueue[0];
    EXPECT_EQ(l.Card(), CardIndexOf(trap));
    EXPECT_EQ(l.Side(), 1);
    EXPECT_EQ(l.Pile(), 6);
    EXPECT_EQ(l.Uid(), CardUidOf(trap));
    EXPECT_EQ(l.word[1] >> 12 & 1, 0) << "a card that was face down is not referenced as face up";
    EXPECT_EQ(l.word[1] >> 6 & 0x3F, kOptionAttack);
    EXPECT_EQ(l.Argument(), 0x00010200u);
}

// A LAN side is asked through the peer: the pending options and the ask message go out, the
// window waits for the answer flag, and the peer's answer either ends the window or passes.
TEST_F(ResponseWindowTest, ALanSideIsAskedThroughThePeer)
{
    for (const bool responded : {true, false}) {
        SCOPED_TRACE(responded ? "the peer responded" : "the peer passed");
        Reset();
        duel().turnState = kMainPhase1 | kLan;
        duel().mode = kComputer0; // local side 0, played by the computer here
        ArmedTrap(0);
        ArmedTrap(1);
        ScriptedAi ai;
        ScriptedLink link;
        Response::BeginBatch();
        Response::AddOption(0, kOptionAttack, 0x00010200);
        Response::AddOption(1, kOptionDrew, 1);
        Response::EndBatch();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Response::Step(), 0);
        const std::vector<uint8_t> options =
            Le({{2, 1}, {kOptionAttack, 1}, {0x00010200, 4}, {kOptionDrew, 1}, {1, 4}});
        EXPECT_EQ(link.sent, (std::vector<ScriptedLink::Sent>{{kNetOptions, options}, {kNetAskWindow, {}}}));
        EXPECT_EQ(Response::WindowStep(), 21) << "waiting for the peer";
        if (responded)
            duel().responseState |= kResponseMade;
        duel().net.flags |= kNetAnswered;
        if (responded) {
            EXPECT_EQ(Response::Step(), 1);
            EXPECT_TRUE(ai.asked.empty()) << "the local side is not asked after a response";
            EXPECT_FALSE(Pending());
        } else {
            EXPECT_GT(RunWindow(), 0);
            EXPECT_EQ(ai.asked, (std::vector<int>{0}));
            EXPECT_EQ(Response::PendingCount(), 0);
        }
    }
}

// On the side that does not run the turn the options and batch marks go to the peer.
TEST_F(ResponseWindowTest, TheNonTurnLanSideForwardsItsOptions)
{
    duel().turnState = kMainPhase1 | 1 | kLan; // side 1's turn, local side 0
    ScriptedLink link;
    Response::BeginBatch();
    EXPECT_EQ(Response::AddOption(1, kOptionLeftField, 0x12345678), 1);
    Response::EndBatch();
    EXPECT_EQ(link.sent, (std::vector<ScriptedLink::Sent>{
                             {kNetBatch, Le({{1, 2}})},
                             {kNetAddOption, Le({{1, 2}, {kOptionLeftField, 2}, {0x12345678, 4}})},
                             {kNetBatch, Le({{0, 2}})},
                         }));
    EXPECT_EQ(Response::PendingCount(), 0);
    EXPECT_EQ(BatchDepth(), 0);
}

// The local human sees the prompt of the last option (the local text when the event is its
// own) and a no ends the side's turn in the window.
TEST_F(ResponseWindowTest, TheHumanIsPromptedWithTheLastOption)
{
    cards_.Dialogs({{252, "You summoned."},
                    {253, "They summoned."},
                    {268, "Sent to the graveyard."},
                    {267, "Destroyed."},
                    {269, "Respond?"},
                    {266, "Damage %d to %d."}});
    struct Row {
        int kind;
        uint32_t value;
        const char* text;
    };
    const Row rows[] = {
        {kOptionNormalSummon, 0x005, "You summoned.<BR>Respond?"},
        {kOptionNormalSummon, 0x105, "They summoned.<BR>Respond?"},
        {kOptionLeftField, 14u << 18, "Sent to the graveyard.<BR>Respond?"},
        {kOptionLeftField, 14u << 18 | 1u << 14, "Destroyed.<BR>Respond?"},
        {kOptionLeftField, 15u << 18, "<BR>Respond?"},
        {kOptionBattleNumbers, 300 | 1200u << 16, "Damage 300 to 1200.<BR>Respond?"},
        {kOptionLifeGain, 100, "<BR>Respond?"},
    };
    char text[256];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Response::AddOption(0, r.kind, r.value);
        Response::PromptText(text, sizeof text);
        EXPECT_STREQ(text, r.text);
    }
    duel().responseOptionHeader = 0;
    Response::PromptText(text, sizeof text);
    EXPECT_STREQ(text, "Respond?");
    Response::PromptText(text, 4);
    EXPECT_STREQ(text, "Res") << "the prompt is cut to the buffer";

    // The human passes: side 1 (a computer) is asked next.
    duel().mode = kComputer1;
    ArmedTrap(0);
    ArmedTrap(1);
    ScriptedAi ai;
    Response::AddOption(0, kOptionAttack, 0x00010200);
    EXPECT_EQ(Response::Step(), 0);
    EXPECT_EQ(Response::Step(), 0);
    EXPECT_EQ(Response::WindowStep(), 2) << "waiting for the popup";
    EXPECT_TRUE(ai.asked.empty());
    duel().popupAnswer = 0;
    EXPECT_GT(RunWindow(), 0);
    EXPECT_EQ(ai.asked, (std::vector<int>{1}));
}

// The human says yes, hovers its set trap and confirms: the card is turned face up and its
// link queued; Esc during the pick asks again.
TEST_F(ResponseWindowTest, TheHumanPicksACardToRespondWith)
{
    ArmedTrap(1);
    const CardEntry trap = ArmedTrap(0);
    Freeze();
    Response::AddOption(0, kOptionAttack, 0x00010200);
    const auto yes = [&] {
        while (Response::WindowStep() != 2)
            ASSERT_EQ(Response::Step(), 0);
        duel().popupAnswer = 1;
        ASSERT_EQ(Response::Step(), 0);
        ASSERT_EQ(Response::WindowStep(), 10);
    };
    yes();
    duel().hover = {0, kPileSpell, 1};
    duel().hoveredCard = CardIndexOf(trap);
    duel().hoverFromSprite = 1;
    duel().pointerInputFlags = 0;
    EXPECT_EQ(Response::Step(), 0);
    EXPECT_NE(duel().action.word & kActionChoiceOpen, 0) << "the trap offers an activation";
    EXPECT_EQ(duel().action.offered, kOfferActivate);

    duel().pointerInputFlags = kInputEsc;
    EXPECT_EQ(Response::Step(), 0);
    EXPECT_EQ(Response::WindowStep(), 1) << "Esc gives up the pick and asks again";
    EXPECT_EQ(duel().action.word & kActionChoiceOpen, 0);

    duel().pointerInputFlags = 0;
    yes();
    EXPECT_EQ(Response::Step(), 0); // the choice opens on the hovered trap
    duel().pointerInputFlags = kInputConfirm;
    EXPECT_EQ(Response::Step(), 0);
    EXPECT_EQ(Response::WindowStep(), 11);
    EXPECT_EQ(Response::Step(), 1);
    EXPECT_TRUE(Answered());
    ASSERT_FALSE(Logged().empty());
    EXPECT_EQ(Logged().front(), Cmd(145, 0, 6));
    ASSERT_EQ(duel().triggerCount, 1);
    EXPECT_EQ(duel().triggerQueue[0].Card(), CardIndexOf(trap));
}

// The window the peer opens here: a no answers with three zero words; a yes, a pick and a
// confirm send the activation built from the picked zone.
TEST_F(ResponseWindowTest, TheRemoteWindowAnswersThePeer)
{
    duel().turnState = kMainPhase1 | 1 | kLan; // the peer's turn, local side 0
    const CardEntry trap = ArmedTrap(0);
    ScriptedLink link;
    Response::OpenRemoteWindow(nullptr);
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    duel().popupAnswer = 0;
    EXPECT_EQ(Response::RemoteWindowStep(), 1);
    EXPECT_EQ(link.sent, (std::vector<ScriptedLink::Sent>{{kNetRemoteAnswer, Le({{0, 2}, {0, 2}, {0, 2}})}}));

    link.sent.clear();
    Freeze();
    Response::OpenRemoteWindow(nullptr);
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    duel().popupAnswer = 1;
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    duel().hover = {0, kPileSpell, 1};
    duel().hoveredCard = CardIndexOf(trap);
    duel().hoverFromSprite = 1;
    duel().pointerInputFlags = 0;
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    duel().pointerInputFlags = kInputConfirm;
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    EXPECT_EQ(Response::RemoteWindowStep(), 0);
    const ChainLink& r = duel().remoteResponse;
    EXPECT_EQ(r.Card(), CardIndexOf(trap));
    EXPECT_EQ(r.word[1], 6 << 1) << "a face-down card: the source bits are cleared";
    EXPECT_EQ(r.Uid(), CardUidOf(trap));
    ASSERT_FALSE(Logged().empty());
    EXPECT_EQ(Logged().front(), Cmd(145, 0, 6));
    EXPECT_EQ(Response::RemoteWindowStep(), 1);
    ASSERT_FALSE(link.sent.empty()) << "the activation goes to the peer";
}

// The duel ending during a window ends the window at once.
TEST_F(ResponseWindowTest, TheDuelEndingEndsTheWindow)
{
    duel().mode = kComputer0 | kComputer1;
    ArmedTrap(0);
    ScriptedAi ai;
    Response::AddOption(0, kOptionAttack, 0);
    duel().Player(1).lifePoints = 0;
    EXPECT_EQ(Response::Step(), 1);
    EXPECT_TRUE(ai.asked.empty());
}

// Suppression: while 751 is face up every face-up trap on the field is silenced (ZoneFlags
// bit 5) except 1539; when 751 leaves, the next check clears the marks.
TEST_F(ResponseWindowTest, SuppressionMarksAndReleasesSilencedCards)
{
    const uint16_t c751 = cards_.Trap(751);
    const uint16_t trap = cards_.Trap(1800);
    const uint16_t c1539 = cards_.Trap(1539);
    const uint16_t spell = cards_.Spell(1801);
    board_.SpellTrap(0, 5, c751);
    board_.SpellTrap(1, 7, trap);
    board_.SpellTrap(1, 8, c1539);
    board_.SpellTrap(0, 9, spell);
    board_.SpellTrap(0, 6, cards_.Trap(1802), false); // face down: never marked
    Freeze();
    EXPECT_EQ(duel().UpdateSuppression(), 1);
    EXPECT_NE(duel().duelFlags & 0x8, 0u);
    EXPECT_NE(duel().Slot(1, 7).flags & kZoneSuppressed, 0u);
    EXPECT_NE(duel().Slot(0, 5).flags & kZoneSuppressed, 0u) << "751 silences itself as a trap";
    EXPECT_EQ(duel().Slot(1, 8).flags & kZoneSuppressed, 0u) << "1539 is never silenced";
    EXPECT_EQ(duel().Slot(0, 9).flags & kZoneSuppressed, 0u) << "spells are not traps";
    EXPECT_EQ(duel().Slot(0, 6).flags & kZoneSuppressed, 0u);
    EXPECT_EQ(duel().UpdateSuppression(), 0) << "nothing changes the second time";

    duel().ClearSlot(0, 5);
    EXPECT_EQ(duel().UpdateSuppression(), 1);
    EXPECT_EQ(duel().duelFlags & 0x3C, 0u);
    EXPECT_EQ(duel().Slot(1, 7).flags & kZoneSuppressed, 0u);
}

// Which face-up cards set which suppression flags, in the order of precedence.
TEST_F(ResponseWindowTest, SuppressionFlagsFollowTheFaceUpCards)
{
    struct Row {
        const char* what;
        std::vector<uint16_t> traps; // face-up in side 0's zones 5.., by id
        uint32_t before;             // DuelFlags before the check
        uint32_t after;              // DuelFlags bits 2-5 and 19 after it
    };
    const Row rows[] = {
        {"nothing", {}, 0x3C, 0},
        {"1154", {1154}, 0, 0x4},
        {"1537", {1537}, 0, 0x10},
        {"1530", {1530}, 0, 0x20},
        {"1154, 1537 and 1530", {1154, 1537, 1530}, 0, 0x34},
        {"751 overrides the others", {751, 1154, 1537, 1530}, 0, 0x8},
        {"1033 alone", {1033}, 0, 0x8},
        {"bit 19 clears bits 2-5", {1154}, 0x80000 | 0x3C, 0x80000},
        {"751 wins over bit 19", {751}, 0x80000, 0x80008},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Reset();
        int zone = 5;
        for (uint16_t id : r.traps)
            board_.SpellTrap(0, zone++, cards_.Trap(id));
        duel().duelFlags = r.before;
        Freeze();
        duel().UpdateSuppression();
        EXPECT_EQ(duel().duelFlags & 0x8003C, r.after);
        int changes = 0;
        for (const DuelLogEntry& e : Logged())
            changes += (e.code & 0xFFF) == CmdSetDuelFlag;
        EXPECT_EQ(changes, __builtin_popcount((r.before ^ r.after) & 0x3C)) << "only changes are logged";
    }
}

// The silencing test by flags and card kinds.
TEST_F(ResponseWindowTest, IsSilencedByFlagsAndKinds)
{
    const uint16_t flip = cards_.Monster(39); // a flip-effect card
    const uint16_t plainMonster = cards_.Plain();
    const uint16_t trap = cards_.Trap(1821);
    const uint16_t spell = cards_.Spell(1822);
    const uint16_t field = cards_.Spell(1823, 2);
    const uint16_t kind3 = cards_.Spell(1824, 3);
    const uint16_t kind4Trap = cards_.Trap(1825, 4);
    const uint16_t kind4Spell = cards_.Spell(1826, 4);
    const uint16_t c1033 = cards_.Trap(1033);
    board_.SpellTrap(0, 7, kind3);
    struct Row {
        const char* what;
        uint32_t flags;
        int zone;
        uint16_t card;
        int silenced;
    };
    const Row rows[] = {
        {"a flip monster under bit 5", 0x20, 1, flip, 1},
        {"a plain monster under bit 5", 0x20, 1, plainMonster, 0},
        {"a flip monster under bit 2 only", 0x4, 1, flip, 0},
        {"a trap under bit 3", 0x8, 6, trap, 1},
        {"a spell under bit 3", 0x8, 6, spell, 0},
        {"a spell under bit 2", 0x4, 6, spell, 1},
        {"a face-up magic kind 3 card under bit 16", 0x10000, 7, kind3, 1},
        {"a field card under bit 17", 0x20000, 10, field, 1},
        {"a magic kind 4 trap under bit 19", 0x80000, 6, kind4Trap, 1},
        {"a magic kind 4 spell under bit 19", 0x80000, 6, kind4Spell, 0},
        {"a magic kind 4 spell under bit 18", 0x40000, 6, kind4Spell, 1},
        {"1033 under bit 3 without 751", 0x8, 6, c1033, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        duel().duelFlags = r.flags;
        EXPECT_EQ(duel().IsSilenced(0, r.zone, r.card), r.silenced);
    }
    EXPECT_EQ(CanCardUseZone(0, 7, kind3), 1);
    EXPECT_EQ(CanCardUseZone(0, 2, kind3), 0);
    EXPECT_EQ(CanCardUseZone(0, 6, plainMonster), 1);
    EXPECT_EQ(CanCardUseZone(0, 6, 0), 0);
}

// A silenced card loses its effect: its link reaches its handler marked negated (word 2
// bit 2), which the handlers read to do nothing.
int g_resolved = 0;
int g_negated = 0;
uint16_t CountResolve(ChainLink& link, ChainLink*)
{
    ++g_resolved;
    g_negated += (link.word[2] >> 2) & 1;
    return 0;
}
constexpr uint16_t kEffectTrap = 1830;
const std::array<CardEffectRecord, 1> kTable = {{{kEffectTrap, 0, CountResolve, nullptr, nullptr, nullptr, nullptr}}};

TEST_F(ResponseWindowTest, ASuppressedCardLosesItsEffect)
{
    CardEffectLink::Set(nullptr);
    CardEffect::SetTable(kTable);
    const uint16_t effectTrap = cards_.Trap(kEffectTrap);
    for (const bool under751 : {false, true}) {
        SCOPED_TRACE(under751 ? "751 face up" : "alone");
        Reset();
        g_resolved = g_negated = 0;
        duel().turnState = kMainPhase1;
        if (under751)
            board_.SpellTrap(1, 5, cards_.Trap(751));
        board_.SpellTrap(0, 6, effectTrap);
        Freeze();
        duel().UpdateSuppression();
        ASSERT_GE(runner_.RunToIdle(), 0);
        ASSERT_EQ(Chain::Push(1, effectTrap | 6u << 16 | 1u << kRefOnField, CardUidOf(duel().Slot(0, 6).card), 0), 1);
        duel().chainBuildState = 0;
        duel().chainResolveState = 1;
        for (int n = 0; Chain::Step(); ++n) {
            ASSERT_LT(n, 500);
            ASSERT_GE(runner_.RunToIdle(), 0);
        }
        EXPECT_EQ(g_resolved, 1);
        EXPECT_EQ(g_negated, under751 ? 1 : 0);
    }
    CardEffect::SetTable({});
}

} // namespace

namespace {

// A yes to the chain's question clears the action block's choice bits and keeps the acting
// card's uid, which shares no bits with them.
TEST_F(ResponseWindowTest, AYesToAChainLinkKeepsTheActingUid)
{
    ChainLink link{};
    link.word[0] = cards_.Trap(kTrapId);
    duel().actionWord = 0x0043;
    duel().action.word = kActionChoiceOpen | kActionPerforming | kActionToRun;
    duel().responseState = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Chain::AskResponse(link, 0), 0);
    duel().popupAnswer = 1;
    ASSERT_EQ(Chain::AskResponse(link, 0), 0);
    EXPECT_EQ(duel().responseState & kResponseStepMask, 10);
    EXPECT_EQ(duel().actionWord, 0x0043);
    EXPECT_EQ(duel().action.word, kActionToRun);
}

} // namespace
