#include "datagen/card_texts.h"

#include <algorithm>
#include <numeric>

#include "datagen/content.h"
#include "writers/card_db_writer.h"

namespace Datagen {

namespace {

constexpr int kSyllables = 16;

// Syllables of each language; the Western ones carry code page 1252 accents, the Japanese
// ones are code page 932 katakana (ソ's trail byte is a backslash, as readers must expect).
const char* const kSyllableSets[6][kSyllables] = {
    {"\x83\x41", "\x83\x4A", "\x83\x54", "\x83\x5E", "\x83\x69", "\x83\x6E", "\x83\x7D", "\x83\x89", "\x83\x5C",
     "\x83\x8B", "\x83\x4C", "\x83\x56", "\x83\x65", "\x83\x6D", "\x83\x7E", "\x83\x93"},
    {"Ka", "Ro", "Vel", "Mir", "Dra", "Tor", "Lis", "Bren", "Qu\xE9", "Sha", "Nor", "\xC9l", "Ath", "Gun", "Ri", "Zo"},
    {"K\xE4", "R\xF6", "Wel", "M\xFC", "Dra", "Tor", "Li\xDF", "Bren", "Qua", "Scha", "Nor", "El", "Ath", "Gun", "Ri",
     "Zo"},
    {"Ka", "R\xE9", "Vel", "Mir", "Dra", "T\xF4r", "Lis", "Br\xE8n", "Qu\xE9", "Cha", "Nor", "\xC9l", "Ath",
     "\xC7"
     "a",
     "Ri", "Zo"},
    {"Ka", "R\xF2", "Vel", "Mir", "Dra", "T\xF9r", "Lis", "Bren", "Qu\xE0", "Scia", "Nor", "El", "Ath", "Gun", "R\xEC",
     "Zo"},
    {"Ka", "Ro", "Vel", "M\xED", "Dra", "T\xF3r", "Lis", "Bre\xF1", "Qu\xE1", "Cha", "Nor", "El", "Ath", "Gu\xF1",
     "R\xED", "Zo"},
};

// The words of the descriptions and dialog texts, by language.
struct Words {
    const char* monster;
    const char* effect;
    const char* fusion;
    const char* ritual;
    const char* spell;
    const char* trap;
    const char* level;
    const char* madeBy;
    const char* duelMessage;
    const char* hint;
    const char* menuText;
    const char* type;
    const char* attribute;
};
const Words kWords[6] = {
    {"\x83\x82\x83\x93\x83\x58\x83\x5E\x81\x5B", "\x8C\xF8\x89\xCA", "\x97\x5A\x8D\x87", "\x8B\x56\x8E\xAE",
     "\x96\x82\x96\x40", "\xE3\xA9", "\x83\x8C\x83\x78\x83\x8B", "\x83\x66\x83\x82\x97\x70\x83\x4A\x81\x5B\x83\x68",
     "\x83\x66\x83\x85\x83\x47\x83\x8B\x83\x81\x83\x62\x83\x5A\x81\x5B\x83\x57", "\x83\x71\x83\x93\x83\x67",
     "\x83\x81\x83\x6A\x83\x85\x81\x5B", "\x8E\xED\x91\xB0", "\x91\xAE\x90\xAB"},
    {"Monster", "Effect", "Fusion", "Ritual", "Spell", "Trap", "Level", "A demo card of the generator.", "Duel message",
     "Tutorial hint", "Menu text", "type", "attribute"},
    {"Monster", "Effekt", "Fusion", "Ritual", "Zauber", "Falle", "Stufe", "Eine Demokarte des Generators.",
     "Duellmeldung", "Lernhinweis", "Men\xFCtext", "Typ", "Eigenschaft"},
    {"Monstre", "Effet", "Fusion", "Rituel", "Magie", "Pi\xE8ge", "Niveau", "Une carte de d\xE9monstration.",
     "Message de duel", "Conseil", "Texte de menu", "type", "attribut"},
    {"Mostro", "Effetto", "Fusione", "Rituale", "Magia", "Trappola", "Livello", "Una carta dimostrativa.",
     "Messaggio del duello", "Suggerimento", "Testo del men\xF9", "tipo", "attributo"},
    {"Monstruo", "Efecto", "Fusi\xF3n", "Ritual", "M\xE1gica", "Trampa", "Nivel", "Una carta de demostraci\xF3n.",
     "Mensaje de duelo", "Consejo", "Texto del men\xFA", "tipo", "atributo"},
};

// The generator's own names of the twenty monster types and the seven attributes.
const char* const kTypeNames[20] = {"Knight", "Sage",  "Wyrm",  "Brute", "Shade", "Sprite", "Engine",
                                    "Tide",   "Ember", "Stone", "Wing",  "Bloom", "Swarm",  "Storm",
                                    "Husk",   "Fin",   "Deep",  "Scale", "Tusk",  "Hunter"};
const char* const kAttributeNames[9] = {"Sun", "Moon", "Soil", "Rain", "Flame", "Gale", "Star", "Spell", "Trap"};

std::string Word(uint32_t seed, int syllables, int language)
{
    std::string word;
    for (int i = 0; i < syllables; ++i, seed /= kSyllables)
        word += kSyllableSets[language][seed % kSyllables];
    return word;
}

std::string CardName(uint32_t seed, int language)
{
    const int first = 2 + static_cast<int>(seed >> 28 & 1);
    const std::string separator = language == kJapanese ? "\x81\x45" : " "; // the katakana middle dot
    return Word(seed, first, language) + separator + Word(seed >> 16, 2, language);
}

const char* KindWord(const CatalogueCard& card, const Words& words)
{
    switch (card.kind) {
    case CardKind::Normal: return words.monster;
    case CardKind::Effect: return words.effect;
    case CardKind::Fusion: return words.fusion;
    case CardKind::Ritual: return words.ritual;
    case CardKind::Spell: return words.spell;
    case CardKind::Trap: return words.trap;
    }
    return words.monster;
}

std::string Description(const CatalogueCard& card, const std::string& name, int language)
{
    const Words& words = kWords[language];
    std::string text = "<B>" + name + "</B><BR>" + KindWord(card, words);
    if (card.kind != CardKind::Spell && card.kind != CardKind::Trap) {
        const int level = static_cast<int>(card.prop >> 25 & 0xF);
        text += std::string(" / ") + words.level + " " + std::to_string(level);
        text += "<BR>ATK " + std::to_string((card.prop >> 9 & 0x1FF) * 10) + " / DEF " +
                std::to_string((card.prop & 0x1FF) * 10);
    }
    return text + "<HR>" + words.madeBy + " #" + std::to_string(card.id);
}

// Keys that order the names by their bytes, unsigned, ties by index.
std::vector<uint16_t> SortKeys(const std::vector<std::string>& names)
{
    std::vector<size_t> order(names.size() - 1);
    std::iota(order.begin(), order.end(), size_t{1});
    std::stable_sort(order.begin(), order.end(), [&names](size_t a, size_t b) {
        return std::lexicographical_compare(names[a].begin(), names[a].end(), names[b].begin(), names[b].end(),
                                            [](char x, char y) { return uint8_t(x) < uint8_t(y); });
    });
    std::vector<uint16_t> keys(names.size(), 0);
    for (size_t rank = 0; rank < order.size(); ++rank)
        keys[order[rank]] = static_cast<uint16_t>(rank + 1);
    return keys;
}

// The texts the menus name by their own ids (the tutorial's come with its lessons).
struct NamedText {
    uint32_t id;
    const char* text;
};
constexpr NamedText kNamedTexts[] = {
    {4137, "The trunk or deck file could not be read."},
    {4138, "Cards you do not own were taken out of the deck."},
    {4141, "The replay file could not be read."},
    {4142, "The replay was recorded by another version."},
};

// Every id up to and past the highest one the program reads has a text.
constexpr uint32_t kDialogTextCount = 4300;
constexpr uint32_t kTypeNameBase = 500;
constexpr uint32_t kAttributeNameBase = 530;
constexpr uint32_t kHintFirst = 2500;
constexpr uint32_t kHintLast = 2599;

std::string CategoryText(uint32_t id, const Words& words)
{
    const char* category = id < kTypeNameBase                    ? words.duelMessage
                           : id >= kHintFirst && id <= kHintLast ? words.hint
                                                                 : words.menuText;
    return std::string(category) + " " + std::to_string(id);
}

} // namespace

CardTexts MakeCardTexts(const std::vector<CatalogueCard>& cards, const std::vector<uint32_t>& nameSeeds, int language)
{
    CardTexts texts;
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string name = i == 0 ? std::string() : CardName(nameSeeds[i], language);
        texts.names.push_back(name);
        texts.descriptions.push_back(i == 0 ? std::string(" ") : Description(cards[i], name, language));
    }
    texts.sortKeys = SortKeys(texts.names);
    return texts;
}

std::map<uint32_t, std::string> DialogTexts(int language)
{
    const Words& words = kWords[language];
    std::map<uint32_t, std::string> texts;
    for (uint32_t id = 0; id < kDialogTextCount; ++id)
        texts[id] = CategoryText(id, words);
    for (uint32_t type = 1; type <= 20; ++type)
        texts[kTypeNameBase + type] = std::string(kTypeNames[type - 1]) + " (" + words.type + ")";
    for (uint32_t attribute = 1; attribute <= 9; ++attribute)
        texts[kAttributeNameBase + attribute] =
            std::string(kAttributeNames[attribute - 1]) + " (" + words.attribute + ")";
    for (const NamedText& named : kNamedTexts)
        texts[named.id] = named.text;
    for (const auto& [id, text] : LessonTexts())
        texts[id] = text;
    return texts;
}

} // namespace Datagen
