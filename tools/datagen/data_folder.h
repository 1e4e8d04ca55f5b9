#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Datagen {

// One file as it lies on the disk: its path below the folder ('/' between levels), size and
// content hash.
struct ManifestEntry {
    std::string path;
    uint64_t size = 0;
    uint64_t hash = 0;
    // A stored duel's (replay or lesson) final board, as a hash of its digest; empty for other
    // files. The check plays the duel and compares.
    std::string duelDigest;
};

// 64-bit FNV-1a of the bytes: enough to tell two generations apart, not a guard against
// anyone.
uint64_t ContentHash(const std::string& bytes);

// Where the content writers put their files. Paths are relative ('/' between levels). A plain
// folder writes each file at once; a packed one keeps the files of the packed folders until
// Finish() writes them as archives, and scrambles the files the packing chooses.
class CDataFolder {
public:
    CDataFolder(std::string root, bool packed);
    CDataFolder(const CDataFolder&) = delete;
    CDataFolder& operator=(const CDataFolder&) = delete;

    // Adds a file. False when the path was given before or the write fails; the first such
    // failure is kept for Error().
    bool Put(const std::string& path, const std::string& bytes);
    bool Has(const std::string& path) const;
    // Notes the final board of the stored duel written at path (a plain file).
    bool SetDuelDigest(const std::string& path, const std::string& digest);
    // Writes the archives; false on a failed write.
    bool Finish();

    // The files on the disk, sorted by path.
    std::vector<ManifestEntry> Manifest() const;
    const std::string& Error() const { return error_; }
    // Keeps the first failure (of any writer) for Error(); always false.
    bool Fail(const std::string& message);
    const std::string& Root() const { return root_; }

private:
    bool WriteDiskFile(const std::string& path, const std::string& bytes);

    std::string root_;
    bool packed_;
    std::map<std::string, ManifestEntry> written_;
    // Archive path ("data/bin#.dat") to its members (path inside the packed folder, bytes).
    std::map<std::string, std::map<std::string, std::string>> packs_;
    std::map<std::string, bool> given_;
    std::string error_;
};

} // namespace Datagen
