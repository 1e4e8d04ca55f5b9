#include "net/lan_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/byte_order.h"
#include "platform/peer_session.h"
#include "platform/peer_wire.h"
#include "support/peer_session_doubles.h"

using TestSupport::FreeLoopbackPort;
using TestSupport::RawSocket;
using TestSupport::WaitUntil;

namespace {

using Bytes = std::vector<uint8_t>;

// The packets a link hands its peer.
class RecordingPeer final : public ILanPeer {
public:
    explicit RecordingPeer(std::vector<Bytes>& sent) : sent_(sent) {}
    void SendTo(const uint8_t* packet, size_t size) override { sent_.emplace_back(packet, packet + size); }
    void Close() override {}

private:
    std::vector<Bytes>& sent_;
};

Bytes Packet(uint8_t kind, uint16_t length, const Bytes& payload)
{
    Bytes p(kLanPacketHeader + payload.size());
    p[0] = kind;
    ByteOrder::StoreLe32(p.data() + 1, 0x11223344);
    ByteOrder::StoreLe16(p.data() + 5, length);
    std::copy(payload.begin(), payload.end(), p.begin() + kLanPacketHeader);
    return p;
}

void Receive(CLanLink& link, const Bytes& packet) { link.OnReceive(packet.data(), packet.size()); }

// Every payload the link has queued, oldest first.
std::vector<Bytes> Drain(CLanLink& link)
{
    std::vector<Bytes> out;
    for (;;) {
        uint8_t buffer[256];
        const int32_t n = LanReceive(buffer, sizeof buffer);
        if (n <= 0)
            return out;
        out.emplace_back(buffer, buffer + n);
    }
}

} // namespace

TEST(LanLinkQueue, OnlyPacketsOfKindTwoAreQueued)
{
    struct Case {
        const char* what;
        Bytes packet;
        std::vector<Bytes> queued;
    };
    const Case cases[] = {
        {"a packet", Packet(2, 3, {7, 8, 9}), {{7, 8, 9}}},
        {"bytes beyond the length are not payload", Packet(2, 2, {7, 8, 9}), {{7, 8}}},
        {"kind 1", Packet(1, 3, {7, 8, 9}), {}},
        {"kind 1 cut short", {1, 0x44}, {}},
        {"empty", {}, {}},
    };
    CLanLink link;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Receive(link, c.packet);
        EXPECT_EQ(Drain(link), c.queued);
    }
    EXPECT_FALSE(link.Unreadable());
}

// A packet of the game's kind that is shorter than its header or than its length says cannot
// be read: what came before it still is, then every receive says so until the session is
// closed, and nothing after it is kept. The log names it.
TEST(LanLinkQueue, APacketCutShortIsUnreadableAfterWhatCameBefore)
{
    struct Case {
        const char* what;
        Bytes packet;
    };
    const Case cases[] = {
        {"a header cut short", {2, 0x44, 0x33, 0x22, 0x11, 3}},
        {"the kind alone", {2}},
        {"a length beyond the data", Packet(2, 4, {7, 8, 9})},
        {"a length far beyond the data", Packet(2, 0xFFFF, {7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLanLink link;
        std::vector<Bytes> sent;
        link.AttachPeer(std::make_unique<RecordingPeer>(sent));
        Receive(link, Packet(2, 2, {1, 2}));
        testing::internal::CaptureStderr();
        Receive(link, c.packet);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("cut short"), std::string::npos);
        Receive(link, Packet(2, 1, {3}));
        uint8_t buffer[256];
        ASSERT_EQ(LanReceive(buffer, sizeof buffer), 2);
        EXPECT_EQ(buffer[1], 2);
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), kLanUnreadable);
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), kLanUnreadable);
        EXPECT_TRUE(link.Receive().empty()) << "nothing after it is kept";
        // A game waiting for its peer learns at once, and learns there is nothing to read.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(link.WaitForPayload(8000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        link.Close();
        Receive(link, Packet(2, 1, {7}));
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), 1);
    }
}

TEST(LanLinkQueue, PayloadsComeOutInArrivalOrderOneACall)
{
    CLanLink link;
    Receive(link, Packet(2, 1, {1}));
    Receive(link, Packet(2, 0, {}));
    Receive(link, Packet(2, 2, {2, 3}));
    uint8_t buffer[256];
    EXPECT_EQ(LanReceive(buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], 1);
    // An empty payload reads as nothing, the same as an empty queue, and is used up.
    EXPECT_EQ(LanReceive(buffer, sizeof buffer), 0);
    EXPECT_EQ(LanReceive(buffer, sizeof buffer), 2);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 3);
    EXPECT_EQ(LanReceive(buffer, sizeof buffer), 0);
    EXPECT_TRUE(link.Receive().empty());
}

