#include "net/lan_link.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/byte_order.h"

namespace {
CLanLink* gLink = nullptr;

// The link's peer over the platform's session.
class SessionPeer final : public ILanPeer {
public:
    explicit SessionPeer(std::unique_ptr<Platform::CPeerSession> session) : session_(std::move(session)) {}
    void SendTo(const uint8_t* packet, size_t size) override { session_->Send(packet, size); }
    void Close() override { session_->Close(); }

private:
    std::unique_ptr<Platform::CPeerSession> session_;
};
} // namespace

// The session's reports, on its thread: players and packets go to the link; answers to the
// search and the end of a join to its host search while it has one.
class CLanLink::SessionEvents final : public Platform::IPeerSessionEvents {
public:
    explicit SessionEvents(CLanLink& link) : link_(link) {}
    void OnPlayerCreated(uint32_t id, const std::string& name, bool local) override
    {
        link_.OnPlayerCreated(id, name, local);
    }
    void OnPlayerDestroyed(uint32_t) override { link_.OnPlayerDestroyed(); }
    void OnReceive(const uint8_t* data, size_t size) override { link_.OnReceive(data, size); }
    void OnHostAnswer(const Platform::PeerHostAnswer& answer) override
    {
        link_.WithHostSearch([&](CHostSearch& search) { search.OnHostAnswer(answer); });
    }
    void OnSearchEnded(uint32_t handle) override
    {
        link_.WithHostSearch([&](CHostSearch& search) { search.OnSearchEnded(handle); });
    }
    void OnConnectComplete(int result) override { link_.OnJoinEnded(result); }

private:
    CLanLink& link_;
};

CLanLink::CLanLink() : events_(std::make_unique<SessionEvents>(*this)) { gLink = this; }

CLanLink::~CLanLink()
{
    Close();
    if (gLink == this)
        gLink = nullptr;
}

int CLanLink::Create()
{
    Close();
    playerCount_ = 0;
    localId_ = 0;
    remoteId_ = 0;
    joinResult_ = kLanJoinPending;
    std::unique_ptr<Platform::CPeerSession> session = Platform::CreatePeerSession(*events_);
    if (!session)
        return Platform::kPeerFailed;
    auto search = std::make_unique<CHostSearch>(kLanAppId);
    search->SetPeer(session.get());
    search->SetMaxPlayers(2);
    peer_ = std::make_unique<SessionPeer>(std::move(session));
    std::lock_guard<std::mutex> hold(searchLock_);
    hostSearch_ = std::move(search);
    return Platform::kPeerOk;
}

int CLanLink::Host(const std::string& playerName, int port)
{
    if (!hostSearch_)
        return Platform::kPeerFailed;
    host_ = 1;
    hostSearch_->SetPlayerName(playerName);
    hostSearch_->SetPort(static_cast<uint32_t>(port));
    const int result = hostSearch_->Host();
    if (result == Platform::kPeerOk)
        ReleaseHostSearch();
    return result;
}

int CLanLink::EnumHosts(const std::string& hostName, int port)
{
    if (!hostSearch_)
        return 0;
    hostSearch_->SetPort(static_cast<uint32_t>(port));
    return hostSearch_->StartSearch(hostName);
}

int CLanLink::StopSearch() { return hostSearch_ ? hostSearch_->StopSearch() : 0; }

const HostList* CLanLink::LockHostList() { return hostSearch_ ? hostSearch_->LockList() : nullptr; }

void CLanLink::UnlockHostList()
{
    if (hostSearch_)
        hostSearch_->UnlockList();
}

int CLanLink::Connect(const std::string& playerName, uint32_t hostKey)
{
    if (!hostSearch_)
        return Platform::kPeerFailed;
    host_ = 0;
    joinResult_ = kLanJoinPending;
    hostSearch_->SetPlayerName(playerName);
    const int result = hostSearch_->Connect(hostKey);
    if (result == Platform::kPeerOk)
        ReleaseHostSearch();
    return result;
}

void CLanLink::ReleaseHostSearch()
{
    std::unique_ptr<CHostSearch> gone;
    {
        std::lock_guard<std::mutex> hold(searchLock_);
        gone = std::move(hostSearch_);
    }
}

int CLanLink::Close()
{
    // The search goes first: it still speaks to the session.
    ReleaseHostSearch();
    if (peer_) {
        peer_->Close();
        peer_.reset();
    }
    // Leaving takes both players out of the session, as far as this side can tell.
    playerCount_ = 0;
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.clear();
    queuedBytes_ = 0;
    overrun_ = false;
    cutShort_ = false;
    return 0;
}

