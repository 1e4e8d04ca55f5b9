// Effect cards from 15 to 1019 read again by a reader who did not write their words, each on a
// board full of bystanders on both sides: a monster card standing as an equip, an equip spell,
// set and face-up spells and traps, a face-up and a set field spell, a monster that is no card,
// face-up, defending and face-down monsters, and piles in a known order. Whatever the card
// touches that its words do not name fails its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderOne {

using namespace TestSupport;
using namespace Bystanders;

class CatalogueReaderOne : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CatalogueReaderOne, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- the row's own cards

constexpr uint16_t kR1ContTrap = 1704; // a continuous trap with no effect of its own
constexpr uint16_t kR1Token = 1921;    // a Storm monster that is no card, 450/700

// Side 1's own 277 in zone 0 carrying 71 from spell zone 5: a monster card standing as an equip on
// the opponent's side (the fixture's stands on the player's).
void R1TheirEquipMonster(ScenarioSetup& b)
{
    WithDataCard(b, kEquipHolderId);
    WithDataCard(b, kEquipMonsterId);
    b.Put(MonsterAt(1, 0, kEquipHolderId)).Put({.side = 1, .place = kPileSpell, .id = kEquipMonsterId});
    b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
}

// The fixture's face-up monsters as they stand: side, id, their own ATK and DEF, and what other
// cards give them.
struct R1Shown {
    int side;
    uint16_t id;
    int atk, def, by;
};
constexpr R1Shown kR1FaceUp[] = {{0, kEquipHolderId, 0, 2000, 0},   // 71's 0/2000 are its numbers, no gain
                                 {1, kAttackerId, 1400, 1300, 300}, // 324's 300
                                 {1, kDefenderId, 1700, 1000, 0},
                                 {1, kTokenId, 450, 500, 0}};

// The row with what it expects to change as the turn goes on.
Row R1Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// The row with its sides played by the computer (3: both, for a hand limit's discard at a later
// turn's end) and what it expects to change as the turn goes on.
Row R1Computer(Row r, int computer, LaterCheck later)
{
    r.computer = computer;
    r.later = std::move(later);
    return r;
}

// 428 back to its own 1100 ATK at the end of the turn, and offered again in a later turn.
void R1Back428(Later when)
{
    if (when == Later::EndOfTurn)
        EXPECT_EQ(Atk(0, 0), 1100);
    // A new turn: the once-a-turn use is offered again (the watch reads side 0's main-phase offers).
    if (when == Later::NextTurn)
        Seen(Field::Offers, 0, 0);
}

// The opponent normal summons the first card of its hand face up into its zone 0.
ScenarioResult R1TheirSummon(EffectScenario& s)
{
    return s.Run(
        [] {
            DuelEvent::BeginNormalSummon(1, 0, 0, 0, 1);
            return 1;
        },
        3000);
}

// 680 or 681 set in the player's zone 5 while the opponent normal summons a monster of the given
// numbers face up from its hand into its zone 0, the player saying yes to every window: the monster
// sent to the graveyard, or not answered at all (the trap still set).
constexpr uint16_t kR1Summoned = 1644;
Row R1SummonAnswered(uint16_t card, const char* name, MonsterSpec summoned, bool sent)
{
    return {name,
            card,
            card == 680 ? "It answers your opponent's normal summon or flip summon. Sends the monster it answers to "
                          "the graveyard if its DEF is 500 or less."
                        : "It answers your opponent's normal summon or flip summon. Sends the monster it answers to "
                          "the graveyard if its ATK is 500 or less.",
            Use::Event,
            [card, summoned](ScenarioSetup& b) {
                b.Monster(kR1Summoned, summoned);
                b.Put(SetAt(0, kPileSpell, card)).Turn(1, 2);
                b.Put(InPile(1, kPileHand, kR1Summoned));
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
            [card, sent](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Hand(1), 0);
                if (sent) {
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(InGraveyard(1, kR1Summoned), 1);
                    EXPECT_EQ(InGraveyard(0, card), 1) << "used";
                } else {
                    EXPECT_EQ(IdAt(1, 0), kR1Summoned);
                    EXPECT_EQ(IdAt(0, kPileSpell), card) << "not offered: still set";
                }
            },
            After::Monster,
            nullptr,
            0,
            R1TheirSummon};
}

// 119 face up in attack in the player's zone 0 since an earlier turn, a token of the player's in
// zone 1 and a face-down monster of the opponent's in zone 0; the player changes it to
// defence through the action menu (the pointer over it confirms the change), then points at the
// places `targets` in turn.
Row R1ToDefence119(const char* name, std::vector<PointerFrame> targets,
                   std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    std::vector<PointerFrame> frames(4, Point(0, kPileMonster, 0));
    for (const PointerFrame& f : Cycle(targets))
        frames.push_back(f);
    return {name,
            119,
            "It acts when it changes from attack to defence position, staying face up. Sends the target monster of "
            "your opponent to the graveyard.",
            Use::Event,
            [](ScenarioSetup& b) {
                WithDataCard(b, kR1Token);
                b.Put(MonsterAt(0, 0, 119)).Put(MonsterAt(0, 1, kR1Token)).Put(MonsterAt(1, 0, kPlain, false, true));
            },
            {.popupAnswers = {1, 1, 1}, .pointer = frames},
            std::move(check),
            After::Monster,
            nullptr,
            0,
            [](EffectScenario& s) {
                Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
                EXPECT_NE(MenuOffer(s.Index(119), 0), 0) << "the change of position offered";
                const ScenarioResult r = s.Run([] { return DuelAction::HumanStep(); });
                EXPECT_TRUE(Defence(0, 0)) << "it defends";
                EXPECT_TRUE(FaceUp(0, 0));
                return r;
            }};
}

// Where a side's own 277 stands for the counter rows, its 71 in spell zone 5 (the fixture's 277
// and 71 stand besides on the player's side).
int R1CounterHolderZone(int side) { return side == 0 ? 1 : 0; }

// 55, 56 or 66 in the player's hand, each side's own 71 (on its 277) carrying the counters given; the menu's summon by
// the card's own procedure, when offered, picked with the pointer over the hand card, then the pointer on the 277 of
// side `from`.
Row R1ByCounters(uint16_t card, const char* name, int ownCounters, int theirCounters, int from, bool offered)
{
    std::vector<PointerFrame> frames(4, Point(0, kPileHand, 0));
    for (const PointerFrame& f : Cycle({Point(from, kPileMonster, R1CounterHolderZone(from))}))
        frames.push_back(f);
    return {name,
            card,
            "It cannot be normal summoned: special summon it by tributing your own {277} whose equipped {71} holds ... "
            "or more counters.",
            Use::Event,
            [card, ownCounters, theirCounters](ScenarioSetup& b) {
                for (int side = 0; side < 2; ++side) {
                    const int zone = R1CounterHolderZone(side);
                    ScenarioPlace equip{.side = side, .place = kPileSpell, .id = kEquipMonsterId};
                    equip.counters = side == 0 ? ownCounters : theirCounters;
                    b.Put(MonsterAt(side, zone, kEquipHolderId)).Put(equip);
                    b.Modifier({.side = side, .zone = zone, .sourceSide = side, .sourceZone = kPileSpell, .kind = 1});
                }
                b.Put(InPile(0, kPileHand, card));
            },
            {.popupAnswers = {1, 1, 1}, .pointer = frames},
            [card, from, offered](EffectScenario&, const ScenarioResult&) {
                if (!offered) {
                    EXPECT_EQ(InHand(0, card), 1);
                    return;
                }
                const int zone = ZoneOf(0, card);
                ASSERT_GE(zone, 0) << "summoned";
                EXPECT_LT(zone, kPileSpell);
                EXPECT_TRUE(FaceUp(0, zone));
                EXPECT_NE(IdAt(from, R1CounterHolderZone(from)), kEquipHolderId) << "277 tributed";
                EXPECT_EQ(InGraveyard(from, kEquipHolderId), 1);
                EXPECT_EQ(InGraveyard(from, kEquipMonsterId), 1) << "71 falls with it";
                EXPECT_TRUE(Empty(from, kPileSpell));
            },
            After::Monster,
            nullptr,
            0,
            [card, offered](EffectScenario& s) {
                const bool offer = (MenuOffer(s.Index(card), kPileHand) & 1u << kActionProcedureSummon) != 0;
                EXPECT_EQ(offer, offered) << "the summon by its own procedure";
                if (!offer)
                    return s.Run([] { return 1; }, 10);
                return s.Run([] { return DuelAction::HumanStep(); });
            }};
}

// A row that only reads the action menu: the card, the hand's first card, is not offered.
Row R1NotOffered(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
                 int place = kPileHand)
{
    Row r{name,          card, words, Use::Event, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
          After::Monster};
    r.start = [card, place](EffectScenario& s) {
        EXPECT_EQ(MenuOffer(s.Index(card), place) & kOfferActivate, 0) << card << " is offered";
        return s.Run([] { return 1; }, 10);
    };
    return r;
}

// A coin called right: the toss command carries the call and the face.
bool R1CalledRight(const ScenarioResult& r)
{
    const DuelLogEntry* toss = Logged(r, CmdCoinToss);
    return toss != nullptr && toss->a == toss->b;
}

// The sweep of a type (652's group): a face-up monster of the type on each side, and a face-down
// one of the type on side 1, among the fixture's bystanders (their own types decide which of them
// go too: the attacker and the defender are Engines, 277 a Wyrm).
constexpr uint16_t kR1Typed = 1640;
constexpr uint16_t kR1Moon = 1641;     // a Moon monster of 500 ATK
constexpr uint16_t kR1Attacker = 1642; // the opponent's attacker, 2000 ATK
constexpr uint16_t kR1Sage = 1643;
Row R1TypeSweep(uint16_t card, const char* words, int type)
{
    return {"every face-up monster of the type on both sides; the face-down one stays",
            card,
            words,
            Use::Hand,
            [type](ScenarioSetup& b) {
                b.Monster(kR1Typed, {.atk = 1000, .def = 1000, .type = type});
                b.Put(MonsterAt(0, 0, kR1Typed)).Put(MonsterAt(1, 0, kR1Typed));
                b.Put(MonsterAt(1, 1, kR1Typed, false, true));
            },
            {},
            [type](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_TRUE(Empty(1, 0));
                EXPECT_EQ(InGraveyard(0, kR1Typed), 1);
                EXPECT_EQ(InGraveyard(1, kR1Typed), 1);
                EXPECT_EQ(IdAt(1, 1), kR1Typed) << "face down: it stays";
                // The fixture's face-up monsters of the type go too (an equip with its monster), the others stay.
                int sent[2] = {1 + 1, 1}; // the card itself, and the row's own
                for (const R1Shown& m : kR1FaceUp) {
                    const bool ofType = DataCard(m.id).monster.type == type;
                    EXPECT_EQ(ZonesHolding(m.side, m.id), ofType ? 0 : 1) << m.id;
                    if (ofType && m.id != kTokenId)
                        sent[m.side] += m.id == kEquipHolderId || m.id == kAttackerId ? 2 : 1;
                }
                EXPECT_EQ(OwnGraveyard(0), sent[0]);
                EXPECT_EQ(OwnGraveyard(1), sent[1]);
            }};
}

// The opponent's 2000 ATK attacker face up in its zone 0, in the opponent's turn: its battle
// phase (R1TheirBattle) comes next, the computer declaring the attacks.
void R1TheirAttacker(ScenarioSetup& b)
{
    b.Monster(kR1Attacker, {.atk = 2000, .def = 1000});
    b.Put(MonsterAt(1, 0, kR1Attacker)).Turn(1, 3);
}
ScenarioResult R1TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }
// The same with the card face up in attack position in the player's zone 0, there to be attacked.
std::function<void(ScenarioSetup&)> R1AttackedIn0(uint16_t card)
{
    return [card](ScenarioSetup& b) {
        R1TheirAttacker(b);
        b.Put(MonsterAt(0, 0, card));
    };
}

// The card face up in attack in the player's zone 0 (the player's other monster zones free); two
// 2000 ATK attackers of the opponent's (its token's zone given to the second) attack in its battle
// phase, the computer declaring them; yes to every offer.
constexpr uint16_t kR1Attacker2 = 1645;
Row R1OnceAgainstTwo(uint16_t card)
{
    return Leaving(
        kAttacker | kEquipMonster | kFaceDown | kToken,
        "the computer's attacks: the row reads two 2000 attackers against the card alone; 277 at 0 ATK and "
        "the face-down monster would draw them, the attacker at 1700 and the token would fight battles of "
        "their own",
        Row{"two 2000 ATK attackers: the first at 0 ATK, the second meets it as it is",
            card,
            "When a monster of your opponent attacks it, use it as the damage is calculated: the attacking monster's "
            "ATK is 0 for that battle. Usable once each time it comes to the field or is turned face up.",
            Use::Event,
            [card](ScenarioSetup& b) {
                R1TheirAttacker(b);
                b.Monster(kR1Attacker2, {.atk = 2000, .def = 1000});
                b.Put(MonsterAt(1, 4, kR1Attacker2)).Put(MonsterAt(0, 0, card));
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
            [card](EffectScenario&, const ScenarioResult&) {
                const int own = static_cast<int>(CatalogueCardOf(card).prop >> 9 & 511) * 10;
                EXPECT_TRUE(Empty(1, 0)) << "the first attacker, at 0 ATK, destroyed";
                EXPECT_EQ(InGraveyard(1, kR1Attacker), 1);
                EXPECT_EQ(Life(1), kStartLifePoints - own);
                EXPECT_TRUE(Empty(0, 0)) << "the second attack meets it as it is";
                EXPECT_EQ(InGraveyard(0, card), 1);
                EXPECT_EQ(IdAt(1, 4), kR1Attacker2);
                EXPECT_EQ(Life(0), kStartLifePoints - (2000 - own));
            },
            After::Monster,
            nullptr,
            1,
            R1TheirBattle,
            true});
}

// Whether a side's face-up monster in a zone may attack in that side's battle phase now.
bool R1MayAttack(int side, int zone)
{
    const uint16_t turn = Duel().turnState;
    Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | static_cast<unsigned>(side) | 3 << 1);
    const bool may = Duel().CanAttackFrom(side, zone, 1) != 0;
    Duel().turnState = turn;
    return may;
}

// A spell of life points played from the hand among the bystanders: the player's and the
// opponent's life points change by the amounts, nothing else.
Row R1LifeSpell(uint16_t card, const char* words, int own, int theirs)
{
    return {"life points among the bystanders",
            card,
            words,
            Use::Hand,
            {},
            {},
            [own, theirs](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(0), kStartLifePoints + own);
                EXPECT_EQ(Life(1), kStartLifePoints + theirs);
            }};
}

// The card face up in the player's zone 0 attacks the fixture's token (450 ATK, attack position, in
// the opponent's zone 2)
// in the player's battle phase: battle damage to the opponent, the token destroyed.
Row R1DealsBattleDamage(uint16_t card, const char* words, int damage,
                        std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return {"it attacks the opponent's token and deals battle damage",
            card,
            words,
            Use::Event,
            [card](ScenarioSetup& b) {
                b.Put(MonsterAt(0, 0, card));
                b.Put(InPile(1, kPileHand, kPlainSpell));
                b.Turn(0, 3);
            },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 2)},
            [damage, check](EffectScenario& s, const ScenarioResult& r) {
                EXPECT_TRUE(Empty(1, 2)) << "the token destroyed";
                EXPECT_EQ(Life(1), kStartLifePoints - damage);
                check(s, r);
            },
            After::Monster,
            nullptr,
            0,
            [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); },
            true};
}

// The opponent's monster in zone 0 that carried the player's equip is in its owner's graveyard.
void R1EquipGoneWithItsMonster()
{
    EXPECT_TRUE(Empty(1, 0));
    EXPECT_EQ(InGraveyard(1, kPlain), 1);
    EXPECT_TRUE(Empty(0, kPileSpell));
}

// The data's own ATK and DEF of a card, as its record gives them.
int R1DataAtk(uint16_t id) { return static_cast<int>(CatalogueCardOf(id).prop >> 9 & 511) * 10; }
int R1DataDef(uint16_t id) { return static_cast<int>(CatalogueCardOf(id).prop & 511) * 10; }

// 689's player's traps stand, the face-up one and the fixture's set one; the rest of the player's
// spell and trap zones and field zone went to the graveyard with 689 itself.
void R1TrapSpared689()
{
    EXPECT_EQ(IdAt(0, 6), kR1ContTrap) << "the player's face-up trap spared";
    EXPECT_EQ(IdAt(0, 8), kSetTrapId) << "the player's set trap spared";
    EXPECT_FALSE(FaceUp(0, 8)) << "shown, and set again";
    for (int zone : {static_cast<int>(kPileSpell), 7, 9, static_cast<int>(kPileField)})
        EXPECT_TRUE(Empty(0, zone)) << "zone " << zone;
    for (uint16_t id : {uint16_t{689}, kContinuousSpellId, kEquipMonsterId, kFieldSpellId})
        EXPECT_EQ(InGraveyard(0, id), 1) << id;
    ExpectBystanderStats(0, kEquipHolderId, R1DataAtk(kEquipHolderId), R1DataDef(kEquipHolderId), 0);
}

