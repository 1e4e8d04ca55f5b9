#include "duel/rules/state/rules_monsters.h"

#include <algorithm>
#include <iterator>

namespace RulesMonsters {

namespace {

// Ascending by id.
constexpr Entry kList[] = {
    {11, Kind::Effect, "statistics: +500 ATK for each face-up 553 on its side"},
    {16, Kind::Normal, "the duel's end and the computer: one of the five pieces whose holder wins"},
    {17, Kind::Normal, "the duel's end and the computer: one of the five pieces whose holder wins"},
    {18, Kind::Normal, "the duel's end and the computer: one of the five pieces whose holder wins"},
    {19, Kind::Normal, "the duel's end and the computer: one of the five pieces whose holder wins"},
    {20, Kind::Normal, "the duel's end and the computer: one of the five pieces whose holder wins"},
    {22, Kind::Effect, "end hook: returns to the hand in each of its controller's end phases"},
    {34, Kind::Normal, "statistics: 759 counts it in the graveyards; it shares its name with 1210"},
    {61, Kind::Normal, "statistics: 385 counts it face up; equip 316 strengthens it; it shares its name with 1249"},
    {62, Kind::Effect, "summon rules: cannot be normal summoned; equip 316 strengthens it"},
    {98, Kind::Effect, "statistics and counters: ATK and DEF 100 for each counter it holds"},
    {108, Kind::Normal, "fusion rules: a fusion the special fusion rules read"},
    {165, Kind::Effect,
     "summon steps: its controller gains 500 life points whenever another monster is normal or flip summoned"},
    {234, Kind::Effect, "statistics: +100 ATK for each face-up Swarm monster (type 13)"},
    {257, Kind::Normal, "fusion rules: a fusion the special fusion rules read"},
    {268, Kind::Normal, "fusion rules: a fusion the special fusion rules read"},
    {277, Kind::Normal, "55's summon procedure and 71's equip read it"},
    {287, Kind::Effect, "damage calculation: its own DEF is halved when a monster of attribute 1 attacks it"},
    {366, Kind::Effect, "attack cost: a coin call; a wrong call costs half the life points"},
    {367, Kind::Effect, "statistics: +100 ATK for each monster in its side's graveyard"},
    {368, Kind::Effect, "summon rules: cannot be normal summoned"},
    {373, Kind::Effect, "summon procedure: tribute 370, 371 and 372"},
    {378, Kind::Effect, "summon rules: summoned only while 1243 is face up; 1162 does not stop it"},
    {385, Kind::Effect, "statistics: ATK and DEF 300 for each face-up 61 or 1249"},
    {386, Kind::Effect, "attack rules: attacks directly over monsters"},
    {391, Kind::Effect, "summon rules: cannot be normal summoned"},
    {392, Kind::Effect, "battle: after the damage its target is destroyed in five turns"},
    {393, Kind::Effect,
     "battle: after the damage an attacker that is not an Engine (type 7) is destroyed in three turns"},
    {396, Kind::Effect, "attack rules: attacks directly over monsters"},
    {397, Kind::Effect, "attack rules: attacks directly over monsters"},
    {398, Kind::Effect, "battle: after the damage its target is destroyed in five turns"},
    {406, Kind::Effect, "statistics: +100 ATK for each face-up Engine monster (type 7)"},
    {409, Kind::Effect, "battle: destroys a target of attribute 2 it attacks"},
    {421, Kind::Effect, "attack rules: attacks directly over monsters"},
    {474, Kind::Effect, "standby hook: may come back from the graveyard to the hand"},
    {477, Kind::Effect, "damage calculation: +1000 ATK against a target of attribute 6"},
    {483, Kind::Effect, "control change: 2000 damage to the taker in the turn it was placed"},
    {487, Kind::Effect, "attack rules: attacks directly over monsters"},
    {491, Kind::Effect, "statistics: attribute 1 +500 ATK, attribute 2 -400 ATK, both sides"},
    {492, Kind::Effect, "statistics: +500 ATK for each card linked to it"},
    {515, Kind::Effect, "statistics: ATK and DEF 300 for each card in its side's hand"},
    {523, Kind::Effect, "statistics: attribute 3 +500 ATK, attribute 4 -400 ATK, both sides"},
    {526, Kind::Effect, "statistics: attribute 5 +500 ATK, attribute 6 -400 ATK, both sides"},
    {546, Kind::Effect, "control change: its owner gains 3000 life points in the turn it was placed"},
    {550, Kind::Effect, "attack cost: 1000 life points"},
    {553, Kind::Effect, "statistics: +500 ATK for each face-up 11 on its side"},
    {597, Kind::Effect, "statistics: attribute 3 -400 ATK, attribute 4 +500 ATK, both sides"},
    {608, Kind::Effect, "statistics: attribute 5 -400 ATK, attribute 6 +500 ATK, both sides"},
    {609, Kind::Effect, "battle: after the damage an attacker that is not a Sage (type 2) can no longer attack"},
    {627, Kind::Effect, "statistics: attribute 1 -400 ATK, attribute 2 +500 ATK, both sides"},
    {634, Kind::Effect, "attack rules: attacks directly over monsters"},
    {641, Kind::Normal, "fusion rules: a fusion the special fusion rules read"},
    {721, Kind::Normal, "statistics: 759 counts it in the graveyards"},
    {726, Kind::Effect,
     "summon and attack rules: summoned by 954; attack cost 500 life points; no attack in the turn it is "
     "summoned face up"},
    {727, Kind::Effect,
     "summon and attack rules: summoned by 954; attack cost 500 life points; no attack in the turn it is "
     "summoned face up"},
    {728, Kind::Effect,
     "summon and attack rules: summoned by 954; attack cost 500 life points; no attack in the turn it is "
     "summoned face up"},
    {737, Kind::Normal, "845's summon procedure sends it"},
    {740, Kind::Effect, "rule lists: face-up Knight monsters (type 1) act as no card while it is face up"},
    {741, Kind::Effect, "summon rules: cannot be normal summoned"},
    {744, Kind::Effect, "attack cost: send another monster of yours to the graveyard"},
    {746, Kind::Normal, "1240's search takes it from the deck"},
    {756, Kind::Normal, "845's summon procedure sends it"},
    {759, Kind::Effect, "statistics: +300 ATK for each 34, 721 or 1210 in the graveyards"},
    {761, Kind::Effect,
     "statistics and attack cost: +200 ATK per face-up Stone (type 10); send a monster to attack; the end "
     "phase hook summons a 1920 after it destroys a monster"},
    {766, Kind::Effect,
     "summon and attack rules: summoned by 954; attack cost 500 life points; no attack in the turn it is "
     "summoned face up"},
    {796, Kind::Effect,
     "summon steps: turns to defence when normal or flip summoned in attack position; attacks from defence"},
    {800, Kind::Normal, "845's summon procedure sends it"},
    {808, Kind::Effect, "statistics: +500 ATK for each Knight (type 1) in the other graveyard and face up there"},
    {812, Kind::Effect, "attack rules: attacks directly while the other side's monsters are of attributes 3-5"},
    {1107, Kind::Effect, "moves: cards that would go to a graveyard are banished while it is face up"},
    {1111, Kind::Effect, "statistics: ATK and DEF -400 for each card in its side's hand"},
    {1118, Kind::Effect, "summon steps and statistics: destroyed when normal summoned face up; -1000 ATK"},
    {1121, Kind::Effect, "rule lists: both hands are shown while it is face up"},
    {1124, Kind::Effect, "state checks: destroys face-up monsters that share a name with another"},
    {1201, Kind::Effect,
     "battle: in defence it turns to attack position after it is attacked; set, it turns face up and "
     "stops the effect of the cards that target it"},
    {1202, Kind::Effect, "summon rules: cannot be normal summoned"},
    {1210, Kind::Normal, "statistics: 759 counts it in the graveyards; it shares its name with 34"},
    {1231, Kind::Effect, "battle: not destroyed in battle in its controller's battle phase"},
    {1249, Kind::Normal, "statistics: 385 counts it face up; equip 316 strengthens it; it shares its name with 61"},
    {1250, Kind::Effect, "summon rules: summoned without tributes as the last card of the hand"},
    {1252, Kind::Effect, "statistics: in defence, +500 ATK and DEF for its side's Swarm monsters (type 13)"},
    {1339, Kind::Normal, "statistics: equip 1540 strengthens it"},
    {1350, Kind::Effect, "summon procedure: special summoned while its side has fewer monsters"},
    {1351, Kind::Effect, "equip rules: equip cards attached to it are destroyed"},
    {1410, Kind::Normal, "1257's summon procedure tributes it"},
    {1412, Kind::Normal, "1257's summon procedure tributes it"},
    {1413, Kind::Effect, "summon steps and statistics: destroyed when normal summoned face up; -200 ATK per monster"},
    {1434, Kind::Effect, "life gain watch: 500 damage to the opponent each time its side gains life points"},
    {1518, Kind::Effect, "summon procedure and statistics: banish a monster; +300 ATK in the other battle phase"},
    {1523, Kind::Effect, "attack rules and battle: no direct attack; loses 200 ATK after destroying in battle"},
    {1910, Kind::Normal, "card data: its frame is read as the frame of monsters that cannot be normal summoned"},
    {1911, Kind::Normal, "card data: its frame is read as an effect monster's, whatever the data says"},
    {1912, Kind::Normal, "card data: its frame is read as an effect monster's, whatever the data says"},
    {1920, Kind::Normal, "a monster 1902 or 1232 makes: never a card in a pile"},
    {1921, Kind::Normal, "a monster 1902 or 1232 makes: never a card in a pile, never a target"},
    {1922, Kind::Normal, "a monster 1902 or 1232 makes: never a card in a pile, never a target"},
    {1923, Kind::Normal, "a monster 1902 or 1232 makes: never a card in a pile"},
};

} // namespace

std::span<const Entry> List() { return kList; }

const Entry* Find(uint16_t id)
{
    const auto at =
        std::lower_bound(std::begin(kList), std::end(kList), id, [](const Entry& e, uint16_t v) { return e.id < v; });
    return at != std::end(kList) && at->id == id ? at : nullptr;
}

} // namespace RulesMonsters
