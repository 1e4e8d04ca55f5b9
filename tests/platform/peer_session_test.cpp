#include "platform/peer_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/peer_wire.h"
#include "support/peer_session_doubles.h"

using Platform::CPeerSession;
using Platform::CreatePeerSession;
using Platform::PeerAppId;
using TestSupport::FreeLoopbackPort;
using TestSupport::kLoopbackIp;
using TestSupport::RawSocket;
using TestSupport::RecordingPeerEvents;
using TestSupport::WaitUntil;
namespace Wire = Platform::PeerWire;

namespace {

const PeerAppId kApp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const PeerAppId kOtherApp = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

struct Side {
    RecordingPeerEvents events;
    std::unique_ptr<CPeerSession> session = CreatePeerSession(events);
};

std::vector<uint8_t> Frame(uint8_t type, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> out;
    Wire::AppendFrame(out, type, body.data(), body.size());
    return out;
}

// Hosts on a free port; the port, or 0.
uint16_t HostOn(Side& side, const std::string& name)
{
    const uint16_t port = FreeLoopbackPort();
    if (port == 0 || side.session->Host(kApp, name, 2, port) != Platform::kPeerOk)
        return 0;
    return port;
}

bool Joined(const Side& side) { return side.events.Created().size() == 2; }

} // namespace

TEST(PeerSession, HostSearchJoinAndPacketsBothWays)
{
    Side host, joiner;
    ASSERT_TRUE(host.session && joiner.session);
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    ASSERT_TRUE(WaitUntil([&] { return host.events.Created().size() == 1; }));
    EXPECT_TRUE(host.events.Created()[0].local);
    EXPECT_EQ(host.events.Created()[0].name, "Alice");

    uint32_t handle = 0;
    ASSERT_EQ(joiner.session->StartSearch(kApp, "127.0.0.1", port, handle), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return !joiner.events.Answers().empty(); }));
    const Platform::PeerHostAnswer answer = joiner.events.Answers()[0];
    EXPECT_EQ(answer.sessionName, "Alice");
    EXPECT_EQ(answer.currentPlayers, 1u);
    EXPECT_EQ(answer.maxPlayers, 2u);
    EXPECT_EQ(answer.address.ip, kLoopbackIp);
    EXPECT_EQ(answer.address.port, port);

    ASSERT_EQ(joiner.session->Connect(kApp, answer.address, "Bob"), Platform::kPeerOk);
    // The joiner hears of both players just before its connect result: wait for all three.
    ASSERT_TRUE(WaitUntil([&] { return Joined(host) && Joined(joiner) && !joiner.events.ConnectResults().empty(); }));
    EXPECT_EQ(joiner.events.ConnectResults(), std::vector<int>{Platform::kPeerOk});
    const auto h = host.events.Created();
    const auto j = joiner.events.Created();
    // Each side sees itself as local and the other as remote, under the same ids.
    EXPECT_FALSE(h[1].local);
    EXPECT_EQ(h[1].name, "Bob");
    EXPECT_TRUE(j[0].local);
    EXPECT_EQ(j[0].name, "Bob");
    EXPECT_FALSE(j[1].local);
    EXPECT_EQ(j[1].name, "Alice");
    EXPECT_EQ(h[0].id, j[1].id);
    EXPECT_EQ(h[1].id, j[0].id);
    EXPECT_NE(h[0].id, h[1].id);

    // Sizes from empty to the largest packet, in order, both ways.
    std::vector<std::vector<uint8_t>> sent;
    for (size_t size : {size_t{0}, size_t{1}, size_t{300}, size_t{70000}, Platform::kPeerMaxPacket}) {
        std::vector<uint8_t> p(size);
        for (size_t i = 0; i < size; ++i)
            p[i] = static_cast<uint8_t>(i * 7 + size);
        sent.push_back(p);
    }
    for (const auto& p : sent) {
        host.session->Send(p.data(), p.size());
        joiner.session->Send(p.data(), p.size());
    }
    ASSERT_TRUE(WaitUntil([&] { return host.events.Packets().size() >= 4 && joiner.events.Packets().size() >= 4; }));
    // 70000 bytes is beyond a packet and never leaves.
    sent.erase(sent.begin() + 3);
    EXPECT_EQ(joiner.events.Packets(), sent);
    EXPECT_EQ(host.events.Packets(), sent);

    // The session is full now: a third machine is turned away and the two stay joined.
    Side third;
    ASSERT_EQ(third.session->Connect(kApp, answer.address, "Carol"), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return !third.events.ConnectResults().empty(); }));
    EXPECT_EQ(third.events.ConnectResults()[0], Platform::kPeerRefused);
    EXPECT_TRUE(third.events.Created().empty());
    EXPECT_EQ(host.events.Created().size(), 2u);
    const uint8_t after[] = {9, 8, 7};
    joiner.session->Send(after, sizeof after);
    ASSERT_TRUE(WaitUntil([&] { return host.events.Packets().size() == sent.size() + 1; }));

    // A full session still answers, saying so.
    const size_t answersBefore = joiner.events.Answers().size();
    ASSERT_EQ(joiner.session->StartSearch(kApp, "127.0.0.1", port, handle), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return joiner.events.Answers().size() > answersBefore; }));
    EXPECT_EQ(joiner.events.Answers().back().currentPlayers, 2u);
    EXPECT_EQ(joiner.session->StopSearch(), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return joiner.events.SearchesEnded().size() == 2; }));
    EXPECT_EQ(joiner.events.SearchesEnded().back(), handle);
    EXPECT_EQ(joiner.session->StopSearch(), Platform::kPeerNotFound);

    // The joiner leaving is the host's only report of it.
    joiner.session->Close();
    ASSERT_TRUE(WaitUntil([&] { return !host.events.Destroyed().empty(); }));
    EXPECT_EQ(host.events.Destroyed(), std::vector<uint32_t>{h[1].id});
}

