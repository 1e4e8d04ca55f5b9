#include "platform/peer_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/peer_wire.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;
namespace Wire = PeerWire;

constexpr uint32_t kSearchRetryMs = 1500;
// Connecting, and the hello and welcome that follow, must be over by then.
constexpr auto kJoinTimeout = std::chrono::milliseconds(5000);
// A joiner that has not said hello by then is not a player: its connection goes, so that it
// never keeps a real one out for long.
constexpr auto kHelloTimeout = std::chrono::milliseconds(2000);
// Connections that have not said hello yet, at most: any more are turned away.
constexpr size_t kMaxPending = 4;
// A hello is a few hundred bytes; a connection that sends more before its hello is not a joiner.
constexpr size_t kMaxHelloBytes = 512;
// What one pass reads off the connection before the other work of the session gets its turn.
constexpr size_t kReadPerPass = size_t{64} << 10;
// Bytes queued for a peer that stopped reading; packets beyond it are dropped.
constexpr size_t kMaxOutgoing = size_t{1} << 20;
constexpr size_t kDatagramMax = 1024;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

sockaddr_in MakeAddress(uint32_t ip, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

bool SetOption(int fd, int level, int name)
{
    const int on = 1;
    return setsockopt(fd, level, name, &on, sizeof on) == 0;
}

bool Bind(int fd, uint16_t port)
{
    const sockaddr_in a = MakeAddress(INADDR_ANY, port);
    return bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
}

Fd TcpSocket() { return Fd(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)); }

Fd TcpListener(uint16_t port)
{
    Fd fd = TcpSocket();
    // A session hosted again soon after the last must not wait for the old one's port.
    if (!fd.Valid() || !SetOption(fd.Get(), SOL_SOCKET, SO_REUSEADDR) || !Bind(fd.Get(), port) ||
        listen(fd.Get(), 4) != 0)
        return Fd();
    return fd;
}

Fd UdpSocket(uint16_t port, bool broadcast)
{
    Fd fd(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid() || (broadcast && !SetOption(fd.Get(), SOL_SOCKET, SO_BROADCAST)) || !Bind(fd.Get(), port))
        return Fd();
    return fd;
}

bool PortInRange(uint32_t port) { return port <= 0xFFFF; }
uint16_t PortOrDefault(uint32_t port) { return static_cast<uint16_t>(port == 0 ? kPeerDefaultPort : port); }

