// The words of the generated cards, read from the database the generator wrote, against what the
// rules do with each card: the flip monsters the rule list names say when they act, each equip
// card states the monsters its equip rule takes and the ATK and DEF the stats give them, the
// costs are the ones the preparation pays, and a card's words never say what its kind cannot do.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/check.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "datagen/rule_clauses.h"
#include "datagen/rule_words.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/named_cards.h"
#include "duel/rules/summon/summon_legality.h"
#include "support/demo_folder.h"
#include "support/effect_scenario.h"

namespace {

using namespace TestSupport;

// One generated card: its words (after the kind line) and what the rule lists say of it.
struct GeneratedCard {
    std::string words;
    std::string name;
    bool flip = false;          // a flip effect
    bool flipInBattle = false;  // a flip effect also when the battle turns it face up
    bool equipList = false;     // the rules treat it as an equip card
    bool effectMonster = false; // a monster of the effect frame
    bool fusionMonster = false; // a monster of the fusion frame
    bool monster = false;
    bool cannotNormalSummon = false; // the rules' own list (or its frame) keeps it from the normal summon
    bool activated = false;          // its effect is activated on the field as a monster's
    bool follows954 = false;         // the rules let 954 summon it and take it along
    int lifeCost = 0;                // what its preparation pays, when it pays life points (at 8000 and at 4000)
    int lifeCostAtHalf = 0;
};

// The default generation's cards by CardId, read once through the rules' own database loader.
const std::map<uint16_t, GeneratedCard>& Generated()
{
    static const std::map<uint16_t, GeneratedCard> cards = [] {
        std::map<uint16_t, GeneratedCard> read;
        ForEachDemoCard([&read](uint32_t index) {
            const uint16_t id = CardIdFromIndex(index);
            const std::string description = CardDescription(index);
            GeneratedCard& card = read[id];
            card.words = description.substr(description.find("<BR>") + 4);
            card.name = CardNameFromIndex(index);
            card.flip = DuelState::IsFlipEffectCard(static_cast<uint16_t>(index), 0) != 0;
            card.flipInBattle = DuelState::IsFlipEffectCard(static_cast<uint16_t>(index), 1) != 0;
            card.equipList = DuelState::IsEquipListCard(static_cast<uint16_t>(index)) != 0;
            card.monster = IsMonsterCard(static_cast<uint16_t>(index)) != 0;
            card.effectMonster = card.monster && CardFrameKind(static_cast<uint16_t>(index)) == 1;
            card.fusionMonster = card.monster && CardFrameKind(static_cast<uint16_t>(index)) == 2;
            card.cannotNormalSummon = DuelState::CannotNormalSummon(static_cast<uint16_t>(index)) != 0;
            card.activated = DuelState::IsActivatableMonster(static_cast<uint16_t>(index)) != 0;
            card.follows954 = DuelState::IsSummonExemptByCard954(static_cast<uint16_t>(index)) != 0;
            Duel().Player(0).lifePoints = 8000;
            card.lifeCost = Prepare::ActivationLifeCost(0, static_cast<uint16_t>(index));
            Duel().Player(0).lifePoints = 4000;
            card.lifeCostAtHalf = Prepare::ActivationLifeCost(0, static_cast<uint16_t>(index));
        });
        Duel().Player(0).lifePoints = kStartLifePoints;
        return read;
    }();
    return cards;
}

const std::string& WordsOf(uint16_t id) { return Generated().at(id).words; }

// The default generation's catalogue record of a card: the kind a player's duel gives it.
Datagen::CatalogueCard GeneratedKind(uint16_t id)
{
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({}))
        if (card.id == id)
            return card;
    return {};
}

bool Says(const std::string& words, const std::string& what) { return words.find(what) != std::string::npos; }

// The words as the generator writes them: "{57}" becomes card 57's generated name.
std::string WithNames(const std::string& what)
{
    std::string out;
    const std::regex named(R"(\{(\d+)\})");
    std::sregex_iterator at(what.begin(), what.end(), named), end;
    size_t from = 0;
    for (; at != end; ++at) {
        out += what.substr(from, at->position() - from);
        out += Generated().at(static_cast<uint16_t>(std::stoi((*at)[1]))).name;
        from = at->position() + at->length();
    }
    return out + what.substr(from);
}

// Every monster the rule list makes a flip effect says it acts when it is turned face up, and no
// other card says so; the one the battle leaves out says that an attack does not start it.
TEST(GeneratedCardWords, FlipMonstersSayTheyActWhenTurnedFaceUp)
{
    int flips = 0;
    for (const auto& [id, card] : Generated()) {
        EXPECT_EQ(Says(card.words, "Flip effect: it acts when it is turned face up"), card.flip)
            << id << ": " << card.words;
        if (card.flip)
            ++flips;
        if (card.flip && !card.flipInBattle)
            EXPECT_TRUE(Says(card.words, "except by an attack")) << id << ": " << card.words;
        if (card.flipInBattle) {
            EXPECT_FALSE(Says(card.words, "except by an attack")) << id << ": " << card.words;
            // The battle starts it after the damage, also when that damage destroyed it.
            EXPECT_NE(Says(card.words, "also by an attack that destroys it"),
                      Says(card.words, "unless by an attack that destroys it"))
                << id << ": " << card.words;
        }
    }
    EXPECT_GT(flips, 30);
    EXPECT_TRUE(
        Says(WordsOf(539),
             "Flip effect: it acts when it is turned face up, also by an attack that destroys it. You draw a card."));
    // Its effect is on the card itself, staying face up: destroyed, it has nothing to act with.
    EXPECT_TRUE(Says(WordsOf(82), "unless by an attack that destroys it"));
}

// What 539's words promise, played with the kind the generated data gives it: the computer's
// 1800 ATK monster attacks 539 set face down in defence, the damage step turns it face up, and
// after the damage it draws a card for its player, whether it survives (2500 DEF) or the attack
// destroys it (1000 DEF).
TEST(GeneratedCardWords, A539TurnedFaceUpByAnAttackDrawsForItsPlayer)
{
    Effects::Install();
    Cpu::Install();
    ASSERT_EQ(GeneratedKind(539).kind, Datagen::CardKind::Effect);
    for (const int def : {2500, 1000}) {
        SCOPED_TRACE("539 with " + std::to_string(def) + " DEF");
        const bool destroyed = def < 1800;
        ScenarioSetup b = ScenarioSetup{}.Turn(1, 3).Computer(1);
        b.Monster(1600, {.atk = 1800, .def = 1200}).Put({.side = 1, .place = 0, .id = 1600});
        b.Monster(539, {.atk = 600, .def = def, .level = 3, .frame = 1})
            .Put({.side = 0, .place = 0, .id = 539, .faceUp = false, .defence = true});
        b.Monster(1602)
            .Put({.side = 0, .place = kPileDeck, .id = 1602})
            .Put({.side = 0, .place = kPileDeck, .id = 1602});
        EffectScenario s(CardEffectTable::Records(), b);
        Duel().turnCounter = 1;
        const ScenarioResult r = s.Run([] { return BattleStep(1); });
        ASSERT_TRUE(r.settled) << r.dump;
        if (destroyed) {
            EXPECT_EQ(Duel().CountGraveyardById(0, 539), 1) << "the attack destroyed it";
        } else {
            EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Slot(0, 0).card)), 539);
            EXPECT_TRUE(Duel().Slot(0, 0).state & kSlotFaceUp);
        }
        EXPECT_EQ(Duel().Player(0).handCount, 1) << "539's player draws a card";
        EXPECT_EQ(Duel().Player(0).deckCount, 1);
        EXPECT_EQ(Duel().Player(1).handCount, 0);
    }
    Cpu::Uninstall();
    Effects::Uninstall();
}

