#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The user's login name from the password database; false when there is none.
bool UserName(std::string& out);
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config; empty when no home folder is known.
std::string ConfigHome();
// True when the path is a folder itself (not a link to one), owned by this user, that no other
// user may read, write or enter.
bool IsPrivateFolder(const std::string& path);
// The user's runtime folder for lock files: $XDG_RUNTIME_DIR when it is an absolute path,
// else a folder of the user's own under /tmp (created private); empty when neither works.
std::string RuntimeDir();
// The longest file name a folder takes.
inline constexpr std::size_t kMaxRuntimeFileName = 255;
// A stable 64-bit hash of a name (FNV-1a), for names too long to spell out.
uint64_t RuntimeNameHash(const std::string& name);
// A file name for the runtime folder made from any name: prefix, the name with '%', '/', '\'
// and control bytes written as %XX, then suffix; prefix, the name's hash in hex and suffix when
// that would be longer than a file name may be.
std::string RuntimeFileName(const std::string& prefix, const std::string& name, const std::string& suffix);

} // namespace Platform