// A scripted game waits for its peer this way each frame: never longer than asked, at once
// when something is queued or no session is open, and woken by an arrival.
TEST(LanLinkQueue, WaitingForAPayloadEndsWithItsArrival)
{
    using Clock = std::chrono::steady_clock;
    constexpr uint32_t kLong = 20000;
    CLanLink link;
    const Clock::time_point closedStart = Clock::now();
    EXPECT_FALSE(link.WaitForPayload(kLong));
    EXPECT_LT(Clock::now() - closedStart, std::chrono::seconds(5));

    std::vector<Bytes> sent;
    link.AttachPeer(std::make_unique<RecordingPeer>(sent));
    EXPECT_FALSE(link.WaitForPayload(20));
    Receive(link, Packet(2, 1, {7}));
    EXPECT_TRUE(link.WaitForPayload(kLong));

    uint8_t buffer[256];
    ASSERT_EQ(LanReceive(buffer, sizeof buffer), 1);
    std::thread arrival([&link] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Receive(link, Packet(2, 1, {8}));
    });
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(link.WaitForPayload(kLong));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    arrival.join();
    link.Close();
}

TEST(LanLinkQueue, APayloadLongerThanTheBufferIsReportedApartFromNothing)
{
    CLanLink link;
    Receive(link, Packet(2, 33, Bytes(33, 0xAB)));
    Receive(link, Packet(2, 32, Bytes(32, 0xCD)));
    Receive(link, Packet(2, 1, {0xEF}));
    uint8_t buffer[40];
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(LanReceive(buffer, 32), kLanUnreadable);
    EXPECT_EQ(buffer[0], 0) << "nothing written";
    EXPECT_EQ(LanReceive(buffer, 32), 32);
    EXPECT_EQ(buffer[31], 0xCD);
    EXPECT_EQ(buffer[32], 0) << "nothing past the capacity";
    EXPECT_EQ(LanReceive(buffer, 32), 1);
    EXPECT_EQ(buffer[0], 0xEF);
    EXPECT_EQ(LanReceive(buffer, 32), 0);
}

// A peer that gets further ahead than any duel needs is flooding: nothing more of it is read,
// and every receive says so until the session is closed.
TEST(LanLinkQueue, APeerPastTheQueuesBoundIsUnreadableUntilClosed)
{
    struct Case {
        const char* what;
        size_t count;
        uint16_t size;
    };
    for (const Case c : {Case{"many small messages", kLanQueueLimit + 1, 2},
                         Case{"fewer long ones", kLanQueueBytes / 1000 + 1, 1000}}) {
        SCOPED_TRACE(c.what);
        CLanLink link;
        for (size_t i = 0; i + 1 < c.count; ++i)
            Receive(link, Packet(2, c.size, Bytes(c.size, 1)));
        EXPECT_FALSE(link.Overrun()) << "just within the bound";
        Receive(link, Packet(2, c.size, Bytes(c.size, 1)));
        EXPECT_TRUE(link.Overrun());
        Receive(link, Packet(2, 1, {7}));
        uint8_t buffer[256];
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), kLanUnreadable);
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), kLanUnreadable);
        EXPECT_TRUE(link.Receive().empty()) << "what was queued is dropped";
        link.Close();
        Receive(link, Packet(2, 1, {7}));
        EXPECT_EQ(LanReceive(buffer, sizeof buffer), 1);
    }
}

// The bound is on what waits, not on what a long duel has sent: a payload read makes room again.
TEST(LanLinkQueue, PayloadsReadInTurnNeverReachTheBound)
{
    CLanLink link;
    const Bytes payload(200, 1);
    for (size_t i = 0; i < 4 * kLanQueueBytes / payload.size(); ++i) {
        Receive(link, Packet(2, static_cast<uint16_t>(payload.size()), payload));
        ASSERT_EQ(link.Receive(), payload) << i;
    }
    EXPECT_FALSE(link.Overrun());
}

TEST(LanLinkQueue, CloseDropsTheQueueAndTheCount)
{
    CLanLink link;
    link.OnPlayerCreated(5, "Alice", true);
    link.OnPlayerCreated(6, "Bob", false);
    EXPECT_TRUE(LanIsConnected());
    Receive(link, Packet(2, 1, {1}));
    LanClose();
    EXPECT_TRUE(Drain(link).empty());
    EXPECT_FALSE(LanIsConnected());
}