// 684's words set its line at 2000 DEF: played from the hand with the kind the generated data
// gives it, a face-down defending target of 2000 DEF goes to the graveyard, one of 2010 (the
// next value a card holds) is shown and turned face down again.
TEST(GeneratedCardWords, A684KeepsOnlyATargetAbove2000Def)
{
    const Datagen::CatalogueCard card684 = GeneratedKind(684);
    ASSERT_EQ(card684.kind, Datagen::CardKind::Spell);
    ASSERT_TRUE(Says(WordsOf(684), "with 2000 or less DEF it goes to the graveyard"));
    const struct {
        int def;
        bool stays;
    } cases[] = {{2000, false}, {2010, true}};
    Effects::Install();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def);
        ScenarioSetup b;
        b.Spell(684, card684.magicKind).Put({.place = kPileHand, .id = 684});
        b.Monster(1600, {.atk = 500, .def = c.def})
            .Put({.side = 1, .place = 2, .id = 1600, .faceUp = false, .defence = true});
        b.human.pointer = {{.side = 1, .pile = kPileMonster, .index = 2, .confirm = true}};
        EffectScenario s(CardEffectTable::Records(), b);
        const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
        ASSERT_TRUE(r.legal && r.settled) << r.dump;
        EXPECT_EQ(Duel().IsZoneEmpty(1, 2), !c.stays);
        EXPECT_EQ(Duel().CountGraveyardById(1, 1600), c.stays ? 0 : 1);
        if (c.stays) {
            EXPECT_FALSE(Duel().Slot(1, 2).state & kSlotFaceUp) << "face down again";
            EXPECT_TRUE(Duel().Slot(1, 2).state & kSlotDefence);
        }
    }
    Effects::Uninstall();
}

// The stat change the words state for an equip card, and the type or attribute they limit it to.
struct StatedEquip {
    int type = 0;      // 0: any
    int attribute = 0; // 0: any
    int atk = 0;
    int def = 0;
};

int SignedAmount(const std::string& verb, const std::string& amount)
{
    return (verb == "loses" ? -1 : 1) * std::stoi(amount);
}

bool ParseEquip(const std::string& words, StatedEquip& stated)
{
    static const std::regex equip("Equip it to a face-up (?:([A-Z][a-z]+) )?monster(?: of yours)?: the monster "
                                  "(gains|loses) (\\d+) (ATK and DEF|ATK|DEF)(?: and (gains|loses) (\\d+) DEF)? "
                                  "while it stays equipped\\.");
    std::smatch m;
    if (!std::regex_search(words, m, equip))
        return false;
    stated = {};
    if (m[1].matched) {
        for (int t = 1; t <= 20; ++t)
            if (Datagen::MonsterTypeName(t) == m[1].str())
                stated.type = t;
        for (int a = 1; a <= 6; ++a)
            if (Datagen::AttributeName(a) == m[1].str())
                stated.attribute = a;
        EXPECT_TRUE(stated.type != 0 || stated.attribute != 0) << m[1].str();
    }
    const int first = SignedAmount(m[2], m[3]);
    if (m[4] == "ATK and DEF")
        stated.atk = stated.def = first;
    else if (m[4] == "ATK")
        stated.atk = first;
    else
        stated.def = first;
    if (m[5].matched)
        stated.def = SignedAmount(m[5], m[6]);
    return true;
}

// A board with a monster of the type and attribute in zone 0 and the equip card, with the kind the
// generated catalogue gives it, in zone 5 and attached to the monster.
struct EquipBoard {
    EquipBoard(const Datagen::CatalogueCard& equip, int type, int attribute)
        : scenario(CardEffectTable::Records(),
                   ScenarioSetup{}
                       .Monster(1600, {.atk = 1000, .def = 1000, .type = type, .attribute = attribute})
                       .Spell(equip.id, equip.magicKind)
                       .Put({.place = 0, .id = 1600})
                       .Put({.place = 5, .id = equip.id})
                       .Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 5, .kind = 1}))
    {
    }
    EffectScenario scenario;
};

// Each equip card's words name what its equip rule takes and what the stats give: on a board of
// the rules, a monster of the named type or attribute takes it and changes by the stated ATK and
// DEF; one of another type or attribute is refused and keeps its values.
TEST(GeneratedCardWords, EquipCardsStateTheMonstersTheyTakeAndWhatTheyGive)
{
    std::map<uint16_t, Datagen::CatalogueCard> catalogue;
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({}))
        catalogue[card.id] = card;
    int checked = 0;
    for (const auto& [id, card] : Generated()) {
        if (!card.equipList)
            continue;
        EXPECT_FALSE(Says(card.words, "its effect lasts while it stays equipped")) << id << ": " << card.words;
        StatedEquip stated;
        if (!ParseEquip(card.words, stated))
            continue;
        SCOPED_TRACE(std::to_string(id) + ": " + card.words);
        ASSERT_EQ(catalogue.at(id).kind, Datagen::CardKind::Spell);
        const int type = stated.type ? stated.type : 2, attribute = stated.attribute ? stated.attribute : 6;
        {
            EquipBoard board(catalogue.at(id), type, attribute);
            EXPECT_EQ(Duel().TestEquipTarget(0, 5, 0, 0), 1);
            EXPECT_EQ(Duel().ZoneAttack(0, 0), std::max(0, 1000 + stated.atk));
            EXPECT_EQ(Duel().ZoneDefense(0, 0), std::max(0, 1000 + stated.def));
        }
        if (stated.type || stated.attribute) {
            EquipBoard board(catalogue.at(id), stated.type ? stated.type % 20 + 1 : type,
                             stated.attribute ? stated.attribute % 6 + 1 : attribute);
            EXPECT_EQ(Duel().TestEquipTarget(0, 5, 0, 0), 0) << "it takes only the monsters its words name";
            EXPECT_EQ(Duel().ZoneAttack(0, 0), 1000);
            EXPECT_EQ(Duel().ZoneDefense(0, 0), 1000);
        }
        ++checked;
    }
    // The equip cards whose whole change is a fixed ATK and DEF: words reworded out of the pattern
    // would show here.
    EXPECT_GE(checked, 35);
}

// Each card whose preparation pays life points names the amount it pays.
TEST(GeneratedCardWords, LifePointCostsAreWhatThePreparationPays)
{
    int checked = 0;
    for (const auto& [id, card] : Generated()) {
        if (card.lifeCost == 0 || !Datagen::IsEffectCard(id))
            continue;
        const std::string stated = card.lifeCost == card.lifeCostAtHalf
                                       ? "Pay " + std::to_string(card.lifeCost) + " life points"
                                       : std::string("Pay half your life points");
        EXPECT_TRUE(Says(card.words, stated)) << id << ": " << card.words;
        ++checked;
    }
    EXPECT_GE(checked, 12);
}

// The monsters the battle starts open with what starts them, while they are monsters: a card of
// another kind never claims the battle starts it.
TEST(GeneratedCardWords, MonstersTheBattleStartsSayWhatStartsThem)
{
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({})) {
        const char* trigger = Datagen::MonsterTriggerWords(card.id);
        if (!trigger || card.id >= 2000)
            continue;
        const bool monster = card.kind == Datagen::CardKind::Effect;
        EXPECT_EQ(WordsOf(card.id).rfind(trigger, 0) == 0, monster) << card.id << ": " << WordsOf(card.id);
        EXPECT_EQ(Says(WordsOf(card.id), trigger), monster) << card.id << ": " << WordsOf(card.id);
    }
    // And a spell or trap that acts again each time its event comes says so while it stays.
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({})) {
        const char* trigger = Datagen::StayingTriggerWords(card.id);
        if (!trigger)
            continue;
        const bool stays =
            (card.kind == Datagen::CardKind::Spell || card.kind == Datagen::CardKind::Trap) && card.magicKind == 3;
        EXPECT_EQ(Says(WordsOf(card.id), trigger), stays) << card.id << ": " << WordsOf(card.id);
    }
}

