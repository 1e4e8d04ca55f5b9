// Edges of six cards that earlier readings named and did not play, read by a reader who did not
// write their words, on the fixture's board of bystanders on both sides: 1146's later keeping
// cost, 1162 naming other names, 1157 and 1158 on the cards that bring their copies and shuffles,
// 1055 past its turn, 1099's later attackers and its leaving, 1081's chosen order. Where the board
// differs from the words the row asserts the board and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/duel_state.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::EdgesA {

using namespace TestSupport;

class CardEdgesReadByEdgesA : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardEdgesReadByEdgesA, DoesWhatItsWordsSay) { Play(GetParam()); }

// ---------------------------------------------------------------- 1146: what keeps it

constexpr const char* k1146Words = "Name a monster type: monsters of that type cannot attack while it stays; in your "
                                   "standby phase, send one of your monsters to the graveyard to keep it, or it is "
                                   "destroyed.";
// The popup's fifth type, which no monster of these boards is of.
constexpr uint16_t kEA1146Type = 5;

// 1146 set in zone 5, used in its player's main phase naming a type; its player's next standby
// phase asks for a monster, answered yes, the pointer going round the places given.
Row EA1146(const char* name, std::function<void(ScenarioSetup&)> board, std::vector<PointerFrame> pointer,
           LaterCheck kept)
{
    Row r{name,
          1146,
          k1146Words,
          Use::SetTrap,
          [own = std::move(board)](ScenarioSetup& b) {
              Decks(b, 2);
              own(b);
          },
          {.popupAnswers = {kEA1146Type, 1}, .pointer = Cycle(pointer)},
          [](EffectScenario&, const ScenarioResult&) {},
          After::Stays};
    r.later = std::move(kept);
    return r;
}

// Its player's next standby phase has kept it (or not).
void EA1146Kept(bool kept)
{
    EXPECT_EQ(ZonesHolding(0, 1146), kept ? 1 : 0);
    EXPECT_EQ(InGraveyard(0, 1146), kept ? 0 : 1);
}

Row EA1146OwnMonsterSent()
{
    return EA1146(
        "kept: its player's monster sent, the opponent's stays",
        [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(1, 0, kPlain2)); },
        // Mostly over the opponent's monster: the pick meets it first and refuses it.
        {Point(1, kPileMonster, 0), Point(1, kPileMonster, 0), Point(1, kPileMonster, 0), Point(1, kPileMonster, 0),
         Point(0, kPileMonster, 0)},
        [](Later when) {
            if (when != Later::YourNextTurn)
                return;
            EA1146Kept(true);
            EXPECT_EQ(InGraveyard(0, kPlain), 1) << "sent to keep it";
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_EQ(IdAt(1, 0), kPlain2) << "the opponent's monster is not taken";
        });
}

// Its player holds no monster, the opponent several: nothing can keep it.
Row EA1146NoOwnMonster()
{
    return Leaving(kFaceDown | kEquipMonster, "its player must hold no monster, and these two are its player's",
                   EA1146(
                       "no monster of its player: destroyed unasked, the opponent's monsters stay",
                       [](ScenarioSetup& b) { b.Put(MonsterAt(1, 0, kPlain2)); }, {Point(1, kPileMonster, 0)},
                       [](Later when) {
                           if (when == Later::YourNextTurn)
                               EA1146Kept(false);
                       }));
}

// Its player's only monster is the face-down bystander (277 left out): it keeps it.
Row EA1146FaceDownSent()
{
    return Leaving(kEquipMonster, "277 would be a second monster of its player; the face-down one is to be the only",
                   EA1146(
                       "its player's only monster face down: sent, it keeps it", [](ScenarioSetup&) {},
                       {Point(0, kPileMonster, 4)},
                       [](Later when) {
                           if (when != Later::YourNextTurn)
                               return;
                           EA1146Kept(true);
                           EXPECT_EQ(InGraveyard(0, Bystanders::kFaceDownId), 1);
                           EXPECT_EQ(MonstersOf(0), 0);
                       }));
}

