#include "writers/save_writers.h"

namespace Writers {

ByteWriter& ByteWriter::U8(uint32_t v)
{
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
}

ByteWriter& ByteWriter::U16(uint32_t v) { return U8(v).U8(v >> 8); }
ByteWriter& ByteWriter::U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }

ByteWriter& ByteWriter::Bytes(const std::string& bytes)
{
    bytes_ += bytes;
    return *this;
}

std::string ReferenceEncode(const std::string& plain)
{
    const std::size_t n = plain.size();
    std::string out(4 + (n + 7) / 8 * 9, '\0');
    for (std::size_t g = 0; 8 * g < n; ++g) {
        unsigned __int128 acc = 0;
        for (std::size_t j = 0; j < 8 && 8 * g + j < n; ++j) {
            uint32_t v = 1;
            for (int e = 0; e < 7; ++e)
                v = v * static_cast<uint8_t>(plain[8 * g + j]) % 341;
            acc |= static_cast<unsigned __int128>(v) << (9 * j);
        }
        for (int b = 0; b < 9; ++b)
            out[4 + 9 * g + b] = static_cast<char>(static_cast<uint8_t>(acc >> (8 * b)));
    }
    const uint8_t seeds[4] = {0x7D, 0x13, 0x8A, 0xBB};
    for (std::size_t k = 0; k < 4; ++k) {
        uint32_t s = seeds[k];
        for (std::size_t at = 4 + k; at < n; at += 4)
            s += static_cast<uint8_t>(out[at]);
        out[k] = static_cast<char>((256 - (s & 0xFF)) & 0xFF);
    }
    return out;
}

SaveImage::SaveImage() : bytes_(4488, '\0')
{
    U16(6, 255).U16(8, 16);
    bytes_.replace(4474, 8, "VARKEL01");
}

SaveImage& SaveImage::U8(int offset, uint32_t v)
{
    bytes_.at(static_cast<std::size_t>(offset)) = static_cast<char>(v & 0xFF);
    return *this;
}

SaveImage& SaveImage::U16(int offset, uint32_t v) { return U8(offset, v).U8(offset + 1, v >> 8); }
SaveImage& SaveImage::U32(int offset, uint32_t v) { return U16(offset, v & 0xFFFF).U16(offset + 2, v >> 16); }

SaveImage& SaveImage::Seal()
{
    U16(4482, 0xFBA5);
    uint32_t sum = 0;
    for (int at = 0; at < 4484; at += 2)
        sum += static_cast<uint8_t>(bytes_[at]) | static_cast<uint8_t>(bytes_[at + 1]) << 8;
    return U16(4484, (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
}

std::string SaveFileBytes(const SaveImage& block, const std::string& identity)
{
    return ReferenceEncode(identity + block.Str());
}

std::string DeckBody(const DeckIds& deck)
{
    ByteWriter w;
    for (const auto* list : {&deck.main, &deck.extra, &deck.side}) {
        w.U16(static_cast<uint32_t>(list->size()));
        for (uint16_t id : *list)
            w.U16(id);
    }
    return w.Str();
}

std::string DeckFileBytes(const DeckIds& deck, const std::string& identity) { return identity + DeckBody(deck); }

std::string TrunkFileBytes(const SaveImage& block, const std::string* deckFile)
{
    return SaveFileBytes(block) + (deckFile ? *deckFile : std::string());
}

std::string ReplayFileBytes(const ReplaySpec& r, const std::string& identity)
{
    ByteWriter w;
    w.Bytes(r.magic).Bytes(identity).U32(static_cast<uint32_t>(r.version));
    if (r.version > 1000)
        w.U32(static_cast<uint32_t>(r.localSide));
    w.U32(static_cast<uint32_t>(r.firstPlayer)).U32(r.seed);
    w.Bytes(DeckBody(r.side0)).Bytes(DeckBody(r.side1));
    w.U32(static_cast<uint32_t>(r.overrideCount ? r.count : static_cast<int32_t>(r.commandWords.size() / 4)));
    for (uint16_t word : r.commandWords)
        w.U16(word);
    return w.Str();
}

} // namespace Writers
