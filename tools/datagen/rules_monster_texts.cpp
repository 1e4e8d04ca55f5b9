#include "datagen/rules_monster_texts.h"

#include <map>
#include <string>

#include "datagen/rule_clauses.h"
#include "datagen/rule_words.h"

namespace Datagen {

namespace {

struct Words {
    uint16_t card;
    const char* text;
};

// One line a card, ascending; the type and attribute names are the generator's own. That the
// monsters 1920-1923 are no cards is the general rules' sentence (rule_clauses.h).
constexpr Words kWords[] = {
    {11, "It gains 500 ATK for each face-up {553} on your side."},
    {16, "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel."},
    {17, "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel."},
    {18, "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel."},
    {19, "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel."},
    {20, "A player who holds {16}, {17}, {18}, {19} and {20} in their hand at once wins the duel."},
    {22, "In each of your end phases, while it is face up, it returns to its owner's hand."},
    {61, "Each face-up copy of it makes the ATK and DEF of {385} 300 higher; "
         "equipped with {316}, it gains 500 ATK."},
    {62, "Equipped with {316}, it gains 500 ATK."},
    {98, "Once {82} is face up on the field, it gains 100 ATK and DEF, and 100 more for each counter it gets: one in "
         "each of your standby phases while {82} is face up, up to 4. Turned face up again, it starts over."},
    {108, "In a fusion it can stand in for any one material (one such card in each fusion)."},
    {165, "Each time another monster is normal or flip summoned, the controller of each face-up {165} gains 500 life "
          "points."},
    {234, "It gains 100 ATK for each face-up Swarm monster on the field, on both sides."},
    {257, "In a fusion it can stand in for any one material (one such card in each fusion)."},
    {268, "In a fusion it can stand in for any one material (one such card in each fusion)."},
    {277, "{55} is special summoned by tributing it while its equipped {71} holds 2 or more counters; equipped with "
          "{71}, its ATK and DEF become 0 and 2000, what other cards give it still added."},
    {287, "When it is attacked by a Sun monster, its own DEF is halved (rounded up) for the damage calculation."},
    {366, "Before each of its attacks, call a coin toss: on a wrong call you lose half your life points (fractions "
          "dropped) and the attack goes on."},
    {367, "It gains 100 ATK for each monster in your graveyard."},
    {378, "It can be normal summoned as a monster of its level; while {1243} is face up on the field and you have a "
          "free monster zone, you may also special summon it from your hand, even while {1162} negates it."},
    {385, "It gains 300 ATK and DEF for each face-up {61} and {1249} on the field, on both sides."},
    {386, "It can attack your opponent directly even while they have monsters."},
    {392, "When it attacks, the monster it attacks, if still on the field, is destroyed at the end of its "
          "controller's fifth turn from then."},
    {393, "When it is attacked by a monster that is not an Engine, the attacker, if still on the field, is "
          "destroyed at the end of its controller's third turn from then, that turn counted."},
    {396, "It can attack your opponent directly even while they have monsters."},
    {397, "It can attack your opponent directly even while they have monsters."},
    {398, "When it attacks, the monster it attacks, if still on the field, is destroyed at the end of its "
          "controller's fifth turn from then."},
    {406, "It gains 100 ATK for each face-up Engine monster on the field, on both sides."},
    {409, "When it attacks a Moon monster, that monster is destroyed after the damage calculation."},
    {421, "It can attack your opponent directly even while they have monsters."},
    {474, "In your standby phase, while it lies in your graveyard, you may take it back to your hand."},
    {477, "When it attacks a Gale monster, it gains 1000 ATK for the damage calculation."},
    {483, "When your opponent takes control of it face up into a monster zone, they take 2000 damage, whatever the "
          "turn it came to the field in; only the first time after it comes to the field."},
    {487, "It can attack your opponent directly even while they have monsters."},
    {491, "While it stays face up, every face-up Sun monster on the field gains 500 ATK and every Moon monster loses "
          "400 ATK, on both sides."},
    {492, "It gains 500 ATK for each card equipped to it."},
    {515, "It gains 300 ATK and DEF for each card in your hand."},
    {523, "While it stays face up, every face-up Soil monster on the field gains 500 ATK and every Rain monster loses "
          "400 ATK, on both sides."},
    {526, "While it stays face up, every face-up Flame monster on the field gains 500 ATK and every Gale monster "
          "loses 400 ATK, on both sides."},
    {546, "When your opponent takes control of it face up into a monster zone, you gain 3000 life points, whatever the "
          "turn it came to the field in; only the first time after it comes to the field."},
    {550, "Each of its attacks costs 1000 life points: it can attack only while you have more than 1000."},
    {553, "It gains 500 ATK for each face-up {11} on your side."},
    {597, "While it stays face up, every face-up Rain monster on the field gains 500 ATK and every Soil monster loses "
          "400 ATK, on both sides."},
    {608, "While it stays face up, every face-up Gale monster on the field gains 500 ATK and every Flame monster "
          "loses 400 ATK, on both sides."},
    {609, "When it is attacked by a monster that is not a Sage, that monster can no longer attack."},
    {627, "While it stays face up, every face-up Moon monster on the field gains 500 ATK and every Sun monster loses "
          "400 ATK, on both sides."},
    {634, "It can attack your opponent directly even while they have monsters."},
    {641, "In a fusion it can stand in for any one material (one such card in each fusion)."},
    {726, "It can attack your opponent directly while they have no face-up {726}, {727}, {728} or {766}; while they "
          "have one, it can attack only those. It cannot attack in the turn it is summoned face up."},
    {727, "It can attack your opponent directly while they have no face-up {726}, {727}, {728} or {766}; while they "
          "have one, it can attack only those. It cannot attack in the turn it is summoned face up."},
    {728, "It can attack your opponent directly while they have no face-up {726}, {727}, {728} or {766}; while they "
          "have one, it can attack only those."},
    {737, "{845} is special summoned by sending it, {756} and {800} to the graveyard, each from your hand or your "
          "monster zones."},
    {740, "While it stays face up, no card can choose a face-up Knight monster, on either side, nor answer its "
          "attack."},
    {744, "Each of its attacks costs another monster of yours, sent to the graveyard: with none, it cannot attack."},
    {746, "{1240} may add it from your deck to your hand."},
    {756, "{845} is special summoned by sending it, {737} and {800} to the graveyard, each from your hand or your "
          "monster zones."},
    {759, "It gains 300 ATK for each {34}, {2034}, {721} and {1210} in both graveyards."},
    {761, "It gains 200 ATK for each face-up Stone monster on the field. Each of its attacks costs another monster of "
          "yours, sent to the graveyard: with none, it cannot attack. Each time it destroys a monster in battle and "
          "stays on the field, a {1920} is special summoned to your side in attack position at the end of that turn, "
          "while you have a free monster zone."},
    {766, "It can attack your opponent directly while they have no face-up {726}, {727}, {728} or {766}; while they "
          "have one, it can attack only those. It cannot attack in the turn it is summoned face up."},
    {796,
     "Normal or flip summoned in attack position, it turns to defence position at once. It can attack from defence "
     "position."},
    {800, "{845} is special summoned by sending it, {737} and {756} to the graveyard, each from your hand or your "
          "monster zones."},
    {808, "It gains 500 ATK for each Knight monster in your opponent's graveyard and each face-up Knight monster on "
          "their side."},
    {812, "It can attack your opponent directly while each of their face-up monsters is of the Soil, Rain or Flame "
          "attribute."},
    {1107, "While it stays face up, every card that would go to a graveyard is banished instead."},
    {1111, "It loses 400 ATK and DEF for each card in your hand, down to 0."},
    {1118,
     "Normal summoned face up, it is destroyed at once. Its ATK is 1000 lower while your opponent has a monster."},
    {1121, "While it stays face up, both players play with their hands shown."},
    {1124, "When it comes face up, every face-up monster that shares its name with another face-up monster is "
           "destroyed; while it stays face up, a monster that comes face up later sharing its name with one already "
           "there is destroyed, and the one already there stays."},
    {1201, "In defence position, after it is attacked it turns to attack position as the attack ends. Set face down, "
           "when {319}, {1023}, {1027}, {1157}, {1158}, {1211}, {1220}, {1316} or {1319} targets it, it is turned face "
           "up in defence position instead and that card's effect does nothing."},
    {1231, "In your battle phase it is not destroyed in battle and you take no battle damage from its battles; when "
           "it attacks, after the damage calculation the monster it attacks loses 500 ATK until the end of the "
           "turn."},
    {1249, "Each face-up copy of it makes the ATK and DEF of {385} 300 higher; "
           "equipped with {316}, it gains 500 ATK."},
    {1250, "While it is the only card in your hand, it can be normal summoned face up without tributes (with two "
           "monsters you could tribute, you are asked first)."},
    {1252, "While it stays face up in defence position, your face-up Swarm monsters gain 500 ATK and DEF."},
    {1339, "Equipped with {1540}, it gains 300 ATK."},
    {1350, "It can be normal summoned or set as a monster of its level; you may also special summon it from your hand "
           "while your opponent has at least two monsters more than you."},
    {1351, "A card equipped to it is destroyed."},
    {1410, "{1257} is special summoned by tributing it or {1412}, then one more monster."},
    {1412, "{1257} is special summoned by tributing it or {1410}, then one more monster."},
    {1413, "Normal summoned face up, it is destroyed at once. It loses 200 ATK for each monster of your opponent."},
    {1523, "It cannot attack directly, nor attack while your opponent has no monster. Each time it destroys a monster "
           "in battle, it loses 200 ATK until it is turned face down."},
    {1910, "It cannot be normal summoned nor set."},
    {1911, "The rules read it as an effect monster: the cards that look for effect monsters find it."},
    {1912, "The rules read it as an effect monster: the cards that look for effect monsters find it."},
    {1921, "It cannot be tributed for a normal summon."},
    {1922, "It cannot be tributed for a normal summon."},
};

// Another card's effect that counts a card, said as that card's: the card, the card whose effect
// it is, what that effect does.
struct ReachedBy {
    uint16_t card;
    uint16_t source;
    const char* text;
};
constexpr const char* k759Counts = "{759} gains 300 ATK for each copy of it in either graveyard.";
constexpr ReachedBy kReachedBy[] = {{34, 759, k759Counts}, {721, 759, k759Counts}, {1210, 759, k759Counts}};

// Each card's line with what other cards' effects do to it after it, built once.
const std::map<uint16_t, std::string>& AllWords()
{
    static const std::map<uint16_t, std::string> all = [] {
        std::map<uint16_t, std::string> words;
        for (const Words& w : kWords)
            words[w.card] = w.text;
        for (const ReachedBy& r : kReachedBy) {
            std::string& line = words[r.card];
            line += (line.empty() ? "" : " ") +
                    FillClause(RuleClause::kEffectReachesIt, {"{" + std::to_string(r.source) + "}"}) + r.text;
        }
        return words;
    }();
    return all;
}

} // namespace

const char* RulesMonsterWords(uint16_t cardId)
{
    const auto at = AllWords().find(cardId);
    return at != AllWords().end() && !at->second.empty() ? at->second.c_str() : nullptr;
}

} // namespace Datagen
