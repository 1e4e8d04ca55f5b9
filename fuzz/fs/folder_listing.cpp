// Folder listings of the player's folders as the deck and replay dialogs walk them: a folder of
// files and subfolders with any names the input gives (one a line; a leading '#' makes a folder),
// listed for "*.vdc" files and for folders. Every name reported is one of the folder's own, the
// kind asked for and matching the pattern, and is reported once.
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "../support/scratch_folder.h"
#include "fs/file_finder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxEntries = 64;

// Creates the entries; the names the file system took, with whether each is a folder.
std::map<std::string, bool> MakeEntries(const fs::path& folder, const std::string& text)
{
    std::map<std::string, bool> made;
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < kMaxEntries && std::getline(lines, line); ++i) {
        const bool isFolder = !line.empty() && line[0] == '#';
        const std::string name = isFolder ? line.substr(1) : line;
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string("/\0", 2)) != std::string::npos)
            continue;
        std::error_code ec;
        if (isFolder)
            fs::create_directory(folder / name, ec);
        else
            FuzzScratch::Write(folder / name, reinterpret_cast<const uint8_t*>("x"), 1);
        if (fs::exists(folder / name, ec))
            made.emplace(name, fs::is_directory(folder / name, ec));
    }
    return made;
}

void List(const fs::path& folder, const char* pattern, bool folders, const std::map<std::string, bool>& made)
{
    CFileFinder finder;
    finder.SetPattern(pattern);
    finder.SetFolder(folder.string());
    finder.SetRecurse(false);
    finder.SetListFolders(folders);
    std::set<std::string> seen;
    String found;
    for (int i = 0; finder.Next(found) == 0; ++i) {
        if (i > kMaxEntries + 2)
            std::abort(); // more than the folder holds, "." and ".." included
        // The finder names an entry as the folder, a backslash and the entry's name.
        const std::string prefix = folder.string() + "\\";
        if (found.compare(0, prefix.size(), prefix) != 0)
            std::abort();
        const std::string name = found.substr(prefix.size());
        if (name == "." || name == "..")
            continue;
        const auto entry = made.find(name);
        if (entry == made.end() || entry->second != finder.LastIsFolder() || (entry->second && !folders) ||
            !seen.insert(name).second || !WildcardMatch(name, pattern))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x4000)
        return 0;
    const fs::path& scratch = FuzzScratch::EmptyFolder("varkel_listing_fuzz");
    std::error_code ec;
    const fs::path folder = scratch / "decks";
    fs::create_directories(folder, ec);
    const auto made = MakeEntries(folder, std::string(reinterpret_cast<const char*>(data), size));
    List(folder, "*.vdc", false, made);
    List(folder, "*", true, made);
    return 0;
}
