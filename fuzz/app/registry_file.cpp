// Any bytes as the settings file under the configuration folder, read and changed through the
// settings store as the game does. After a change the file must be whole again and still hold
// every value the old one held (the changed ones aside), and the change must read back.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../support/scratch_folder.h"
#include "app/registry_store.h"
#include "platform/registry_text.h"

namespace {

using namespace Platform::RegistryText;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Holds(const Settings& settings, const Group& group, const Value& value)
{
    for (const Group& g : settings)
        if (SameName(g.name, group.name))
            for (const Value& v : g.values)
                if (SameName(v.name, value.name))
                    return v == value;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    const auto& home = FuzzScratch::Folder("varkel_registry_fuzz");
    static const bool set = setenv("XDG_CONFIG_HOME", home.c_str(), 1) == 0;
    if (!set)
        return 0;
    const auto folder = home / "Ostrevan" / "Varkel! Tidemarch";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzScratch::Write(folder / "registry.ini", data, size);
    Settings before;
    if (!Parse(text, before))
        Salvage(text, before);

    CRegistryStore store(kRegistryKeyPath);
    String out;
    uint32_t word = 0;
    for (const char* name : {kValueCommonDir, kValueInstallDirJ, kValuePlayerName, kValueHostName, kValuePortNo}) {
        store.QueryString(kRegistrySystemKey, name, out);
        store.QueryString(kRegistrySystemKey, name, out, 4);
        store.QueryDword(kRegistrySystemKey, name, word);
    }
    if (store.SetDword(kRegistrySystemKey, kValuePortNo, 1234) != 0)
        std::abort();
    word = 0;
    if (store.QueryDword(kRegistrySystemKey, kValuePortNo, word) != 0 || word != 1234)
        std::abort();
    Settings after;
    if (!Parse(ReadAll(folder / "registry.ini"), after))
        std::abort();
    for (const Group& g : before)
        for (const Value& v : g.values)
            if (!(SameName(g.name, kRegistrySystemKey) && SameName(v.name, kValuePortNo)) && !Holds(after, g, v))
                std::abort();
    return 0;
}
