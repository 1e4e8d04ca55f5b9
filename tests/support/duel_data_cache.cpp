#include "support/duel_data_cache.h"

#include <utility>
#include <vector>

#include "support/duel_data_writer.h"
#include "writers/files.h"

namespace TestSupport {

namespace {

using DataFiles = std::vector<std::pair<std::string, std::string>>;

const DataFiles& DefaultDataSet()
{
    static const DataFiles files = [] {
        DataFiles made;
        DuelDataWriter(
            [&made](const std::string& path, const std::string& bytes) {
                made.emplace_back(path, bytes);
                return true;
            },
            DuelDataOptions{})
            .WriteAll();
        return made;
    }();
    return files;
}

} // namespace

bool WriteDuelDataSet(const std::string& root)
{
    bool written = true;
    for (const auto& [path, bytes] : DefaultDataSet())
        written = Writers::WriteFile(root + "/data/J/" + path, bytes) && written;
    return written;
}

} // namespace TestSupport
