// The monsters the rules act on by id whose words speak of ATK and DEF: those that count cards on
// the board, in the hand or in the graveyards, those that change every monster of an attribute,
// those an equip spell names, and the cards the counting ones count. Each is summoned or sent as a
// duel does it, with bystanders on both sides that no word of the card names, and the whole
// board compared with its words as the turns go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::RowsRulesMonstersStats {

using namespace TestSupport;

class CatalogueRulesMonstersStats : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueRulesMonstersStats, DoesWhatItsWordsSay) { Play(GetParam()); }

// The monsters the counts read: a Fin of the Star attribute is what no card here counts; the others carry the one type
// or attribute a row's card looks for.
constexpr uint16_t kBy = 1610;          // Fin, Star, 1000/1000
constexpr uint16_t kSwarm = 1611;       // Swarm, Star, 1000/1000, level 4
constexpr uint16_t kEngine = 1612;      // Engine, Star, 1000/1000
constexpr uint16_t kKnight = 1613;      // Knight, Star, 1000/1000
constexpr uint16_t kStrong = 1614;      // Fin, Star, 3000/3000
constexpr uint16_t kOfAttribute = 1620; // + attribute 1-6: Fin, 1000/1000

constexpr int kFin = 16;
constexpr int kSwarmType = 13;
constexpr int kEngineType = 7;
constexpr int kStar = 7;

int BaseAtk(uint16_t id) { return DataCard(id).monster.atk; }
int BaseDef(uint16_t id) { return DataCard(id).monster.def; }

// What a row's board holds besides its cards and the fixture's bystanders: decks to draw from,
// and the plain Fin a row may put. A row whose words leave a face-down monster of some kind
// uncounted puts its own, of that kind, set in defence in side 0's zone 4.
void Own(ScenarioSetup& b, uint16_t ownFaceDown = 0)
{
    b.Monster(kBy, {.atk = 1000, .def = 1000, .type = kFin, .attribute = kStar});
    Decks(b);
    if (ownFaceDown != 0)
        b.Put(MonsterAt(0, 4, ownFaceDown, false, true));
}

void Named(ScenarioSetup& b, std::initializer_list<uint16_t> ids)
{
    for (uint16_t id : ids)
        WithDataCard(b, id);
}

// Equip spell 303 (1000 ATK) in side 0's hand, for the rows that play an equip on their monster.
void EquipInHand(ScenarioSetup& b)
{
    Named(b, {303});
    b.Put(InPile(0, kPileHand, 303));
}

// The fixture's face-up monsters of a type: a count of face-up monsters of a type meets them too.
int BystandersOfType(int type)
{
    using namespace Bystanders;
    return static_cast<int>(std::ranges::count_if(std::array{kAttackerId, kDefenderId, kEquipHolderId, kTokenId},
                                                  [type](uint16_t id) { return DataCard(id).monster.type == type; }));
}

// Side 0 normal summons the first card of its hand to monster zone 2, face up or set.
ScenarioResult NormalSummon(EffectScenario& s, int faceUp)
{
    return s.Run([faceUp] {
        DuelEvent::BeginNormalSummon(0, 0, 2, 0, faceUp);
        return 1;
    });
}
ScenarioResult SummonFaceUp(EffectScenario& s) { return NormalSummon(s, 1); }
ScenarioResult SummonSet(EffectScenario& s) { return NormalSummon(s, 0); }

// The check of a row whose card is flip summoned in zone 0: face up, its ATK and DEF `by` over
// its own.
std::function<void(EffectScenario&, const ScenarioResult&)> FlippedAt(uint16_t card, int by)
{
    return [card, by](EffectScenario&, const ScenarioResult&) {
        EXPECT_TRUE(FaceUp(0, 0)) << "flip summoned";
        EXPECT_EQ(Atk(0, 0), BaseAtk(card) + by);
        EXPECT_EQ(Def(0, 0), BaseDef(card) + by);
    };
}

// Side 0 plays the equip spell that is the first card of its hand; the pointer names the monster.
ScenarioResult EquipFromHand(EffectScenario& s)
{
    EXPECT_NE(MenuOffer(s.Index(CardIdFromIndex(CardIndexOf(Duel().Player(0).hand[0]))), kPileHand) & kOfferActivate, 0)
        << "the action menu offers the equip spell";
    ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
    EXPECT_TRUE(r.legal);
    return r;
}

// Side 0's battle phase: its monster in zone 2 attacks the opponent's in zone 1.
ScenarioResult Attack(EffectScenario& s) { return BattlePhase(s, 0); }

// ---------------------------------------------------------------- counted on the field