// Each card the standby phase asks life points to keep names the amount.
TEST(GeneratedCardWords, KeepingCostsAreWhatTheStandbyPhaseAsks)
{
    int checked = 0;
    for (const auto& [id, card] : Generated()) {
        const int cost = UpkeepCost(id);
        if (cost == 0)
            continue;
        // The words may say between the two that the player needs more life points than the cost.
        EXPECT_TRUE(Says(card.words, "pay " + std::to_string(cost) + " life points to keep it") &&
                    Says(card.words, "or it is destroyed"))
            << id << ": " << card.words;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// Words once untrue or short of what a player needs, each with what it must say and what it must
// no longer say.
TEST(GeneratedCardWords, NamedCardsSayWhatTheirRowsDo)
{
    const struct {
        uint16_t card;
        std::vector<std::string> says;
        std::vector<std::string> never;
    } cases[] = {
        {1230, {"in each of your opponent's end phases", "destroyed at the second"}, {"standby"}},
        {347,
         {"which starts their flip effects", "your opponent's monsters cannot attack",
          "end phases and is destroyed at the third"},
         {}},
        {1528, {"At the end of each of your opponent's turns"}, {"In each of your turns"}},
        {539, {"You draw a card."}, {"turn player"}},
        {1447, {"You draw a card."}, {"turn player"}},
        {1010, {"Usable only with two or more cards in your deck. You draw two cards."}, {"turn player"}},
        {968,
         {"Usable only with three or more cards in your deck. You draw three cards, then discard two."},
         {"turn player"}},
        {1071, {"Your opponent discards a card at random, then a card of their choice."}, {"turn player"}},
        {223,
         {"a face-down target is first turned face up and shown, and turned face down again if it is not a trap"},
         {}},
        {468, {"a face-down target is first turned face up and shown, and a trap is turned face down again"}, {}},
        {419, {"more than 5000 life points", "Pay 5000 life points"}, {}},
        {1220, {"Usable only in your main phase 1."}, {}},
        {1015, {"The target face-up monster gains 500 ATK until the end of the turn."}, {}},
        {1082, {"The target face-up monster loses 500 DEF until the end of the turn."}, {}},
        {601,
         {"Flip effect: it acts when it is turned face up, also by an attack that destroys it. Returns up to two "
          "target monsters"},
         {}},
        {1112, {"Use its effect in your main phase while it is face up on the field. Usable once in each turn."}, {}},
        {1417,
         {"in each of your standby phases, that card's controller takes 500 damage",
          "a monster card standing there as an equip too"},
         {"their standby"}},
        {302, {"Equip it to a face-up Wyrm monster: the monster gains 300 ATK and DEF"}, {}},
        {1449, {"800 ATK and DEF for each face-up monster on your side"}, {}},
        {1077, {"to their deck, and that deck is then shuffled"}, {"top of the deck"}},
        {1074,
         {"(a continuous card, an equipped monster card, {650}, {657} or {1258})", "plain equip spell cannot"},
         {}},
        {1232, {"Send your own face-up {57} or {1901} to the graveyard:"}, {"on the field to the graveyard"}},
        {1029, {"Discard a card."}, {}},
        {1067, {"Discard five cards."}, {}},
        {1072, {"Discard two cards."}, {}},
        {1255, {"target face-up Engine monster of your opponent"}, {"certain type"}},
        {1248, {"your face-up Tusk monster or {21}"}, {}},
        {1182, {"Equip it to a face-up Husk monster: the monster gains 700 ATK", "A Knight monster that fights"}, {}},
        {1253, {"In battle with a Husk monster, it gains 2000 ATK and DEF."}, {"certain type"}},
        {1257, {"When it goes from the field to the graveyard, equips {1258}"}, {}},
        {1150, {"your opponent takes 500 damage for each face-up effect monster"}, {}},
        // Its flip effect clears its placement mark when it finds the card still on the field, however
        // it was flipped.
        {1116,
         {"If its flip effect acted while it stayed on the field", "each player special summons a monster",
          "when it later goes from the field to the graveyard"},
         {"before it was ever turned face up", "an attack or a card's effect"}},
        {461,
         {"Gain 3000 life points. If its flip effect acted while it stayed on the field, you lose 5000 life points "
          "when it later goes from the field to the graveyard."},
         {"an attack or a card's effect"}},
        // 684's rows flip the target, keep it there only with more than 2000 DEF, and set it face down again.
        {684, {"with 2000 or less DEF it goes to the graveyard", "with more it is turned face down again"}, {}},
        {1016, {"gains 500 DEF until the end of the turn"}, {"ATK"}},
        // 1055 sets the side's battle shield for the turn; it skips nothing.
        {1055, {"your monsters are not destroyed in battle and you take no battle damage"}, {"skips"}},
        {845,
         {"It cannot be normal summoned: special summon it from your hand by sending {737}, {756} and {800} from your "
          "hand or field to the graveyard.",
          "Send this card to the graveyard."},
         {"Flip effect"}},
        {742, {"Usable once in each turn.", "the target monster of your opponent"}, {"Flip effect"}},
        {1541,
         {"It cannot be used by its player", "{1528} and every piece go to the graveyard", "{1542}, {1543} and {1544}"},
         {"Use it", "never used by itself", "and there it stays"}},
        {1544, {"It cannot be used by its player"}, {"Use it"}},
        {337, {"Choose a player: that player gains 200 life points."}, {}},
        {489, {"You may pay 2000 life points to use it.", "Deals 1000 damage"}, {}},
        {261, {"Send another of your monsters to the graveyard.", "gains 700 ATK"}, {}},
        {88, {"Send one of your monsters to the graveyard.", "equal to half that monster's ATK"}, {}},
        {511, {"Send one of your monsters to the graveyard. Deals 500 damage"}, {}},
        {1059, {"Send one of your monsters to the graveyard. Your opponent sends one of their monsters"}, {}},
        {1432, {"Send two of your monsters to the graveyard. Deals 1200 damage"}, {}},
        {1435, {"Banish the top three cards of your deck; with fewer there it does nothing."}, {}},
        {81,
         {"Usable only while it carries {657} and {741} is in your deck.",
          "Send this card, and so the {657} it carries, to the graveyard.", "then your deck is shuffled"},
         {}},
        {390, {"Usable only while it carries {657} and {391} is in your deck."}, {}},
        {416, {"Usable only in your standby phase", "Send this card to the graveyard."}, {}},
        {579, {"Usable only in your standby phase, once"}, {}},
        {590, {"Both players discard their whole hand, then each draws five cards."}, {}},
        {39, {"if any went, every face-up defending Knight monster"}, {"a certain type"}},
        {82,
         {"Each Sage monster face up", "a counter, up to four, and those monsters gain 200 more"},
         {"a certain type"}},
        {328, {"While it stays face up, every face-up Knight monster in attack position"}, {"a certain type"}},
        {966, {"Usable only while ", "is face up on the field.", "two Knight monsters"}, {"a certain type"}},
        {660, {"Send one of your Moon monsters with 1000 or less ATK to the graveyard.", "1500 or more ATK"}, {}},
        {1023, {"Discard a card. Sends the target monster to the graveyard."}, {}},
        {1039, {"Deals 200 damage to your opponent for each card in their hand."}, {"target player"}},
        {1340, {"When it destroys a monster in battle, it acts as the battle ends.", "the monster it destroyed"}, {}},
        {317, {"Usable only while ", "is face up on the field and you have a free monster zone."}, {"a certain other"}},
        {1510, {"Discard a card at random: "}, {}},
        {1255, {"the target face-up Engine monster of your opponent"}, {}},
        {1314, {"your face-up Engine monsters have twice their present ATK"}, {}},
        {1318, {"Send a monster of yours to the graveyard: special summons a Stone monster one level above it"}, {}},
        {1352, {"your opponent's Stone monsters cannot attack"}, {}},
        {1514,
         {"special summon it by banishing three Wyrm monsters",
          "equip it from there to the target face-up monster of your opponent and take control of that monster"},
         {"chosen Wyrm"}},
        {1248, {"Target your face-up Tusk monster or ", "whose DEF is at most the target's ATK"}, {}},
        // 1451 shares 939's handler, but deals no damage.
        {1451, {"Sends the target face-up monster to the graveyard; you skip your next draw phase."}, {"damage"}},
        {1532, {"Banish monsters from your graveyard: ", "whose level is the number banished"}, {}},
        {1549,
         {"Usable only with five or more of your monsters banished face up, while {1107} is not face up on the field."},
         {}},
        {1436,
         {"Banish two random cards from your hand as its cost (paid even when its flip effect is stopped); with fewer "
          "there it does nothing. Deals 800 damage"},
         {}},
        {1421, {"Discard a monster card to use it."}, {}},
        {303, {"you may send one of your monsters to the graveyard to return it to the top of your deck"}, {}},
        {312,
         {"while you have more than 500 life points",
          "you may pay 500 life points to return it to the top of your deck"},
         {}},
        {320,
         {"while you have more than 500 life points",
          "you may pay 500 life points to return it to the top of your deck"},
         {}},
        // Words written anew from the rows, each with the number, name or condition a player needs.
        {15,
         {"Once in each turn, while your opponent has a monster",
          "if you have a face-up {34} or {1210} and a free monster zone",
          "send a {34} or {1210} of yours, face up or face down,", "special summon {1202} from your hand or deck",
          "damage equal to half their total ATK"},
         {}},
        {113, {"discards a card of their hand at random"}, {}},
        {1045, {"discards a card of their hand at random"}, {}},
        {198,
         {"Returns every card of your graveyard to your deck (a fusion monster to your extra deck)",
          "sends it from your deck to the graveyard"},
         {"Shuffles your deck."}},
        {370, {"the attacking monster's ATK is 0 for that battle", "Usable once each time"}, {}},
        {401,
         {"more than 1000 life points and {1003} or {1034} lies in your graveyard", "Pay 1000 life points"},
         {"1000 or more"}},
        {424, {"Discard it from your hand in your main phase: add a copy of it"}, {}},
        {462, {"Draw two cards.", "discards it from your hand"}, {}},
        {533, {"Deals 1000 damage", "discards it from your hand"}, {}},
        {496, {"any number of cards from your hand at the bottom of your deck"}, {}},
        {610, {"every spell card among them is discarded"}, {}},
        {651, {"it and {365} go to the graveyard, and {368} is special summoned from your deck"}, {"as a monster"}},
        {660, {"Until the end of their third turn", "a drawn monster with 1500 or more ATK"}, {}},
        {730,
         {"while it holds no monster it took",
          "ATK and DEF are that monster's original ATK and DEF (a field card's or an equip card's bonus on this "
          "monster still adds to them)",
          "When this monster leaves the field, however it leaves, or is turned face down, the monster it holds is "
          "destroyed and goes to its "
          "owner's graveyard."},
         {}},
        {689,
         {"your traps it aims at, face up or set, are spared, and your set ones are shown face up for a moment",
          "a card that sweeps both sides still takes its player's own traps"},
         {"the traps it aims at"}},
        {731, {"your opponent takes damage equal to half their total ATK"}, {}},
        {735, {"In your opponent's next standby phase, the monster it equips is destroyed"}, {}},
        {964, {"A random card of your opponent's hand is banished", "fourth turn"}, {"chooses"}},
        {970, {"Your opponent cannot change their monsters' battle positions"}, {"target player"}},
        {1005, {"two target monsters of yours and one of your opponent's", "none goes"}, {}},
        {1011, {"up to two chosen monsters"}, {}},
        {1024, {"up to five chosen cards"}, {}},
        {1147, {"up to three chosen monsters"}, {}},
        {1513, {"Banish up to three monsters"}, {}},
        {1043, {"the target face-up attack-position monster of your opponent"}, {"attacking monster"}},
        {1054,
         {"once a monster of yours has gone from the field to the graveyard this turn",
          "you may use it from your deck to special summon", "one that can be normal summoned",
          "unused, your end phase asks whether to do so"},
         {"Later"}},
        {1091,
         {"Using that card costs you 2000 life points, and so does discarding it by your own choice",
          "In this turn's end phase, if it is still in your hand or set face down, it goes to the graveyard"},
         {}},
        {1097, {"Name two attributes; your opponent picks one of them"}, {}},
        {1106,
         {"the top five cards of their deck", "a monster of level 4 or lower that can be normal summoned is special "
                                              "summoned in the position its player chooses"},
         {}},
        {1163, {"as many monsters as they got back"}, {}},
        {1179, {"Gain life points equal to that damage."}, {}},
        {1205, {"the two cards change hands"}, {}},
        {1232,
         {"special summons a {1921} in face-up defence position into each of your free monster zones"},
         {"tokens"}},
        {1242,
         {"It is not used from your hand or the field.",
          "you may equip it from there to a face-up monster, which loses 500 ATK"},
         {"chosen card", "Use it in your main phase"}},
        {1243, {"the target monster of your opponent, another of its own side"}, {}},
        {1248, {"You cannot attack this turn."}, {}},
        {1254, {"It gains 500 ATK and DEF while it stays face up"}, {"until the next turn"}},
        {1255,
         {"A monster that destroys it in battle loses 500 ATK and DEF, unless its control has changed by then"},
         {}},
        {1256, {"A monster that destroys it in battle loses 500 ATK and DEF."}, {}},
        {1257,
         {"by tributing {1410} or {1412}, then one more monster", "whose control passes to the other player"},
         {}},
        {1258, {"it gives control of that monster to the other player while it stays"}, {}},
        {1316, {"your whole hand goes back to your deck", "you draw as many cards as your hand held"}, {}},
        {1319, {"Banishes the target monster of yours;", "its monster zone stays closed while it is banished"}, {}},
        {1324, {"Discard a spell card. Deals 500 damage to your opponent."}, {}},
        {1337, {"an effect monster goes to the graveyard, any other is turned face down again"}, {}},
        {1414,
         {"your opponent picks one of the three without looking", "The monster, if picked, is special summoned"},
         {"takes one of them"}},
        {1428, {"you may make the attacking monster attack your face-up {1405} instead"}, {}},
        {1177, {"attack position to defence, defence to attack"}, {"to attack position."}},
        {742, {"when two or more of them land on 1"}, {"tails"}},
        {1247, {"{337}, {338}", "{1077}, by either player", "acts on the other player instead"}, {}},
        {1430,
         {"Send this card to the graveyard. Until the end of this turn, you may use it from your graveyard to put a "
          "monster of your graveyard that was destroyed in battle this turn on top of your deck (a fusion monster into "
          "your extra deck); unused, it does so in your end phase."},
         {}},
        {1439, {"a spell card that an effect of your opponent sent to your graveyard this turn"}, {}},
        {1421, {"a monster of your graveyard that was destroyed in battle this turn to your hand"}, {}},
        {1517,
         {"banishing a monster of its attribute", "change the battle position of the target face-up monster"},
         {"to attack position"}},
        {1520,
         {"summoned face up from your hand by its own rule, which asks only for a free monster zone",
          "your opponent may special summon"},
         {}},
        {1535, {"your defending monster whose DEF is above its ATK", "the attacking monster is destroyed"}, {}},
        {1545, {"a trap is used at once when it can be, else it goes to the graveyard", "turned face down again"}, {}},
        {1547, {"banishing the materials it names"}, {"changes the field"}},
    };
    for (const auto& c : cases) {
        const std::string& words = WordsOf(c.card);
        for (const std::string& says : c.says)
            EXPECT_TRUE(Says(words, WithNames(says))) << c.card << " should say \"" << says << "\": " << words;
        for (const std::string& never : c.never)
            EXPECT_FALSE(Says(words, never)) << c.card << " should not say \"" << never << "\": " << words;
    }
    // No card leaves to "the turn player" a draw its own player makes, nor leaves unnamed the type its
    // rows take or a card they name.
    for (const auto& [id, card] : Generated()) {
        EXPECT_FALSE(Says(card.words, "turn player draws")) << id << ": " << card.words;
        EXPECT_FALSE(Says(card.words, "of a certain type")) << id << ": " << card.words;
        EXPECT_FALSE(Says(card.words, "a certain other")) << id << ": " << card.words;
    }
}

// The cards whose own effect a move to the graveyard starts say what move starts it, in the
// rules' own lists: from the field, from anywhere, or by a battle's destruction.
TEST(GeneratedCardWords, GraveyardTriggersSayWhatMoveStartsThem)
{
    const struct {
        std::span<const uint16_t> cards;
        std::vector<std::string> phrases; // one of them
    } lists[] = {
        {DuelAct::kLeaveFieldTriggerCards, {"goes from the field to"}},
        {DuelAct::kUnmarkedLeaveFieldTriggerCards, {"goes from the field to the graveyard"}},
        {DuelAct::kToGraveyardTriggerCards, {"sent to the graveyard, from wherever it is"}},
        {DuelAct::kBattleDestroyedTriggerCards,
         {"destroyed in battle", "goes from the field to", "sent to the graveyard, from wherever it is"}},
    };
    for (const auto& list : lists)
        for (const uint16_t id : list.cards) {
            const std::string& words = WordsOf(id);
            EXPECT_TRUE(std::any_of(list.phrases.begin(), list.phrases.end(),
                                    [&words](const std::string& p) { return Says(words, p); }))
                << id << ": " << words;
        }
}

// The effect monsters the rules keep from the normal summon say so (or, for those card 954 lets
// in, that they need it); a monster whose effect is activated on the field says it is used there,
// in the main phase unless it answers in either turn or its rows name its own phase.
TEST(GeneratedCardWords, MonstersSayHowTheyAreSummonedAndUsed)
{
    int procedures = 0, activated = 0;
    for (const auto& [id, card] : Generated()) {
        if (card.effectMonster && card.cannotNormalSummon) {
            EXPECT_TRUE(Says(card.words, "It cannot be normal summoned") ||
                        Says(card.words, WithNames(Datagen::RuleClause::kFollows954)))
                << id << ": " << card.words;
            ++procedures;
        }
        if (!card.monster)
            continue;
        EXPECT_EQ(Says(card.words, "Use its effect") || Says(card.words, "Its effect is used"), card.activated)
            << id << ": " << card.words;
        if (!card.activated)
            continue;
        const bool mainPhase = Card::MonsterSpellSpeed(id) == 1 && !Card::KeepsItsOwnPhase(id);
        EXPECT_EQ(Says(card.words, "Use its effect in your main phase while it is face up on the field."), mainPhase)
            << id << ": " << card.words;
        ++activated;
    }
    EXPECT_GE(procedures, 20);
    EXPECT_GE(activated, 30);
}

// Each ritual spell names the monster its row of the ritual table summons, and it and its monster
// say the level sum the tributes reach as a threshold: the ritual takes tributes past the sum
// (3 + 5 for 7), as long as each of them is needed.
TEST(GeneratedCardWords, RitualSpellsNameTheirMonsterAndLevels)
{
    int checked = 0;
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        const std::string& words = WordsOf(Ritual::RowSpell(row));
        const std::string& monster = WordsOf(Ritual::RowMonster(row));
        EXPECT_TRUE(
            Says(words, WithNames("Ritual summons {" + std::to_string(Ritual::RowMonster(row)) + "} from your hand")))
            << Ritual::RowSpell(row) << ": " << words;
        const int sum = Ritual::RowLevelSum(row);
        const std::string threshold = sum == 1 ? "one monster of level 1 or more"
                                               : "add up to " + std::to_string(sum) +
                                                     " or more, each of them needed to reach " + std::to_string(sum);
        EXPECT_TRUE(Says(words, threshold)) << Ritual::RowSpell(row) << ": " << words;
        EXPECT_TRUE(Says(monster, threshold)) << Ritual::RowMonster(row) << ": " << monster;
        EXPECT_FALSE(Says(words + monster, "add up to " + std::to_string(sum) + "."));
        ++checked;
    }
    EXPECT_EQ(checked, Ritual::kRowCount);
}

// The monsters a field card's words name, with the change they state: "every face-up Wyrm or
// Scale monster gains 200 ATK and DEF".
struct StatedFieldChange {
    std::vector<int> types, attributes;
    bool defence = false;
    int atk = 0, def = 0;
};

std::vector<StatedFieldChange> ParseFieldChanges(const std::string& words)
{
    static const std::regex change("every face-up ((?:[A-Z][a-z]+(?:, | or )?)*) ?monster( in defence position)? "
                                   "(gains|loses) (\\d+) (ATK and DEF|ATK|DEF)(?: and (gains|loses) (\\d+) DEF)?");
    std::vector<StatedFieldChange> out;
    for (std::sregex_iterator at(words.begin(), words.end(), change), end; at != end; ++at) {
        const std::smatch& m = *at;
        StatedFieldChange c;
        c.defence = m[2].matched;
        const int first = SignedAmount(m[3], m[4]);
        c.atk = m[5] == "DEF" ? 0 : first;
        c.def = m[5] == "ATK" ? 0 : first;
        if (m[6].matched)
            c.def = SignedAmount(m[6], m[7]);
        static const std::regex name("[A-Z][a-z]+");
        const std::string names = m[1];
        for (std::sregex_iterator n(names.begin(), names.end(), name), none; n != none; ++n) {
            for (int t = 1; t <= 20; ++t)
                if (Datagen::MonsterTypeName(t) == n->str())
                    c.types.push_back(t);
            for (int a = 1; a <= 6; ++a)
                if (Datagen::AttributeName(a) == n->str())
                    c.attributes.push_back(a);
        }
        out.push_back(c);
    }
    return out;
}

// A face-up monster of the type, attribute and position beside the field card, active in side 0's
// field zone; its ATK and DEF as the rules compute them.
std::pair<int, int> UnderFieldCard(const Datagen::CatalogueCard& field, int type, int attribute, bool defence)
{
    EffectScenario s(CardEffectTable::Records(),
                     ScenarioSetup{}
                         .Spell(field.id, field.magicKind)
                         .Monster(1600, {.atk = 1000, .def = 1000, .type = type, .attribute = attribute})
                         .Put({.place = kPileField, .id = field.id})
                         .Put({.place = 0, .id = 1600, .defence = defence}));
    Duel().fieldTerrain = static_cast<uint16_t>(FieldCardCode(field.id));
    return {Duel().ZoneAttack(0, 0), Duel().ZoneDefense(0, 0)};
}

// Each field card's words name the monsters it changes and by how much: on a board of the rules,
// with the card active, a face-up monster of each named type, attribute or position changes by
// the stated ATK and DEF, and one the words leave out keeps its values.
TEST(GeneratedCardWords, FieldCardsStateTheMonstersTheyChange)
{
    int checked = 0;
    for (const Datagen::CatalogueCard& field : Datagen::CardCatalogue({})) {
        if (field.kind != Datagen::CardKind::Spell || field.magicKind != 2 || FieldCardCode(field.id) == 0)
            continue;
        const std::vector<StatedFieldChange> changes = ParseFieldChanges(WordsOf(field.id));
        if (field.id == 1547) {
            EXPECT_TRUE(changes.empty()) << "it changes no monster's values";
            continue;
        }
        SCOPED_TRACE(std::to_string(field.id) + ": " + WordsOf(field.id));
        ASSERT_FALSE(changes.empty());
        std::vector<int> namedTypes, namedAttributes;
        for (const StatedFieldChange& c : changes) {
            namedTypes.insert(namedTypes.end(), c.types.begin(), c.types.end());
            namedAttributes.insert(namedAttributes.end(), c.attributes.begin(), c.attributes.end());
        }
        const auto unnamed = [](const std::vector<int>& named, int count) {
            for (int v = 1; v <= count; ++v)
                if (std::find(named.begin(), named.end(), v) == named.end())
                    return v;
            return 0;
        };
        const int otherType = unnamed(namedTypes, 20), otherAttribute = unnamed(namedAttributes, 6);
        for (const StatedFieldChange& c : changes) {
            const std::pair<int, int> stated{std::max(0, 1000 + c.atk), std::max(0, 1000 + c.def)};
            for (int type : c.types)
                EXPECT_EQ(UnderFieldCard(field, type, otherAttribute, c.defence), stated) << "type " << type;
            for (int attribute : c.attributes)
                EXPECT_EQ(UnderFieldCard(field, otherType, attribute, c.defence), stated) << "attribute " << attribute;
            if (c.types.empty() && c.attributes.empty())
                EXPECT_EQ(UnderFieldCard(field, otherType, otherAttribute, c.defence), stated);
        }
        EXPECT_EQ(UnderFieldCard(field, otherType, otherAttribute, false), (std::pair<int, int>{1000, 1000}))
            << "a monster in attack position the words leave out keeps its values";
        ++checked;
    }
    EXPECT_EQ(checked, 13);
}

// What 461's and 1116's words promise, played with the kinds the generated data gives them: the
// computer's attack turns the set card face up and 461 gains its player 3000 life points. Left
// standing, the card's later trip to the graveyard (side 0's 335 in its main phase) costs 461's
// player 5000 and lets 1116 bring a monster back from each graveyard; destroyed by that attack,
// neither does anything more.
TEST(GeneratedCardWords, A461And1116ActAsTheyLeaveAfterAnAttackFlippedThem)
{
    Effects::Install();
    Cpu::Install();
    for (const uint16_t card : {461, 1116})
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(std::to_string(card) + (destroyed ? " destroyed by the attack" : " left standing"));
            ASSERT_EQ(GeneratedKind(card).kind, Datagen::CardKind::Effect);
            ScenarioSetup b = ScenarioSetup{}.Turn(1, 3).Computer(1);
            b.Monster(1600, {.atk = 1800, .def = 1200}).Put({.side = 1, .place = 0, .id = 1600});
            b.Monster(card, {.atk = 500, .def = destroyed ? 1000 : 2500, .level = 3, .frame = 1})
                .Put({.side = 0, .place = 0, .id = card, .faceUp = false, .defence = true});
            b.Monster(1601).Put({.side = 0, .place = kPileGraveyard, .id = 1601});
            b.Put({.side = 1, .place = kPileGraveyard, .id = 1601});
            b.Spell(335).Put({.side = 0, .place = kPileHand, .id = 335});
            b.human.popupAnswers = {1, 1};
            b.human.picks = {{0}}; // 1116's player brings back the monster of its graveyard
            EffectScenario s(CardEffectTable::Records(), b);
            Duel().turnCounter = 1;
            const ScenarioResult battle = s.Run([] { return BattleStep(1); });
            ASSERT_TRUE(battle.settled) << battle.dump;
            EXPECT_EQ(Duel().CountGraveyardById(0, card), destroyed ? 1 : 0);
            if (card == 461)
                EXPECT_EQ(Duel().Player(0).lifePoints, kStartLifePoints + 3000);
            // Side 0's main phase 1: every monster goes to the graveyard.
            Duel().turnState = 2 << 1;
            const ScenarioResult sweep = s.Activate({.side = 0, .place = kPileHand});
            ASSERT_TRUE(sweep.legal && sweep.settled) << sweep.dump;
            if (card == 461) {
                EXPECT_EQ(Duel().Player(0).lifePoints, kStartLifePoints + 3000 - (destroyed ? 0 : 5000));
            } else {
                EXPECT_EQ(Duel().CountCardOnField(0, 1601), destroyed ? 0 : 1);
                EXPECT_EQ(Duel().CountCardOnField(1, 1600), destroyed ? 0 : 1) << "the attacker came back";
            }
        }
    Cpu::Uninstall();
    Effects::Uninstall();
}

