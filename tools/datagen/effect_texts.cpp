#include "datagen/effect_texts.h"

#include <algorithm>

#include "datagen/dialog_texts.h"
#include "datagen/rule_clauses.h"
#include "duel/effects/conditions/conditions.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/summon/summon_legality.h"

namespace Datagen {

namespace {

// The words of the handlers every card of a kind shares.
struct SharedHandler {
    EffectResolveFn fn;
    const char* text;
};
const SharedHandler kSharedHandlers[] = {
    {Resolve::Equip, "Equip it to a face-up monster; its effect lasts while it stays equipped."},
};

// The words of each family, by the family's first card; a row with a card of its own gives
// that card's numbers.
constexpr EffectWords kFamilyWords[] = {
    // The pick takes any card of 34's name (1210 bears it too) of the side, once one of them is face up. The
    // summon is asked for only with a monster zone free before the send, though the send would free one.
    {15, 0,
     "Once in each turn, while your opponent has a monster: call a coin toss. Right: every monster of your opponent "
     "goes to the graveyard; then, if you have a face-up {34} or {1210} and a free monster zone, you may send a {34} "
     "or {1210} of yours, face up or face down, to the graveyard to special summon {1202} from your hand or deck face "
     "up, in the position you choose, and add a spell card from your deck to your hand, then shuffle your deck. Wrong: "
     "every monster of yours "
     "goes to the graveyard and you take "
     "damage equal to half their total ATK."},
    {39, 0,
     "Sends every face-up {328} to the graveyard; if any went, every face-up defending Knight monster changes to "
     "attack position."},
    {47, 0, "Add a monster from your deck to your hand."},
    // A search that finds nothing shows the searcher's deck to the opponent before the shuffle.
    {47, 47,
     "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less ATK from "
     "your deck to your hand, shown to your opponent; if there is none, your opponent is shown your deck. Then your "
     "deck is shuffled."},
    {47, 573,
     "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less DEF from "
     "your deck to your hand, shown to your opponent; if there is none, your opponent is shown your deck. Then your "
     "deck is shuffled."},
    {81, 0, "Special summons {741} from your deck face up, in the position you choose; then your deck is shuffled."},
    {81, 390, "Special summons {391} from your deck face up, in the position you choose; then your deck is shuffled."},
    {83, 0,
     "Sends the target card of the spell and trap zones to the graveyard if it is a trap; a face-down target is first "
     "turned face up and shown, and turned face down again if it is not a trap."},
    {88, 0, "Deals damage to a player's life points."},
    {88, 88, "Deals damage to your opponent equal to half that monster's ATK."},
    // Every card of those zones counts, a monster card standing there as an equip too.
    {88, 265, "Deals 500 damage to your opponent for each card in their spell and trap zones and field zone."},
    {88, 342, "Deals 200 damage to your opponent."},
    {88, 343, "Deals 500 damage to your opponent."},
    {88, 344, "Deals 600 damage to your opponent."},
    {88, 345, "Deals 800 damage to your opponent."},
    {88, 489, "Deals 1000 damage to your opponent."},
    {88, 511, "Deals 500 damage to your opponent."},
    {88, 533,
     "Deals 1000 damage to your opponent. It acts also when an effect of your opponent discards it from your hand."},
    {88, 1007, "Deals 300 damage to your opponent."},
    {88, 1032, "Deals 500 damage to your opponent for each of their monsters."},
    {88, 1039, "Deals 200 damage to your opponent for each card in their hand."},
    {88, 1432, "Deals 1200 damage to your opponent."},
    {88, 1435, "Deals 800 damage to your opponent."},
    {88, 1436, "Deals 800 damage to your opponent."},
    {94, 0, "Returns the target monster to its owner's hand."},
    {94, 94, "Returns the target monster of your opponent to its owner's hand."},
    {101, 0, "Returns the chosen card from your graveyard to your hand."},
    {101, 101, "Returns the chosen trap card from your graveyard to your hand."},
    {101, 427, "Returns the chosen spell card from your graveyard to your hand."},
    {113, 0, "Your opponent discards a card of their hand at random."},
    {119, 0, "Sends the target monster to the graveyard."},
    {119, 119, "Sends the target monster of your opponent to the graveyard."},
    // Their target is any other card of the spell and trap zones or the field zones.
    {119, 1079,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card)."},
    {119, 1134,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card)."},
    {119, 1135,
     "Sends the target card of the spell and trap zones or the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card)."},
    {119, 1211, "Sends the target monster of your opponent to the graveyard."},
    {161, 0, "Shuffles your deck."},
    {170, 0, "Look at the top five cards of your deck and put them back on top in the order you choose."},
    {198, 0,
     "Returns every card of your graveyard to your deck (a fusion monster to your extra deck), and the deck is "
     "shuffled. It acts also when an effect of your opponent sends it from your deck to the graveyard."},
    {219, 0, "Draw one card."},
    {303, 0, "Equip it to a face-up monster; from the graveyard it can return to the top of your deck."},
    {310, 0,
     "Equip it to a face-up monster; when it goes from the field to the graveyard, your opponent takes 500 "
     "damage."},
    {317, 0,
     "Special summons {61}, {62} or {1249} from your hand or deck face up, in the position you choose; if it came from "
     "your deck, your deck is shuffled."},
    // A monster turned face up by it starts its flip effect, as by any other turn face up.
    {319, 0,
     "Changes the target defending monster of your opponent to attack position; a face-down one is turned face up, "
     "which starts its flip effect."},
    {328, 0, "While it stays face up, every face-up Knight monster in attack position changes to defence position."},
    {335, 0, "Sends every monster on the field to the graveyard."},
    {336, 0, "Sends every monster of your opponent to the graveyard."},
    {337, 0, "Gain life points."},
    {337, 337, "Choose a player: that player gains 200 life points."},
    {337, 338, "Gain 500 life points."},
    {337, 339, "Gain 600 life points."},
    {337, 340, "Gain 800 life points."},
    {337, 341, "Gain 1000 life points."},
    {337, 1006, "Gain 400 life points."},
    {346, 0, "Deals 1000 damage to your opponent and 500 damage to you."},
    {347, 0,
     "Turns your opponent's face-down monsters face up, which starts their flip effects. While it stays face up, your "
     "opponent's monsters cannot attack; it gets a counter in each of your opponent's end phases and is destroyed at "
     "the third."},
    {349, 0, "Turns your opponent's face-down monsters face up, which starts their flip effects."},
    {370, 0,
     "When a monster of your opponent attacks it, use it as the damage is calculated: the attacking monster's ATK is "
     "0 for that battle. Usable once each time it comes to the field or is turned face up."},
    {401, 0, "Returns {1003}, or else {1034}, from your graveyard to your hand."},
    {416, 0, "Sends two target face-up monsters with 1000 or less ATK, on either side, to the graveyard."},
    {419, 0, "Special summons a monster from your extra deck."},
    {424, 0,
     "Discard it from your hand in your main phase: add a copy of it from your deck to your hand, then you may add "
     "one more; if your deck holds no copy, your opponent is shown your deck."},
    {428, 0,
     "Call a coin toss: until the end of the turn, this card's ATK is doubled if you called it right, halved if "
     "wrong."},
    // Its flip effect clears its placement mark when its link finds the card where it stands (not
    // after the attack that flipped it destroyed it); unmarked, its leaving queues the loss.
    {461, 0,
     "Gain 3000 life points. If its flip effect acted while it stayed on the field, you lose 5000 life points when "
     "it later goes from the field to the graveyard."},
    {462, 0, "Draw two cards. It acts also when an effect of your opponent discards it from your hand."},
    // The target may stand in the field zone too; a monster card standing as an equip is no trap.
    {468, 0,
     "Sends the target card of the spell and trap zones or the field zone (a face-up trap cannot be the target) to the "
     "graveyard unless it is a trap (a "
     "monster card standing there as an equip counts as a spell card); a face-down target is first turned face up "
     "and shown, and a trap is turned face down again."},
    {478, 0, "When it is sent to the graveyard, from wherever it is, return it to the top of your deck."},
    {496, 0, "Put any number of cards from your hand at the bottom of your deck, one at a time."},
    // 499, 615, 1109, 1122, 1240, 1246 and 1332 are monsters whose own summon starts their effect, 1526 one
    // whose own special summon does, 1241 one whose destruction does.
    {499, 0,
     "When it is normal summoned or flip summoned, sends the target face-up Knight monster on the field to the "
     "graveyard."},
    {505, 0, "Sends a card from your extra deck to the graveyard."},
    {522, 0, "Your opponent draws two cards."},
    {539, 0, "You draw a card."},
    {539, 1010, "You draw two cards."},
    {561, 0, "Sends the top five cards of your opponent's deck to the graveyard."},
    {579, 0, "Look at one of your opponent's face-down cards."},
    {585, 0,
     "Sends two target face-down cards of the spell and trap zones or the field zones to the graveyard; with fewer "
     "than two there, it does nothing."},
    {590, 0, "Both players discard their whole hand, then each draws five cards."},
    {601, 0, "Returns up to two target monsters to their owners' hands."},
    {610, 0, "Your opponent draws three cards and shows them; every spell card among them is discarded."},
    // The types by the names the type picker and the card panel show.
    {652, 652, "Sends every face-up Husk monster on the field to the graveyard."},
    {652, 655,
     "Sends to the graveyard every face-up monster on the field that has a card equipped to it or holds a monster "
     "it took, and those cards with it."},
    {652, 659, "Sends every face-up Engine monster on the field to the graveyard."},
    {652, 661, "Sends every face-up Stone monster on the field to the graveyard."},
    {652, 662, "Sends every face-up Sprite monster on the field to the graveyard."},
    {652, 663, "Sends every face-up Tide monster on the field to the graveyard."},
    {652, 1036, "Sends every face-up Scale monster on the field to the graveyard."},
    {652, 1037, "Sends every face-up Wyrm monster on the field to the graveyard."},
    {660, 0,
     "Shows your opponent's face-down monsters and hand: each of their monsters with 1500 or more ATK on the field "
     "or in their hand goes to the graveyard. Until the end of their third turn, this one counted if it is theirs, "
     "every card they draw is shown, and a drawn monster with 1500 or more ATK goes to the graveyard."},
    {671, 0,
     "Sends every card of your opponent's spell and trap zones and field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card)."},
    {680, 0, "Sends the monster it answers to the graveyard."},
    {680, 680, "Sends the monster it answers to the graveyard if its DEF is 500 or less."},
    {680, 681, "Sends the monster it answers to the graveyard if its ATK is 500 or less."},
    {680, 1002, "Sends the monster it answers to the graveyard if its ATK is 1000 or more."},
    {684, 0,
     "Turns the target face-down defending monster face up, which starts its flip effect, and shows it: with 2000 or "
     "less DEF it goes to the graveyard; with more it is turned face down again."},
    {685, 0, "Sends your opponent's face-up attack-position monster with the highest ATK to the graveyard."},
    {685, 1001, "Sends your opponent's face-up monster with the lowest ATK to the graveyard."},
    // The taken monster's values replace this monster's own; a bonus on this monster is added after.
    // The held monster is bound to this one: destroyed as it leaves the field or turns face down.
    {730, 0,
     "Takes the target monster of your opponent and puts it into one of your spell and trap zones (into its owner's "
     "graveyard instead if by then none is free or this monster is no longer face up); while it stays there face up, "
     "this monster's ATK and DEF are that monster's original ATK and DEF (a field card's or an equip card's bonus on "
     "this monster still adds to them); while it holds that monster, this monster is not destroyed in battle (that "
     "monster is destroyed instead), and battle damage you take from its battles is dealt to your opponent too. When "
     "this monster leaves the field, however it leaves, or is turned face down, the monster it holds is destroyed and "
     "goes to its owner's graveyard."},
    // 1334 also keeps every other monster from attacking while it is face up.
    {730, 1334,
     "Takes the target monster of your opponent and puts it into one of your spell and trap zones (into its owner's "
     "graveyard instead if by then none is free or this monster is no longer face up); while it stays there face up, "
     "this monster's ATK and DEF are that monster's original ATK and DEF (a field card's or an equip card's bonus on "
     "this monster still adds to them); while it holds that monster, this monster is not destroyed in battle (that "
     "monster is destroyed instead). While it stays face up, no other monster can attack. When this monster leaves "
     "the field, however it leaves, or is turned face down, the monster it holds is destroyed and goes to its owner's "
     "graveyard."},
    {731, 0,
     "In each of your standby phases while it is face up, it goes to the graveyard, then all your other monsters "
     "follow and your opponent takes damage equal to half their total ATK."},
    // The coins the screen draws "1" are those the handler counts.
    {742, 0,
     "Toss three coins: when two or more of them land on 1, the target monster of your opponent goes to the "
     "graveyard."},
    {845, 0, "Special summons {737}, {756} and {800} from your graveyard face up, each in the position you choose."},
    {939, 0, "Sends the target face-up monster to the graveyard; both players take damage equal to its ATK."},
    {939, 1451, "Sends the target face-up monster to the graveyard; you skip your next draw phase."},
    {964, 0,
     "A random card of your opponent's hand is banished; it returns to their hand in the standby phase of their "
     "fourth turn, this one counted if it is theirs."},
    {968, 0, "You draw three cards, then discard two."},
    {1004, 0, "Sends the target face-up trap to the graveyard."},
    {1005, 0,
     "Sends two target monsters of yours and one of your opponent's to the graveyard; if any of the three has left "
     "its zone, none goes."},
    {1011, 0, "Banishes up to two chosen monsters from your opponent's graveyard."},
    {1011, 1024, "Banishes up to five chosen cards from the graveyards."},
    {1011, 1511, "You may banish up to two chosen monsters from your opponent's graveyard."},
    {1014, 0, "Choose a card of your opponent's hand; it is shown to you."},
    {1018, 0, "Look at the top five cards of your opponent's deck."},
    {1019, 0, "Negates the activation of the card it answers and destroys it."},
    {1019, 1019, "Answers your opponent's {335}: negates it and sends all their monsters to the graveyard."},
    {1019, 1021, "Answers your opponent's {1008} and negates it."},
    {1019, 1022,
     "Answers your opponent's {336}: negates it and sends this card and all their monsters to the graveyard."},
    {1019, 1062,
     "Answers your opponent's {671}: negates it and sends every card of their spell and trap zones and field zone "
     "to the graveyard (a monster card standing there as an equip counts as a spell card)."},
    {1019, 1530, "Stops the flip effect it answers."},
    {1025, 0, "Discard a monster card from your hand, then up to two more if you wish."},
    {1028, 0, "Negates the summon or the activation it answers and destroys the card."},
    {1031, 0, "Negates the card it answers and destroys it."},
    {1043, 0, "Changes the target face-up attack-position monster of your opponent to defence position."},
    {1048, 0, "Shows your opponent's face-down cards for a moment."},
    // 1048 turns its own player's face-down cards too; 1183 only the opponent's.
    {1048, 1048, "Shows every face-down card on the field, yours too, for a moment."},
    {1055, 0, "Until the end of the turn, your monsters are not destroyed in battle and you take no battle damage."},
    {1059, 0, "Your opponent sends one of their monsters to the graveyard."},
    {1061, 0,
     "Sends every card of the spell and trap zones and the field zones to the graveyard (a monster card standing "
     "there as an equip counts as a spell card)."},
    {1064, 0,
     "Changes the battle position of every monster on the field; a face-down one is turned face up in attack "
     "position, which starts its flip effect."},
    {1065, 0, "Draw one card; your opponent gains 1000 life points."},
    {1067, 0,
     "Sends every card on the field to the graveyard; the {1920}, {1921}, {1922} and {1923}, which are no cards, "
     "leave the field and land in no pile."},
    {1070, 0, "You choose a card of your opponent's hand, and they discard it."},
    {1071, 0, "Your opponent discards a card at random, then a card of their choice."},
    {1072, 0, "Turns the target face-up monster face down."},
    {1073, 0, "Moves the target of the effect it answers to another monster."},
    {1074, 0,
     "Moves the target face-up equip card that stands by its own rule (a continuous card, an equipped monster card, "
     "{650}, {657} or {1258}) to another monster it can be equipped to; a plain equip spell cannot be moved."},
    {1077, 0, "You pick a card of your opponent's hand: it goes to their deck, and that deck is then shuffled."},
    {1080, 0,
     "Returns every other card of the spell and trap zones and the field zones to its owner's hand (a monster card "
     "standing there as an equip counts as a spell card)."},
    {1092, 0, "Gain 300 life points for each monster on the field."},
    {1097, 0,
     "Name two attributes; your opponent picks one of them, and every face-up monster of that attribute is "
     "destroyed."},
    {1106, 0,
     "Sends every monster on the field to the graveyard; then each player turns over the top five cards of their "
     "deck one by one: a monster of level 4 or lower that can be normal summoned is special summoned in the position "
     "its player chooses (without room, it goes to the graveyard), any other card goes to their hand; the face-down "
     "monsters summoned so are then shuffled among their zones."},
    // The attributes by the names the attribute picker and the card panel show.
    {1108, 0, "Special summons a monster with 1500 or less ATK from your deck."},
    {1108, 1108,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Flame monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1108, 1110,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Rain monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1108, 1117,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Sun monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1108, 1119,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Soil monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1108, 1120,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Gale monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1108, 1123,
     "When it is destroyed in battle and sent to the graveyard, you may special summon a Moon monster with 1500 or "
     "less ATK from your deck in face-up attack position, one that can be normal summoned; then your deck is "
     "shuffled."},
    {1109, 0, "Add a card from your deck to your hand."},
    {1109, 1109,
     "When it is normal summoned or flip summoned, you may add a ritual monster from your deck to your hand; then your "
     "deck is shuffled."},
    {1109, 1122,
     "When it is normal summoned or flip summoned, you may add a spell card that ritual summons a monster from your "
     "deck to your hand; then your deck is shuffled."},
    {1114, 0, "Special summons copies of this card from your deck."},
    {1114, 1114,
     "When it is destroyed in battle and sent to the graveyard, deal 500 damage to your opponent, then you may special "
     "summon copies of this card from your deck in face-up attack position, one at a time; once one has come, your "
     "deck is shuffled."},
    {1114, 1115,
     "When it is destroyed in battle and sent to the graveyard, gain 1000 life points, then you may special summon "
     "copies of this card from your deck in face-down defence position, one at a time; once one has come, your deck "
     "is shuffled."},
    {1114, 1307,
     "You may special summon a copy of this card from your deck in face-down defence position; if you do, your deck "
     "is shuffled."},
    {1140, 0, "Gain 1000 life points, and 500 more for each copy of this card in your graveyard."},
    {1140, 1304, "Deals 700 damage to your opponent, and 300 more for each copy of this card in your graveyard."},
    {1141, 0, "While it stays face up, you draw two cards each time your opponent draws outside the draw phase."},
    // Each player picks with their hand shown.
    {1149, 0,
     "Returns every monster on the field to its owner's hand; then each player "
     "who got monsters back shows their "
     "hand and sets from it a level 4 or lower monster for each of them, as far as they can."},
    {1177, 0,
     "Changes the battle position of every face-up monster of your opponent: attack position to defence, defence to "
     "attack (while {328} is face up, a Knight monster in defence position stays)."},
    {1203, 0,
     "Roll a die: the face-up monsters of one player change by 100 ATK and DEF for each pip until the end of the "
     "turn."},
    {1203, 1203, "Roll a die: your face-up monsters gain 100 ATK and DEF for each pip until the end of the turn."},
    {1203, 1204,
     "Roll a die: your opponent's face-up monsters lose 100 ATK and DEF for each pip until the end of the turn."},
    {1221, 0,
     "Both players discard their whole hand and draw as many cards; a player whose deck holds fewer draws them all."},
    {1240, 0,
     "When it is normal summoned or flip summoned, you may add {746} from your deck to your hand; then your deck is "
     "shuffled."},
    {1311, 0, "Sends both field spells to the graveyard."},
    {1315, 0, "Both players gain 1000 life points."},
    {1315, 1442, "Gain 1000 life points."},
    {1324, 0, "Deals 500 damage to your opponent."},
    {1325, 0, "Changes the target face-down monster to attack position."},
    {1330, 0, "Changes the target face-up monster's battle position."},
    {1338, 0, "Sends your opponent's face-up monsters of level 4 to the graveyard."},
    {1429, 0,
     "While it stays face up, you may draw a card each time one or more monsters are special summoned together from "
     "the graveyard to your side."},
    // The graveyard marks last the turn: a battle's destruction (the monsters) and an opponent's
    // move (the spells). The registration the activation leaves lasts the turn too: the graveyard
    // pile offers the card while it has something to take, and the end phase uses it if nobody did.
    {1430, 0,
     "Until the end of this turn, you may use it from your graveyard to put a monster of your graveyard that was "
     "destroyed in battle this turn at the bottom of your deck (a fusion monster into your extra deck); unused, it "
     "does so in your end phase."},
    {1430, 1430,
     "Until the end of this turn, you may use it from your graveyard to put a monster of your graveyard that was "
     "destroyed in battle this turn on top of your deck (a fusion monster into your extra deck); unused, it does so "
     "in your end phase."},
    {1430, 1439,
     "Until the end of this turn, you may use it from your graveyard to return a spell card that an effect of your "
     "opponent sent to your graveyard this turn at the bottom of your deck; unused, it does so in your end phase."},
    {1430, 1444,
     "Until the end of this turn, you may use it from your graveyard to return a monster of your graveyard that was "
     "destroyed in battle this turn to your hand; unused, it does so in your end phase."},
    {1510, 0, "Discard a card at random: sends every special summoned monster on the field to the graveyard."},
    {1521, 0,
     "Returns two target cards of the spell and trap zones or the field zones to their owners' hands (a monster card "
     "standing there as an equip counts as a spell card)."},
    {1526, 0, "When it is special summoned, sends your other monsters to the graveyard."},
    {1539, 0,
     "Returns the target card of your opponent's spell and trap zones or field zone to its owner's hand (a monster "
     "card standing there as an equip counts as a spell card)."},
    {669, 0, "Ritual summons a monster from your hand: tribute monsters whose levels add up to its level."},
    {945, 0,
     "Turns your target monster face down in defence position and sets two spell or trap cards from your deck (not "
     "{1541}, {1542}, {1543} or {1544}) beside it as face-down monsters; then the three are shuffled, and so is your "
     "deck. At the end of "
     "that battle phase, the two cards from your "
     "deck are destroyed."},
    {1003, 0,
     "Fusion summons a monster from your extra deck: the materials it names go to the graveyard from your hand or "
     "monster zones."},
    {1008, 0, "Special summons the chosen monster from either player's graveyard to your side."},
    {1015, 0, "Changes the target face-up monster's ATK or DEF until the end of the turn."},
    {1015, 1015, "The target face-up monster gains 500 ATK until the end of the turn."},
    {1015, 1016, "The target face-up monster gains 500 DEF until the end of the turn."},
    {1015, 1075, "The target face-up monster gains 700 ATK until the end of the turn."},
    {1015, 1076, "The target face-up monster gains 700 DEF until the end of the turn."},
    {1015, 1082, "The target face-up monster loses 500 DEF until the end of the turn."},
    {1040, 0, "Adds {1003}, or else {1034}, from your deck to your hand."},
    {1049, 0, "Returns the attacking monster to its owner's hand."},
    {1081, 0,
     "Put five cards of your deck on top in the order you choose; your opponent picks one of the top five for your "
     "hand, then the top four go to the graveyard and your deck is shuffled."},
    {1091, 0,
     "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life points, and "
     "so does discarding it by your own choice. In this turn's end phase, if it is still in your hand or set face "
     "down, it goes to the graveyard."},
    {1094, 0,
     "Sends the target card of your opponent's spell and trap zones or field zone to the graveyard (a monster card "
     "standing there as an equip counts as a spell card); then you may set a spell or trap card from your hand."},
    // The negation is a duel flag the turn's end clears: it takes the cards that come later in the
    // turn too, and lifts at its end. 1136's flag also switches every equip link off.
    {1136, 0,
     "Until the end of the turn, every face-up card of a certain kind in the spell and trap zones is negated."},
    {1136, 1136,
     "Until the end of the turn, every face-up continuous card in the spell and trap zones is negated, and no equip "
     "card has any effect on its monster (a {277} carrying {71} keeps the values {71} gives it)."},
    {1136, 1137,
     "Until the end of the turn, every face-up field spell is negated (the one it answers still sends your face-up "
     "field card to the graveyard as it is played)."},
    {1136, 1138,
     "Until the end of the turn, every face-up equip spell is negated (a {277} carrying {71} keeps the values {71} "
     "gives it)."},
    {1136, 1139, "Until the end of the turn, every face-up equip trap is negated."},
    {1142, 0,
     "Using it changes nothing by itself. While it stays face up, each later time a card of your hand is discarded, by "
     "an "
     "effect or to keep to the hand limit "
     "at the end of the turn, your opponent discards a card, and one more for each further such discard before it "
     "takes effect."},
    {1150, 0,
     "Turns every face-down defending monster face up, which starts no flip effect; then your opponent takes 500 "
     "damage for each face-up effect monster on the field."},
    {1157, 0, "Shows and banishes the target face-down card."},
    // 1157 takes a face-down monster, 1158 a face-down card of the spell and trap or field zones;
    // once the copies are gone, each player looks at the other's deck.
    {1157, 1157,
     "Shows and banishes the target face-down monster; a flip monster's copies in both decks are banished too, each "
     "player is shown the other's deck, and both decks are shuffled."},
    {1157, 1158,
     "Shows and banishes the target face-down card of the spell and trap zones or the field zones; a trap's copies in "
     "both decks are "
     "banished too, each player is shown the other's deck, and both decks are shuffled."},
    {1179, 0, "Gain life points equal to that damage."},
    // Each pick shows the picker the other player's whole hand.
    {1205, 0,
     "Usable only while each player has a card in hand besides this card. Each player looks at the other player's "
     "hand and picks a card of it, and the two cards change hands."},
    {1232, 0,
     "Send your own face-up {57} or {1901} to the graveyard: special summons a {1921} in face-up defence position into "
     "each of your free monster zones. The {1921} cannot be tributed for a normal summon or set, though a ritual "
     "summon may tribute them."},
    {1256, 0, "Both players discard a card of their choice."},
    {1258, 0, "Returns this card to your deck and shuffles it."},
    // Called wrong, the whole turn goes: no draw, no standby phase, no main phase. The cards that
    // count turns or end phases count it, but a count never runs out in it.
    {1303, 0,
     "Call a coin toss. Right: draw until you hold five cards; wrong: your next turn is skipped (no draw, standby, "
     "main, battle or end phase of yours); cards that count turns or phases still count it, but none runs out in it."},
    {1316, 0,
     "Returns the target monster of yours to your deck; then your whole hand goes back to your deck, the deck is "
     "shuffled, and you draw as many cards as your hand held."},
    {1319, 0, "Banishes the target monster of yours; its monster zone stays closed while it is banished."},
    {1337, 0,
     "Turns the target face-down defending monster of your opponent face up, which starts no flip effect, and shows "
     "it: an effect monster goes to the graveyard, any other is turned face down again."},
    {1340, 0,
     "You may special summon the monster it destroyed from the graveyard to your side, in the position you choose."},
    {1414, 0,
     "Choose a monster and two spell or trap cards of your hand; your opponent picks one of the three without "
     "looking. The monster, if picked, is special summoned in the position you choose and the other two are "
     "discarded; if a spell or trap card is picked, all three are discarded."},
    // The attacker's 0 is a link the battle phase's close takes away, not the end of its own attack.
    {1424, 0,
     "When your opponent attacks, and again each time they attack while it stays face up, call a coin toss. Right: "
     "the attacking monster's ATK is 0 until the end of the battle phase."},
    {1517, 0,
     "You may change the battle position of the target face-up monster of your opponent, which cannot change it again "
     "this turn."},
    {82, 0,
     "Each Sage monster face up on the field as it acts gains 200 ATK and DEF while this card stays face up; in each "
     "of your standby phases this card gets a counter, up to four, and those monsters gain 200 more."},
    {255, 0, "Banishes the attacking monster and the monster it attacks."},
    {261, 0, "This monster gains 700 ATK until the end of the turn."},
    {348, 0, "While this card stays, the target monster of your opponent cannot attack or change its battle position."},
    {348, 1244,
     "While this card stays, the target face-up monster of your opponent loses 700 ATK, cannot attack, and its player "
     "cannot change its battle position."},
    {552, 0,
     "In your end phase, while you have more than 500 life points and your opponent has a free monster zone, you "
     "may pay 500 life points to give this monster to your opponent; its controller takes 300 damage in each of "
     "their standby phases."},
    // The further battle phase lasts into its player's next turn when their battle phase is past.
    // With no face-up 347 of the opponent's its condition fails: nothing happens.
    {582, 0,
     "Sends every face-up {347} of your opponent to the graveyard; if any went, you get a further battle phase this "
     "turn, or in your next turn when it acts in your main phase 2 or in your opponent's turn. With none, it does "
     "nothing."},
    {615, 0,
     "When it is normal summoned or flip summoned, its ATK and DEF are halved; from the end of your next turn, they "
     "are doubled instead."},
    {640, 0, "Swaps control of this monster and the target monster of your opponent."},
    {650, 0,
     "Changes your opponent's attacking monster to defence position, or equips itself to your face-up monster, which "
     "gains 500 ATK while it stays equipped, or both."},
    {651, 0,
     "Equip it to a face-up {365}. While it is equipped to your own {365} and {368} is in your deck, use it again in "
     "your main phase: it and {365} go to the graveyard, and {368} is special summoned from your deck in the position "
     "you "
     "choose; then your deck is shuffled."},
    {688, 0, RuleClause::kReversal},
    // Only the answering side's traps are guarded: a card that sweeps both sides still takes its own player's.
    // The look at a set trap turns its picture on the board, which the whole screen shows.
    {689, 0,
     "Answers your opponent's {83}, {223}, {585}, {671}, {1004}, {1061}, {1062}, {1067}, {1079}, {1134}, {1135} or "
     "{1545}: your traps it aims at, face up or set, are spared, and "
     "your set ones are shown face up for a moment; a card that sweeps both sides still takes its player's own "
     "traps."},
    {729, 0, "While this card stays, the target monster of your opponent cannot attack."},
    {729, 1332,
     "When it is normal summoned or flip summoned, the target monster of your opponent cannot attack while this card "
     "stays."},
    {735, 0,
     "Moves this monster into one of your spell and trap zones and equips it to the attacking monster (with none of "
     "yours free, this monster is destroyed instead); no battle damage."},
    // The silence lasts while the card is face up: the negation is read from it, not set once.
    {751, 0,
     "It cannot be used from the start of an attack's damage step to the end of that attack. While it stays face up, "
     "every other face-up trap card on the field is negated; the traps face up when it is used stay negated until the "
     "end of the turn."},
    // Only 751 itself also refuses the use of every trap while it is face up.
    {751, 751,
     "While it stays face up, no trap card can be used, your own set ones included, and every other face-up trap card "
     "on the field is negated; the traps face up when it is used stay negated until the end of the turn."},
    {751, 1154,
     "It cannot be used from the start of an attack's damage step to the end of that attack. While it stays face up, "
     "every other face-up card in the spell and trap zones and the field zones that is not a trap is negated (a {277} "
     "carrying {71} keeps the values {71} gives it)."},
    {751, 1537,
     "While it stays face up, every other face-up continuous card in the spell and trap zones is negated, and no "
     "equip card has any effect on its monster (a {277} carrying {71} keeps the values {71} gives it)."},
    {762, 0,
     "Shuffles itself into your opponent's deck; while it lies there, no card can take it from there but {1328}. When "
     "they draw it, it is special summoned to their side in face-up defence position and they take 1000 damage, and "
     "while it stays face up there every monster on their side is a Stone monster; when it cannot be summoned (no free "
     "monster zone, or special summons barred), it goes to your graveyard instead and they take none."},
    // The battle record keeps the position the monster fought in.
    {950, 0,
     "Special summons that monster from the graveyard to the side it fought on, face up in the battle position it "
     "fought in."},
    {960, 0, "Stops your opponent's attacking monster and ends the battle phase."},
    {966, 0, "Special summon up to two Knight monsters from your hand face up, each in the position you choose."},
    // The swap comes before the bonuses are added.
    {967, 0,
     "Until the end of the turn, every monster face up on the field as it acts swaps its ATK and DEF; what other "
     "cards give it or take from it is not swapped, but added to the swapped numbers."},
    {969, 0,
     "Every card with that monster's name in its controller's hand, deck and extra deck goes to the graveyard."},
    {970, 0, "Your opponent cannot change their monsters' battle positions until the end of their next turn."},
    {990, 0,
     "Usable only while the attack is on a monster of yours and you have a free monster zone. Takes control of the "
     "target face-up monster of your opponent, other than the attacker, until the end of the turn; their attacking "
     "monster attacks it."},
    // Its summon leaves the turn's own normal summon unused; the summon is offered as any normal
    // summon is, a set included.
    {1017, 0,
     "Pay 500 life points: normal summon or set a monster from your hand at once, besides your normal summon of "
     "the turn."},
    // 1008's condition refuses it while 1026 is face up on either side.
    {1026, 0,
     "While it stays face up, neither player can use {1008}, and every monster {1008} brought back goes to the "
     "graveyard."},
    {1027, 0, "Takes control of the target monster of your opponent until the end of the turn."},
    {1044, 0, "Ends the battle phase."},
    // The registration lasts the turn: the deck pile offers the summon once a monster of the
    // player's went to the graveyard, and the end phase asks about it if nobody used it.
    {1054, 0,
     "Until the end of this turn, once a monster of yours has gone from the field to the graveyard this turn, you "
     "may use it from your deck to special summon face up, in the position you choose, a monster with 1500 or less "
     "ATK from your deck, one that can be normal summoned, and then shuffle your deck; unused, your end phase asks "
     "whether to do so."},
    {1056, 0, "Sends every attack-position monster of the attacking player to the graveyard."},
    {1056, 1098, "Gain life points equal to the attacking monster's ATK."},
    {1056, 1214, "Stops the attack, and the attacking player takes damage equal to the attacking monster's ATK."},
    {1056, 1415, "The attacking monster loses 700 ATK until the end of the turn."},
    {1068, 0,
     "Equip it to a face-up monster of your opponent to take control of that monster while it stays equipped; when "
     "this card leaves the field, the monster goes back to your opponent."},
    {1090, 0, "Your opponent skips their next draw."},
    {1093, 0, "Your opponent plays with their hand shown while it stays face up."},
    // The monster's leaving for the graveyard takes the card along too (not a return to the hand or a banish).
    {1095, 0,
     "Special summons the chosen monster from your graveyard; when this card leaves the field (destroyed, or sent "
     "away any other way), that monster is destroyed, and when that monster goes to the graveyard, so does this "
     "card."},
    {1095, 1160,
     "Pay 800 life points: special summons the chosen monster from your graveyard and equips this card to it; when "
     "this card is destroyed (an effect that sends it from the field to the graveyard destroys it too), so is that "
     "monster."},
    {1096, 0, "You skip your next standby phase."},
    // The battle halves each later attacker of the other side while it is face up.
    {1099, 0,
     "The attacking monster's ATK is halved while this card stays on the field; while it stays face up, so is the "
     "ATK of every monster of your opponent that attacks later."},
    {1112, 0, "Its own ATK and DEF change when it is flipped face up."},
    // The mark it leaves destroys it in the end phase (the end phase's turn counts); the doubled
    // original ATK takes the place of its own, so gains from other cards still add.
    {1112, 1112,
     "Its ATK becomes twice its original ATK until the end of the turn, what other cards give it still added; in "
     "this turn's end phase it is destroyed."},
    {1112, 1254,
     "It gains 500 ATK and DEF while it stays face up; a monster that destroys it in battle loses 500 ATK and DEF, "
     "also when that attack is what turned it face up."},
    // As 461: the mark its flip effect clears lets its leaving act.
    {1116, 0,
     "Its flip changes nothing by itself. If its flip effect acted while it stayed on the field, each player special "
     "summons a monster of their choice from their graveyard, face up in attack position or face down in defence "
     "position as they choose, when it later goes from the field to the graveyard."},
    {1147, 0,
     "Returns up to three chosen monsters with 1500 or less ATK and no effect from your graveyard to your hand."},
    {1159, 0,
     "Each player special summons the monster they chose from their graveyard, face down in defence position."},
    {1161, 0, "Pay 500 life points: shows a random card of your opponent's hand."},
    {1162, 0,
     "Name a card: while this card stays, the cards of that name are negated (a monster of that name can neither "
     "attack nor change its battle position), and none of them can be used, summoned or set from the hand; the "
     "copies already on the field as it takes effect are not affected."},
    {1163, 0,
     "Every monster on the field returns to its owner's deck, which is shuffled; then each player turns over cards "
     "from the top of their deck until they have turned over as many monsters as they got back: those of level 4 or "
     "lower are special summoned face down in defence position (then shuffled among their zones), the other cards go "
     "to the graveyard."},
    {1181, 0, "Until the end of the turn, the first target monster's ATK is halved and the second gains that much."},
    {1212, 0,
     "Pay half your life points: special summon the first {34}, {2034} or {1210} from the top of your deck face up, "
     "in the position you choose; then your deck is shuffled; no more summons this turn."},
    {1213, 0,
     "Sends the target monster of your opponent to the graveyard and gives them your target monster in its place."},
    {1220, 0,
     "This turn you may tribute the target monster of your opponent, or send it for a cost, as if it were yours; you "
     "cannot attack this turn."},
    {1241, 0,
     "When it is destroyed (an effect that sends it from the field to the graveyard destroys it too), you may special "
     "summon {746} or {1240} from your graveyard face up, in the position you choose."},
    {1242, 0,
     "When it is sent to the graveyard, from wherever it is, you may equip it from there to a face-up monster, which "
     "loses 500 ATK while it stays equipped."},
    {1243, 0, "The attacking monster attacks the target monster of your opponent, another of its own side, instead."},
    {1243, 1522, "The attacking monster attacks the target monster of yours instead."},
    {1245, 0,
     "Special summons four {1922} face up in defence position into your free monster zones; no more summons this turn. "
     "The {1922} cannot be tributed for a normal summon or set, though a ritual summon may tribute them."},
    {1246, 0,
     "When it is summoned face up, its ATK and DEF become the original ATK and DEF of the target face-up monster of "
     "your opponent."},
    // Its condition holds the list.
    {1247, 0,
     "It answers the activation of {337}, {338}, {339}, {340}, {341}, {342}, {343}, {344}, {345}, {968}, {970}, "
     "{1006}, {1007}, {1010}, {1014}, {1025}, {1039}, {1070}, {1071} or {1077}, by either player ({1014}, {1070}, "
     "{1071} and {1077} only while you hold a card, {1025} only while your opponent holds one): that card acts on "
     "the other player instead."},
    {1248, 0,
     "Target your face-up Tusk monster or {21}: sends every face-up monster of your opponent whose DEF is at most "
     "the target's ATK to the graveyard. You cannot attack this turn."},
    {1255, 0, "Takes control of the target face-up Engine monster of your opponent until the end of your next turn."},
    {1257, 0,
     "When it goes from the field to the graveyard, equips {1258} from your deck to the target face-up monster, whose "
     "control passes to the other player, and shuffles your deck; with no room, {1258} goes from your deck to the "
     "graveyard instead."},
    {1312, 0, "No spell or trap card can be used or set until your next turn."},
    // The doubled ATK carries the end-of-turn destruction mark, as 1112's does.
    {1314, 0,
     "Until the end of the turn, your face-up Engine monsters have twice their present ATK; in the end phase they "
     "are destroyed."},
    {1317, 0,
     "Moves the target of the effect it answers to another of your monsters, or makes the attacking monster attack "
     "another monster of yours instead."},
    {1318, 0,
     "Send a monster of yours to the graveyard: special summons a Stone monster one level above it from your deck, in "
     "the position you choose, and shuffles your deck."},
    {1320, 0, "Blocks the two chosen free monster zones while it stays face up."},
    {1321, 0, "Negates the spell card it answers and destroys it, unless your opponent discards a spell card."},
    // Its condition asks for 762 in the deck: without it nothing happens, not even the shuffle.
    {1328, 0, "While {762} is in your deck, you may shuffle your deck and put {762} on top of it."},
    {1417, 0,
     "Attaches to another face-up card of the spell and trap or field zones that is not a trap (a monster card "
     "standing there as an equip too), the target; in each of your standby phases, that card's controller takes 500 "
     "damage."},
    {1421, 0,
     "In your end phase this turn, return a monster of your graveyard that was destroyed in battle this turn to your "
     "hand."},
    {1428, 0,
     "When your opponent attacks one of your monsters, you may make the attacking monster attack your face-up {1405} "
     "instead."},
    // Its mark destroys the monster as the turn's end phase counts the monsters' turns.
    {1512, 0,
     "Special summons a monster from your extra deck face up, in the position you choose; that monster is destroyed "
     "in this turn's end phase."},
    {1513, 0,
     "Banish up to three monsters from your graveyard: this monster gains 300 ATK for each until the end of the next "
     "turn."},
    {1514, 0,
     "When your opponent destroys it (an effect of theirs that sends it from the field to the graveyard destroys it "
     "too) and it goes to your graveyard, in the end phase you equip it from there to the target face-up monster of "
     "your opponent and take control of that monster while it stays equipped."},
    {1520, 0,
     "When it is summoned so, your opponent may special summon a monster from their graveyard face up, in the position "
     "they choose."},
    {1524, 0,
     "Returns two cards sent to your graveyard as fusion materials to your hand; with fewer there it does nothing."},
    {1527, 0,
     "Equips every face-up card that stands by its own rule in a spell and trap zone (a continuous card, an equipped "
     "monster card, {650}, {657} or {1258}) to the target monster when it can be equipped to it; the others of them "
     "go to the graveyard. A plain equip spell stays where it is."},
    {1528, 0,
     "At the end of each of your opponent's turns, it places the next of its pieces, {1541}, {1542}, {1543} and "
     "{1544} in that order, from your deck (which is then shuffled) or hand into a free spell and trap zone. When "
     "this card or a piece leaves the field, this card and every piece go to the graveyard."},
    {1529, 0,
     "Stops your opponent's attack; the target face-up monster of your opponent attacks in its place (one in defence "
     "position is turned to attack position first); it may still attack on its own this battle phase."},
    {1532, 0,
     "Banish monsters from your graveyard: sends a face-up monster whose level is the number banished to the "
     "graveyard."},
    {1534, 0, "Until the end of the turn, the target monster gains 100 ATK for each monster in your graveyard."},
    {1535, 0,
     "When a monster of your opponent attacks your defending monster whose DEF is above its ATK, use it as the damage "
     "is calculated: when the battle is over, the attacking monster is destroyed."},
    {1545, 0,
     "Turns the target face-down card of the spell and trap zones (not the field zone) face up: a trap is used at once "
     "when it can be, else it goes to "
     "the graveyard; any other card is turned face down again. Then this card returns to its owner's deck, which is "
     "shuffled."},
    {1546, 0,
     "Returns the target fusion monster to its owner's extra deck. If it is yours, you may special summon the monsters "
     "its fusion sent to your graveyard (all of them, each in the position you choose; none without a free monster "
     "zone for each)."},
    {1547, 0,
     "Played, it sends your opponent's face-up field card to the graveyard. While it stays in the field zone, use it "
     "again in your main phase to fusion summon a monster from your extra deck, banishing the materials it names "
     "from your hand or monster zones."},
    {1549, 0, "Returns up to three of your monsters banished face up to your graveyard."},
    {1551, 0,
     "Until the end of the turn, your cards that would banish cards from a graveyard, yours or your opponent's (to "
     "summon a monster by its own rule, or for an effect or its cost), banish the monsters they ask for from your own "
     "field instead, and the graveyards keep their cards."},
};

// Of a chain, only what its first card does can be answered: the events of the cards used in
// answer to it are dropped as the next link resolves. Every answer to such an event says so.
#define NOT_WHAT_AN_ANSWER_DOES " It does not answer what a card used in answer to another card does."

// Several condition families wait for the same event.
constexpr const char* kAnswersOpponentsAttack = "It answers your opponent's attack.";
constexpr const char* kAnswersDamageToYou =
    "It answers damage dealt to you, in battle or by an effect, unless the same effect follows the damage with "
    "something more (as {346}'s damage to its user)." NOT_WHAT_AN_ANSWER_DOES;

// The words of the other row lists' families: what their condition, filter, preparation or
// selection asks. A condition's words say when the card can be used: the event it answers and
// what it needs, in the handler's own numbers; a condition that only asks for the target its
// resolve words already name has none.
constexpr RowWords kRowWords[] = {
    {RowList::Condition, 57, 0,
     "In your opponent's turn, discard it from your hand when a battle would deal you damage: you take none."},
    {RowList::Condition, 81, 0, "Usable only while it carries {657} and {741} is in your deck."},
    {RowList::Condition, 81, 390, "Usable only while it carries {657} and {391} is in your deck."},
    {RowList::Condition, 317, 0,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone."},
    {RowList::Condition, 401, 0,
     "Usable only while you have more than 1000 life points and {1003} or {1034} lies in your graveyard."},
    {RowList::Condition, 416, 0, "Usable only in your standby phase."},
    {RowList::Condition, 419, 0,
     "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster zone."},
    {RowList::Condition, 428, 0, "Usable once in each turn."},
    {RowList::Condition, 489, 0, "Usable only while you have more than 2000 life points."},
    {RowList::Condition, 505, 0,
     "Usable only while you have more than 3000 life points and a card in your extra deck."},
    {RowList::Condition, 579, 0, "Usable only in your standby phase, once in each turn."},
    {RowList::Condition, 680, 0, "It answers your opponent's normal summon or flip summon."},
    {RowList::Condition, 685, 0, kAnswersOpponentsAttack},
    {RowList::Condition, 1017, 0,
     "Usable in your main phases, and in your opponent's battle phase, while you have more than 500 life points."},
    // 845's own zone frees as it is sent: two more must be free.
    {RowList::Condition, 845, 0,
     "Usable only while {737}, {756} and {800} all lie in your graveyard and you have two free monster zones "
     "besides this card's."},
    {RowList::Condition, 968, 968, "Usable only with three or more cards in your deck."},
    {RowList::Condition, 968, 1010, "Usable only with two or more cards in your deck."},
    {RowList::Condition, 730, 0,
     "Usable once in each turn, while it holds no monster it took and you have a free spell and trap zone."},
    {RowList::Condition, 945, 0,
     "Usable only in your opponent's battle phase, with two or more free monster zones on your side."},
    // Counted over the battle's events: a battle that destroys two monsters offers it neither.
    {RowList::Condition, 950, 0,
     "It answers a monster being destroyed in battle and sent to the graveyard, when it is the only monster the "
     "battle destroys."},
    {RowList::Condition, 954, 0, "Usable only while you have more than 1000 life points."},
    {RowList::Condition, 960, 0, kAnswersOpponentsAttack},
    {RowList::Condition, 966, 0, "Usable only while {740} is face up on the field."},
    {RowList::Condition, 969, 0,
     "It answers the summon of a face-up monster with 2000 or less ATK." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1008, 0, "Usable only while {1026} is not face up on the field."},
    {RowList::Condition, 1019, 1029,
     "It answers the activation of a spell card; usable only while you hold a card you can discard."},
    {RowList::Condition, 1019, 1030,
     "It answers the activation of a trap card; usable only while you have more than 1000 life points."},
    {RowList::Condition, 1019, 1321, "It answers the activation of your opponent's spell card."},
    {RowList::Condition, 1019, 1525, "In your opponent's turn, it answers the activation of their spell card."},
    {RowList::Condition, 1019, 1531, "It answers the activation of a spell card that targets a monster."},
    {RowList::Condition, 1025, 0, "Usable only while you hold a monster card."},
    // 1511 face up on the other side bars every card that banishes from a graveyard.
    {RowList::Condition, 1011, 1011, "Usable only while your opponent has no face-up {1511}."},
    // The monster it takes needs a zone of its new side.
    {RowList::Condition, 1027, 1027, "Usable only while you have a free monster zone."},
    {RowList::Condition, 1081, 0, "Usable only with five or more cards in your deck."},
    {RowList::Condition, 1073, 0, "It answers your opponent's spell card that targets a monster."},
    {RowList::Condition, 1028, 0,
     "It answers a normal summon, a flip summon, a monster summoned by its own rule, or the activation of a spell "
     "or trap card."},
    {RowList::Condition, 1031, 0, "It answers a normal summon, a flip summon or a monster summoned by its own rule."},
    {RowList::Condition, 1064, 0, "Usable only in a standby phase, while there is a monster on the field."},
    {RowList::Condition, 1070, 0,
     "Usable only while you have more than 1000 life points and your opponent holds a card."},
    {RowList::Condition, 1134, 1134,
     "It answers your opponent sending one of your spell cards from the field to the graveyard (a monster card "
     "standing in your spell and trap zones as an equip counts as a spell card)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1134, 1135,
     "It answers your opponent sending one of your trap cards from the field to the graveyard, unless the same effect "
     "follows the send with something more (as {1545} returning to the deck)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1134, 1149,
     "It answers your opponent returning one of your monsters from the field to the hand." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1136, 1136,
     "It answers a card being equipped to a monster ({1417} attaching itself to a spell card does not "
     "count)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1136, 1137, "It answers the activation of a field spell."},
    {RowList::Condition, 1136, 1138, "It answers the activation of an equip spell."},
    {RowList::Condition, 1136, 1139, "It answers the activation of an equip trap."},
    {RowList::Condition, 1136, 1140, kAnswersDamageToYou},
    {RowList::Condition, 1136, 1141,
     "It answers your opponent drawing a card outside the draw phase, unless the same effect follows the draw with "
     "something more (as {968}'s discards or {1065}'s life point gain)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1136, 1142,
     "It answers a card of your hand being discarded, by an effect or for the hand limit, unless the same effect "
     "follows the discard with something more (as {1221}'s and {590}'s draws)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1136, 1304, kAnswersDamageToYou},
    // Its mark is set as each turn starts and as it comes face up; the cost clears it.
    {RowList::Condition, 1513, 0, "Usable once in each turn, while your opponent has no face-up {1511}."},
    // Each of them refuses the use while its player holds no free monster zone, or while a card bars it.
    {RowList::Condition, 1027, 1068, "Usable only while you have a free monster zone."},
    {RowList::Condition, 1414, 0, "Usable only while you have a free monster zone."},
    {RowList::Condition, 1024, 0, "Usable only while your opponent has no face-up {1511}."},
    {RowList::Condition, 1532, 0, "Usable only while your opponent has no face-up {1511}."},
    {RowList::Condition, 1510, 0, "Usable only while {1107} is not face up on the field."},
    {RowList::Condition, 1421, 0, "Usable only while {1107} is not face up on the field."},
    {RowList::Condition, 1534, 0, "Usable only with a monster in your graveyard."},
    {RowList::Condition, 1549, 0,
     "Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field."},
    {RowList::Condition, 1147, 0, "Usable only with five or more monsters in your graveyard."},
    {RowList::Condition, 1159, 0,
     "Usable only while each player has a monster in their graveyard to summon and a free monster zone."},
    {RowList::Condition, 1160, 0, "Usable only while you have more than 800 life points."},
    {RowList::Condition, 1221, 0, "Usable only while your deck holds at least as many cards as the rest of your hand."},
    // A card of the other deck could not go back into its player's own.
    {RowList::Condition, 1316, 0, "Usable only while no card of your hand is your opponent's."},
    {RowList::Condition, 1179, 0, "It answers battle damage that your monster deals by a direct attack."},
    {RowList::Condition, 1161, 0,
     "Its effect is usable only in your opponent's standby phase, while you have more than 500 life points and your "
     "opponent holds a card."},
    {RowList::Condition, 1183, 0,
     "Usable only while you have more than 1000 life points and your opponent has a face-down card."},
    {RowList::Condition, 1211, 0, "Usable only while you have a face-up {34} or {1210}."},
    {RowList::Condition, 1220, 0, "Usable only in your main phase 1."},
    {RowList::Condition, 1212, 0,
     "Usable only if you have not summoned a monster face up (by a normal or flip summon) or special summoned one "
     "this turn; a monster set does not count."},
    {RowList::Condition, 1245, 0,
     "Usable only with four or more free monster zones on your side, and only if you have not summoned a monster "
     "face up (by a normal or flip summon) or special summoned one this turn; a monster set does not count."},
    {RowList::Condition, 1248, 0, "Usable only in your main phase 1, while your opponent has a face-up monster."},
    {RowList::Condition, 1301, 0,
     "It answers one of your monsters leaving the field for the graveyard, not as a cost, unless the same effect "
     "follows with something more (as {15}'s damage)." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1302, 0, "Usable only while your opponent has 3000 life points or less."},
    {RowList::Condition, 1303, 0,
     "Usable only while your opponent holds six or more cards and you hold two or fewer, with enough cards in your "
     "deck to draw up to five."},
    {RowList::Condition, 1312, 0, "Usable only in your main phase 1, before you do anything else in it."},
    {RowList::Condition, 1317, 0,
     "It answers your opponent's attack, or their spell or trap card that targets one of your monsters."},
    {RowList::Condition, 1325, 0,
     "It answers a monster of your opponent's being placed or turned face down in defence "
     "position." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1405, 0,
     "When it is destroyed in battle, while you have more than 1000 life points, you may pay 1000 life points to bring "
     "it back."},
    {RowList::Condition, 1415, 0, "It answers an attack by either player."},
    // A field card 333 that leaves the field zone takes every face-up 1423 with it.
    {RowList::Condition, 1423, 0,
     "Usable only while {333} is the active field card; while it stays, you take no battle damage. When {333} leaves "
     "the field zone, this card is destroyed."},
    {RowList::Condition, 1425, 0, "It answers the summon of any monster." NOT_WHAT_AN_ANSWER_DOES},
    {RowList::Condition, 1541, 0,
     "It cannot be used by its player: {1528} places it on the field from your deck or hand. When it, {1528} or "
     "another of the pieces {1541}, {1542}, {1543} and {1544} leaves the field, {1528} and every piece go to the "
     "graveyard; with {1528} and the four pieces face up on the field, their owner wins."},
    // Its target filter asks for the owner too: a monster taken from the opponent is not one.
    {RowList::Filter, 1316, 0, "It takes only a monster you own."},
    {RowList::Filter, 55, 0,
     "It cannot be normal summoned: special summon it by tributing your own {277} whose equipped {71} holds "
     "counters."},
    {RowList::Filter, 55, 55,
     "It cannot be normal summoned: special summon it by tributing your own {277} whose equipped {71} holds 2 or "
     "more counters."},
    {RowList::Filter, 55, 56,
     "It cannot be normal summoned: special summon it by tributing your own {277} whose equipped {71} holds 4 or "
     "more counters."},
    {RowList::Filter, 55, 66,
     "It cannot be normal summoned: special summon it by tributing your own {277} whose equipped {71} holds 6 or "
     "more counters."},
    {RowList::Preparation, 81, 0, "Send this card to the graveyard."},
    // The equipped 657 follows the monster it carried.
    {RowList::Preparation, 81, 81, "Send this card, and so the {657} it carries, to the graveyard."},
    {RowList::Preparation, 81, 390, "Send this card, and so the {657} it carries, to the graveyard."},
    {RowList::Preparation, 261, 0, "Send another of your monsters to the graveyard."},
    {RowList::Preparation, 401, 401, "Pay 1000 life points."},
    {RowList::Preparation, 401, 419, "Pay 5000 life points."},
    {RowList::Preparation, 401, 505, "Pay 3000 life points."},
    {RowList::Preparation, 401, 954, "Pay 1000 life points."},
    {RowList::Preparation, 401, 1028, "Pay half your life points."},
    {RowList::Preparation, 401, 1030, "Pay 1000 life points."},
    {RowList::Preparation, 401, 1070, "Pay 1000 life points."},
    {RowList::Preparation, 401, 1071, "Pay 1000 life points."},
    {RowList::Preparation, 401, 1183, "Pay 1000 life points."},
    {RowList::Preparation, 489, 0, "You may pay 2000 life points to use it."},
    {RowList::Preparation, 511, 0, "Send one of your monsters to the graveyard."},
    {RowList::Preparation, 660, 0, "Send one of your Moon monsters with 1000 or less ATK to the graveyard."},
    {RowList::Preparation, 1023, 0, "Discard a card."},
    {RowList::Preparation, 1023, 1029, "Discard a card."},
    {RowList::Preparation, 1023, 1067, "Discard five cards."},
    {RowList::Preparation, 1023, 1072, "Discard two cards."},
    {RowList::Preparation, 1421, 0, "Discard a monster card to use it."},
    {RowList::Preparation, 1430, 0, "Send this card to the graveyard."},
    {RowList::Preparation, 1324, 0, "Discard a spell card."},
    {RowList::Preparation, 1436, 0,
     "Banish two random cards from your hand as its cost (paid even when its flip effect is stopped); with fewer there "
     "it does nothing."},
    {RowList::Preparation, 1432, 0, "Send two of your monsters to the graveyard."},
    {RowList::Preparation, 1435, 0, "Banish the top three cards of your deck; with fewer there it does nothing."},
    {RowList::Preparation, 1031, 0, "Send a monster other than the summoned one to the graveyard."},
    {RowList::Selection, 88, 0, "Send one of your monsters to the graveyard."},
    {RowList::Selection, 1145, 0, "Name a monster type."},
    {RowList::Selection, 1145, 1145,
     "Name a monster type: every monster on the field is of that type while it stays; a monster made another type "
     "loses the equip cards that equip only its old type (they are destroyed)."},
    {RowList::Selection, 1145, 1146,
     "Name a monster type: monsters of that type cannot attack while it stays; in your standby phase, send one of "
     "your monsters to the graveyard to keep it, or it is destroyed."},
};
#undef NOT_WHAT_AN_ANSWER_DOES

// The phase hooks' words, by the card each serves: what the card does at that point of a turn.
const HookWords kHookWords[] = {
    {PhaseHook::Card1302, 1302, "Your opponent takes 500 damage in each of their standby phases."},
    {PhaseHook::Card1311, 1311,
     "While it stays face up, each player takes 500 damage in each of their standby phases."},
    {PhaseHook::Card1319, 1319,
     "In your next standby phase, the banished monster returns to the field, into that zone."},
    {PhaseHook::Card1170, 1170,
     "In each of your opponent's standby phases, you gain life points equal to half the ATK of the monster it "
     "equips."},
    {PhaseHook::Card1517, 1517, "It does so in each of your opponent's standby phases."},
    {PhaseHook::Card1519, 1519, "It does so at the end of each of your opponent's turns."},
    {PhaseHook::Card735, 735,
     "In your opponent's next standby phase, the monster it equips is destroyed, this card with it, and your "
     "opponent takes damage equal to that monster's ATK."},
    {PhaseHook::Card1068, 1068,
     "While it stays on the field, your opponent gains 1000 life points in each of their standby phases."},
    {PhaseHook::Card1093, 1093,
     "In each of their standby phases, your opponent gains 1000 life points while they hold a spell card."},
    {PhaseHook::Card1322, 1322,
     "In each end phase, the face-up monsters of level 3 or lower that were normal or flip summoned that turn are "
     "destroyed."},
    {PhaseHook::Card1405, 1405,
     "It is special summoned from your graveyard in defence position in your next standby phase, if it can be then "
     "(else it stays there)."},
    {PhaseHook::Card1426, 1426, "In each of your standby phases it special summons {1923}."},
    {PhaseHook::Card1437, 1437,
     "In each of your standby phases, gain 1000 life points while it is in attack position."},
    {PhaseHook::Card1438, 1438,
     "In each of your standby phases, gain 1000 life points while it is face up in defence position."},
    {PhaseHook::Card1441, 1441, "In each of your standby phases, gain 800 life points."},
    {PhaseHook::Card1446, 1446,
     "Its use alone changes nothing: in each of your standby phases, gain 200 life points for each copy of it in "
     "your graveyard, however it got there."},
    // The count takes every card banished face down, whatever its kind.
    {PhaseHook::Card1533, 1533,
     "In each of your standby phases, your opponent takes 100 damage for each of their banished monsters and each "
     "of their cards banished face down."},
    {PhaseHook::Card1536, 1536,
     "In each of your standby phases while a monster is face up on the field, roll a die: every face-up monster of "
     "that level (6: level 6 or more) is "
     "destroyed."},
};

// The equip cards: which monsters each takes and what it gives them, in the numbers of the
// equip rules and of the stats they change. The words replace the equip handler's, which say
// only that an equip card equips.
enum class EquipTo : uint8_t { Any, Type, NotType, Attribute, Card, OwnSide };
struct EquipWords {
    uint16_t card;
    EquipTo to;
    uint16_t value; // the type, attribute or CardId the card asks for
    int16_t atk;    // the change it gives while equipped
    int16_t def;
    const char* more; // what else it does, or nullptr
};
// The field's moves to the graveyard queue them (kLeaveFieldTriggerCards); 1042 any move there.
constexpr const char* kBackToDeck =
    "When it goes from the field to your graveyard, it returns to the top of your deck.";
constexpr const char* kBackToDeckFromAnywhere =
    "When it is sent to the graveyard, from wherever it is, it returns to the top of your deck.";
// 303, 312 and 320 ask their price when they reach the graveyard.
constexpr const char* kBackToDeckForMonster = "When it goes from the field to your graveyard, you may send one of "
                                              "your monsters to the graveyard to return it to the top of your deck.";
constexpr const char* kBackToDeckForLife = "When it goes from the field to your graveyard while you have more than "
                                           "500 life points, you may pay 500 life points to return it to the top of "
                                           "your deck.";
constexpr const char* kPiercing = "When the monster attacks a monster in defence position with less DEF than its ATK, "
                                  "your opponent takes the difference as battle damage.";
constexpr EquipWords kEquipWords[] = {
    {71, EquipTo::Card, 277, 0, 0,
     "Use it from your hand in your main phase, as your normal summon of the turn, while you have a free monster "
     "zone. The {277} must be yours and carry no other {71}; equipped, its ATK and DEF become 0 and 2000, what other "
     "cards give it still added, and this card gets a counter in each of your end phases."},
    {300, EquipTo::Type, 15, 300, 300, nullptr},
    {301, EquipTo::Attribute, 2, 400, -200, nullptr},
    {302, EquipTo::Type, 3, 300, 300, nullptr},
    {303, EquipTo::Any, 0, 1000, 0, kBackToDeckForMonster},
    {304, EquipTo::Type, 10, 300, 300, nullptr},
    {305, EquipTo::Type, 10, 700, 0, nullptr},
    {306, EquipTo::Attribute, 1, 400, -200, nullptr},
    {307, EquipTo::Type, 11, 300, 300, nullptr},
    {308, EquipTo::Attribute, 3, 400, -200, nullptr},
    {309, EquipTo::Type, 13, 300, 300, nullptr},
    {310, EquipTo::Any, 0, 500, 0, "When it goes from the field to the graveyard, your opponent takes 500 damage."},
    {311, EquipTo::Type, 17, 300, 300, nullptr},
    {312, EquipTo::Any, 0, 0, 800, kBackToDeckForLife},
    {313, EquipTo::Any, 0, 700, 700, kBackToDeck},
    {314, EquipTo::Type, 1, 300, 300, nullptr},
    {315, EquipTo::Type, 19, 300, 300, nullptr},
    {316, EquipTo::Card, 61, 500, 0, nullptr},
    {318, EquipTo::Type, 12, 300, 300, nullptr},
    {320, EquipTo::Any, 0, 700, 0, kBackToDeckForLife},
    {321, EquipTo::Type, 2, 300, 300, nullptr},
    {322, EquipTo::Type, 18, 300, 300, nullptr},
    {323, EquipTo::Attribute, 5, 400, -200, nullptr},
    {324, EquipTo::Type, 7, 300, 300, nullptr},
    {325, EquipTo::Type, 9, 300, 300, nullptr},
    {326, EquipTo::Type, 16, 300, 300, nullptr},
    {327, EquipTo::Type, 14, 300, 300, nullptr},
    {653, EquipTo::Attribute, 4, 700, 0, nullptr},
    {656, EquipTo::Any, 0, 0, 0,
     "While you have fewer life points than your opponent, its ATK is twice its original ATK; while you have more, "
     "half of it; what other cards give it is still added."},
    {657, EquipTo::Any, 0, 300, 300,
     "When the monster attacks a monster, it also gains half that monster's ATK (rounded up) for the battle."},
    {667, EquipTo::Attribute, 1, 700, 0, nullptr},
    {962, EquipTo::Type, 7, 0, 0, "As you choose, it gains 700 ATK or 700 DEF while it stays equipped."},
    {1012, EquipTo::Attribute, 4, 400, -200, nullptr},
    {1013, EquipTo::Attribute, 6, 400, -200, nullptr},
    {1042, EquipTo::Any, 0, 500, 500, kBackToDeckFromAnywhere},
    {1046, EquipTo::NotType, 7, 0, 0,
     "This card gets a counter in each of your standby phases; the monster loses 300 ATK for each."},
    {1047, EquipTo::NotType, 7, 0, 0, "While it stays equipped, the monster cannot attack."},
    {1058, EquipTo::OwnSide, 0, -500, -500,
     "While your monsters carry it, your opponent can attack only the monsters that carry it."},
    // The counters go on past the gain: from the fourth the change is a loss.
    {1060, EquipTo::Any, 0, 700, 0,
     "This card gets a counter in each of your standby phases, and each counter takes 200 from that gain: from the "
     "fourth counter on the monster loses ATK instead (100 at the fourth, 300 at the fifth)."},
    {1182, EquipTo::Type, 15, 700, 0,
     "A Knight monster that fights the equipped monster is destroyed at the end of the battle phase, even if this "
     "card has left the field by then."},
    {1313, EquipTo::Any, 0, 0, 0, kPiercing},
    {1419, EquipTo::Any, 0, 0, 0,
     "While it stays equipped, the monster cannot attack, and in each of your standby phases its controller takes 500 "
     "damage."},
    {1420, EquipTo::Any, 0, 1000, -1000, nullptr},
    {1422, EquipTo::Type, 15, 800, 0, "While it stays face up, every Soil monster on the field loses 500 ATK."},
    {1448, EquipTo::Any, 0, 0, 0, "Name another attribute: the monster is of that attribute while it stays equipped."},
    {1449, EquipTo::Any, 0, 0, 0,
     "The monster gains 800 ATK and DEF for each face-up monster on your side while it stays equipped."},
    {1450, EquipTo::Any, 0, 0, 0,
     "The monster gains 500 ATK and DEF for each of your cards in the spell and trap zones and the field zone while "
     "it stays equipped."},
    {1540, EquipTo::Card, 1339, 300, 0, kPiercing},
    {1548, EquipTo::Any, 0, 0, 0,
     "While it stays equipped, the monster cannot attack; at the second end phase of the monster's controller, the "
     "monster is destroyed and this card returns to its owner's hand."},
    {1550, EquipTo::Type, 15, 500, 500, "The monster becomes a Knight monster while it stays equipped."},
};

// "gains 300 ATK and DEF", "gains 400 ATK and loses 200 DEF", "loses 500 ATK and DEF".
std::string ChangeWords(int atk, int def)
{
    const auto part = [](int n, const char* stat) {
        return std::string(n > 0 ? "gains " : "loses ") + std::to_string(n > 0 ? n : -n) + " " + stat;
    };
    if (atk == def)
        return part(atk, "ATK and DEF");
    if (atk == 0)
        return part(def, "DEF");
    if (def == 0)
        return part(atk, "ATK");
    return part(atk, "ATK") + " and " + part(def, "DEF");
}

std::string EquipSentence(const EquipWords& row)
{
    std::string to;
    switch (row.to) {
    case EquipTo::Any: to = "a face-up monster"; break;
    case EquipTo::Type: to = "a face-up " + MonsterTypeName(row.value) + " monster"; break;
    case EquipTo::NotType: to = "a face-up monster that is not of the " + MonsterTypeName(row.value) + " type"; break;
    case EquipTo::Attribute: to = "a face-up " + AttributeName(row.value) + " monster"; break;
    case EquipTo::Card:
        to = row.card == 316 ? "a face-up {61}, {62} or {1249}" : "a face-up {" + std::to_string(row.value) + "}";
        break;
    case EquipTo::OwnSide: to = "a face-up monster of yours"; break;
    }
    std::string text = "Equip it to " + to;
    if (row.atk != 0 || row.def != 0)
        text += ": the monster " + ChangeWords(row.atk, row.def) + " while it stays equipped";
    text += ".";
    if (row.more)
        text += std::string(" ") + row.more;
    // The rules that can stop holding while the card stays: the monster's side, attribute or type.
    const char* stops = row.to == EquipTo::OwnSide                              ? RuleClause::kEquipControl
                        : row.to == EquipTo::Attribute                          ? RuleClause::kEquipAttribute
                        : row.to == EquipTo::Type || row.to == EquipTo::NotType ? RuleClause::kEquipType
                                                                                : nullptr;
    if (stops)
        text += std::string(" ") + stops;
    return text;
}

const EquipWords* EquipRow(uint16_t cardId)
{
    for (const EquipWords& row : kEquipWords)
        if (row.card == cardId)
            return &row;
    return nullptr;
}

// The flip-effect monsters: their effect starts when they are turned face up, whether by a
// flip summon, an effect or an attack (card 640's not by an attack), and by an attack also when
// that attack destroys the monster.
constexpr uint16_t kFlipEffectCards[] = {
    39,  82,  83,  101, 170,  223,  265,  427,  461,  468,  489,  500,  539,  540,  561,  582,  585,  590,  601,  610,
    640, 729, 731, 762, 1048, 1106, 1116, 1163, 1254, 1255, 1256, 1307, 1330, 1337, 1338, 1435, 1436, 1512, 1521, 1524};

// The monsters whose effect the battle or a change of position starts, by what starts it. As
// spells they read without it.
struct MonsterTrigger {
    uint16_t card;
    const char* text;
};
constexpr const char* kOnBattleDamage = "It acts when it deals battle damage to your opponent.";
constexpr const char* kOnAttackFlip = "It acts when an attack turns it face up.";
constexpr const char* kOnToDefence = "It acts when it changes from attack to defence position, staying face up.";
// The spells and traps that, staying face up, act again each time an event comes. As cards that
// leave once used they read without it.
constexpr MonsterTrigger kStayingTriggers[] = {
    {1045, "While it stays face up, it acts each time a monster of yours deals battle damage to your opponent."},
    {1161, "It can be used only while you have more than 500 life points, though using it costs nothing. While it "
           "stays face up, you are asked in each of your opponent's standby phases whether to use its effect."},
};
constexpr MonsterTrigger kMonsterTriggers[] = {
    {1044, "It acts when it is destroyed in battle."},
    {113, kOnBattleDamage},
    {219, kOnBattleDamage},
    {522, kOnBattleDamage},
    {1328, kOnBattleDamage},
    {1511, kOnBattleDamage},
    {735, kOnAttackFlip},
    {1170, kOnAttackFlip},
    {1243, kOnAttackFlip},
    {1522, "It acts each time it is the target of an attack."},
    {94, "It acts when it changes from defence to attack position face up, also by a flip summon."},
    {119, kOnToDefence},
    {161, kOnToDefence},
    {496, kOnToDefence},
    {255, "It acts after the damage of each battle it fights."},
    {1049, "It acts after the damage of each attack on it."},
    {1340, "When it destroys a monster in battle, it acts as the battle ends."},
};

// The flip monsters whose effect works through the monster itself staying on the field: the
// attack that turns one face up and destroys it leaves the effect nothing to act with. Every
// other one the battle starts after the damage, also when that damage destroyed it.
constexpr uint16_t kFlipNeedsItself[] = {82, 729, 731, 762, 1254};

const char* FlipOpening(uint16_t cardId)
{
    if (cardId == 640)
        return "Flip effect: it acts when it is turned face up, except by an attack.";
    if (std::find(std::begin(kFlipNeedsItself), std::end(kFlipNeedsItself), cardId) != std::end(kFlipNeedsItself))
        return "Flip effect: it acts when it is turned face up, unless by an attack that destroys it.";
    return "Flip effect: it acts when it is turned face up, also by an attack that destroys it.";
}

// The cards whose behaviour the duel state's rules and continuous effects hold by card: no row
// of theirs says what they do, so their words are their own.
struct CardWords {
    uint16_t card;
    const char* text;
};
constexpr CardWords kRuleWords[] = {
    {62, "It cannot be normal summoned; {317} special summons it."},
    {368, "It cannot be normal summoned; {651} special summons it from your deck."},
    {373, "It cannot be normal summoned: special summon it by tributing {370}, {371} and {372}."},
    {391, "It cannot be normal summoned; {390} special summons it from your deck."},
    {686, "While it stays face up, a monster of level 2 or lower is destroyed as soon as it is flip summoned, before "
          "its flip effect can act."},
    {726, "Each attack costs 500 life points."},
    {727, "Each attack costs 500 life points."},
    {728, "Each attack costs 500 life points."},
    {741, "It cannot be normal summoned; {81} special summons it from your deck."},
    {766, "Each attack costs 500 life points."},
    {954, RuleClause::kFollows954},
    {1038, "While it stays face up, your opponent takes 500 damage for each card they discard."},
    {1063, "While it stays face up, each attack of your opponent sends the top card of their deck to the graveyard; "
           "with too few cards in their deck to send, they cannot attack."},
    {1066, "While it stays face up, each attack costs the attacking player 500 life points; a player with no more life "
           "points than that cannot attack."},
    {1078, "While it stays face up, each card played from the hand costs its player 500 life points; a player with no "
           "more life points than that cannot play a card from the hand."},
    // The upkeep is asked only of a player with more life points than it costs.
    {1099, "In your standby phase, pay 2000 life points to keep it, or it is destroyed; with 2000 or fewer life "
           "points it is destroyed unasked."},
    {1131, "While it stays face up, monsters with 1500 or more ATK cannot attack. In your standby phase, pay 100 life "
           "points to keep it, or it is destroyed; with 100 or fewer life points it is destroyed unasked."},
    {1151,
     "While it stays face up, no monster can be turned face down: a monster set from the hand is placed face up."},
    {1152, "While it stays face up, the turn player plays with their hand shown."},
    {1154, "In your standby phase, pay 700 life points to keep it, or it is destroyed; with 700 or fewer life points "
           "it is destroyed unasked."},
    {1178,
     "While it stays face up, a monster that shares its name with another face-up monster gains 500 ATK and DEF."},
    // Spells set while it is face up are armed only at their owner's next turn.
    {1180, "While it stays face up, no player can use a spell card from their hand, and a spell card set in that time "
           "can be used only from its owner's next turn."},
    {1202, "It cannot be normal summoned; {15} special summons it from your hand or deck."},
    {1230,
     "While it stays face up, no monster can attack; it gets a counter in each of your opponent's end phases and is "
     "destroyed at the second."},
    {1251, "It is not destroyed in battle by a monster with 1900 or more ATK."},
    {1253, "In battle with a Husk monster, it gains 2000 ATK and DEF."},
    // The battle marks the monster that destroyed them (kind 11), as it does for 1254.
    {1255, "A monster that destroys it in battle loses 500 ATK and DEF, unless its control has changed by then (as "
           "when this card's flip effect takes it)."},
    {1256, "A monster that destroys it in battle loses 500 ATK and DEF."},
    // The equip link of 1258 carries the side that takes control, written as 1257 attaches it.
    {1258, "Equipped to a monster by {1257}, it gives control of that monster to the other player while it stays."},
    {1305, "While it stays face up, gain 500 life points each time you draw."},
    {1434, "While it stays face up, your opponent takes 500 damage each time you gain life points."},
    {1306, "While it stays face up, each player takes 300 damage for each card that goes to their graveyard."},
    {1323, "While it stays face up, monsters of level 4 or higher cannot attack."},
    {1326, "While it is face up and {333} is the active field card, spells do not affect it and it cannot be attacked; "
           "while it is your only monster, your opponent's monsters attack you directly."},
    // The return waits for the battle phase's end; a monster card used as an equip gives 200 ATK.
    {1327, "When it destroys a monster in battle, that monster comes back from the graveyard as the battle phase ends, "
           "into a free one of your spell and trap zones (with none free, it stays in the graveyard), equipped to "
           "it: this monster gains 200 ATK while it stays equipped."},
    {1329, "While it is face up and {333} is the active field card, spells do not affect it."},
    {1336, "It can attack twice in each battle phase."},
    {1341, "When it attacks a monster in defence position with less DEF than its ATK, your opponent takes the "
           "difference as battle damage."},
    // The mark it leaves ages at two turn ends and goes at the third.
    {1344, "After it attacks, it changes to defence position as the battle ends, and its battle position cannot change "
           "until the end of your next turn."},
    {1352, "While it stays face up, your opponent's Stone monsters cannot attack."},
    {1418, "While it stays face up, no monster on the field can be tributed or given up for a cost, and no ritual "
           "summon can be performed."},
    {1420, "In your standby phase, pay 1000 life points to keep it, or it is destroyed; with 1000 or fewer life "
           "points it is destroyed unasked."},
    {1424, "In your standby phase, pay 500 life points to keep it, or it is destroyed; with 500 or fewer life points "
           "it is destroyed unasked."},
    {1426, "While it stays face up, you cannot summon monsters yourself."},
    {1427, "While it stays face up, there is no limit to the cards a player may hold at the end of the turn."},
    {1431, "In your standby phase, send a monster of yours to the graveyard to keep it, or it is destroyed."},
    {1510, "While it stays face up, no monster can be special summoned."},
    {1511, "While it stays face up, your opponent cannot use cards or summons that banish cards from a graveyard."},
    {1515, "It cannot be normal summoned: special summon it by banishing two monsters of its attribute from your "
           "graveyard, while your opponent has no face-up {1511}. In your opponent's battle phase their monsters lose "
           "300 ATK."},
    {1516, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your "
           "graveyard, while your opponent has no face-up {1511}. "
           "In your battle phase it gains 300 ATK."},
    {1518, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your "
           "graveyard, while your opponent has no face-up {1511}. "
           "In your opponent's battle phase it gains 300 ATK."},
    {1526, "While it stays face up, no monster can be normal, flip or special summoned."},
    {1530, "While it stays face up, flip effects do nothing."},
    {1538, "While it stays face up, each player can attack with only one monster per battle phase."},
    {1552, "While it stays face up, a monster summoned face up cannot declare an attack."},
};

// The monsters the rules summon by a procedure of their own (the summon legality's), by what it
// asks; a monster's description opens with them.
constexpr CardWords kSummonWords[] = {
    {845,
     "It cannot be normal summoned: special summon it from your hand by sending {737}, {756} and {800} from your hand "
     "or field to the graveyard."},
    {1257,
     "It cannot be normal summoned: special summon it from your hand by tributing {1410} or {1412}, then one more "
     "monster."},
    {1514,
     "It cannot be normal summoned: special summon it by banishing three Wyrm monsters from your graveyard, while "
     "your opponent has no face-up {1511}."},
    {1517, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your "
           "graveyard, while your opponent has no face-up {1511}."},
    {1519, "It cannot be normal summoned: special summon it by banishing a monster of its attribute from your "
           "graveyard, while your opponent has no face-up {1511}."},
    {1520, "It can also be summoned face up from your hand by its own rule, which asks only for a free monster zone "
           "and leaves you your normal summon of the turn."},
};

// "Wyrm, Sage or Stone".
std::string Alternatives(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// A field card of the shared handler: the monsters it strengthens or weakens, read from the rules'
// own field bonuses by type, attribute and position.
std::string FieldSentence(uint16_t cardId)
{
    struct Group {
        int atk, def;
        std::vector<std::string> names;
    };
    std::vector<Group> groups;
    const auto add = [&groups](int atk, int def, const std::string& name) {
        if (atk == 0 && def == 0)
            return;
        for (Group& g : groups)
            if (g.atk == atk && g.def == def)
                return g.names.push_back(name);
        groups.push_back({atk, def, {name}});
    };
    int atk = 0, def = 0;
    for (int type = 1; type <= 20; ++type) {
        DuelState::FieldCardBonus(cardId, type, 0, 0, atk, def);
        add(atk, def, MonsterTypeName(type));
    }
    for (int attribute = 1; attribute <= 6; ++attribute) {
        DuelState::FieldCardBonus(cardId, 0, attribute, 0, atk, def);
        add(atk, def, AttributeName(attribute));
    }
    std::string text = "While it stays in the field zone, ";
    for (size_t i = 0; i < groups.size(); ++i)
        text += (i == 0 ? "every face-up " : ", and every face-up ") + Alternatives(groups[i].names) + " monster " +
                ChangeWords(groups[i].atk, groups[i].def);
    int upAtk = 0, upDef = 0;
    DuelState::FieldCardBonus(cardId, 0, 0, 0, upAtk, upDef);
    DuelState::FieldCardBonus(cardId, 0, 0, 1, atk, def);
    if (atk != upAtk || def != upDef)
        text += "every face-up monster in defence position " + ChangeWords(atk - upAtk, def - upDef);
    return text + ". Played, it sends your opponent's face-up field card to the graveyard.";
}

// A ritual spell's words from its row of the ritual table; empty for a card with no row.
std::string RitualSentence(uint16_t cardId)
{
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        if (Ritual::RowSpell(row) == cardId)
            return "Ritual summons {" + std::to_string(Ritual::RowMonster(row)) + "} from your hand: tribute " +
                   RitualTributes(Ritual::RowLevelSum(row), " from your hand or monster zones") + ".";
    }
    return {};
}

// The family a card's row gives in a row list: the list's first card with the same handler.
template <class Fn>
uint16_t FamilyIn(std::span<const EffectRow<Fn>> rows, uint16_t cardId)
{
    Fn fn = nullptr;
    for (const EffectRow<Fn>& row : rows)
        if (row.card == cardId)
            fn = row.fn;
    if (!fn)
        return 0;
    uint16_t first = cardId;
    for (const EffectRow<Fn>& row : rows)
        if (row.fn == fn)
            first = std::min(first, row.card);
    return first;
}

// The words of a family for a card: the card's own row, else the family's.
template <class Words, class Pass>
const char* FamilyWords(const Words& words, uint16_t family, uint16_t cardId, Pass pass)
{
    const char* text = nullptr;
    for (const auto& row : words) {
        if (row.family != family || !pass(row))
            continue;
        if (row.card == cardId)
            return row.text;
        if (row.card == 0)
            text = row.text;
    }
    return text;
}

// The resolve row's words; nullptr when it has none or does nothing at once.
EffectResolveFn ResolveFnOf(uint16_t cardId, const EffectTables& tables)
{
    EffectResolveFn fn = nullptr;
    for (const EffectRow<EffectResolveFn>& row : tables.rows.resolve)
        if (row.card == cardId)
            fn = row.fn;
    return fn;
}

const char* ResolveWords(uint16_t cardId, const EffectTables& tables)
{
    const EffectResolveFn fn = ResolveFnOf(cardId, tables);
    if (!fn || fn == Resolve::Nothing)
        return nullptr;
    if (EquipRow(cardId) || fn == Resolve::FieldCard || !RitualSentence(cardId).empty())
        return nullptr; // the equip, field or ritual words stand in its place
    for (const SharedHandler& shared : kSharedHandlers)
        if (shared.fn == fn)
            return shared.text;
    return FamilyWords(kFamilyWords, FamilyIn(tables.rows.resolve, cardId), cardId,
                       [](const EffectWords&) { return true; });
}

const char* RowListWords(RowList list, uint16_t cardId, const EffectTables& tables)
{
    const uint16_t family = RowFamily(list, cardId, tables);
    if (family == 0)
        return nullptr;
    return FamilyWords(kRowWords, family, cardId, [list](const RowWords& row) { return row.list == list; });
}

// A hook's words count only while the hook is in the table: a hook taken out of it no longer
// acts, and its card must not claim it.
const char* HookCardWords(uint16_t cardId, const EffectTables& tables)
{
    for (const HookWords& row : kHookWords)
        if (row.card == cardId && std::find(tables.hooks.begin(), tables.hooks.end(), row.hook) != tables.hooks.end())
            return row.text;
    return nullptr;
}

const char* RuleWords(uint16_t cardId)
{
    for (const CardWords& row : kRuleWords)
        if (row.card == cardId)
            return row.text;
    return nullptr;
}

// The card's sentences as written, names still in braces, in the order a player meets them:
// when it can be used, what it asks, what it does, what it does later; empty when the writer
// knows none.
std::string WordsOf(uint16_t cardId, const EffectTables& tables)
{
    std::string text;
    const auto add = [&text](const char* words) {
        if (words)
            text += (text.empty() ? "" : " ") + std::string(words);
    };
    if (std::find(std::begin(kFlipEffectCards), std::end(kFlipEffectCards), cardId) != std::end(kFlipEffectCards))
        add(FlipOpening(cardId));
    add(RowListWords(RowList::Condition, cardId, tables));
    add(RowListWords(RowList::Filter, cardId, tables));
    add(RowListWords(RowList::Preparation, cardId, tables));
    add(RowListWords(RowList::Selection, cardId, tables));
    add(ResolveWords(cardId, tables));
    if (const EquipWords* equip = EquipRow(cardId))
        add(EquipSentence(*equip).c_str());
    if (ResolveFnOf(cardId, tables) == Resolve::FieldCard)
        add(FieldSentence(cardId).c_str());
    if (const std::string ritual = RitualSentence(cardId); !ritual.empty())
        add(ritual.c_str());
    add(HookCardWords(cardId, tables));
    add(RuleWords(cardId));
    return text;
}

} // namespace

const EffectTables& GameEffectTables()
{
    static const EffectTables tables = [] {
        EffectTables t{{EffectRows::Resolve(), EffectRows::Filters(), EffectRows::Conditions(),
                        EffectRows::Preparations(), EffectRows::Selections()},
                       {}};
        for (int i = 0; i < PhaseHook::kHookCount; ++i)
            t.hooks.push_back(PhaseHook::Entry(i));
        return t;
    }();
    return tables;
}

uint16_t ResolveFamily(uint16_t cardId) { return FamilyIn(GameEffectTables().rows.resolve, cardId); }

uint16_t RowFamily(RowList list, uint16_t cardId, const EffectTables& tables)
{
    switch (list) {
    case RowList::Condition: return FamilyIn(tables.rows.conditions, cardId);
    case RowList::Filter: return FamilyIn(tables.rows.filters, cardId);
    case RowList::Preparation: return FamilyIn(tables.rows.preparations, cardId);
    case RowList::Selection: return FamilyIn(tables.rows.selections, cardId);
    }
    return 0;
}

bool HasEffectRows(uint16_t cardId)
{
    if (ResolveFamily(cardId) != 0)
        return true;
    for (RowList list : {RowList::Condition, RowList::Filter, RowList::Preparation, RowList::Selection})
        if (RowFamily(list, cardId) != 0)
            return true;
    return false;
}

std::vector<uint16_t> NamedCards(const std::string& text)
{
    std::vector<uint16_t> ids;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        ids.push_back(static_cast<uint16_t>(std::stoul(text.substr(open + 1, close - open - 1))));
    }
    return ids;
}

std::string EffectSentence(uint16_t cardId, const CardNameFn& nameOf, const EffectTables& tables)
{
    const std::string text = WordsOf(cardId, tables);
    return text.empty() ? kPlainEffectLine : WithNames(text, nameOf);
}

std::string RitualTributes(int levelSum, const std::string& from)
{
    // The tributes may pass the sum, but each must be needed: without any one of them it falls short.
    if (levelSum <= 1)
        return "one monster of level 1 or more" + from;
    const std::string sum = std::to_string(levelSum);
    return "monsters" + from + " whose levels add up to " + sum + " or more, each of them needed to reach " + sum;
}

std::string SummonSentence(uint16_t cardId, const CardNameFn& nameOf)
{
    for (const CardWords& row : kSummonWords)
        if (row.card == cardId)
            return WithNames(row.text, nameOf);
    return {};
}

std::string WithNames(std::string text, const CardNameFn& nameOf)
{
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        std::string name = nameOf(static_cast<uint16_t>(std::stoul(text.substr(open + 1, close - open - 1))));
        if (name.empty())
            name = "a certain card";
        text.replace(open, close + 1 - open, name);
        open += name.size();
    }
    return text;
}

std::vector<uint16_t> CardsWithoutEffectText()
{
    std::vector<uint16_t> cards;
    for (uint16_t id : CardEffectTable::kCardIds)
        if (WordsOf(id, GameEffectTables()).empty())
            cards.push_back(id);
    return cards;
}

std::vector<EffectWords> KnownEffectWords() { return {std::begin(kFamilyWords), std::end(kFamilyWords)}; }

std::vector<RowWords> KnownRowWords() { return {std::begin(kRowWords), std::end(kRowWords)}; }

std::vector<HookWords> KnownHookWords() { return {std::begin(kHookWords), std::end(kHookWords)}; }

bool HasEquipWords(uint16_t cardId) { return EquipRow(cardId) != nullptr; }

bool HasWordsOfItsOwnTable(uint16_t cardId)
{
    return HasEquipWords(cardId) || ResolveFnOf(cardId, GameEffectTables()) == Resolve::FieldCard ||
           !RitualSentence(cardId).empty();
}

const char* StayingTriggerWords(uint16_t cardId)
{
    for (const MonsterTrigger& row : kStayingTriggers)
        if (row.card == cardId)
            return row.text;
    return nullptr;
}

bool NeverUsedByItsPlayer(uint16_t cardId)
{
    for (const EffectRow<EffectConditionFn>& row : GameEffectTables().rows.conditions)
        if (row.card == cardId)
            return row.fn == &ZeroStub;
    return false;
}

bool UsedOnlyFromTheGraveyard(uint16_t cardId)
{
    // 1242's selection refuses a link that is not the graveyard's own trigger.
    return cardId == 1242;
}

const char* MonsterUseWords(uint16_t cardId)
{
    if (!DuelState::IsActivatableMonsterId(cardId))
        return nullptr;
    // The effects that answer in either turn, and those whose rows name their own phase.
    if (Card::MonsterSpellSpeed(cardId) > 1 || Card::KeepsItsOwnPhase(cardId))
        return "Its effect is used while it is face up on the field.";
    return "Use its effect in your main phase while it is face up on the field.";
}

const char* MonsterTriggerWords(uint16_t cardId)
{
    for (const MonsterTrigger& row : kMonsterTriggers)
        if (row.card == cardId)
            return row.text;
    return nullptr;
}

} // namespace Datagen