// 689 set in the player's zone 5, a face-up continuous trap of the player's in zone 6 (the fixture's
// set trap, continuous spell and 71 in zones 8, 7 and 9), while the opponent, in its main phase, uses its card `theirs`
// (a set trap in its zone 5 or a spell of its hand), the player saying yes to every window.
Row R1Answer689(const char* name, uint16_t theirs, std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    return {name,
            689,
            "Answers your opponent's {83}, {223}, {585}, {671}, {1004}, {1061}, {1062}, {1067}, {1079}, {1134}, {1135} "
            "or {1545}: your traps it aims at, face up or set, are spared, and your set ones are shown face up for a "
            "moment; a card that sweeps both sides still takes its player's own traps.",
            Use::Event,
            [theirs](ScenarioSetup& b) {
                WithDataCard(b, theirs);
                b.Trap(kR1ContTrap, 3);
                b.Put(SetAt(0, kPileSpell, 689)).Put({.side = 0, .place = 6, .id = kR1ContTrap}).Turn(1, 2);
                if (CatalogueCardOf(theirs).kind == Datagen::CardKind::Trap)
                    b.Put(SetAt(1, kPileSpell, theirs));
                else
                    b.Put(InPile(1, kPileHand, theirs));
            },
            // Yes to 689's window, no to any other.
            {.popupAnswers = {1, 0, 0, 0}, .pointer = Cycle(PointAt(0, kPileSpell))},
            std::move(check),
            After::Monster,
            nullptr,
            1,
            [theirs](EffectScenario& s) {
                const bool set = CatalogueCardOf(theirs).kind == Datagen::CardKind::Trap;
                const ScenarioResult r = s.Activate({.side = 1, .place = set ? kPileSpell : kPileHand}, 3000);
                EXPECT_TRUE(r.legal);
                return r;
            }};
}

// The fixture's monsters of a side are all gone; those that are cards lie in the graveyard with
// the equips they carried, the token in none (side 0: 277 carrying 71 and the face-down one; side
// 1: the attacker carrying 324, the defender and the token).
void R1MonstersSwept(int side)
{
    const std::vector<uint16_t> cards = side == 0 ? std::vector<uint16_t>{kEquipHolderId, kEquipMonsterId, kFaceDownId}
                                                  : std::vector<uint16_t>{kAttackerId, kEquipSpellId, kDefenderId};
    for (uint16_t id : cards) {
        EXPECT_EQ(ZonesHolding(side, id), 0) << id;
        EXPECT_EQ(InGraveyard(side, id), 1) << id << ": an equip follows its monster";
    }
    if (side == 1) {
        EXPECT_EQ(ZonesHolding(1, kTokenId), 0);
        EXPECT_EQ(InGraveyard(1, kTokenId), 0) << "a token is no card";
    }
}

constexpr const char* R1Words88 =
    "Send one of your monsters to the graveyard. Deals damage to your opponent equal to half that monster's ATK.";

// The computer plays the opponent's battle phase and declares every attack it wins: the player's
// 277 at 0 ATK and face-down monster would draw the attack the row reads, and the opponent's
// attacker at 1700 would fight a battle of its own. The row reads one battle.
Row R1OneBattle(Row r)
{
    return Leaving(kAttacker | kEquipMonster | kFaceDown,
                   "the computer's attacks: 277 at 0 ATK and the face-down monster would draw the attack the row "
                   "reads, and the attacker at 1700 would fight a battle of its own",
                   std::move(r));
}

// The fixture's face-up monsters under the field card the player has played in place of the
// fixture's: each gains or loses what the card's words give its type and attribute (the fixture's
// own field card gives none of them anything).
void R1UnderField(uint16_t field)
{
    for (const R1Shown& m : kR1FaceUp) {
        const ScenarioCard card = DataCard(m.id);
        int atk = 0, def = 0;
        DuelState::FieldCardBonus(field, card.monster.type, card.monster.attribute, m.id == kDefenderId ? 1 : 0, atk,
                                  def);
        const int zone = BystanderZone(m.side, m.id);
        EXPECT_EQ(Atk(m.side, zone), std::max(0, m.atk + m.by + atk)) << m.id;
        EXPECT_EQ(Def(m.side, zone), std::max(0, m.def + m.by + def)) << m.id;
    }
}

// A row that counts the player's deck: the fixture's three deck cards would make it long enough.
Row R1ShortDeck(Row r)
{
    return Leaving(kDeckCards, "the row's deck is exactly as short as it says: the deck bystanders would lengthen it",
                   std::move(r));
}

// 950 set in the player's zone 5 while the opponent's attacker destroys the player's plain monster
// of zone 0, in attack or in defence position: it comes back to the player's side as it fought.
Row R1Back950(const char* name, bool defence)
{
    return R1OneBattle(
        {name,
         950,
         "It answers a monster being destroyed in battle and sent to the graveyard, when it is the only monster the "
         "battle destroys. Special summons that monster from the graveyard to the side it fought on, face up in the "
         "battle position it fought in.",
         Use::Event,
         [defence](ScenarioSetup& b) {
             R1TheirAttacker(b);
             b.Put(MonsterAt(0, 0, kPlain, true, defence)).Put(SetAt(0, kPileSpell, 950));
         },
         {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
         [defence](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, 950), 1) << "used";
             const int zone = ZoneOf(0, kPlain);
             ASSERT_GE(zone, 0) << "back on the player's side";
             EXPECT_TRUE(FaceUp(0, zone));
             EXPECT_EQ(Defence(0, zone), defence) << "in the position it fought in";
             EXPECT_EQ(InGraveyard(0, kPlain), 0);
             EXPECT_EQ(Life(0), kStartLifePoints - (defence ? 0 : 1000)) << "the battle's damage";
         },
         After::Monster,
         nullptr,
         1,
         R1TheirBattle});
}

constexpr const char* R1Words312 = "Equip it to a face-up monster: the monster gains 800 DEF while it stays equipped. "
                                   "When it goes from the field to your graveyard while you have more than 500 life "
                                   "points, you may pay 500 life points to return it to the top of your deck.";

// 312 or 320 equipped from the hand to the opponent's plain monster (`equipped` reads its gain),
// the player at `life` life points; the monster is then sent by the fixture's 277: with more than
// 500 the player pays 500 and the card goes back on top of the deck; with 500 it is not asked.
Row R1PaysToReturn(uint16_t card, const char* name, const char* words, int life, std::function<void()> equipped)
{
    return {name,
            card,
            words,
            Use::Hand,
            [life](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)).Life(0, life); },
            {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
            [card, life, equipped](EffectScenario& s, const ScenarioResult&) {
                equipped();
                ASSERT_TRUE(SentByAnother(s, 1, 0, 0, BystanderZone(0, kEquipHolderId)).settled);
                R1EquipGoneWithItsMonster();
                const bool paid = life > 500;
                if (paid)
                    EXPECT_EQ(TopOfDeck(0), card);
                EXPECT_EQ(InGraveyard(0, card), paid ? 0 : 1) << "no question: it stays in the graveyard";
                EXPECT_EQ(Deck(0), paid ? 4 : 3);
                EXPECT_EQ(Life(0), paid ? life - 500 : life);
            },
            After::Monster};
}

constexpr const char* R1Words845 =
    "Usable only while {737}, {756} and {800} all lie in your graveyard and you have two free monster zones besides "
    "this card's. Send this card to the graveyard. Special summons {737}, {756} and {800} from your graveyard face up, "
    "each in the position you choose.";

// 845's graveyard holding `ids`, and the player's plain monsters in zones 1 to `last` (none at 0);
// the fixture's 277 and face-down monster take zones 4 and 3, so that with none two zones are
// free besides 845's zone 0.
void R1Board845(ScenarioSetup& b, std::initializer_list<uint16_t> ids, int last)
{
    for (uint16_t id : ids)
        WithDataCard(b, id).Put(InPile(0, kPileGraveyard, id));
    for (int zone = 1; zone <= last; ++zone)
        b.Put(MonsterAt(0, zone, kPlain));
}

// A flip monster flip summoned, the places of its targets pointed at in turn, yes to every
// question (or the answers given); the board holds the row's own cards.
Row R1Flipped(uint16_t card, const char* name, const char* words, std::vector<PointerFrame> targets,
              std::function<void(EffectScenario&, const ScenarioResult&)> check,
              std::function<void(ScenarioSetup&)> board = {}, std::vector<uint16_t> answers = {1, 1, 1})
{
    return {name,
            card,
            words,
            Use::Flip,
            std::move(board),
            {.popupAnswers = std::move(answers), .pointer = Cycle(targets)},
            std::move(check),
            After::Monster};
}

// 735 set in the player's zone 0 and the opponent's attacker, whose attack turns it up.
void R1Set735(ScenarioSetup& b)
{
    R1TheirAttacker(b);
    b.Put(MonsterAt(0, 0, 735, false, true));
}

// The opponent's flip monster `flipper` set in its zone 0 in an earlier turn, in the opponent's main
// phase, over the player's deck of `deck` (top first) and a deck of three of the opponent's; it
// is flip summoned by R1TheirFlipSummon, and its effect reaches the player's cards.
void R1TheirFlipper(ScenarioSetup& b, uint16_t flipper, std::initializer_list<uint16_t> deck)
{
    WithDataCard(b, flipper);
    for (uint16_t id : deck)
        b.Put(InPile(0, kPileDeck, id));
    for (int n = 0; n < 3; ++n)
        b.Put(InPile(1, kPileDeck, kPlain));
    b.Put(MonsterAt(1, 0, flipper, false, true)).Turn(1, 2);
}
ScenarioResult R1TheirFlipSummon(EffectScenario& s)
{
    Duel().Slot(1, 0).flags &= ~kZonePositionLocked;
    return s.Run(
        [] {
            DuelEvent::BeginFieldTarget(1, 0);
            return 1;
        },
        3000);
}

// 101 or 427 flipped: the player's graveyard holds a card of the other kind and then one of the
// kind `wanted` is, the opponent's graveyard one of that kind too; the player's comes to the hand.
Row R1BackFromGraveyard(uint16_t card, const char* name, const char* words, uint16_t wanted, uint16_t other)
{
    return {name,
            card,
            words,
            Use::Flip,
            [wanted, other](ScenarioSetup& b) {
                b.Put(InPile(0, kPileGraveyard, other)).Put(InPile(0, kPileGraveyard, wanted));
                b.Put(InPile(1, kPileGraveyard, wanted));
            },
            {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
            [wanted, other](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InHand(0, wanted), 1);
                EXPECT_EQ(Hand(0), 1);
                EXPECT_EQ(InGraveyard(0, other), 1) << "the other kind: it stays";
                EXPECT_EQ(InGraveyard(1, wanted), 1) << "the opponent's: it stays";
            },
            After::Monster};
}

