#pragma once
// A folder of this process's own under the system's temporary folder, for fuzz targets whose
// readers take file names: "<temp>/<tag>/<pid>". Folders that stopped runs left there (their
// process is gone) are removed when it is first asked for, and the process removes its own
// when it exits, so a run that is stopped leaves nothing behind for long.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace FuzzScratch {

inline std::filesystem::path& OwnFolder()
{
    static std::filesystem::path own;
    return own;
}

inline void RemoveOwnFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(OwnFolder(), ec);
}

inline const std::filesystem::path& Folder(const char* tag)
{
    namespace fs = std::filesystem;
    static const fs::path folder = [tag] {
        const fs::path parent = fs::temp_directory_path() / tag;
        std::error_code ec;
        fs::create_directories(parent, ec);
        for (const auto& entry : fs::directory_iterator(parent, ec)) {
            const long pid = std::strtol(entry.path().filename().c_str(), nullptr, 10);
            if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ec);
        }
        const fs::path own = parent / std::to_string(getpid());
        fs::remove_all(own, ec);
        fs::create_directories(own, ec);
        OwnFolder() = own;
        std::atexit(RemoveOwnFolder);
        return own;
    }();
    return folder;
}

// The folder of Folder(tag) with whatever an earlier run left in it removed.
inline const std::filesystem::path& EmptyFolder(const char* tag)
{
    const std::filesystem::path& folder = Folder(tag);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return folder;
}

inline void Write(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

} // namespace FuzzScratch