TEST(PeerSession, TheJoinerSeesTheHostLeave)
{
    Side host, joiner;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    ASSERT_EQ(joiner.session->Connect(kApp, {kLoopbackIp, port}, "Bob"), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return Joined(joiner); }));
    host.session->Close();
    ASSERT_TRUE(WaitUntil([&] { return !joiner.events.Destroyed().empty(); }));
    EXPECT_EQ(joiner.events.Destroyed()[0], joiner.events.Created()[1].id);
    // Nothing is reported after a close, and sending is harmless.
    const uint8_t byte = 1;
    host.session->Send(&byte, 1);
    EXPECT_EQ(host.events.Destroyed().size(), 0u);
}

TEST(PeerSession, HostingNeedsAFreePortAndHappensOnce)
{
    Side first, second;
    const uint16_t port = HostOn(first, "Alice");
    ASSERT_NE(port, 0);
    EXPECT_EQ(second.session->Host(kApp, "Bob", 2, port), Platform::kPeerFailed);
    EXPECT_EQ(first.session->Host(kApp, "Alice", 2, FreeLoopbackPort()), Platform::kPeerFailed);
    EXPECT_EQ(second.session->Host(kApp, "Bob", 2, 0x10000), Platform::kPeerFailed);
    first.session->Close();
    EXPECT_EQ(first.session->Host(kApp, "Alice", 2, FreeLoopbackPort()), Platform::kPeerFailed);
}

TEST(PeerSession, JoiningWhereNobodyHostsFails)
{
    Side joiner;
    const uint16_t port = FreeLoopbackPort();
    // Refused at once or once the attempt is under way: either way no player appears.
    if (joiner.session->Connect(kApp, {kLoopbackIp, port}, "Bob") == Platform::kPeerOk) {
        ASSERT_TRUE(WaitUntil([&] { return !joiner.events.ConnectResults().empty(); }));
        EXPECT_NE(joiner.events.ConnectResults()[0], Platform::kPeerOk);
    }
    EXPECT_TRUE(joiner.events.Created().empty());
}

