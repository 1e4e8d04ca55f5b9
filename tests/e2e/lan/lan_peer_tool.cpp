// A test program beside the two-process LAN scenarios (run_lan.sh):
//   lan_peer_tool free-port    prints a loopback port that TCP and UDP can both take now
//   lan_peer_tool PORT CASE [MARK]
//                              joins the game hosting on 127.0.0.1:PORT as a hostile player
//                              and plays CASE (below); 0 when the host cut the connection (or
//                              turned it away) as it must, 1 when it did not within the time.
//                              The cases of the duel (duel-KIND) take MARK, the file the host's
//                              script makes once its duel has begun, and wait for it
// It speaks the session's framing (the platform's peer wire) and the link's packets
// (tests/support/net_lan_wire.h), and nothing of a game.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/byte_order.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/links/duel_links.h"
#include "net/janken_message.h"
#include "net/lan_link.h"
#include "net/net_duel_message.h"
#include "platform/peer_wire.h"
#include "support/net_lan_wire.h"
#include "support/peer_session_doubles.h"

namespace {

namespace Wire = Platform::PeerWire;
using TestSupport::LanPacketOf;
using TestSupport::Words;
using Bytes = std::vector<uint8_t>;

constexpr auto kHostTime = std::chrono::seconds(90);

// Prints a port free for both the session (TCP) and the host search (UDP).
int PrintFreePort()
{
    const uint16_t port = TestSupport::FreeLoopbackPort();
    if (port == 0)
        return 1;
    std::printf("%d\n", port);
    return 0;
}

class Connection {
public:
    ~Connection()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // Tries until the host takes connections.
    // The port is in the ephemeral range: while the host is not yet listening, a connect can
    // pick that very port as its own and reach itself (a simultaneous open), and the run would
    // then judge a host that never saw it.
    bool ConnectedToItself() const
    {
        sockaddr_in self{}, peer{};
        socklen_t selfSize = sizeof self, peerSize = sizeof peer;
        return getsockname(fd_, reinterpret_cast<sockaddr*>(&self), &selfSize) == 0 &&
               getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 && self.sin_port == peer.sin_port &&
               self.sin_addr.s_addr == peer.sin_addr.s_addr;
    }
    bool Open(int port)
    {
        const auto until = std::chrono::steady_clock::now() + kHostTime;
        while (std::chrono::steady_clock::now() < until) {
            fd_ = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(port));
            if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && !ConnectedToItself())
                return true;
            close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
    void Send(const Bytes& bytes) const
    {
        [[maybe_unused]] const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void SendFrame(uint8_t type, const Bytes& body) const
    {
        Bytes frame;
        Wire::AppendFrame(frame, type, body.data(), body.size());
        Send(frame);
    }
    void SendPayload(const Bytes& payload) const { SendFrame(Wire::kFrameData, LanPacketOf(payload)); }
    void Hello(const Platform::PeerAppId& app) const
    {
        Wire::Hello hello;
        hello.app = app;
        hello.name = "Hostile";
        SendFrame(Wire::kFrameHello, Wire::EncodeHello(hello));
    }
    // The next whole frame, or false once the host closed the connection or time ran out.
    bool Next(Wire::FrameView& frame, Bytes& body, std::chrono::seconds wait = kHostTime)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            size_t used = 0;
            Wire::FrameView view;
            if (Wire::CutFrame(in_.data(), in_.size(), view, used) == Wire::Cut::kFrame) {
                body.assign(view.body, view.body + view.size);
                frame = view;
                frame.body = body.data();
                in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(used));
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            uint8_t chunk[4096];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closed_ = true;
                return false;
            }
            in_.insert(in_.end(), chunk, chunk + n);
        }
    }
    // Reads until the host closes; true when it did.
    bool HostCloses()
    {
        Wire::FrameView frame;
        Bytes body;
        while (Next(frame, body)) {
        }
        return closed_;
    }
    // The next duel message of the given code; false when the connection ended first.
    bool AwaitCode(uint16_t code, Bytes* payload = nullptr)
    {
        Wire::FrameView frame;
        Bytes body;
        while (Next(frame, body))
            if (frame.type == Wire::kFrameData && body.size() >= kLanPacketHeader + 2 &&
                ByteOrder::LoadLe16(body.data() + kLanPacketHeader) == code) {
                if (payload)
                    payload->assign(body.begin() + kLanPacketHeader, body.end());
                return true;
            }
        return false;
    }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    bool closed_ = false;
    Bytes in_;
};

Bytes Message(uint16_t code, const Bytes& payload = {})
{
    Bytes m = Words({code});
    m.insert(m.end(), payload.begin(), payload.end());
    return m;
}

// A plain deck of 40 cards, as a joiner sends it in the start exchange.
Bytes Decks(uint16_t card = 1, int main = 40, uint16_t counts = 40)
{
    Bytes m = Words({kNetDecks, counts});
    for (int i = 0; i < main; ++i) {
        const Bytes w = Words({static_cast<uint16_t>(card + i % 20)});
        m.insert(m.end(), w.begin(), w.end());
    }
    return m;
}

bool Welcomed(Connection& c)
{
    c.Hello(kLanAppId);
    Wire::FrameView frame;
    Bytes body;
    return c.Next(frame, body) && frame.type == Wire::kFrameWelcome;
}

// The start exchange as a joiner plays it: both decks, then the host's seed.
bool Exchange(Connection& c)
{
    c.SendPayload(Decks());
    return c.AwaitCode(kNetDecks) && c.AwaitCode(kNetSeed);
}