// Its player's only monster is one that is no card (1921): sent, it keeps it, and no graveyard
// gets it.
Row EA1146TokenSent()
{
    return Leaving(
        kFaceDown | kEquipMonster, "these are its player's monsters; the one that is no card is to be the only",
        EA1146(
            "its player's only monster is no card: it goes, reaching no graveyard, and keeps it",
            [](ScenarioSetup& b) { WithDataCard(b, 1921).Put(MonsterAt(0, 0, 1921)); }, {Point(0, kPileMonster, 0)},
            [](Later when) {
                if (when != Later::YourNextTurn)
                    return;
                EA1146Kept(true);
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(InGraveyard(0, 1921), 0);
                EXPECT_EQ(OwnGraveyard(0), 0);
            }));
}

// The opponent's face-up 1418 (no monster can be given up for a cost): its player's monster cannot
// keep it, and it is destroyed unasked.
Row EA1146Under1418()
{
    return EA1146(
        "no monster can be given up while 1418 is face up: destroyed unasked",
        [](ScenarioSetup& b) {
            WithDataCard(b, 1418).Put({.side = 1, .place = kPileSpell, .id = 1418});
            b.Put(MonsterAt(0, 0, kPlain));
        },
        {Point(0, kPileMonster, 0)},
        [](Later when) {
            if (when != Later::YourNextTurn)
                return;
            EA1146Kept(false);
            EXPECT_EQ(IdAt(0, 0), kPlain);
        });
}

// ---------------------------------------------------------------- 1162: the names taken

constexpr const char* k1162Words =
    "Name a card: while this card stays, the cards of that name are negated (a monster of "
    "that name can neither attack nor change its battle position), and none of them can be "
    "used, summoned or set from the hand; the copies already on the field as it takes effect "
    "are not affected.";

// The name 1162 took, as it keeps it beside itself; 0 for none.
uint16_t EA1162Named()
{
    const int zone = ZoneOf(0, 1162);
    if (zone < 0)
        return 0;
    const FieldSlot& slot = Duel().Slot(0, zone);
    for (int i = 0; i < slot.modCount && i < kModifierCapacity; ++i)
        if ((slot.modKind[i] & 0xF) == 9)
            return static_cast<uint16_t>(CardIdFromIndex(slot.modSource[i]));
    return 0;
}

constexpr uint16_t kEAOfferActivate = 1u << kActionActivate;
constexpr uint16_t kEAOfferSummonOrSet = 1u << kActionSummon | 1u << kActionSet;

// The action menu's offer for side 0's card at a place (the hand's first card for the hand).
uint16_t EAOfferAt(int place)
{
    const CardEntry e = place == kPileHand ? Duel().Player(0).hand[0] : Duel().Slot(0, place).card;
    return MenuOffer(CardIndexOf(e), place);
}

// 1162 used from the hand; the popups' answers name the list (spells, traps, or the monsters'
// second question), the pick the name in it. The row's check reads the name taken first.
Row EA1162(const char* name, uint16_t named, HumanScript human, std::function<void(ScenarioSetup&)> board,
           std::function<void(EffectScenario&)> check)
{
    return {name,
            1162,
            k1162Words,
            Use::Hand,
            std::move(board),
            std::move(human),
            [named, check = std::move(check)](EffectScenario& s, const ScenarioResult&) {
                ASSERT_EQ(EA1162Named(), named) << "the name taken";
                check(s);
            },
            After::Stays};
}

// A trap's name: the opponent's face-up 1152 (a bystander: the turn player plays with their hand
// shown), the player's copy set face down, and one in its hand. The set trap bystander is left out:
// its zone is the one the hand's copy could be set in.
Row EA1162Trap()
{
    Row r = EA1162(
        "a trap named: the copies on the field act and can be used, the hand's set only once it has gone",
        Bystanders::kContinuousTrapId, {.popupAnswers = {1, 2}, .picks = {{0}}},
        [](ScenarioSetup& b) {
            WithDataCard(b, Bystanders::kContinuousTrapId)
                .Put(InPile(0, kPileHand, Bystanders::kContinuousTrapId))
                .Put(SetAt(0, 6, Bystanders::kContinuousTrapId));
        },
        [](EffectScenario& s) {
            EXPECT_EQ(Duel().HandMustBeRevealed(0), 1) << "the opponent's face-up copy still shows the hand";
            EXPECT_EQ(Duel().Slot(1, BystanderZone(1, Bystanders::kContinuousTrapId)).flags & kZoneSuppressed, 0u);
            EXPECT_NE(EAOfferAt(6) & kEAOfferActivate, 0) << "the set copy can still be used";
            EXPECT_EQ(EAOfferAt(kPileHand), 0) << "the hand's copy cannot be set";
            EXPECT_GE(Duel().FirstFreeSpellZone(0), 0) << "though a zone is free";
            // "while this card stays": the opponent's monster's effect sends 1162 away.
            const int zone = ZoneOf(0, 1162);
            SentByAnother(s, 0, zone, 1, BystanderZone(1, Bystanders::kDefenderId));
            EXPECT_TRUE(Empty(0, zone));
            EXPECT_EQ(InGraveyard(0, 1162), 1);
            EXPECT_NE(EAOfferAt(kPileHand) & 1u << kActionSet, 0) << "1162 gone, the hand's copy can be set";
        });
    r.after = After::Graveyard;
    return Leaving(kSetTrap, "its zone is the free one the named card of the hand could be set in", r);
}