void SendFrameNow(int fd, uint8_t type)
{
    std::vector<uint8_t> frame;
    Wire::AppendFrame(frame, type, nullptr, 0);
    [[maybe_unused]] const ssize_t sent = send(fd, frame.data(), frame.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

// A request from the caller's thread, carried out on the session's thread.
struct Command {
    enum Kind { kHost, kSearch, kStopSearch, kConnect } kind = kHost;
    Fd first;  // host: the listener; search: its socket; connect: the connection
    Fd second; // host: the socket the search's questions come to
    PeerAppId app{};
    std::string name;
    uint32_t maxPlayers = 0;
    uint16_t port = 0;
    uint32_t handle = 0;
};

// A connection: the joiner's at the host (and, until one is seated, those still to say hello),
// the host's at the joiner.
struct Connection {
    enum class State { kConnecting, kAwaitWelcome, kAwaitHello, kJoined };
    Fd fd;
    State state = State::kAwaitHello;
    std::vector<uint8_t> in, out;
    Clock::time_point deadline;
    uint32_t remoteId = 0;
    bool Joiner() const { return state == State::kConnecting || state == State::kAwaitWelcome; }
    Wire::Stage Stage() const
    {
        if (state == State::kJoined)
            return Wire::Stage::kJoined;
        return state == State::kAwaitHello ? Wire::Stage::kAwaitHello : Wire::Stage::kAwaitWelcome;
    }
};

class PosixPeerSession final : public CPeerSession {
public:
    explicit PosixPeerSession(IPeerSessionEvents& events) : events_(events), random_(std::random_device{}()) {}
    ~PosixPeerSession() override { Close(); }

    bool Start();

    uint32_t SearchRetryMs() const override { return kSearchRetryMs; }
    int Host(const PeerAppId& app, const std::string& playerName, uint32_t maxPlayers, uint32_t port) override;
    int StartSearch(const PeerAppId& app, const std::string& hostName, uint32_t port, uint32_t& handle) override;
    int StopSearch() override;
    int Connect(const PeerAppId& app, const PeerAddress& address, const std::string& playerName) override;
    void Send(const uint8_t* data, size_t size) override;
    void Close() override;

private:
    enum class Mode { kIdle, kHosting, kJoining, kClosed };

    void Push(Command command);
    void Wake();

    // The session's thread, and what only it touches.
    void Run();
    void Apply(Command& command);
    void EndSearch();
    void SendQueries();
    void AnswerQueries();
    void ReadAnswers();
    void AcceptJoiners();
    // False when the pending connection is to go (silent too long, broken, or not a joiner).
    bool ServicePending(Connection& pending);
    void Seat(Connection& pending, const Wire::Hello& hello);
    void DropExpiredPending(Clock::time_point now);
    void ServiceConnection(short revents);
    bool ReadConnection();
    bool HandleWholeFrames();
    bool WriteConnection();
    bool HandleFrame(const Wire::FrameView& frame);
    void DropConnection(int result);
    uint32_t NewId();

    IPeerSessionEvents& events_;

    // The caller's thread.
    Mode mode_ = Mode::kIdle;
    bool searching_ = false;
    uint32_t lastHandle_ = 0;

    // Handed from the caller's thread to the session's.
    std::mutex lock_;
    std::vector<Command> commands_;
    std::vector<uint8_t> outgoing_; // data frames for the other player
    bool stop_ = false;
    Fd wakeRead_, wakeWrite_;
    std::thread thread_;

    // The session's thread only.
    std::mt19937 random_;
    PeerAppId app_{};
    std::string localName_;
    uint32_t localId_ = 0;
    Fd listener_, hostUdp_;
    uint16_t hostPort_ = 0;
    uint32_t maxPlayers_ = 2;
    PeerInstanceId instance_{};
    Fd searchUdp_;
    PeerAppId searchApp_{};
    std::string searchHost_;
    uint16_t searchPort_ = 0;
    uint32_t searchHandle_ = 0;
    std::vector<sockaddr_in> targets_;
    Clock::time_point nextQuery_;
    std::optional<Connection> conn_;  // the joined one at the host, the join at the joiner
    std::vector<Connection> pending_; // the host's connections that have not said hello yet
};

bool PosixPeerSession::Start()
{
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    wakeRead_ = Fd(ends[0]);
    wakeWrite_ = Fd(ends[1]);
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void PosixPeerSession::Push(Command command)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        commands_.push_back(std::move(command));
    }
    Wake();
}

void PosixPeerSession::Wake()
{
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = write(wakeWrite_.Get(), &byte, 1);
}

int PosixPeerSession::Host(const PeerAppId& app, const std::string& playerName, uint32_t maxPlayers, uint32_t port)
{
    if (mode_ != Mode::kIdle || !PortInRange(port))
        return kPeerFailed;
    Command c;
    c.kind = Command::kHost;
    c.port = PortOrDefault(port);
    c.first = TcpListener(c.port);
    c.second = UdpSocket(c.port, false);
    if (!c.first.Valid() || !c.second.Valid())
        return kPeerFailed;
    c.app = app;
    c.name = playerName.substr(0, kPeerMaxName);
    c.maxPlayers = maxPlayers == 0 || maxPlayers > 2 ? 2 : maxPlayers;
    Push(std::move(c));
    mode_ = Mode::kHosting;
    return kPeerOk;
}

int PosixPeerSession::StartSearch(const PeerAppId& app, const std::string& hostName, uint32_t port, uint32_t& handle)
{
    if (mode_ == Mode::kClosed || !PortInRange(port))
        return kPeerFailed;
    Command c;
    c.kind = Command::kSearch;
    c.first = UdpSocket(0, true);
    if (!c.first.Valid())
        return kPeerFailed;
    c.app = app;
    c.name = hostName;
    c.port = PortOrDefault(port);
    c.handle = handle = ++lastHandle_;
    Push(std::move(c));
    searching_ = true;
    return kPeerOk;
}

int PosixPeerSession::StopSearch()
{
    if (mode_ == Mode::kClosed || !searching_)
        return kPeerNotFound;
    Command c;
    c.kind = Command::kStopSearch;
    Push(std::move(c));
    searching_ = false;
    return kPeerOk;
}

int PosixPeerSession::Connect(const PeerAppId& app, const PeerAddress& address, const std::string& playerName)
{
    if (mode_ != Mode::kIdle)
        return kPeerFailed;
    Command c;
    c.kind = Command::kConnect;
    c.first = TcpSocket();
    if (!c.first.Valid())
        return kPeerFailed;
    SetOption(c.first.Get(), IPPROTO_TCP, TCP_NODELAY);
    const sockaddr_in a = MakeAddress(address.ip, address.port);
    if (connect(c.first.Get(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS)
        return kPeerFailed;
    c.app = app;
    c.name = playerName.substr(0, kPeerMaxName);
    Push(std::move(c));
    mode_ = Mode::kJoining;
    return kPeerOk;
}

void PosixPeerSession::Send(const uint8_t* data, size_t size)
{
    if (mode_ == Mode::kClosed || size > kPeerMaxPacket)
        return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (outgoing_.size() + Wire::kFrameHeader + size > kMaxOutgoing)
            return;
        Wire::AppendFrame(outgoing_, Wire::kFrameData, data, size);
    }
    Wake();
}

void PosixPeerSession::Close()
{
    if (mode_ == Mode::kClosed)
        return;
    mode_ = Mode::kClosed;
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    if (thread_.joinable()) {
        Wake();
        thread_.join();
    }
}

void PosixPeerSession::Run()
{
    std::vector<pollfd> fds;
    for (;;) {
        std::vector<Command> commands;
        std::vector<uint8_t> outgoing;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stop_)
                break;
            commands.swap(commands_);
            outgoing.swap(outgoing_);
        }
        for (Command& c : commands)
            Apply(c);
        // Packets sent before the other player is in have nobody to go to.
        if (!outgoing.empty() && conn_ && conn_->state == Connection::State::kJoined &&
            conn_->out.size() + outgoing.size() <= kMaxOutgoing)
            conn_->out.insert(conn_->out.end(), outgoing.begin(), outgoing.end());
        if (conn_ && !conn_->out.empty() && conn_->state != Connection::State::kConnecting && !WriteConnection())
            DropConnection(kPeerFailed);

        Clock::time_point now = Clock::now();
        if (conn_ && conn_->state != Connection::State::kJoined && now >= conn_->deadline)
            DropConnection(kPeerFailed);
        DropExpiredPending(now);
        if (searchUdp_.Valid() && now >= nextQuery_)
            SendQueries();

        fds.clear();
        fds.push_back({wakeRead_.Get(), POLLIN, 0});
        const auto add = [&fds](const Fd& fd, short events) {
            if (!fd.Valid())
                return -1;
            fds.push_back({fd.Get(), events, 0});
            return static_cast<int>(fds.size()) - 1;
        };
        const int listenAt = add(listener_, POLLIN);
        const int hostUdpAt = add(hostUdp_, POLLIN);
        const int searchAt = add(searchUdp_, POLLIN);
        int connAt = -1;
        Clock::time_point wakeAt = Clock::time_point::max();
        if (searchUdp_.Valid())
            wakeAt = nextQuery_;
        if (conn_) {
            const bool wantsOut = conn_->state == Connection::State::kConnecting || !conn_->out.empty();
            connAt = add(conn_->fd, static_cast<short>(POLLIN | (wantsOut ? POLLOUT : 0)));
            if (conn_->state != Connection::State::kJoined)
                wakeAt = std::min(wakeAt, conn_->deadline);
        }
        const int pendingAt = static_cast<int>(fds.size());
        for (const Connection& p : pending_) {
            add(p.fd, POLLIN);
            wakeAt = std::min(wakeAt, p.deadline);
        }
        int timeout = -1;
        if (wakeAt != Clock::time_point::max()) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count();
            timeout = static_cast<int>(std::clamp<long long>(ms + 1, 0, 60000));
        }
        if (poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (read(wakeRead_.Get(), drain, sizeof drain) > 0) {
            }
        }
        if (listenAt >= 0 && fds[listenAt].revents)
            AcceptJoiners();
        if (hostUdpAt >= 0 && fds[hostUdpAt].revents)
            AnswerQueries();
        if (searchAt >= 0 && fds[searchAt].revents)
            ReadAnswers();
        if (connAt >= 0 && conn_ && fds[connAt].revents)
            ServiceConnection(fds[connAt].revents);
        // Accepting above only appends, so the pending connections polled come first. A seated
        // joiner has closed the others.
        const size_t polled = fds.size() - static_cast<size_t>(pendingAt);
        for (size_t i = 0; i < polled && i < pending_.size(); ++i)
            if (pending_[i].fd.Valid() && fds[static_cast<size_t>(pendingAt) + i].revents &&
                !ServicePending(pending_[i]))
                pending_[i].fd.Reset();
        std::erase_if(pending_, [](const Connection& p) { return !p.fd.Valid(); });
    }
    // Leaving reports nothing: whoever closed the session knows.
    conn_.reset();
    pending_.clear();
    listener_.Reset();
    hostUdp_.Reset();
    searchUdp_.Reset();
}

