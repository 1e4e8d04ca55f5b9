#include "datagen/settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/registry_store.h"
#include "datagen/stored_duels.h"
#include "platform/registry_file.h"

namespace Datagen {

namespace {

namespace fs = std::filesystem;

// The whole path, without "." or ".." parts or a closing '/': the game reads the value as it
// is, from whatever folder it runs in. Empty when the current folder is unknown.
fs::path WholePath(const std::string& path)
{
    std::error_code failure;
    const fs::path whole = fs::absolute(path, failure).lexically_normal();
    if (failure)
        return fs::path();
    return whole.has_filename() ? whole : whole.parent_path();
}

// The data folder's save folder by its whole path; empty when the current folder is unknown.
std::string SaveFolderOf(const std::string& dataDir)
{
    const fs::path data = WholePath(dataDir);
    return data.empty() ? std::string() : (data / kCommonFolder).string();
}

} // namespace

int WriteSettings(const std::string& configFolder, const std::string& dataDir, std::string& error)
{
    const std::string config = WholePath(configFolder).string();
    const std::string folder = SaveFolderOf(dataDir);
    std::unique_ptr<Platform::RegistryKey> key;
    int rc = Platform::kRegistryAccessDenied;
    if (!folder.empty())
        rc = Platform::RegistryKey::CreateIn(config, kRegistryKeyPath, kRegistrySystemKey, key);
    if (rc == Platform::kRegistryOk) {
        // A string setting is stored with its closing zero, as the game's settings store writes it.
        std::vector<uint8_t> value(folder.begin(), folder.end());
        value.push_back(0);
        rc = key->SetValue(kValueCommonDir, Platform::kRegistryString, value);
    }
    if (rc != Platform::kRegistryOk) {
        error = "cannot write the settings in " + configFolder;
        return 3;
    }
    return 0;
}

} // namespace Datagen