TEST(PeerSession, OnlyQuestionsOfTheSameApplicationAreAnswered)
{
    Side host;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    RawSocket udp(SOCK_DGRAM);
    const sockaddr_in to = RawSocket::Loopback(port);
    for (const PeerAppId& app : {kOtherApp, kApp}) {
        const std::vector<uint8_t> q = Wire::EncodeQuery(app);
        ASSERT_EQ(sendto(udp.Fd(), q.data(), q.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
                  ssize_t(q.size()));
    }
    timeval t{3, 0};
    setsockopt(udp.Fd(), SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    uint8_t buffer[1024];
    const ssize_t n = recv(udp.Fd(), buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0);
    Wire::Answer answer;
    ASSERT_TRUE(Wire::DecodeAnswer(buffer, size_t(n), answer));
    EXPECT_EQ(answer.app, kApp);
    // The other application's question came first; had it been answered, that answer would
    // have been the first to arrive, and a second would follow.
    timeval shortWait{0, 30000};
    setsockopt(udp.Fd(), SOL_SOCKET, SO_RCVTIMEO, &shortWait, sizeof shortWait);
    EXPECT_LT(recv(udp.Fd(), buffer, sizeof buffer, 0), 0);
}

TEST(PeerSession, AJoinerOfAnotherApplicationIsRefused)
{
    Side host;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    RawSocket tcp(SOCK_STREAM);
    ASSERT_TRUE(tcp.ConnectTo(port));
    ASSERT_TRUE(tcp.SendAll(Frame(Wire::kFrameHello, Wire::EncodeHello({kOtherApp, "Mallory"}))));
    EXPECT_EQ(tcp.ReadToEnd(), Frame(Wire::kFrameRefuse, {}));
    EXPECT_TRUE(tcp.closedByPeer);
    EXPECT_EQ(host.events.Created().size(), 1u);
}

// A stream that cannot be followed ends the connection, and the seat is free again.
TEST(PeerSession, ABrokenStreamFreesTheSeat)
{
    const std::vector<std::vector<uint8_t>> broken = {
        {9, 0, 0, 0, 0},                             // unknown frame type
        {Wire::kFrameHello, 0xFF, 0xFF, 0xFF, 0xFF}, // length beyond any packet
        Frame(Wire::kFrameData, {1, 2, 3}),          // data before the hello
        Frame(Wire::kFrameHello, {1, 2, 3}),         // a hello cut short
    };
    for (const auto& bytes : broken) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        Side host, joiner;
        const uint16_t port = HostOn(host, "Alice");
        ASSERT_NE(port, 0);
        {
            RawSocket tcp(SOCK_STREAM);
            ASSERT_TRUE(tcp.ConnectTo(port));
            ASSERT_TRUE(tcp.SendAll(bytes));
            tcp.ReadToEnd();
            EXPECT_TRUE(tcp.closedByPeer);
        }
        ASSERT_EQ(joiner.session->Connect(kApp, {kLoopbackIp, port}, "Bob"), Platform::kPeerOk);
        ASSERT_TRUE(WaitUntil([&] { return Joined(joiner); }));
        EXPECT_EQ(host.events.Created().size(), 2u);
        EXPECT_TRUE(host.events.Destroyed().empty()) << "nobody had joined";
    }
}

TEST(PeerWire, FramesAreCutWhole)
{
    struct Case {
        std::vector<uint8_t> bytes;
        Wire::Cut cut;
        size_t used;
    };
    const Case cases[] = {
        {{}, Wire::Cut::kNeedMore, 0},
        {{Wire::kFrameData, 2, 0, 0}, Wire::Cut::kNeedMore, 0},
        {{Wire::kFrameData, 2, 0, 0, 0, 7}, Wire::Cut::kNeedMore, 0},
        {{Wire::kFrameData, 2, 0, 0, 0, 7, 8}, Wire::Cut::kFrame, 7},
        {{Wire::kFrameData, 2, 0, 0, 0, 7, 8, 9}, Wire::Cut::kFrame, 7},
        {{Wire::kFrameRefuse, 0, 0, 0, 0}, Wire::Cut::kFrame, 5},
        {{0, 0, 0, 0, 0}, Wire::Cut::kBad, 0},
        {{5, 0, 0, 0, 0}, Wire::Cut::kBad, 0},
        {{Wire::kFrameData, 0x06, 0x00, 0x01, 0x00}, Wire::Cut::kNeedMore, 0}, // exactly the largest
        {{Wire::kFrameData, 0x07, 0x00, 0x01, 0x00}, Wire::Cut::kBad, 0},      // one more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Wire::FrameView frame;
        size_t used = 99;
        EXPECT_EQ(Wire::CutFrame(c.bytes.data(), c.bytes.size(), frame, used), c.cut);
        EXPECT_EQ(used, c.used);
        if (c.cut == Wire::Cut::kFrame) {
            EXPECT_EQ(frame.type, c.bytes[0]);
            EXPECT_EQ(frame.body, c.bytes.data() + 5);
            EXPECT_EQ(frame.size, c.used - 5);
        }
    }
}

TEST(PeerWire, MessagesRoundTripAndRefuseAnyOtherLength)
{
    Wire::Answer answer;
    answer.app = kApp;
    answer.instance = kOtherApp;
    answer.port = 2573;
    answer.currentPlayers = 1;
    answer.maxPlayers = 2;
    answer.sessionName = "Alice";
    const std::vector<uint8_t> answerBytes = Wire::EncodeAnswer(answer);
    const std::vector<uint8_t> hello = Wire::EncodeHello({kApp, "Bob"});
    const std::vector<uint8_t> welcome = Wire::EncodeWelcome({0x01020304, 0xA0B0C0D0, "Alice"});
    const std::vector<uint8_t> query = Wire::EncodeQuery(kApp);

    Wire::Answer a;
    ASSERT_TRUE(Wire::DecodeAnswer(answerBytes.data(), answerBytes.size(), a));
    EXPECT_EQ(a.app, kApp);
    EXPECT_EQ(a.instance, kOtherApp);
    EXPECT_EQ(a.port, 2573);
    EXPECT_EQ(a.currentPlayers, 1);
    EXPECT_EQ(a.maxPlayers, 2);
    EXPECT_EQ(a.sessionName, "Alice");
    Wire::Hello h;
    ASSERT_TRUE(Wire::DecodeHello(hello.data(), hello.size(), h));
    EXPECT_EQ(h.app, kApp);
    EXPECT_EQ(h.name, "Bob");
    Wire::Welcome w;
    ASSERT_TRUE(Wire::DecodeWelcome(welcome.data(), welcome.size(), w));
    EXPECT_EQ(w.hostId, 0x01020304u);
    EXPECT_EQ(w.joinerId, 0xA0B0C0D0u);
    EXPECT_EQ(w.hostName, "Alice");
    PeerAppId q{};
    ASSERT_TRUE(Wire::DecodeQuery(query.data(), query.size(), q));
    EXPECT_EQ(q, kApp);

    // One byte short or one byte over: refused. A datagram of one kind is not the other.
    using Decode = std::function<bool(const std::vector<uint8_t>&)>;
    const std::pair<std::vector<uint8_t>, Decode> all[] = {
        {answerBytes,
         [](const auto& b) {
             Wire::Answer x;
             return Wire::DecodeAnswer(b.data(), b.size(), x);
         }},
        {hello,
         [](const auto& b) {
             Wire::Hello x;
             return Wire::DecodeHello(b.data(), b.size(), x);
         }},
        {welcome,
         [](const auto& b) {
             Wire::Welcome x;
             return Wire::DecodeWelcome(b.data(), b.size(), x);
         }},
        {query,
         [](const auto& b) {
             PeerAppId x;
             return Wire::DecodeQuery(b.data(), b.size(), x);
         }},
    };
    for (const auto& [bytes, decode] : all) {
        std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1), longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(decode(shorter));
        EXPECT_FALSE(decode(longer));
    }
    EXPECT_FALSE(Wire::DecodeQuery(answerBytes.data(), answerBytes.size(), q));
    EXPECT_FALSE(Wire::DecodeAnswer(query.data(), query.size(), a));

    // Names longer than a length byte can say are cut, not wrapped.
    const std::vector<uint8_t> longHello = Wire::EncodeHello({kApp, std::string(300, 'n')});
    Wire::Hello longName;
    ASSERT_EQ(longHello.size(), 16u + 1 + 255);
    ASSERT_TRUE(Wire::DecodeHello(longHello.data(), longHello.size(), longName));
    EXPECT_EQ(longName.name, std::string(255, 'n'));
}