// A monster's name: 1112 (its effect doubles its ATK) face up on both sides, set face down on the
// player's side in an earlier turn, in its hand and on top of its deck. The player's face-up copy
// is used after the naming: its ATK doubles, and the end phase destroys it as its words say.
Row EA1162Monster()
{
    Row r = EA1162(
        "a monster named: the field's copies used and flipped as before, the hand's and the drawn one not summoned",
        1112, {.popupAnswers = {1, 3, 1}, .picks = {{1}}},
        [](ScenarioSetup& b) {
            WithDataCard(b, 1112)
                .Put(InPile(0, kPileHand, 1112))
                .Put(MonsterAt(0, 0, 1112))
                .Put(MonsterAt(1, 0, 1112))
                .Put(MonsterAt(0, 1, 1112, false, true))
                .Put(InPile(0, kPileDeck, 1112));
            Decks(b, 2);
        },
        [](EffectScenario& s) {
            EXPECT_EQ(EAOfferAt(kPileHand) & kEAOfferSummonOrSet, 0) << "the hand's copy";
            Duel().Slot(0, 1).flags &= ~kZonePositionLocked;
            EXPECT_NE(EAOfferAt(1) & 1u << kActionFlipSummon, 0) << "the set copy can be flip summoned";
            Duel().Slot(0, 1).flags |= kZonePositionLocked;
            ASSERT_NE(EAOfferAt(0) & kEAOfferActivate, 0) << "the face-up copy's effect is offered";
            const ScenarioResult used = s.Activate({.side = 0, .place = 0}, 3000);
            ASSERT_TRUE(used.legal && used.settled) << used.dump;
            EXPECT_EQ(Atk(0, 0), 2 * DataCard(1112).monster.atk) << "its effect acts: not negated";
        });
    r.later = [](Later when) {
        if (when == Later::EndOfTurn) {
            EXPECT_TRUE(Empty(0, 0)) << "its own words: destroyed in this turn's end phase";
            EXPECT_EQ(InGraveyard(0, 1112), 1);
        }
        if (when == Later::YourNextTurn) {
            EXPECT_EQ(InHand(0, 1112), 2) << "the deck's copy drawn";
            EXPECT_EQ(EAOfferAt(kPileHand) & kEAOfferSummonOrSet, 0);
        }
    };
    return r;
}

// 1112 named while a copy lies in the player's graveyard; 1008 then special summons it to the
// player's side: come onto the field later, it is negated (its effect is not offered).
Row EA1162ComesLater()
{
    Row r = EA1162(
        "a monster named, brought onto the field later: negated, and it can neither attack nor change its position",
        1112, {.popupAnswers = {1, 3, 1, 1, 1}, .picks = {{1}, {1}}},
        [](ScenarioSetup& b) {
            WithDataCard(b, 1112).Put(InPile(0, kPileGraveyard, 1112));
            WithDataCard(b, 1008).Put(InPile(0, kPileHand, 1008));
        },
        [](EffectScenario& s) {
            ASSERT_NE(EAOfferAt(kPileHand) & kEAOfferActivate, 0) << "1008 offered";
            const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
            ASSERT_TRUE(used.legal && used.settled) << used.dump;
            const int zone = ZoneOf(0, 1112);
            ASSERT_GE(zone, 0) << "1008 brought 1112 back";
            EXPECT_TRUE(FaceUp(0, zone));
            EXPECT_EQ(InGraveyard(0, 1112), 0);
            EXPECT_EQ(InGraveyard(0, 1008), 1);
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(EAOfferAt(zone) & kEAOfferActivate, 0) << "its effect is not offered: negated";
        });
    // In its player's next turn it may neither use its effect nor change its position nor attack,
    // which the words do not say, while the bystander 277 beside it may.
    r.later = [](Later when) {
        if (when != Later::YourNextTurn)
            return;
        const int zone = ZoneOf(0, 1112);
        ASSERT_GE(zone, 0);
        ToPhase(2);
        EXPECT_EQ(EAOfferAt(zone), 0) << "no change of position offered either";
        EXPECT_NE(EAOfferAt(BystanderZone(0, Bystanders::kEquipHolderId)) & 1u << kActionToDefence, 0) << "277 may";
        EXPECT_FALSE(AttackOffered(zone)) << "nor an attack";
        EXPECT_TRUE(AttackOffered(BystanderZone(0, Bystanders::kEquipHolderId))) << "277 may attack";
    };
    return r;
}

