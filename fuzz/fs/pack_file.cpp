// Any bytes as a pack file on disk, read the ways the game reads packs: the file stream's
// directory read and member load for every name the directory holds, and the finder's walk
// that lists a pack's members as files and opens each. Sixteen pack names are used in turn,
// so a name comes back with new contents while the stream still holds the directory it read
// for the old ones, as when a pack is replaced under a running game.
#include <string>
#include <vector>

#include "../support/scratch_folder.h"
#include "fs/file_finder.h"
#include "fs/file_stream.h"
#include "fs/pack.h"

namespace {

void LoadMember(const String& name)
{
    CFileStream stream;
    if (stream.Load(name) == 0) {
        uint8_t bytes[7];
        while (stream.Read(bytes, sizeof bytes) == 0) {
        }
    }
    CFileStream opened;
    if (opened.Open(name, "rb") == 0) {
        char line[32];
        opened.ReadLine(line, sizeof line);
        opened.Close();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000)
        return 0;
    static unsigned turn = 0;
    const auto& folder = FuzzScratch::Folder("varkel_pack_fuzz");
    BaseDir::Set(folder.string() + "/");
    const String pack = "packs\\p" + std::to_string(turn++ % 16);
    FuzzScratch::Write(folder / "packs" / ("p" + std::to_string((turn - 1) % 16) + ".dat"), data, size);

    // The names the directory holds, as the stream would find them.
    uint32_t count = 0;
    std::vector<PackEntry> entries;
    if (size >= kPackHeaderSize && PackParseHeader(data, size, count))
        PackParseDirectory(data + kPackHeaderSize, count, size, entries);
    for (const PackEntry& entry : entries)
        LoadMember(pack + "\\" + entry.name);
    LoadMember(pack + "\\missing.txt");

    CFileFinder finder;
    finder.SetFolder(PathMakeAbsolute("packs"));
    finder.SetPattern("*");
    finder.SetListPacks(true);
    String name;
    for (int listed = 0; listed < 4096 && finder.Next(name) == 0; ++listed)
        LoadMember(name);
    return 0;
}
