#include "datagen/effect_texts.h"

#include <algorithm>
#include <map>

#include "duel/effects/effect_rows.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/table/card_effect_table.h"

namespace Datagen {

namespace {

// The words of the handlers every card of a kind shares.
struct SharedHandler {
    EffectResolveFn fn;
    const char* text;
};
const SharedHandler kSharedHandlers[] = {
    {Resolve::Equip, "Equip it to a face-up monster; its effect lasts while it stays equipped."},
    {Resolve::FieldCard, "It changes the monsters on the field while it stays in the field zone."},
};

// The words of each family, by the family's first card; a row with a card of its own gives
// that card's numbers.
constexpr EffectWords kFamilyWords[] = {
    {15, 0, "Call a coin toss. Called right: every monster of your opponent goes to the graveyard."},
    {39, 0, "Sends a certain face-up spell to the graveyard and changes face-up defending monsters' positions."},
    {47, 0, "Add a card of the same name from your deck to your hand."},
    {81, 0, "Special summons its partner monster from your deck."},
    {83, 0, "Destroys a face-up trap, or turns a face-down card face up."},
    {88, 0, "Deals damage to a player's life points."},
    {88, 88, "Deals damage to your opponent's life points."},
    {88, 265, "Deals 500 damage to your opponent for each of their spell and trap cards."},
    {88, 342, "Deals 200 damage to your opponent."},
    {88, 343, "Deals 500 damage to your opponent."},
    {88, 344, "Deals 600 damage to your opponent."},
    {88, 345, "Deals 800 damage to your opponent."},
    {88, 1007, "Deals 300 damage to your opponent."},
    {94, 0, "Returns the target card to its owner's hand."},
    {101, 0, "Returns the chosen card from your graveyard to your hand."},
    {113, 0, "Your opponent discards a card from their hand."},
    {119, 0, "Sends the target card to the graveyard."},
    {161, 0, "Shuffles your deck."},
    {170, 0, "Look at the cards of your deck and choose one."},
    {198, 0, "Shuffles your deck."},
    {219, 0, "Draw one card."},
    {303, 0, "Equip it to a face-up monster; from the graveyard it can return to the top of your deck."},
    {310, 0, "Equip it to a face-up monster; when it leaves, your opponent takes 500 damage."},
    {317, 0, "Special summons a monster from your hand."},
    {319, 0, "Changes the target monster from defence to attack position."},
    {328, 0, "Changes face-up attacking monsters of a certain type to defence position."},
    {335, 0, "Sends every monster on the field to the graveyard."},
    {336, 0, "Sends every monster of your opponent to the graveyard."},
    {337, 0, "Gain life points."},
    {337, 337, "Gain 200 life points."},
    {337, 338, "Gain 500 life points."},
    {337, 339, "Gain 600 life points."},
    {337, 340, "Gain 800 life points."},
    {337, 341, "Gain 1000 life points."},
    {337, 1006, "Gain 400 life points."},
    {346, 0, "Deals 1000 damage to your opponent and 500 damage to you."},
    {347, 0, "Turns your opponent's face-down monsters face up."},
    {349, 0, "Turns your opponent's face-down monsters face up."},
    {370, 0, "The attacking monster's ATK becomes 0."},
    {401, 0, "Returns a certain card from your graveyard to your hand."},
    {416, 0, "Sends the two target monsters to the graveyard."},
    {419, 0, "Special summons a monster from your extra deck."},
    {424, 0, "Adds copies of this card from your deck to your hand."},
    {428, 0, "Call a coin toss; the result changes this card's strength."},
    {461, 0, "Gain 3000 life points."},
    {462, 0, "Draw two cards."},
    {468, 0, "Sends the target face-up card that is not a trap to the graveyard."},
    {478, 0, "Returns the card from your graveyard to the top of your deck."},
    {496, 0, "Return a card from your hand to your deck."},
    {499, 0, "Sends the target face-up monster of a certain type to the graveyard."},
    {505, 0, "Sends a card from your extra deck to the graveyard."},
    {522, 0, "Your opponent draws two cards."},
    {539, 0, "The turn player draws a card."},
    {539, 1010, "The turn player draws two cards."},
    {561, 0, "Sends the top five cards of your opponent's deck to the graveyard."},
    {579, 0, "Look at one of your opponent's face-down cards."},
    {585, 0, "Sends the two target cards to the graveyard."},
    {590, 0, "Both players discard their whole hand."},
    {601, 0, "Returns the target cards to their owners' hands."},
    {610, 0, "Your opponent draws three cards and shows them."},
    {652, 0, "Sends every monster that fits its condition to the graveyard."},
    {660, 0, "Sends your opponent's face-up monsters with 1500 or more ATK to the graveyard."},
    {671, 0, "Sends every spell and trap card of your opponent to the graveyard."},
    {680, 0, "Sends the monster it answers to the graveyard."},
    {684, 0, "Turns the target face-down monster face up."},
    {685, 0, "Sends your opponent's monster with the highest ATK to the graveyard."},
    {685, 1001, "Sends your opponent's monster with the lowest ATK to the graveyard."},
    {730, 0, "Takes the target card and puts it into one of your spell and trap zones."},
    {731, 0, "Sends all your monsters to the graveyard in your standby phase."},
    {742, 0, "Toss three coins: two or more tails send the target to the graveyard."},
    {845, 0, "Special summons three certain monsters from your graveyard."},
    {939, 0, "Sends the target face-up monster to the graveyard; both players take damage equal to its ATK."},
    {964, 0, "Your opponent chooses a card of their hand, which they cannot use."},
    {968, 0, "The turn player draws three cards."},
    {1004, 0, "Sends the target face-up trap to the graveyard."},
    {1005, 0, "Sends the three target monsters to the graveyard."},
    {1011, 0, "Choose cards from the list; they are revealed and kept as targets."},
    {1014, 0, "Choose a card in your opponent's hand."},
    {1018, 0, "Look at your opponent's deck."},
    {1019, 0, "Answers another card's activation and stops it."},
    {1025, 0, "Discard up to three cards from your hand."},
    {1028, 0, "Negates the activation of a spell or trap card and destroys it."},
    {1031, 0, "Negates the card it answers and destroys it."},
    {1043, 0, "Changes the target attacking monster to defence position."},
    {1048, 0, "Shows your opponent's face-down cards for a moment."},
    {1055, 0, "Your opponent skips their next battle phase."},
    {1059, 0, "Your opponent sends one of their monsters to the graveyard."},
    {1061, 0, "Sends every spell and trap card on the field to the graveyard."},
    {1064, 0, "Changes the battle position of every monster on the field."},
    {1065, 0, "Draw one card; your opponent gains 1000 life points."},
    {1067, 0, "Sends every card on the field to the graveyard."},
    {1070, 0, "A card is discarded from a player's hand."},
    {1071, 0, "The turn player discards cards from their hand."},
    {1072, 0, "Turns the target face-up monster face down."},
    {1073, 0, "Moves the target of the effect it answers to another monster."},
    {1074, 0, "Moves the target equip card to another monster."},
    {1077, 0, "Returns a card from a player's hand to the top of the deck."},
    {1080, 0, "Returns every other spell and trap card on the field to its owner's hand."},
    {1092, 0, "Gain 300 life points for each monster on the field."},
    {1097, 0, "Name an attribute; every face-up monster of that attribute is destroyed."},
    {1106, 0, "Sends every monster on the field to the graveyard."},
    {1108, 0, "Special summons a monster of the same name from your deck."},
    {1109, 0, "Add a card of the same name from your deck to your hand."},
    {1114, 0, "Special summons copies of this card from your deck."},
    {1140, 0, "Gain 1000 life points, and 500 more for each copy of this card in your graveyard."},
    {1140, 1304, "Deals 700 damage to your opponent, and 300 more for each copy of this card in your graveyard."},
    {1141, 0, "Draw two cards."},
    {1149, 0, "Returns every monster on the field to its owner's hand."},
    {1177, 0, "Changes your opponent's face-up monsters to attack position."},
    {1203, 0, "Roll a die; the result changes the face-up monsters' strength."},
    {1221, 0, "Both players discard their whole hand and draw as many cards."},
    {1240, 0, "Add a certain card from your deck to your hand."},
    {1311, 0, "Sends both field spells to the graveyard."},
    {1315, 0, "Both players gain 1000 life points."},
    {1315, 1442, "Gain 1000 life points."},
    {1324, 0, "Deals 500 damage to your opponent."},
    {1325, 0, "Changes the target face-down monster to attack position."},
    {1330, 0, "Changes the target monster's battle position."},
    {1338, 0, "Sends your opponent's face-up monsters of level 4 to the graveyard."},
    {1429, 0, "Draw one card."},
    {1430, 0, "In the end phase, return a card from your graveyard to your hand."},
    {1510, 0, "Sends every monster that fits its condition to the graveyard."},
    {1521, 0, "Returns the two target cards to their owners' hands."},
    {1526, 0, "Sends your other monsters to the graveyard."},
    {1539, 0, "Returns the target card to its owner's hand."},
    {669, 0, "Ritual summons a monster from your hand: tribute monsters whose levels add up to its level."},
    {945, 0, "Turns a monster face down in defence position."},
    {1003, 0, "Fusion summons a monster from your extra deck with the materials it names."},
    {1008, 0, "Special summons the chosen monster from a graveyard."},
    {1015, 0, "Changes the target face-up monster's ATK."},
    {1040, 0, "Adds a certain card from your deck to your hand."},
    {1049, 0, "Returns the attacking monster to its owner's hand."},
    {1081, 0, "Look at cards of your deck and choose one."},
    {1091, 0, "Adds a card from your opponent's graveyard to your hand."},
    {1094, 0, "Sends the target card to the graveyard; then you may set a spell or trap card from your hand."},
    {1136, 0, "Negates the face-up cards of a certain kind on the field."},
    {1142, 0, "Your opponent discards cards from their hand."},
    {1150, 0, "Turns every face-down defending monster face up."},
    {1157, 0, "Turns the target face-down card face up and shows it."},
    {1179, 0, "Gain life points."},
    {1205, 0, "Each player picks a card of the other player's hand."},
    {1232, 0, "Special summons tokens into your free monster zones."},
    {1256, 0, "Both players discard a card of their choice."},
    {1258, 0, "Returns this card to your deck and shuffles it."},
    {1303, 0, "Call a coin toss; the result decides the effect."},
    {1316, 0, "Returns the target card to its owner's deck."},
    {1319, 0, "Banishes the target monster."},
    {1337, 0, "Turns the target face-down monster face up and shows it."},
    {1340, 0, "Special summons a monster from a graveyard."},
    {1414, 0, "Choose three cards in your hand; your opponent takes one of them without looking."},
    {1424, 0, "Call a coin toss; the result decides the effect."},
    {1517, 0, "Changes the target face-up monster to attack position."},
};

// The family a handler gives: its first card.
std::map<EffectResolveFn, uint16_t> FamilyFirstCards()
{
    std::map<EffectResolveFn, uint16_t> first;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve()) {
        const auto [at, added] = first.emplace(row.fn, row.card);
        if (!added)
            at->second = std::min(at->second, row.card);
    }
    return first;
}

EffectResolveFn HandlerOf(uint16_t cardId)
{
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve())
        if (row.card == cardId)
            return row.fn;
    return nullptr;
}

} // namespace