// ---------------------------------------------------------------- 1081: the order chosen

constexpr const char* k1081Words =
    "Put five cards of your deck on top in the order you choose; your opponent picks one of "
    "the top five for your hand, then the top four go to the graveyard and your deck is "
    "shuffled.";

// The player's own deck, top first: seven monsters of distinct names above the bystanders' three.
constexpr uint16_t kEA1081Deck[] = {1600, 1601, 1602, 1603, 1604, 1605, 1606};

std::vector<uint16_t> EAPile(const CardEntry* entries, int count)
{
    std::vector<uint16_t> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(entries[i]))));
    return ids;
}

// Five picked out of order from the deck's seven, the computer picking for the opponent: the
// pick is one of the five, the other four reach the graveyard in the order chosen (the first
// chosen, the top card, first), and the cards left are shuffled, which the words do not say. The
// duel screen's list takes exactly five picks (no fewer): "up to five" is not what a player meets.
Row EA1081Order()
{
    Row r{"five chosen out of order: the four sent in that order, the rest of the deck shuffled",
          1081,
          k1081Words,
          Use::Hand,
          [](ScenarioSetup& b) {
              for (uint16_t id : kEA1081Deck)
                  b.Monster(id).Put(InPile(0, kPileDeck, id));
          },
          {.picks = {{6, 4, 2, 0, 5}}},
          [](EffectScenario&, const ScenarioResult&) {
              using namespace Bystanders;
              const std::vector<uint16_t> chosen = {1606, 1604, 1602, 1600, 1605};
              const DuelPlayerState& p = Duel().Player(0);
              ASSERT_EQ(Hand(0), 1);
              const uint16_t picked = EAPile(p.hand, p.handCount).front();
              EXPECT_EQ(picked, 1602) << "the computer's pick for the opponent, one of the five";
              std::vector<uint16_t> sent = {kGraveyardId};
              for (uint16_t id : chosen)
                  if (id != picked)
                      sent.push_back(id);
              sent.push_back(1081);
              EXPECT_EQ(Graveyard(0), 6);
              EXPECT_EQ(EAPile(p.graveyard, p.graveyardCount), sent) << "the four in the order chosen, then 1081";
              EXPECT_EQ(Deck(0), 5);
              std::vector<uint16_t> left = EAPile(p.deck, p.deckCount);
              const std::vector<uint16_t> unshuffled = {1601, 1603, kDeckIds[0], kDeckIds[1], kDeckIds[2]};
              EXPECT_NE(left, unshuffled) << "the cards left are shuffled";
              std::ranges::sort(left);
              std::vector<uint16_t> same = unshuffled;
              std::ranges::sort(same);
              EXPECT_EQ(left, same) << "the cards not chosen stay in the deck";
          }};
    r.computer = 1;
    return r;
}

// ---------------------------------------------------------------- 1099 and 1055: the opponent's later battles

