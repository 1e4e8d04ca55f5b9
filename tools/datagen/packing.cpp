#include "datagen/packing.h"

#include <iterator>

namespace Datagen::Packing {

namespace {

// Folders that become archives: the card database of every language, and the cursor list
// that start-up reads before anything else.
constexpr const char* kPackedFolders[] = {"data/bin#", "data/cursor"};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::string ArchiveFor(const std::string& path, std::string& member)
{
    for (const char* folder : kPackedFolders) {
        const std::string prefix = std::string(folder) + "/";
        if (StartsWith(path, prefix)) {
            member = path.substr(prefix.size());
            return std::string(folder) + ".dat";
        }
    }
    return {};
}

// Every other kind: texts and tables compressed, pictures raw, so both member paths run.
bool CompressMember(const std::string& member) { return !EndsWith(member, ".bmp"); }

// The layout lists outside the archives: they are read line by line after unscrambling.
bool ScrambleFile(const std::string& path) { return StartsWith(path, "data/") && EndsWith(path, ".txt"); }

} // namespace Datagen::Packing
