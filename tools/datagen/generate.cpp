#include "datagen/generate.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#include "save/save_hooks.h"
#include "writers/files.h"
#include "writers/sound_writers.h"

namespace Datagen {

namespace fs = std::filesystem;

namespace {

// Raised whenever the generated content changes in a way the stamp must tell.
constexpr int kGeneratorVersion = 1;

std::string HexHash(uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::string FreshSibling(const fs::path& target, const char* kind)
{
    std::random_device random;
    for (;;) {
        fs::path candidate = target;
        candidate += std::string(".") + kind + "-" + std::to_string(random());
        std::error_code error;
        if (!fs::exists(candidate, error))
            return candidate.string();
    }
}

int WriteAreas(CDataFolder& folder, const Options& options, std::string& error)
{
    int count = 0;
    const ContentArea* areas = ContentAreas(count);
    for (int i = 0; i < count; ++i) {
        if (areas[i].write(folder, options) != 0 || !folder.Error().empty()) {
            error = std::string("content \"") + areas[i].name + "\" failed: " + folder.Error();
            return 3;
        }
    }
    if (!folder.Finish()) {
        error = folder.Error();
        return 3;
    }
    return 0;
}

// The old folder's files its manifest does not name: what the game or the player put there.
std::vector<std::string> ForeignFiles(const fs::path& old)
{
    std::vector<ManifestEntry> entries;
    ParseManifest(Writers::ReadFile((old / kManifestName).string()), entries);
    std::set<std::string> generated = {kManifestName, kStampName};
    for (const ManifestEntry& entry : entries)
        generated.insert(entry.path);
    std::vector<std::string> foreign;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(old, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        const std::string relative = fs::relative(it->path(), old).generic_string();
        if (generated.count(relative) == 0)
            foreign.push_back(relative);
    }
    return foreign;
}

bool CarryOver(const fs::path& old, const fs::path& fresh, std::string& error)
{
    for (const std::string& relative : ForeignFiles(old)) {
        std::error_code failure;
        fs::create_directories((fresh / relative).parent_path(), failure);
        if (fs::exists(fresh / relative))
            continue; // the generator now writes this file itself
        fs::copy_file(old / relative, fresh / relative, failure);
        if (failure) {
            error = "cannot carry over " + relative;
            return false;
        }
    }
    return true;
}

bool IsGenerated(const fs::path& folder)
{
    std::error_code error;
    return fs::is_regular_file(folder / kStampName, error) || fs::is_empty(folder, error);
}

int PutInPlace(const fs::path& fresh, const fs::path& target, std::string& error)
{
    std::error_code failure;
    if (!fs::exists(target, failure)) {
        fs::rename(fresh, target, failure);
    } else {
        if (!CarryOver(target, fresh, error))
            return 3;
        const fs::path old = FreshSibling(target, "old");
        fs::rename(target, old, failure);
        if (!failure)
            fs::rename(fresh, target, failure);
        if (!failure)
            fs::remove_all(old, failure);
    }
    if (failure) {
        error = "cannot put the folder in place: " + failure.message();
        return 3;
    }
    return 0;
}

} // namespace

std::string StampText(const Options& options)
{
    std::ostringstream text;
    text << "tidemarch demo data " << kGeneratorVersion << "\n"
         << "seed " << options.seed << "\n"
         << "packed " << (options.packed ? 1 : 0) << "\n"
         << "language " << options.language << "\n"
         << "sample save " << (options.sampleSave ? 1 : 0) << "\n"
         << "duel record " << SaveHooks::EditionRecordVersion() << "\n"
         << "generator " << HexHash(ContentHash(Writers::ReadFile("/proc/self/exe")))
         << "\n"
         // The MPEG audio's bytes are stable for one encoder version only.
         << "libmp3lame " << Writers::Mp3EncoderVersion() << "\n";
    return text.str();
}

std::string ManifestText(const std::vector<ManifestEntry>& entries)
{
    std::string text;
    for (const ManifestEntry& entry : entries)
        text += entry.path + "\t" + std::to_string(entry.size) + "\t" + HexHash(entry.hash) +
                (entry.duelDigest.empty() ? "" : "\t" + entry.duelDigest) + "\n";
    return text;
}

bool ParseManifest(const std::string& text, std::vector<ManifestEntry>& entries)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos)
            return false;
        // A stored duel's line carries its final board as a fourth column.
        const size_t third = line.find('\t', second + 1);
        ManifestEntry entry;
        entry.path = line.substr(0, first);
        if (third != std::string::npos)
            entry.duelDigest = line.substr(third + 1);
        try {
            entry.size = std::stoull(line.substr(first + 1, second - first - 1));
            entry.hash = std::stoull(line.substr(second + 1, third - second - 1), nullptr, 16);
        } catch (const std::exception&) {
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

int Generate(const std::string& outDir, const Options& options, std::string& error)
{
    fs::path target = fs::absolute(outDir).lexically_normal();
    if (!target.has_filename())
        target = target.parent_path();
    std::error_code failure;
    if (fs::exists(target, failure) && !IsGenerated(target)) {
        error = target.string() + " holds files the generator did not write; not touched";
        return 2;
    }
    const fs::path fresh = FreshSibling(target, "tmp");
    CDataFolder folder(fresh.string(), options.packed);
    int result = WriteAreas(folder, options, error);
    if (result == 0 && (!Writers::WriteFile((fresh / kManifestName).string(), ManifestText(folder.Manifest())) ||
                        !Writers::WriteFile((fresh / kStampName).string(), StampText(options)))) {
        error = "cannot write the manifest";
        result = 3;
    }
    if (result == 0)
        result = PutInPlace(fresh, target, error);
    if (result != 0)
        fs::remove_all(fresh, failure);
    return result;
}

} // namespace Datagen
