#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duel/effects/hooks/phase_hooks.h"
#include "duel/effects/table/card_effect_table.h"

// What a card's effect does, in plain sentences, from the card's own rows: its resolve row,
// and where that does nothing at once, the rows that carry its behaviour (its condition,
// target filter, preparation or selection, its phase hook). Cards that share a handler share
// its words, so a card moved to another handler reads as its new behaviour. Cards that the
// duel state's rule lists alone give their behaviour have words by card.
namespace Datagen {

// The line a description carries when the writer does not know the card's handler.
inline constexpr const char* kPlainEffectLine = "Effect card.";
// The opening of the words of the cards used only from the graveyard.
inline constexpr const char* kNotUsedFromHandOrField = "It is not used from your hand or the field.";

// A card's name in the language of the description, by CardId; empty when there is no such card.
using CardNameFn = std::function<std::string(uint16_t cardId)>;

// The tables the words are keyed by: the effect table's row lists and the phase hook table.
struct EffectTables {
    CardEffectTable::Families rows;
    std::vector<PhaseHook::Fn> hooks;
};
// The game's own tables.
const EffectTables& GameEffectTables();

// The effect's sentences, or kPlainEffectLine. Words name a card by its CardId in braces
// ("{368}"), so the text names the card the handler acts on in the description's own language.
std::string EffectSentence(uint16_t cardId, const CardNameFn& nameOf, const EffectTables& tables = GameEffectTables());

// The text with each "{id}" replaced by that card's name ("a certain card" for an unknown one).
std::string WithNames(std::string text, const CardNameFn& nameOf);

// The CardIds a text names in braces, in order.
std::vector<uint16_t> NamedCards(const std::string& text);

// The family a card's resolve row belongs to: the lowest CardId whose row names the same
// handler; 0 when the card has no resolve row.
uint16_t ResolveFamily(uint16_t cardId);

// Whether the card has a row in one of the effect table's row lists.
bool HasEffectRows(uint16_t cardId);

// The cards of the effect table whose rows the writer has no words for, ascending.
std::vector<uint16_t> CardsWithoutEffectText();

// The families the writer has words for, and the cards some of them name one by one.
struct EffectWords {
    uint16_t family;
    uint16_t card;    // 0: every card of the family
    const char* text; // may name cards in braces
};
std::vector<EffectWords> KnownEffectWords();

// The row lists other than the resolve rows whose families have words.
enum class RowList : uint8_t { Condition, Filter, Preparation, Selection };
// The family of a card's row in one of those lists (its first card), 0 when it has no row there.
uint16_t RowFamily(RowList list, uint16_t cardId, const EffectTables& tables = GameEffectTables());
struct RowWords {
    RowList list;
    uint16_t family;
    uint16_t card; // 0: every card of the family
    const char* text;
};
std::vector<RowWords> KnownRowWords();

// The words of the phase hooks, by the card each hook serves.
struct HookWords {
    PhaseHook::Fn hook;
    uint16_t card;
    const char* text;
};
std::vector<HookWords> KnownHookWords();

// Whether the card reads the equip words of its own (which monsters it takes, what it gives)
// in place of its resolve row's.
bool HasEquipWords(uint16_t cardId);
// Whether the card reads words its own table row writes (the equip words, a field card's bonuses
// from the field table, a ritual spell's row of the ritual table) in place of its resolve row's.
bool HasWordsOfItsOwnTable(uint16_t cardId);

// True for the cards no player can use themselves (another card places them on the field):
// their words open with no "Use it" line.
bool NeverUsedByItsPlayer(uint16_t cardId);
// True for the cards whose selection refuses them anywhere but the graveyard, which their effect
// moves them from: their words open with that, not with a "Use it" line.
bool UsedOnlyFromTheGraveyard(uint16_t cardId);

// For the effect cards the battle starts as monsters, what starts them ("It acts when it deals
// battle damage to your opponent."); nullptr for the others. A card's description opens with
// it while the card is a monster.
const char* MonsterTriggerWords(uint16_t cardId);
// The same for the spells and traps that act again each time an event comes while they stay face
// up; the words open with it while the card stays on the field by its kind.
const char* StayingTriggerWords(uint16_t cardId);

// The tributes a ritual asks for, by the level sum of its row, with where they come from after the
// monsters: "monsters{from} whose levels add up to 7 or more, none to spare (...)"; a sum of 1
// takes one monster of any level.
std::string RitualTributes(int levelSum, const std::string& from = "");

// For the monsters the rules summon by a procedure of their own, what it asks ("It cannot be
// normal summoned: ..."), named cards in the language's names; empty for the others. A monster's
// description opens with it.
std::string SummonSentence(uint16_t cardId, const CardNameFn& nameOf);
// For the monsters whose effect a player activates on the field, when that may be: in the main
// phase, or as the card's own rows say; nullptr for the others. Said while the card is a monster.
const char* MonsterUseWords(uint16_t cardId);

} // namespace Datagen
