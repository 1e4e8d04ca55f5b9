#include "datagen/card_texts.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <set>

#include "datagen/content.h"
#include "datagen/effect_texts.h"
#include "datagen/rule_clauses.h"
#include "datagen/rule_words.h"
#include "datagen/rules_monster_texts.h"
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

// The kind and level words of the descriptions, by language.
struct Words {
    const char* monster;
    const char* effect;
    const char* fusion;
    const char* ritual;
    const char* spell;
    const char* trap;
    const char* level;
};
const Words kWords[6] = {
    {"\x83\x82\x83\x93\x83\x58\x83\x5E\x81\x5B", "\x8C\xF8\x89\xCA", "\x97\x5A\x8D\x87", "\x8B\x56\x8E\xAE",
     "\x96\x82\x96\x40", "\xE3\xA9", "\x83\x8C\x83\x78\x83\x8B"},
    {"Monster", "Effect", "Fusion", "Ritual", "Spell", "Trap", "Level"},
    {"Monster", "Effekt", "Fusion", "Ritual", "Zauber", "Falle", "Stufe"},
    {"Monstre", "Effet", "Fusion", "Rituel", "Magie", "Pi\xE8ge", "Niveau"},
    {"Mostro", "Effetto", "Fusione", "Rituale", "Magia", "Trappola", "Livello"},
    {"Monstruo", "Efecto", "Fusi\xF3n", "Ritual", "M\xE1gica", "Trampa", "Nivel"},
};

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

// A normal monster's line of its own: its name and two halves picked by its name's seed.
const char* const kDeeds[16] = {
    "guards the old roads at night",   "hunts along the cold shore",      "sleeps under the roots of the hill",
    "sings before every storm",        "carries the lamps of the valley", "keeps the gate of the silent keep",
    "wanders the salt marshes",        "waits in the ruined tower",       "rides the winds above the peaks",
    "gathers the stones of the river", "watches the sea from the cliffs", "follows the herds across the plain",
    "hides in the deep woods",         "walks through the burning sands", "dives beneath the frozen lake",
    "climbs the walls of the canyon"};
const char* const kManners[16] = {
    "and fears nothing",      "and never forgets a face",       "with a patient heart",    "for its lost clan",
    "without a sound",        "with claws as hard as iron",     "until the moon is full",  "for a forgotten king",
    "and trusts no stranger", "with eyes that see in the dark", "in a coat of old scales", "for the joy of the fight",
    "and shares its catch",   "since the first winter",         "with a slow, sure step",  "and laughs at danger"};

// What a trap may answer while an attack's damage step lasts.
constexpr const char* kInDamageStep = "From the start of an attack's damage step to the end of that attack, it can "
                                      "be used only in answer to that attack, its damage or a monster it destroys.";

// When a spell or trap can be used, by its sub-kind. The kind itself is the description's
// first line (the panels draw no type line for these cards), so the words do not repeat it.
std::string WhenUsed(const CatalogueCard& card)
{
    static constexpr const char* kEquipped = RuleClause::kEquipGoes;
    if (card.kind == CardKind::Trap) {
        if (card.magicKind == 4)
            return std::string("Set it first; from the next turn on it can be used, also in your opponent's turn; ") +
                   kEquipped;
        if (card.magicKind == 1)
            return "Set it first; it can be used only in answer to the activation of another card.";
        // Once an attack's damage step has begun, the rules take only the answers to that battle
        // until the attack ends (the battle's own list).
        return card.magicKind == 3
                   ? "Set it first; from the next turn on it can be used, also in your opponent's turn; "
                     "it stays on the field. " +
                         std::string(kInDamageStep)
                   : "Set it first; from the next turn on it can be used, also in your opponent's "
                     "turn. " +
                         std::string(kInDamageStep);
    }
    switch (card.magicKind) {
    // The field zone holds one card: the one already there makes room, as the rules place it.
    case 2:
        return "Use it in your main phase; it stays in the field zone. A card already in your field zone is "
               "destroyed when this one is played or set there.";
    case 3: return "Use it in your main phase; it stays on the field.";
    case 4: return std::string("Use it in your main phase; ") + kEquipped;
    // Only a set quick spell is offered in the opponent's turn; set, it is armed as the turn ends.
    case 5:
        return "From your hand it can be used only in your own turn; set, it can be used from the next turn on, also "
               "in your opponent's turn. Either way it can also be used in answer to another card, but not from the "
               "start of an attack's damage step to the end of that attack.";
    default: return "Use it in your main phase.";
    }
}

// Sentences that open a monster's words, each followed by a space; absent ones are left out.
std::string Opening(std::initializer_list<const char*> sentences)
{
    std::string text;
    for (const char* sentence : sentences)
        if (sentence)
            text += std::string(sentence) + " ";
    return text;
}

