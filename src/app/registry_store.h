#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/owner_holder.h"
#include "fs/path.h"
#include "platform/registry_file.h"

// The settings key, its one subkey in use, the values kept there and their defaults.
inline constexpr const char* kRegistryKeyPath = "SOFTWARE\\Ostrevan\\Varkel! Tidemarch";
inline constexpr const char* kRegistrySystemKey = "system";
inline constexpr const char* kValueCommonDir = "CommonDir";
inline constexpr const char* kValueInstallDirJ = "InstallDirJ";
inline constexpr const char* kValuePlayerName = "PlayerName";
inline constexpr const char* kValueHostName = "HostName";
inline constexpr const char* kValuePortNo = "PortNo";
inline constexpr uint32_t kDefaultPortNo = 2573;
inline constexpr uint32_t kRegistryStringBuffer = 256;

// The default "PlayerName": the user's login name, else "Nameless".
String DefaultPlayerName();

// An open group of the settings file; null when none.
using RegistryKeyHandle = std::shared_ptr<Platform::RegistryKey>;

// Named settings below one main key, in groups (subkeys) that are opened once, on first
// use, and kept open until the store goes. Results are the registry's codes: 0 success,
// 2 not found, 234 more data, 5 the key could not be opened or written.
class CRegistryStore {
public:
    explicit CRegistryStore(String keyPath);
    ~CRegistryStore();
    CRegistryStore(const CRegistryStore&) = delete;
    CRegistryStore& operator=(const CRegistryStore&) = delete;

    int OpenKey(String subkey, RegistryKeyHandle& out);
    // The open handle of a subkey by its exact bytes, or null.
    RegistryKeyHandle FindKey(const String& subkey) const;
    void AddKey(String subkey, RegistryKeyHandle key);
    int GetKey(String subkey, RegistryKeyHandle& out);

    int SetString(String subkey, String name, const String& value);
    int SetDword(String subkey, String name, uint32_t value);
    // On failure the out value keeps its previous contents.
    int QueryString(String subkey, String name, String& out, uint32_t bufferSize = kRegistryStringBuffer);
    int QueryDword(String subkey, String name, uint32_t& out);

    std::size_t OpenKeyCount() const { return openKeys_.size(); }

private:
    struct OpenKeyEntry {
        RegistryKeyHandle key;
        String name;
    };

    String keyPath_;
    std::vector<COwnerHolder<OpenKeyEntry>> openKeys_;
};
