// Folder listings of the player's folders as the file dialog lists them for the deck and replay
// dialogs and the folder choice: a folder of files and subfolders with any names the input gives
// (one a line; a leading '#' makes a folder; the first byte picks the mode and the mask). Every
// name listed stands for one of the folder's own entries of the kind asked for that matches the
// mask, fits the list's row and is no markup; the list's text holds the names in their order.
#include <cstdlib>
#include <map>
#include <sstream>

#include "../support/scratch_folder.h"
#include "fs/file_finder.h"
#include "screens/file_dialog.h"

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
        // The finder puts a backslash before each name, so a name holding one reads as a path
        // and is listed by its last part: such names are left out here.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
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

// Whether some entry of the kind the mode lists, matching the mask, is shown as `name`: a folder
// by its whole name, a file without its extension.
bool StandsForAnEntry(const std::string& name, int32_t mode, const char* mask, const std::map<std::string, bool>& made)
{
    const bool folders = mode == kFileFolder;
    for (const auto& [entry, isFolder] : made)
        if (isFolder == folders && WildcardMatch(entry, mask) &&
            (folders ? entry : StripFolderAndExtension(entry)) == name)
            return true;
    return false;
}

void CheckListing(const CFileDialog& dialog, const char* mask, const std::map<std::string, bool>& made)
{
    if (dialog.names.size() > made.size() || dialog.nameWidths.size() != dialog.names.size())
        std::abort();
    std::string text = "<FONT color=\"#ffff00\">";
    for (std::size_t i = 0; i < dialog.names.size(); ++i) {
        const std::string& name = dialog.names[i];
        if (name.empty() || name.size() > CFileDialog::kMaxNameLength ||
            name.find_first_of("<>") != std::string::npos || dialog.nameWidths[i] < 0 ||
            !StandsForAnEntry(name, dialog.mode, mask, made))
            std::abort();
        if (dialog.mode == kFileFolder && name[0] == '.')
            std::abort();
        text += name + "<BR>";
    }
    if (dialog.listText != text + "<HR>")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x4000)
        return 0;
    struct Listing {
        int32_t mode;
        const char* mask;
    };
    static constexpr Listing kListings[] = {{kFileDeckImport, "*.vdc"}, {kFileReplayLoad, "*.vdr"}, {kFileFolder, "*"}};
    const Listing& listing = kListings[data[0] % 3];
    const fs::path& scratch = FuzzScratch::EmptyFolder("varkel_listing_fuzz");
    std::error_code ec;
    const fs::path folder = scratch / "decks";
    fs::create_directories(folder, ec);
    const auto made = MakeEntries(folder, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    CFileDialog dialog(WidgetInput{});
    dialog.mode = listing.mode;
    dialog.folder = folder.string();
    dialog.ListFolder(listing.mask);
    CheckListing(dialog, listing.mask, made);
    return 0;
}