TEST(LanLinkQueue, CreateStartsTheCountAgain)
{
    CLanLink link;
    link.OnPlayerCreated(5, "Alice", true);
    link.OnPlayerCreated(6, "Bob", false);
    link.OnPlayerCreated(7, "Carol", false);
    EXPECT_FALSE(LanIsConnected()) << "exactly two";
    ASSERT_EQ(link.Create(), 0);
    EXPECT_EQ(link.PlayerCount(), 0);
    link.OnPlayerCreated(8, "Dave", true);
    link.OnPlayerCreated(9, "Erin", false);
    EXPECT_TRUE(LanIsConnected());
    link.OnPlayerDestroyed();
    EXPECT_FALSE(LanIsConnected());
}

TEST(LanLinkSend, APacketCarriesKindSenderLengthAndPayload)
{
    std::vector<Bytes> sent;
    CLanLink link;
    link.AttachPeer(std::make_unique<RecordingPeer>(sent));
    link.OnPlayerCreated(0x11223344, "Alice", true);
    link.OnPlayerCreated(0x55667788, "Bob", false);
    EXPECT_EQ(LanSend("\x01\x02\x03", 3), 1);
    EXPECT_EQ(LanSend(nullptr, 0), 1);
    EXPECT_TRUE(link.Send(Bytes(0x10000).data(), 0x10000)) << "too long for the length field";
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Packet(2, 3, {1, 2, 3}));
    EXPECT_EQ(sent[1], Packet(2, 0, {}));
    // What one link sends, the other queues.
    CLanLink other;
    Receive(other, sent[0]);
    EXPECT_EQ(Drain(other), (std::vector<Bytes>{{1, 2, 3}}));
    // A closed link drops what it is given and still reports success.
    link.Close();
    EXPECT_TRUE(link.Send("x", 1));
    EXPECT_EQ(sent.size(), 2u);
}

TEST(LanLinkSession, WithoutASessionNothingHostsOrJoins)
{
    CLanLink link;
    EXPECT_NE(link.Host("Alice", 0), 0);
    EXPECT_NE(link.Connect("Alice", 1), 0);
    EXPECT_EQ(link.EnumHosts("", 0), 0);
    EXPECT_EQ(link.StopSearch(), 0);
    EXPECT_EQ(link.LockHostList(), nullptr);
    link.UnlockHostList();
}

TEST(LanLinkSession, HostFindJoinTalkAndLeaveOverLoopback)
{
    const uint16_t port = FreeLoopbackPort();
    ASSERT_NE(port, 0);
    CLanLink host;
    CLanLink joiner; // the global link: the free functions act on it
    ASSERT_EQ(GlobalLanLink(), &joiner);

    ASSERT_EQ(host.Create(), 0);
    // Ports a socket cannot have are refused, not cut down to one it can.
    EXPECT_NE(host.Host("Alice", -1), 0);
    EXPECT_NE(host.Host("Alice", 0x10000 + port), 0);
    ASSERT_EQ(host.Host("Alice", port), 0);
    EXPECT_EQ(host.IsHost(), 1);
    EXPECT_EQ(host.LockHostList(), nullptr) << "hosting ends the host search";
    EXPECT_NE(host.Host("Alice", port), 0);
    ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 1; }));

    ASSERT_EQ(joiner.Create(), 0);
    ASSERT_EQ(joiner.EnumHosts("127.0.0.1", port), 0);
    uint32_t key = 0;
    std::string session;
    ASSERT_TRUE(WaitUntil([&] {
        const HostList* list = joiner.LockHostList();
        for (const HostListEntry& e : *list)
            if (e.valid) {
                key = e.key;
                session = e.answer.sessionName;
            }
        joiner.UnlockHostList();
        return key != 0;
    }));
    EXPECT_EQ(session, "Alice");
    EXPECT_NE(joiner.Connect("Bob", key + 1000), 0) << "no such host";
    ASSERT_EQ(joiner.Connect("Bob", key), 0);
    EXPECT_EQ(joiner.LockHostList(), nullptr) << "joining ends the host search";
    EXPECT_EQ(LanIsHost(), 0);

    ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2 && LanIsConnected(); }));
    EXPECT_EQ(host.GetPlayerName(0), "Alice");
    EXPECT_EQ(host.GetPlayerName(1), "Bob");
    EXPECT_EQ(joiner.GetPlayerName(0), "Bob");
    EXPECT_EQ(joiner.GetPlayerName(1), "Alice");

    // Payloads in order both ways.
    const std::vector<Bytes> payloads = {{0xF0, 0x04, 1, 2}, {}, Bytes(254, 0x5A), {0xF0, 0x05}};
    for (const Bytes& p : payloads) {
        host.Send(p.data(), static_cast<uint32_t>(p.size()));
        LanSend(p.data(), static_cast<uint32_t>(p.size()));
    }
    std::vector<Bytes> atHost, atJoiner;
    ASSERT_TRUE(WaitUntil([&] {
        for (Bytes b = host.Receive(); !b.empty(); b = host.Receive())
            atHost.push_back(b);
        for (Bytes b : Drain(joiner))
            atJoiner.push_back(b);
        return atHost.size() == 3 && atJoiner.size() == 3;
    }));
    // The empty payload cannot be told from an empty queue.
    const std::vector<Bytes> expected = {payloads[0], payloads[2], payloads[3]};
    EXPECT_EQ(atHost, expected);
    EXPECT_EQ(atJoiner, expected);

    // The joiner leaving lowers the host's count; its own link is closed.
    LanClose();
    EXPECT_FALSE(LanIsConnected());
    ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 1; }));
    ASSERT_EQ(host.Create(), 0);
    EXPECT_EQ(host.PlayerCount(), 0);
}

