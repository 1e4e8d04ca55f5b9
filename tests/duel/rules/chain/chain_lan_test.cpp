// The chain's LAN messages on the receiving side. One global duel runs at a time, so each
// test keeps two duels of the same board, one per side of the link, and switches between
// them: what one side's sending code put on the scripted link is fed to the other side's
// receiver entries.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "act_fixture.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/links/card_effects_link.h"
#include "duel/rules/links/engine_hooks.h"

namespace {

// What the test handlers saw, and in which duel.
struct Seen {
    std::vector<const DuelState*> preparedIn;
    std::vector<const DuelState*> selectedIn;
    std::vector<const DuelState*> resolvedIn;
    std::vector<uint32_t> belowArguments; // the argument of the link below, 0 without one
    int refusingCalls = 0;
};
Seen g_seen;

uint32_t BelowArgument(const ChainLink* below) { return below ? below->Argument() : 0; }

int PrepareAccept(ChainLink&, ChainLink* below)
{
    g_seen.preparedIn.push_back(&Duel());
    g_seen.belowArguments.push_back(BelowArgument(below));
    return 1;
}

// Not finished on the first call, then abandons the activation.
int PrepareRefuseLate(ChainLink&, ChainLink*) { return ++g_seen.refusingCalls < 2 ? 0 : -1; }

int SelectAccept(ChainLink& link, ChainLink*)
{
    g_seen.selectedIn.push_back(&Duel());
    link.word[3] = 0x0B0B; // a target the handler chose travels back in the link
    return 1;
}

// Two calls; the second marks the link below negated, which the answer carries back.
uint16_t ResolveInTwo(ChainLink&, ChainLink* below)
{
    if ((Duel().resolveWork & 0xFF) == 0x80)
        return 1;
    g_seen.resolvedIn.push_back(&Duel());
    g_seen.belowArguments.push_back(BelowArgument(below));
    if (below)
        below->word[2] |= 1u << 2;
    return 0;
}

int ConditionOne(ChainLink&, ChainLink*, int) { return 1; }

constexpr uint16_t kPlain = 1700;   // prepares, selects and resolves
constexpr uint16_t kRefused = 1702; // abandons its preparation
constexpr uint16_t kBare = 1704;    // a record without handlers

const std::array<CardEffectRecord, 3> kTable = {{
    {kPlain, 0, ResolveInTwo, nullptr, ConditionOne, PrepareAccept, SelectAccept},
    {kRefused, 0, ResolveInTwo, nullptr, nullptr, PrepareRefuseLate, SelectAccept},
    {kBare, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
}};

using Message = std::pair<uint16_t, std::vector<uint8_t>>;

class ChainLanTest : public ActTest {
protected:
    ChainLanTest()
    {
        g_seen = Seen{};
        CardEffectLink::Set(nullptr);
        CardEffect::SetTable(kTable);
        for (uint16_t id : {kPlain, kRefused, kBare})
            cards_.Spell(id);
        // Side 0 is local here and runs the turn; the peer's duel is the same board seen
        // from side 1.
        SetLan(duel(), 0);
        peer_ = std::make_unique<DuelState>(duel());
        SetLan(*peer_, 1);
    }
    ~ChainLanTest() override
    {
        SetCurrentDuel(nullptr);
        CardEffect::SetTable({});
    }

    static void SetLan(DuelState& d, int localSide)
    {
        d.turnState = static_cast<uint16_t>((d.turnState & ~0x11u) | 1u << 4); // LAN duel, side 0's turn
        d.mode = static_cast<uint16_t>((d.mode & ~1u) | localSide);
    }

    uint16_t Index(uint16_t id) const { return cards_.IndexOf(id); }
    uint32_t OffFieldRef(uint16_t id, int side) const
    {
        return MakeCardRef(Index(id), kRefNoPile, kRefOffField, 0, side);
    }

    // Runs f in the peer's duel.
    void OnPeer(const std::function<void()>& f)
    {
        SetCurrentDuel(peer_.get());
        f();
        SetCurrentDuel(nullptr);
    }

    // The messages sent since the last call.
    std::vector<Message> Take()
    {
        std::vector<Message> out;
        out.swap(net_.sent);
        return out;
    }

    // Chain steps on the running side until a message leaves or the limit is reached.
    Message StepUntilSent()
    {
        for (int n = 0; n < 200 && net_.sent.empty(); ++n)
            Chain::Step();
        EXPECT_FALSE(net_.sent.empty()) << "nothing was sent";
        std::vector<Message> sent = Take();
        return sent.empty() ? Message{} : sent.back();
    }

    // The peer's adapter, as the engine calls it on the peer's turn, until it has nothing to
    // do; what it answered.
    Message PeerRuns()
    {
        Message answer;
        OnPeer([&] {
            for (int n = 0; n < 50 && NetDuel::RemotePlayerStep(); ++n) {
            }
            std::vector<Message> sent = Take();
            ASSERT_EQ(sent.size(), 1u);
            answer = sent[0];
        });
        return answer;
    }

    static int Feed(int (*entry)(const uint8_t*, int), const Message& m)
    {
        return entry(m.second.data(), static_cast<int>(m.second.size()));
    }

    static int BuildStep() { return Duel().chainBuildState >> 1 & 0x7F; }

    TestSupport::NetLinkStub net_;
    std::unique_ptr<DuelState> peer_;
};

// The whole life of a link of the peer's on the running side's chain: the peer prepares it,
// selects its targets and resolves it in its own duel, each time with the link below; the
// running side only takes the answers, and the chain goes on.
TEST_F(ChainLanTest, PeerPreparesSelectsAndResolvesItsLink)
{
    ASSERT_EQ(Chain::Push(0, OffFieldRef(kBare, 0), 0, 5), 1);     // the running side's own link
    ASSERT_EQ(Chain::Push(0, OffFieldRef(kPlain, 1), 9, 0x42), 1); // the peer's, on top

    const Message prepare = StepUntilSent();
    ASSERT_EQ(prepare.first, kNetOptions);
    const Message ask = StepUntilSent();
    ASSERT_EQ(ask.first, kNetPrepareLink);
    ASSERT_EQ(ask.second.size(), 40u) << "with the link below";
    OnPeer([&] {
        EXPECT_EQ(Feed(Chain::ReceivePrepareRequest, ask), kReceiveApplied);
        EXPECT_TRUE(Duel().net.flags & kNetPreparationAsked);
    });
    const Message prepared = PeerRuns();
    ASSERT_EQ(prepared.first, kNetPrepareAnswer);
    ASSERT_EQ(g_seen.preparedIn, std::vector<const DuelState*>{peer_.get()});
    EXPECT_EQ(g_seen.belowArguments, std::vector<uint32_t>{5});
    OnPeer([] { EXPECT_FALSE(Duel().net.flags & kNetPreparationAsked); });

    for (int n = 0; n < 5; ++n)
        Chain::Step();
    EXPECT_EQ(BuildStep(), 3) << "the link waits for the peer";
    EXPECT_EQ(Feed(Chain::ReceivePrepareAnswer, prepared), kReceiveApplied);
    EXPECT_TRUE(duel().chain[1].word[1] & 0x8000);
    EXPECT_EQ(Feed(Chain::ReceivePrepareAnswer, prepared), kReceiveUnexpected) << "a second answer";

    const Message select = StepUntilSent();
    ASSERT_EQ(select.first, kNetSelectLink);
    OnPeer([&] { EXPECT_EQ(Feed(Chain::ReceiveSelectRequest, select), kReceiveApplied); });
    const Message selected = PeerRuns();
    ASSERT_EQ(selected.first, kNetSelectAnswer);
    EXPECT_EQ(Feed(Chain::ReceiveSelectAnswer, selected), kReceiveApplied);
    EXPECT_EQ(duel().chain[1].word[3], 0x0B0B) << "the peer's target";
    EXPECT_EQ(g_seen.selectedIn, std::vector<const DuelState*>{peer_.get()});

    const Message resolve = StepUntilSent();
    ASSERT_EQ(resolve.first, kNetResolveLink);
    ASSERT_EQ(resolve.second.size(), 42u);
    EXPECT_EQ(duel().chainCount, 2);
    OnPeer([&] { EXPECT_EQ(Feed(Chain::ReceiveResolveRequest, resolve), kReceiveApplied); });
    const Message resolved = PeerRuns();
    ASSERT_EQ(resolved.first, kNetResolveAnswer);
    ASSERT_EQ(resolved.second.size(), 40u);
    EXPECT_EQ(g_seen.resolvedIn, std::vector<const DuelState*>{peer_.get()});
    EXPECT_EQ(Feed(Chain::ReceiveResolveAnswer, resolved), kReceiveApplied);
    EXPECT_TRUE(duel().chain[0].word[2] & 1u << 2) << "the peer's handler negated the link below";

    for (int n = 0; n < 200 && Chain::Step(); ++n) {
    }
    EXPECT_EQ(duel().chainCount, 0);
    EXPECT_EQ(duel().chainResolveState, 0);
    EXPECT_TRUE(net_.sent.empty()) << "the running side's own link needs no peer";
    EXPECT_EQ(g_seen.preparedIn.size() + g_seen.selectedIn.size() + g_seen.resolvedIn.size(), 3u);
}

// A preparation the peer refuses comes back unmarked, and the running side drops the link.
TEST_F(ChainLanTest, PeerRefusedPreparationDropsTheLink)
{
    ASSERT_EQ(Chain::Push(0, OffFieldRef(kRefused, 1), 0, 0), 1);
    StepUntilSent(); // the options
    const Message ask = StepUntilSent();
    ASSERT_EQ(ask.second.size(), 20u) << "the first link has none below";
    OnPeer([&] { ASSERT_EQ(Feed(Chain::ReceivePrepareRequest, ask), kReceiveApplied); });
    const Message answer = PeerRuns();
    EXPECT_EQ(g_seen.refusingCalls, 2) << "the handler ran over two steps";
    EXPECT_EQ(Feed(Chain::ReceivePrepareAnswer, answer), kReceiveApplied);
    for (int n = 0; n < 5; ++n)
        Chain::Step();
    EXPECT_EQ(duel().chainCount, 0);
}

// A forwarded push builds the same link the running side would have built itself.
TEST_F(ChainLanTest, ForwardedPushIsStoredByTheRunningSide)
{
    const uint32_t ref = Index(kPlain) | 7u << 16 | 1u << 31; // a zone card of side 1, zone 7
    for (int onto : {0, 1}) {
        Message push;
        OnPeer([&] {
            ASSERT_EQ(Chain::Push(onto, ref, 0x5A, 0x12345678), 0);
            push = Take().at(0);
        });
        ASSERT_EQ(push.first, kNetChainPush);
        EXPECT_EQ(Feed(Chain::ReceivePush, push), kReceiveApplied);
        const ChainLink expected = Chain::LinkFromRef(ref, 0x5A, 0x12345678);
        const ChainLink& stored = onto ? duel().chain[0] : duel().triggerQueue[0];
        EXPECT_EQ(std::memcmp(&stored, &expected, sizeof expected), 0) << onto;
        EXPECT_TRUE(duel().Slot(1, 7).flags & kZoneOnChain);
        OnPeer([&] { EXPECT_EQ(Feed(Chain::ReceivePush, push), kReceiveUnexpected) << "the peer would echo it"; });
    }
    EXPECT_TRUE(net_.sent.empty());
}

// The peer's activations: onto the chain or into the queue by code, each a response made;
// a full list refuses (counts) the link and the wait ends as a pass.
TEST_F(ChainLanTest, PeerActivationsAreStoredAsResponses)
{
    ChainLink link = Chain::LinkFromRef(OffFieldRef(kPlain, 1), 3, 0);
    link.word[1] |= 0x8000; // the peer's marks are its own business
    link.word[2] |= 0x1F;
    uint8_t bytes[20];
    PutLinkBytes(bytes, link);

    struct Case {
        uint16_t code;
        uint16_t DuelState::*count;
    };
    constexpr uint16_t kAsked = 21; // the chain's question waits for the peer at step 21
    for (const Case c : {Case{kNetChainLink, &DuelState::chainCount}, Case{kNetQueueLink, &DuelState::triggerCount}}) {
        duel().responseState = kResponseWindowPending;
        duel().net.flags = 0;
        EXPECT_EQ(Chain::ReceiveLink(c.code, bytes, 20), kReceiveUnexpected) << "nobody asked the peer";
        duel().responseState = kResponseWindowPending | kAsked;
        const uint16_t before = duel().*c.count;
        EXPECT_EQ(Chain::ReceiveLink(c.code, bytes, 20), kReceiveApplied);
        EXPECT_EQ(duel().*c.count, before + 1);
        const ChainLink& stored = c.code == kNetChainLink ? duel().chain[0] : duel().triggerQueue[0];
        EXPECT_EQ(stored.word[1], link.word[1] & 0x7FFF);
        EXPECT_EQ(stored.word[2], link.word[2] & ~0x1F);
        EXPECT_EQ(duel().responseState, kResponseMade | kAsked);
        EXPECT_TRUE(duel().net.flags & kNetAnswered);
        EXPECT_EQ(Chain::ReceiveLink(c.code, bytes, 20), kReceiveUnexpected) << "one answer per question";
    }

    duel().chainCount = kChainCapacity;
    duel().responseState = kAsked;
    duel().net.flags = 0;
    EXPECT_EQ(Chain::ReceiveLink(kNetChainLink, bytes, 20), kReceiveApplied);
    EXPECT_EQ(duel().refusedLinks, 1);
    EXPECT_EQ(duel().responseState, kAsked) << "no response was made";
    EXPECT_TRUE(duel().net.flags & kNetAnswered);
}

// The validation of the peer's links takes what a link may hold at its limits: five targets,
// the last pile, a card bound to no pile, the last card of the database.
TEST_F(ChainLanTest, LinksAtTheLimitsAreTaken)
{
    struct Case {
        const char* what;
        int pile;
        int targets;
        uint16_t card;
    };
    const Case cases[] = {
        {"five targets", kRefNoPile, 5, Index(kBare)},
        {"banished pile", kPileBanished, 0, Index(kBare)},
        {"monster zone 0", kPileMonster, 0, Index(kBare)},
        {"last card", kRefNoPile, 0, static_cast<uint16_t>(kCardCount - 1)},
    };
    for (const Case& c : cases) {
        ChainLink asked = Chain::LinkFromRef(MakeCardRef(c.card, c.pile, kRefOffField, 0, 0), 0, 0);
        asked.SetTargetCount(c.targets);
        uint8_t bytes[20];
        PutLinkBytes(bytes, asked);
        OnPeer([&] {
            Duel().net.flags &= ~kNetWindowHandedOver;
            EXPECT_EQ(Chain::ReceiveAskLink(bytes, 20), kReceiveApplied) << c.what;
        });
    }
}

// The answer to the peer's chain link goes onto the peer's chain; the answer to a window the
// peer opened without a link goes into its queue.
TEST_F(ChainLanTest, ActivationAnsweringALinkGoesOntoThePeersChain)
{
    ChainLink asked = Chain::LinkFromRef(OffFieldRef(kBare, 0), 0, 0);
    uint8_t bytes[20];
    PutLinkBytes(bytes, asked);
    OnPeer([&] {
        ASSERT_EQ(Chain::ReceiveAskLink(bytes, 20), kReceiveApplied);
        EXPECT_TRUE(Duel().net.flags & kNetWindowHandedOver);
        EXPECT_EQ(Duel().peerContext.Card(), asked.Card());
        EXPECT_EQ(Chain::ReceiveAskLink(bytes, 20), kReceiveUnexpected) << "one window at a time";
        ChainLink answer = Chain::LinkFromRef(OffFieldRef(kPlain, 1), 0, 0);
        Chain::SendActivation(answer, &Duel().peerContext, 0);
        Response::OpenRemoteWindow(nullptr);
        Chain::SendActivation(answer, nullptr, 0);
    });
    const std::vector<Message> sent = Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, kNetChainLink);
    EXPECT_EQ(sent[1].first, kNetQueueLink);
    duel().responseState = 21; // this side's question to the peer is open
    duel().net.flags &= ~kNetAnswered;
    EXPECT_EQ(Feed([](const uint8_t* p, int n) { return Chain::ReceiveLink(kNetChainLink, p, n); }, sent[0]),
              kReceiveApplied);
    EXPECT_EQ(duel().chain[0].Side(), 1);
}

// The running side's pending options arrive whole on the peer; the peer's lock and batch
// depth stay as they are.
TEST_F(ChainLanTest, OptionsArriveWhole)
{
    Freeze(); // one batch holds both options
    Response::AddOption(1, kOptionAttack, 0x01020304);
    Response::AddOption(0, kOptionDrew, 7);
    Response::SendPendingOptions();
    const Message options = Take().at(0);
    ASSERT_EQ(options.second.size(), 11u);
    OnPeer([&] {
        Duel().responseOptionHeader = 0x8002;
        ASSERT_EQ(Feed(Chain::ReceiveOptions, options), kReceiveApplied);
        EXPECT_EQ(Duel().responseOptionHeader, 0x8202);
        EXPECT_EQ(Duel().responseOptionKind[0], kOptionAttack);
        EXPECT_EQ(Duel().responseOptionValue[0], 0x01020304u);
        EXPECT_EQ(Duel().responseOptionKind[1], kOptionDrew);
        EXPECT_EQ(Duel().responseOptionValue[1], 7u);
    });
}

// The window messages: the peer's forwarded options and batch marks reach the list on the
// running side; a window handed over opens the remote window on the peer; the peer's pass
// ends the running side's wait without a response.
TEST_F(ChainLanTest, WindowMessagesRoundTrip)
{
    Freeze();
    OnPeer([] {
        Duel().responseOptionHeader = 0;
        Response::BeginBatch();
        Response::AddOption(1, kOptionDrew, 0x00050006);
        Response::EndBatch();
    });
    const std::vector<Message> forwarded = Take();
    ASSERT_EQ(forwarded.size(), 3u);
    EXPECT_EQ(Feed(Response::ReceiveBatch, forwarded[0]), kReceiveApplied);
    EXPECT_EQ(BatchDepth(), 2);
    EXPECT_EQ(Feed(Response::ReceiveAddOption, forwarded[1]), kReceiveApplied);
    EXPECT_EQ(Feed(Response::ReceiveBatch, forwarded[2]), kReceiveApplied);
    EXPECT_EQ(BatchDepth(), 1);
    EXPECT_EQ(Options(), (std::vector<Opt>{{kOptionDrew, 0x00050006}}));
    EXPECT_EQ(AskedFirst(), 1);
    OnPeer([&] { EXPECT_EQ(Feed(Response::ReceiveAddOption, forwarded[1]), kReceiveUnexpected); });

    Message pass;
    OnPeer([&] {
        Duel().remoteWindowState = 0x85;
        ASSERT_EQ(Response::ReceiveWindow(nullptr, 0), kReceiveApplied);
        EXPECT_EQ(Duel().remoteWindowState, 0) << "a window without a link, from its start";
        EXPECT_TRUE(Duel().net.flags & kNetWindowHandedOver);
        Duel().remoteWindowState = 1;
        Duel().popupAnswer = 0;
        ASSERT_EQ(Response::RemoteWindowStep(), 1);
        pass = Take().at(0);
    });
    ASSERT_EQ(pass.first, kNetRemoteAnswer);
    duel().responseState = 0;
    EXPECT_EQ(Response::ReceivePass(pass.first, pass.second.data(), 6), kReceiveApplied);
    EXPECT_TRUE(duel().net.flags & kNetAnswered);
    EXPECT_EQ(duel().responseState, 0);
    duel().net.flags = 0;
    EXPECT_EQ(Response::ReceivePass(kNetPeerPassed, nullptr, 0), kReceiveApplied);
    EXPECT_TRUE(duel().net.flags & kNetAnswered);
}

// Every malformed or untimely message is refused and leaves both duels byte for byte as they
// were, nothing sent.
TEST_F(ChainLanTest, BadMessagesChangeNothing)
{
    using Entry = int (*)(const uint8_t*, int);
    const auto link = [&](uint16_t id, int side) {
        std::vector<uint8_t> b(20);
        PutLinkBytes(b.data(), Chain::LinkFromRef(OffFieldRef(id, side), 1, 2));
        return b;
    };
    const auto cat = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto words = [](std::initializer_list<uint16_t> ws) {
        std::vector<uint8_t> b;
        for (uint16_t w : ws) {
            b.push_back(static_cast<uint8_t>(w));
            b.push_back(static_cast<uint8_t>(w >> 8));
        }
        return b;
    };
    const uint16_t card = Index(kPlain);
    const std::vector<uint8_t> own = link(kPlain, 0), peers = link(kPlain, 1);
    std::vector<uint8_t> noCard = own, wideCard = own;
    noCard[0] = noCard[1] = 0;
    wideCard[1] = 0x10;
    const auto trimmed = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    // A link's bytes with another card word, pile code or target count.
    const auto withCard = [](std::vector<uint8_t> b, uint16_t index) {
        b[0] = static_cast<uint8_t>(index);
        b[1] = static_cast<uint8_t>(index >> 8);
        return b;
    };
    const auto withPile = [](std::vector<uint8_t> b, int pile) {
        b[2] = static_cast<uint8_t>((b[2] & ~0x3E) | pile << 1);
        return b;
    };
    const auto withTargets = [](std::vector<uint8_t> b, int count) {
        b[5] = static_cast<uint8_t>((b[5] & 0x1F) | count << 5);
        return b;
    };
    const auto ontoChain = [](const uint8_t* p, int n) { return Chain::ReceiveLink(kNetChainLink, p, n); };
    const auto otherCode = [](const uint8_t* p, int n) { return Chain::ReceiveLink(kNetAskLink, p, n); };

    struct Case {
        const char* what;
        bool onPeer; // fed to the side that does not run the turn
        Entry entry;
        std::vector<uint8_t> bytes;
        int result;
    };
    const std::vector<Case> cases = {
        {"push short", false, Chain::ReceivePush, words({0, card, 0, 0, 0}), kReceiveMalformed},
        {"push long", false, Chain::ReceivePush, cat(words({0, card, 0, 0, 0, 0}), {0}), kReceiveMalformed},
        {"push list 2", false, Chain::ReceivePush, words({2, card, 0, 0, 0, 0}), kReceiveMalformed},
        {"push no card", false, Chain::ReceivePush, words({0, 0, 0, 0, 0, 0}), kReceiveMalformed},
        {"push card word past 0xFFF", false, Chain::ReceivePush, words({0, 0x1000, 0, 0, 0, 0}), kReceiveMalformed},
        {"push argument byte 256", false, Chain::ReceivePush, words({0, card, 0, 0, 0, 256}), kReceiveMalformed},
        {"push to the side not running the turn", true, Chain::ReceivePush, words({0, card, 0, 0, 0, 0}),
         kReceiveUnexpected},
        {"link short", false, ontoChain, trimmed(peers, 19), kReceiveMalformed},
        {"link long", false, ontoChain, cat(peers, {0}), kReceiveMalformed},
        {"link no card", false, ontoChain, noCard, kReceiveMalformed},
        {"link card word past 0xFFF", false, ontoChain, wideCard, kReceiveMalformed},
        {"link under another code", false, otherCode, peers, kReceiveMalformed},
        {"link card past the database", false, ontoChain, withCard(peers, kCardCount), kReceiveMalformed},
        {"link pile code 16", false, ontoChain, withPile(peers, 16), kReceiveMalformed},
        {"link pile code 30", false, ontoChain, withPile(peers, 30), kReceiveMalformed},
        {"link six targets", false, ontoChain, withTargets(peers, 6), kReceiveMalformed},
        {"push card past the database", false, Chain::ReceivePush, words({0, kCardCount, 0, 0, 0, 0}),
         kReceiveMalformed},
        {"push pile code 16", false, Chain::ReceivePush, words({0, card, 16, 0, 0, 0}), kReceiveMalformed},
        {"ask seven targets", true, Chain::ReceiveAskLink, withTargets(own, 7), kReceiveMalformed},
        {"prepare below six targets", true, Chain::ReceivePrepareRequest, cat(peers, withTargets(own, 6)),
         kReceiveMalformed},
        {"select pile code 20", true, Chain::ReceiveSelectRequest, withPile(peers, 20), kReceiveMalformed},
        {"resolve below past the database", true, Chain::ReceiveResolveRequest,
         cat(cat(words({2}), peers), withCard(own, kCardCount)), kReceiveMalformed},
        {"prepare answer pile code 16", false, Chain::ReceivePrepareAnswer, withPile(peers, 16), kReceiveMalformed},
        {"select answer six targets", false, Chain::ReceiveSelectAnswer, withTargets(peers, 6), kReceiveMalformed},
        {"resolve answer below pile code 17", false, Chain::ReceiveResolveAnswer, cat(peers, withPile(own, 17)),
         kReceiveMalformed},
        {"link of this side's card", false, ontoChain, own, kReceiveUnexpected},
        {"link to the side not running the turn", true, ontoChain, own, kReceiveUnexpected},
        {"ask short", true, Chain::ReceiveAskLink, trimmed(own, 10), kReceiveMalformed},
        {"ask to the running side", false, Chain::ReceiveAskLink, own, kReceiveUnexpected},
        {"options empty", true, Chain::ReceiveOptions, {}, kReceiveMalformed},
        {"options count 17", true, Chain::ReceiveOptions, cat({17}, std::vector<uint8_t>(85)), kReceiveMalformed},
        {"options one short", true, Chain::ReceiveOptions, cat({2}, std::vector<uint8_t>(9)), kReceiveMalformed},
        {"options one long", true, Chain::ReceiveOptions, cat({1}, std::vector<uint8_t>(6)), kReceiveMalformed},
        {"options to the running side", false, Chain::ReceiveOptions, {0}, kReceiveUnexpected},
        {"prepare 19 bytes", true, Chain::ReceivePrepareRequest, trimmed(peers, 19), kReceiveMalformed},
        {"prepare 41 bytes", true, Chain::ReceivePrepareRequest, cat(cat(peers, own), {0}), kReceiveMalformed},
        {"prepare second without card", true, Chain::ReceivePrepareRequest, cat(peers, noCard), kReceiveMalformed},
        {"prepare a link of the other side", true, Chain::ReceivePrepareRequest, own, kReceiveUnexpected},
        {"prepare on the running side", false, Chain::ReceivePrepareRequest, peers, kReceiveUnexpected},
        {"select 30 bytes", true, Chain::ReceiveSelectRequest, trimmed(cat(peers, own), 30), kReceiveMalformed},
        {"resolve count 0", true, Chain::ReceiveResolveRequest, cat(words({0}), peers), kReceiveMalformed},
        {"resolve count 17", true, Chain::ReceiveResolveRequest, cat(cat(words({17}), peers), own), kReceiveMalformed},
        {"resolve count 1 with two links", true, Chain::ReceiveResolveRequest, cat(cat(words({1}), peers), own),
         kReceiveMalformed},
        {"resolve count 2 with one link", true, Chain::ReceiveResolveRequest, cat(words({2}), peers),
         kReceiveMalformed},
        {"resolve no count", true, Chain::ReceiveResolveRequest, {1}, kReceiveMalformed},
        {"prepare answer while nothing waits", false, Chain::ReceivePrepareAnswer, peers, kReceiveUnexpected},
        {"select answer while nothing waits", false, Chain::ReceiveSelectAnswer, peers, kReceiveUnexpected},
        {"resolve answer while nothing waits", false, Chain::ReceiveResolveAnswer, peers, kReceiveUnexpected},
        {"option short", false, Response::ReceiveAddOption, words({0, 1, 0}), kReceiveMalformed},
        {"option side 2", false, Response::ReceiveAddOption, words({2, 1, 0, 0}), kReceiveMalformed},
        {"option kind 256", false, Response::ReceiveAddOption, words({0, 256, 0, 0}), kReceiveMalformed},
        {"option to the side not keeping the list", true, Response::ReceiveAddOption, words({0, 1, 0, 0}),
         kReceiveUnexpected},
        {"batch 2", false, Response::ReceiveBatch, words({2}), kReceiveMalformed},
        {"batch long", false, Response::ReceiveBatch, words({1, 0}), kReceiveMalformed},
        {"window with a payload", true, Response::ReceiveWindow, words({0}), kReceiveMalformed},
        {"window to the running side", false, Response::ReceiveWindow, {}, kReceiveUnexpected},
        {"pass not zero", false, [](const uint8_t* p, int n) { return Response::ReceivePass(kNetRemoteAnswer, p, n); },
         words({0, 1, 0}), kReceiveMalformed},
        {"pass under another code", false,
         [](const uint8_t* p, int n) { return Response::ReceivePass(kNetAskWindow, p, n); }, words({0, 0, 0}),
         kReceiveMalformed},
        {"pass to the side not running the turn", true,
         [](const uint8_t* p, int n) { return Response::ReceivePass(kNetRemoteAnswer, p, n); }, words({0, 0, 0}),
         kReceiveUnexpected},
        {"resolve answer 30 bytes", false, Chain::ReceiveResolveAnswer, trimmed(cat(peers, own), 30),
         kReceiveMalformed},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<DuelState> mine = std::make_unique<DuelState>(duel());
        const std::unique_ptr<DuelState> theirs = std::make_unique<DuelState>(*peer_);
        int result = -1;
        if (c.onPeer)
            OnPeer([&] { result = c.entry(c.bytes.data(), static_cast<int>(c.bytes.size())); });
        else
            result = c.entry(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(std::memcmp(mine.get(), &duel(), sizeof(DuelState)), 0) << c.what;
        EXPECT_EQ(std::memcmp(theirs.get(), peer_.get(), sizeof(DuelState)), 0) << c.what;
    }
    EXPECT_TRUE(net_.sent.empty());
    EXPECT_EQ(Chain::ReceivePush(nullptr, 12), kReceiveMalformed);
}

// Answers that do not belong to the link waiting for them are refused: another card, another
// place, or a request while another run of the peer's links is still going.
TEST_F(ChainLanTest, AnswersMustMatchTheWaitingLink)
{
    ASSERT_EQ(Chain::Push(0, OffFieldRef(kPlain, 1), 9, 0), 1);
    StepUntilSent();
    const Message ask = StepUntilSent();
    ASSERT_EQ(ask.first, kNetPrepareLink);
    for (int n = 0; n < 3; ++n)
        Chain::Step();
    ASSERT_EQ(BuildStep(), 3);

    std::vector<uint8_t> otherCard = ask.second, otherPlace = ask.second;
    otherCard[0] = static_cast<uint8_t>(Index(kBare));
    otherCard[1] = static_cast<uint8_t>(Index(kBare) >> 8);
    otherPlace[2] = static_cast<uint8_t>((otherPlace[2] & ~0x3E) | kPileGraveyard << 1); // another pile code
    for (const auto& bytes : {otherCard, otherPlace}) {
        const std::unique_ptr<DuelState> before = std::make_unique<DuelState>(duel());
        EXPECT_EQ(Chain::ReceivePrepareAnswer(bytes.data(), 20), kReceiveUnexpected);
        EXPECT_EQ(Chain::ReceiveSelectAnswer(ask.second.data(), 20), kReceiveUnexpected) << "not at that step";
        EXPECT_EQ(std::memcmp(before.get(), &duel(), sizeof(DuelState)), 0);
    }

    OnPeer([&] {
        ASSERT_EQ(Feed(Chain::ReceivePrepareRequest, ask), kReceiveApplied);
        const std::unique_ptr<DuelState> busy = std::make_unique<DuelState>(Duel());
        EXPECT_EQ(Feed(Chain::ReceiveSelectRequest, ask), kReceiveUnexpected) << "the preparation still runs";
        EXPECT_EQ(std::memcmp(busy.get(), &Duel(), sizeof(DuelState)), 0);
    });
}

} // namespace