// A trap set in the player's zone 5 since an earlier turn answers the first attack of the
// opponent's battle phase, the computer declaring: their 2000 ATK monster in zone 0 and 1500 ATK
// one in zone 1, the row's board adding its own cards. Their attacking bystanders (and the ones
// the row names) are left out: the row's attackers are its own.
Row EATheirBattleRow(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> own,
                     std::function<void(EffectScenario&, const ScenarioResult&)> check, uint32_t without,
                     const char* why)
{
    Row r = EventRow(
        name, card, words,
        [card, own = std::move(own)](ScenarioSetup& b) {
            WithDataCard(b, card).Put(SetAt(0, kPileSpell, card));
            b.Put(MonsterAt(1, 0, kPlain3)).Put(MonsterAt(1, 1, kPlain2)).Turn(1, 3);
            own(b);
            Decks(b, 3);
        },
        {.popupAnswers = {1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))}, std::move(check),
        [](EffectScenario& s) { return ComputerBattlePhase(s, 1); }, 1);
    return Leaving(kAttacker | kEquipSpell | kToken | without, why, r);
}

// From the opponent's battle phase: the player's whole turn, then the opponent's next battle
// phase, the computer declaring; each turn's draw read.
void EAToTheirNextBattle(EffectScenario& s)
{
    ASSERT_TRUE(EndTheTurn(s, 1));
    ASSERT_TRUE(StartTheTurn(s, 0));
    ASSERT_TRUE(EndTheTurn(s, 0));
    ASSERT_TRUE(StartTheTurn(s, 1));
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(Hand(side), 1) << "each turn's draw";
        EXPECT_EQ(OwnDeck(side), 2);
    }
    BattleSeq::SetStep(kBattleStepOpen);
    const ScenarioResult again = ComputerBattlePhase(s, 1);
    ASSERT_TRUE(again.settled) << again.dump;
}

constexpr const char* k1099Words = "The attacking monster's ATK is halved while this card stays on the field; while it "
                                   "stays face up, so is the ATK of every monster of your opponent that attacks later.";
constexpr uint16_t kEA1099Stone = 1603; // the opponent's Stone monster, 1200/1000, barred by 1352 at first

// The opponent's monsters and a Stone monster of theirs (which the player's face-up 1352, a
// bystander, bars from attacking) face the player, who holds no monster: 1099 answers the first
// direct attack. Then 1352 is sent away, the player's turn passes (its standby phase takes the
// 2000), and in the opponent's next battle the Stone monster attacks for the first time, halved as
// it attacks; the two halved before stay halved once. In the player's next standby phase 1900
// life points cannot pay the 2000: 1099 is destroyed unasked, and every ATK it halved is whole.
Row EA1099LaterAttackers()
{
    Row r = EATheirBattleRow(
        "a monster first attacking in a later turn halved; all whole again once it leaves", 1099, k1099Words,
        [](ScenarioSetup& b) {
            b.Monster(kEA1099Stone, {.atk = 1200, .def = 1000, .type = TypeNamed("Stone")});
            b.Put(MonsterAt(1, 2, kEA1099Stone));
        },
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileSpell), 1099);
            EXPECT_EQ(Atk(1, 0), 1000) << "the attacker it answered";
            EXPECT_EQ(Atk(1, 1), 750) << "the next attacker of the battle";
            EXPECT_EQ(Atk(1, 2), 1200) << "barred by 1352, it did not attack";
            EXPECT_EQ(Life(0), kStartLifePoints - 1000 - 750);
            const int barring = BystanderZone(0, Bystanders::kContinuousSpellId);
            SentByAnother(s, 0, barring, 1, 0);
            EXPECT_TRUE(Empty(0, barring));
            EXPECT_EQ(InGraveyard(0, Bystanders::kContinuousSpellId), 1);
            EAToTheirNextBattle(s);
            EXPECT_EQ(Atk(1, 2), 600) << "halved as it attacks, a turn later";
            EXPECT_EQ(Atk(1, 0), 1000) << "halved once, not again";
            EXPECT_EQ(Atk(1, 1), 750);
            EXPECT_EQ(Life(0), kStartLifePoints - 1750 - 2000 - (1000 + 750 + 600)) << "its 2000 paid to keep it";
        },
        kFaceDown | kEquipMonster,
        "the row's attackers are its own, and the player holds no monster: every attack is direct");
    r.later = [](Later when) {
        if (when != Later::NextTurn)
            return;
        EXPECT_EQ(InGraveyard(0, 1099), 1) << "1900 cannot pay 2000: destroyed unasked";
        EXPECT_TRUE(Empty(0, kPileSpell));
        EXPECT_EQ(Atk(1, 0), 2000) << "whole again";
        EXPECT_EQ(Atk(1, 1), 1500);
        EXPECT_EQ(Atk(1, 2), 1200);
    };
    return r;
}