uint16_t ResolveFamily(uint16_t cardId)
{
    const EffectResolveFn fn = HandlerOf(cardId);
    if (!fn)
        return 0;
    static const std::map<EffectResolveFn, uint16_t> first = FamilyFirstCards();
    return first.at(fn);
}

std::string EffectSentence(uint16_t cardId)
{
    const EffectResolveFn fn = HandlerOf(cardId);
    if (!fn)
        return kPlainEffectLine;
    for (const SharedHandler& shared : kSharedHandlers)
        if (shared.fn == fn)
            return shared.text;
    const uint16_t family = ResolveFamily(cardId);
    const char* words = nullptr;
    for (const EffectWords& row : kFamilyWords) {
        if (row.family != family)
            continue;
        if (row.card == cardId)
            return row.text;
        if (row.card == 0)
            words = row.text;
    }
    return words ? words : kPlainEffectLine;
}

std::vector<uint16_t> CardsWithoutEffectText()
{
    std::vector<uint16_t> cards;
    for (uint16_t id : CardEffectTable::kCardIds)
        if (EffectSentence(id) == kPlainEffectLine)
            cards.push_back(id);
    return cards;
}

std::vector<EffectWords> KnownEffectWords() { return {std::begin(kFamilyWords), std::end(kFamilyWords)}; }

} // namespace Datagen