void PosixPeerSession::Apply(Command& c)
{
    switch (c.kind) {
    case Command::kHost:
        listener_ = std::move(c.first);
        hostUdp_ = std::move(c.second);
        hostPort_ = c.port;
        app_ = c.app;
        localName_ = c.name;
        maxPlayers_ = c.maxPlayers;
        for (uint8_t& b : instance_)
            b = static_cast<uint8_t>(random_());
        localId_ = NewId();
        events_.OnPlayerCreated(localId_, localName_, true);
        break;
    case Command::kSearch:
        EndSearch();
        searchUdp_ = std::move(c.first);
        searchApp_ = c.app;
        searchHost_ = c.name;
        searchPort_ = c.port;
        searchHandle_ = c.handle;
        targets_.clear();
        nextQuery_ = Clock::now();
        break;
    case Command::kStopSearch: EndSearch(); break;
    case Command::kConnect:
        app_ = c.app;
        localName_ = c.name;
        conn_.emplace();
        conn_->fd = std::move(c.first);
        conn_->state = Connection::State::kConnecting;
        conn_->deadline = Clock::now() + kJoinTimeout;
        break;
    }
}

void PosixPeerSession::EndSearch()
{
    if (!searchUdp_.Valid())
        return;
    searchUdp_.Reset();
    events_.OnSearchEnded(searchHandle_);
}

