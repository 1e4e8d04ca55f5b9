#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a card's effect does, in plain sentences, from the card's own row in the effect table:
// cards that share a resolve handler share its words, so a card moved to another handler
// reads as its new behaviour.
namespace Datagen {

// The line a description carries when the writer does not know the card's handler.
inline constexpr const char* kPlainEffectLine = "Effect card.";

// A card's name in the language of the description, by CardId; empty when there is no such card.
using CardNameFn = std::function<std::string(uint16_t cardId)>;

// The effect's sentence, or kPlainEffectLine. Words name a card by its CardId in braces ("{368}"),
// so the text names the card the handler acts on in the description's own language.
std::string EffectSentence(uint16_t cardId, const CardNameFn& nameOf);

// The CardIds a text names in braces, in order.
std::vector<uint16_t> NamedCards(const std::string& text);

// The family a card's resolve row belongs to: the lowest CardId whose row names the same
// handler; 0 when the card has no resolve row.
uint16_t ResolveFamily(uint16_t cardId);

// The cards of the effect table's resolve rows whose handler the writer has no words for,
// ascending. (A card with no resolve row has nothing to be written from.)
std::vector<uint16_t> CardsWithoutEffectText();

// The families the writer has words for, and the cards some of them name one by one.
struct EffectWords {
    uint16_t family;
    uint16_t card;    // 0: every card of the family
    const char* text; // may name cards in braces
};
std::vector<EffectWords> KnownEffectWords();

} // namespace Datagen