// Connections that say nothing take no seat: a real joiner coming after them is let in at once,
// and they are sent away once the hello's time is up.
TEST(PeerSession, SilentConnectionsDoNotKeepARealJoinerOut)
{
    Side host, joiner;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    RawSocket silent1(SOCK_STREAM), silent2(SOCK_STREAM);
    ASSERT_TRUE(silent1.ConnectTo(port));
    ASSERT_TRUE(silent2.ConnectTo(port));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(joiner.session->Connect(kApp, {kLoopbackIp, port}, "Bob"), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return Joined(joiner); }, 1500)) << "let in before any silent one timed out";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(host.events.Created().size(), 2u);
    // The seat is taken: whoever is still silent is turned away.
    EXPECT_EQ(silent1.ReadToEnd(), Frame(Wire::kFrameRefuse, {}));
    EXPECT_TRUE(silent1.closedByPeer);
    EXPECT_EQ(silent2.ReadToEnd(), Frame(Wire::kFrameRefuse, {}));
}

// Only a few connections wait for their hello at once (four); whoever comes while they wait is
// turned away at once rather than held.
TEST(PeerSession, ConnectionsBeyondTheFewAwaitingHelloAreRefusedAtOnce)
{
    Side host;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    std::vector<std::unique_ptr<RawSocket>> silent;
    for (int i = 0; i < 4; ++i) {
        silent.push_back(std::make_unique<RawSocket>(SOCK_STREAM));
        ASSERT_TRUE(silent.back()->ConnectTo(port));
    }
    RawSocket extra(SOCK_STREAM);
    ASSERT_TRUE(extra.ConnectTo(port));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(extra.ReadToEnd(), Frame(Wire::kFrameRefuse, {}));
    EXPECT_TRUE(extra.closedByPeer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500)) << "before any hello's time";
}

