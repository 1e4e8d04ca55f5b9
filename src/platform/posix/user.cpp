#include "platform/user.h"

#include <cstdio>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace Platform {

namespace {

bool PasswordEntry(std::string* name, std::string* home)
{
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int rc;
    while ((rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !found)
        return false;
    if (name)
        *name = found->pw_name ? found->pw_name : "";
    if (home)
        *home = found->pw_dir ? found->pw_dir : "";
    return true;
}

std::string AbsoluteEnv(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

bool UserName(std::string& out)
{
    std::string name;
    if (!PasswordEntry(&name, nullptr) || name.empty())
        return false;
    out = name;
    return true;
}

std::string ConfigHome()
{
    std::string dir = AbsoluteEnv("XDG_CONFIG_HOME");
    if (!dir.empty())
        return dir;
    std::string home = AbsoluteEnv("HOME");
    if (home.empty() && (!PasswordEntry(nullptr, &home) || home.empty() || home[0] != '/'))
        return std::string();
    return home + "/.config";
}

bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// The /tmp fallback must be a real folder of this user's, private to them: anything else
// (another user's folder, a symbolic link planted in its place) is refused.
std::string RuntimeDir()
{
    std::string dir = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!dir.empty())
        return dir;
    dir = "/tmp/varkel-" + std::to_string(geteuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateFolder(dir) ? dir : std::string();
}

uint64_t RuntimeNameHash(const std::string& name)
{
    uint64_t h = 1469598103934665603ull; // 64-bit FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string RuntimeFileName(const std::string& prefix, const std::string& name, const std::string& suffix)
{
    std::string out = prefix;
    for (unsigned char c : name) {
        if (c == '%' || c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += suffix;
    // A name that would not fit one file name (a program deep in long folders) is hashed.
    if (out.size() > kMaxRuntimeFileName) {
        char hashed[24];
        std::snprintf(hashed, sizeof hashed, "%016llx", static_cast<unsigned long long>(RuntimeNameHash(name)));
        out = prefix + hashed + suffix;
    }
    return out;
}

} // namespace Platform
