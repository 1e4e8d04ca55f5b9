#include "datagen/card_catalogue.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "duel/cpu/priority_tables.h"
#include "duel/effects/candidates/candidates.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/resolve/resolve.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/state/rules_monsters.h"
#include "duel/rules/state/rules_utils.h"
#include "writers/card_db_writer.h"

namespace Datagen {

namespace {

// Kinds the rules read from lists of their own: the field cards, the equip cards, the
// monsters whose effects are activated on the field or from the hand, the flip monsters and
// the monsters that cannot be normal summoned. The kind a card gets here is the one under
// which those lists and the activation rules can use it.
constexpr uint16_t kFieldSpells[] = {329, 330, 331, 332, 333, 334, 1069, 1125, 1126, 1127, 1128, 1129, 1130, 1547};
constexpr uint16_t kEquipSpells[] = {300,  301,  302,  303,  304,  305,  306,  307,  308,  309,  310,  311,  312,
                                     313,  314,  315,  316,  318,  320,  321,  322,  323,  324,  325,  326,  327,
                                     651,  653,  656,  657,  667,  962,  1012, 1013, 1042, 1046, 1047, 1058, 1060,
                                     1068, 1182, 1313, 1419, 1420, 1422, 1448, 1449, 1450, 1540, 1548, 1550};
constexpr uint16_t kEffectMonsters[] = {
    15,  57,   71,   81,   88,   261,  370,  371,  372,  390,  401,  416,  419,  424,  428,  505,  511,  579, 730, 742,
    845, 1017, 1112, 1324, 1334, 1428, 1430, 1432, 1433, 1439, 1442, 1444, 1510, 1513, 1525, 1532, 1901, 39,  82,  83,
    101, 170,  223,  265,  427,  461,  468,  489,  500,  539,  540,  561,  582,  585,  590,  601,  610,  640, 729, 731,
    762, 1048, 1106, 1116, 1163, 1254, 1255, 1256, 1307, 1330, 1337, 1338, 1435, 1436, 1512, 1521, 1524, 55,  56,  62,
    66,  368,  373,  391,  726,  727,  728,  741,  766,  1202, 1257, 1514, 1515, 1516, 1517, 1518, 1519, 119, 161, 496};
// Spells that stay on the field, quick spells, and the traps that answer another activation.
constexpr uint16_t kContinuousSpells[] = {347,  954,  1054, 1063, 1078, 1230, 1311, 1320,
                                          1352, 1417, 1421, 1426, 1427, 1429, 1538};
constexpr uint16_t kQuickSpells[] = {1079, 1180};
constexpr uint16_t kCounterTraps[] = {1028, 1029, 1030, 1033, 1154, 1321, 1531};
// Traps that stay face up. 1530 answers a flip effect on the chain, and flip effects stay
// silenced while it is on the field. 1141 and 1142 answer an event by staying face up: their
// effect comes later, each time the event comes again; as normal traps they would leave the
// field having done nothing. 1099 and 1424 answer an attack and weaken the attacker while they
// stay face up: the battle re-attaches them to each new attacker and detaches them when it closes.
constexpr uint16_t kContinuousTraps[] = {1099, 1141, 1142, 1424, 1530};
// An equip card that answers an attack: a spell could never be used in the opponent's battle.
constexpr uint16_t kEquipTraps[] = {650};
// Effect cards whose rules refuse them from the hand and let them answer an event: set first and
// used from the field, in either turn, as traps are. A normal spell of theirs could never be used.
constexpr uint16_t kAnsweringTraps[] = {1031, 1064, 1073, 1136, 1137, 1138, 1139, 1149, 1247, 1535};
// Monsters whose own summon queues their effect (the rules answer their normal and flip summon,
// 1246's special summon too), and nothing else starts it: as spells they could never be
// summoned, and their effect would never start.
constexpr uint16_t kSummonTriggerMonsters[] = {499, 615, 1109, 1122, 1240, 1246, 1332};
// Effect cards the rules read where only a monster can be: as the attacker, the attack's target
// or a monster the battle destroyed or left standing, or in a scan of the monster zones. As
// spells they would be used once from the hand and do nothing the rules could see. (The lists
// the rules hold as data, the battle's trigger monsters, are read from the rules themselves.)
constexpr RulesReading kMonstersByRules[] = {
    {94, "the flip summon and the turn face up queue its trigger when it is flipped from defence"},
    {255, "the battle queues its trigger after the damage, as the attacker or the attack's target"},
    {552, "the standby and end phase hooks scan the monster zones for it"},
    {1049, "the battle queues its trigger after the damage, as the attack's target"},
    {1251, "the damage calculation reads it as the attacker or the attack's target"},
    {1253, "the damage calculation reads it as the attacker or the attack's target"},
    {1326, "the attack rules shield it as a target in a monster zone while field 333 is active"},
    {1327, "the battle marks it as the monster left standing when it destroys another"},
    {1329, "the rules make it immune to spells in a monster zone while field 333 is active"},
    {1336, "the attack rules read it as the attacker"},
    {1340, "the battle marks it as the monster left standing when it destroys another"},
    {1341, "the computer's battle plan reads it as the attacker"},
    {1344, "the battle reads it as the attacker, in attack position, and it keeps its turn mark"},
    {1405, "1428's condition and target filter look for it face up in a monster zone"},
    {1437, "the standby phase hook scans the monster zones for it"},
    {1438, "the standby phase hook scans the monster zones for it"},
    {1441, "the standby phase hook scans the monster zones for it"},
    {1434, "the life gain watch and the state checks scan the monster zones for it"},
};
// Monsters the battle queues from the graveyard once it has destroyed them, and nothing else
// starts. Listed apart because they became monsters after the cards above: their numbers come
// from a stream of their own.
constexpr RulesReading kDestroyedByBattleMonsters[] = {
    {1044, "the battle queues its trigger when it destroys it; the trigger ends the battle phase"},
};
// Monsters the rules summon from the hand by their own procedure, and whose summon queues their
// effect; as spells they could never be summoned. Their numbers come from a stream of their own.
constexpr RulesReading kProcedureSummonMonsters[] = {
    {1520, "the procedure summon from the hand places it and queues its trigger"},
};
// Effect cards the chain's answers read as traps: a set card used in the other player's turn,
// which the answers to a trap (1030) meet. As a spell it could be used in its own turn only.
constexpr RulesReading kTrapsByRules[] = {
    {671, "it is set and answered as a trap in the other player's turn"},
};
// Effect cards whose effect the rules let a player use only from a face-up card in a spell and
// trap zone: continuous spells. They were monsters before: their numbers are still drawn, and
// thrown away, so that no other card's move.
constexpr RulesReading kContinuousSpellsByRules[] = {
    {1161, "its standby hook asks it only face up in a spell and trap zone, and the rules keep it, a speed-1 card, "
           "out of the main phase rule there"},
};
// The other cards the battle queues from the graveyard once it has destroyed them are monsters
// too, but for the equip cards among them, which go with their monster. 1242 is one: the attack
// modifiers and the equip rules read it as an equip card, and its effect attaches it from the
// graveyard to a monster, from a spell and trap zone.
constexpr uint16_t kBattleDestroyedEquips[] = {1242};
// Effect cards the rules read face up on the field while their effect lasts, whose resolve row
// does something (the cards whose resolve does nothing are read from the rows, and the cards of
// the state checks from the rules' own list): as normal spells or traps they would leave the
// field when the chain ends, and what the rules read of them would never come.
constexpr RulesReading kStaysByRules[] = {
    {348, "its attack and position lock is a link whose source must stay (the attack rules)"},
    {751, "the silence it sets lasts only while it is face up (the suppression update)"},
    {1033, "the silence it sets lasts only while it is face up (the suppression update)"},
    {1045, "the battle damage queues it from the spell and trap zones"},
    {1093, "the hand stays shown, and its standby hook scans the spell and trap zones, while it is face up"},
    {1095, "it binds the monster it summons while it stays; a leaving 1095 takes the monster along"},
    {1154, "the silence it sets lasts only while it is face up (the suppression update)"},
    {1160, "it binds the monster it summons while it stays; its handler sends it away itself when it cannot"},
    {1162, "the negation of the card it names lasts while it is face up in a spell and trap zone"},
    {1244, "its attack and position lock is a link whose source must stay (the attack rules)"},
    {1431, "the standby scan asks its upkeep while it is face up; it has no handler of its own"},
    {1528, "the end phase hook scans the spell and trap zones for it; its pieces leave with it"},
    {1537, "the silence it sets lasts only while it is face up (the suppression update)"},
};
// The sub-kind of the ritual spells: the kind of spell card 1122's search offers.
constexpr int kRitualSpellKind = 6;
// The card whose frame the rules hold at 3, the frame of the monsters that cannot be normal
// summoned, whatever its property word says: the word says the same.
constexpr uint16_t kFrameThreeByRules = 1910;
constexpr int kCannotNormalSummonFrame = 3;
// Further cards the rules and the duel screen name by id.
constexpr uint16_t kNamedByRules[] = {1118, 1350, 1351, 1410, 1412, 1413, 1910, 1911, 1912, 1920, 1921, 1922, 1923};
constexpr uint16_t kOwnEditionPack = 1 << 2;
// Cards that the rules name as variants of others (their records follow their base card's).
constexpr uint16_t kVariantIds[] = {2014, 2034};

template <size_t N>
bool Listed(const uint16_t (&list)[N], uint16_t id)
{
    return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

bool Listed(std::span<const RulesReading> list, uint16_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const RulesReading& r) { return r.id == id; });
}

bool BattleDestroyedMonster(uint16_t id)
{
    if (Listed(kEquipSpells, id) || Listed(kBattleDestroyedEquips, id))
        return false;
    return DuelAct::InList(DuelAct::kBattleDestroyedTriggerCards, id) ||
           DuelAct::InList(DuelAct::kUnmarkedLeaveFieldTriggerCards, id);
}

// The cards read as monsters before the battle's trigger lists were read.
bool ReadAsMonsterByLists(uint16_t id)
{
    return Listed(kMonstersByRules, id) || Listed(kDestroyedByBattleMonsters, id) ||
           DuelAct::IsBattleDamageTrigger(id) || IsFlipTargetTrigger(id) || id == kTargetTriggerMonster;
}

// The cards whose resolve row does nothing: their effect is what the rules read of them on the
// field, so they must stay there.
bool ResolvesToNothing(uint16_t id)
{
    const auto rows = EffectRows::Resolve();
    return std::any_of(rows.begin(), rows.end(), [id](const EffectRow<EffectResolveFn>& row) {
        return row.card == id && row.fn == &Resolve::Nothing;
    });
}

// Sub-kinds that leave the field when their chain ends: normal, quick and ritual spells, normal
// and counter traps.
bool LeavesAfterChain(const CatalogueCard& card)
{
    return (card.kind == CardKind::Spell || card.kind == CardKind::Trap) && card.magicKind != 2 &&
           card.magicKind != 3 && card.magicKind != 4;
}

template <class Table>
void AddTableIds(const Table& table, std::set<uint16_t>& out)
{
    for (const auto& row : table)
        out.insert(static_cast<uint16_t>(row.cardId));
}

struct Roles {
    std::set<uint16_t> fusions;
    std::map<uint16_t, int> rituals; // ritual monster to its level sum
    std::set<uint16_t> ritualSpells;
    std::set<uint16_t> responders; // the computer answers with them
    std::set<uint16_t> named;      // every id the program names
};

Roles CollectRoles()
{
    Roles roles;
    for (uint16_t id : CardEffectTable::kCardIds)
        roles.named.insert(id);
    for (int i = 1; i <= kStarterMainDeck[0]; ++i)
        roles.named.insert(kStarterMainDeck[i]);
    for (int i = 1; i <= kStarterExtraDeck[0]; ++i)
        roles.named.insert(kStarterExtraDeck[i]);
    for (const FusionRow2& row : FusionMaterialTable::TwoMaterialRows()) {
        roles.fusions.insert(row.fusion);
        roles.named.insert({row.fusion, row.material[0], row.material[1]});
    }
    for (const FusionRow3& row : FusionMaterialTable::ThreeMaterialRows()) {
        roles.fusions.insert(row.fusion);
        roles.named.insert({row.fusion, row.material[0], row.material[1], row.material[2]});
    }
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        roles.rituals[Ritual::RowMonster(row)] = Ritual::RowLevelSum(row);
        roles.ritualSpells.insert(Ritual::RowSpell(row));
        roles.named.insert({Ritual::RowMonster(row), Ritual::RowSpell(row)});
    }
    AddTableIds(AiResponseTable, roles.responders);
    AddTableIds(AiChainTable, roles.responders);
    for (uint16_t id : ComputerTableCards())
        roles.named.insert(id);
    for (uint16_t variant : kVariantIds)
        roles.named.insert(static_cast<uint16_t>(variant - 2000));
    for (std::span<const uint16_t> list :
         {std::span<const uint16_t>(kFieldSpells), std::span<const uint16_t>(kEquipSpells),
          std::span<const uint16_t>(kEffectMonsters), std::span<const uint16_t>(kContinuousSpells),
          std::span<const uint16_t>(kQuickSpells), std::span<const uint16_t>(kCounterTraps),
          std::span<const uint16_t>(kContinuousTraps), std::span<const uint16_t>(kAnsweringTraps),
          std::span<const uint16_t>(kSummonTriggerMonsters), std::span<const uint16_t>(kNamedByRules)})
        roles.named.insert(list.begin(), list.end());
    for (const RulesReading& r : kContinuousSpellsByRules)
        roles.named.insert(r.id);
    roles.named.erase(0);
    return roles;
}

