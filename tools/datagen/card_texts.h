#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"

// The texts of the card database in one language: names of the generator's own making (code
// page 1252 with accents in the Western languages, code page 932 in Japanese), descriptions
// in marked-up text, and sort keys in name order (the dialog texts are dialog_texts.h's).
namespace Datagen {

inline constexpr int kJapanese = 0;

struct CardTexts {
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    std::vector<uint16_t> sortKeys;
};

// `nameSeeds` holds one number per record, the same in every language, so a card's name is
// the same word spelled in each language's letters.
CardTexts MakeCardTexts(const std::vector<CatalogueCard>& cards, const std::vector<uint32_t>& nameSeeds, int language);

// The sentences of the duel's general rules (rule_clauses.h) that reach a card, in the order they
// close its words, names still in braces; empty for a card no such rule reaches.
std::string RuleClauseWords(uint16_t cardId);

} // namespace Datagen