Datagen::CatalogueCard Kind(Datagen::CardKind kind, int magicKind)
{
    Datagen::CatalogueCard card;
    card.id = 900;
    card.kind = kind;
    card.magicKind = magicKind;
    return card;
}

// The check fails on words the card's kind makes untrue, and passes the same words on a kind that
// keeps them.
TEST(KindWordsCheck, WordsAKindContradictsFailTheCheck)
{
    using Datagen::CardKind;
    const struct {
        Datagen::CatalogueCard card;
        const char* words;
        bool contradicts;
    } cases[] = {
        {Kind(CardKind::Trap, 0), "Trap<BR>Set it first. While it stays face up, no monster can attack.", true},
        {Kind(CardKind::Trap, 3), "Trap<BR>Set it first. While it stays face up, no monster can attack.", false},
        {Kind(CardKind::Spell, 0), "Spell<BR>Use it. While this card stays, the target cannot attack.", true},
        {Kind(CardKind::Spell, 3), "Spell<BR>Use it. While this card stays, the target cannot attack.", false},
        {Kind(CardKind::Spell, 0), "Spell<BR>Use it in your main phase. It can attack twice in each battle phase.",
         true},
        {Kind(CardKind::Effect, 0), "Effect / Level 4<BR>It can attack twice in each battle phase.", false},
        {Kind(CardKind::Trap, 3), "Trap<BR>Set it first. After it attacks, it changes to defence position.", true},
        {Kind(CardKind::Spell, 0), "Spell<BR>Use it in your main phase. It answers your opponent's attack.", true},
        {Kind(CardKind::Spell, 5), "Spell<BR>It can be used in either turn. It answers your opponent's attack.", false},
        {Kind(CardKind::Trap, 0), "Trap<BR>Set it first. It answers your opponent's attack.", false},
        {Kind(CardKind::Spell, 2), "Spell<BR>It stays in the field zone. While it stays in the field zone, ...", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!Datagen::KindContradiction(c.card, c.words).empty(), c.contradicts) << c.words;

    // A planted contradiction among sound cards fails the whole check, naming the card.
    std::vector<Datagen::CatalogueCard> cards = {Kind(CardKind::Trap, 3), Kind(CardKind::Trap, 0)};
    cards[0].id = 901;
    cards[1].id = 902;
    const auto words = [](uint16_t) { return std::string("Trap<BR>While it stays face up, you win."); };
    std::string error;
    EXPECT_EQ(Datagen::CheckKindWords(cards, words, error), 2);
    EXPECT_NE(error.find("902"), std::string::npos) << error;
    EXPECT_EQ(error.find("901"), std::string::npos) << error;
    cards[1].magicKind = 3;
    error.clear();
    EXPECT_EQ(Datagen::CheckKindWords(cards, words, error), 0) << error;
}

// The names a fusion monster's words give its materials: "{a} and {b}", "{a}, {b} and {c}", or
// "two {a}" for a row that names one card twice; with `last` "or", the cards that may stand in.
std::string MaterialNames(std::span<const uint16_t> materials, const std::string& last = " and ")
{
    if (materials.size() == 2 && materials[0] == materials[1])
        return "two " + Generated().at(materials[0]).name;
    std::string names;
    for (size_t i = 0; i < materials.size(); ++i)
        names += (i == 0 ? "" : i + 1 == materials.size() ? last : ", ") + Generated().at(materials[i]).name;
    return names;
}

// Each fusion monster, and its variant, names the materials of the row the fusion summon reads,
// in the row's order, and the cards that may stand in for one; a row naming no card says the
// monster can never be summoned. Every card of the fusion frame has a row.
TEST(GeneratedCardWords, FusionMonstersNameTheMaterialsOfTheirRow)
{
    std::map<uint16_t, std::vector<uint16_t>> rows;
    for (const FusionRow2& r : FusionMaterialTable::TwoMaterialRows())
        rows[r.fusion].assign(std::begin(r.material), std::end(r.material));
    for (const FusionRow3& r : FusionMaterialTable::ThreeMaterialRows())
        rows[r.fusion].assign(std::begin(r.material), std::end(r.material));
    std::vector<uint16_t> standIns(NamedCards::FusionStandIns().begin(), NamedCards::FusionStandIns().end());
    int checked = 0;
    for (const auto& [id, card] : Generated()) {
        const uint16_t base = id >= 2000 ? static_cast<uint16_t>(id - 2000) : id;
        ASSERT_EQ(rows.count(base) == 1, card.fusionMonster) << id << ": " << card.words;
        if (!card.fusionMonster)
            continue;
        const std::vector<uint16_t>& materials = rows.at(base);
        if (std::count(materials.begin(), materials.end(), 0) > 0) {
            EXPECT_EQ(
                card.words.rfind("Fusion monster: no fusion names its materials, so it can never be summoned.", 0), 0u)
                << id << ": " << card.words;
            EXPECT_FALSE(Says(card.words, "by fusing")) << id;
        } else {
            const std::string opening = "Fusion monster: summoned from the extra deck by fusing " +
                                        MaterialNames(materials) + ". Any one of them may be replaced by " +
                                        MaterialNames(standIns, " or ") + ", one such card in each fusion.";
            EXPECT_EQ(card.words.rfind(opening, 0), 0u) << id << ": " << card.words << "\nwanted: " << opening;
        }
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(rows.size()) + 1); // 2014 reads 14's row
}

// Each ritual monster names the spell of its row of the ritual table.
TEST(GeneratedCardWords, RitualMonstersNameTheSpellOfTheirRow)
{
    for (uint32_t row : Ritual::Table()) {
        if (row == 0)
            break;
        const std::string& words = WordsOf(Ritual::RowMonster(row));
        EXPECT_EQ(words.rfind(WithNames("Ritual monster: summoned from your hand by {" +
                                        std::to_string(Ritual::RowSpell(row)) + "}, tributing "),
                              0),
                  0u)
            << Ritual::RowMonster(row) << ": " << words;
    }
}

// The cards a general rule reaches carry its one sentence, and no other card does: the same-name
// pairs of the rules' own table, and for the rules the code spells out card by card, the cards
// read from the handlers that apply them.
TEST(GeneratedCardWords, EachGeneralRuleReachesItsCardsInOneSentence)
{
    using Datagen::FillClause;
    namespace Clause = Datagen::RuleClause;
    auto braced = [](uint16_t id) { return "{" + std::to_string(id) + "}"; };
    auto list = [&](std::span<const uint16_t> ids, const char* last) {
        std::string text;
        for (size_t i = 0; i < ids.size(); ++i)
            text += (i == 0                ? ""
                     : i + 1 == ids.size() ? std::string(" ") + last + " "
                                           : std::string(", ")) +
                    braced(ids[i]);
        return text;
    };
    struct Rule {
        std::string sentence;     // names in braces
        std::set<uint16_t> cards; // base ids; a variant reads as its base card
    };
    std::vector<Rule> rules;
    std::string pairs;
    for (const NamedCards::NamePair& p : NamedCards::SameNamePairs()) {
        rules.push_back({FillClause(Clause::kBearsTheNameOf, {braced(p.b)}), {p.a}});
        rules.push_back({FillClause(Clause::kBearsTheNameOf, {braced(p.a)}), {p.b}});
        pairs += (pairs.empty()                               ? ""
                  : &p == &NamedCards::SameNamePairs().back() ? " and "
                                                              : ", ") +
                 braced(p.a) + " with " + braced(p.b);
    }
    // Handlers that check a name the player chooses, or the names met on the field, through the
    // same-name rule (the cards whose rows name one card of a pair name both).
    rules.push_back({FillClause(Clause::kChosenNamePairs, {pairs}), {969, 1124, 1158, 1162}});
    // IsEffectMonster's callers.
    rules.push_back(
        {FillClause(Clause::kEffectMonstersCount, {list(NamedCards::EffectMonstersBeyondTheFrame(), "and")}),
         {1147, 1150, 1337}});
    // The handlers that move a monster of the field or the graveyard to a hand without naming it.
    rules.push_back(
        {Clause::kFusionToExtraDeck, {94, 540, 601, 1049, 1080, 1147, 1149, 1163, 1316, 1421, 1444, 1521, 1524, 1539}});
    // The handlers that special summon a monster from the hand or deck they do not name.
    rules.push_back(
        {Clause::kOnlyNormalSummonable, {966, 1054, 1106, 1108, 1110, 1117, 1119, 1120, 1123, 1149, 1163, 1318, 1414}});
    // Those whose check lets 954's followers in (CanUseFromGraveyardRule).
    rules.push_back({Clause::kFollowersOf954Too, {1054, 1108, 1110, 1117, 1119, 1120, 1123, 1163, 1318, 1414}});
    // The monsters 759 counts in the graveyards.
    rules.push_back({FillClause(Clause::kEffectReachesIt, {braced(759)}), {34, 721, 1210}});
    for (const Rule& rule : rules) {
        const std::string sentence = WithNames(rule.sentence);
        std::set<uint16_t> carrying;
        for (const auto& [id, card] : Generated())
            if (Says(card.words, sentence))
                carrying.insert(id >= 2000 ? static_cast<uint16_t>(id - 2000) : id);
        EXPECT_EQ(carrying, rule.cards) << rule.sentence;
    }
}

// The question 1081 asks before its deck list, which closes at the fifth pick, asks for five.
TEST(GeneratedCardWords, A1081AsksForTheFiveCardsItsListTakes)
{
    EXPECT_TRUE(Says(Datagen::DialogTexts(1).at(43), "five")) << Datagen::DialogTexts(1).at(43);
}

// The generator's check reads the fusion words against the rows: the generated words pass, and
// a fusion monster that reads another's materials, or its materials in another order, fails.
TEST(FusionWordsCheck, WordsThatDifferFromTheRowFailTheCheck)
{
    const auto nameOf = [](uint16_t id) { return Generated().at(id).name; };
    std::map<uint16_t, std::string> words;
    for (const auto& [id, card] : Generated())
        words[id] = card.words;
    const auto descriptionOf = [&words](uint16_t id) { return words.at(id); };
    std::string error;
    EXPECT_EQ(Datagen::CheckFusionWords(descriptionOf, nameOf, error), 0) << error;
    words[14] = Generated().at(29).words;
    words[464] = "Fusion monster: summoned from the extra deck by fusing " + nameOf(635) + " and " + nameOf(537) + ".";
    words[379] = Generated().at(29).words;
    EXPECT_EQ(Datagen::CheckFusionWords(descriptionOf, nameOf, error), 2);
    for (const char* id : {"14", "379", "464"})
        EXPECT_NE(error.find(id), std::string::npos) << error;
    EXPECT_EQ(error.find("29"), std::string::npos) << error;
}

// --- the general rules' sentences: every card a rule reaches carries the rule's one sentence

// A clause as the cards print it, named once.
const std::string& Printed(const char* clause)
{
    static std::map<const char*, std::string> printed;
    const auto at = printed.find(clause);
    return at != printed.end() ? at->second : printed.emplace(clause, WithNames(clause)).first->second;
}

bool SaysClause(uint16_t id, const char* clause) { return Says(WordsOf(id), Printed(clause)); }

// Each listed card carries the clause, and no other card does.
void ExpectReach(const char* clause, const std::vector<uint16_t>& cards)
{
    for (const auto& [id, card] : Generated()) {
        const bool listed = std::find(cards.begin(), cards.end(), id % 2000) != cards.end();
        EXPECT_EQ(Says(card.words, Printed(clause)), listed) << id << ": " << card.words;
    }
}

// Whether equip card `equip` (zone 5 of side 0) takes monsters of these (type, attribute) pairs,
// each linked to it from the monster zones of side `monsterSide`.
std::vector<bool> EquipTakes(const Datagen::CatalogueCard& equip, int monsterSide,
                             const std::vector<std::pair<int, int>>& kinds)
{
    std::vector<bool> takes;
    for (size_t first = 0; first < kinds.size(); first += 5) {
        ScenarioSetup setup;
        setup.Spell(equip.id, equip.magicKind).Put({.place = 5, .id = equip.id});
        const size_t last = std::min(kinds.size(), first + 5);
        for (size_t k = first; k < last; ++k) {
            const uint16_t monster = static_cast<uint16_t>(1600 + k - first);
            const int zone = static_cast<int>(k - first);
            setup.Monster(monster, {.atk = 1000, .def = 1000, .type = kinds[k].first, .attribute = kinds[k].second})
                .Put({.side = monsterSide, .place = zone, .id = monster})
                .Modifier({.side = monsterSide, .zone = zone, .sourceSide = 0, .sourceZone = 5, .kind = 1});
        }
        EffectScenario board(CardEffectTable::Records(), setup);
        for (size_t k = first; k < last; ++k)
            takes.push_back(Duel().TestEquipTarget(0, 5, monsterSide, static_cast<int>(k - first)) == 1);
    }
    return takes;
}

// What an equip rule takes of monsters on one side: every attribute on a type it takes, every type
// on an attribute it takes.
struct EquipSweep {
    bool takesAny = false;
    int type = 2;
    int attribute = 6;
    std::vector<bool> byAttribute, byType;
};

EquipSweep SweepEquip(const Datagen::CatalogueCard& equip, int side)
{
    EquipSweep sweep;
    const auto sweepAttributes = [&] {
        std::vector<std::pair<int, int>> kinds;
        for (int a = 1; a <= 6; ++a)
            kinds.emplace_back(sweep.type, a);
        sweep.byAttribute = EquipTakes(equip, side, kinds);
    };
    sweepAttributes();
    const auto firstTaken = [](const std::vector<bool>& takes) {
        return static_cast<int>(std::find(takes.begin(), takes.end(), true) - takes.begin()) + 1;
    };
    if (firstTaken(sweep.byAttribute) <= 6)
        sweep.attribute = firstTaken(sweep.byAttribute);
    std::vector<std::pair<int, int>> types;
    for (int t = 1; t <= 20; ++t)
        types.emplace_back(t, sweep.attribute);
    sweep.byType = EquipTakes(equip, side, types);
    sweep.takesAny = firstTaken(sweep.byType) <= 20;
    if (sweep.takesAny && !sweep.byType[sweep.type - 1]) {
        sweep.type = firstTaken(sweep.byType);
        sweepAttributes();
    }
    return sweep;
}

// The state checks send an equip card to the graveyard once its monster no longer fits its equip
// rule. Probed on boards of the rules: an equip whose rule refuses another attribute, another type
// or the other side's monster says that changing it sends the card away, and no other equip says
// so; every equip spell and trap says it goes when its monster leaves, is turned face down or no
// longer fits.
TEST(RuleClauses, EquipsSayWhatSendsThemToTheGraveyard)
{
    std::map<uint16_t, Datagen::CatalogueCard> catalogue;
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({}))
        catalogue[card.id] = card;
    int probed = 0;
    for (const auto& [id, card] : Generated()) {
        const Datagen::CatalogueCard& kind = catalogue.at(id);
        const bool spellOrTrap = kind.kind == Datagen::CardKind::Spell || kind.kind == Datagen::CardKind::Trap;
        // 1242 is used only from the graveyard and says so as a card standing as an equip.
        if (spellOrTrap && kind.magicKind == 4)
            EXPECT_TRUE(SaysClause(id, Datagen::RuleClause::kEquipGoes) ||
                        SaysClause(id, Datagen::RuleClause::kEquipMonsterGoes))
                << id << ": " << card.words;
        if (!card.equipList) {
            for (const char* clause : {Datagen::RuleClause::kEquipControl, Datagen::RuleClause::kEquipAttribute,
                                       Datagen::RuleClause::kEquipType})
                EXPECT_FALSE(SaysClause(id, clause)) << id << ": " << card.words;
            continue;
        }
        SCOPED_TRACE(std::to_string(id) + ": " + card.words);
        // Swept on the other side first: a rule that takes the other side's monsters keeps only the
        // one it holds on its own side. A rule of the own side takes none there.
        EquipSweep sweep = SweepEquip(kind, 1);
        if (!sweep.takesAny)
            sweep = SweepEquip(kind, 0);
        if (!sweep.takesAny)
            continue; // a rule that names its monster's card: no change makes another card of it
        const std::pair<int, int> base{sweep.type, sweep.attribute};
        const bool attributeMatters =
            std::find(sweep.byAttribute.begin(), sweep.byAttribute.end(), false) != sweep.byAttribute.end();
        const bool typeMatters = std::find(sweep.byType.begin(), sweep.byType.end(), false) != sweep.byType.end();
        const bool sideMatters = EquipTakes(kind, 0, {base})[0] != EquipTakes(kind, 1, {base})[0];
        EXPECT_EQ(SaysClause(id, Datagen::RuleClause::kEquipAttribute), attributeMatters);
        EXPECT_EQ(SaysClause(id, Datagen::RuleClause::kEquipType), typeMatters);
        EXPECT_EQ(SaysClause(id, Datagen::RuleClause::kEquipControl), sideMatters);
        ++probed;
    }
    // The equip cards a generic monster can carry: a probe that stopped finding them would show here.
    EXPECT_GE(probed, 40);
}

