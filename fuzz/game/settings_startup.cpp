// The settings values as start-up and the LAN screen take them, and start-up as a whole on
// them: "CommonDir", "InstallDirJ", "PlayerName", "HostName" and "PortNo" with any bytes and
// any kinds, then the save folder settled from them, the saves loaded and written there,
// "Region.dat" and the language it sets up, and the LAN screen's reading of its values. The first byte says which
// values exist (bits 0-4 in that order) and whether "Region.dat" does (bit 5); then for each value a kind byte, a u16
// length and its bytes, and the rest is "Region.dat". A folder outside this process's scratch folder is only settled,
// never written to.
#include <cstdlib>
#include <optional>

#include "../save/startup_run.h"
#include "../support/input_reader.h"
#include "app/language.h"
#include "app/registry_store.h"
#include "game/game_root.h"
#include "game/language.h"
#include "platform/registry_text.h"
#include "save/startup.h"
#include "save/startup_files.h"
#include "screens/lan_connect_scene.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform::RegistryText;

using FuzzInput::Reader;

constexpr const char* kNames[] = {kValueCommonDir, kValueInstallDirJ, kValuePlayerName, kValueHostName, kValuePortNo};

// A folder this run may write to: below the scratch folder, with no way up out of it.
bool Confined(const String& folder, const fs::path& scratch)
{
    const String native = PathToNative(PathMakeAbsolute(folder));
    const std::string root = scratch.string() + "/";
    return native.compare(0, root.size(), root) == 0 && native.find("/..") == String::npos &&
           native.find('\0') == String::npos;
}

// The LAN screen's values: a port it would use is one a socket can take, and without a stored
// port the default.
void ReadLanValues(CRegistryStore& store)
{
    const LanSettings settings = ReadLanSettings(&store);
    if (settings.port < 1 || settings.port > 65535)
        std::abort();
    if (!settings.named && !settings.playerName.empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<FuzzSave::StartupRun> run = FuzzSave::BeginStartupRun(size, "varkel_settings_fuzz", "game");
    if (!run)
        return 0;
    const fs::path& scratch = run->scratch;
    static const bool homes = setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1) == 0 &&
                              setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1) == 0;
    if (!homes)
        return 0;

    Reader in{data + 1, data + size};
    Group system{kRegistrySystemKey, {}, {}};
    for (int i = 0; i < 5; ++i) {
        if (!(data[0] >> i & 1))
            continue;
        const uint8_t kind = in.Byte();
        const std::string bytes = in.Take(in.Length());
        system.values.push_back(Value{kNames[i], kind, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    const std::string settings = Format({system});
    FuzzScratch::Write(scratch / "config" / "Ostrevan" / "Varkel! Tidemarch" / "registry.ini",
                       reinterpret_cast<const uint8_t*>(settings.data()), settings.size());
    const std::string region = in.Take(size);
    if (data[0] & 0x20)
        FuzzScratch::Write(scratch / "game" / "Region.dat", reinterpret_cast<const uint8_t*>(region.data()),
                           region.size());

    CRegistryStore store(kRegistryKeyPath);
    const String common = SettleCommonFolder(store);
    // What was settled is what the settings hold from now on.
    String again;
    if (store.QueryString(kRegistrySystemKey, kValueCommonDir, again, uint32_t(common.size() + 1)) == 0 &&
        again != common)
        std::abort();
    if (Confined(common, scratch))
        LoadSavesAtStartup(run->record, common);
    ReadRegionFile();
    if (GetLanguageIndex() > 5)
        std::abort();
    // As start-up goes on: the language the region names, its card texts and text factory.
    const uint16_t language = GetLanguageIndex();
    SetLanguage(language);
    if (GetLanguageIndex() != language)
        std::abort();
    ReadLanValues(store);
    return 0;
}
