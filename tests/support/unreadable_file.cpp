#include "support/unreadable_file.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

namespace {

constexpr unsigned kBypassBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

int g_scopes = 0;
unsigned g_droppedBits = 0;

bool SetEffective(bool bypass)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    if (bypass) {
        data[0].effective |= g_droppedBits;
    } else {
        g_droppedBits = data[0].effective & kBypassBits;
        data[0].effective &= ~kBypassBits;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// Sets the path's permission bits for a scope that cannot bypass them; the old bits.
unsigned Restrict(const std::string& path, unsigned mode)
{
    unsigned old = 0;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        old = st.st_mode & 07777;
    ::chmod(path.c_str(), mode);
    if (g_scopes++ == 0)
        SetEffective(false);
    return old;
}

void Unrestrict(const std::string& path, unsigned mode)
{
    if (--g_scopes == 0)
        SetEffective(true);
    ::chmod(path.c_str(), mode);
}

} // namespace

UnreadableFile::UnreadableFile(const std::string& path) : path_(path), mode_(Restrict(path, 0)) {}

UnreadableFile::~UnreadableFile() { Unrestrict(path_, mode_); }

bool UnreadableFile::Holds() const
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

ReadOnlyFolder::ReadOnlyFolder(const std::string& path) : path_(path), mode_(Restrict(path, 0555)) {}

ReadOnlyFolder::~ReadOnlyFolder() { Unrestrict(path_, mode_); }

bool ReadOnlyFolder::Holds() const
{
    const std::string probe = path_ + "/.probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

} // namespace TestSupport