bool IsAiMonster(uint16_t id)
{
    return std::any_of(AiMonsterTable.begin(), AiMonsterTable.end(),
                       [id](const AiPriorityRow& r) { return r.cardId == id; });
}

bool EffectByRulesList(uint16_t id)
{
    const RulesMonsters::Entry* entry = RulesMonsters::Find(id);
    return entry && entry->kind == RulesMonsters::Kind::Effect;
}

// The kind of a card, the most specific role first; the rules monster list's effect monsters
// last, and only with `rulesList`.
CatalogueCard KindOf(uint16_t id, const Roles& roles, bool rulesList = true)
{
    CatalogueCard card;
    card.id = id;
    if (roles.fusions.count(id)) {
        card.kind = CardKind::Fusion;
    } else if (roles.rituals.count(id)) {
        card.kind = CardKind::Ritual;
        card.ritualLevel = roles.rituals.at(id);
    } else if (roles.ritualSpells.count(id)) {
        card = {id, CardKind::Spell, kRitualSpellKind};
    } else if (Listed(kFieldSpells, id)) {
        card = {id, CardKind::Spell, 2};
    } else if (Listed(kEquipSpells, id) || Listed(kBattleDestroyedEquips, id)) {
        card = {id, CardKind::Spell, 4};
    } else if (Listed(kContinuousSpellsByRules, id)) {
        card = {id, CardKind::Spell, 3};
    } else if (Listed(kEffectMonsters, id) || Listed(kSummonTriggerMonsters, id) || IsAiMonster(id) ||
               ReadAsMonster(id) || Listed(kProcedureSummonMonsters, id)) {
        card.kind = CardKind::Effect;
    } else if (Listed(kContinuousSpells, id)) {
        card = {id, CardKind::Spell, 3};
    } else if (Listed(kQuickSpells, id)) {
        card = {id, CardKind::Spell, 5};
    } else if (Listed(kCounterTraps, id)) {
        card = {id, CardKind::Trap, 1};
    } else if (Listed(kContinuousTraps, id)) {
        card = {id, CardKind::Trap, 3};
    } else if (Listed(kEquipTraps, id)) {
        card = {id, CardKind::Trap, 4};
    } else if (roles.responders.count(id) || Listed(kAnsweringTraps, id) || Listed(kTrapsByRules, id)) {
        card.kind = CardKind::Trap;
    } else if (IsEffectCard(id)) {
        // Most effect cards without another role are activated from the hand.
        card.kind = CardKind::Spell;
    } else if (rulesList && EffectByRulesList(id)) {
        card.kind = CardKind::Effect;
    }
    // A spell or trap the rules read on the field stays there, as a continuous card of its kind.
    if (LeavesAfterChain(card) && ReadOnTheField(id))
        card.magicKind = 3;
    return card;
}