// A card that gains `step` ATK for each face-up monster a board holds: `counted` is how many the
// board puts where the words count them.
Row CountsFaceUp(uint16_t card, const char* words, const char* name, int step, int counted,
                 std::function<void(ScenarioSetup&)> board, std::function<void()> alsoChanged = {})
{
    return {name,
            card,
            words,
            Use::Flip,
            std::move(board),
            {},
            [card, step, counted, alsoChanged](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(FaceUp(0, 0)) << "flip summoned";
                EXPECT_EQ(Atk(0, 0), BaseAtk(card) + step * counted + FieldSpellGain(card));
                EXPECT_EQ(Def(0, 0), BaseDef(card) + FieldSpellGain(card)) << "its DEF stays";
                if (alsoChanged)
                    alsoChanged();
            },
            After::Monster};
}

const char* const k11 = "It gains 500 ATK for each face-up {553} on your side.";
const char* const k553 = "It gains 500 ATK for each face-up {11} on your side.";
const char* const k234 = "It gains 100 ATK for each face-up Swarm monster on the field, on both sides.";
const char* const k406 = "It gains 100 ATK for each face-up Engine monster on the field, on both sides.";
const char* const k367 = "It gains 100 ATK for each monster in your graveyard.";
const char* const k385 = "It gains 300 ATK and DEF for each face-up {61} and {1249} on the field, on both sides.";
const char* const k808 =
    "It gains 500 ATK for each Knight monster in your opponent's graveyard and each face-up Knight "
    "monster on their side.";
const char* const k759 = "It gains 300 ATK for each {34}, {2034}, {721} and {1210} in both graveyards.";

// 11 and 553 count each other on their own side: `own` face-up copies of the other beside it,
// one face up on the opponent's side and one face down on its own.
Row EachOther(uint16_t card, uint16_t other, const char* words, int own)
{
    return CountsFaceUp(
        card, words,
        own == 0   ? "the other face down or on the other side: nothing"
        : own == 1 ? "one face-up copy of its side"
                   : "two face-up copies of its side",
        500, own,
        [other, own](ScenarioSetup& b) {
            Named(b, {other});
            Own(b, other);
            for (int zone = 1; zone <= own; ++zone)
                b.Put(MonsterAt(0, zone, other));
            b.Put(MonsterAt(1, 1, other));
        },
        [other, own] {
            for (int zone = 1; zone <= own; ++zone)
                EXPECT_EQ(Atk(0, zone), BaseAtk(other) + 500) << "each counts it back";
            EXPECT_EQ(Atk(1, 1), BaseAtk(other)) << "the opponent's copy counts nothing of side 0";
        });
}

// A face-up monster of the counted type on each side, one face down: two count, and the fixture's
// face-up monsters of that type.
Row OfTypeBothSides(uint16_t card, const char* words, uint16_t counted, int type, bool any)
{
    return CountsFaceUp(card, words,
                        any ? "face up on both sides, not face down" : "only face down: the bystanders' alone", 100,
                        (any ? 2 : 0) + BystandersOfType(type), [counted, any](ScenarioSetup& b) {
                            Own(b, counted);
                            if (any)
                                b.Put(MonsterAt(0, 1, counted)).Put(MonsterAt(1, 1, counted));
                            b.Put(MonsterAt(1, 2, counted, false, true));
                        });
}

void Types(ScenarioSetup& b)
{
    b.Monster(kSwarm, {.atk = 1000, .def = 1000, .type = kSwarmType, .attribute = kStar});
    b.Monster(kEngine, {.atk = 1000, .def = 1000, .type = kEngineType, .attribute = kStar});
    b.Monster(kKnight, {.atk = 1000, .def = 1000, .type = 1, .attribute = kStar});
}

Row WithTypes(Row row)
{
    auto board = row.board;
    row.board = [board](ScenarioSetup& b) {
        Types(b);
        board(b);
    };
    return row;
}

// ---------------------------------------------------------------- the attribute cards

// The ATK a face-up monster of an attribute shows beside one face-up card of the table (base
// `atk`): +500 for the card's one attribute, -400 for the other, never below 0.
int Beside(int atk, int attribute, int plus, int minus)
{
    return std::max(0, atk + (attribute == plus ? 500 : attribute == minus ? -400 : 0));
}

const char* AttributeWords(uint16_t card)
{
    switch (card) {
    case 491:
        return "While it stays face up, every face-up Sun monster on the field gains 500 ATK and every Moon monster "
               "loses 400 ATK, on both sides.";
    case 627:
        return "While it stays face up, every face-up Moon monster on the field gains 500 ATK and every Sun monster "
               "loses 400 ATK, on both sides.";
    case 526:
        return "While it stays face up, every face-up Flame monster on the field gains 500 ATK and every Gale monster "
               "loses 400 ATK, on both sides.";
    case 597:
        return "While it stays face up, every face-up Rain monster on the field gains 500 ATK and every Soil monster "
               "loses 400 ATK, on both sides.";
    default:
        return "While it stays face up, every face-up Gale monster on the field gains 500 ATK and every Flame monster "
               "loses 400 ATK, on both sides.";
    }
}

