#include "net/lan_link.h"

#include <cstring>

#include "core/byte_order.h"

namespace {
CLanLink* gLink = nullptr;
} // namespace

CLanLink::CLanLink() { gLink = this; }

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
    return 0;
}

int CLanLink::Host(const std::string&, int)
{
    host_ = 1;
    return 1;
}
int CLanLink::EnumHosts(const std::string&, int) { return 0; }
int CLanLink::StopSearch() { return 0; }
int CLanLink::Connect(const std::string&, uint32_t)
{
    host_ = 0;
    return 1;
}

int CLanLink::Close()
{
    if (peer_) {
        peer_->Close();
        peer_.reset();
    }
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.clear();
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
    return front;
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
    if (size < kLanPacketHeader || data[0] != kLanPacketKind)
        return;
    const size_t length = ByteOrder::LoadLe16(data + 5);
    // The length field is the sender's word: never read past what arrived.
    if (length > size - kLanPacketHeader)
        return;
    std::vector<uint8_t> payload(data + kLanPacketHeader, data + kLanPacketHeader + length);
    std::lock_guard<std::mutex> hold(queueLock_);
    queue_.push_back(std::move(payload));
}

void CLanLink::AttachPeer(std::unique_ptr<ILanPeer> peer) { peer_ = std::move(peer); }

CLanLink* GlobalLanLink() { return gLink; }

int LanSend(const void* payload, uint32_t size)
{
    if (gLink)
        gLink->Send(payload, size);
    return 1;
}

uint32_t LanReceive(uint8_t* buffer, uint32_t capacity)
{
    if (!gLink)
        return 0;
    const std::vector<uint8_t> block = gLink->Receive();
    if (block.empty() || block.size() > capacity)
        return 0;
    std::memcpy(buffer, block.data(), block.size());
    return static_cast<uint32_t>(block.size());
}

int LanIsHost() { return gLink ? gLink->IsHost() : 0; }

bool LanIsConnected() { return gLink && gLink->PlayerCount() == 2; }

void LanClose()
{
    if (gLink)
        gLink->Close();
}
