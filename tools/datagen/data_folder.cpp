#include "datagen/data_folder.h"

#include <utility>

#include "datagen/packing.h"
#include "writers/files.h"
#include "writers/pack_writer.h"
#include "writers/text_files.h"

namespace Datagen {

uint64_t ContentHash(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes)
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return hash;
}

CDataFolder::CDataFolder(std::string root, bool packed) : root_(std::move(root)), packed_(packed) {}

bool CDataFolder::Fail(const std::string& message)
{
    if (error_.empty())
        error_ = message;
    return false;
}

bool CDataFolder::Has(const std::string& path) const { return given_.count(path) != 0; }

bool CDataFolder::SetDuelDigest(const std::string& path, const std::string& digest)
{
    const auto it = written_.find(path);
    if (it == written_.end())
        return Fail("a duel digest for a file not written plain: " + path);
    it->second.duelDigest = digest;
    return true;
}

bool CDataFolder::Put(const std::string& path, const std::string& bytes)
{
    if (!given_.emplace(path, true).second)
        return Fail("written twice: " + path);
    if (!packed_)
        return WriteDiskFile(path, bytes);
    std::string member;
    const std::string archive = Packing::ArchiveFor(path, member);
    if (!archive.empty()) {
        packs_[archive][member] = bytes;
        return true;
    }
    return WriteDiskFile(path, Packing::ScrambleFile(path) ? Writers::Vpk1Image(bytes) : bytes);
}

bool CDataFolder::WriteDiskFile(const std::string& path, const std::string& bytes)
{
    if (!Writers::WriteFile(root_ + "/" + path, bytes))
        return Fail("cannot write " + path);
    written_[path] = ManifestEntry{path, bytes.size(), ContentHash(bytes), {}};
    return true;
}

bool CDataFolder::Finish()
{
    for (const auto& [archive, members] : packs_) {
        std::vector<Writers::PackMemberSpec> specs;
        for (const auto& [name, bytes] : members)
            specs.push_back({name, bytes, Packing::CompressMember(name)});
        if (!WriteDiskFile(archive, Writers::PackImage(std::move(specs))))
            return false;
    }
    packs_.clear();
    return error_.empty();
}

std::vector<ManifestEntry> CDataFolder::Manifest() const
{
    std::vector<ManifestEntry> entries;
    for (const auto& [path, entry] : written_)
        entries.push_back(entry);
    return entries;
}

} // namespace Datagen