void Attributes(ScenarioSetup& b)
{
    for (int a = 1; a <= 6; ++a)
        b.Monster(static_cast<uint16_t>(kOfAttribute + a), {.atk = 1000, .def = 1000, .type = kFin, .attribute = a});
}

// Flip summoned: a monster of each of its attributes on the opponent's side, one of the gaining
// attribute on its own, one of the losing attribute face down; the fixture's face-up monsters
// change as their attribute says, and so does the card itself.
Row AttributeCard(uint16_t card, int plus, int minus)
{
    return {
        "face up, it changes both sides' monsters of its two attributes",
        card,
        AttributeWords(card),
        Use::Flip,
        [plus, minus](ScenarioSetup& b) {
            Attributes(b);
            const auto of = [](int a) { return static_cast<uint16_t>(kOfAttribute + a); };
            Own(b, of(minus));
            b.Put(MonsterAt(0, 1, of(plus))).Put(MonsterAt(1, 1, of(plus))).Put(MonsterAt(1, 2, of(minus)));
        },
        {},
        [card, plus, minus](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(FaceUp(0, 0));
            const ScenarioCard c = DataCard(card);
            EXPECT_EQ(Atk(0, 0), Beside(c.monster.atk + FieldSpellGain(card), c.monster.attribute, plus, minus))
                << "itself too";
            EXPECT_EQ(Atk(0, 1), 1500) << "its own side's";
            EXPECT_EQ(Atk(1, 1), 1500) << "the opponent's";
            EXPECT_EQ(Atk(1, 2), 600) << "the opponent's, losing";
            EXPECT_EQ(Atk(0, 4), 1000) << "face down, not changed";
            // The fixture's face-up monsters, of both sides, change by their attribute too.
            using namespace Bystanders;
            const auto bystander = [plus, minus](int side, uint16_t id, int atk) {
                EXPECT_EQ(Atk(side, BystanderZone(side, id)), Beside(atk, DataCard(id).monster.attribute, plus, minus))
                    << id;
            };
            bystander(0, kEquipHolderId, 0);                       // 0 ATK under 71
            bystander(1, kAttackerId, BaseAtk(kAttackerId) + 300); // with 324
            bystander(1, kDefenderId, BaseAtk(kDefenderId));
            bystander(1, kTokenId, BaseAtk(kTokenId));
            EXPECT_EQ(Def(1, 1), 1000) << "ATK only";
        },
        After::Monster};
}

// Set face down by a normal summon, it changes nothing.
Row AttributeCardSet(uint16_t card, int plus)
{
    return {"set face down, it changes nothing",
            card,
            AttributeWords(card),
            Use::Event,
            [card, plus](ScenarioSetup& b) {
                b.Put(InPile(0, kPileHand, card));
                Attributes(b);
                Own(b);
                b.Put(MonsterAt(1, 1, static_cast<uint16_t>(kOfAttribute + plus)));
            },
            {},
            [card](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, 2), card) << "set";
                EXPECT_FALSE(FaceUp(0, 2));
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Atk(1, 1), 1000) << "face down, it does not act";
            },
            After::Monster,
            nullptr,
            0,
            SummonSet};
}

// ---------------------------------------------------------------- the hand

const char* const k515 = "It gains 300 ATK and DEF for each card in your hand.";
const char* const k1111 = "It loses 400 ATK and DEF for each card in your hand, down to 0.";

// Flip summoned with `hand` cards in its player's hand; the draw of its player's next turn adds
// one. `per` is the change per card.
Row ByHand(uint16_t card, const char* words, int per, int hand)
{
    const auto at = [card, per](int cards) {
        return std::pair{std::max(0, BaseAtk(card) + per * cards), std::max(0, BaseDef(card) + per * cards)};
    };
    static const char* const kNames[] = {
        "an empty hand: its own numbers, then the draw", "",
        "two cards in the hand, then the draw",          "",
        "four cards in the hand, then the draw",         "five cards in the hand, then the draw"};
    return {kNames[hand],
            card,
            words,
            Use::Flip,
            [hand](ScenarioSetup& b) {
                Own(b);
                // Two in the opponent's hand, which the words do not count.
                b.Put(InPile(1, kPileHand, kPlain)).Put(InPile(1, kPileHand, kPlain));
                for (int i = 0; i < hand; ++i)
                    b.Put(InPile(0, kPileHand, kPlain3));
            },
            {},
            [at, hand](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_EQ(Atk(0, 0), at(hand).first) << "the opponent's hand does not count";
                EXPECT_EQ(Def(0, 0), at(hand).second);
            },
            After::Monster,
            nullptr,
            0,
            {},
            false,
            0,
            [at, hand](Later when) {
                if (when != Later::YourNextTurn)
                    return;
                EXPECT_EQ(Hand(0), hand + 1) << "the draw";
                EXPECT_EQ(Atk(0, 0), at(hand + 1).first) << "it follows the hand";
                EXPECT_EQ(Def(0, 0), at(hand + 1).second);
            }};
}

