#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes the ten card database files in their documented layout, from content a test gives.
namespace Writers {

struct CardDbContent {
    std::vector<uint16_t> ids;              // CARD_ID: the card id of every index (1116)
    std::vector<uint32_t> props;            // CARD_Prop (1116)
    std::vector<uint16_t> packs;            // CARD_Pack (1116)
    std::vector<uint16_t> sortKeys;         // CARD_Sort (1116)
    std::vector<std::string> names;         // CARD_Name records, each shorter than 64 bytes
    std::vector<std::string> descriptions;  // CARD_Desc texts through CARD_Indx
    std::map<uint32_t, std::string> dialog; // DLG_Text texts through DLG_Indx, by message id
    // CARD_IntID (2000 entries); when empty it is derived from ids: the index of every id
    // below 2000.
    std::vector<uint16_t> intIds;

    // All 1116 records: index i has id i, no properties, pack 1, sort key 1116 - i, name
    // "Card i" and description "Text of card i"; no dialog texts.
    static CardDbContent Default();

    // Gives an index another id and property word.
    void SetCard(uint16_t index, uint16_t id, uint32_t prop);
};

// Property words built from their fields.
uint32_t MonsterProp(int type, int level, int attribute, int atk, int def, int frame = 0);
uint32_t SpellProp(int magicKind = 0); // CardType 22
uint32_t TrapProp(int magicKind = 0);  // CardType 21
uint32_t TypeProp(int type);           // any CardType, other fields zero

// File name ("data/bin#/CARD_NameENG.bin", ...) to file bytes.
using CardDbFiles = std::map<std::string, std::string>;

// All ten files: the six of the language (0..5) and the four shared ones.
CardDbFiles WriteCardDbFiles(const CardDbContent& content, int language);

// How the files lie in the game folder: plain, each one VPK1-scrambled, or all as members of
// the packed archive "data/bin#.dat" that stands in for the folder (every other member
// LZSS-compressed).
enum class CardDbStorage { Plain, Vpk1, Packed };

// Writes the files into a game folder (names relative to it).
void WriteCardDbFolder(const CardDbFiles& files, const std::string& root, CardDbStorage storage = CardDbStorage::Plain);

} // namespace Writers
