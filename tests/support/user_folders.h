#pragma once
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace TestSupport {

// The player's own folders (home, settings, data, cache, state and runtime) moved into a fresh
// folder for the life of the object: the settings store, the default save folder, the save lock
// and the single-instance socket of a game the test builds land there, never in the player's.
// The runtime folder is made private, as the lock files and the socket expect.
class UserFolders {
public:
    UserFolders() = default;
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // The moved home; the settings are under ".config", the runtime folder is "run".
    const std::string& Path() const { return dir_.Path(); }

private:
    static std::string PrivateFolder(const std::string& path)
    {
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    TempDir dir_;
    ScopedEnv home_{"HOME", dir_.Path()};
    ScopedEnv config_{"XDG_CONFIG_HOME", dir_.File(".config")};
    ScopedEnv data_{"XDG_DATA_HOME", dir_.File(".local/share")};
    ScopedEnv cache_{"XDG_CACHE_HOME", dir_.File(".cache")};
    ScopedEnv state_{"XDG_STATE_HOME", dir_.File(".local/state")};
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", PrivateFolder(dir_.File("run"))};
};

} // namespace TestSupport