// ---------------------------------------------------------------- equipped by name

// Side 0 plays `equip` from its hand onto `card`, face up in monster zone 0.
Row EquippedBy(uint16_t card, uint16_t equip, const char* words, int atk)
{
    return {"equipped by the spell its words name",
            card,
            words,
            Use::Event,
            [card, equip](ScenarioSetup& b) {
                Named(b, {equip});
                b.Put(InPile(0, kPileHand, equip)).Put(MonsterAt(0, 0, card));
                Own(b);
            },
            {.pointer = Cycle(PointAt(0, 0))},
            [card, equip, atk](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(IdAt(0, kPileSpell), equip) << "the equip stays face up";
                EXPECT_TRUE(FaceUp(0, kPileSpell));
                EXPECT_EQ(Atk(0, 0), BaseAtk(card) + atk);
                EXPECT_EQ(Def(0, 0), BaseDef(card)) << "ATK only";
            },
            After::Monster,
            nullptr,
            0,
            EquipFromHand};
}

const char* const k61 = "Each face-up copy of it makes the ATK and DEF of {385} 300 higher; equipped with {316}, it "
                        "gains 500 ATK. It bears the same name as {1249}.";
const char* const k1249 = "Each face-up copy of it makes the ATK and DEF of {385} 300 higher; equipped with {316}, it "
                          "gains 500 ATK. It bears the same name as {61}.";
const char* const k62 =
    "It cannot be normal summoned; {317} special summons it. Equipped with {316}, it gains 500 ATK.";
const char* const k1339 = "Equipped with {1540}, it gains 300 ATK.";
const char* const k34 = "The effect of {759} reaches it: {759} gains 300 ATK for each copy of it in either graveyard. "
                        "It bears the same name as {1210}.";
const char* const k1210 = "The effect of {759} reaches it: {759} gains 300 ATK for each copy of it in either "
                          "graveyard. It bears the same name as {34}.";
const char* const k740 =
    "While it stays face up, no card can choose a face-up Knight monster, on either side, nor answer its attack.";
const char* const k98 = "Once {82} is face up on the field, it gains 100 ATK and DEF, and 100 more for each counter it "
                        "gets: one in each of your standby phases while {82} is face up, up to 4. Turned face up "
                        "again, it starts over.";
const char* const k721 = "The effect of {759} reaches it: {759} gains 300 ATK for each copy of it in either graveyard.";

// Summoned face up (a normal summon to zone 2, or a flip in zone 0) while 385 stands face up
// in zone 1: 385 gains 300 ATK and DEF.
Row Raises385(uint16_t card, const char* words, bool flip)
{
    return {"summoned face up, it raises 385",
            card,
            words,
            flip ? Use::Flip : Use::Event,
            [card, flip](ScenarioSetup& b) {
                Named(b, {385});
                if (!flip)
                    b.Put(InPile(0, kPileHand, card));
                b.Put(MonsterAt(0, 1, 385));
                Own(b);
            },
            {},
            [card, flip](EffectScenario&, const ScenarioResult&) {
                const int zone = flip ? 0 : 2;
                EXPECT_EQ(IdAt(0, zone), card);
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Atk(0, 1), BaseAtk(385) + 300);
                EXPECT_EQ(Def(0, 1), BaseDef(385) + 300);
            },
            After::Monster,
            nullptr,
            0,
            flip ? std::function<ScenarioResult(EffectScenario&)>{} : SummonFaceUp};
}