constexpr const char* k1055Words =
    "Until the end of the turn, your monsters are not destroyed in battle and you take no battle damage.";

// The opponent's monsters face the player's 1000 ATK one and the bystanders 277 (0 ATK with 71)
// and the face-down 40: 1055 answers the first attack, and nothing of the player's is destroyed
// or damaged. In the opponent's next battle the same attacks destroy and damage again.
Row EA1055NextTurn()
{
    return EATheirBattleRow(
        "the opponent's next battle destroys and damages again", 1055, k1055Words,
        [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, kPlain)); },
        [](EffectScenario& s, const ScenarioResult& r) {
            using namespace Bystanders;
            EXPECT_NE(Logged(r, CmdAttackMonster), nullptr) << "the opponent attacked";
            EXPECT_EQ(InGraveyard(0, 1055), 1);
            EXPECT_TRUE(Empty(0, kPileSpell));
            EXPECT_EQ(Life(0), kStartLifePoints) << "no battle damage";
            EXPECT_EQ(IdAt(0, 0), kPlain) << "not destroyed";
            const int holder = BystanderZone(0, kEquipHolderId), equip = BystanderZone(0, kEquipMonsterId);
            ASSERT_GE(holder, 0) << "277 not destroyed";
            EAToTheirNextBattle(s);
            EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1000) - 1500) << "the battle damage is taken again";
            EXPECT_TRUE(Empty(0, 0)) << "destroyed in battle again";
            EXPECT_TRUE(Empty(0, holder));
            EXPECT_TRUE(Empty(0, equip)) << "71 with its 277";
            for (uint16_t id : {kPlain, kEquipHolderId, kEquipMonsterId})
                EXPECT_EQ(InGraveyard(0, id), 1) << id;
            EXPECT_EQ(Life(1), kStartLifePoints);
        },
        0, "the row's attackers are its own");
}

// ---------------------------------------------------------------- 1157 and 1158: the copies, the decks

constexpr const char* k1157Words = "Shows and banishes the target face-down monster; a flip monster's copies in both "
                                   "decks are banished too, each player is shown the other's deck, and both decks are "
                                   "shuffled.";
constexpr const char* k1158Words = "Shows and banishes the target face-down card of the spell and trap zones or the "
                                   "field zones; a trap's copies in both decks are banished too, each player is shown "
                                   "the other's deck, and both decks are shuffled.";
// A flip monster whose flip effect sends the opponent's face-up level 4 monsters to the graveyard.
constexpr uint16_t kEAFlip = 1338;

// Each side's deck, top first, the bystanders' three at the bottom.
std::vector<uint16_t> EADeck(int side)
{
    const DuelPlayerState& p = Duel().Player(side);
    return EAPile(p.deck, p.deckCount);
}

// 1157 used from the hand at the card the pointer rests on; the opponent is the computer.
Row EA1157(const char* name, uint16_t card, int side, int zone, std::function<void(ScenarioSetup&)> board,
           std::function<void(EffectScenario&)> check)
{
    Row r{name,
          card,
          card == 1157 ? k1157Words : k1158Words,
          Use::Hand,
          std::move(board),
          {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(side, zone))},
          [check = std::move(check)](EffectScenario& s, const ScenarioResult&) { check(s); }};
    r.computer = 1;
    return r;
}