// 428 face up in the player's zone 0, its coin called right (2200 for the turn) or wrong (550),
// as the seed decides; once in each turn.
Row R1Coin428(bool right)
{
    Row r{right ? "called right: 2200 until the end of the turn" : "called wrong: 550 until the end of the turn",
          428,
          "Usable once in each turn. Call a coin toss: until the end of the turn, this card's ATK is doubled if you "
          "called it right, halved if wrong.",
          Use::Monster,
          [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
          {.popupAnswers = {static_cast<uint16_t>(right ? 1 : 0), 0, 0}},
          [right](EffectScenario& s, const ScenarioResult& r) {
              ASSERT_EQ(R1CalledRight(r), right) << "the seed calls it so";
              EXPECT_EQ(Atk(0, 0), right ? 2200 : 550);
              EXPECT_EQ(MenuOffer(s.Index(428), 0) & kOfferActivate, 0) << "once in each turn";
          },
          After::Monster};
    r.seed = right ? 2654435769u : 1;
    r.later = R1Back428;
    return r;
}

// 337 from the hand: the popup's first answer names the opponent, the other the player; the one
// named gains 200.
Row R1Gains337(bool first)
{
    const uint16_t answer = first ? 1 : 0;
    return {first ? "the first answer: a player gains 200" : "the other answer: a player gains 200",
            337,
            "Choose a player: that player gains 200 life points.",
            Use::Hand,
            {},
            {.popupAnswers = {answer, answer, answer}},
            [first](EffectScenario&, const ScenarioResult&) {
                const int named = first ? 1 : 0;
                EXPECT_EQ(Life(named), kStartLifePoints + 200) << "the side the answer names";
                EXPECT_EQ(Life(named ^ 1), kStartLifePoints);
            }};
}

constexpr const char* R1Words468 =
    "Sends the target card of the spell and trap zones or the field zone (a face-up trap cannot be the target) to the "
    "graveyard unless it is a trap (a monster card standing there as an equip counts as a spell card); a face-down "
    "target is first turned face up and shown, and a trap is turned face down again.";
constexpr const char* R1Words83 =
    "Sends the target card of the spell and trap zones to the graveyard if it is a trap; a face-down target is first "
    "turned face up and shown, and turned face down again if it is not a trap.";

constexpr const char* R1Words686 = "While it stays face up, a monster of level 2 or lower is destroyed as soon as it "
                                   "is flip summoned, before its flip effect can act.";

// 686 played from the hand, then the player's monster `flipper` (named by `named`) set in zone 0
// in an earlier turn and flip summoned as the menu offers; `check` reads what follows.
Row R1FlipUnder686(const char* name, uint16_t flipper, std::function<void(ScenarioSetup&)> named,
                   std::function<void()> check)
{
    return {name,
            686,
            R1Words686,
            Use::Hand,
            [flipper, named](ScenarioSetup& b) {
                named(b);
                b.Put(MonsterAt(0, 0, flipper, false, true));
            },
            {.popupAnswers = {1, 1, 1}},
            [flipper, check](EffectScenario& s, const ScenarioResult&) {
                const ScenarioResult flip = FlipSummon(s, flipper);
                ASSERT_TRUE(flip.settled) << flip.dump;
                check();
            },
            After::Stays};
}

// The opponent's 461 set face down in its zone 0: its flip effect gives its player 3000.
void R1TheirFaceDown461(ScenarioSetup& b) { WithDataCard(b, 461).Put(MonsterAt(1, 0, 461, false, true)); }

constexpr const char* R1Words735 =
    "It acts when an attack turns it face up. Moves this monster into one of your spell and trap zones and equips it "
    "to the attacking monster (with none of yours free, this monster is destroyed instead); no battle damage. In your "
    "opponent's next standby phase, the monster it equips is destroyed, this card with it, and your opponent takes "
    "damage equal to that monster's ATK.";

// 39's Knights: a face-up defending Knight in zone 1 of each side, and a face-down one in the
// opponent's zone 2.
void R1Knights39(ScenarioSetup& b)
{
    b.Put(MonsterAt(0, 1, kPlain, true, true)).Put(MonsterAt(1, 1, kPlain, true, true));
    b.Put(MonsterAt(1, 2, kPlain, false, true));
}

const std::vector<Row>
    kReaderOneRows =
        {
            // ------------------------------------------------ 671: every spell and trap card of the opponent
            {"the opponent's spell and trap zones and field zone, a monster card among them",
             671,
             "Sends every card of your opponent's spell and trap zones and field zone to the graveyard (a monster card "
             "standing there as an equip counts as a spell card).",
             Use::SetTrap,
             R1TheirEquipMonster,
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 for (int zone = kPileSpell; zone <= kPileField; ++zone)
                     EXPECT_TRUE(Empty(1, zone)) << "zone " << zone;
                 for (uint16_t id : {kEquipMonsterId, kEquipSpellId, kSetSpellId, kContinuousTrapId, kSetFieldSpellId})
                     EXPECT_EQ(InGraveyard(1, id), 1) << id;
                 EXPECT_EQ(OwnGraveyard(1), 5);
                 ExpectBystanderStats(1, kEquipHolderId, R1DataAtk(kEquipHolderId), R1DataDef(kEquipHolderId), 0);
                 ExpectBystanderStats(1, kAttackerId, 1400, 1300, 0);
             }},

            // ------------------------------------------------ 655: every monster carrying a card, and the cards
            {"every monster carrying a card, on both sides, and the cards",
             655,
             "Sends to the graveyard every face-up monster on the field that has a card equipped to it or holds a "
             "monster "
             "it took, and those cards with it.",
             Use::Hand,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 for (auto [side, id] :
                      {std::pair{0, kEquipHolderId}, {0, kEquipMonsterId}, {1, kAttackerId}, {1, kEquipSpellId}}) {
                     EXPECT_EQ(ZonesHolding(side, id), 0) << id;
                     EXPECT_EQ(InGraveyard(side, id), 1) << id;
                 }
                 EXPECT_EQ(OwnGraveyard(0), 2 + 1);
                 EXPECT_EQ(OwnGraveyard(1), 2);
             }},

            // ------------------------------------------------ 335 and 336: every monster, or the opponent's
            {"every monster on the field, face down too; the token leaves",
             335,
             "Sends every monster on the field to the graveyard.",
             Use::Hand,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 R1MonstersSwept(0);
                 R1MonstersSwept(1);
                 EXPECT_EQ(OwnGraveyard(0), 3 + 1);
                 EXPECT_EQ(OwnGraveyard(1), 3);
             }},
            {"every monster of the opponent, face down too; the player's stay",
             336,
             "Sends every monster of your opponent to the graveyard.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 R1MonstersSwept(1);
                 EXPECT_TRUE(Empty(1, 0)) << "the face-down one too";
                 EXPECT_EQ(InGraveyard(1, kPlain), 1);
                 EXPECT_EQ(OwnGraveyard(1), 3 + 1);
             }},

            // ------------------------------------------------ 39: 328 away, then the defending Knights attack
            {"328 face up: it goes, and every face-up defending Knight turns to attack",
             39,
             "Sends every face-up {328} to the graveyard; if any went, every face-up defending Knight monster changes "
             "to "
             "attack position.",
             Use::Flip,
             [](ScenarioSetup& b) {
                 R1Knights39(b);
                 WithDataCard(b, 328);
                 b.Put({.side = 1, .place = kPileSpell, .id = 328});
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(1, 328), 1);
                 EXPECT_TRUE(Empty(1, kPileSpell));
                 for (int side = 0; side < 2; ++side) {
                     EXPECT_FALSE(Defence(side, 1)) << "side " << side << ": the defending Knight attacks";
                     EXPECT_TRUE(FaceUp(side, 1));
                 }
                 EXPECT_FALSE(FaceUp(1, 2)) << "a face-down Knight stays as it is";
                 EXPECT_TRUE(Defence(1, 2));
             },
             After::Monster},
            {"no 328: the defending Knights stay",
             39,
             "Sends every face-up {328} to the graveyard; if any went, every face-up defending Knight monster changes "
             "to "
             "attack position.",
             Use::Flip,
             R1Knights39,
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Defence(0, 1));
                 EXPECT_TRUE(Defence(1, 1));
             },
             After::Monster},

            // ------------------------------------------------ 328: the attacking Knights of both sides defend
            {"every face-up attacking Knight of both sides defends",
             328,
             "While it stays face up, every face-up Knight monster in attack position changes to defence position.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Defence(1, 0)) << "the opponent's Knight";
                 EXPECT_TRUE(FaceUp(1, 0));
                 EXPECT_FALSE(Defence(0, BystanderZone(0, kEquipHolderId))) << "277 is a Wyrm";
                 EXPECT_FALSE(Defence(1, BystanderZone(1, kTokenId))) << "the token is no Knight";
                 EXPECT_FALSE(Defence(1, BystanderZone(1, kAttackerId))) << "no Knight";
             },
             After::Stays},

            // ------------------------------------------------ 347 and 349: the opponent's face-down monsters turn up
            {"the opponent's face-down monster turns up; theirs cannot attack",
             347,
             "Turns your opponent's face-down monsters face up, which starts their flip effects. While it stays face "
             "up, your opponent's monsters cannot attack; it gets a counter in each of your opponent's end phases and "
             "is destroyed at the third.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(FaceUp(1, 0));
                 EXPECT_TRUE(Defence(1, 0));
                 EXPECT_FALSE(FaceUp(0, BystanderZone(0, kFaceDownId))) << "the player's own stays down";
             },
             After::Stays},
            {"the opponent's face-down monster turns up",
             349,
             "Turns your opponent's face-down monsters face up, which starts their flip effects.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, false, true)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(FaceUp(1, 0));
                 EXPECT_TRUE(Defence(1, 0));
                 EXPECT_FALSE(FaceUp(0, BystanderZone(0, kFaceDownId))) << "the player's own stays down";
             }},

            // ------------------------------------------------ 967: every face-up monster swaps ATK and DEF for the
            // turn
            R1Later({"every face-up monster, the token and the equipped ones too",
                     967,
                     "Until the end of the turn, every monster face up on the field as it acts swaps its ATK and DEF; "
                     "what other cards give it or take from it is not swapped, but added to the swapped numbers.",
                     Use::Hand,
                     {},
                     {},
                     [](EffectScenario&, const ScenarioResult&) {
                         // 324's 300 is not swapped: 1400/1300 swapped, then 300 added.
                         for (const R1Shown& m : kR1FaceUp)
                             ExpectBystanderStats(m.side, m.id, m.def, m.atk, m.by);
                     }},
                    [](Later when) {
                        if (when != Later::EndOfTurn)
                            return;
                        for (const R1Shown& m : kR1FaceUp)
                            ExpectBystanderStats(m.side, m.id, m.atk, m.def, m.by);
                    }),

            // ------------------------------------------------ 688: every bonus the other way round for the turn
            R1Later({"324's bonus counts down; 71's numbers are no bonus",
                     688,
                     "Until the end of the turn, every gain and loss of ATK and DEF counts the other way round: a "
                     "gain becomes a loss and a loss a gain.",
                     Use::Hand,
                     {},
                     {},
                     [](EffectScenario&, const ScenarioResult&) {
                         for (const R1Shown& m : kR1FaceUp)
                             ExpectBystanderStats(m.side, m.id, m.atk, m.def, -m.by);
                     }},
                    [](Later when) {
                        if (when != Later::EndOfTurn)
                            return;
                        for (const R1Shown& m : kR1FaceUp)
                            ExpectBystanderStats(m.side, m.id, m.atk, m.def, m.by);
                    }),

            // ------------------------------------------------ 1001: the opponent's weakest face-up monster
            {"277 with 71 has 0 ATK: it goes, and 71 with it",
             1001,
             "Sends your opponent's face-up monster with the lowest ATK to the graveyard.",
             Use::Hand,
             R1TheirEquipMonster,
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(1, kEquipHolderId), 1);
                 EXPECT_EQ(InGraveyard(1, kEquipMonsterId), 1);
                 EXPECT_TRUE(Empty(1, kPileSpell));
             }},

            // ------------------------------------------------ 1004: a face-up trap; 71 is none
            {"pointed at 71 first, then at the player's own continuous spell, then at the opponent's face-up trap",
             1004,
             "Sends the target face-up trap to the graveyard.",
             Use::Hand,
             {},
             {.pointer = Cycle({PointAt(0, 9).front(), PointAt(0, 7).front(), PointAt(1, 7).front()})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 9), kEquipMonsterId) << "71 is no trap";
                 EXPECT_EQ(IdAt(0, 7), kContinuousSpellId) << "a spell is no trap";
                 EXPECT_TRUE(Empty(1, 7));
                 EXPECT_EQ(InGraveyard(1, kContinuousTrapId), 1);
             }},

            // ------------------------------------------------ 468 and 83: a target of the spell and trap zones
            R1Flipped(468, "71 is taken as a spell or trap card and sent", R1Words468, PointAt(0, 9),
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(0, 9));
                          EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1) << "a monster card, sent as a spell";
                          ExpectBystanderStats(0, kEquipHolderId, R1DataAtk(kEquipHolderId), R1DataDef(kEquipHolderId),
                                               0);
                      },
                      {}, {}),
            R1Flipped(468, "the set field spell is a target: shown and sent", R1Words468, PointAt(1, kPileField),
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(1, kPileField));
                          EXPECT_EQ(InGraveyard(1, kSetFieldSpellId), 1);
                      },
                      {}, {}),
            R1Flipped(468, "the set trap is turned up, shown and turned down again", R1Words468, PointAt(0, 8),
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(IdAt(0, 8), kSetTrapId);
                          EXPECT_FALSE(FaceUp(0, 8));
                      },
                      {}, {}),
            R1Flipped(83, "71 and the set field spell are no targets; the set trap goes", R1Words83, {PointAt(0, 9).front(), PointAt(1, kPileField).front(), PointAt(0, 8).front()},
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(0, 8));
                          EXPECT_EQ(InGraveyard(0, kSetTrapId), 1);
                      },
                      {}, {}),
            R1Flipped(83, "the set spell is turned up, shown and turned down again", R1Words83, PointAt(1, 8),
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_EQ(IdAt(1, 8), kSetSpellId);
                          EXPECT_FALSE(FaceUp(1, 8));
                      },
                      {}, {}),

            // ------------------------------------------------ 958: the tribute of a ritual, from where the words say
            Leaving(
                kEquipMonster | kFaceDown,
                "the player's own monsters would be tributes: the row has only the opponent's",
                R1NotOffered(
                    "only the opponent's face-up monster to tribute: not offered", 958,
                    "Ritual summons {730} from your hand: tribute one monster of level 1 or more from your hand or "
                    "monster zones.",
                    [](ScenarioSetup& b) {
                        WithDataCard(b, 730);
                        b.Put(InPile(0, kPileHand, 958)).Put(InPile(0, kPileHand, 730)).Put(MonsterAt(1, 0, kPlain));
                        // Spells to draw in the next turns: a drawn monster would be a tribute.
                        for (int side = 0; side < 2; ++side)
                            for (int n = 0; n < 3; ++n)
                                b.Put(InPile(side, kPileDeck, kPlainSpell));
                    })),
            {"the player's own token as the tribute, among the bystanders",
             958,
             "Ritual summons {730} from your hand: tribute one monster of level 1 or more from your hand or monster "
             "zones.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 730);
                 WithDataCard(b, kR1Token);
                 b.Put(InPile(0, kPileHand, 730)).Put(MonsterAt(0, 0, kR1Token));
             },
             // Yes to the summon; no to every window offered after it.
             {.popupAnswers = {1, 0, 0, 0}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(ZonesHolding(0, 730), 1) << "ritual summoned";
                 EXPECT_EQ(ZonesHolding(0, kR1Token), 0) << "the token tributed";
                 EXPECT_EQ(Hand(0), 0);
             },
             After::Graveyard,
             nullptr,
             1},

            // ------------------------------------------------ 15: the coin decides whose monsters go
            {"called right: the opponent's monsters go, face-down and token too",
             15,
             "call a coin toss. Right: every monster of your opponent goes to the graveyard; ... Wrong: every monster "
             "of yours goes to the graveyard and you take damage equal to half their total ATK.",
             Use::Monster,
             [](ScenarioSetup& b) {
                 b.placed.back().state = kSlotCardMark;
                 b.Put(MonsterAt(1, 0, kPlain, false, true));
             },
             {.popupAnswers = {1, 0, 0}},
             [](EffectScenario& s, const ScenarioResult& r) {
                 ASSERT_TRUE(R1CalledRight(r)) << "the seed calls it right";
                 EXPECT_EQ(MenuOffer(s.Index(15), 0) & kOfferActivate, 0) << "once in each turn";
                 R1MonstersSwept(1);
                 EXPECT_TRUE(Empty(1, 0)) << "the face-down one too";
                 EXPECT_EQ(OwnGraveyard(1), 3 + 1);
             },
             After::Monster,
             nullptr,
             0,
             {},
             false,
             2654435769u},
            {"called right with a face-up 34 of the player's: 34 sent, 1202 summoned from the hand, a spell added",
             15,
             "Right: every monster of your opponent goes to the graveyard; then, if you have a "
             "face-up {34} or {1210} and a free monster zone, you may send a {34} or {1210} of yours, "
             "face up or face down, to the graveyard to special summon {1202} from your hand or deck "
             "face up, in the position you choose, and add a spell card from your deck to your hand, "
             "then shuffle your deck.",
             Use::Monster,
             [](ScenarioSetup& b) {
                 b.placed.back().state = kSlotCardMark;
                 WithDataCard(b, 34);
                 WithDataCard(b, 1202);
                 b.Put(MonsterAt(0, 1, 34)).Put(InPile(0, kPileHand, 1202)).Put(InPile(0, kPileDeck, kPlainSpell));
             },
             {.popupAnswers = {1, 1, 1}, .picks = {{0}, {0}}, .pointer = Cycle({Point(0, kPileMonster, 1)})},
             [](EffectScenario& s, const ScenarioResult& r) {
                 ASSERT_TRUE(R1CalledRight(r)) << "the seed calls it right";
                 R1MonstersSwept(1);
                 EXPECT_EQ(InGraveyard(0, 34), 1) << "34 sent";
                 EXPECT_EQ(IdAt(0, 1), 1202) << "1202 in 34's zone";
                 EXPECT_TRUE(FaceUp(0, 1));
                 EXPECT_FALSE(Defence(0, 1));
                 EXPECT_EQ(InHand(0, kPlainSpell), 1) << "the spell from the deck";
                 EXPECT_EQ(Hand(0), 1);
                 EXPECT_EQ(Deck(0), 3);
                 EXPECT_EQ(MenuOffer(s.Index(15), 0) & kOfferActivate, 0) << "once in each turn";
             },
             After::Monster,
             nullptr,
             0,
             {},
             false,
             2654435769u},
            {"called wrong: the player's monsters go and half their total ATK is lost, the face-down one's counted",
             15,
             "call a coin toss. Right: every monster of your opponent goes to the graveyard; ... Wrong: every monster "
             "of yours goes to the graveyard and you take damage equal to half their total ATK.",
             Use::Monster,
             [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
             {.popupAnswers = {0, 0, 0}},
             [](EffectScenario&, const ScenarioResult& r) {
                 ASSERT_FALSE(R1CalledRight(r)) << "the seed calls it wrong";
                 R1MonstersSwept(0);
                 EXPECT_TRUE(Empty(0, 0)) << "15 itself";
                 EXPECT_EQ(InGraveyard(0, 15), 1);
                 EXPECT_EQ(OwnGraveyard(0), 3 + 1);
                 // 15 1200, 277 0 (with 71), the face-down one 1200.
                 EXPECT_EQ(Life(0), kStartLifePoints - (1200 + 0 + 1200) / 2);
             },
             After::Monster,
             nullptr,
             0,
             {},
             false,
             1},

            // ------------------------------------------------ 561: five from the top of a deck of three
            {"a deck of three: all three go",
             561,
             "Sends the top five cards of your opponent's deck to the graveyard.",
             Use::Flip,
             [](ScenarioSetup& b) {
                 for (int n = 0; n < 3; ++n)
                     b.Put(InPile(0, kPileDeck, kPlain));
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Deck(1), 0) << "the fixture's three";
                 EXPECT_EQ(OwnGraveyard(1), 3);
                 for (uint16_t id : kDeckIds)
                     EXPECT_EQ(InGraveyard(1, id), 1) << id;
             },
             After::Monster},
            {"a deck of seven: the top five go, in order",
             561,
             "Sends the top five cards of your opponent's deck to the graveyard.",
             Use::Flip,
             [](ScenarioSetup& b) { Decks(b, 4); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 // The row's four on top of the fixture's three: the four and the first of the three go.
                 EXPECT_EQ(Deck(1), 2);
                 EXPECT_EQ(OwnGraveyard(1), 5);
                 EXPECT_EQ(InGraveyard(1, kPlain), 4);
                 EXPECT_EQ(InGraveyard(1, kDeckIds[0]), 1);
                 EXPECT_EQ(InDeck(1, kDeckIds[1]), 1);
                 EXPECT_EQ(InDeck(1, kDeckIds[2]), 1);
             },
             After::Monster},

            // ------------------------------------------------ 590: whole hands away, five drawn each
            {"both hands discarded, five drawn each",
             590,
             "Both players discard their whole hand, then each draws five cards.",
             Use::Flip,
             [](ScenarioSetup& b) {
                 Decks(b, 4);
                 b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
                 b.Put(InPile(1, kPileHand, kPlainSpell));
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Hand(0), 5);
                 EXPECT_EQ(Hand(1), 5);
                 EXPECT_EQ(Deck(0), 2);
                 EXPECT_EQ(Deck(1), 2);
                 EXPECT_EQ(InGraveyard(0, kPlainSpell), 1);
                 EXPECT_EQ(InGraveyard(0, kPlainTrap), 1);
                 EXPECT_EQ(InGraveyard(1, kPlainSpell), 1);
                 EXPECT_EQ(Graveyard(0), 3);
                 EXPECT_EQ(Graveyard(1), 2);
             },
             After::Monster},

            {"decks of three: the three drawn, and both players marked as losing",
             590,
             "Both players discard their whole hand, then each draws five cards.",
             Use::Flip,
             [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(1, kPileHand, kPlainSpell)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 for (int side = 0; side < 2; ++side) {
                     EXPECT_EQ(Hand(side), 3) << "as many as the deck holds";
                     EXPECT_EQ(Deck(side), 0);
                     EXPECT_EQ(InGraveyard(side, kPlainSpell), 1);
                     EXPECT_EQ(Graveyard(side), 2);
                     // Drawing past the end of the deck loses the duel, as any draw does: both at once here.
                     EXPECT_EQ(Duel().Player(side).resultFlags & 1, 1) << "the draw from an empty deck marks a loss";
                 }
             },
             After::Monster},

            // ------------------------------------------------ 610: the opponent draws three; the spells among them go
            {"three drawn: the two spells discarded, the monster kept",
             610,
             "Your opponent draws three cards and shows them; every spell card among them is discarded.",
             Use::Flip,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 1004);
                 for (uint16_t id : {kPlainSpell, kPlain, static_cast<uint16_t>(1004), kPlainTrap, kPlain})
                     b.Put(InPile(1, kPileDeck, id));
                 for (int n = 0; n < 3; ++n)
                     b.Put(InPile(0, kPileDeck, kPlain));
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Hand(1), 1);
                 EXPECT_EQ(InHand(1, kPlain), 1);
                 EXPECT_EQ(InGraveyard(1, kPlainSpell), 1);
                 EXPECT_EQ(InGraveyard(1, 1004), 1);
                 EXPECT_EQ(OwnDeck(1), 2);
                 EXPECT_EQ(OwnGraveyard(1), 2);
             },
             After::Monster},

            // ------------------------------------------------ 601: up to two monsters back to their owners' hands
            // The fixture's token takes the opponent's zone 2 (the attacker 4, the defender 3).
            R1Flipped(
                601, "the token and 277 pointed at: 277 to the hand, 71 to the graveyard, the token gone",
                "Returns up to two target monsters to their owners' hands.",
                {Point(1, kPileMonster, 2), Point(1, kPileMonster, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(Empty(1, 2));
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(InHand(1, kEquipHolderId), 1);
                    EXPECT_EQ(Hand(1), 1) << "the token is no card for a hand";
                    EXPECT_EQ(InGraveyard(1, kEquipMonsterId), 1);
                    EXPECT_TRUE(Empty(1, kPileSpell));
                    EXPECT_EQ(OwnGraveyard(1), 1);
                },
                R1TheirEquipMonster),

            // ------------------------------------------------ 652's group: every face-up monster of one type
            R1TypeSweep(652, "Sends every face-up Husk monster on the field to the graveyard.", 15),
            R1TypeSweep(659, "Sends every face-up Engine monster on the field to the graveyard.", 7),
            R1TypeSweep(661, "Sends every face-up Stone monster on the field to the graveyard.", 10),
            R1TypeSweep(662, "Sends every face-up Sprite monster on the field to the graveyard.", 6),
            R1TypeSweep(663, "Sends every face-up Tide monster on the field to the graveyard.", 8),

            // ------------------------------------------------ 1011: monsters from the opponent's graveyard
            {"the opponent's graveyard holds a monster and a spell: the monster banished",
             1011,
             "Banishes up to two chosen monsters from your opponent's graveyard.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(InPile(1, kPileGraveyard, kPlainSpell)); },
             {.popupAnswers = {1, 1, 1}, .picks = {{0, 1}}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(1, kPlainSpell), 1) << "a spell stays";
                 EXPECT_EQ(Graveyard(1), 1);
                 EXPECT_EQ(InBanished(1, kGraveyardId), 1) << "the fixture's graveyard monster";
                 EXPECT_EQ(Banished(1), 2 + 1);
                 EXPECT_EQ(OwnGraveyard(0), 1) << "1011";
             }},

            // ------------------------------------------------ 660: the opponent's strong monsters by the ATK they show
            R1Later({"the shown ATK decides: the attacker with 324 and the defender go, 277 at 0 with 71 stays; the "
                     "hand and a "
                     "draw "
                     "too",
                     660,
                     "Send one of your Moon monsters with 1000 or less ATK to the graveyard. Shows your opponent's "
                     "face-down "
                     "monsters and hand: each of their monsters with 1500 or more ATK on the field or in their hand "
                     "goes "
                     "to "
                     "the graveyard. Until the end of their third turn, ... every card they draw is shown, and a drawn "
                     "monster with 1500 or more ATK goes to the graveyard.",
                     Use::SetTrap,
                     [](ScenarioSetup& b) {
                         b.Monster(kR1Moon, {.atk = 500, .def = 500, .attribute = 2});
                         b.Put(MonsterAt(0, 0, kR1Moon));
                         R1TheirEquipMonster(b);
                         b.Put(MonsterAt(1, 1, kPlain, false, true));
                         b.Put(InPile(1, kPileHand, kPlain3)).Put(InPile(1, kPileHand, kPlainSpell));
                         for (uint16_t id : {kPlain3, kPlain, kPlain})
                             b.Put(InPile(1, kPileDeck, id));
                         for (int n = 0; n < 3; ++n)
                             b.Put(InPile(0, kPileDeck, kPlain));
                     },
                     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
                     [](EffectScenario&, const ScenarioResult&) {
                         EXPECT_EQ(InGraveyard(0, kR1Moon), 1) << "the cost";
                         EXPECT_TRUE(Empty(0, 0));
                         // The attacker shows 1700 with 324, the defender 1700: both go, 324 with its monster.
                         for (uint16_t id : {kAttackerId, kEquipSpellId, kDefenderId}) {
                             EXPECT_EQ(ZonesHolding(1, id), 0) << id;
                             EXPECT_EQ(InGraveyard(1, id), 1) << id;
                         }
                         EXPECT_EQ(IdAt(1, 0), kEquipHolderId) << "277 shows 0 with 71 (its own 2050)";
                         EXPECT_EQ(IdAt(1, 1), kPlain) << "1000: turned up, shown, turned down again";
                         EXPECT_FALSE(FaceUp(1, 1));
                         EXPECT_EQ(InHand(1, kPlain3), 0) << "the 2000 ATK monster of the hand";
                         EXPECT_EQ(InGraveyard(1, kPlain3), 1);
                         EXPECT_EQ(Hand(1), 1) << "the spell stays";
                         EXPECT_EQ(OwnGraveyard(1), 3 + 1);
                     }},
                    [](Later when) {
                        if (when != Later::NextTurn)
                            return;
                        EXPECT_EQ(InGraveyard(1, kPlain3), 2) << "the drawn 2000 ATK monster";
                        EXPECT_EQ(Hand(1), 1);
                        EXPECT_EQ(OwnDeck(1), 2);
                    }),

            // ------------------------------------------------ 939: both players take the ATK it shows
            {"the attacker showing 1700 with 324: both lose 1700",
             939,
             "Sends the target face-up monster to the graveyard; both players take damage equal to its ATK.",
             Use::SetTrap,
             {},
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 4)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(1, 4));
                 EXPECT_EQ(InGraveyard(1, kAttackerId), 1);
                 EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1) << "its equip spell with it";
                 EXPECT_TRUE(Empty(1, 9));
                 EXPECT_EQ(Life(0), kStartLifePoints - 1700);
                 EXPECT_EQ(Life(1), kStartLifePoints - 1700);
             }},
            {"the face-down monster is no target; the token is: both lose 450",
             939,
             "Sends the target face-up monster to the graveyard; both players take damage equal to its ATK.",
             Use::SetTrap,
             {},
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 3), Point(1, kPileMonster, 2)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_FALSE(FaceUp(0, 3)) << "the player's face-down monster stays";
                 EXPECT_TRUE(Empty(1, 2)) << "the token";
                 EXPECT_EQ(Life(0), kStartLifePoints - 450);
                 EXPECT_EQ(Life(1), kStartLifePoints - 450);
             }},

            // ------------------------------------------------ 1005: two of yours and one of theirs
            {"the player's token and 277, the opponent's face-down monster",
             1005,
             "Sends two target monsters of yours and one of your opponent's to the graveyard; if any of the three has "
             "left "
             "its zone, none goes.",
             Use::SetTrap,
             [](ScenarioSetup& b) {
                 WithDataCard(b, kR1Token);
                 b.Put(MonsterAt(0, 0, kR1Token)).Put(MonsterAt(1, 0, kPlain, false, true));
             },
             {.popupAnswers = {1, 1, 1},
              .pointer = Cycle({Point(0, kPileMonster, 0), Point(0, kPileMonster, 4), Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(Empty(0, 4));
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
                 EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
                 EXPECT_TRUE(Empty(0, 9));
                 EXPECT_EQ(InGraveyard(1, kPlain), 1);
                 EXPECT_EQ(OwnGraveyard(0), 2 + 1);
                 EXPECT_EQ(OwnGraveyard(1), 1);
             }},

            // ------------------------------------------------ 1008: from either graveyard to the player's side
            {"the opponent's graveyard monster to the player's side",
             1008,
             "Special summons the chosen monster from either player's graveyard to your side.",
             Use::Hand,
             {},
             {.popupAnswers = {1, 1, 1}, .picks = {{1}}},
             [](EffectScenario&, const ScenarioResult&) {
                 const int zone = ZoneOf(0, kGraveyardId);
                 ASSERT_EQ(zone, 0) << "the opponent's graveyard monster on the player's side";
                 EXPECT_TRUE(FaceUp(0, zone));
                 EXPECT_EQ(Graveyard(1), 0);
                 EXPECT_EQ(InGraveyard(0, kGraveyardId), 1) << "the player's own stays";
             }},

            // ------------------------------------------------ 970: the opponent's positions held through their next
            // turn
            R1Later({"the opponent's monsters cannot change position in their next turn",
                     970,
                     "Your opponent cannot change their monsters' battle positions until the end of their next turn.",
                     Use::Hand,
                     {},
                     {},
                     [](EffectScenario&, const ScenarioResult&) {}},
                    [](Later when) {
                        const uint16_t turn = Duel().turnState;
                        Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | 1 | 2 << 1);
                        const int zone = BystanderZone(1, kDefenderId);
                        Duel().Slot(1, zone).flags &= ~kZonePositionLocked;
                        const bool held = Duel().CanChangePosition(1, zone) == 0;
                        Duel().turnState = turn;
                        EXPECT_EQ(held, when != Later::YourNextTurn) << NameOf(when);
                    }),

            // ------------------------------------------------ 731: in the player's next standby phase, every monster
            // goes
            R1Later({"the player's next standby: it and every other monster of the player's go; half their ATK dealt",
                     731,
                     "In each of your standby phases while it is face up, it goes to the graveyard, then all your "
                     "other "
                     "monsters follow and your opponent takes damage equal to half their total ATK.",
                     Use::Flip,
                     {},
                     {},
                     [](EffectScenario&, const ScenarioResult&) {},
                     After::Monster},
                    [](Later when) {
                        if (when != Later::YourNextTurn)
                            return;
                        EXPECT_TRUE(Empty(0, 0));
                        EXPECT_EQ(InGraveyard(0, 731), 1);
                        R1MonstersSwept(0);
                        EXPECT_EQ(OwnGraveyard(0), 1 + 3);
                        // 277 0 (with 71), the face-down one 1200.
                        EXPECT_EQ(Life(1), kStartLifePoints - (0 + 1200) / 2);
                        EXPECT_EQ(Life(0), kStartLifePoints);
                    }),

            // ------------------------------------------------ 88: the ATK of the monster sent for it
            {"the monster showing 1700 with 324 sent: 850 dealt",
             88,
             R1Words88,
             Use::Monster,
             [](ScenarioSetup& b) {
                 // 324 gives its 300 to the attacker's type only.
                 WithDataCard(b, kAttackerId).Put(MonsterAt(0, 1, kAttackerId));
                 WithDataCard(b, kEquipSpellId).Put({.side = 0, .place = kPileSpell, .id = kEquipSpellId});
                 b.Modifier({.side = 0, .zone = 1, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
             },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 1)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 1));
                 EXPECT_EQ(InGraveyard(0, kAttackerId), 1);
                 EXPECT_EQ(InGraveyard(0, kEquipSpellId), 1);
                 EXPECT_TRUE(Empty(0, kPileSpell));
                 EXPECT_EQ(Life(1), kStartLifePoints - 1700 / 2);
             },
             After::Monster},
            {"the token sent: 225 dealt",
             88,
             R1Words88,
             Use::Monster,
             [](ScenarioSetup& b) { WithDataCard(b, kR1Token).Put(MonsterAt(0, 1, kR1Token)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 1)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 1));
                 EXPECT_EQ(Life(1), kStartLifePoints - 450 / 2);
             },
             After::Monster},

            // ------------------------------------------------ 735: turned up by an attack, it equips itself to the
            // attacker
            R1OneBattle(R1Later({"a free spell zone: it equips the attacker; in the opponent's next standby both go "
                                 "and they lose "
                                 "its "
                                 "ATK",
                                 735,
                                 R1Words735,
                                 Use::Event,
                                 R1Set735,
                                 {.popupAnswers = {1, 1, 1}},
                                 [](EffectScenario&, const ScenarioResult&) {
                                     EXPECT_TRUE(Empty(0, 0));
                                     EXPECT_EQ(IdAt(0, kPileSpell), 735) << "moved into the free spell zone";
                                     EXPECT_EQ(IdAt(1, 0), kR1Attacker);
                                     EXPECT_EQ(Life(0), kStartLifePoints - 450)
                                         << "no battle damage; the token then attacks directly";
                                 },
                                 After::Monster,
                                 nullptr,
                                 1,
                                 R1TheirBattle,
                                 true},
                                [](Later when) {
                                    if (when != Later::YourNextTurn)
                                        return;
                                    EXPECT_TRUE(Empty(1, 0)) << "the attacker destroyed in its player's next standby";
                                    EXPECT_EQ(InGraveyard(1, kR1Attacker), 1);
                                    EXPECT_TRUE(Empty(0, kPileSpell));
                                    EXPECT_EQ(InGraveyard(0, 735), 1);
                                    EXPECT_EQ(Life(1), kStartLifePoints - 2000);
                                })),
            R1OneBattle({"no free spell zone: it is destroyed instead",
                         735,
                         "Moves this monster into one of your spell and trap zones and equips it to the attacking "
                         "monster (with none of yours free, this monster is destroyed instead); no battle damage.",
                         Use::Event,
                         [](ScenarioSetup& b) {
                             R1Set735(b);
                             // The fixture's set trap and continuous spell take zones 7 and 6.
                             for (int zone : {5, 8, 9})
                                 b.Put(SetAt(0, zone, kPlainSpell));
                         },
                         {.popupAnswers = {1, 1, 1}},
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_EQ(InGraveyard(0, 735), 1);
                             EXPECT_EQ(Life(0), kStartLifePoints - 450)
                                 << "no battle damage; the token then attacks directly";
                         },
                         After::Monster,
                         nullptr,
                         1,
                         R1TheirBattle,
                         true}),

            // ------------------------------------------------ 82: the Sage monsters face up as it acts, more each
            // standby
            R1Later({"the opponent's face-up Sage gains 200, and 200 more in the player's next standby",
                     82,
                     "Each Sage monster face up on the field as it acts gains 200 ATK and DEF while this card stays "
                     "face "
                     "up; in "
                     "each of your standby phases this card gets a counter, up to four, and those monsters gain 200 "
                     "more.",
                     Use::Flip,
                     [](ScenarioSetup& b) {
                         b.Monster(kR1Sage, {.atk = 1000, .def = 1000, .type = 2});
                         b.Put(MonsterAt(1, 0, kR1Sage));
                     },
                     {},
                     [](EffectScenario&, const ScenarioResult&) {
                         EXPECT_EQ(Atk(1, 0), 1200);
                         EXPECT_EQ(Def(1, 0), 1200);
                     },
                     After::Monster},
                    [](Later when) {
                        if (when != Later::YourNextTurn)
                            return;
                        EXPECT_EQ(Atk(1, 0), 1400);
                        EXPECT_EQ(Def(1, 0), 1400);
                    }),

            // ------------------------------------------------ 730: a monster taken into a spell and trap zone
            {"277 taken: 71 falls, 730 takes 277's own numbers",
             730,
             "Takes the target monster of your opponent and puts it into one of your spell and trap zones ...; while "
             "it stays there face up, this monster's ATK and DEF are that monster's original ATK and DEF ... When this "
             "monster leaves the field, however it leaves, or is turned face down, the monster it holds is destroyed "
             "and goes to its owner's graveyard.",
             Use::Monster,
             [](ScenarioSetup& b) {
                 b.placed.back().state = kSlotCardMark;
                 R1TheirEquipMonster(b);
             },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(MenuOffer(s.Index(730), 0) & kOfferActivate, 0) << "once in each turn";
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(IdAt(0, kPileSpell), kEquipHolderId) << "in the player's free spell zone";
                 EXPECT_EQ(InGraveyard(1, kEquipMonsterId), 1) << "71 falls from it";
                 EXPECT_TRUE(Empty(1, kPileSpell));
                 EXPECT_EQ(Atk(0, 0), R1DataAtk(kEquipHolderId));
                 EXPECT_EQ(Def(0, 0), R1DataDef(kEquipHolderId));
                 // 730 leaves: what it held goes to its owner's graveyard too.
                 ASSERT_TRUE(SentByAnother(s, 0, 0, 1, BystanderZone(1, kDefenderId)).settled);
                 EXPECT_EQ(InGraveyard(0, 730), 1);
                 EXPECT_TRUE(Empty(0, kPileSpell));
                 EXPECT_EQ(InGraveyard(1, kEquipHolderId), 1);
             },
             After::Monster},
            {"the token taken into a spell zone; then 730 sent away",
             730,
             "Takes the target monster of your opponent and puts it into one of your spell and trap zones ...; while "
             "it stays there face up, this monster's ATK and DEF are that monster's original ATK and DEF ... When this "
             "monster leaves the field, however it leaves, or is turned face down, the monster it holds is destroyed "
             "and goes to its owner's graveyard.",
             Use::Monster,
             [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 2)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(MenuOffer(s.Index(730), 0) & kOfferActivate, 0) << "once in each turn";
                 EXPECT_TRUE(Empty(1, 2));
                 EXPECT_EQ(IdAt(0, kPileSpell), kTokenId) << "a monster that is no card, held in a spell zone";
                 EXPECT_EQ(Atk(0, 0), 450);
                 EXPECT_EQ(Def(0, 0), 500);
                 ASSERT_TRUE(SentByAnother(s, 0, 0, 1, BystanderZone(1, kDefenderId)).settled);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(InGraveyard(0, 730), 1);
                 EXPECT_TRUE(Empty(0, kPileSpell)) << "what it held goes with it";
             },
             After::Monster,
             nullptr,
             1},

            // ------------------------------------------------ 333 and 334: field spells among the bystanders
            {"the player's field card destroyed, the opponent's set one stays; the Storm token gains",
             333,
             "A card already in your field zone is destroyed when this one is played or set there. While it stays in "
             "the "
             "field zone, every face-up ... Storm ... monster gains 200 ATK and DEF. Played, it sends your opponent's "
             "face-up "
             "field card to the graveyard.",
             Use::Hand,
             [](ScenarioSetup& b) { WithDataCard(b, kR1Token).Put(MonsterAt(1, 0, kR1Token)); },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, kPileField), 333);
                 EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the player's own field card";
                 EXPECT_EQ(IdAt(1, kPileField), kSetFieldSpellId) << "set: not face up, it stays";
                 EXPECT_EQ(Atk(1, 0), 650) << "the Storm token";
                 EXPECT_EQ(Def(1, 0), 900);
                 R1UnderField(333);
             },
             After::Stays},
            {"277 carrying 71 is a Wyrm: 71's 0/2000 and the field's 200 added",
             334,
             "While it stays in the field zone, every face-up Wyrm or Scale monster gains 200 ATK and DEF...",
             Use::Hand,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, kPileField), 334);
                 EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1) << "the player's own field card";
                 ExpectBystanderStats(0, kEquipHolderId, 0, 2000, 200);
                 R1UnderField(334);
             },
             After::Stays},

            // ------------------------------------------------ 319 and 349: a face-down monster turned up by a spell
            {"the opponent's face-down 461 turned up: its flip effect acts",
             319,
             "Changes the target defending monster of your opponent to attack position; a face-down one is turned face "
             "up, which starts its flip effect.",
             Use::Hand,
             R1TheirFaceDown461,
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(FaceUp(1, 0));
                 EXPECT_FALSE(Defence(1, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints + 3000) << "461's flip effect";
             },
             After::Graveyard,
             nullptr,
             1},
            {"the opponent's face-down 461 turned up: its flip effect acts",
             349,
             "Turns your opponent's face-down monsters face up, which starts their flip effects.",
             Use::Hand,
             R1TheirFaceDown461,
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(FaceUp(1, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints + 3000) << "461's flip effect";
             },
             After::Graveyard,
             nullptr,
             1},

            // ------------------------------------------------ 500, 540, 499, 684: a target among the bystanders
            R1Flipped(500, "the player's own face-down monster is a target: sent", "Sends the target monster to the graveyard.",
                      {Point(0, kPileMonster, 3)},
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(0, 3));
                          EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                      }),
            R1Flipped(540, "the opponent's token returned: it leaves, no hand gets it",
                      "Returns the target monster to its owner's hand.", {Point(1, kPileMonster, 2)},
                      [](EffectScenario&, const ScenarioResult&) {
                          EXPECT_TRUE(Empty(1, 2));
                          EXPECT_EQ(Hand(1), 0);
                      }),
            R1Flipped(
                499, "277 is no Knight; the defending Knight goes",
                "When it is normal summoned or flip summoned, sends the target face-up Knight monster on the field to "
                "the graveyard.",
                {Point(0, kPileMonster, 4), Point(1, kPileMonster, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(IdAt(0, 4), kEquipHolderId);
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(InGraveyard(1, kPlain), 1);
                },
                [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain, true, true)); }),
            {"the opponent's face-down 461: its flip effect acts, then 1200 DEF sends it",
             684,
             "Turns the target face-down defending monster face up, which starts its flip effect, and shows it: with "
             "2000 "
             "or "
             "less DEF it goes to the graveyard; with more it is turned face down again.",
             Use::Hand,
             R1TheirFaceDown461,
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(1, 461), 1);
                 // 461 gains 3000 as it flips; gone to the graveyard after its flip effect acted, it costs 5000.
                 EXPECT_EQ(Life(1), kStartLifePoints + 3000 - 5000);
             },
             After::Graveyard,
             nullptr,
             1},

            // ------------------------------------------------ 656: twice or half the original ATK by the life points
            {"fewer life points: the attacker carrying 324 gets twice its original ATK",
             656,
             "Equip it to a face-up monster. While you have fewer life points than your opponent, its ATK is twice its "
             "original ATK; while you have more, half of it; what other cards give it is still added.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Life(0, 7000); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 4)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(1, kPileSpell), 0);
                 EXPECT_EQ(Atk(1, 4), 2 * 1400 + 300) << "twice 1400, and 324's 300 still added";
                 EXPECT_EQ(Def(1, 4), 1300 + 300);
             },
             After::Stays},
            {"equal life points: the monster keeps its ATK",
             656,
             "Equip it to a face-up monster. While you have fewer life points than your opponent, its ATK is twice its "
             "original ATK; while you have more, half of it; what other cards give it is still added.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Atk(1, 0), 1000); },
             After::Stays},

            // ------------------------------------------------ 348: the target held while the card stays
            {"the attacker held; the card sent away, it may attack again",
             348,
             "While this card stays, the target monster of your opponent cannot attack or change its battle position.",
             Use::SetTrap,
             {},
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 4)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_FALSE(R1MayAttack(1, 4));
                 EXPECT_TRUE(R1MayAttack(1, 2)) << "the token is not held";
                 ASSERT_TRUE(SentByAnother(s, 0, kPileSpell, 1, BystanderZone(1, kDefenderId)).settled);
                 EXPECT_EQ(InGraveyard(0, 348), 1);
                 EXPECT_TRUE(R1MayAttack(1, 4));
             },
             After::Monster},

            // ------------------------------------------------ 1015: the token gains for the turn
            R1Later({"the opponent's token gains 500 until the end of the turn",
                     1015,
                     "The target face-up monster gains 500 ATK until the end of the turn.",
                     Use::SetTrap,
                     {},
                     {.popupAnswers = {1, 1, 1},
                      .pointer = Cycle({Point(0, kPileMonster, 3), Point(1, kPileMonster, 2)})},
                     [](EffectScenario&, const ScenarioResult&) {
                         EXPECT_FALSE(FaceUp(0, 3)) << "the face-down monster is no target";
                         EXPECT_EQ(Atk(1, 2), 950);
                     }},
                    [](Later when) {
                        if (when == Later::EndOfTurn)
                            EXPECT_EQ(Atk(1, 2), 450);
                    }),

            // ------------------------------------------------ 729: the target held while it stays
            {"the attacker held; 729 sent away, it may attack again",
             729,
             "While this card stays, the target monster of your opponent cannot attack.",
             Use::Flip,
             {},
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 4)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_FALSE(R1MayAttack(1, 4));
                 EXPECT_TRUE(R1MayAttack(1, 2)) << "the token is not held";
                 ASSERT_TRUE(SentByAnother(s, 0, 0, 1, BystanderZone(1, kDefenderId)).settled);
                 EXPECT_EQ(InGraveyard(0, 729), 1);
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_TRUE(R1MayAttack(1, 4));
             },
             After::Monster},

            // ------------------------------------------------ 640: control swapped with a monster carrying an equip
            {"swapped with 277 carrying 71",
             640,
             "Flip effect: it acts when it is turned face up, except by an attack. Swaps control of this monster and "
             "the "
             "target monster of your opponent.",
             Use::Flip,
             R1TheirEquipMonster,
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, 0), kEquipHolderId) << "277 on the player's side";
                 EXPECT_EQ(IdAt(1, 0), 640) << "640 on the opponent's";
                 EXPECT_EQ(IdAt(1, kPileSpell), kEquipMonsterId) << "71 stays where it stood";
                 EXPECT_EQ(Atk(0, 0), 0) << "still equipped";
                 EXPECT_EQ(Def(0, 0), 2000);
             },
             After::Monster},

            // ------------------------------------------------ 327: a Storm monster that is no card
            {"equipped to the opponent's Storm token; the face-down monster refused",
             327,
             "Equip it to a face-up Storm monster: the monster gains 300 ATK and DEF while it stays equipped.",
             Use::Hand,
             [](ScenarioSetup& b) { WithDataCard(b, kR1Token).Put(MonsterAt(1, 0, kR1Token)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 3), Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_FALSE(FaceUp(0, 3));
                 EXPECT_EQ(Atk(1, 0), 750);
                 EXPECT_EQ(Def(1, 0), 1000);
             },
             After::Stays},

            // ------------------------------------------------ 960: the opponent's attack stopped, their battle phase
            // over
            {"the first attack stopped: no damage, no further attack",
             960,
             "It answers your opponent's attack. Stops your opponent's attacking monster and ends the battle phase.",
             Use::Event,
             [](ScenarioSetup& b) {
                 R1TheirAttacker(b);
                 b.Put(SetAt(0, kPileSpell, 960));
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 960), 1) << "used";
                 EXPECT_EQ(Life(0), kStartLifePoints);
                 EXPECT_EQ(Life(1), kStartLifePoints);
             },
             After::Monster,
             nullptr,
             1,
             R1TheirBattle},

            // ------------------------------------------------ 615: halved when summoned
            {"halved when flip summoned",
             615,
             "When it is normal summoned or flip summoned, its ATK and DEF are halved; from the end of your next turn, "
             "they "
             "are doubled instead.",
             Use::Flip,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 900);
                 EXPECT_EQ(Def(0, 0), 650);
             },
             After::Monster},

            // ------------------------------------------------ 489: more than 2000 life points
            {"exactly 2000 life points: it cannot be paid, nothing dealt",
             489,
             "Usable only while you have more than 2000 life points. You may pay 2000 life points to use it. Deals "
             "1000 "
             "damage to your opponent.",
             Use::Flip,
             [](ScenarioSetup& b) { b.Life(0, 2000); },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Life(0), 2000);
                 EXPECT_EQ(Life(1), kStartLifePoints);
             },
             After::Monster},
            {"2010 life points: 2000 paid, 1000 dealt",
             489,
             "Usable only while you have more than 2000 life points. You may pay 2000 life points to use it. Deals "
             "1000 "
             "damage to your opponent.",
             Use::Flip,
             [](ScenarioSetup& b) { b.Life(0, 2010); },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Life(0), 10);
                 EXPECT_EQ(Life(1), kStartLifePoints - 1000);
             },
             After::Monster},

            // ------------------------------------------------ 950: the monster destroyed in battle comes back
            R1Back950("the player's defending monster destroyed in battle comes back", true),
            // Destroyed in attack position: it comes back in attack position.
            R1Back950("destroyed in attack position: it comes back in attack position", false),

            // ------------------------------------------------ 255: after the damage of a battle it fights
            R1OneBattle({"attacked and destroyed: the attacker banished",
                         255,
                         "It acts after the damage of each battle it fights. Banishes the attacking monster and the "
                         "monster it attacks.",
                         Use::Event,
                         R1AttackedIn0(255),
                         {.popupAnswers = {1, 1, 1, 1}},
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_TRUE(Empty(0, 0));
                             EXPECT_TRUE(Empty(1, 0));
                             EXPECT_EQ(InBanished(1, kR1Attacker), 1) << "the attacker";
                             EXPECT_EQ(Banished(1), 2 + 1);
                             EXPECT_EQ(InBanished(0, 255), 1) << "255 itself";
                             EXPECT_EQ(Banished(0), 2 + 1);
                             EXPECT_EQ(Life(0), kStartLifePoints - 800 - 450)
                                 << "the battle's 800, then the token's direct attack";
                         },
                         After::Monster,
                         nullptr,
                         1,
                         R1TheirBattle,
                         true}),

            // ------------------------------------------------ 1019: the opponent's 335 answered
            {"the opponent's 335 negated; all their monsters go, face-down and token too; the player's stay",
             1019,
             "Answers your opponent's {335}: negates it and sends all their monsters to the graveyard.",
             Use::Event,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 335);
                 b.Put(SetAt(0, kPileSpell, 1019)).Put(InPile(1, kPileHand, 335)).Turn(1, 2);
                 b.Put(MonsterAt(1, 0, kPlain, false, true));
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 1019), 1) << "used";
                 EXPECT_EQ(InGraveyard(1, 335), 1) << "negated";
                 R1MonstersSwept(1);
                 EXPECT_TRUE(Empty(1, 0)) << "the face-down one too";
                 EXPECT_EQ(OwnGraveyard(1), 3 + 1 + 1);
                 EXPECT_EQ(Hand(1), 0);
             },
             After::Monster,
             nullptr,
             0,
             [](EffectScenario& s) {
                 const ScenarioResult r = s.Activate({.side = 1, .place = kPileHand}, 3000);
                 EXPECT_TRUE(r.legal);
                 return r;
             }},

            // ------------------------------------------------ 845: the three from the graveyard, and when it is not
            // offered
            R1NotOffered("the three in the graveyard, but only its own zone to free: not offered", 845, R1Words845,
                         [](ScenarioSetup& b) {
                             R1Board845(b, {737, 756, 800}, 2);
                             b.Put(MonsterAt(0, 0, 845));
                         },
                         0),
            R1NotOffered("the three in the graveyard, one free zone besides its own: not offered", 845, R1Words845,
                         [](ScenarioSetup& b) {
                             R1Board845(b, {737, 756, 800}, 1);
                             b.Put(MonsterAt(0, 0, 845));
                         },
                         0),
            R1NotOffered("room enough, two of the three in the graveyard: not offered", 845, R1Words845,
                         [](ScenarioSetup& b) {
                             R1Board845(b, {737, 756}, 0);
                             b.Put(MonsterAt(0, 0, 845));
                         },
                         0),
            {"exactly two free zones besides its own, the three in the graveyard: all three summoned",
             845,
             R1Words845,
             Use::Monster,
             [](ScenarioSetup& b) { R1Board845(b, {737, 756, 800}, 0); },
             {.popupAnswers = {1, 1, 1, 1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 845), 1) << "sent for it";
                 for (uint16_t id : {737, 756, 800}) {
                     EXPECT_EQ(ZonesHolding(0, id), 1) << id;
                     EXPECT_EQ(InGraveyard(0, id), 0) << id;
                 }
                 EXPECT_EQ(OwnGraveyard(0), 1);
             },
             After::Monster},

            // ------------------------------------------------ 401: "more than 1000 life points", at 1000 exactly
            {"exactly 1000 life points",
             401,
             "Usable only while you have more than 1000 life points and {1003} or {1034} lies in your graveyard. Pay "
             "1000 "
             "life points. Returns {1003}, or else {1034}, from your graveyard to your hand.",
             Use::Event,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 1003);
                 b.Put(MonsterAt(0, 0, 401)).Put(InPile(0, kPileGraveyard, 1003)).Life(0, 1000);
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {},
             After::Monster,
             nullptr,
             0,
             [](EffectScenario& s) {
                 const uint16_t offer = MenuOffer(s.Index(401), 0) & kOfferActivate;
                 EXPECT_EQ(offer, 0) << "offered at exactly 1000";
                 if (offer == 0)
                     return s.Run([] { return 1; }, 10);
                 return s.Activate({.side = 0, .place = 0}, 3000);
             }},

            // ------------------------------------------------ 582: a further battle phase only when a 347 went
            {"no 347 of the opponent: no further battle phase",
             582,
             "Sends every face-up {347} of your opponent to the graveyard; if any went, you get a further battle phase "
             "this turn, or in your next turn when it acts in your main phase 2 or in your opponent's turn. With none, "
             "it does nothing.",
             Use::Flip,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_FALSE(Duel().HasSideModifier(0, 582)) << "no further battle phase is given";
             },
             After::Monster},
            {"the opponent's 347 sent: a further battle phase",
             582,
             "Sends every face-up {347} of your opponent to the graveyard; if any went, you get a further battle phase "
             "this turn, or in your next turn when it acts in your main phase 2 or in your opponent's turn. With none, "
             "it does nothing.",
             Use::Flip,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 347);
                 b.Put({.side = 1, .place = kPileSpell, .id = 347});
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(1, 347), 1);
                 EXPECT_TRUE(Empty(1, kPileSpell));
                 EXPECT_TRUE(Duel().HasSideModifier(0, 582)) << "a further battle phase is given";
             },
             After::Monster},

            // ------------------------------------------------ 1010 and 968: draws from a deck too short
            R1ShortDeck(R1NotOffered("a deck of one: not offered", 1010,
                                     "Usable only with two or more cards in your deck. You draw two cards.",
                                     [](ScenarioSetup& b) {
                                         b.Put(InPile(0, kPileHand, 1010)).Put(InPile(0, kPileDeck, kPlain));
                                         for (int n = 0; n < 3; ++n)
                                             b.Put(InPile(1, kPileDeck, kPlain));
                                     })),
            R1ShortDeck({"a deck of two: both drawn",
                         1010,
                         "Usable only with two or more cards in your deck. You draw two cards.",
                         Use::Hand,
                         [](ScenarioSetup& b) {
                             b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, kPlain2));
                             for (int n = 0; n < 3; ++n)
                                 b.Put(InPile(1, kPileDeck, kPlain));
                         },
                         {},
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(Hand(0), 2);
                             EXPECT_EQ(Deck(0), 0);
                         }}),
            R1ShortDeck(
                R1NotOffered(
                    "a deck of two: not offered", 968,
                    "Usable only with three or more cards in your deck. You draw three cards, then discard two.",
                    [](ScenarioSetup& b) {
                        b.Put(InPile(0, kPileHand, 968))
                            .Put(InPile(0, kPileDeck, kPlain))
                            .Put(InPile(0, kPileDeck, kPlain));
                        for (int n = 0; n < 3; ++n)
                            b.Put(InPile(1, kPileDeck, kPlain));
                    })),

            // ------------------------------------------------ 416: two targets with 1000 or less ATK, by the ATK shown
            {"the attacker showing 1700 refused; 277 showing 0 and the token sent",
             416,
             "Usable only in your standby phase. Send this card to the graveyard. Sends two target face-up monsters "
             "with "
             "1000 "
             "or less ATK, on either side, to the graveyard.",
             Use::Monster,
             [](ScenarioSetup& b) {
                 R1TheirEquipMonster(b);
                 b.Turn(0, 1);
             },
             {.popupAnswers = {1, 1, 1},
              .pointer = Cycle({Point(1, kPileMonster, 4), Point(1, kPileMonster, 0), Point(1, kPileMonster, 2)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 416), 1) << "sent for it";
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(IdAt(1, 4), kAttackerId) << "1700 shown";
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(1, kEquipHolderId), 1) << "0 shown (2050 its own)";
                 EXPECT_EQ(InGraveyard(1, kEquipMonsterId), 1);
                 EXPECT_TRUE(Empty(1, kPileSpell));
                 EXPECT_TRUE(Empty(1, 2)) << "the token";
             },
             After::Monster},

            // ------------------------------------------------ 261: another monster sent, 700 for the turn
            R1Later({"the player's face-down monster sent: 700 ATK until the end of the turn",
                     261,
                     "Send another of your monsters to the graveyard. This monster gains 700 ATK until the end of the "
                     "turn.",
                     Use::Monster,
                     {},
                     {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 3)})},
                     [](EffectScenario&, const ScenarioResult&) {
                         EXPECT_TRUE(Empty(0, 3));
                         EXPECT_EQ(InGraveyard(0, kFaceDownId), 1);
                         EXPECT_EQ(Atk(0, 0), 1700 + 700);
                     },
                     After::Monster},
                    [](Later when) {
                        if (when == Later::EndOfTurn)
                            EXPECT_EQ(Atk(0, 0), 1700);
                    }),

            // ------------------------------------------------ 966: Knights from the hand
            {"a Knight and a Sage in hand: only the Knight summoned",
             966,
             "Usable only while {740} is face up on the field. Special summon up to two Knight "
             "monsters from your hand face up, each in the position you choose.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 740);
                 b.Monster(kR1Sage, {.atk = 1000, .def = 1000, .type = 2});
                 b.Put(MonsterAt(1, 0, 740)).Put(InPile(0, kPileHand, kR1Sage)).Put(InPile(0, kPileHand, kPlain));
             },
             {.popupAnswers = {1, 1, 0, 0}, .pointer = Cycle({OnHand(0, 0), OnHand(0, 1)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InHand(0, kR1Sage), 1) << "a Sage is no Knight";
                 EXPECT_EQ(InHand(0, kPlain), 0);
                 const int zone = ZoneOf(0, kPlain);
                 ASSERT_GE(zone, 0);
                 EXPECT_TRUE(FaceUp(0, zone));
                 EXPECT_EQ(Hand(0), 1);
             }},

            // ------------------------------------------------ 478 and 198 sent from the deck by the opponent's 561
            {"478 among the five sent: it returns to the top of its owner's deck",
             478,
             "When it is sent to the graveyard, from wherever it is, return it to the top of your deck.",
             Use::Event,
             [](ScenarioSetup& b) {
                 R1TheirFlipper(b, 561, {kPlain, 478, kPlain2, kPlain, kPlain, kPlain3});
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(TopOfDeck(0), 478) << "back on top";
                 EXPECT_EQ(OwnDeck(0), 2);
                 EXPECT_EQ(InDeck(0, kPlain3), 1);
                 EXPECT_EQ(OwnGraveyard(0), 4);
                 EXPECT_TRUE(FaceUp(1, 0));
             },
             After::Monster,
             nullptr,
             0,
             R1TheirFlipSummon},

            {"198 among the five sent: the graveyard goes back into the deck",
             198,
             "Returns every card of your graveyard to your deck (a fusion monster to your extra deck), and the deck is "
             "shuffled. It acts also when an effect of your opponent sends it from your deck to the graveyard.",
             Use::Event,
             [](ScenarioSetup& b) {
                 R1TheirFlipper(b, 561, {kPlain, 198, kPlain2, kPlain, kPlain, kPlain3});
                 b.Put(InPile(0, kPileGraveyard, kPlainSpell));
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Graveyard(0), 0) << "every card of it, 198 and the fixture's card among them";
                 EXPECT_EQ(InDeck(0, kGraveyardId), 1);
                 EXPECT_EQ(OwnDeck(0), 7 + 1) << "the five sent, the spell and the fixture's graveyard card back, "
                                                 "beside the one never sent";
                 EXPECT_EQ(InDeck(0, 198), 1);
                 EXPECT_EQ(InDeck(0, kPlainSpell), 1);
                 EXPECT_TRUE(FaceUp(1, 0));
             },
             After::Monster,
             nullptr,
             0,
             R1TheirFlipSummon},

            // ------------------------------------------------ 462 and 533 discarded by the opponent's 610
            {"462 drawn and discarded by 610: it acts for its owner",
             462,
             "Draw two cards. It acts also when an effect of your opponent discards it from your hand.",
             Use::Event,
             [](ScenarioSetup& b) {
                 R1TheirFlipper(b, 610, {462, kPlain, kPlain2, kPlain3, kPlain});
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 462), 1) << "discarded as a spell";
                 EXPECT_EQ(OwnGraveyard(0), 1);
                 EXPECT_EQ(Hand(0), 2 + 2) << "the two monsters drawn by 610, and two drawn by 462";
                 EXPECT_EQ(OwnDeck(0), 0);
                 EXPECT_TRUE(FaceUp(1, 0));
             },
             After::Monster,
             nullptr,
             0,
             R1TheirFlipSummon},
            {"533 drawn and discarded by 610: 1000 to the player who used 610",
             533,
             "Deals 1000 damage to your opponent. It acts also when an effect of your opponent discards it from your "
             "hand.",
             Use::Event,
             [](ScenarioSetup& b) {
                 R1TheirFlipper(b, 610, {533, kPlain, kPlain2, kPlain3});
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 533), 1);
                 EXPECT_EQ(Hand(0), 2);
                 EXPECT_EQ(OwnDeck(0), 1);
                 EXPECT_EQ(Life(1), kStartLifePoints - 1000);
                 EXPECT_TRUE(FaceUp(1, 0));
             },
             After::Monster,
             nullptr,
             0,
             R1TheirFlipSummon},

            // ------------------------------------------------ 685: the highest ATK shown among the attack-position
            // monsters
            R1OneBattle({"the 1000 ATK attacker goes, not 277 (0 shown with 71, 2050 its own)",
                         685,
                         "It answers your opponent's attack. Sends your opponent's face-up attack-position monster "
                         "with the "
                         "highest "
                         "ATK "
                         "to the graveyard.",
                         Use::Event,
                         [](ScenarioSetup& b) {
                             R1TheirEquipMonster(b);
                             b.Monster(kR1Attacker, {.atk = 1000, .def = 1000});
                             b.Put(MonsterAt(1, 1, kR1Attacker)).Put(SetAt(0, kPileSpell, 685)).Turn(1, 3);
                         },
                         {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(InGraveyard(0, 685), 1) << "used";
                             EXPECT_TRUE(Empty(1, 1));
                             EXPECT_EQ(InGraveyard(1, kR1Attacker), 1);
                             EXPECT_EQ(IdAt(1, 0), kEquipHolderId);
                             // The battle phase goes on: side 1's token then attacks directly.
                             EXPECT_EQ(Life(0), kStartLifePoints - 450);
                         },
                         After::Monster,
                         nullptr,
                         1,
                         R1TheirBattle}),

            // ------------------------------------------------ 962: an Engine monster, ATK or DEF as the player chooses
            {"the opponent's Engine monster; the token (no Engine) refused",
             962,
             "Equip it to a face-up Engine monster. As you choose, it gains 700 ATK or 700 DEF while it stays "
             "equipped.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 b.Monster(kR1Typed, {.atk = 1000, .def = 1000, .type = 7});
                 b.Put(MonsterAt(1, 0, kR1Typed));
             },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 2), Point(1, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, 2), 450) << "the token";
                 EXPECT_EQ(Atk(1, 0) + Def(1, 0), 2000 + 700) << "700 more, on one of the two";
                 Seen(Field::Stats, 1, 0);
             },
             After::Stays},

            // ------------------------------------------------ 424: discarded from the hand, copies from the deck
            {"two copies in the deck: both added",
             424,
             "Discard it from your hand in your main phase: add a copy of it from your deck to your hand, then you may "
             "add "
             "one "
             "more; if your deck holds no copy, your opponent is shown your deck.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(InPile(0, kPileDeck, 424)).Put(InPile(0, kPileDeck, 424)); },
             {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}, {0}}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InHand(0, 424), 2);
                 EXPECT_EQ(InDeck(0, 424), 0);
                 EXPECT_EQ(Deck(0), 3);
                 Seen(Field::Deck, 0);
             }},

            // ------------------------------------------------ 969: the summoned monster's name, from hand and deck
            {"the opponent summons a 1000 ATK monster: its copies in hand and deck go, it stays",
             969,
             "It answers the summon of a face-up monster with 2000 or less ATK. It does not answer "
             "what a card used in answer to another card does. Every card with that monster's name in "
             "its controller's hand, deck and extra deck goes to the graveyard.",
             Use::Event,
             [](ScenarioSetup& b) {
                 b.Put(SetAt(0, kPileSpell, 969)).Turn(1, 2);
                 b.Put(InPile(1, kPileHand, kPlain))
                     .Put(InPile(1, kPileHand, kPlain))
                     .Put(InPile(1, kPileHand, kPlain2));
                 b.Put(InPile(1, kPileDeck, kPlain));
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InGraveyard(0, 969), 1) << "used";
                 EXPECT_EQ(IdAt(1, 0), kPlain) << "the summoned monster stays";
                 EXPECT_EQ(InHand(1, kPlain), 0);
                 EXPECT_EQ(InDeck(1, kPlain), 0);
                 EXPECT_EQ(InGraveyard(1, kPlain), 2);
                 EXPECT_EQ(Hand(1), 1) << "the other monster stays";
                 EXPECT_EQ(Deck(1), 3);
             },
             After::Monster,
             nullptr,
             0,
             R1TheirSummon},

            {"the opponent summons a 2010 ATK monster: 969 does not answer",
             969,
             "It answers the summon of a face-up monster with 2000 or less ATK.",
             Use::Event,
             [](ScenarioSetup& b) {
                 b.Monster(kR1Attacker, {.atk = 2010, .def = 1000});
                 b.Put(SetAt(0, kPileSpell, 969)).Turn(1, 2);
                 b.Put(InPile(1, kPileHand, kR1Attacker)).Put(InPile(1, kPileHand, kR1Attacker));
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, kPileSpell), 969) << "still set";
                 EXPECT_EQ(IdAt(1, 0), kR1Attacker);
                 EXPECT_EQ(InHand(1, kR1Attacker), 1);
             },
             After::Monster,
             nullptr,
             0,
             R1TheirSummon},

            // ------------------------------------------------ 57: discarded from the hand against a battle's damage
            Leaving(kAttacker | kFaceDown,
                    "the computer's attacks: the row reads two battles, the 2000 attacker's and the token's; the "
                    "attacker at 1700 would fight a third, and the face-down monster would draw one",
                    Row{"two battles: 57 takes the first one's damage away, the second deals its own",
                        57,
                        "In your opponent's turn, discard it from your hand when a battle would deal you damage: you "
                        "take none.",
                        Use::Event,
                        [](ScenarioSetup& b) {
                            R1TheirAttacker(b);
                            b.Put(InPile(0, kPileHand, 57));
                        },
                        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
                        [](EffectScenario&, const ScenarioResult&) {
                            EXPECT_EQ(InGraveyard(0, 57), 1) << "discarded";
                            EXPECT_EQ(Hand(0), 0);
                            // The token attacks 277 (0 ATK) first: 450 taken away by 57. The 2000 ATK attacker then
                            // attacks directly: 2000, with 57 gone.
                            EXPECT_EQ(Life(0), kStartLifePoints - 2000);
                            EXPECT_TRUE(Empty(0, 4)) << "277 destroyed all the same";
                            EXPECT_EQ(InGraveyard(0, kEquipHolderId), 1);
                            EXPECT_EQ(InGraveyard(0, kEquipMonsterId), 1);
                            EXPECT_TRUE(Empty(0, 9));
                        },
                        After::Monster,
                        nullptr,
                        1,
                        R1TheirBattle}),

            // ------------------------------------------------ life points
            R1LifeSpell(338, "Gain 500 life points.", 500, 0),
            R1LifeSpell(339, "Gain 600 life points.", 600, 0),
            R1LifeSpell(340, "Gain 800 life points.", 800, 0),
            R1LifeSpell(341, "Gain 1000 life points.", 1000, 0),
            R1LifeSpell(1006, "Gain 400 life points.", 400, 0),
            R1LifeSpell(342, "Deals 200 damage to your opponent.", 0, -200),
            R1LifeSpell(343, "Deals 500 damage to your opponent.", 0, -500),
            R1LifeSpell(344, "Deals 600 damage to your opponent.", 0, -600),
            R1LifeSpell(345, "Deals 800 damage to your opponent.", 0, -800),
            R1LifeSpell(1007, "Deals 300 damage to your opponent.", 0, -300),
            R1LifeSpell(346, "Deals 1000 damage to your opponent and 500 damage to you.", -500, -1000),

            // ------------------------------------------------ equip spells whose leaving acts
            {"310 on the opponent's monster: the monster sent, 310 goes and its player's opponent takes 500",
             310,
             "Equip it to a face-up monster: the monster gains 500 ATK while it stays equipped. When it goes from the "
             "field to "
             "the graveyard, your opponent takes 500 damage.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
             {.popupAnswers = {0, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, 0), 1500);
                 ASSERT_TRUE(SentByAnother(s, 1, 0, 0, BystanderZone(0, kEquipHolderId)).settled);
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(1, kPlain), 1);
                 EXPECT_EQ(InGraveyard(0, 310), 1);
                 EXPECT_TRUE(Empty(0, kPileSpell));
                 EXPECT_EQ(Life(1), kStartLifePoints - 500);
                 EXPECT_EQ(Life(0), kStartLifePoints);
             },
             After::Monster},
            {"313 on the opponent's monster: the monster sent, 313 back on top of the player's deck",
             313,
             "Equip it to a face-up monster: the monster gains 700 ATK and DEF while it stays equipped. When it goes "
             "from "
             "the "
             "field to your graveyard, it returns to the top of your deck.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain)); },
             {.popupAnswers = {0, 0, 0}, .pointer = Cycle({Point(1, kPileMonster, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Atk(1, 0), 1700);
                 EXPECT_EQ(Def(1, 0), 1700);
                 ASSERT_TRUE(SentByAnother(s, 1, 0, 0, BystanderZone(0, kEquipHolderId)).settled);
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(InGraveyard(1, kPlain), 1);
                 EXPECT_TRUE(Empty(0, kPileSpell));
                 EXPECT_EQ(TopOfDeck(0), 313);
                 EXPECT_EQ(Deck(0), 4);
             },
             After::Monster},

            // ------------------------------------------------ 331: the Knights among the bystanders
            {"the face-up Knights gain 200, the face-down ones not; the player's field card destroyed",
             331,
             "A card already in your field zone is destroyed when this one is played or set there. While it stays in "
             "the "
             "field zone, every face-up Knight, Fin or Tusk monster gains 200 ATK and DEF. Played, it sends your "
             "opponent's "
             "face-up field card to the graveyard.",
             Use::Hand,
             [](ScenarioSetup& b) {
                 b.Put(MonsterAt(1, 0, kPlain, true, true)).Put(MonsterAt(1, 1, kPlain, false, true));
             },
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(IdAt(0, kPileField), 331);
                 EXPECT_EQ(InGraveyard(0, kFieldSpellId), 1);
                 EXPECT_EQ(IdAt(1, kPileField), kSetFieldSpellId) << "set: it stays";
                 EXPECT_EQ(Atk(1, 0), 1200) << "the defending Knight";
                 EXPECT_EQ(Def(1, 0), 1200);
                 EXPECT_EQ(Atk(1, 1), 1000) << "face down";
                 R1UnderField(331);
             },
             After::Stays},

            // ------------------------------------------------ 370: the attacker's ATK 0 for that battle
            R1OneBattle({"the 2000 ATK attacker meets 370: ATK 0 for that battle, it is destroyed",
                         370,
                         "When a monster of your opponent attacks it, use it as the damage is calculated: the "
                         "attacking monster's ATK is 0 for that battle.",
                         Use::Event,
                         R1AttackedIn0(370),
                         {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
                         [](EffectScenario&, const ScenarioResult&) {
                             EXPECT_EQ(IdAt(0, 0), 370);
                             EXPECT_TRUE(Empty(1, 0));
                             EXPECT_EQ(InGraveyard(1, kR1Attacker), 1);
                             EXPECT_EQ(Life(1), kStartLifePoints - 1000);
                             EXPECT_EQ(Life(0), kStartLifePoints);
                         },
                         After::Monster,
                         nullptr,
                         1,
                         R1TheirBattle,
                         true}),

            // ------------------------------------------------ 1018 and 1014: looks that change nothing
            {"a deck of three: the three are looked at, nothing moves",
             1018,
             "Look at the top five cards of your opponent's deck.",
             Use::Hand,
             {},
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Deck(1), 3); }},
            {"the opponent's hand card chosen and shown, nothing moves",
             1014,
             "Choose a card of your opponent's hand; it is shown to you.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(InPile(1, kPileHand, kPlainSpell)).Put(InPile(1, kPileHand, kPlain)); },
             {.popupAnswers = {1, 1, 1}, .pointer = {Point(1, kPileHand, 1)}},
             [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Hand(1), 2); }},

            // ------------------------------------------------ 219, 113, 522: after dealing battle damage
            R1DealsBattleDamage(219, "It acts when it deals battle damage to your opponent. Draw one card.", 1300 - 450,
                                [](EffectScenario&, const ScenarioResult&) {
                                    EXPECT_EQ(Hand(0), 1);
                                    EXPECT_EQ(Deck(0), 2);
                                }),
            R1DealsBattleDamage(
                113,
                "It acts when it deals battle damage to your opponent. Your opponent discards a card of their "
                "hand at random.",
                1000 - 450,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Hand(1), 0);
                    EXPECT_EQ(InGraveyard(1, kPlainSpell), 1);
                }),
            R1DealsBattleDamage(
                522, "It acts when it deals battle damage to your opponent. Your opponent draws two cards.", 1550 - 450,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Hand(1), 3);
                    EXPECT_EQ(Deck(1), 1);
                }),

            // ------------------------------------------------ 94 flip summoned, 539 flipped
            R1Flipped(
                94, "flip summoned: 277 back to its owner's hand, 71 falls",
                "It acts when it changes from defence to attack position face up, also by a flip summon. Returns the "
                "target monster of your opponent to its owner's hand.",
                {Point(1, kPileMonster, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(InHand(1, kEquipHolderId), 1);
                    EXPECT_EQ(InGraveyard(1, kEquipMonsterId), 1);
                    EXPECT_TRUE(Empty(1, kPileSpell));
                },
                R1TheirEquipMonster),
            {"flipped: one card drawn from the known deck",
             539,
             "Flip effect: it acts when it is turned face up, also by an attack that destroys it. You draw a card.",
             Use::Flip,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(InHand(0, kDeckIds[0]), 1) << "the top card";
                 EXPECT_EQ(Deck(0), 2);
             },
             After::Monster},

            // ------------------------------------------------ 198: the graveyard back into the deck, shuffled
            {"the player's graveyard into the deck; the opponent's stays",
             198,
             "Returns every card of your graveyard to your deck (a fusion monster to your extra deck), and the deck is "
             "shuffled.",
             Use::Hand,
             {},
             {},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Deck(0), 3 + 1);
                 EXPECT_EQ(InDeck(0, kGraveyardId), 1);
                 EXPECT_EQ(Graveyard(0), 1) << "198 itself, used";
                 Seen(Field::Deck, 0);
             }},

            // ------------------------------------------------ 650: a trap that switches an attacker, equips itself, or
            // both
            R1OneBattle(
                {"answering the opponent's attack, both chosen: the attacker to defence, 650 on the player's monster",
                 650,
                 "Changes your opponent's attacking monster to defence position, or equips itself to your face-up "
                 "monster, "
                 "which gains 500 ATK while it stays equipped, or both.",
                 Use::Event,
                 [](ScenarioSetup& b) {
                     R1TheirAttacker(b);
                     b.Put(MonsterAt(0, 0, kPlain)).Put(SetAt(0, kPileSpell, 650));
                 },
                 {.popupAnswers = {1, 2, 1, 1, 1},
                  .pointer = Cycle({Point(0, kPileSpell, 0), Point(0, kPileMonster, 0)})},
                 [](EffectScenario&, const ScenarioResult&) {
                     // The 2000 ATK attacker attacks the player's monster: 650 answers it, the attacker goes to
                     // defence and its attack ends; 650 stands equipped to the player's monster (1500). The token
                     // at 450 attacks nothing.
                     EXPECT_EQ(IdAt(0, kPileSpell), 650);
                     EXPECT_EQ(Atk(0, 0), 1500);
                     EXPECT_TRUE(Defence(1, 0)) << "the attacker switched";
                     EXPECT_TRUE(FaceUp(1, 0));
                     EXPECT_EQ(Life(0), kStartLifePoints) << "no damage from the switched attack";
                     EXPECT_EQ(Life(1), kStartLifePoints);
                 },
                 After::Stays,
                 nullptr,
                 1,
                 R1TheirBattle}),
            {"used in the player's main phase: it equips itself, nothing switches",
             650,
             "Changes your opponent's attacking monster to defence position, or equips itself to your face-up monster, "
             "which gains 500 ATK while it stays equipped, or both.",
             Use::SetTrap,
             [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Atk(0, 0), 1500); },
             After::Stays},
            Leaving(kEquipMonster,
                    "the player's 277 would be a face-up monster of the player's to equip: the row has none",
                    R1NotOffered(
                        "no attack to answer and no face-up monster of the player's: not offered", 650,
                        "Changes your opponent's attacking monster to defence position, or equips itself to your "
                        "face-up monster, which gains 500 ATK while it stays equipped, or both.",
                        [](ScenarioSetup& b) { b.Put(SetAt(0, kPileSpell, 650)); }, kPileSpell)),

            // ------------------------------------------------ 657: half the attacked monster's ATK for the battle
            {"equipped, it attacks a 1000 ATK monster: 1300 + 500 for the battle",
             657,
             "Equip it to a face-up monster: the monster gains 300 ATK and DEF while it stays equipped. When the "
             "monster "
             "attacks a monster, it also gains half that monster's ATK (rounded up) for the battle.",
             Use::Event,
             [](ScenarioSetup& b) {
                 // The data keeps ATK in tens: half of it is never a fraction here, so "rounded up" is not tried.
                 b.Monster(kR1Typed, {.atk = 1000, .def = 1000});
                 b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kR1Typed));
                 b.Put({.side = 0, .place = kPileSpell, .id = 657});
                 b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
                 b.Turn(0, 3);
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0)},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 1300) << "the battle's gain gone with the battle";
                 EXPECT_TRUE(Empty(1, 0));
                 EXPECT_EQ(Life(1), kStartLifePoints - 800) << "1300 + 500 against 1000";
                 EXPECT_EQ(InGraveyard(1, kR1Typed), 1);
             },
             After::Stays,
             nullptr,
             0,
             [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); }},
            {"equipped, it attacks the attacker showing 1700 (1400 its own)",
             657,
             "Equip it to a face-up monster: the monster gains 300 ATK and DEF while it stays equipped. When the "
             "monster "
             "attacks a monster, it also gains half that monster's ATK (rounded up) for the battle.",
             Use::Event,
             [](ScenarioSetup& b) {
                 b.Put(MonsterAt(0, 0, kPlain));
                 b.Put({.side = 0, .place = kPileSpell, .id = 657});
                 b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
                 b.Turn(0, 3);
             },
             {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 4)},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 1300);
                 // 1300 + 850 (half the 1700 it shows) against 1700: 450 dealt; half its own 1400 would
                 // deal 300.
                 EXPECT_TRUE(Empty(1, 4)) << "the attacker destroyed";
                 EXPECT_EQ(InGraveyard(1, kAttackerId), 1);
                 EXPECT_EQ(InGraveyard(1, kEquipSpellId), 1);
                 EXPECT_TRUE(Empty(1, 9));
                 EXPECT_EQ(Life(0), kStartLifePoints);
                 EXPECT_EQ(Life(1), kStartLifePoints - 450);
             },
             After::Stays,
             nullptr,
             1,
             [](EffectScenario& s) { return BattleUpToItsEnd(s, 0); }},
            {"played from the hand onto the player's monster: 300 more ATK and DEF",
             657,
             "Equip it to a face-up monster: the monster gains 300 ATK and DEF while it stays equipped.",
             Use::Hand,
             [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 3), Point(0, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_EQ(Atk(0, 0), 1300);
                 EXPECT_EQ(Def(0, 0), 1300);
             },
             After::Stays},

            // ------------------------------------------------ 686: a low monster flip summoned is destroyed
            R1FlipUnder686("686 face up: the player's level 1 flip monster 561 flip summoned", 561,
                           [](ScenarioSetup& b) { WithDataCard(b, 561); },
                           [] {
                               EXPECT_TRUE(Empty(0, 0));
                               EXPECT_EQ(InGraveyard(0, 561), 1);
                               EXPECT_EQ(Deck(1), 3) << "561's flip effect never acts";
                           }),
            {"the opponent's 686 face up: the player's level 1 561 flip summoned is destroyed too",
             686,
             R1Words686,
             Use::Event,
             [](ScenarioSetup& b) {
                 WithDataCard(b, 561);
                 b.Put({.side = 1, .place = kPileSpell, .id = 686});
                 b.Put(MonsterAt(0, 0, 561, false, true));
             },
             {.popupAnswers = {1, 1, 1}},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 0));
                 EXPECT_EQ(InGraveyard(0, 561), 1);
                 EXPECT_EQ(Deck(1), 3) << "561's flip effect never acts";
                 EXPECT_EQ(IdAt(1, kPileSpell), 686);
             },
             After::Monster,
             nullptr,
             0,
             [](EffectScenario& s) { return FlipSummon(s, 561); }},
            R1OneBattle(
                {"686 face up: the player's 561 turned up by an attack is no flip summon; its flip effect acts",
                 686,
                 R1Words686,
                 Use::Event,
                 [](ScenarioSetup& b) {
                     WithDataCard(b, 561);
                     R1TheirAttacker(b);
                     b.Put({.side = 0, .place = kPileSpell, .id = 686}).Put(MonsterAt(0, 0, 561, false, true));
                 },
                 {.popupAnswers = {1, 1, 1, 1}},
                 [](EffectScenario&, const ScenarioResult&) {
                     EXPECT_TRUE(Empty(0, 0)) << "destroyed in battle (400 DEF)";
                     EXPECT_EQ(InGraveyard(0, 561), 1);
                     EXPECT_EQ(Deck(1), 0) << "its flip effect acted: side 1's whole deck, the fixture's three";
                     EXPECT_EQ(OwnGraveyard(1), 3);
                     EXPECT_EQ(Life(0), kStartLifePoints - 450) << "then the token's direct attack";
                     EXPECT_EQ(IdAt(0, kPileSpell), 686);
                 },
                 After::Monster,
                 nullptr,
                 1,
                 R1TheirBattle}),
            R1FlipUnder686("686 face up: a level 2 monster flip summoned, exactly at the words' edge", kR1Typed,
                           [](ScenarioSetup& b) { b.Monster(kR1Typed, {.atk = 1000, .def = 1000, .level = 2}); },
                           [] {
                               EXPECT_TRUE(Empty(0, 0));
                               EXPECT_EQ(InGraveyard(0, kR1Typed), 1);
                           }),
            R1FlipUnder686("686 face up: a level 3 flip monster (539) flip summoned stays and acts", 539,
                           [](ScenarioSetup& b) { WithDataCard(b, 539); },
                           [] {
                               EXPECT_EQ(IdAt(0, 0), 539);
                               EXPECT_TRUE(FaceUp(0, 0));
                               EXPECT_EQ(Hand(0), 1) << "its flip effect draws";
                               EXPECT_EQ(Deck(0), 2);
                           }),

            // ------------------------------------------------ 312 and 320: 500 life points to come back on top of the
            // deck
            R1PaysToReturn(312, "501 life points: 312 sent with its monster, 500 paid, 312 on top of the deck", R1Words312, 501,
                           [] { EXPECT_EQ(Def(1, 0), 1800); }),
            R1PaysToReturn(312, "exactly 500 life points: 312 sent with its monster", R1Words312, 500,
                           [] { EXPECT_EQ(Def(1, 0), 1800); }),
            R1PaysToReturn(320, "501 life points: 320 sent with its monster, 500 paid, 320 on top of the deck",
                           "Equip it to a face-up monster: the monster gains 700 ATK while it stays equipped. When it "
                           "goes from the field to your graveyard while you have more than 500 life points, you may "
                           "pay 500 life points to return it to the top of your deck.",
                           501, [] { EXPECT_EQ(Atk(1, 0), 1700); }),

            // ------------------------------------------------ 689: the player's traps spared from a card that seeks
            // them
            R1Answer689("the opponent's 671: the player's spell and trap zones swept but for the face-up trap", 671,
                        [](EffectScenario&, const ScenarioResult&) {
                            R1TrapSpared689();
                            EXPECT_EQ(InGraveyard(1, 671), 1);
                            EXPECT_TRUE(Empty(1, kPileSpell));
                            EXPECT_EQ(IdAt(1, 7), kContinuousTrapId)
                                << "side 1's own trap: 671 takes only the player's";
                        }),
            R1Answer689("the opponent's 1061 sweeping both sides: its player's own traps go", 1061,
                        [](EffectScenario&, const ScenarioResult&) {
                            R1TrapSpared689();
                            for (int zone = kPileSpell; zone <= kPileField; ++zone)
                                EXPECT_TRUE(Empty(1, zone)) << "side 1 zone " << zone;
                            for (uint16_t id : {kEquipSpellId, kSetSpellId, kSetFieldSpellId, uint16_t{1061}})
                                EXPECT_EQ(InGraveyard(1, id), 1) << id;
                            EXPECT_EQ(InGraveyard(1, kContinuousTrapId), 1) << "side 1's own trap taken";
                            ExpectBystanderStats(1, kAttackerId, 1400, 1300, 0);
                            EXPECT_EQ(Hand(1), 0);
                        }),
            R1Computer(
                R1Answer689("the opponent's 1080 returning every other spell and trap card: 689 does not answer", 1080,
                            [](EffectScenario&, const ScenarioResult&) {
                                EXPECT_EQ(InHand(0, 689), 1) << "not used: returned with the rest";
                                EXPECT_EQ(InHand(0, kR1ContTrap), 1) << "the player's face-up trap not spared";
                                // 689, the face-up trap, and the fixture's set trap, continuous spell, 71 and
                                // field spell; the opponent's 324, set spell, continuous trap and set field spell.
                                EXPECT_EQ(Hand(0), 6);
                                EXPECT_EQ(Hand(1), 4);
                                EXPECT_EQ(InGraveyard(1, 1080), 1);
                                ExpectBystanderStats(0, kEquipHolderId, R1DataAtk(kEquipHolderId),
                                                     R1DataDef(kEquipHolderId), 0);
                                ExpectBystanderStats(1, kAttackerId, 1400, 1300, 0);
                                for (int side = 0; side < 2; ++side)
                                    for (int zone = kPileSpell; zone <= kPileField; ++zone)
                                        EXPECT_TRUE(Empty(side, zone)) << side << " " << zone;
                            }),
                3,
                [](Later when) {
                    // Seven cards in the player's hand in its next turn: the hand limit's discard at its end.
                    if (when == Later::YourNextTurn) {
                        Seen(Field::Hand, 0);
                        Seen(Field::Graveyard, 0);
                    }
                }),

            // ------------------------------------------------ 101 and 427: a trap (a spell) back from the graveyard
            R1BackFromGraveyard(101, "flipped: the player's graveyard trap back to the hand; the opponent's trap stays",
                                "Flip effect: it acts when it is turned face up, also by an attack that destroys it. "
                                "Returns the chosen trap card from your graveyard to your hand.",
                                kPlainTrap, kPlainSpell),
            R1BackFromGraveyard(427, "flipped: the player's graveyard spell back to the hand; the opponent's spell stays",
                                "Flip effect: it acts when it is turned face up, also by an attack that destroys it. "
                                "Returns the chosen spell card from your graveyard to your hand.",
                                kPlainSpell, kPlainTrap),

            // ------------------------------------------------ 337: 200 life points to a chosen player
            R1Gains337(true),
            R1Gains337(false),

            // ------------------------------------------------ 511: one of the player's monsters for 500 damage
            {"the player's token sent: 500 dealt",
             511,
             "Use its effect in your main phase while it is face up on the field. Send one of your monsters to the "
             "graveyard. Deals 500 damage to your opponent.",
             Use::Monster,
             [](ScenarioSetup& b) {
                 b.placed.back().state = kSlotCardMark;
                 WithDataCard(b, kR1Token).Put(MonsterAt(0, 1, kR1Token));
             },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(1, kPileMonster, 2), Point(0, kPileMonster, 1)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 1)) << "the player's token sent; the opponent's refused";
                 EXPECT_EQ(IdAt(1, 2), kTokenId);
                 EXPECT_EQ(Life(1), kStartLifePoints - 500);
             },
             After::Monster},

            {"the pointer on 511 itself: it sends itself, 500 dealt",
             511,
             "Send one of your monsters to the graveyard. Deals 500 damage to your opponent.",
             Use::Monster,
             [](ScenarioSetup& b) { b.placed.back().state = kSlotCardMark; },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({Point(0, kPileMonster, 0)})},
             [](EffectScenario&, const ScenarioResult&) {
                 EXPECT_TRUE(Empty(0, 0)) << "511 is one of the player's monsters";
                 EXPECT_EQ(InGraveyard(0, 511), 1);
                 EXPECT_EQ(Life(1), kStartLifePoints - 500);
             },
             After::Monster},

            // ------------------------------------------------ 428: the coin doubles or halves its ATK for the turn
            R1Coin428(true),
            R1Coin428(false),

            // ------------------------------------------------ 680 and 681: the summoned monster's DEF (ATK) at 500
            R1SummonAnswered(680, "DEF exactly 500: sent", {.atk = 1800, .def = 500}, true),
            R1SummonAnswered(680, "DEF 510: not answered", {.atk = 1800, .def = 510}, false),
            R1SummonAnswered(681, "ATK exactly 500: sent", {.atk = 500, .def = 1800}, true),
            R1SummonAnswered(681, "ATK 510: not answered", {.atk = 510, .def = 1800}, false),

            // ------------------------------------------------ 119: turned to defence by its player, it sends a monster
            R1ToDefence119(
                "the pointer on the opponent's face-down monster: it is sent too", {Point(1, kPileMonster, 0)},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_TRUE(Empty(1, 0));
                    EXPECT_EQ(InGraveyard(1, kPlain), 1);
                }),
            R1ToDefence119("the pointer on the player's own token (refused), then the opponent's",
                           {Point(0, kPileMonster, 1), Point(1, kPileMonster, 2)},
                           [](EffectScenario&, const ScenarioResult&) {
                               EXPECT_TRUE(Empty(1, 2)) << "the token reaches no pile";
                               EXPECT_EQ(IdAt(0, 1), kR1Token);
                           }),

            // ------------------------------------------------ 55, 56, 66: 277 tributed for the counters on its 71
            R1ByCounters(55, "two counters on the player's 71: its 277 tributed", 2, 0, 0, true),
            R1ByCounters(55, "one counter on each 71: not offered", 1, 1, 0, false),
            R1ByCounters(55, "one on the player's 71, two on the opponent's: not offered", 1, 2, 1, false),
            R1ByCounters(56, "four counters: 277 tributed", 4, 0, 0, true),
            R1ByCounters(56, "three counters: not offered", 3, 0, 0, false),
            R1ByCounters(66, "six counters: 277 tributed", 6, 0, 0, true),
            R1ByCounters(66, "five counters: not offered", 5, 0, 0, false),

            // ------------------------------------------------ 371 and 372 (370's words): once each time on the field
            R1OnceAgainstTwo(371),
            R1OnceAgainstTwo(372),

            // ------------------------------------------------ 1008: not while 1026 is face up
            R1NotOffered(
                "1026 face up on the opponent's side: not offered", 1008,
                "Usable only while {1026} is not face up on the field. Special summons the chosen monster from "
                "either player's graveyard to your side.",
                [](ScenarioSetup& b) {
                    WithDataCard(b, 1026);
                    // 1026 is a card of the spell and trap zones as the data makes it.
                    b.Put({.side = 1, .place = kPileSpell, .id = 1026});
                    b.Put(InPile(0, kPileHand, 1008));
                }),
};