std::string CLanLink::GetPlayerName(int index) const
{
    std::lock_guard<std::mutex> hold(nameLock_);
    return index == 0 || index == 1 ? names_[index] : std::string();
}

bool CLanLink::Send(const void* payload, uint32_t size)
{
    if (!peer_ || size > 0xFFFF)
        return true;
    std::vector<uint8_t> packet(kLanPacketHeader + size);
    packet[0] = kLanPacketKind;
    ByteOrder::StoreLe32(packet.data() + 1, localId_.load());
    ByteOrder::StoreLe16(packet.data() + 5, static_cast<uint16_t>(size));
    if (size != 0)
        std::memcpy(packet.data() + kLanPacketHeader, payload, size);
    peer_->SendTo(packet.data(), packet.size());
    return true;
}

std::vector<uint8_t> CLanLink::Receive()
{
    std::lock_guard<std::mutex> hold(queueLock_);
    if (queue_.empty())
        return {};
    std::vector<uint8_t> front = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= front.size();
    return front;
}

bool CLanLink::WaitForPayload(uint32_t ms)
{
    std::unique_lock<std::mutex> hold(queueLock_);
    if (!peer_)
        return !queue_.empty();
    return queued_.wait_for(hold, std::chrono::milliseconds(ms), [this] {
        return !queue_.empty() || overrun_ || cutShort_;
    }) && !queue_.empty();
}

bool CLanLink::Overrun() const
{
    std::lock_guard<std::mutex> hold(queueLock_);
    return overrun_;
}

bool CLanLink::Unreadable() const
{
    std::lock_guard<std::mutex> hold(queueLock_);
    return overrun_ || (cutShort_ && queue_.empty());
}

void CLanLink::OnPlayerCreated(uint32_t id, const std::string& name, bool local)
{
    {
        std::lock_guard<std::mutex> hold(nameLock_);
        names_[local ? 0 : 1] = name.substr(0, 255);
    }
    (local ? localId_ : remoteId_) = id;
    ++playerCount_;
}

void CLanLink::OnPlayerDestroyed() { --playerCount_; }

void CLanLink::OnReceive(const uint8_t* data, size_t size)
{
    // Anything but the game's packets is not for the link.
    if (size == 0 || data[0] != kLanPacketKind)
        return;
    std::lock_guard<std::mutex> hold(queueLock_);
    if (overrun_ || cutShort_)
        return;
    // The length field is the sender's word: never read past what arrived. A packet cut short
    // cannot be read, and what follows it no longer lines up with the duel.
    if (size < kLanPacketHeader || ByteOrder::LoadLe16(data + 5) > size - kLanPacketHeader) {
        std::fprintf(stderr,
                     "LAN link: the other side sent a packet cut short (%zu bytes); nothing more of it is "
                     "read\n",
                     size);
        cutShort_ = true;
        queued_.notify_all();
        return;
    }
    const size_t length = ByteOrder::LoadLe16(data + 5);
    if (queue_.size() >= kLanQueueLimit || queuedBytes_ + length > kLanQueueBytes) {
        // What is queued no longer matters: the duel ends with this peer.
        overrun_ = true;
        queue_.clear();
        queuedBytes_ = 0;
        return;
    }
    queue_.emplace_back(data + kLanPacketHeader, data + kLanPacketHeader + length);
    queuedBytes_ += length;
    queued_.notify_all();
}

void CLanLink::AttachPeer(std::unique_ptr<ILanPeer> peer)
{
    ReleaseHostSearch();
    peer_ = std::move(peer);
}

CLanLink* GlobalLanLink() { return gLink; }

int LanSend(const void* payload, uint32_t size)
{
    if (gLink)
        gLink->Send(payload, size);
    return 1;
}

int32_t LanReceive(uint8_t* buffer, uint32_t capacity)
{
    if (!gLink)
        return 0;
    if (gLink->Unreadable())
        return kLanUnreadable;
    const std::vector<uint8_t> block = gLink->Receive();
    if (block.size() > capacity)
        return kLanUnreadable;
    if (!block.empty())
        std::memcpy(buffer, block.data(), block.size());
    return static_cast<int32_t>(block.size());
}

int LanIsHost() { return gLink ? gLink->IsHost() : 0; }

bool LanIsConnected() { return gLink && gLink->PlayerCount() == 2; }

void LanClose()
{
    if (gLink)
        gLink->Close();
}
