#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a card's effect does, in plain sentences, from the card's own row in the effect table:
// cards that share a resolve handler share its words, so a card moved to another handler
// reads as its new behaviour.
namespace Datagen {

// The line a description carries when the writer does not know the card's handler.
inline constexpr const char* kPlainEffectLine = "Effect card.";

// The effect's sentence, or kPlainEffectLine.
std::string EffectSentence(uint16_t cardId);

// The family a card's resolve row belongs to: the lowest CardId whose row names the same
// handler; 0 when the card has no resolve row.
uint16_t ResolveFamily(uint16_t cardId);

// The cards of the effect table whose handler the writer does not know, ascending.
std::vector<uint16_t> CardsWithoutEffectText();

// The families the writer has words for, and the cards some of them name one by one.
struct EffectWords {
    uint16_t family;
    uint16_t card; // 0: every card of the family
    const char* text;
};
std::vector<EffectWords> KnownEffectWords();

} // namespace Datagen