const TestSupport::CardRowsRegistration kReaderOneRegistered{kReaderOneRows};

INSTANTIATE_TEST_SUITE_P(Cards, CatalogueReaderOne, ::testing::ValuesIn(kReaderOneRows), CaseName);

class ReaderOneAlone : public ResolveFixture {};

// Whether the fixture's attacker (side 1, face up in attack) may attack in its battle phase now.
bool R1TheirsMayAttack()
{
    const uint16_t turn = Duel().turnState;
    Duel().turnState = static_cast<uint16_t>((turn & ~0xFu) | 1 | 3 << 1);
    const bool may = Duel().CanAttackFrom(1, BystanderZone(1, kAttackerId), 1) != 0;
    Duel().turnState = turn;
    return may;
}

// 347 played among the bystanders: the opponent's monsters cannot attack in any of their turns
// while it stays; it is destroyed at the third of the opponent's end phases, and then they may.
TEST_F(ReaderOneAlone, Card347HoldsTheAttacksUntilItsThirdCounter)
{
    ScenarioSetup b;
    WithDataCard(b, 347);
    b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
    Decks(b, 8);
    b.Put(InPile(0, kPileHand, 347));
    PutBystanders(b, {});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    ASSERT_TRUE(R1TheirsMayAttack()) << "the premise: the attacker may attack before";
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileHand}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    const int zone = ZoneOf(0, 347);
    ASSERT_GE(zone, kPileSpell);
    for (int end = 1; end <= 3; ++end) {
        SCOPED_TRACE("the opponent's turn " + std::to_string(end));
        ASSERT_TRUE(EndTheTurn(s, 0));
        ASSERT_TRUE(StartTheTurn(s, 1));
        EXPECT_FALSE(R1TheirsMayAttack());
        ASSERT_TRUE(EndTheTurn(s, 1));
        EXPECT_EQ(IdAt(0, zone), end < 3 ? 347 : 0);
        ASSERT_TRUE(StartTheTurn(s, 0));
    }
    EXPECT_EQ(InGraveyard(0, 347), 1) << "destroyed at the third counter";
    EXPECT_TRUE(R1TheirsMayAttack());
}