// Summoned face up while trap 1178 stands face up and a card of the same name stands face up on
// the opponent's side: 1178 raises both by 500 ATK and DEF.
Row SameNameAs(uint16_t card, uint16_t twin, const char* words, bool flip)
{
    return {"summoned face up beside its namesake and 1178: both gain 500",
            card,
            words,
            flip ? Use::Flip : Use::Event,
            [card, twin, flip](ScenarioSetup& b) {
                Named(b, {1178, twin});
                if (!flip)
                    b.Put(InPile(0, kPileHand, card));
                b.Put({.side = 0, .place = 6, .id = 1178}).Put(MonsterAt(1, 1, twin));
                Own(b);
            },
            {},
            [card, twin, flip](EffectScenario&, const ScenarioResult&) {
                const int zone = flip ? 0 : 2;
                EXPECT_EQ(IdAt(0, zone), card);
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Atk(0, zone), BaseAtk(card) + 500);
                EXPECT_EQ(Def(0, zone), BaseDef(card) + 500);
                EXPECT_EQ(Atk(1, 1), BaseAtk(twin) + 500) << "its namesake too";
                EXPECT_EQ(Def(1, 1), BaseDef(twin) + 500);
            },
            After::Monster,
            nullptr,
            0,
            flip ? std::function<ScenarioResult(EffectScenario&)>{} : SummonFaceUp};
}

// Side 0's monster in zone 2 (the card, or a strong one) attacks the opponent's in zone 1; the
// loser goes to its graveyard, and the two 759 (side 0 zone 1, side 1 zone 2) gain 300 each.
Row SentToGraveyardBeside759(uint16_t card, const char* words, bool ownCardAttacks)
{
    return {ownCardAttacks ? "destroyed in battle: both 759 gain 300" : "the opponent's, destroyed: both 759 gain 300",
            card,
            words,
            Use::Event,
            [card, ownCardAttacks](ScenarioSetup& b) {
                Named(b, {759});
                b.Monster(kStrong, {.atk = 3000, .def = 3000, .type = kFin, .attribute = kStar});
                b.Put(MonsterAt(0, 2, ownCardAttacks ? card : kStrong));
                b.Put(MonsterAt(1, 1, ownCardAttacks ? kStrong : card));
                b.Put(MonsterAt(0, 1, 759)).Put(MonsterAt(1, 2, 759));
                Own(b);
                b.Turn(0, 3);
            },
            {.pointer = OneAttack(0, 2, 1)},
            [card, ownCardAttacks](EffectScenario&, const ScenarioResult&) {
                const int loser = ownCardAttacks ? 0 : 1;
                const int zone = ownCardAttacks ? 2 : 1;
                EXPECT_TRUE(Empty(loser, zone)) << "destroyed in battle";
                EXPECT_EQ(InGraveyard(loser, card), 1);
                EXPECT_EQ(Graveyard(loser), 2);
                EXPECT_EQ(Atk(loser, zone), 0);
                EXPECT_EQ(Def(loser, zone), 0);
                EXPECT_EQ(Life(loser), kStartLifePoints - (3000 - BaseAtk(card))) << "the battle damage";
                EXPECT_EQ(Atk(0, 1), BaseAtk(759) + 300) << "side 0's 759";
                EXPECT_EQ(Atk(1, 2), BaseAtk(759) + 300) << "the opponent's 759: either graveyard";
            },
            After::Monster,
            nullptr,
            0,
            Attack};
}

// 385 flip summoned beside a face-up 61 of its side and 1249 of the other, and a face-down 61 on
// each side; or beside its side's face-down 61 alone.
Row Counts385(bool faceUp)
{
    return {.name = faceUp ? "face-up 61 and 1249 of both sides, not face down" : "none face up: its own numbers",
            .card = 385,
            .words = k385,
            .use = Use::Flip,
            .board =
                [faceUp](ScenarioSetup& b) {
                    Named(b, {61, 1249});
                    Own(b, 61);
                    if (faceUp)
                        b.Put(MonsterAt(0, 1, 61)).Put(MonsterAt(1, 1, 1249)).Put(MonsterAt(1, 2, 61, false, true));
                },
            .human = {},
            .check = FlippedAt(385, faceUp ? 600 : 0),
            .after = After::Monster};
}

// 740 in zone 0, face up or set, and a face-up Knight in zone 1; side 0 plays 303 from its hand,
// the pointer on the Knight first, then on 740.
Row Equip740(bool faceUp)
{
    return {faceUp ? "face up: an equip cannot choose a face-up Knight" : "set face down: the Knight can be chosen",
            740,
            k740,
            Use::Event,
            [faceUp](ScenarioSetup& b) {
                Types(b);
                EquipInHand(b);
                b.Put(MonsterAt(0, 0, 740, faceUp, !faceUp)).Put(MonsterAt(0, 1, kKnight));
                Own(b);
            },
            {.pointer = Cycle({Point(0, kPileMonster, 1), Point(0, kPileMonster, 0)})},
            [faceUp](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(IdAt(0, kPileSpell), 303);
                if (faceUp) {
                    EXPECT_EQ(Atk(0, 1), 1000) << "the Knight is passed over";
                    EXPECT_EQ(Atk(0, 0), BaseAtk(740) + 1000) << "the equip goes to 740 itself";
                } else {
                    EXPECT_EQ(Atk(0, 1), 2000) << "the Knight is equipped";
                }
            },
            After::Monster,
            nullptr,
            0,
            EquipFromHand};
}

