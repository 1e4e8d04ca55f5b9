#include "app/registry_store.h"

#include <algorithm>
#include <cstring>

#include "core/byte_order.h"
#include "platform/user.h"

String DefaultPlayerName()
{
    String name;
    return Platform::UserName(name) ? name : String("Nameless");
}

CRegistryStore::CRegistryStore(String keyPath) : keyPath_(std::move(keyPath)) {}

CRegistryStore::~CRegistryStore() = default;

int CRegistryStore::OpenKey(String subkey, RegistryKeyHandle& out)
{
    std::unique_ptr<Platform::RegistryKey> key;
    const int rc = Platform::RegistryKey::Create(keyPath_, subkey, key);
    if (rc == Platform::kRegistryOk)
        out = std::move(key);
    return rc;
}

// Exact bytes, unlike the settings file's own names: "System" and "system" are two
// entries here that open the same group.
RegistryKeyHandle CRegistryStore::FindKey(const String& subkey) const
{
    for (const auto& entry : openKeys_)
        if (entry->name == subkey)
            return entry->key;
    return nullptr;
}

void CRegistryStore::AddKey(String subkey, RegistryKeyHandle key)
{
    openKeys_.emplace_back(new OpenKeyEntry{std::move(key), std::move(subkey)}, true);
}

int CRegistryStore::GetKey(String subkey, RegistryKeyHandle& out)
{
    out = FindKey(subkey);
    if (out)
        return 0;
    const int rc = OpenKey(subkey, out);
    if (rc != 0)
        return rc;
    AddKey(std::move(subkey), out);
    return 0;
}

// The set and query operations go on after a failed GetKey and report the failure of the
// value operation itself, as the registry calls do with a key that did not open.
namespace {
constexpr int kNoKey = Platform::kRegistryAccessDenied;
}

int CRegistryStore::SetString(String subkey, String name, const String& value)
{
    RegistryKeyHandle key;
    GetKey(std::move(subkey), key);
    if (!key)
        return kNoKey;
    std::vector<uint8_t> data(value.begin(), value.end());
    data.push_back(0);
    return key->SetValue(name, Platform::kRegistryString, data);
}

int CRegistryStore::SetDword(String subkey, String name, uint32_t value)
{
    RegistryKeyHandle key;
    GetKey(std::move(subkey), key);
    if (!key)
        return kNoKey;
    std::vector<uint8_t> data(4);
    ByteOrder::StoreLe32(data.data(), value);
    return key->SetValue(name, Platform::kRegistryDword, data);
}

int CRegistryStore::QueryString(String subkey, String name, String& out, uint32_t bufferSize)
{
    RegistryKeyHandle key;
    GetKey(std::move(subkey), key);
    if (!key)
        return kNoKey;
    std::vector<uint8_t> buffer(std::max<uint32_t>(bufferSize, 1), 0);
    uint32_t size = bufferSize;
    const int rc = key->QueryValue(name, buffer.data(), size);
    if (rc != 0)
        return rc;
    const auto end = buffer.begin() + size;
    out.assign(buffer.begin(), std::find(buffer.begin(), end, uint8_t{0}));
    return 0;
}

int CRegistryStore::QueryDword(String subkey, String name, uint32_t& out)
{
    RegistryKeyHandle key;
    GetKey(std::move(subkey), key);
    if (!key)
        return kNoKey;
    uint8_t data[4] = {};
    uint32_t size = 4;
    const int rc = key->QueryValue(name, data, size);
    if (rc != 0)
        return rc;
    // A shorter value fills the low bytes and leaves the rest as they were.
    uint8_t word[4];
    ByteOrder::StoreLe32(word, out);
    std::memcpy(word, data, size);
    out = ByteOrder::LoadLe32(word);
    return 0;
}