// 964 used in the player's own turn: a card of the opponent's hand is banished and comes back to
// their hand in the standby phase of their fourth turn from then, not before.
TEST_F(ReaderOneAlone, Card964BringsTheCardBackInTheirFourthTurn)
{
    ScenarioSetup b;
    WithDataCard(b, 964);
    b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
    Decks(b, 10);
    b.Put(SetAt(0, kPileSpell, 964)).Put(InPile(1, kPileHand, kPlainSpell));
    PutBystanders(b, {});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileSpell}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    ASSERT_EQ(Hand(1), 0);
    ASSERT_EQ(InBanished(1, kPlainSpell), 1);
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE("the opponent's turn " + std::to_string(turn));
        ASSERT_TRUE(EndTheTurn(s, 0));
        ASSERT_TRUE(StartTheTurn(s, 1));
        // Each turn's draw is in the hand too.
        EXPECT_EQ(InHand(1, kPlainSpell), turn < 4 ? 0 : 1);
        EXPECT_EQ(InBanished(1, kPlainSpell), turn < 4 ? 1 : 0);
        EXPECT_EQ(Banished(1), turn < 4 ? 2 + 1 : 2);
        ASSERT_TRUE(EndTheTurn(s, 1));
        ASSERT_TRUE(StartTheTurn(s, 0));
    }
}

} // namespace Catalogue::Played::ReaderOne