// ---------------------------------------------------------------- the rows

const std::vector<Row> kRows = {
    Leaving(kFaceDown,
            "11, two face-up 553 and the row's own face-down 553 fill side 0's zones beside 277; the face-down "
            "monster the words leave out is that 553",
            EachOther(11, 553, k11, 2)),
    EachOther(11, 553, k11, 1),
    EachOther(11, 553, k11, 0),
    EachOther(553, 11, k553, 1),
    EachOther(553, 11, k553, 0),

    WithTypes(OfTypeBothSides(234, k234, kSwarm, kSwarmType, true)),
    WithTypes(OfTypeBothSides(234, k234, kSwarm, kSwarmType, false)),
    WithTypes(OfTypeBothSides(406, k406, kEngine, kEngineType, true)),
    WithTypes(OfTypeBothSides(406, k406, kEngine, kEngineType, false)),

    CountsFaceUp(367, k367, "monsters of its own graveyard, not spells nor the opponent's", 100,
                 2 + DataMonster(Bystanders::kGraveyardId),
                 [](ScenarioSetup& b) {
                     Own(b);
                     b.Put(InPile(0, kPileGraveyard, kPlainSpell));
                     b.Put(InPile(0, kPileGraveyard, kPlain)).Put(InPile(0, kPileGraveyard, kPlain2));
                     for (int i = 0; i < 3; ++i)
                         b.Put(InPile(1, kPileGraveyard, kPlain));
                 }),
    Leaving(kGraveyardCard, "the row's case is a graveyard of side 0 with no monster, and the bystander is one",
            CountsFaceUp(367, k367, "no monster in its own graveyard: nothing", 100, 0,
                         [](ScenarioSetup& b) {
                             Own(b);
                             b.Put(InPile(0, kPileGraveyard, kPlainSpell));
                             b.Put(InPile(1, kPileGraveyard, kPlain));
                         })),

    Counts385(true),
    Counts385(false),

    {"an equip played on it: the equip's 1000 and 500 for the card",
     492,
     "It gains 500 ATK for each card equipped to it.",
     Use::Event,
     [](ScenarioSetup& b) {
         Named(b, {310});
         EquipInHand(b);
         b.Put(MonsterAt(0, 0, 492));
         b.Put({.side = 0, .place = 6, .id = 310}).Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = 6});
         Own(b);
     },
     {.pointer = Cycle(PointAt(0, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, kPileSpell), 303);
         EXPECT_TRUE(FaceUp(0, kPileSpell));
         EXPECT_EQ(Atk(0, 0), BaseAtk(492) + 500 + 500 + 1000 + 500) << "310 and 303, 500 for each";
     },
     After::Monster,
     nullptr,
     0,
     EquipFromHand},
    {"an equip played on another monster: nothing",
     492,
     "It gains 500 ATK for each card equipped to it.",
     Use::Event,
     [](ScenarioSetup& b) {
         EquipInHand(b);
         b.Put(MonsterAt(0, 0, 492)).Put(MonsterAt(0, 1, kBy));
         Own(b);
     },
     {.pointer = Cycle(PointAt(0, 1))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, kPileSpell), 303);
         EXPECT_EQ(Atk(0, 1), 2000) << "the other monster is equipped";
         EXPECT_EQ(Atk(0, 0), BaseAtk(492));
     },
     After::Monster,
     nullptr,
     0,
     EquipFromHand},

    ByHand(515, k515, 300, 2),
    ByHand(515, k515, 300, 0),
    ByHand(1111, k1111, -400, 2),
    ByHand(1111, k1111, -400, 4),
    ByHand(1111, k1111, -400, 5),

    CountsFaceUp(759, k759, "each named card in either graveyard", 300, 4,
                 [](ScenarioSetup& b) {
                     Named(b, {34, 2034, 721, 1210});
                     Own(b);
                     b.Put(InPile(0, kPileGraveyard, 34)).Put(InPile(0, kPileGraveyard, 2034));
                     b.Put(InPile(1, kPileGraveyard, 721)).Put(InPile(1, kPileGraveyard, 1210));
                     b.Put(InPile(1, kPileGraveyard, kPlain));
                 }),
    CountsFaceUp(759, k759, "the named cards elsewhere: nothing", 300, 0,
                 [](ScenarioSetup& b) {
                     Named(b, {34, 721, 1210});
                     Own(b);
                     b.Put(MonsterAt(0, 1, 34)).Put(InPile(0, kPileHand, 1210)).Put(InPile(1, kPileBanished, 721));
                 }),

    WithTypes(CountsFaceUp(808, k808, "Knights of the opponent's graveyard and face up on their side", 500, 2,
                           [](ScenarioSetup& b) {
                               Own(b, kKnight);
                               b.Put(InPile(1, kPileGraveyard, kKnight)).Put(MonsterAt(1, 1, kKnight));
                               b.Put(MonsterAt(1, 2, kKnight, false, true));
                               b.Put(InPile(0, kPileGraveyard, kKnight)).Put(MonsterAt(0, 1, kKnight));
                           })),
    WithTypes(CountsFaceUp(808, k808, "Knights only of its own side: nothing", 500, 0,
                           [](ScenarioSetup& b) {
                               Own(b, kKnight);
                               b.Put(InPile(0, kPileGraveyard, kKnight)).Put(MonsterAt(0, 1, kKnight));
                               b.Put(MonsterAt(1, 2, kKnight, false, true));
                           })),

    {"turned to defence, its side's face-up Swarm monsters gain 500 ATK and DEF",
     1252,
     "While it stays face up in defence position, your face-up Swarm monsters gain 500 ATK and DEF.",
     Use::Event,
     [](ScenarioSetup& b) {
         Types(b);
         b.Put(MonsterAt(0, 0, 1252)).Put(MonsterAt(0, 1, kSwarm)).Put(MonsterAt(1, 1, kSwarm));
         Own(b, kSwarm);
     },
     {.pointer = std::vector<PointerFrame>(4, Point(0, kPileMonster, 0))},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(Defence(0, 0)) << "it defends";
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_EQ(Atk(0, 1), 1500);
         EXPECT_EQ(Def(0, 1), 1500);
         EXPECT_EQ(Atk(1, 1), 1000) << "not the opponent's";
         EXPECT_EQ(Atk(0, 4), 1000) << "not a face-down one";
         EXPECT_EQ(Atk(0, 0), BaseAtk(1252)) << "itself is no Swarm";
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         // In attack position since an earlier turn: its position may change now.
         Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
         EXPECT_NE(MenuOffer(s.Index(1252), 0) & 1u << kActionToDefence, 0) << "the change to defence is offered";
         return s.Run([] { return DuelAction::HumanStep(); });
     }},
    {"flip summoned in attack position: nothing",
     1252,
     "While it stays face up in defence position, your face-up Swarm monsters gain 500 ATK and DEF.",
     Use::Flip,
     [](ScenarioSetup& b) {
         Types(b);
         b.Put(MonsterAt(0, 1, kSwarm));
         Own(b);
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_FALSE(Defence(0, 0));
         EXPECT_EQ(Atk(0, 1), 1000) << "in attack position it does not act";
     },
     After::Monster},

    AttributeCard(491, 1, 2),
    AttributeCard(627, 2, 1),
    AttributeCard(526, 5, 6),
    AttributeCard(597, 4, 3),
    AttributeCard(608, 6, 5),
    AttributeCardSet(491, 1),
    AttributeCardSet(526, 5),
    AttributeCardSet(597, 4),
    AttributeCardSet(608, 6),

    Raises385(61, k61, false),
    SameNameAs(61, 1249, k61, false),
    EquippedBy(61, 316, k61, 500),
    Raises385(1249, k1249, true),
    SameNameAs(1249, 61, k1249, true),
    EquippedBy(1249, 316, k1249, 500),
    EquippedBy(62, 316, k62, 500),
    EquippedBy(1339, 1540, k1339, 300),

    {"not offered a normal summon; 317 special summons it from the hand",
     62,
     k62,
     Use::Event,
     [](ScenarioSetup& b) {
         Named(b, {317, 61});
         b.Put(InPile(0, kPileHand, 62)).Put(InPile(0, kPileHand, 317)).Put(MonsterAt(0, 1, 61));
         Own(b);
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}, {0}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         const int zone = ZoneOf(0, 62);
         ASSERT_GE(zone, 0) << "special summoned";
         EXPECT_LT(zone, kPileSpell);
         EXPECT_TRUE(FaceUp(0, zone));
         Defence(0, zone); // the position the player answered
         EXPECT_EQ(Atk(0, zone), BaseAtk(62));
         EXPECT_EQ(Def(0, zone), BaseDef(62));
         EXPECT_EQ(InGraveyard(0, 317), 1);
         EXPECT_EQ(Graveyard(0), 2);
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         const uint16_t offer = MenuOffer(s.Index(62), kPileHand);
         EXPECT_EQ(offer & (1u << kActionSummon | 1u << kActionSet), 0) << "no normal summon nor set";
         ScenarioResult r = s.Activate({.side = 0, .place = kPileHand, .index = 1}, 3000);
         EXPECT_TRUE(r.legal);
         return r;
     }},

    Equip740(true),
    Equip740(false),

    {"normal summoned face up with no 82: its own numbers",
     98,
     k98,
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, 98));
         Own(b);
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(IdAt(0, 2), 98);
         EXPECT_TRUE(FaceUp(0, 2));
         EXPECT_EQ(Atk(0, 2), BaseAtk(98));
         EXPECT_EQ(Def(0, 2), BaseDef(98));
     },
     After::Monster,
     nullptr,
     0,
     SummonFaceUp},
    {"flip summoned", 98, k98, Use::Flip, [](ScenarioSetup& b) { Own(b); }, {}, FlippedAt(98, 0), After::Monster},
    {"beside a face-up 82: a counter in its player's standby phase",
     98,
     k98,
     Use::Flip,
     [](ScenarioSetup& b) {
         Named(b, {82});
         b.Put(MonsterAt(0, 1, 82));
         Own(b);
     },
     {},
     FlippedAt(98, 0),
     After::Monster,
     nullptr,
     0,
     {},
     false,
     0,
     [](Later when) {
         // The state checks see 82 face up: the first 100; then a counter in side 0's standby.
         const int gained = when == Later::YourNextTurn ? 200 : 100;
         EXPECT_EQ(Atk(0, 0), BaseAtk(98) + gained);
         EXPECT_EQ(Def(0, 0), BaseDef(98) + gained);
     }},

    SameNameAs(34, 1210, k34, false),
    SentToGraveyardBeside759(34, k34, true),
    SameNameAs(1210, 34, k1210, true),
    SentToGraveyardBeside759(1210, k1210, true),
    SentToGraveyardBeside759(721, k721, false),
};