// A peer that floods the host over a real session: the host's queue stops at its bound, the
// rest is not kept, and the host leaving is what the flooding peer sees.
TEST(LanLinkSession, AFloodingPeerOverrunsTheBoundAndNothingMoreIsKept)
{
    const uint16_t port = FreeLoopbackPort();
    ASSERT_NE(port, 0);
    CLanLink host;
    ASSERT_EQ(host.Create(), 0);
    ASSERT_EQ(host.Host("Alice", port), 0);
    TestSupport::RecordingPeerEvents events;
    std::unique_ptr<Platform::CPeerSession> flooder = Platform::CreatePeerSession(events);
    ASSERT_TRUE(flooder);
    ASSERT_EQ(flooder->Connect(kLanAppId, {TestSupport::kLoopbackIp, port}, "Mallory"), Platform::kPeerOk);
    ASSERT_TRUE(WaitUntil([&] { return LanIsConnected(); }));

    // The duel's smallest message, 0xF000, many times over what a duel has in flight.
    const Bytes packet = Packet(2, 2, {0x00, 0xF0});
    for (size_t i = 0; i < 8 * kLanQueueLimit; ++i)
        flooder->Send(packet.data(), packet.size());
    ASSERT_TRUE(WaitUntil([&] { return host.Overrun(); }));
    uint8_t buffer[256];
    EXPECT_EQ(LanReceive(buffer, sizeof buffer), kLanUnreadable);
    EXPECT_TRUE(host.Receive().empty()) << "nothing of the flood is kept";

    host.Close();
    ASSERT_TRUE(WaitUntil([&] { return !events.Destroyed().empty(); })) << "the flooder sees the host go";
    flooder->Close();
}

// A joined peer whose stream ends inside a frame, the frame's header or its body: whole frames
// before it still arrive, the unfinished one is named in the log, and the peer is gone.
TEST(LanLinkSession, APeerLeavingInTheMiddleOfAFrameIsGoneAndNamed)
{
    namespace Wire = Platform::PeerWire;
    const Bytes whole = Packet(2, 2, {0x00, 0xF0});
    Bytes cutBody;
    Wire::AppendFrame(cutBody, Wire::kFrameData, whole.data(), whole.size());
    cutBody.resize(cutBody.size() - 1);
    struct Case {
        const char* what;
        Bytes tail;
    };
    const Case cases[] = {
        {"a frame's header cut short", {Wire::kFrameData, 9, 0}},
        {"a frame's body cut short", cutBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint16_t port = FreeLoopbackPort();
        ASSERT_NE(port, 0);
        CLanLink host;
        ASSERT_EQ(host.Create(), 0);
        ASSERT_EQ(host.Host("Alice", port), 0);
        testing::internal::CaptureStderr();
        {
            RawSocket joiner(SOCK_STREAM);
            ASSERT_TRUE(joiner.ConnectTo(port));
            Bytes bytes;
            const Bytes hello = Wire::EncodeHello({kLanAppId, "Mallory"});
            Wire::AppendFrame(bytes, Wire::kFrameHello, hello.data(), hello.size());
            ASSERT_TRUE(joiner.SendAll(bytes));
            ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 2; }));
            bytes.clear();
            Wire::AppendFrame(bytes, Wire::kFrameData, whole.data(), whole.size());
            bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
            ASSERT_TRUE(joiner.SendAll(bytes));
        }
        ASSERT_TRUE(WaitUntil([&] { return host.PlayerCount() == 1; })) << "the peer is gone";
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("in the middle of a frame"), std::string::npos) << log;
        EXPECT_EQ(host.Receive(), (Bytes{0x00, 0xF0})) << "the whole frame before it still counts";
        host.Close();
    }
}