namespace Catalogue::Played::ReaderOne {

// 615 flip summoned among the bystanders: halved through the opponent's turn and the player's
// next turn, doubled once that turn has ended, and so on through the turns after.
TEST_F(ReaderOneAlone, Card615IsHalvedThenDoubledFromTheEndOfTheNextTurn)
{
    ScenarioSetup b;
    WithDataCard(b, 615);
    b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
    Decks(b, 10);
    b.Put(MonsterAt(0, 0, 615, false, true));
    PutBystanders(b, {});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = FlipSummon(s, 615);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Atk(0, 0), 900);
    EXPECT_EQ(Def(0, 0), 650);
    ASSERT_TRUE(EndTheTurn(s, 0));
    ASSERT_TRUE(StartTheTurn(s, 1));
    EXPECT_EQ(Atk(0, 0), 900) << "the opponent's turn";
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    EXPECT_EQ(Atk(0, 0), 900) << "the player's next turn, before its end";
    ASSERT_TRUE(EndTheTurn(s, 0));
    EXPECT_EQ(Atk(0, 0), 3600) << "from the end of the player's next turn";
    EXPECT_EQ(Def(0, 0), 2600);
    ASSERT_TRUE(StartTheTurn(s, 1));
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    EXPECT_EQ(Atk(0, 0), 3600) << "and after";
    for (const R1Shown& m : kR1FaceUp)
        ExpectBystanderStats(m.side, m.id, m.atk, m.def, m.by); // untouched
}

