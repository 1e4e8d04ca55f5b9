#pragma once
// What the fuzz targets of start-up's loading set up each run: the saves' record, an empty
// scratch folder of this process, the base folder in it, and start-up's reports silenced.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "../support/scratch_folder.h"
#include "fs/path.h"
#include "fuzz_support.h"
#include "save/duel_record.h"
#include "save/startup_files.h"

namespace FuzzSave {

struct StartupRun {
    CDuelRecord& record;
    const std::filesystem::path& scratch;
};

// The run for an input of size bytes, in the scratch folder of tag with the base folder at its
// sub folder (made here); none for an empty input or one too large to be a plausible file set.
inline std::optional<StartupRun> BeginStartupRun(size_t size, const char* tag, const std::string& sub = "")
{
    if (size < 1 || size > 0x10000)
        return std::nullopt;
    static const bool quiet = (SetStartupReporter([](const String&) {}), true);
    (void)quiet;
    CDuelRecord& record = Record();
    const std::filesystem::path& scratch = FuzzScratch::EmptyFolder(tag);
    std::error_code ec;
    std::filesystem::create_directories(scratch / sub, ec);
    BaseDir::Set(scratch.string() + "/" + (sub.empty() ? "" : sub + "/"));
    return StartupRun{record, scratch};
}

} // namespace FuzzSave
