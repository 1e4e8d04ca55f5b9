#pragma once
// Doubles and helpers for tests of peer sessions and what runs over them: a recorder of a
// session's events, a session that only records what it is asked, a free loopback port, a raw
// socket standing in for a misbehaving machine and a wait with a deadline. Header only; tests
// include POSIX freely.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/peer_session.h"

namespace TestSupport {

// Polls cond every millisecond until it holds or timeoutMs has passed; its last answer.
inline bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end)
            return cond();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port that nothing on this machine uses for TCP or UDP right now.
inline uint16_t FreeLoopbackPort()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int tcp = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof a;
        uint16_t port = 0;
        if (tcp >= 0 && bind(tcp, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(tcp, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
            const int udp = socket(AF_INET, SOCK_DGRAM, 0);
            if (udp >= 0 && bind(udp, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                port = ntohs(a.sin_port);
            if (udp >= 0)
                close(udp);
        }
        if (tcp >= 0)
            close(tcp);
        if (port != 0)
            return port;
    }
    return 0;
}

inline constexpr uint32_t kLoopbackIp = 0x7F000001;

// A raw socket standing in for a misbehaving machine.
class RawSocket {
public:
    explicit RawSocket(int type) : fd_(socket(AF_INET, type, 0)) {}
    ~RawSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int Fd() const { return fd_; }
    bool ConnectTo(uint16_t port)
    {
        const sockaddr_in a = Loopback(port);
        return connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    bool SendAll(const std::vector<uint8_t>& bytes)
    {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Bytes until the other side closes (or 3 s pass).
    std::vector<uint8_t> ReadToEnd()
    {
        timeval t{3, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        std::vector<uint8_t> all;
        uint8_t chunk[512];
        ssize_t n;
        while ((n = recv(fd_, chunk, sizeof chunk, 0)) > 0)
            all.insert(all.end(), chunk, chunk + n);
        // A close with bytes still unread ends in a reset rather than an orderly end.
        closedByPeer = n == 0 || (n < 0 && errno == ECONNRESET);
        return all;
    }
    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(kLoopbackIp);
        a.sin_port = htons(port);
        return a;
    }
    bool closedByPeer = false;

private:
    int fd_;
};

// Everything a session reports, kept in order under a lock.
class RecordingPeerEvents final : public Platform::IPeerSessionEvents {
public:
    struct Player {
        uint32_t id;
        std::string name;
        bool local;
    };

    void OnPlayerCreated(uint32_t id, const std::string& name, bool local) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        created_.push_back({id, name, local});
    }
    void OnPlayerDestroyed(uint32_t id) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        destroyed_.push_back(id);
    }
    void OnReceive(const uint8_t* data, size_t size) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        packets_.emplace_back(data, data + size);
    }
    void OnHostAnswer(const Platform::PeerHostAnswer& answer) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        answers_.push_back(answer);
    }
    void OnSearchEnded(uint32_t handle) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        searchesEnded_.push_back(handle);
    }
    void OnConnectComplete(int result) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        connectResults_.push_back(result);
    }

    std::vector<Player> Created() const { return Copy(created_); }
    std::vector<uint32_t> Destroyed() const { return Copy(destroyed_); }
    std::vector<std::vector<uint8_t>> Packets() const { return Copy(packets_); }
    std::vector<Platform::PeerHostAnswer> Answers() const { return Copy(answers_); }
    std::vector<uint32_t> SearchesEnded() const { return Copy(searchesEnded_); }
    std::vector<int> ConnectResults() const { return Copy(connectResults_); }

private:
    template <class T>
    T Copy(const T& v) const
    {
        std::lock_guard<std::mutex> hold(lock_);
        return v;
    }

    mutable std::mutex lock_;
    std::vector<Player> created_;
    std::vector<uint32_t> destroyed_;
    std::vector<std::vector<uint8_t>> packets_;
    std::vector<Platform::PeerHostAnswer> answers_;
    std::vector<uint32_t> searchesEnded_;
    std::vector<int> connectResults_;
};

// A session that does nothing but remember what it was asked, answering with `result`.
class RecordingPeerSession final : public Platform::CPeerSession {
public:
    struct Call {
        std::string what; // "host", "search", "stop", "connect"
        Platform::PeerAppId app{};
        std::string name;
        uint32_t maxPlayers = 0;
        uint32_t port = 0;
        Platform::PeerAddress address;
    };

    uint32_t SearchRetryMs() const override { return retryMs; }
    int Host(const Platform::PeerAppId& app, const std::string& playerName, uint32_t maxPlayers, uint32_t port) override
    {
        calls.push_back({"host", app, playerName, maxPlayers, port, {}});
        return result;
    }
    int StartSearch(const Platform::PeerAppId& app, const std::string& hostName, uint32_t port,
                    uint32_t& handle) override
    {
        calls.push_back({"search", app, hostName, 0, port, {}});
        // As a session does: a refused search gets no handle, and the running one goes on.
        if (result == Platform::kPeerOk)
            handle = ++lastHandle;
        return result;
    }
    int StopSearch() override
    {
        calls.push_back({"stop", {}, {}, 0, 0, {}});
        return result;
    }
    int Connect(const Platform::PeerAppId& app, const Platform::PeerAddress& address,
                const std::string& playerName) override
    {
        calls.push_back({"connect", app, playerName, 0, 0, address});
        return result;
    }
    void Send(const uint8_t*, size_t) override {}
    void Close() override {}

    int Count(const std::string& what) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.what == what;
        return n;
    }

    uint32_t retryMs = 100;
    int result = Platform::kPeerOk;
    uint32_t lastHandle = 0;
    std::vector<Call> calls;
};

} // namespace TestSupport