// 82 flip summoned with a Sage of the opponent's face up: 200 at once, 200 more in each of the
// player's standby phases up to four counters, and nothing once 82 has left the field.
TEST_F(ReaderOneAlone, Card82CountsUpToFourThenStopsWhenItLeaves)
{
    ScenarioSetup b;
    WithDataCard(b, 82);
    b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
    Decks(b, 14);
    b.Monster(kR1Sage, {.atk = 1000, .def = 1000, .type = 2});
    b.Put(MonsterAt(1, 0, kR1Sage)).Put(MonsterAt(0, 0, 82, false, true));
    PutBystanders(b, {});
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ScenarioResult r = FlipSummon(s, 82);
    ASSERT_TRUE(r.settled) << r.dump;
    EXPECT_EQ(Atk(1, 0), 1200);
    for (int standby = 1; standby <= 5; ++standby) {
        SCOPED_TRACE("the player's standby phase " + std::to_string(standby));
        ASSERT_TRUE(EndTheTurn(s, 0));
        ASSERT_TRUE(StartTheTurn(s, 1));
        ASSERT_TRUE(EndTheTurn(s, 1));
        ASSERT_TRUE(StartTheTurn(s, 0));
        const int counters = standby < 4 ? standby : 4;
        EXPECT_EQ(Atk(1, 0), 1200 + 200 * counters);
        EXPECT_EQ(Def(1, 0), 1200 + 200 * counters);
        for (const R1Shown& m : kR1FaceUp)
            ExpectBystanderStats(m.side, m.id, m.atk, m.def, m.by); // no Sage among them
    }
    ASSERT_TRUE(SentByAnother(s, 0, 0, 1, 0).settled);
    EXPECT_EQ(InGraveyard(0, 82), 1);
    EXPECT_EQ(Atk(1, 0), 1000) << "82 gone: the Sage has its own numbers again";
    EXPECT_EQ(Def(1, 0), 1000);
}

