#pragma once
// What every saves fuzz target sets up once: a card database served from memory (index i is
// card id i, every card in this edition's packs), the duel record, and the input published
// as a memory pseudo-file so the readers take it through the file system like any file.
#include <cstdint>
#include <vector>

#include "core/byte_order.h"
#include "duel/rules/state/card_db.h"
#include "fs/memory_file.h"
#include "save/duel_record.h"

namespace FuzzSave {

inline std::vector<uint8_t> CardBytes(::CardFile file)
{
    std::vector<uint8_t> bytes;
    auto u16 = [&](uint32_t v) {
        uint8_t le[2];
        ByteOrder::StoreLe16(le, static_cast<uint16_t>(v));
        bytes.insert(bytes.end(), le, le + 2);
    };
    switch (file) {
    case CardFile::Id:
        for (int i = 0; i < kCardCount; ++i)
            u16(static_cast<uint32_t>(i));
        break;
    case CardFile::IntId:
        for (int i = 0; i < kCardIdBaseCount; ++i)
            u16(i < kCardCount ? static_cast<uint32_t>(i) : 0);
        break;
    case CardFile::Pack:
        for (int i = 0; i < kCardCount; ++i)
            u16(i % 3 ? 4 : 3);
        break;
    case CardFile::Prop: bytes.assign(kCardCount * 4, 0); break;
    default: bytes = {0}; break;
    }
    return bytes;
}

inline CDuelRecord& Record()
{
    static CDuelRecord* record = [] {
        CardDb::SetFileReader([](const String& name, std::vector<uint8_t>& out) {
            for (int f = 0; f < kCardFileCount; ++f)
                if (CardDb::FileName(static_cast<::CardFile>(f), 1) == name) {
                    out = CardBytes(static_cast<::CardFile>(f));
                    return 0;
                }
            return 1;
        });
        return new CDuelRecord;
    }();
    return *record;
}

// The input as a published block for the length of one run.
class Input {
public:
    Input(const uint8_t* data, size_t size) : bytes_(data, data + size)
    {
        name_ = MemoryFile::Publish(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    }
    ~Input() { MemoryFile::Withdraw(bytes_.data()); }
    const String& Name() const { return name_; }

private:
    std::vector<uint8_t> bytes_;
    String name_;
};

} // namespace FuzzSave