void PosixPeerSession::SendQueries()
{
    nextQuery_ = Clock::now() + std::chrono::milliseconds(kSearchRetryMs);
    if (targets_.empty()) {
        if (searchHost_.empty()) {
            // The broadcast does not always come back to this machine; ask it directly too.
            targets_.push_back(MakeAddress(INADDR_BROADCAST, searchPort_));
            targets_.push_back(MakeAddress(INADDR_LOOPBACK, searchPort_));
        } else {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_DGRAM;
            addrinfo* found = nullptr;
            // A name that does not resolve now is tried again at the next round.
            if (getaddrinfo(searchHost_.c_str(), nullptr, &hints, &found) == 0) {
                for (const addrinfo* a = found; a; a = a->ai_next) {
                    if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in))
                        continue;
                    sockaddr_in target = *reinterpret_cast<const sockaddr_in*>(a->ai_addr);
                    target.sin_port = htons(searchPort_);
                    targets_.push_back(target);
                }
                freeaddrinfo(found);
            }
        }
    }
    const std::vector<uint8_t> query = Wire::EncodeQuery(searchApp_);
    for (const sockaddr_in& t : targets_)
        sendto(searchUdp_.Get(), query.data(), query.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&t),
               sizeof t);
}

// Hands every datagram waiting on fd, with its IPv4 sender, to take.
template <class Take>
void EachDatagram(int fd, Take&& take)
{
    uint8_t buffer[kDatagramMax];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (n < 0)
            return;
        if (fromSize == sizeof from && from.sin_family == AF_INET)
            take(buffer, static_cast<size_t>(n), from);
    }
}

void PosixPeerSession::AnswerQueries()
{
    Wire::Answer session;
    session.app = app_;
    session.instance = instance_;
    session.port = hostPort_;
    session.currentPlayers = conn_ && conn_->state == Connection::State::kJoined ? 2 : 1;
    session.maxPlayers = static_cast<uint8_t>(maxPlayers_);
    session.sessionName = localName_;
    EachDatagram(hostUdp_.Get(), [&](const uint8_t* data, size_t size, const sockaddr_in& from) {
        const std::vector<uint8_t> reply = Wire::ReplyToQuery(data, size, session);
        if (!reply.empty())
            sendto(hostUdp_.Get(), reply.data(), reply.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&from),
                   sizeof from);
    });
}