const CardRowsRegistration kRegistered(kRows);

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueRulesMonstersStats, ::testing::ValuesIn(kRows), CaseName);

// The bystanders' face-up field spell stands where only its use puts it, and its use made the
// field: before any card is used, every face-up Bloom and Husk monster of both sides shows the 200
// ATK and DEF its words give, and no other monster, nor a face-down one, does. Left out, with only the other side's set
// field spell on the board, it gives none.
class BystandersFieldSpell : public ResolveFixture {};

TEST_F(BystandersFieldSpell, GivesItsGainBeforeAnyCardIsUsed)
{
    constexpr uint16_t kBloom = 1513, kHusk = 1511, kHuskSet = 1241;
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "the field spell left out" : "the field spell on the board");
        ScenarioSetup b;
        for (uint16_t id : {kBloom, kHusk, kHuskSet})
            WithDataCard(b, id);
        b.Monster(kKnight, {.atk = 1000, .def = 1000, .type = 1, .attribute = kStar});
        b.Put(MonsterAt(0, 0, kBloom)).Put(MonsterAt(1, 0, kHusk, true, true)).Put(MonsterAt(0, 1, kKnight));
        b.Put(MonsterAt(1, 1, kHuskSet, false, true));
        PutBystanders(b, {left ? kFieldSpell : 0u, left ? "the case without it" : nullptr});
        EffectScenario s(CardEffectTable::Records(), b);
        const RealContinuousEffects continuous;
        ASSERT_EQ(IdAt(0, kPileField), left ? 0 : Bystanders::kFieldSpellId);
        const int gain = left ? 0 : 200;
        EXPECT_EQ(Atk(0, 0), BaseAtk(kBloom) + gain) << "a face-up Bloom monster of its own side";
        EXPECT_EQ(Def(0, 0), BaseDef(kBloom) + gain);
        EXPECT_EQ(Atk(1, 0), BaseAtk(kHusk) + gain) << "a face-up Husk monster of the other side, in defence";
        EXPECT_EQ(Def(1, 0), BaseDef(kHusk) + gain);
        EXPECT_EQ(Atk(0, 1), 1000) << "a Knight";
        EXPECT_EQ(Def(0, 1), 1000);
        EXPECT_EQ(Atk(1, 1), BaseAtk(kHuskSet)) << "a face-down Husk monster";
        EXPECT_EQ(Def(1, 1), BaseDef(kHuskSet));
        using namespace Bystanders;
        for (const auto& [side, id] : {std::pair{1, kDefenderId}, std::pair{1, kTokenId}})
            EXPECT_EQ(Atk(side, BystanderZone(side, id)), BaseAtk(id)) << id << " is of neither type";
    }
}

} // namespace Catalogue::Played::RowsRulesMonstersStats
