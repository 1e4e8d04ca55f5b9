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

} // namespace

UnreadableFile::UnreadableFile(const std::string& path) : path_(path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        mode_ = st.st_mode & 07777;
    ::chmod(path.c_str(), 0);
    if (g_scopes++ == 0)
        SetEffective(false);
}

UnreadableFile::~UnreadableFile()
{
    if (--g_scopes == 0)
        SetEffective(true);
    ::chmod(path_.c_str(), mode_);
}

bool UnreadableFile::Holds() const
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

} // namespace TestSupport