// The battle-destroyed monsters that were generated as spells before: their numbers come from a
// stream of their own, so that no other card's move.
bool BecameMonsterByBattle(uint16_t id, const Roles& roles)
{
    return BattleDestroyedMonster(id) && !Listed(kEffectMonsters, id) && !Listed(kMonstersByRules, id) &&
           !Listed(kDestroyedByBattleMonsters, id) && !Listed(kSummonTriggerMonsters, id) && !IsAiMonster(id) &&
           !roles.fusions.count(id) && !roles.rituals.count(id);
}

int Draw(CRandom& random, int low, int high) { return low + static_cast<int>(random.Next() % (high - low + 1)); }

uint32_t MonsterProp(const CatalogueCard& card, CRandom& random)
{
    int frame = 0;
    int level = Draw(random, 1, 4);
    if (card.kind == CardKind::Effect)
        frame = 1;
    else if (card.kind == CardKind::Fusion)
        frame = 2, level = Draw(random, 5, 8);
    else if (card.kind == CardKind::Ritual)
        frame = 3, level = std::clamp(card.ritualLevel, 1, 12);
    else if (random.Next() % 6 == 0)
        level = Draw(random, 5, 8);
    const int atk = std::min(level * 250 + Draw(random, 0, 8) * 100, 5000);
    const int def = std::min(level * 200 + Draw(random, 0, 8) * 100, 5000);
    // One draw a statement: the order of a call's arguments is the compiler's choice, and every
    // build must write the same cards.
    const int type = Draw(random, 1, 20);
    const int attribute = Draw(random, 1, 6);
    if (card.id == kFrameThreeByRules)
        frame = kCannotNormalSummonFrame;
    return Writers::MonsterProp(type, level, attribute, atk, def, frame);
}

