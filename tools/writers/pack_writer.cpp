#include "writers/pack_writer.h"

#include "writers/lzss_encoder.h"

#include <algorithm>

namespace Writers {

void PutLe32(std::string& bytes, std::size_t at, uint32_t value)
{
    if (bytes.size() < at + 4)
        bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string PackImage(std::vector<PackMemberSpec> members)
{
    for (auto& m : members) {
        std::replace(m.name.begin(), m.name.end(), '/', '\\');
        for (char& c : m.name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    }
    // std::string compares as unsigned bytes, which is the order lookups bisect in.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    std::string image = "OSTRVARK";
    PutLe32(image, 8, static_cast<uint32_t>(members.size()));
    std::string data;
    std::size_t dataStart = PackEntryAt(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& m = members[i];
        std::string stored = m.compress ? LzssEncode(m.bytes) : m.bytes;
        std::string entry(268, '\0');
        for (std::size_t k = 0; k < m.name.size() && k < 255; ++k) {
            auto b = static_cast<uint8_t>(m.name[k]);
            entry[k] = static_cast<char>((b << 4) | (b >> 4));
        }
        PutLe32(entry, kPackEntryOffsetField, static_cast<uint32_t>(dataStart + data.size()));
        PutLe32(entry, kPackEntrySizeField, static_cast<uint32_t>(m.bytes.size()));
        PutLe32(entry, kPackEntryStoredField, static_cast<uint32_t>(stored.size()));
        image += entry;
        data += stored;
    }
    return image + data;
}

} // namespace Writers
