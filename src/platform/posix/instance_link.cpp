#include "platform/instance_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/user.h"

namespace Platform {

namespace {

constexpr char kRequest = 'A';
constexpr char kAcknowledge = 'K';
// How long the running copy waits for a connected peer's request before dropping it; the
// frame it is polled in waits no longer.
constexpr uint32_t kPeerWaitMs = 20;

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int StreamSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// Waits for the descriptor to be ready for `events`; false at the time-out.
bool WaitReady(int fd, short events, uint32_t timeoutMs)
{
    pollfd p{fd, events, 0};
    int rc;
    while ((rc = poll(&p, 1, static_cast<int>(timeoutMs))) < 0 && errno == EINTR) {
    }
    return rc > 0;
}

} // namespace

std::string ModulePath()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string InstanceSocketPath(const std::string& name)
{
    const std::string dir = RuntimeDir();
    if (dir.empty())
        return {};
    std::string path = dir + "/" + RuntimeFileName("varkel-instance-", name, ".sock");
    sockaddr_un address;
    if (path.size() >= sizeof address.sun_path) {
        char hashed[64];
        std::snprintf(hashed, sizeof hashed, "varkel-instance-%016llx.sock",
                      static_cast<unsigned long long>(RuntimeNameHash(name)));
        path = dir + "/" + hashed;
    }
    return path;
}

InstanceListener::~InstanceListener() { Close(); }

bool InstanceListener::Listen(const std::string& name)
{
    Close();
    const std::string path = InstanceSocketPath(name);
    sockaddr_un address;
    if (!FillAddress(path, address))
        return false;
    const int fd = StreamSocket();
    if (fd < 0)
        return false;
    // The caller holds the instance lock, so a socket file here was left by a copy that died.
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
        fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    chmod(path.c_str(), 0600);
    fd_ = fd;
    path_ = path;
    return true;
}

int InstanceListener::Poll()
{
    if (fd_ < 0)
        return 0;
    int answered = 0;
    for (;;) {
        const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            break;
        char request = 0;
        // A request is one byte; a peer that sends nothing promptly is dropped.
        if (WaitReady(peer, POLLIN, kPeerWaitMs) && read(peer, &request, 1) == 1 && request == kRequest) {
            const char ack = kAcknowledge;
            if (send(peer, &ack, 1, MSG_NOSIGNAL) == 1)
                ++answered;
        }
        close(peer);
    }
    return answered;
}

void InstanceListener::Close()
{
    if (fd_ < 0)
        return;
    close(fd_);
    unlink(path_.c_str());
    fd_ = -1;
    path_.clear();
}

int RequestActivation(const std::string& name, uint32_t timeoutMs)
{
    sockaddr_un address;
    if (!FillAddress(InstanceSocketPath(name), address))
        return 1;
    const int fd = StreamSocket();
    if (fd < 0)
        return 1;
    int result = 1;
    const char request = kRequest;
    char answer = 0;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, &request, 1, MSG_NOSIGNAL) == 1 && WaitReady(fd, POLLIN, timeoutMs) && read(fd, &answer, 1) == 1 &&
        answer == kAcknowledge)
        result = 0;
    close(fd);
    return result;
}

} // namespace Platform
