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
// the same word spelled in each language's letters. A variant (id 2000 above its base) bears its
// base card's name; no two other cards bear one.
CardTexts MakeCardTexts(const std::vector<CatalogueCard>& cards, const std::vector<uint32_t>& nameSeeds, int language);

} // namespace Datagen