int LevelOf(const CatalogueCard& card) { return static_cast<int>(card.prop >> 25 & 0xF); }

// The ids the rules' tables name that no other list gave a record each take the record of a
// plain monster: the highest-numbered one of level 5 or more, which no computer deck draws (their
// monsters are of level 4 or less). The record keeps its place, numbers, packs and name seed, so
// that no other card, deck, save or stored duel moves; the kind is the new card's, and an effect
// monster's frame with it. The fusion and ritual monsters and their spells are named by their
// own tables, never here.
void TakeFillersPlaces(std::vector<CatalogueCard>& cards, const Roles& roles)
{
    std::set<uint16_t> present;
    for (const CatalogueCard& card : cards)
        present.insert(card.id);
    size_t at = cards.size();
    for (uint16_t id : RulesTableIds()) {
        if (present.count(id))
            continue;
        do
            --at;
        while (at > 0 && (cards[at].kind != CardKind::Normal || roles.named.count(cards[at].id) ||
                          cards[at].id >= 2000 || LevelOf(cards[at]) < 5));
        if (at == 0)
            return; // no plain monster left: the data check names the ids missing
        const CatalogueCard kind = KindOf(id, roles);
        CatalogueCard& card = cards[at];
        card.id = id;
        card.kind = kind.kind;
        card.magicKind = kind.magicKind;
        if (kind.kind == CardKind::Spell)
            card.prop = Writers::SpellProp(kind.magicKind);
        else if (kind.kind == CardKind::Trap)
            card.prop = Writers::TrapProp(kind.magicKind);
        else if (kind.kind == CardKind::Effect)
            card.prop = (card.prop & ~(3u << 18)) | 1u << 18;
    }
}

