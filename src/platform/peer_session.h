#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A two-player session with another machine on the local network: one side hosts on a port,
// the other looks for hosts (on the whole network or at a named host) and joins one. Packets
// travel whole and in order; what happens in the session (players arriving and leaving,
// packets, answers to the search, the end of a join) is reported on the session's own thread.
namespace Platform {

// The game both sides play: sessions of another application neither answer nor join.
using PeerAppId = std::array<uint8_t, 16>;
// One hosted session, the same for all its answers; a new session gets a new one.
using PeerInstanceId = std::array<uint8_t, 16>;

// Results of the session's calls.
enum PeerResult : int {
    kPeerOk = 0,
    kPeerNotFound = 1, // no such host
    kPeerFailed = 2,   // no socket, port in use, closed, or a request out of order
    kPeerRefused = 3,  // the host turned the join down (full, or another application)
};

// The port a session uses when the caller names none.
inline constexpr uint32_t kPeerDefaultPort = 2573;
// Player and session names travel with at most this many bytes.
inline constexpr size_t kPeerMaxName = 255;
// Packets are at most this long; longer ones are not sent.
inline constexpr size_t kPeerMaxPacket = 7 + 0xFFFF;

// An IPv4 address and port, both in host order.
struct PeerAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
};

// One host's answer to the search.
struct PeerHostAnswer {
    PeerInstanceId instance{};
    std::string sessionName;
    uint32_t currentPlayers = 0;
    uint32_t maxPlayers = 0;
    PeerAddress address; // where to join it
};

// What the session reports, always on its own thread and never two at once.
class IPeerSessionEvents {
public:
    virtual ~IPeerSessionEvents() = default;
    // A player entered the session: this side's own one (local) when hosting starts or a
    // join is accepted, and the other side's.
    virtual void OnPlayerCreated(uint32_t id, const std::string& name, bool local) = 0;
    // The other side's player left (its connection closed or broke).
    virtual void OnPlayerDestroyed(uint32_t id) = 0;
    // One whole packet from the other side.
    virtual void OnReceive(const uint8_t* data, size_t size) = 0;
    // A host of this application answered the search.
    virtual void OnHostAnswer(const PeerHostAnswer& answer) = 0;
    // The search with this handle has ended (stopped, or replaced by a new one).
    virtual void OnSearchEnded(uint32_t handle) = 0;
    // A join has ended: kPeerOk when the host accepted it (the players are reported just
    // before), else why it failed.
    virtual void OnConnectComplete(int result) = 0;
};

class CPeerSession {
public:
    virtual ~CPeerSession() = default;

    // How often the search asks again, in milliseconds; an answer older than a few of these
    // belongs to a host that has gone.
    virtual uint32_t SearchRetryMs() const = 0;
    // Hosts a session of at most maxPlayers players (0 or more than 2: 2) on port (0: the
    // default port), with the player's name as the session's name. kPeerOk once the port is
    // taken; the local player is reported next.
    virtual int Host(const PeerAppId& app, const std::string& playerName, uint32_t maxPlayers, uint32_t port) = 0;
    // Starts asking for hosts of app on port (0: the default port): at hostName, or on the
    // whole local network and this machine when it is empty. Answers come until StopSearch;
    // a search already running is replaced. handle names the search for OnSearchEnded.
    virtual int StartSearch(const PeerAppId& app, const std::string& hostName, uint32_t port, uint32_t& handle) = 0;
    // Ends the search; OnSearchEnded follows. kPeerNotFound when none runs.
    virtual int StopSearch() = 0;
    // Starts joining the host at address; kPeerOk when under way, and OnConnectComplete
    // tells how it ended.
    virtual int Connect(const PeerAppId& app, const PeerAddress& address, const std::string& playerName) = 0;
    // Sends one packet to the other player; dropped while no other player is in the session.
    virtual void Send(const uint8_t* data, size_t size) = 0;
    // Leaves the session and stops its thread; nothing is reported afterwards.
    virtual void Close() = 0;
};

// A session over the system's sockets whose thread reports to events (which must outlive it);
// null when the session could not be set up.
std::unique_ptr<CPeerSession> CreatePeerSession(IPeerSessionEvents& events);

} // namespace Platform