// The text under a card's name and numbers, in the players' words.
std::string CardEffectTextOfRows(const CatalogueCard& card, const std::string& name, uint32_t seed,
                                 const CardNameFn& nameOf)
{
    const bool hasRows = IsEffectCard(card.id >= 2000 ? static_cast<uint16_t>(card.id - 2000) : card.id);
    const uint16_t id = card.id >= 2000 ? static_cast<uint16_t>(card.id - 2000) : card.id;
    switch (card.kind) {
    case CardKind::Normal:
        // Bits the name does not use, so that names alike still read differently.
        return name + " " + kDeeds[seed >> 24 & 0xF] + " " + kManners[seed >> 12 & 0xF] + ".";
    case CardKind::Fusion: {
        const std::string made = WithNames(FusionMakingWords(id), nameOf);
        return hasRows ? made + " " + Opening({MonsterUseWords(id)}) + EffectSentence(id, nameOf) : made;
    }
    case CardKind::Ritual:
        return WithNames(RitualMakingWords(id), nameOf) + RitualTributes(card.ritualLevel) + "." +
               (hasRows ? " " + Opening({MonsterUseWords(id)}) + EffectSentence(id, nameOf) : std::string());
    case CardKind::Effect: {
        const std::string summon = SummonSentence(id, nameOf);
        return (summon.empty() ? summon : summon + " ") + Opening({MonsterTriggerWords(id), MonsterUseWords(id)}) +
               EffectSentence(id, nameOf);
    }
    case CardKind::Spell:
    case CardKind::Trap: {
        const char* trigger = card.magicKind == 3 ? StayingTriggerWords(id) : nullptr;
        if (NeverUsedByItsPlayer(id))
            return EffectSentence(id, nameOf);
        if (UsedOnlyFromTheGraveyard(id))
            return std::string(kNotUsedFromHandOrField) + " " + EffectSentence(id, nameOf);
        return WhenUsed(card) + " " + (trigger ? std::string(trigger) + " " : std::string()) +
               EffectSentence(id, nameOf);
    }
    }
    return kPlainEffectLine;
}

// A monster the rules act on by id reads what its rule does after its other words (in place of a
// bare "Effect card."), its kind kept; the general rules that reach the card close its words.
std::string CardEffectText(const CatalogueCard& card, const std::string& name, uint32_t seed, const CardNameFn& nameOf)
{
    const std::string text = CardEffectTextOfRows(card, name, seed, nameOf);
    const uint16_t id = card.id >= 2000 ? static_cast<uint16_t>(card.id - 2000) : card.id;
    const char* rule = card.kind == CardKind::Spell || card.kind == CardKind::Trap ? nullptr : RulesMonsterWords(id);
    std::string words = rule ? WithNames(rule, nameOf) : std::string();
    // The general rules that reach the card close its words.
    if (const std::string general = RuleWords(id); !general.empty())
        words += (words.empty() ? "" : " ") + WithNames(general, nameOf);
    if (words.empty())
        return text;
    return text == kPlainEffectLine ? words : text + " " + words;
}

// The card's text as the card panels show it under the name, the type and beside the ATK/DEF
// line they draw themselves: its kind (and level), then what it does, all on one page (the
// panels end the page after it; a page end inside would hide the effect).
std::string Description(const CatalogueCard& card, const std::string& name, uint32_t seed, int language,
                        const CardNameFn& nameOf)
{
    const Words& words = kWords[language];
    std::string text = KindWord(card, words);
    if (card.kind != CardKind::Spell && card.kind != CardKind::Trap)
        text += std::string(" / ") + words.level + " " + std::to_string(static_cast<int>(card.prop >> 25 & 0xF));
    return text + "<BR>" + CardEffectText(card, name, seed, nameOf);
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

// The seeds the names are drawn from. A variant (its id 2000 above its base card's) bears its base
// card's name, as the rules count the two one name; a name an earlier card already bears is drawn
// again, so that words naming a card name only that card. The English names decide: the
// languages' syllables differ in letters, not in which seeds meet.
std::vector<uint32_t> UniqueNameSeeds(const std::vector<CatalogueCard>& cards, std::vector<uint32_t> seeds)
{
    constexpr int kEnglish = 1;
    constexpr uint16_t kVariantOffset = 2000;
    std::map<uint16_t, uint32_t> byId;
    std::set<std::string> taken;
    for (size_t i = 1; i < cards.size(); ++i) {
        if (cards[i].id >= kVariantOffset)
            continue;
        while (!taken.insert(CardName(seeds[i], kEnglish)).second)
            seeds[i] = seeds[i] * 1664525u + 1013904223u;
        byId[cards[i].id] = seeds[i];
    }
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].id >= kVariantOffset)
            if (const auto base = byId.find(static_cast<uint16_t>(cards[i].id - kVariantOffset)); base != byId.end())
                seeds[i] = base->second;
    return seeds;
}

} // namespace

CardTexts MakeCardTexts(const std::vector<CatalogueCard>& cards, const std::vector<uint32_t>& drawnSeeds, int language)
{
    const std::vector<uint32_t> nameSeeds = UniqueNameSeeds(cards, drawnSeeds);
    CardTexts texts;
    for (size_t i = 0; i < cards.size(); ++i)
        texts.names.push_back(i == 0 ? std::string() : CardName(nameSeeds[i], language));
    // Effect words name other cards by their CardId.
    std::map<uint16_t, std::string> byId;
    for (size_t i = 1; i < cards.size(); ++i)
        byId.emplace(cards[i].id, texts.names[i]);
    const CardNameFn nameOf = [&byId](uint16_t id) {
        const auto at = byId.find(id);
        return at == byId.end() ? std::string() : at->second;
    };
    for (size_t i = 0; i < cards.size(); ++i)
        texts.descriptions.push_back(i == 0 ? std::string(" ")
                                            : Description(cards[i], texts.names[i], nameSeeds[i], language, nameOf));
    texts.sortKeys = SortKeys(texts.names);
    return texts;
}

} // namespace Datagen