// A monster's numbers come from `stats`, everything else from `random`.
void Complete(CatalogueCard& card, CRandom& random, CRandom& stats)
{
    if (card.kind == CardKind::Spell)
        card.prop = Writers::SpellProp(card.magicKind);
    else if (card.kind == CardKind::Trap)
        card.prop = Writers::TrapProp(card.magicKind);
    else
        card.prop = MonsterProp(card, stats);
    // Every card belongs to the game's own edition (2), some to the earlier ones as well.
    card.packs = static_cast<uint16_t>(kOwnEditionPack | (random.Next() & 0x3));
}

} // namespace

std::span<const RulesReading> MonstersByRules() { return kMonstersByRules; }
std::span<const RulesReading> StaysByRules() { return kStaysByRules; }
std::span<const RulesReading> DestroyedByBattleMonsters() { return kDestroyedByBattleMonsters; }
std::span<const RulesReading> ProcedureSummonMonsters() { return kProcedureSummonMonsters; }
std::span<const RulesReading> TrapsByRules() { return kTrapsByRules; }
std::span<const RulesReading> ContinuousSpellsByRules() { return kContinuousSpellsByRules; }

std::vector<uint16_t> RulesTableIds()
{
    std::vector<uint16_t> ids = EffectCandidates::NamedIds();
    for (const NamedCards::NamePair& pair : NamedCards::SameNamePairs())
        ids.insert(ids.end(), {pair.a, pair.b});
    for (const std::vector<uint16_t>& list : {NamedCards::EquipTargetMonsters(), NamedCards::EquipBonusMonsters()})
        ids.insert(ids.end(), list.begin(), list.end());
    ids.insert(ids.end(), std::begin(kStateCheckCards), std::end(kStateCheckCards));
    for (const RulesMonsters::Entry& entry : RulesMonsters::List())
        ids.push_back(entry.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool ReadAsMonster(uint16_t id) { return ReadAsMonsterByLists(id) || BattleDestroyedMonster(id); }

bool ReadOnTheField(uint16_t id)
{
    return Listed(kStaysByRules, id) || Listed(kStateCheckCards, id) || ResolvesToNothing(id);
}

bool IsEffectCard(uint16_t id)
{
    return std::binary_search(CardEffectTable::kCardIds.begin(), CardEffectTable::kCardIds.end(), id);
}

std::vector<uint16_t> ComputerTableCards()
{
    std::set<uint16_t> ids;
    AddTableIds(AiResponseTable, ids);
    AddTableIds(AiChainTable, ids);
    AddTableIds(AiOpeningTable, ids);
    AddTableIds(AiMainTable, ids);
    AddTableIds(AiMonsterTable, ids);
    AddTableIds(AiLateTable, ids);
    AddTableIds(AiBattleTable, ids);
    return {ids.begin(), ids.end()};
}

std::vector<CatalogueCard> CardCatalogue(const Options& options)
{
    CRandom random = AreaRandom(options, "card catalogue");
    // The summon-trigger monsters were spells before: their numbers come from a stream of their
    // own, so that making them monsters left every other card's numbers, and the decks, demo
    // duels and pictures drawn from them, as they were.
    CRandom triggers = AreaRandom(options, "summon trigger monsters");
    // So do the cards that became monsters because the rules read them as monsters.
    CRandom readAsMonsters = AreaRandom(options, "monsters by rules");
    CRandom destroyedByBattle = AreaRandom(options, "monsters destroyed by battle");
    CRandom procedureSummon = AreaRandom(options, "monsters summoned by procedure");
    CRandom battleTriggers = AreaRandom(options, "battle trigger monsters");
    const Roles roles = CollectRoles();
    std::set<uint16_t> ids = roles.named;
    // Plain monsters fill the database, the lowest free ids first.
    const size_t bases = kCardRecords - 1 - std::size(kVariantIds);
    for (uint16_t id = 1; ids.size() < bases; ++id)
        ids.insert(id);
    std::vector<CatalogueCard> cards(1);
    for (uint16_t id : ids) {
        // A monster that became a spell still draws the numbers it had, and drops them.
        if (Listed(kContinuousSpellsByRules, id))
            MonsterProp(CatalogueCard{id, CardKind::Effect}, random);
        // A plain monster the rules list makes an effect monster keeps the numbers it drew as a
        // plain one, so that no other card's move; only its frame changes.
        const bool byList = KindOf(id, roles).kind != KindOf(id, roles, false).kind;
        cards.push_back(KindOf(id, roles, !byList));
        Complete(cards.back(), random,
                 Listed(kSummonTriggerMonsters, id)       ? triggers
                 : Listed(kDestroyedByBattleMonsters, id) ? destroyedByBattle
                 : Listed(kProcedureSummonMonsters, id)   ? procedureSummon
                 : BecameMonsterByBattle(id, roles)       ? battleTriggers
                 : ReadAsMonsterByLists(id)               ? readAsMonsters
                                                          : random);
        if (byList) {
            cards.back().kind = CardKind::Effect;
            cards.back().prop = (cards.back().prop & ~(3u << 18)) | 1u << 18;
        }
        for (uint16_t variant : kVariantIds) {
            if (variant - 2000 == id) {
                CatalogueCard copy = cards.back();
                copy.id = variant;
                cards.push_back(copy);
            }
        }
    }
    TakeFillersPlaces(cards, roles);
    return cards;
}

} // namespace Datagen
