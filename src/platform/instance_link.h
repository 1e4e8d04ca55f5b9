#pragma once
#include <cstdint>
#include <string>

// How a second start of the game reaches the copy already running: the first copy listens on a
// local socket in the user's runtime folder, named after its instance name; a second copy sends
// one request there and the first copy, when it next looks, brings its window forward.
namespace Platform {

// The running program's own path (the executable), or empty when it cannot be read.
std::string ModulePath();

// The socket's path for an instance name: the runtime folder and a file name made from the
// name, or from a hash of it when the name would not fit a socket address. Empty without a
// runtime folder.
std::string InstanceSocketPath(const std::string& name);

// The first copy's end of the link.
class InstanceListener {
public:
    InstanceListener() = default;
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Listens under the name; a socket file left by a copy that died is replaced. False when
    // no socket could be made.
    bool Listen(const std::string& name);
    // Answers every request waiting, without blocking: the number answered.
    int Poll();
    void Close();
    bool IsListening() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The second copy's call: 0 when the first copy acknowledged the request, 1 otherwise (nothing
// listening, refused, or no answer within timeoutMs).
int RequestActivation(const std::string& name, uint32_t timeoutMs);

} // namespace Platform
