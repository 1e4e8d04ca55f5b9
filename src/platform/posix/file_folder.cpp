#include "platform/file_folder.h"

#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace Platform {

struct FolderListing {
    DIR* dir;
    std::string path;
};

FolderListingHandle FolderOpen(const std::string& path)
{
    std::string resolved = ResolvePath(path.empty() ? "." : path);
    DIR* dir = ::opendir(resolved.c_str());
    return FolderListingHandle(dir ? new FolderListing{dir, resolved} : nullptr);
}

bool FolderNext(FolderListing* listing, FolderEntry& entry)
{
    const dirent* e = ::readdir(listing->dir);
    if (!e)
        return false;
    entry.name = e->d_name;
    if (e->d_type == DT_DIR || e->d_type == DT_REG) {
        entry.isFolder = e->d_type == DT_DIR;
    } else {
        // Links and file systems that do not report the type: ask for the target's kind.
        struct stat st;
        std::string full = listing->path + "/" + entry.name;
        entry.isFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return true;
}

void FolderListingCloser::operator()(FolderListing* listing) const
{
    if (!listing)
        return;
    ::closedir(listing->dir);
    delete listing;
}

bool FolderCreate(const std::string& path) { return !path.empty() && ::mkdir(ResolvePath(path).c_str(), 0777) == 0; }

std::string CurrentFolder()
{
    std::string buffer(256, '\0');
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

namespace {
constexpr char kUniqueDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kUniqueLength = 6;
} // namespace

int CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    std::string base = ResolvePath(folder.empty() ? "." : folder);
    if (base.back() != '/')
        base += '/';
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned value = rd() ^ (counter++ * 2654435761u);
        std::string name = prefix;
        for (std::size_t i = 0; i < kUniqueLength; ++i, value /= 36)
            name += kUniqueDigits[value % 36];
        std::string candidate = base + name;
        // 0666 lets the umask decide, as for any file the program creates directly.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            path = candidate;
            return 0;
        }
        if (errno != EEXIST)
            return 2;
    }
    return 2;
}

bool IsUniqueFileName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] == '\0' || !std::strchr(kUniqueDigits, name[i]))
            return false;
    }
    return true;
}

} // namespace Platform
