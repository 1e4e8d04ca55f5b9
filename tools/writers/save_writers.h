#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writers of the save, deck, trunk and replay files in their documented layouts, built byte
// by byte here (never through the saves' own transfer code) so that tests can compare the
// game's files with them.
namespace Writers {

// Little-endian bytes appended one field at a time.
class ByteWriter {
public:
    ByteWriter& U8(uint32_t v);
    ByteWriter& U16(uint32_t v);
    ByteWriter& U32(uint32_t v);
    ByteWriter& Bytes(const std::string& bytes);
    const std::string& Str() const { return bytes_; }

private:
    std::string bytes_;
};

inline const std::string kTestIdentity = "TIDEMRCH";

// The codec's encoding of plain bytes, computed the slow way: each byte raised to the 7th
// power modulo 341 by repeated multiplication, the 9-bit values packed through a 72-bit
// accumulator, the check bytes summed per column.
std::string ReferenceEncode(const std::string& plain);

// A 4488-byte save block image with fields set at their file offsets.
class SaveImage {
public:
    SaveImage(); // the defaults: volume 255, depth 16, the magic
    SaveImage& U8(int offset, uint32_t v);
    SaveImage& U16(int offset, uint32_t v);
    SaveImage& U32(int offset, uint32_t v);
    SaveImage& OwnWord(int cardIndex, uint16_t word) { return U16(12 + 2 * cardIndex, word); }
    // Marker 0xFBA5 and the checksum that makes the words 0..4485 sum to 0.
    SaveImage& Seal();
    const std::string& Str() const { return bytes_; }

private:
    std::string bytes_;
};

// "system.dat": the encoding of the identity field and the block (5062 bytes).
std::string SaveFileBytes(const SaveImage& block, const std::string& identity = kTestIdentity);

// The lists of a deck as CardIds, in file order (main, extra, side).
struct DeckIds {
    std::vector<uint16_t> main;
    std::vector<uint16_t> extra;
    std::vector<uint16_t> side;
};
// The counted lists, without the identity field.
std::string DeckBody(const DeckIds& deck);
// A ".vdc" deck file.
std::string DeckFileBytes(const DeckIds& deck, const std::string& identity = kTestIdentity);
// "trunk.vdt": the save file, then (when given) a deck file.
std::string TrunkFileBytes(const SaveImage& block, const std::string* deckFile);

struct ReplaySpec {
    std::string magic = std::string("VTQ", 4);
    int32_t version = 1300;
    int32_t localSide = 0; // written only above version 1000
    int32_t firstPlayer = 0;
    uint32_t seed = 0;
    DeckIds side0;
    DeckIds side1;
    std::vector<uint16_t> commandWords; // four words per command
    // A stored command count other than the real one (hostile files).
    bool overrideCount = false;
    int32_t count = 0;
};
std::string ReplayFileBytes(const ReplaySpec& replay, const std::string& identity = kTestIdentity);

} // namespace Writers
