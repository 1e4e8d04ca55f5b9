#include "net/host_search.h"

#include <atomic>

#include "platform/clock.h"

namespace {

// Keys come from one counter for the whole run, so a stale key never picks another host.
std::atomic<uint32_t> gLastKey{0};

constexpr size_t kMaxNameBytes = 259;

// More hosts than a screen can list are not kept: a network that answers with ever new sessions
// must not grow the list without end.
constexpr size_t kMaxHosts = 32;

} // namespace

CHostSearch::CHostSearch(const Platform::PeerAppId& app) : app_(app) {}

CHostSearch::~CHostSearch()
{
    // The link lets go of its helper once it has joined; the search must not go on asking.
    if (peer_ && IsSearching())
        peer_->StopSearch();
}

int CHostSearch::SetPeer(Platform::CPeerSession* peer)
{
    if (!peer)
        return Platform::kPeerFailed;
    peer_ = peer;
    return Platform::kPeerOk;
}

void CHostSearch::SetPlayerName(const std::string& name) { playerName_ = name.substr(0, kMaxNameBytes); }

int CHostSearch::ReadCaps()
{
    if (!peer_)
        return Platform::kPeerFailed;
    const uint32_t expiry = 3 * peer_->SearchRetryMs();
    std::lock_guard<std::mutex> hold(lock_);
    hostExpiryMs_ = expiry;
    return Platform::kPeerOk;
}

int CHostSearch::Host()
{
    int result = ReadCaps();
    if (result != Platform::kPeerOk)
        return result;
    hostingStarted_ = true;
    return peer_->Host(app_, playerName_, maxPlayers_, port_);
}

int CHostSearch::StartSearch(const std::string& hostName)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        searching_ = true;
    }
    hostName_ = hostName.substr(0, kMaxNameBytes);
    int result = ReadCaps();
    uint32_t handle = 0;
    if (result == Platform::kPeerOk)
        result = peer_->StartSearch(app_, hostName_, port_, handle);
    std::lock_guard<std::mutex> hold(lock_);
    searching_ = result == Platform::kPeerOk;
    searchHandle_ = handle;
    return result;
}

int CHostSearch::StopSearch()
{
    if (peer_ && IsSearching() && peer_->StopSearch() == Platform::kPeerOk)
        return Platform::kPeerOk;
    std::lock_guard<std::mutex> hold(lock_);
    ClearLocked();
    searching_ = false;
    return Platform::kPeerOk;
}

const HostList* CHostSearch::LockList()
{
    lock_.lock();
    ExpireLocked(Platform::MonotonicMs());
    return &list_;
}

void CHostSearch::UnlockList() { lock_.unlock(); }

int CHostSearch::Connect(uint32_t key)
{
    Platform::PeerAddress address;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ExpireLocked(Platform::MonotonicMs());
        const HostListEntry* found = nullptr;
        for (const HostListEntry& e : list_)
            if (e.valid && e.key == key)
                found = &e;
        if (!found || !peer_)
            return Platform::kPeerNotFound;
        address = found->answer.address;
    }
    connectingStarted_ = true;
    return peer_->Connect(app_, address, playerName_);
}

void CHostSearch::OnHostAnswer(const Platform::PeerHostAnswer& answer)
{
    if (answer.currentPlayers >= answer.maxPlayers)
        return;
    const uint32_t now = Platform::MonotonicMs();
    std::lock_guard<std::mutex> hold(lock_);
    // A host silent for too long has gone, even when nobody looked at the list meanwhile: if
    // it answers again it is a new entry.
    ExpireLocked(now);
    HostListEntry* entry = nullptr;
    for (HostListEntry& e : list_)
        if (e.valid && e.answer.instance == answer.instance)
            entry = &e;
    if (!entry) {
        for (HostListEntry& e : list_)
            if (!entry && !e.valid)
                entry = &e;
        if (!entry) {
            if (list_.size() >= kMaxHosts)
                return;
            entry = &list_.emplace_back();
        }
        entry->key = ++gLastKey;
    }
    entry->answer = answer;
    entry->lastSeen = now;
    entry->valid = 1;
}

void CHostSearch::OnSearchEnded(uint32_t handle)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (handle != searchHandle_)
        return;
    ClearLocked();
    searchHandle_ = 0;
    searching_ = false;
}

bool CHostSearch::IsSearching() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return searching_;
}

uint32_t CHostSearch::HostExpiryMs() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return hostExpiryMs_;
}

void CHostSearch::ExpireLocked(uint32_t now)
{
    // Unsigned difference: the tick count wraps.
    for (HostListEntry& e : list_)
        if (e.valid && now - e.lastSeen > hostExpiryMs_)
            e.valid = 0;
}

void CHostSearch::ClearLocked() { list_.clear(); }