Row EA1157FlipMonster()
{
    return EA1157(
        "the opponent's flip monster: no flip effect, its deck copies go, the hand's stays, both decks shuffled", 1157,
        1, 0,
        [](ScenarioSetup& b) {
            // A face-up copy of the player's stays too.
            WithDataCard(b, kEAFlip).Put(MonsterAt(1, 0, kEAFlip, false, true)).Put(MonsterAt(0, 0, kPlain));
            b.Put(MonsterAt(0, 1, kEAFlip));
            for (uint16_t id : {kPlain, kEAFlip, kPlain2, kPlain3})
                b.Put(InPile(0, kPileDeck, id));
            for (uint16_t id : {kPlain2, kEAFlip, kPlain, kPlain3})
                b.Put(InPile(1, kPileDeck, id));
            b.Put(InPile(1, kPileHand, kEAFlip)).Put(InPile(0, kPileGraveyard, kEAFlip));
        },
        [](EffectScenario& s) {
            using namespace Bystanders;
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InBanished(1, kEAFlip), 2) << "the target and the copy of their deck";
            EXPECT_EQ(InBanished(0, kEAFlip), 1) << "the copy of the player's deck";
            EXPECT_EQ(Banished(0), 3);
            EXPECT_EQ(Banished(1), 4);
            EXPECT_EQ(InHand(1, kEAFlip), 1) << "a hand's copy stays";
            EXPECT_EQ(IdAt(0, 1), kEAFlip) << "a face-up copy stays";
            EXPECT_EQ(IdAt(0, 0), kPlain) << "shown face up, it started no flip effect";
            EXPECT_EQ(Deck(0), 6);
            EXPECT_EQ(Deck(1), 6);
            const std::vector<uint16_t> mine = {kPlain, kPlain2, kPlain3, kDeckIds[0], kDeckIds[1], kDeckIds[2]};
            const std::vector<uint16_t> theirs = {kPlain2, kPlain, kPlain3, kDeckIds[0], kDeckIds[1], kDeckIds[2]};
            EXPECT_NE(EADeck(0), mine) << "shuffled";
            EXPECT_NE(EADeck(1), theirs) << "shuffled";
            // The player looks at the opponent's six; the computer looks at nothing.
            EXPECT_EQ(s.Answers().selections, (std::vector<std::pair<int, int>>{{2, 6}}));
        });
}

// The player's own face-down monster (the bystander 40, no flip monster) as the target.
Row EA1157OwnMonster()
{
    return EA1157(
        "the player's own face-down monster: banished alone, the decks keep their order", 1157, 0, 3,
        [](ScenarioSetup& b) { b.Put(InPile(0, kPileDeck, Bystanders::kFaceDownId)); },
        [](EffectScenario& s) {
            using namespace Bystanders;
            ASSERT_EQ(BystanderZone(0, kFaceDownId), -1) << "it left zone 3";
            EXPECT_TRUE(Empty(0, 3));
            EXPECT_EQ(InBanished(0, kFaceDownId), 1);
            EXPECT_EQ(InDeck(0, kFaceDownId), 1) << "a copy of no flip monster stays";
            EXPECT_EQ(EADeck(0), (std::vector<uint16_t>{kFaceDownId, kDeckIds[0], kDeckIds[1], kDeckIds[2]}));
            EXPECT_TRUE(s.Answers().selections.empty()) << "no deck shown";
        });
}

// 1158 at the opponent's set spell (a bystander), a copy in each deck: it alone is banished.
Row EA1158SetSpell()
{
    return EA1157(
        "1158 at a set spell: banished alone, its deck copies stay, the decks keep their order", 1158, 1,
        kPileSpell + 3,
        [](ScenarioSetup& b) {
            using namespace Bystanders;
            WithDataCard(b, kSetSpellId).Put(InPile(0, kPileDeck, kSetSpellId)).Put(InPile(1, kPileDeck, kSetSpellId));
        },
        [](EffectScenario& s) {
            using namespace Bystanders;
            EXPECT_EQ(BystanderZone(1, kSetSpellId), -1);
            EXPECT_TRUE(Empty(1, kPileSpell + 3));
            EXPECT_EQ(InBanished(1, kSetSpellId), 1);
            for (int side = 0; side < 2; ++side) {
                EXPECT_EQ(InDeck(side, kSetSpellId), 1);
                EXPECT_EQ(EADeck(side), (std::vector<uint16_t>{kSetSpellId, kDeckIds[0], kDeckIds[1], kDeckIds[2]}));
            }
            EXPECT_TRUE(s.Answers().selections.empty()) << "no deck shown";
        });
}

const Row kEARows[] = {
    // 1146: what keeps it.
    EA1146OwnMonsterSent(),
    EA1146NoOwnMonster(),
    EA1146FaceDownSent(),
    EA1146TokenSent(),
    EA1146Under1418(),
    // 1162: the names taken.
    EA1162Trap(),
    EA1162Monster(),
    EA1162ComesLater(),
    // 1081, 1099, 1055, 1157 and 1158.
    EA1081Order(),
    EA1099LaterAttackers(),
    EA1055NextTurn(),
    EA1157FlipMonster(),
    EA1157OwnMonster(),
    EA1158SetSpell(),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardEdgesReadByEdgesA, ::testing::ValuesIn(kEARows), CaseName);

} // namespace Catalogue::Played::EdgesA