TEST(PeerSession, AConnectionThatNeverSaysHelloIsSentAway)
{
    Side host;
    const uint16_t port = HostOn(host, "Alice");
    ASSERT_NE(port, 0);
    RawSocket silent(SOCK_STREAM);
    ASSERT_TRUE(silent.ConnectTo(port));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.ReadToEnd().empty());
    EXPECT_TRUE(silent.closedByPeer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_EQ(host.events.Created().size(), 1u);
}

// What a frame means depends on where the connection stands.
TEST(PeerWire, AFrameIsReadForTheConnectionsStage)
{
    using Wire::Stage;
    using Wire::Verdict;
    const std::vector<uint8_t> hello = Frame(Wire::kFrameHello, Wire::EncodeHello({kApp, "Bob"}));
    const std::vector<uint8_t> otherHello = Frame(Wire::kFrameHello, Wire::EncodeHello({kOtherApp, "Eve"}));
    const std::vector<uint8_t> welcome = Frame(Wire::kFrameWelcome, Wire::EncodeWelcome({5, 6, "Alice"}));
    const std::vector<uint8_t> refuse = Frame(Wire::kFrameRefuse, {});
    const std::vector<uint8_t> data = Frame(Wire::kFrameData, {1, 2});
    struct Case {
        Stage stage;
        const std::vector<uint8_t>& frame;
        Verdict verdict;
    };
    const Case cases[] = {
        {Stage::kAwaitHello, hello, Verdict::kHello},
        {Stage::kAwaitHello, otherHello, Verdict::kOtherApp},
        {Stage::kAwaitHello, data, Verdict::kBad},
        {Stage::kAwaitHello, welcome, Verdict::kBad},
        {Stage::kAwaitWelcome, welcome, Verdict::kWelcome},
        {Stage::kAwaitWelcome, refuse, Verdict::kRefused},
        {Stage::kAwaitWelcome, Frame(Wire::kFrameRefuse, {0}), Verdict::kBad},
        {Stage::kAwaitWelcome, data, Verdict::kBad},
        {Stage::kJoined, data, Verdict::kData},
        {Stage::kJoined, hello, Verdict::kBad},
        {Stage::kJoined, refuse, Verdict::kBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.frame));
        Wire::FrameView frame;
        size_t used = 0;
        ASSERT_EQ(Wire::CutFrame(c.frame.data(), c.frame.size(), frame, used), Wire::Cut::kFrame);
        Wire::Hello h;
        Wire::Welcome w;
        EXPECT_EQ(Wire::ReadFrame(c.stage, frame, kApp, h, w), c.verdict) << static_cast<int>(c.stage);
        if (c.verdict == Verdict::kHello) {
            EXPECT_EQ(h.name, "Bob");
        }
        if (c.verdict == Verdict::kWelcome) {
            EXPECT_EQ(w.hostName, "Alice");
        }
    }
}

TEST(PeerWire, TheHostRepliesOnlyToQuestionsForItsApplication)
{
    Wire::Answer session;
    session.app = kApp;
    session.port = 2573;
    session.currentPlayers = 1;
    session.maxPlayers = 2;
    session.sessionName = "Alice";
    const std::vector<uint8_t> ask = Wire::EncodeQuery(kApp);
    EXPECT_EQ(Wire::ReplyToQuery(ask.data(), ask.size(), session), Wire::EncodeAnswer(session));
    const std::vector<uint8_t> other = Wire::EncodeQuery(kOtherApp);
    EXPECT_TRUE(Wire::ReplyToQuery(other.data(), other.size(), session).empty());
    EXPECT_TRUE(Wire::ReplyToQuery(ask.data(), ask.size() - 1, session).empty());

    const std::vector<uint8_t> reply = Wire::EncodeAnswer(session);
    Platform::PeerHostAnswer found;
    ASSERT_TRUE(Wire::ReadHostAnswer(reply.data(), reply.size(), kApp, kLoopbackIp, found));
    EXPECT_EQ(found.sessionName, "Alice");
    EXPECT_EQ(found.address.ip, kLoopbackIp);
    EXPECT_EQ(found.address.port, 2573);
    EXPECT_EQ(found.maxPlayers, 2u);
    EXPECT_FALSE(Wire::ReadHostAnswer(reply.data(), reply.size(), kOtherApp, kLoopbackIp, found));
}