// 660 used in the player's own turn: in the opponent's next three turns a drawn monster with 1500
// or more ATK goes to the graveyard (1500 in the third), one of 1490 stays; in their fourth turn a
// drawn 2000 stays.
TEST_F(ReaderOneAlone, Card660WatchesTheDrawsUntilTheirThirdTurnEnds)
{
    constexpr uint16_t kJust = 1646;  // 1500 ATK
    constexpr uint16_t kShort = 1647; // 1490 ATK
    ScenarioSetup b;
    WithDataCard(b, 660);
    b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
    b.Monster(kR1Moon, {.atk = 500, .def = 500, .attribute = 2});
    b.Monster(kJust, {.atk = 1500, .def = 500}).Monster(kShort, {.atk = 1490, .def = 500});
    b.Put(MonsterAt(0, 0, kR1Moon)).Put(SetAt(0, kPileSpell, 660));
    // Side 1 draws, turn by turn, 1000, 1490, 1500 (its third turn), and 2000 in its fourth turn.
    for (uint16_t id : {kPlain, kShort, kJust, kPlain3, kPlain, kPlain})
        b.Put(InPile(1, kPileDeck, id));
    for (int n = 0; n < 8; ++n)
        b.Put(InPile(0, kPileDeck, kPlain));
    PutBystanders(b, {});
    b.human.popupAnswers = {1, 1, 1};
    b.human.pointer = Cycle({Point(0, kPileMonster, 0)});
    // The computer answers for side 1 wherever it is asked.
    b.Computer(1);
    EffectScenario s(Table(), b);
    const RealContinuousEffects continuous;
    const ComputerRules computer;
    const ScenarioResult r = s.Activate({.side = 0, .place = kPileSpell}, 3000);
    ASSERT_TRUE(r.legal && r.settled) << r.dump;
    ASSERT_EQ(InGraveyard(0, kR1Moon), 1) << "the cost";
    const uint16_t drawn[4] = {kPlain, kShort, kJust, kPlain3};
    const bool sent[4] = {false, false, true, false};
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE("the opponent's turn " + std::to_string(turn + 1));
        ASSERT_TRUE(EndTheTurn(s, 0));
        const int before = InGraveyard(1, drawn[turn]);
        ASSERT_TRUE(StartTheTurn(s, 1));
        EXPECT_EQ(InGraveyard(1, drawn[turn]) - before, sent[turn] ? 1 : 0);
        EXPECT_EQ(InHand(1, drawn[turn]) > 0, !sent[turn]);
        ASSERT_TRUE(EndTheTurn(s, 1));
        ASSERT_TRUE(StartTheTurn(s, 0));
    }
}

// 964 against a hand of three: one card, and only one, is banished; which one changes with the
// duel's random numbers.
TEST_F(ReaderOneAlone, Card964TakesOneCardOfTheHandAtRandom)
{
    std::set<uint16_t> taken;
    for (uint32_t seed : {1u, 2654435769u, 0x12345678u, 0x0BADF00Du, 0x7FFFFFFFu, 0xC0FFEE11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ScenarioSetup b;
        WithDataCard(b, 964);
        b.Monster(kPlain).Monster(kPlain3, {.atk = 2000, .def = 500}).Spell(kPlainSpell).Trap(kPlainTrap);
        b.Put(SetAt(0, kPileSpell, 964));
        for (uint16_t id : {kPlainSpell, kPlainTrap, kPlain})
            b.Put(InPile(1, kPileHand, id));
        PutBystanders(b, {});
        EffectScenario s(Table(), b);
        Random::Srand(seed);
        const RealContinuousEffects continuous;
        const ScenarioResult r = s.Activate({.side = 0, .place = kPileSpell}, 3000);
        ASSERT_TRUE(r.legal && r.settled) << r.dump;
        ASSERT_EQ(Hand(1), 2);
        ASSERT_EQ(Banished(1), 2 + 1) << "the fixture's two and the card taken";
        for (uint16_t id : {kPlainSpell, kPlainTrap, kPlain})
            if (InHand(1, id) == 0)
                taken.insert(id);
    }
    EXPECT_GE(taken.size(), 2u) << "the same card every time";
}

} // namespace Catalogue::Played::ReaderOne