// A monster card standing as an equip in a spell and trap zone goes with its monster.
TEST(RuleClauses, MonsterCardsStandingAsEquipsSayTheyGoWithTheirMonster)
{
    ExpectReach(Datagen::RuleClause::kEquipMonsterGoes, {71, 735, 1170, 1242, 1514});
}

// The battle's reactions set after the damage calculation (AfterDamage's attacker and defender
// cases), and the counters, turn counts and marks a turn face down clears (ResetSlotOnFlip: the
// slot's counter and turn count, the marks of kinds 11 and 12).
TEST(RuleClauses, MarksAndReactionsSayWhenTheyComeAndWhatClearsThem)
{
    ExpectReach(Datagen::RuleClause::kAfterDamage, {255, 392, 393, 398, 609, 1049, 1523});
    ExpectReach(Datagen::RuleClause::kFaceDownClears,
                {98, 392, 393, 398, 1112, 1246, 1254, 1255, 1256, 1314, 1327, 1512, 1523});
}

// The monsters 954 lets be summoned, read from the rules' own list, follow it; the monsters whose
// own summon the hand offers (the legality's procedure cards) say a set one comes face up.
TEST(RuleClauses, FollowersAndOwnSummonsSayWhatTheRulesDo)
{
    std::vector<uint16_t> followers{954};
    for (const auto& [id, card] : Generated())
        if (card.follows954)
            followers.push_back(id);
    ASSERT_GT(followers.size(), 1u);
    ExpectReach(Datagen::RuleClause::kFollows954, followers);
    ExpectReach(Datagen::RuleClause::kOwnSummonSet,
                {378, 726, 727, 728, 766, 1350, 1514, 1515, 1516, 1517, 1518, 1519, 1520});
}

// Every card whose words gain life points says where life points stop.
TEST(RuleClauses, EveryLifePointGainSaysWhereLifePointsStop)
{
    static const std::regex gains(R"((^|[^a-z])(gain|gains) (\d+ |\d+ more |)life points)", std::regex::icase);
    int gainers = 0;
    for (const auto& [id, card] : Generated()) {
        // 1434 answers a gain and gains nothing itself.
        const bool gainsLife = std::regex_search(card.words, gains) && id != 1434;
        EXPECT_EQ(SaysClause(id, Datagen::RuleClause::kLifeCap), gainsLife) << id << ": " << card.words;
        gainers += gainsLife;
    }
    EXPECT_GE(gainers, 20);
}

} // namespace