void PosixPeerSession::ReadAnswers()
{
    EachDatagram(searchUdp_.Get(), [this](const uint8_t* data, size_t size, const sockaddr_in& from) {
        PeerHostAnswer found;
        if (Wire::ReadHostAnswer(data, size, searchApp_, ntohl(from.sin_addr.s_addr), found))
            events_.OnHostAnswer(found);
    });
}

void PosixPeerSession::AcceptJoiners()
{
    for (;;) {
        Fd fd(accept4(listener_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.Valid())
            return;
        // Two players at most: whoever comes while the other seat is taken is turned away at
        // once, and so is anyone beyond the few still to say hello.
        if (conn_ || maxPlayers_ < 2 || pending_.size() >= kMaxPending) {
            SendFrameNow(fd.Get(), Wire::kFrameRefuse);
            continue;
        }
        SetOption(fd.Get(), IPPROTO_TCP, TCP_NODELAY);
        Connection& pending = pending_.emplace_back();
        pending.fd = std::move(fd);
        pending.state = Connection::State::kAwaitHello;
        pending.deadline = Clock::now() + kHelloTimeout;
    }
}

void PosixPeerSession::DropExpiredPending(Clock::time_point now)
{
    std::erase_if(pending_, [now](const Connection& p) {
        if (now < p.deadline)
            return false;
        std::fprintf(stderr, "LAN session: a connection that did not say who it is in time is closed\n");
        return true;
    });
}

bool PosixPeerSession::ServicePending(Connection& pending)
{
    uint8_t chunk[kMaxHelloBytes];
    const ssize_t n = recv(pending.fd.Get(), chunk, sizeof chunk, 0);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (n == 0)
        return false;
    if (pending.in.size() + static_cast<size_t>(n) > kMaxHelloBytes) {
        std::fprintf(stderr, "LAN session: a connection that is no player of this game is turned away\n");
        return false;
    }
    pending.in.insert(pending.in.end(), chunk, chunk + n);
    Wire::FrameView frame;
    size_t used = 0;
    const Wire::Cut cut = Wire::CutFrame(pending.in.data(), pending.in.size(), frame, used);
    if (cut == Wire::Cut::kNeedMore)
        return true;
    Wire::Hello hello;
    Wire::Welcome unused;
    const Wire::Verdict verdict =
        cut == Wire::Cut::kBad ? Wire::Verdict::kBad : Wire::ReadFrame(pending.Stage(), frame, app_, hello, unused);
    if (verdict == Wire::Verdict::kOtherApp)
        SendFrameNow(pending.fd.Get(), Wire::kFrameRefuse);
    if (verdict != Wire::Verdict::kHello || conn_) {
        if (verdict != Wire::Verdict::kHello)
            std::fprintf(stderr, "LAN session: a connection that is no player of this game is turned away\n");
        return false;
    }
    pending.in.erase(pending.in.begin(), pending.in.begin() + static_cast<std::ptrdiff_t>(used));
    Seat(pending, hello);
    return false;
}

// The first joiner to say a proper hello takes the seat; the others still waiting are turned
// away.
void PosixPeerSession::Seat(Connection& pending, const Wire::Hello& hello)
{
    conn_.emplace(std::move(pending));
    conn_->remoteId = NewId();
    Wire::Welcome welcome;
    welcome.hostId = localId_;
    welcome.joinerId = conn_->remoteId;
    welcome.hostName = localName_;
    const std::vector<uint8_t> body = Wire::EncodeWelcome(welcome);
    Wire::AppendFrame(conn_->out, Wire::kFrameWelcome, body.data(), body.size());
    conn_->state = Connection::State::kJoined;
    for (Connection& other : pending_) {
        if (other.fd.Valid())
            SendFrameNow(other.fd.Get(), Wire::kFrameRefuse);
        other.fd.Reset();
    }
    events_.OnPlayerCreated(conn_->remoteId, hello.name, false);
}

void PosixPeerSession::ServiceConnection(short revents)
{
    if (conn_->state == Connection::State::kConnecting) {
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(conn_->fd.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            DropConnection(kPeerNotFound);
            return;
        }
        if (!(revents & POLLOUT))
            return;
        Wire::Hello hello;
        hello.app = app_;
        hello.name = localName_;
        const std::vector<uint8_t> body = Wire::EncodeHello(hello);
        Wire::AppendFrame(conn_->out, Wire::kFrameHello, body.data(), body.size());
        conn_->state = Connection::State::kAwaitWelcome;
    }
    if ((revents & (POLLIN | POLLHUP | POLLERR)) && !ReadConnection())
        return;
    if (conn_ && !conn_->out.empty() && !WriteConnection())
        DropConnection(kPeerFailed);
}

// False when the connection was dropped.
bool PosixPeerSession::ReadConnection()
{
    uint8_t chunk[16384];
    bool ended = false;
    for (size_t taken = 0;;) {
        const ssize_t n = recv(conn_->fd.Get(), chunk, sizeof chunk, 0);
        if (n > 0) {
            conn_->in.insert(conn_->in.end(), chunk, chunk + n);
            taken += static_cast<size_t>(n);
            // A flooding peer gets one pass's share; the rest waits for the next poll.
            if (static_cast<size_t>(n) == sizeof chunk && taken < kReadPerPass)
                continue;
            break;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == EINTR)
            continue;
        ended = true;
        break;
    }
    // Whole frames that came before the end still count.
    if (!HandleWholeFrames())
        return false;
    if (!ended)
        return true;
    // A frame begun and never finished is as unreadable as a broken one.
    if (!conn_->in.empty())
        std::fprintf(stderr,
                     "LAN session: the other side left in the middle of a frame (%zu bytes of it came); it "
                     "is not read\n",
                     conn_->in.size());
    DropConnection(conn_->state == Connection::State::kAwaitWelcome ? kPeerRefused : kPeerFailed);
    return false;
}

// False when the connection was dropped.
bool PosixPeerSession::HandleWholeFrames()
{
    size_t offset = 0;
    for (;;) {
        Wire::FrameView frame;
        size_t used = 0;
        const Wire::Cut cut = Wire::CutFrame(conn_->in.data() + offset, conn_->in.size() - offset, frame, used);
        if (cut == Wire::Cut::kNeedMore)
            break;
        if (cut == Wire::Cut::kBad || !HandleFrame(frame)) {
            std::fprintf(stderr, "LAN session: the other side sent what is not a frame of this game; it is cut off\n");
            DropConnection(kPeerFailed);
            return false;
        }
        if (!conn_)
            return false;
        offset += used;
    }
    conn_->in.erase(conn_->in.begin(), conn_->in.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

// False when the connection failed.
bool PosixPeerSession::WriteConnection()
{
    size_t done = 0;
    while (done < conn_->out.size()) {
        const ssize_t n = send(conn_->fd.Get(), conn_->out.data() + done, conn_->out.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        return false;
    }
    conn_->out.erase(conn_->out.begin(), conn_->out.begin() + static_cast<std::ptrdiff_t>(done));
    return true;
}

// False for a frame that has no place in the connection's state.
bool PosixPeerSession::HandleFrame(const Wire::FrameView& frame)
{
    Wire::Hello unused;
    Wire::Welcome welcome;
    switch (Wire::ReadFrame(conn_->Stage(), frame, app_, unused, welcome)) {
    case Wire::Verdict::kRefused: DropConnection(kPeerRefused); return true;
    case Wire::Verdict::kWelcome:
        localId_ = welcome.joinerId;
        conn_->remoteId = welcome.hostId;
        conn_->state = Connection::State::kJoined;
        events_.OnPlayerCreated(localId_, localName_, true);
        events_.OnPlayerCreated(welcome.hostId, welcome.hostName, false);
        events_.OnConnectComplete(kPeerOk);
        return true;
    case Wire::Verdict::kData: events_.OnReceive(frame.body, frame.size); return true;
    default: return false;
    }
}

void PosixPeerSession::DropConnection(int result)
{
    if (!conn_)
        return;
    const bool joiner = conn_->Joiner();
    const bool joined = conn_->state == Connection::State::kJoined;
    const uint32_t remoteId = conn_->remoteId;
    conn_.reset();
    if (joined)
        events_.OnPlayerDestroyed(remoteId);
    else if (joiner)
        events_.OnConnectComplete(result);
}

uint32_t PosixPeerSession::NewId()
{
    uint32_t id;
    do
        id = static_cast<uint32_t>(random_());
    while (id == 0 || id == localId_);
    return id;
}

} // namespace

std::unique_ptr<CPeerSession> CreatePeerSession(IPeerSessionEvents& events)
{
    auto session = std::make_unique<PosixPeerSession>(events);
    if (!session->Start())
        return nullptr;
    return session;
}

} // namespace Platform
