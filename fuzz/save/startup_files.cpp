// The start-up load of the player's files as a whole, on a scratch folder of this process
// (see scratch_folder.h), then a trunk load from a folder beside it. The first byte says
// which files exist (bit 0 "system.dat", bit 1 "deck.vdc", bit 2 "trunk.vdt") and which
// names are folders instead (bit 3 the save's, bit 4 the deck's); then a u16 length and the
// save's bytes, a u16 length and the deck's bytes, and the rest is the trunk. Whatever the
// files hold, none may be lost: each is afterwards still there or kept whole as a ".bad" copy
// (a save that loads is written back as start-up uses it).
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "../support/input_reader.h"
#include "save/startup.h"
#include "save/startup_files.h"
#include "startup_run.h"

namespace {

namespace fs = std::filesystem;

using FuzzInput::Reader;

std::optional<std::string> Contents(const fs::path& path)
{
    if (!fs::is_regular_file(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Place(const fs::path& path, bool exists, bool folder, const std::string& bytes)
{
    if (folder)
        fs::create_directories(path / "inside");
    else if (exists)
        FuzzScratch::Write(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The file's old bytes are still under its name or in one of its ".bad" copies; a folder
// is still a folder.
bool Kept(const fs::path& path, bool exists, bool folder, const std::string& bytes)
{
    if (folder)
        return fs::is_directory(path / "inside");
    if (!exists || Contents(path) == bytes)
        return true;
    for (int n = 1; n <= kBadCopiesKept; ++n)
        if (Contents(path.string() + (n == 1 ? ".bad" : ".bad." + std::to_string(n))) == bytes)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<FuzzSave::StartupRun> run = FuzzSave::BeginStartupRun(size, "varkel_startup_fuzz");
    if (!run)
        return 0;
    CDuelRecord& record = run->record;
    const fs::path& scratch = run->scratch;
    std::error_code ec;

    const uint8_t which = data[0];
    Reader in{data + 1, data + size};
    const std::string save = in.Take(in.Length()), deck = in.Take(in.Length()), trunk = in.Take(size);
    const fs::path savePath = scratch / "common" / "system.dat", deckPath = scratch / "deck.vdc";
    fs::create_directories(scratch / "common", ec);
    Place(savePath, which & 1, which & 8, save);
    Place(deckPath, which & 2, which & 16, deck);
    if (which & 4)
        FuzzScratch::Write(scratch / "trunk" / "trunk.vdt", reinterpret_cast<const uint8_t*>(trunk.data()),
                           trunk.size());

    LoadSavesAtStartup(record, (scratch / "common").string());
    // A save that was read and used is written back; any other is kept as it was.
    const bool saveUsed = !record.SaveData().LoadFailed();
    if ((!saveUsed && !Kept(savePath, which & 1, which & 8, save)) || !Kept(deckPath, which & 2, which & 16, deck))
        std::abort();
    record.LoadTrunk((scratch / "trunk").string());
    record.SaveData().LoadAndRefresh();
    return 0;
}
