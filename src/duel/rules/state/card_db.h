#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

using String = std::string;

// The card database: identity numbers, properties, packs, sort keys and the texts of the
// chosen language, read from ten files under "data/bin#/". Cards are CardIndex values
// (0..1115) inside the rules; decks, effect tables and stored commands use CardId values.

inline constexpr int kCardCount = 1116;
inline constexpr int kCardIdBaseCount = 2000; // CARD_IntID.bin entries
inline constexpr int kCardNameSize = 64;      // bytes of one CARD_Name record

// The database files; the first six belong to a language.
enum class CardFile {
    Name,
    Indx,
    Desc,
    Sort,
    DlgIndx,
    DlgText, // language files, in load order
    Id,
    IntId,
    Pack,
    Prop, // language-independent files
};
inline constexpr int kCardFileCount = 10;
inline constexpr int kLanguageFileCount = 6;

namespace CardDb {

// Load results beyond the file reader's own: the file is shorter than the records it must
// hold, or a text file does not end with its terminating zero.
inline constexpr int kLoadShort = 3;

// Reads a whole file into out: 0 success, 1 not found, 2 and up failures.
using FileReader = std::function<int(const String& name, std::vector<uint8_t>& out)>;

// Installs where the database reads its files; an empty reader restores the game's own.
void SetFileReader(FileReader reader);

// "data/bin#/" + base name + language code + ".bin" (the code only for the language files
// and languages 0..5).
String FileName(CardFile file, int language);

// Loads the six language files in the order Name, Indx, Desc, Sort, DlgIndx, DlgText,
// replacing what was loaded before. Returns 0, or the first failure: a file that failed
// is left empty and its accessors give empty texts and zeros.
int Load(int language);
// The language of the last Load (-1 before any).
int Language();
// Releases every file; the language-independent ones load again on next use.
void Unload();

// Checks that a file's bytes hold every record the accessors read: 0, or kLoadShort.
int CheckFile(CardFile file, std::span<const uint8_t> bytes);

} // namespace CardDb

const char* CardNameFromIndex(uint32_t index);
const char* CardDescription(uint32_t index);
uint16_t CardSortKey(uint32_t index);
const char* DialogText(uint32_t id);
const char* DialogTextPlus500(uint32_t n);
const char* DialogTextPlus530(uint32_t n);

namespace CardDb::Detail {
// The tables the rules read on nearly every query, decoded once when their file loads so that
// a query is one array read; a file not yet tried since the last unload loads at its first use.
inline constexpr uint32_t kPropIndexMask = 0x7FF;
struct DecodedTables {
    std::array<uint16_t, kCardCount> id{};
    std::array<uint16_t, kCardIdBaseCount> intId{};
    std::array<uint32_t, kPropIndexMask + 1> prop{};
};
extern DecodedTables g_decoded;
extern std::array<bool, kCardFileCount> g_tried;
// Counts the decodes of the id table, so that what is derived from card ids can tell that
// the table changed under it (0 until the first decode).
extern uint64_t g_idGeneration;
void LoadOnce(CardFile file);

inline const DecodedTables& Decoded(CardFile file)
{
    if (!g_tried[static_cast<int>(file)])
        LoadOnce(file);
    return g_decoded;
}
} // namespace CardDb::Detail

inline uint16_t CardIdFromIndex(uint32_t index)
{
    index &= 0xFFFF;
    if (index >= static_cast<uint32_t>(kCardCount))
        return 0xFFFF;
    return CardDb::Detail::Decoded(CardFile::Id).id[index];
}

inline uint16_t CardIndexFromId(uint32_t id)
{
    id &= 0xFFFF;
    if (id >= 2 * kCardIdBaseCount)
        return 0;
    const uint16_t base = CardDb::Detail::Decoded(CardFile::IntId).intId[id % kCardIdBaseCount];
    return static_cast<uint16_t>(base + (id >= static_cast<uint32_t>(kCardIdBaseCount) ? 1 : 0));
}

// The property table is indexed through an 11-bit mask; indices the file does not hold
// read as a card without properties.
inline uint32_t CardProp(uint32_t index)
{
    return CardDb::Detail::Decoded(CardFile::Prop).prop[index & CardDb::Detail::kPropIndexMask];
}

uint16_t CardPackOf(uint32_t index);
int CardTypeOf(uint32_t index);
int IsMonsterCard(uint32_t index);
int CardLevel(uint32_t index);
int CardAttribute(uint32_t index);
int CardMagicKind(uint32_t index);
int CardFrameKind(uint32_t index);
int CardAttack(uint32_t index);
int CardDefense(uint32_t index);
