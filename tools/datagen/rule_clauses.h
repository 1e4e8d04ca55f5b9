#pragma once

// Sentences that say what a general rule of the duel does to a card, beyond the card's own
// effect. Every card a rule reaches prints the rule's one sentence from here, so the cards of one
// rule cannot drift apart; docs/rules.md lists the rules and the cards each one reaches.
namespace Datagen::RuleClause {

// A sentence and a card it reaches; a card's words end with its sentences, in table order.
struct CardClause {
    int card;
    const char* text;
};

// ---- equips, turning face down, the damage step, followers and single cards

// The state checks after every step judge each equip card against its own equip rule: once its
// monster has left the field, is face down or no longer fits, the card goes to the graveyard. The
// equip spells and traps say so in their use sentence (a clause after "; ").
inline constexpr const char* kEquipGoes =
    "it stays on the field, equipped to its monster, and goes to the graveyard when that monster leaves the "
    "field, is turned face down or no longer fits what this card may be equipped to, not counting what this card "
    "itself changes.";
// What makes a monster stop fitting, by the kind of equip rule that can stop holding.
inline constexpr const char* kEquipControl = "Should control of the monster change, this card goes to the graveyard.";
inline constexpr const char* kEquipAttribute =
    "Should the monster's attribute change so that it no longer fits, this card goes to the graveyard.";
inline constexpr const char* kEquipType =
    "Should the monster's type change so that it no longer fits, this card goes to the graveyard.";
// A monster card standing as an equip in a spell and trap zone is bound to its monster as well.
inline constexpr const char* kEquipMonsterGoes =
    "Standing as an equip, it goes to the graveyard when the monster it equips leaves the field (a return to the "
    "hand too) or is turned face down.";

// A monster turned face down loses its counters, its turn count and the marks other cards set on
// it; turned face up again it does not get them back.
inline constexpr const char* kFaceDownClears =
    "A monster turned face down loses such marks and counts for good: turned face up again, it starts with none.";

// The battle's reactions set after the damage calculation: an attack stopped before it sets none.
inline constexpr const char* kAfterDamage =
    "This comes after the damage calculation: an attack stopped before then does none of it.";

// Only the summoner's own face-up 954 lets the group be summoned; a destroyed 954 takes every
// face-up one of them along, on both sides, and leaves the face-down ones.
inline constexpr const char* kFollows954 =
    "Only while your own {954} is face up on the field can {726}, {727}, {728} and {766} be summoned; when a "
    "{954} is destroyed (an effect that sends it from the field to the graveyard destroys it too), every face-up "
    "{726}, {727}, {728} and {766} on the field, on both sides, is destroyed with it, and a face-down one stays.";

// A monster's own summon is a summon face up: offered as a set, it comes face up in defence.
inline constexpr const char* kOwnSummonSet = "Its own summon offered under SET brings it face up in defence position.";

// Life points stop at 65535: a gain past it is lost.
inline constexpr const char* kLifeCap = "Life points stop at 65535: what a gain would add past that is lost.";

// 688 turns every gain and loss round, the losses too (a value a card sets is neither); the gain
// 657 gives for a battle is added after the reversal and stays a gain.
inline constexpr const char* kReversal =
    "Until the end of the turn, every gain and loss of ATK and DEF counts the other way round: a gain becomes a loss "
    "and a loss a gain. The gain {657} gives for a battle is not turned.";

// The cards each of these sentences reaches beyond the equip spells and traps (whose use sentence
// carries the equip rule), 954 and 688 (whose words are the sentence).
inline constexpr CardClause kCardClauses[] = {
    // Monster cards that stand as equips in a spell and trap zone, and 1242, an equip spell used
    // only from the graveyard (no use sentence carries the equip rule for it); the equip trap 650,
    // whose rule takes only a monster of its own side.
    {71, kEquipMonsterGoes},
    {650, kEquipControl},
    {735, kEquipMonsterGoes},
    {1170, kEquipMonsterGoes},
    {1242, kEquipMonsterGoes},
    {1514, kEquipMonsterGoes},
    // The reactions the battle sets after the damage calculation.
    {255, kAfterDamage},
    {392, kAfterDamage},
    {393, kAfterDamage},
    {398, kAfterDamage},
    {609, kAfterDamage},
    {1049, kAfterDamage},
    {1523, kAfterDamage},
    // Counters, turn counts and marks a turn face down clears.
    {98, kFaceDownClears},
    {392, kFaceDownClears},
    {393, kFaceDownClears},
    {398, kFaceDownClears},
    {1112, kFaceDownClears},
    {1246, kFaceDownClears},
    {1254, kFaceDownClears},
    {1255, kFaceDownClears},
    {1256, kFaceDownClears},
    {1314, kFaceDownClears},
    {1327, kFaceDownClears},
    {1512, kFaceDownClears},
    {1523, kFaceDownClears},
    // The monsters that follow 954 (954 itself reads the sentence as its words).
    {726, kFollows954},
    {727, kFollows954},
    {728, kFollows954},
    {766, kFollows954},
    // The monsters whose own summon the hand offers under SET too.
    {378, kOwnSummonSet},
    {726, kOwnSummonSet},
    {727, kOwnSummonSet},
    {728, kOwnSummonSet},
    {766, kOwnSummonSet},
    {1350, kOwnSummonSet},
    {1514, kOwnSummonSet},
    {1515, kOwnSummonSet},
    {1516, kOwnSummonSet},
    {1517, kOwnSummonSet},
    {1518, kOwnSummonSet},
    {1519, kOwnSummonSet},
    {1520, kOwnSummonSet},
    // The cards that gain life points.
    {165, kLifeCap},
    {337, kLifeCap},
    {338, kLifeCap},
    {339, kLifeCap},
    {340, kLifeCap},
    {341, kLifeCap},
    {461, kLifeCap},
    {546, kLifeCap},
    {1006, kLifeCap},
    {1065, kLifeCap},
    {1068, kLifeCap},
    {1092, kLifeCap},
    {1093, kLifeCap},
    {1098, kLifeCap},
    {1115, kLifeCap},
    {1140, kLifeCap},
    {1170, kLifeCap},
    {1179, kLifeCap},
    {1305, kLifeCap},
    {1315, kLifeCap},
    {1437, kLifeCap},
    {1438, kLifeCap},
    {1441, kLifeCap},
    {1442, kLifeCap},
    {1446, kLifeCap},
};

// ---- fusion and ritual monsters, summons from the hand or deck, definitions and names

// A "%" stands for what the card's own rows fill in, names as "{id}".

// How a fusion monster is made: "%" its materials; every fusion may take one stand-in.
inline constexpr const char* kFusionMaterials = "Fusion monster: summoned from the extra deck by fusing %.";
inline constexpr const char* kFusionStandIn = "Any one of them may be replaced by %, one such card in each fusion.";
// A fusion monster whose row names no material.
inline constexpr const char* kFusionWithoutMaterials =
    "Fusion monster: no fusion names its materials, so it can never be summoned.";
// How a ritual monster is made: "%" its ritual spell.
inline constexpr const char* kRitualSpell = "Ritual monster: summoned from your hand by %, tributing ";

// Where a card goes instead: a fusion monster never enters a hand.
inline constexpr const char* kFusionToExtraDeck =
    "A fusion monster it would send to a hand or a deck goes to its owner's extra deck instead.";

// Who may come: a summon from the hand or deck takes only what could be normal summoned.
inline constexpr const char* kOnlyNormalSummonable =
    "It summons only monsters that can be normal summoned: no "
    "fusion or ritual monster, nor one that cannot be normal summoned.";
// The summons that let 954's followers in beside them.
inline constexpr const char* kFollowersOf954Too =
    "While the summoning player has a face-up {954}, {726}, {727}, {728} and {766} may come too.";

// Definitions: "%" the fusion and ritual monsters the rules count as effect monsters.
inline constexpr const char* kEffectMonstersCount = "Effect monsters here include the fusion and ritual monsters %.";

// Names: "%" the card that bears the same name.
inline constexpr const char* kBearsTheNameOf = "It bears the same name as %.";
// A card that acts on a name the player chooses: "%" every pair.
inline constexpr const char* kChosenNamePairs = "Cards that bear one name count as that name: %.";

// Another card's effect that counts this one, said as that card's.
inline constexpr const char* kEffectReachesIt = "The effect of % reaches it: ";

// ---- control, leaving the field, tokens, summons from the graveyard, limits and turns

// The state checks turn a taking equip's link into a plain change of controller once its monster
// is face down, then the equip falls off: the monster never goes back.
inline constexpr const char* kTakenStaysFaceDown =
    "If the monster it gave to another player's control is turned face down, this card is destroyed, but that player "
    "keeps the monster.";
// A monster whose controller changes is moved by the state checks; with no zone free, destroyed.
inline constexpr const char* kControlNeedsAZone =
    "Whenever a monster's control changes, taken or given back, it moves to a free monster zone of the player who "
    "now controls it; if that player has none free, it is destroyed.";
// Turning face down marks the card again, as when it was placed: its leaving acts only once its
// flip effect has cleared the mark anew.
inline constexpr const char* kFaceDownForgetsFlip =
    "Once it is turned face down, its leaving does nothing until its flip effect has acted again.";
// Turning face down sets the once-a-turn mark again, as the start of a turn does.
inline constexpr const char* kFaceDownUsableAgain =
    "Turned face down and face up again, it can be used once more, even in the same turn.";
// 1548 holds the count itself; a change of control clears it.
inline constexpr const char* kCountRestartsOnControl =
    "Its count of end phases starts again from nothing when the monster's control changes.";
// The cards bound to their target leave with it; the state checks drop them from a face-down
// monster too (a card of the spell and trap zones is not checked so).
inline constexpr const char* kLeavesWithItsTarget =
    "When its target leaves the field, or is a monster turned face down, this card is destroyed.";
// 1244 holds its monster by a lasting change, which a turn face down wipes with the monster's
// other changes: the card then holds nothing and nothing sends it away.
inline constexpr const char* kLeavesWithItsTargetUntilFaceDown =
    "When its target leaves the field, this card is destroyed; once its target is turned face down, the monster is "
    "free of it, and this card stays on the field, doing nothing.";
// The damage step holds back the lasting destruction until the battle damage is dealt; the battle
// then runs it once, before a monster the attack turned face up may use its flip effect.
inline constexpr const char* kNoDestructionInDamageStep =
    "During an attack's damage step it destroys nothing until the battle damage is dealt; then what it would destroy "
    "is destroyed at once, before a monster the attack turned face up can use its flip effect.";
// An answer that brings monsters to the side under attack makes the attack aim again.
inline constexpr const char* kAttackAimedAgain =
    "Summoned while an attack on your side is being answered, they make the attacker choose its target again, "
    "a direct attack too; it may also give the attack up.";
// The monsters no card is: every pile move takes them off the field and puts them nowhere.
inline constexpr const char* kNoCardMonsters =
    "{1920}, {1921}, {1922} and {1923}, the monsters {761}, {1232}, {1245}, {1426} and {1902} make, are no cards: "
    "whatever would send one from the field to a graveyard, a hand, a deck or the banished cards takes it off the "
    "field, and it goes nowhere ({730} and {1334} can still hold one in a spell and trap zone).";
// The special summons that let the player choose face down still bring a monster that cannot be
// normal summoned face up.
inline constexpr const char* kCannotNormalSummonComesFaceUp =
    "A monster that cannot be normal summoned comes face up by it.";
// A graveyard's monster that needs its own summon is offered only with the mark that summon left.
inline constexpr const char* kGraveyardNeedsProperSummon =
    "A monster that cannot be normal summoned can be brought back from a graveyard by it only if it had been "
    "summoned its own way before it went there.";
// 1418 refuses the summons of 373 and 845 outright, from the hand as from the field.
inline constexpr const char* kNoTrioSummonUnder1418 =
    "While {1418} is face up, {373} and {845} cannot be summoned by their own rule.";
// The hand limit's discard never takes a card 762 still holds.
inline constexpr const char* kHeldNotDiscarded =
    "While it waits in the hand of the player who drew it, no discard can take it, not even the hand limit's at "
    "the end of the turn.";
// A skipped turn runs the counts of the end phase but never lets one run out.
inline constexpr const char* kSkippedTurnCounts =
    "A turn skipped by {1303} counts too, but a count never runs out in it: it runs out in the next turn it counts "
    "that is played.";
// The state checks shuffle a hand once it no longer has to be shown.
inline constexpr const char* kShownHandShuffled = "A hand that stops being shown is shuffled at once.";
// The silencing cards take turns: 751 or 1033 face up leaves only the traps silenced, and 1139's
// flag clears the others' silences until the turn ends.
inline constexpr const char* kSilencesRest =
    "While {751} or {1033} is face up, the lasting negation of {1154}, {1530} and {1537} rests (only traps are "
    "negated), and so does that of {1033}, {1154}, {1530} and {1537} from the use of {1139} to the end of that "
    "turn.";
// 1539 is never silenced, nor negated as 1154 is used.
inline constexpr const char* kNeverSilenced1539 = "{1154} never negates {1539}.";

// The cards each of these sentences reaches, ascending by card; a card's words end with them.
inline constexpr CardClause kLaterCardClauses[] = {
    {15, kFaceDownUsableAgain},
    {347, kSkippedTurnCounts},
    {348, kLeavesWithItsTarget},
    {373, kNoTrioSummonUnder1418},
    {392, kSkippedTurnCounts},
    {393, kSkippedTurnCounts},
    {398, kSkippedTurnCounts},
    {428, kFaceDownUsableAgain},
    {461, kFaceDownForgetsFlip},
    {552, kControlNeedsAZone},
    {579, kFaceDownUsableAgain},
    {640, kControlNeedsAZone},
    {730, kFaceDownUsableAgain},
    {742, kFaceDownUsableAgain},
    {751, kSilencesRest},
    {761, kNoCardMonsters},
    {762, kHeldNotDiscarded},
    {845, kNoTrioSummonUnder1418},
    {990, kControlNeedsAZone},
    {1008, kGraveyardNeedsProperSummon},
    {1027, kControlNeedsAZone},
    {1033, kSilencesRest},
    {1068, kTakenStaysFaceDown},
    {1068, kControlNeedsAZone},
    {1093, kShownHandShuffled},
    {1095, kGraveyardNeedsProperSummon},
    {1112, kFaceDownUsableAgain},
    {1116, kFaceDownForgetsFlip},
    {1116, kCannotNormalSummonComesFaceUp},
    {1116, kGraveyardNeedsProperSummon},
    {1121, kShownHandShuffled},
    {1124, kNoDestructionInDamageStep},
    {1139, kSilencesRest},
    {1152, kShownHandShuffled},
    {1154, kSilencesRest},
    {1154, kNeverSilenced1539},
    {1159, kGraveyardNeedsProperSummon},
    {1160, kGraveyardNeedsProperSummon},
    {1163, kCannotNormalSummonComesFaceUp},
    {1213, kControlNeedsAZone},
    {1230, kSkippedTurnCounts},
    {1232, kNoCardMonsters},
    {1244, kLeavesWithItsTargetUntilFaceDown},
    {1258, kLeavesWithItsTarget},
    {1245, kNoCardMonsters},
    {1245, kAttackAimedAgain},
    {1255, kControlNeedsAZone},
    {1258, kTakenStaysFaceDown},
    {1258, kControlNeedsAZone},
    {1334, kFaceDownUsableAgain},
    {1340, kGraveyardNeedsProperSummon},
    {1417, kLeavesWithItsTarget},
    {1418, kNoTrioSummonUnder1418},
    {1426, kNoCardMonsters},
    {1513, kFaceDownUsableAgain},
    {1514, kTakenStaysFaceDown},
    {1514, kControlNeedsAZone},
    {1520, kGraveyardNeedsProperSummon},
    {1530, kSilencesRest},
    {1537, kSilencesRest},
    {1539, kNeverSilenced1539},
    {1548, kCountRestartsOnControl},
    {1548, kSkippedTurnCounts},
    {1902, kNoCardMonsters},
    {1902, kAttackAimedAgain},
    {1920, kNoCardMonsters},
    {1921, kNoCardMonsters},
    {1922, kNoCardMonsters},
    {1923, kNoCardMonsters},
};

} // namespace Datagen::RuleClause