// Rock-paper-scissors lost on purpose: the host's hand, then the one it beats, and the host's
// choice; done once the host is.
bool Janken(Connection& c)
{
    c.SendPayload(Words({kJankenReady}));
    Bytes hand;
    if (!c.AwaitCode(kJankenHand, &hand) || hand.size() < 4)
        return false;
    c.SendPayload(Words({kJankenHand, static_cast<uint16_t>((ByteOrder::LoadLe16(hand.data() + 2) + 1) % 3)}));
    if (!c.AwaitCode(kJankenDone))
        return false;
    c.SendPayload(Words({kJankenDone}));
    return true;
}

void Flood(const Connection& c, const Bytes& payload)
{
    Bytes many;
    const Bytes one = LanPacketOf(payload);
    for (int i = 0; i < 2000; ++i)
        Wire::AppendFrame(many, Wire::kFrameData, one.data(), one.size());
    c.Send(many);
}

// What the hostile peer sends once it stands where its case begins.
void Junk(const Connection& c, const std::string& kind)
{
    if (kind == "unknown")
        c.SendPayload(Message(0xF0EE, Words({0, 0, 0})));
    else if (kind == "overlong")
        c.SendPayload(Message(kNetDecks, Bytes(300, 1)));
    else if (kind == "bad-decks")
        c.SendPayload(Decks(1, 40, 0xC8C8));
    else if (kind == "card-outside")
        c.SendPayload(Decks(0xFFF0));
    else if (kind == "truncated") {
        // The packet says it carries 100 bytes and carries 4; nothing else follows.
        Bytes packet = LanPacketOf(Words({kNetDecks, 0}));
        ByteOrder::StoreLe16(packet.data() + 5, 100);
        c.SendFrame(Wire::kFrameData, packet);
    } else if (kind == "flood")
        Flood(c, Words({kJankenReady}));
    else if (kind == "no-question") {
        // An answer nobody asked for, then a count the message does not hold.
        c.SendPayload(Message(kNetSelectAnswer, Bytes(20, 0)));
        c.SendPayload(Message(kNetOptions, Bytes{127, 1, 2}));
    } else if (kind == "bad-command")
        c.SendPayload(Message(kNetCommand, Words({0x7FF, 0xFFFF, 0xFFFF, 0xFFFF})));
    // "silent" sends nothing.
}

bool Handshake(Connection& c, const std::string& kind)
{
    if (kind == "garbage")
        c.Send(Bytes(16, 0xFF));
    else if (kind == "overlong")
        c.Send(Bytes{Wire::kFrameHello, 0xFF, 0xFF, 0xFF, 0x7F});
    else if (kind == "truncated")
        c.Send(Bytes{Wire::kFrameHello, 40, 0, 0, 0, 1, 2, 3});
    else if (kind == "other-app")
        c.Hello(Platform::PeerAppId{1, 2, 3});
    return c.HostCloses();
}

// A second joiner while the first holds the seat: turned away.
bool Third(Connection& first, int port)
{
    Connection second;
    if (!Welcomed(first) || !second.Open(port))
        return false;
    second.Hello(kLanAppId);
    Wire::FrameView frame;
    Bytes body;
    const bool refused = !second.Next(frame, body) || frame.type == Wire::kFrameRefuse;
    // The first one then talks nonsense, and the duel ends.
    Junk(first, "unknown");
    return refused && first.HostCloses();
}

// The host's script says its duel has begun by making the file; false when it did not in time.
bool HostMarked(const std::string& mark)
{
    const auto until = std::chrono::steady_clock::now() + kHostTime;
    std::error_code error;
    while (!std::filesystem::exists(mark, error)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int Play(int port, const std::string& stage, const std::string& kind, const std::string& mark)
{
    Connection c;
    if (!c.Open(port))
        return 1;
    if (stage == "hello")
        return Handshake(c, kind) ? 0 : 1;
    if (stage == "third")
        return Third(c, port) ? 0 : 1;
    if (!Welcomed(c))
        return 1;
    if (stage != "exchange" && !Exchange(c))
        return 1;
    // The host's screen must have begun before the junk comes: rock-paper-scissors says it is
    // ready on its first frame and is given a moment; the duel says nothing, its host's script
    // marks it (a moment guessed in advance may pass while a loaded host still sets the duel
    // up, which then ends on the junk before its first frame).
    if (stage == "janken" && !c.AwaitCode(kJankenReady))
        return 1;
    if (stage == "janken")
        std::this_thread::sleep_for(std::chrono::seconds(3));
    if (stage == "duel" && (!Janken(c) || !HostMarked(mark)))
        return 1;
    Junk(c, kind);
    return c.HostCloses() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "free-port") == 0)
        return PrintFreePort();
    const std::string which = argc >= 3 ? argv[2] : std::string();
    if (argc != (which.rfind("duel-", 0) == 0 ? 4 : 3)) {
        std::fprintf(stderr, "usage: lan_peer_tool free-port | PORT STAGE-KIND | PORT duel-KIND MARK\n");
        return 2;
    }
    const size_t dash = which.find('-');
    const int result =
        Play(std::atoi(argv[1]), which.substr(0, dash),
             dash == std::string::npos ? std::string() : which.substr(dash + 1), argc == 4 ? argv[3] : std::string());
    std::printf("%s %s\n", which.c_str(), result == 0 ? "ended by the host" : "NOT ended by the host");
    return result;
}
