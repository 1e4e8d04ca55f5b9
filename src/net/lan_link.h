#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/host_search.h"
#include "platform/peer_session.h"

// The two-player session of a LAN duel. Everything above it (the duel messages, the
// rock-paper-scissors exchange, the connect screen) uses only the five free functions at the
// bottom; the game root owns the one link and publishes it as the global one.

// The platform's session with the other machine, as the link sees it: a whole packet out, and
// the session closed. The real one runs over sockets; tests attach their own.
class ILanPeer {
public:
    virtual ~ILanPeer() = default;
    virtual void SendTo(const uint8_t* packet, size_t size) = 0;
    virtual void Close() = 0;
};

// The game's own application: sessions of anything else are neither listed nor joined.
inline constexpr Platform::PeerAppId kLanAppId = {0x5b, 0x2e, 0x91, 0x4c, 0xd7, 0x03, 0x48, 0x6a,
                                                  0xa1, 0x6f, 0x3c, 0x88, 0x0e, 0xb4, 0x57, 0xd2};

// The only wire format the link sends and accepts (little-endian, no padding).
inline constexpr uint8_t kLanPacketKind = 2;
inline constexpr size_t kLanPacketHeader = 7; // kind, sender (4), payload length (2)

// A duel never has more than a few hundred messages in flight: a peer that gets further ahead
// than this is flooding, and what it sends is no longer read.
inline constexpr size_t kLanQueueLimit = 512;
inline constexpr size_t kLanQueueBytes = kLanQueueLimit * 256;

// What LanReceive reports for a payload too long for the caller's buffer, once the peer has
// gone past the queue's bound, and once everything before a packet cut short has been read:
// the peer is not playing by the rules.
inline constexpr int32_t kLanUnreadable = -1;

// The end of a join, as the session reported it: kLanJoinPending until then, else a
// Platform::PeerResult.
inline constexpr int kLanJoinPending = -1;

class CLanLink {
public:
    CLanLink(); // publishes itself as the global link
    ~CLanLink();
    CLanLink(const CLanLink&) = delete;
    CLanLink& operator=(const CLanLink&) = delete;

    // Closes any previous session, sets the player count and both ids to 0 and readies a new
    // session with its host search; 0 on success.
    int Create();
    // Hosts a session on port (0: the default) under the player's name; 0 once hosting has
    // started, which also ends the host search. Fails without a host search (before Create,
    // or after a successful Host or Connect).
    int Host(const std::string& playerName, int port);
    // Starts looking for hosts at hostName (empty: the local network) on port; 0 without a
    // host search.
    int EnumHosts(const std::string& hostName, int port);
    int StopSearch();
    // The hosts found so far, locked (null without a host search); UnlockHostList must follow.
    const HostList* LockHostList();
    void UnlockHostList();
    // Joins the host of the list entry with hostKey; 0 once joining has started, which ends
    // the host search. Fails without a host search or for a key not (or no longer) listed.
    int Connect(const std::string& playerName, uint32_t hostKey);
    // Releases the host search and the peer, drops every queued payload and sets the player
    // count to 0 (nobody is in a session this side has left); always 0.
    int Close();

    // 0 local, 1 remote.
    std::string GetPlayerName(int index) const;
    // Sends one payload to the other player; dropped without a peer; always true.
    bool Send(const void* payload, uint32_t size);
    // The oldest queued payload, or an empty one when nothing is queued.
    std::vector<uint8_t> Receive();
    // Waits up to ms milliseconds for a payload while the session is open and nothing is
    // queued; at once otherwise. True when something is queued.
    bool WaitForPayload(uint32_t ms);
    // True once the peer went past the queue's bound (until the next Create or Close).
    bool Overrun() const;
    // True once the peer went past the queue's bound, or once every payload that came before a
    // packet cut short has been taken (until the next Create or Close).
    bool Unreadable() const;
    // How the last join ended (kLanJoinPending while it runs).
    int JoinResult() const { return joinResult_.load(); }

    // 1 after Host, 0 after Connect; Close keeps it, since the duel set-up after the start
    // exchange still reads it.
    int IsHost() const { return host_; }
    bool IsOpen() const { return peer_ != nullptr; }
    int PlayerCount() const { return playerCount_.load(); }

    // What the peer session reports, on its own threads.
    void OnPlayerCreated(uint32_t id, const std::string& name, bool local);
    void OnPlayerDestroyed();
    void OnReceive(const uint8_t* data, size_t size);
    void OnJoinEnded(int result) { joinResult_ = result; }

    // Replaces the session Create made (and its host search) by another peer; tests attach
    // their own.
    void AttachPeer(std::unique_ptr<ILanPeer> peer);

private:
    class SessionEvents;

    void ReleaseHostSearch();
    // Runs f on the host search while there is one; the session's thread reaches it only so.
    template <class F>
    void WithHostSearch(F&& f)
    {
        std::lock_guard<std::mutex> hold(searchLock_);
        if (hostSearch_)
            f(*hostSearch_);
    }

    std::unique_ptr<SessionEvents> events_;
    std::unique_ptr<ILanPeer> peer_;
    std::unique_ptr<CHostSearch> hostSearch_; // changed on the main thread under searchLock_
    std::mutex searchLock_;
    std::deque<std::vector<uint8_t>> queue_;
    size_t queuedBytes_ = 0;
    bool overrun_ = false;
    bool cutShort_ = false; // a packet of the game's kind came shorter than its header or length
    mutable std::mutex queueLock_;
    std::condition_variable queued_; // a payload arrived
    std::atomic<int> joinResult_{kLanJoinPending};
    uint8_t host_ = 0;
    std::atomic<int> playerCount_{0};
    std::atomic<uint32_t> localId_{0};
    std::atomic<uint32_t> remoteId_{0};
    std::string names_[2];
    mutable std::mutex nameLock_;
};

// The global link; null outside the game root's lifetime.
CLanLink* GlobalLanLink();

// Sends one payload through the global link; 1.
int LanSend(const void* payload, uint32_t size);
// Copies the oldest payload into buffer and returns its length, 0 when nothing was queued;
// kLanUnreadable (nothing copied) for a payload longer than capacity, which is used up, and
// for every call once the peer has gone past the queue's bound or, after what came before it,
// sent a packet cut short.
int32_t LanReceive(uint8_t* buffer, uint32_t capacity);
int LanIsHost();
// True while both players are in the session.
bool LanIsConnected();
void LanClose();
