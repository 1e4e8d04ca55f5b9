#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/peer_session.h"

// One host that answered the search. Entries whose host stopped answering turn invalid and
// stay in the list until a later answer reuses them; every new or reused entry takes a fresh
// key, so a key never names two hosts within one run of the program.
struct HostListEntry {
    Platform::PeerHostAnswer answer; // the session's description and where to join it
    uint32_t lastSeen = 0;           // MonotonicMs of the latest answer
    uint8_t valid = 0;
    uint32_t key = 0;
};
using HostList = std::vector<HostListEntry>;

// The search and join helper a LAN link owns between creating a session and hosting or joining
// one: it hosts, searches for hosts of this game, keeps the list of those that answer (with an
// expiry), and joins one picked from the list. The session's events reach it through the link.
class CHostSearch {
public:
    explicit CHostSearch(const Platform::PeerAppId& app);
    ~CHostSearch();
    CHostSearch(const CHostSearch&) = delete;
    CHostSearch& operator=(const CHostSearch&) = delete;

    // The link's session (not owned); kPeerFailed for none.
    int SetPeer(Platform::CPeerSession* peer);
    void SetMaxPlayers(uint32_t count) { maxPlayers_ = count; }
    // 0: the session's default port.
    void SetPort(uint32_t port) { port_ = port; }
    // The local player's name (at most 259 bytes), also the session's name when hosting.
    void SetPlayerName(const std::string& name);

    // Reads the session's search interval: hosts silent for three of them expire.
    int ReadCaps();
    int Host();
    // Starts searching at hostName (at most 259 bytes; empty: the whole local network).
    int StartSearch(const std::string& hostName);
    // Ends the search; the list empties when the session confirms, or at once when no search
    // runs.
    int StopSearch();
    // Marks expired entries invalid and returns the list with its lock held; UnlockList must
    // follow in the same frame.
    const HostList* LockList();
    void UnlockList();
    // Joins the host of the valid entry with key; kPeerNotFound (without asking the session)
    // when there is none.
    int Connect(uint32_t key);

    // The session's events that concern the search, on the session's thread.
    void OnHostAnswer(const Platform::PeerHostAnswer& answer);
    void OnSearchEnded(uint32_t handle);

    bool IsSearching() const;
    uint32_t HostExpiryMs() const;

private:
    void ExpireLocked(uint32_t now);
    void ClearLocked();

    Platform::CPeerSession* peer_ = nullptr;
    Platform::PeerAppId app_;
    uint32_t maxPlayers_ = 0;
    uint32_t port_ = 0;
    std::string playerName_;
    std::string hostName_;
    bool hostingStarted_ = false;
    bool connectingStarted_ = false;

    mutable std::mutex lock_; // the list and the search state
    HostList list_;
    bool searching_ = false;
    uint32_t searchHandle_ = 0;
    uint32_t hostExpiryMs_ = 0;
};
