// Effect cards of ids below 650 read once more by a reader who did not write their words, each on a
// board full of cards the words do not name, on both sides: monsters face up in attack and in
// defence and face down, a monster card standing as an equip (71 on 277), an equip spell on a
// monster, set and face-up spells and traps, a face-up and a set field spell, a monster that is no
// card, decks in a known order, graveyards and banished cards. A change to any of them that the
// row does not read fails the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "board_watch.h"
#include "catalogue_fixture.h"
#include "datagen/dialog_texts.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/duel_state.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderFour {

using namespace TestSupport;

class CardsReadByReaderFour : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderFour, DoesWhatItsWordsSay) { Play(GetParam()); }

using namespace Bystanders;

// Where the fixture's bystanders stand on these boards: the highest free zones, the rows' own
// cards taking the lowest.
constexpr int kAttackerZone = 4; // side 1: 226, an Engine carrying 324
constexpr int kDefenderZone = 3; // side 1: 449
constexpr int kHolderZone = 4;   // side 0: 277, carrying 71
constexpr int kFaceDownZone = 3; // side 0: 40
constexpr int kSetZone = 8;      // side 0's set trap, side 1's set spell
// The fixture's monsters of the player's side, and the opponent's cards of the spell and trap
// zones and field zone.
constexpr uint32_t kOwnMonsters = kEquipMonster | kFaceDown;
constexpr uint32_t kTheirSpellZones = kEquipSpell | kSetSpell | kContinuousTrap | kSetFieldSpell;

// The rows' own deck of monsters at the searches' edges: 1500 ATK and 1510 DEF, 1510 ATK and 1500
// DEF, and 1000/2000, from the top down.
constexpr uint16_t kR4Deck[3] = {1695, 1696, 1697};
ScenarioSetup& R4EdgeDeck(ScenarioSetup& b)
{
    b.Monster(kR4Deck[0], {.atk = 1500, .def = 1510})
        .Monster(kR4Deck[1], {.atk = 1510, .def = 1500})
        .Monster(kR4Deck[2], {.atk = 1000, .def = 2000});
    for (uint16_t id : kR4Deck)
        b.Put(InPile(0, kPileDeck, id));
    return b;
}
constexpr const char* kEdgeDeck = "the row's deck holds the monsters at the search's edges; the bystanders' deck "
                                  "monsters are all within them";
constexpr uint16_t kR4Field = 1692; // a field spell that does nothing by itself
constexpr int kR4Husk = 15;
// The player's monster zones 1 and 2 held by its own monsters: with the bystanders in 3 and 4,
// every monster zone but 0 is held.
ScenarioSetup& R4ZonesHeld(ScenarioSetup& b) { return b.Put(MonsterAt(0, 1, kPlain)).Put(MonsterAt(0, 2, kPlain)); }
// A face-down monster of the opponent's (a Sun monster of the first type) in zone 1: no target.
ScenarioSetup& R4TheirFaceDown(ScenarioSetup& b) { return b.Put(MonsterAt(1, 1, kPlain, false, true)); }
// A card of the opponent's, as the one that acts on the player's cards.
ChainLink R4TheirCard() { return DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, kAttackerZone).card)); }

// The rows' own monsters of a type: 1000/1000.
constexpr uint16_t kR4Typed = 1689;
// A monster of the type face up in attack in zone 0 of both sides, and face down in zone 0 of
// neither (the bystanders' face-down monster is of no type a field spell here names).
std::function<void(ScenarioSetup&)> R4TypedOnBothSides(int type, bool theirFieldUp = false)
{
    return [type, theirFieldUp](ScenarioSetup& b) {
        b.Monster(kR4Typed, {.atk = 1000, .def = 1000, .type = type});
        b.Put(MonsterAt(0, 0, kR4Typed)).Put(MonsterAt(1, 0, kR4Typed));
        if (theirFieldUp)
            b.Put({.side = 1, .place = kPileField, .id = kR4Field});
    };
}

// A field spell of the data played from the hand among the bystanders: the player's own face-up
// field card is destroyed, the typed monsters of both sides gain `gain`, and the opponent's field
// card goes only when it is face up.
Row R4FieldSpell(uint16_t card, const char* words, int type, bool theirFieldUp)
{
    // Where the card is one of the bystanders' field spells itself, the row's own field card stands
    // in its place: the row reads the copy it plays.
    const bool ownField = card == kFieldSpellId;
    const uint16_t mine = ownField ? kR4Field : kFieldSpellId;
    // The opponent's set copy of the card itself stays set and makes no terrain: the played card makes it.
    const uint16_t theirSet = kSetFieldSpellId;
    Row r{theirFieldUp ? "the opponent's face-up field card goes; the typed monsters of both sides gain"
                       : "the opponent's set field card stays; the typed monsters of both sides gain",
          card,
          words,
          Use::Hand,
          [type, theirFieldUp, ownField](ScenarioSetup& b) {
              R4TypedOnBothSides(type, theirFieldUp)(b);
              b.Spell(kR4Field, 2);
              if (ownField)
                  b.Put({.place = kPileField, .id = kR4Field});
          },
          {},
          [card, theirFieldUp, mine, theirSet](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(IdAt(0, kPileField), card);
              EXPECT_EQ(InGraveyard(0, mine), 1) << "the player's own field card";
              if (theirFieldUp) {
                  EXPECT_TRUE(Empty(1, kPileField)) << "the opponent's face-up field card";
                  EXPECT_EQ(InGraveyard(1, kR4Field), 1);
              } else {
                  EXPECT_EQ(IdAt(1, kPileField), theirSet) << "set: it stays";
              }
              for (int side = 0; side < 2; ++side) {
                  EXPECT_EQ(Atk(side, 0), 1200) << "the typed monster, side " << side;
                  EXPECT_EQ(Def(side, 0), 1200);
              }
          },
          After::Stays};
    if (ownField)
        r = Leaving(kFieldSpell, "the bystanders' field spell is the card itself", r);
    // The opponent's field card face up is the row's own: the fixture's is set.
    if (theirFieldUp)
        r = Leaving(kSetFieldSpell, "the row's case is the opponent's face-up field card", r);
    return r;
}

// The pointer over the player's monster in zone 0, confirming: the change to defence the menu
// offers a face-up attacking monster.
HumanScript R4OverZoneZero(std::vector<PointerFrame> then = {})
{
    std::vector<PointerFrame> frames(4, Point(0, kPileMonster, 0));
    frames.insert(frames.end(), then.begin(), then.end());
    return {.pointer = frames};
}

// The player changes the monster in zone 0 (face up in attack since an earlier turn) to defence,
// as the action menu offers.
ScenarioResult R4ToDefence(EffectScenario& s, uint16_t card)
{
    Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
    EXPECT_EQ(MenuOffer(s.Index(card), 0), 0x20) << "the change to defence is offered";
    ScenarioResult r = s.Run([] { return DuelAction::HumanStep(); });
    EXPECT_TRUE(Defence(0, 0)) << "it defends";
    EXPECT_TRUE(FaceUp(0, 0));
    return r;
}

// The id of the bottom card of a side's deck; 0 when it is empty.
int R4BottomOfDeck(int side)
{
    Seen(Field::Deck, side);
    const DuelPlayerState& p = Duel().Player(side);
    return p.deckCount == 0 ? 0 : CardIdFromIndex(CardIndexOf(p.deck[p.deckCount - 1]));
}

// The opponent's attacker sends the player's monster of zone 0 from the field to the graveyard.
ScenarioResult R4SentByTheOpponent(EffectScenario& s) { return SentByAnother(s, 0, 0, 1, kAttackerZone); }

// A search that starts when the card goes from the field to the graveyard: the card found is in
// the hand, the rest of the deck stays, and the deck is shuffled though the words do not say so.
Row R4Search(uint16_t card, const char* name, const char* words, uint16_t found, int pick,
             std::function<void(ScenarioSetup&)> deck = {})
{
    Row r{name,
          card,
          words,
          Use::Event,
          [card, deck](ScenarioSetup& b) {
              b.Put(MonsterAt(0, 0, card));
              if (deck)
                  deck(b);
              else
                  R4EdgeDeck(b);
          },
          {.picks = {{pick}}},
          [card, found](EffectScenario&, const ScenarioResult& r) {
              EXPECT_EQ(InGraveyard(0, card), 1) << "sent by the opponent's card";
              EXPECT_EQ(OwnGraveyard(0), 1);
              if (found != 0) {
                  EXPECT_EQ(Hand(0), 1);
                  EXPECT_EQ(InHand(0, found), 1);
                  EXPECT_EQ(Deck(0), 2);
              } else {
                  EXPECT_EQ(Hand(0), 0) << "nothing added";
              }
              const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
              EXPECT_NE(shuffle, nullptr) << "the deck is shuffled afterwards";
              Seen(Field::Deck, 0);
          },
          After::Monster};
    r.start = R4SentByTheOpponent;
    r.monsterEvent = true;
    return Leaving(kDeckCards, kEdgeDeck, r);
}

// 657 face up in spell zone 5, carried by the player's monster of zone 0.
ScenarioSetup& Carrying657(ScenarioSetup& b)
{
    WithDataCard(b, 657).Put({.place = kPileSpell, .id = 657});
    return b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
}

// A monster carrying 657 (spell zone 5) in zone 0, every other monster zone of the player held, the
// partner in the deck above the bystanders' three: it and 657 go, the partner comes from the deck
// in the position the player answers (a question the words do not tell of: yes, in defence), and
// the deck is shuffled though the words do not say so.
Row R4Partner(uint16_t card, uint16_t partner, uint16_t answer, const char* name)
{
    return {name,
            card,
            "Usable only while it carries {657} and ... is in your deck. Send this card, and so the {657} it carries, "
            "to the graveyard. Special summons ... from your deck face up, in the position you choose; then your deck "
            "is shuffled.",
            Use::Monster,
            [partner](ScenarioSetup& b) {
                R4ZonesHeld(b);
                Carrying657(b);
                WithDataCard(b, partner);
                b.Put(InPile(0, kPileDeck, partner));
            },
            {.popupAnswers = {answer, answer, answer}},
            [card, partner, answer](EffectScenario&, const ScenarioResult& r) {
                EXPECT_EQ(InGraveyard(0, card), 1);
                EXPECT_TRUE(Empty(0, kPileSpell));
                EXPECT_EQ(InGraveyard(0, 657), 1) << "the equip it carried";
                EXPECT_EQ(OwnGraveyard(0), 2);
                EXPECT_EQ(IdAt(0, 0), partner) << "in the zone it left";
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_EQ(Defence(0, 0), answer == 1) << "the position the player answered";
                Seen(Field::Stats, 0, 0);
                Seen(Field::Offers, 0, 0);
                EXPECT_EQ(Deck(0), 3);
                EXPECT_EQ(InDeck(0, partner), 0);
                EXPECT_NE(Logged(r, CmdShuffleDeck), nullptr) << "the deck is shuffled";
            },
            After::Monster};
}

// 579 face up in zone 0 in its player's standby phase, used as the action menu offers; the pointer
// rests on the opponent's face-down card of a zone.
Row R4Peek(const char* name, int zone)
{
    Row r{name,
          579,
          "Its effect is used while it is face up on the field. Usable only in your standby phase, once in each turn. "
          "Look at one of your opponent's face-down cards.",
          Use::Event,
          [](ScenarioSetup& b) {
              R4TheirFaceDown(b).Put(MonsterAt(0, 0, 579));
              b.Turn(0, 1);
          },
          {.pointer = PointAt(1, zone)},
          [](EffectScenario& s, const ScenarioResult&) {
              EXPECT_EQ(MenuOffer(s.Index(579), 0) & kOfferActivate, 0) << "once in each turn";
          },
          After::Monster};
    r.start = [](EffectScenario& s) {
        EXPECT_NE(MenuOffer(s.Index(579), 0) & kOfferActivate, 0) << "offered in the standby phase";
        ScenarioResult res = s.Activate({.side = 0, .place = 0}, 3000);
        EXPECT_TRUE(res.legal);
        return res;
    };
    r.monsterEvent = true;
    return r;
}

// The attribute whose name the words use ("Moon"), as the generator's dialog texts name it.
int R4AttributeNamed(const std::string& name)
{
    static const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int attribute = 1; attribute <= 9; ++attribute) {
        const auto it = texts.find(530u + static_cast<uint32_t>(attribute));
        if (it != texts.end() && it->second == name)
            return attribute;
    }
    return -1;
}

// The monster an equip spell of a type or attribute goes to: 1000/1000 of the type (a Star) or of
// the attribute (a Hunter), face up in attack in the opponent's zone 0.
constexpr uint16_t kR4Equipped = 1688;

// An equip spell of the data played from the hand among the bystanders: the pointer first rests on
// the opponent's face-down monster (refused: it is not face up), then on the opponent's monster of
// the kind the words name, which gains what they say; nothing else changes.
Row R4Equip(uint16_t card, const char* words, const std::string& kind, int atk, int def)
{
    Row r{"on the opponent's face-up monster of the kind named, the face-down one refused",
          card,
          words,
          Use::Hand,
          [kind](ScenarioSetup& b) {
              const int attribute = R4AttributeNamed(kind);
              if (attribute > 0) {
                  b.Monster(kR4Equipped, {.atk = 1000, .def = 1000, .type = 20, .attribute = attribute});
              } else {
                  b.Monster(kR4Equipped, {.atk = 1000, .def = 1000, .type = TypeNamed(kind), .attribute = 7});
              }
              R4TheirFaceDown(b).Put(MonsterAt(1, 0, kR4Equipped));
          },
          {.pointer = Cycle({Point(1, kPileMonster, 1), Point(1, kPileMonster, 0)})},
          [card, atk, def](EffectScenario&, const ScenarioResult&) {
              EXPECT_EQ(IdAt(0, kPileSpell), card);
              EXPECT_EQ(Atk(1, 0), 1000 + FieldSpellGain(kR4Equipped) + atk);
              EXPECT_EQ(Def(1, 0), 1000 + FieldSpellGain(kR4Equipped) + def);
              EXPECT_FALSE(FaceUp(1, 1)) << "the face-down monster is not taken";
          },
          After::Stays};
    // The fixture's equip spell is 324 itself: the row reads the copy it plays.
    return card == kEquipSpellId ? Leaving(kEquipSpell, "the bystanders' equip spell is the card itself", r) : r;
}

// 323 on the opponent's Flame monster, which the player's card (277's id as the source) then
// turns face down in defence through the rules' own call: the equip card stays for the rest of the
// turn and is destroyed as the turn ends (the state check of the end phase).
Row R4EquipTurnedDown()
{
    Row r{"the monster it equips turned face down: the equip card goes to the graveyard as the turn ends",
          323,
          "Equip it to a face-up Flame monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
          Use::Hand,
          [](ScenarioSetup& b) {
              b.Monster(kR4Equipped, {.atk = 1000, .def = 1000, .type = 20, .attribute = R4AttributeNamed("Flame")});
              b.Put(MonsterAt(1, 0, kR4Equipped));
          },
          {.pointer = PointAt(1, 0)},
          [](EffectScenario& s, const ScenarioResult&) {
              EXPECT_EQ(Atk(1, 0), 1400);
              const ScenarioResult down = s.Run([] {
                  DuelAct::TurnFaceDownDefence(1, 0, 277);
                  return 1;
              });
              ASSERT_TRUE(down.settled) << down.dump;
              EXPECT_FALSE(FaceUp(1, 0));
              EXPECT_TRUE(Defence(1, 0));
              Seen(Field::Stats, 1, 0);
              EXPECT_EQ(IdAt(0, kPileSpell), 323) << "it stays for now";
          },
          After::Monster};
    r.later = [](Later when) {
        if (when != Later::EndOfTurn)
            return;
        EXPECT_TRUE(Empty(0, kPileSpell)) << "gone as the turn ends";
        EXPECT_EQ(InGraveyard(0, 323), 1);
        EXPECT_EQ(OwnGraveyard(0), 1);
    };
    return r;
}

// 461 flipped: its player gains 3000 and the opponent nothing; then the opponent's card moves it
// from zone 0 (`moved`), and the row reads what that costs.
Row Flipped461(const char* name, void (*moved)(), void (*then)())
{
    return {name,
            461,
            "Flip effect: ... Gain 3000 life points. If its flip effect acted while it stayed on the field, you lose "
            "5000 life points when it later goes from the field to the graveyard.",
            Use::Flip,
            {},
            {},
            [moved, then](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(Life(0), kStartLifePoints + 3000);
                EXPECT_EQ(Life(1), kStartLifePoints) << "the opponent nothing";
                const ScenarioResult later = s.Run([moved] {
                    moved();
                    return 1;
                });
                ASSERT_TRUE(later.settled) << later.dump;
                EXPECT_TRUE(Empty(0, 0));
                then();
            },
            After::Monster};
}

const std::vector<Row> kReaderFourRows = {
    // ------------------------------------------------ 265: every card of the opponent's spell and trap zones
    {"the opponent's five cards: an equip spell, a set spell, a continuous trap, 71 standing as an equip, a set "
     "field spell",
     265,
     "Deals 500 damage to your opponent for each card in their spell and trap zones and field zone.",
     Use::Flip,
     // 71 standing as an equip on the opponent's side: the fixture's stands on the player's.
     [](ScenarioSetup& b) {
         WithDataCard(b, kEquipHolderId).Put(MonsterAt(1, 0, kEquipHolderId));
         WithDataCard(b, kEquipMonsterId).Put({.side = 1, .place = kPileSpell, .id = kEquipMonsterId});
         b.Modifier({.side = 1, .zone = 0, .sourceSide = 1, .sourceZone = kPileSpell, .kind = 1});
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(1), kStartLifePoints - 5 * 500);
         EXPECT_EQ(Life(0), kStartLifePoints) << "the player's own cards are not counted";
     },
     After::Monster},
    Leaving(kTheirSpellZones,
            "the row's case is an opponent with no card in the spell and trap zones or the field zone",
            Row{"the opponent has no spell or trap card: no damage",
                265,
                "Deals 500 damage to your opponent for each card in their spell and trap zones and field zone.",
                Use::Flip,
                {},
                {},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Life(1), kStartLifePoints);
                    EXPECT_EQ(Life(0), kStartLifePoints);
                },
                After::Monster}),
    Leaving(kOwnMonsters, "265 is the only monster of the player's the opponent's may attack",
            Row{"set, attacked and destroyed by the opponent's monster: its flip effect still counts the five cards",
                265,
                "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Deals 500 damage "
                "to your "
                "opponent for each card in their spell and trap zones and field zone.",
                Use::Event,
                [](ScenarioSetup& b) {
                    b.Put(MonsterAt(0, 0, 265, false, true)).Put(MonsterAt(1, 0, kPlain3));
                    b.Turn(1, 3);
                },
                {.popupAnswers = {1, 1, 1, 1}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(InGraveyard(0, 265), 1) << "destroyed in battle";
                    EXPECT_EQ(OwnGraveyard(0), 1);
                    // The equip spell, the set spell, the continuous trap and the set field spell.
                    EXPECT_EQ(Life(1), kStartLifePoints - 4 * 500);
                    // 265 defends: no battle damage; the fixture's attacker (1700 with 324) destroys it, and
                    // the computer's other attacks are direct: 2000 and the token's 450.
                    EXPECT_EQ(Life(0), kStartLifePoints - 2000 - 450);
                    EXPECT_TRUE(Empty(0, 0));
                },
                After::Monster,
                nullptr,
                1,
                [](EffectScenario& s) { return ComputerBattlePhase(s, 1); },
                true}),
    // ------------------------------------------------ 329, 330, 332: field spells among the bystanders
    R4FieldSpell(329,
                 "A card already in your field zone is destroyed when this one is played or set there. While it "
                 "stays in the field zone, every face-up Stone, Wing, Bloom or Swarm monster gains 200 ATK and DEF. "
                 "Played, it sends your opponent's face-up field card to the graveyard.",
                 13, false),
    R4FieldSpell(329, "... Played, it sends your opponent's face-up field card to the graveyard.", 11, true),
    R4FieldSpell(330,
                 "A card already in your field zone is destroyed when this one is played or set there. While it "
                 "stays in the field zone, every face-up Sage, Sprite or Ember monster gains 200 ATK and DEF. "
                 "Played, it sends your opponent's face-up field card to the graveyard.",
                 6, false),
    R4FieldSpell(330, "... Played, it sends your opponent's face-up field card to the graveyard.", 9, true),
    R4FieldSpell(332,
                 "A card already in your field zone is destroyed when this one is played or set there. While it "
                 "stays in the field zone, every face-up Bloom or Husk monster gains 200 ATK and DEF. Played, it "
                 "sends your opponent's face-up field card to the graveyard.",
                 kR4Husk, false),
    R4FieldSpell(332, "... Played, it sends your opponent's face-up field card to the graveyard.", 12, true),

    {"sent away by the opponent's card: the typed Husks lose the 200 again",
     332,
     "While it stays in the field zone, every face-up Bloom or Husk monster gains 200 ATK and DEF.",
     Use::Hand,
     R4TypedOnBothSides(kR4Husk),
     {},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1200);
         SentByAnother(s, 0, kPileField, 1, kAttackerZone);
         EXPECT_TRUE(Empty(0, kPileField));
         // The player's own field card (the fixture's is a 332 too), destroyed when 332 was played.
         EXPECT_EQ(InGraveyard(0, 332), 2);
         EXPECT_EQ(OwnGraveyard(0), 2);
         for (int side = 0; side < 2; ++side) {
             EXPECT_EQ(Atk(side, 0), 1000) << "side " << side;
             EXPECT_EQ(Def(side, 0), 1000);
         }
     },
     After::Monster},
    // ------------------------------------------------ 161: the player's deck shuffled, nothing else
    {"changed to defence among the bystanders: the player's deck is shuffled, the opponent's is not", 161,
     "It acts when it changes from attack to defence position, staying face up. Shuffles your deck.", Use::Event,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 161)); }, R4OverZoneZero(),
     [](EffectScenario&, const ScenarioResult& r) {
         const DuelLogEntry* shuffle = Logged(r, CmdShuffleDeck);
         ASSERT_NE(shuffle, nullptr) << "the deck was shuffled";
         EXPECT_EQ(shuffle->code >> 15 & 1, 0) << "the player's deck";
         // The order may change; the cards stay.
         Seen(Field::Deck, 0);
         EXPECT_EQ(Deck(0), 3);
         for (uint16_t id : kDeckIds)
             EXPECT_EQ(InDeck(0, id), 1);
     },
     After::Monster, nullptr, 0, [](EffectScenario& s) { return R4ToDefence(s, 161); }, true},

    {"changed from defence to attack: it does not act, no deck is shuffled", 161,
     "It acts when it changes from attack to defence position, staying face up. Shuffles your deck.", Use::Event,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 161, true, true)); }, R4OverZoneZero(),
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_EQ(Logged(r, CmdShuffleDeck), nullptr) << "no shuffle";
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(TopOfDeck(0), kDeckIds[0]) << "the deck's order stays";
     },
     After::Monster, nullptr, 0,
     [](EffectScenario& s) {
         Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
         EXPECT_NE(MenuOffer(s.Index(161), 0), 0) << "the change to attack is offered";
         ScenarioResult r = s.Run([] { return DuelAction::HumanStep(); });
         EXPECT_FALSE(Defence(0, 0)) << "it attacks";
         return r;
     },
     true},
    {"turned face down in defence by the opponent's card: not staying face up, it does not act",
     161,
     "It acts when it changes from attack to defence position, staying face up. Shuffles your deck.",
     Use::Event,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 161)); },
     {},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_EQ(Logged(r, CmdShuffleDeck), nullptr) << "no shuffle";
         EXPECT_EQ(TopOfDeck(0), kDeckIds[0]) << "the deck's order stays";
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         ScenarioResult r = s.Run([] {
             DuelAct::TurnFaceDownDefence(0, 0, 277);
             return 1;
         });
         EXPECT_FALSE(FaceUp(0, 0));
         EXPECT_TRUE(Defence(0, 0));
         return r;
     },
     true},
    // ------------------------------------------------ 505: 3000 life points for a card of the extra deck
    {"pays 3000 and sends the only card of the extra deck; nothing else moves",
     505,
     "Usable only while you have more than 3000 life points and a card in your extra deck. Pay 3000 life points. "
     "Sends a card from your extra deck to the graveyard.",
     Use::Monster,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1241);
         b.Put(InPile(0, kPileExtra, 1241));
     },
     {.picks = {{0}}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 3000);
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(OwnGraveyard(0), 1) << "the fusion monster";
         EXPECT_EQ(InGraveyard(0, 1241), 1);
         EXPECT_EQ(MenuOffer(s.Index(505), 0) & kOfferActivate, 0) << "5000 life points, an empty extra deck";
     },
     After::Monster},
    {"two cards in the extra deck, the second picked: it goes, the first stays and the use is offered again",
     505,
     "Usable only while you have more than 3000 life points and a card in your extra deck. Pay 3000 life points. "
     "Sends a card from your extra deck to the graveyard.",
     Use::Monster,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1241);
         WithDataCard(b, 612);
         b.Put(InPile(0, kPileExtra, 1241)).Put(InPile(0, kPileExtra, 612));
     },
     {.picks = {{1}}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 3000);
         EXPECT_EQ(Extra(0), 1);
         EXPECT_EQ(OwnGraveyard(0), 1);
         EXPECT_EQ(InGraveyard(0, 612), 1) << "the one picked";
         EXPECT_NE(MenuOffer(s.Index(505), 0) & kOfferActivate, 0)
             << "5000 life points and a card in the extra deck: no word limits the uses";
     },
     After::Monster},
    // ------------------------------------------------ 47 and 573: searches when sent to the graveyard
    R4Search(47, "sent by the opponent's card: the 1500 ATK monster of the three picked (1510 is not offered)",
             "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less "
             "ATK from your deck to your hand, shown to your opponent; if there is none, your opponent is shown your "
             "deck. Then your deck is shuffled.",
             kR4Deck[0], 0),
    R4Search(573, "sent by the opponent's card: the 1500 DEF monster, the only one offered",
             "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less "
             "DEF from your deck to your hand, shown to your opponent; if there is none, your opponent is shown your "
             "deck. Then your deck is shuffled.",
             kR4Deck[1], 0),
    R4Search(47, "a deck of monsters of 1510 ATK and a spell: nothing added, the deck shown",
             "...; if there is none, your opponent is shown your deck.", 0, 0,
             [](ScenarioSetup& b) {
                 R4EdgeDeck(b);
                 b.placed.erase(b.placed.end() - 3, b.placed.end());
                 b.Put(InPile(0, kPileDeck, kR4Deck[1])).Put(InPile(0, kPileDeck, kPlainSpell));
             }),

    Leaving(kDeckCards, kEdgeDeck,
            Row{"destroyed in battle by the opponent's attack: the 1500 ATK monster picked, the deck shuffled",
                47,
                "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or "
                "less ATK from your deck to your hand, shown to your opponent; if there is none, your opponent is "
                "shown your deck. Then your deck is shuffled.",
                Use::Event,
                [](ScenarioSetup& b) {
                    R4EdgeDeck(b).Put(MonsterAt(0, 0, 47)).Put(MonsterAt(1, 0, kPlain3));
                    b.Turn(1, 3);
                },
                {.popupAnswers = {1, 1, 1, 1}, .picks = {{0}}, .pointer = OneAttack(1, 0, 0)},
                [](EffectScenario&, const ScenarioResult& r) {
                    EXPECT_EQ(InGraveyard(0, 47), 1) << "destroyed in battle";
                    EXPECT_EQ(OwnGraveyard(0), 1);
                    EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 1050)) << "the battle's damage";
                    EXPECT_EQ(Hand(0), 1);
                    EXPECT_EQ(InHand(0, kR4Deck[0]), 1);
                    EXPECT_EQ(Deck(0), 2);
                    EXPECT_NE(Logged(r, CmdShuffleDeck), nullptr) << "the deck is shuffled afterwards";
                },
                After::Monster,
                nullptr,
                0,
                [](EffectScenario& s) { return BattleUpToItsEnd(s, 1); },
                true}),
    R4Search(573, "a deck of a 1510 DEF monster and a spell: nothing added, the deck shown",
             "...; if there is none, your opponent is shown your deck.", 0, 0,
             [](ScenarioSetup& b) {
                 R4EdgeDeck(b);
                 b.placed.erase(b.placed.end() - 3, b.placed.end());
                 b.Put(InPile(0, kPileDeck, kR4Deck[0])).Put(InPile(0, kPileDeck, kPlainSpell));
             }),
    // ------------------------------------------------ 496: hand cards to the bottom of the deck
    // The pointer rests on the hand's first card: the spell goes first, then the trap.
    {"two hand cards put one at a time, then no: both at the bottom, the last one put lowest", 496,
     "It acts when it changes from attack to defence position, staying face up. Put any number of cards from "
     "your hand at the bottom of your deck, one at a time.",
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, 496));
         b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainTrap));
     },
     [] {
         HumanScript h = R4OverZoneZero(std::vector<PointerFrame>(6, OnHand(0, 0)));
         h.popupAnswers = {1, 1, 0};
         return h;
     }(),
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(Deck(0), 5);
         EXPECT_EQ(TopOfDeck(0), kDeckIds[0]) << "the top stays";
         EXPECT_EQ(R4BottomOfDeck(0), kPlainTrap) << "put last, it is lowest";
         EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).deck[3])), kPlainSpell) << "put first, above it";
         EXPECT_EQ(InDeck(0, kPlainTrap), 1);
     },
     After::Monster, nullptr, 0, [](EffectScenario& s) { return R4ToDefence(s, 496); }, true},
    // ------------------------------------------------ 419: 5000 life points for a monster of the extra deck
    {"every other monster zone of the player held: not offered, though life points and extra deck allow it",
     419,
     "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster zone. Pay "
     "5000 life points. Special summons a monster from your extra deck.",
     Use::Event,
     [](ScenarioSetup& b) {
         R4ZonesHeld(b).Put(MonsterAt(0, 0, 419));
         WithDataCard(b, 1241);
         b.Put(InPile(0, kPileExtra, 1241));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), kStartLifePoints); },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(419), 0) & kOfferActivate, 0) << "no free monster zone: not offered";
         return s.Run([] { return 1; }, 10);
     },
     true},
    {"an empty extra deck: not offered at 8000 life points",
     419,
     "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster zone. Pay "
     "5000 life points. Special summons a monster from your extra deck.",
     Use::Event,
     // A monster zone is free, so only the empty extra deck stands in the way.
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 419)); },
     {},
     [](EffectScenario&, const ScenarioResult&) { EXPECT_EQ(Life(0), kStartLifePoints); },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(419), 0) & kOfferActivate, 0) << "nothing in the extra deck: not offered";
         return s.Run([] { return 1; }, 10);
     },
     true},
    {"a free zone: pays 5000, the fusion monster arrives from the extra deck",
     419,
     "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster zone. Pay "
     "5000 life points. Special summons a monster from your extra deck.",
     Use::Monster,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1241);
         b.Put(InPile(0, kPileExtra, 1241));
     },
     {.picks = {{0}}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 5000);
         EXPECT_EQ(Extra(0), 0);
         EXPECT_EQ(IdAt(0, 1), 1241) << "in the first free zone";
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_FALSE(Defence(0, 1));
         EXPECT_EQ(Atk(0, 1), DataCard(1241).monster.atk + FieldSpellGain(1241));
         EXPECT_EQ(MenuOffer(s.Index(419), 0) & kOfferActivate, 0) << "3000 life points left";
     },
     After::Monster},

    {"two fusion monsters in the extra deck, the second picked: it arrives, the first stays",
     419,
     "Usable only while you have more than 5000 life points, a card in your extra deck and a free monster zone. Pay "
     "5000 life points. Special summons a monster from your extra deck.",
     Use::Monster,
     [](ScenarioSetup& b) {
         WithDataCard(b, 1241);
         WithDataCard(b, 612);
         b.Put(InPile(0, kPileExtra, 1241)).Put(InPile(0, kPileExtra, 612));
     },
     {.picks = {{1}}},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints - 5000);
         EXPECT_EQ(Extra(0), 1);
         EXPECT_EQ(IdAt(0, 1), 612) << "the one picked";
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_FALSE(Defence(0, 1));
         Seen(Field::Stats, 0, 1);
         EXPECT_EQ(MenuOffer(s.Index(419), 0) & kOfferActivate, 0) << "3000 life points left";
     },
     After::Monster},
    // ------------------------------------------------ 461: 3000 now, 5000 when it later goes to the graveyard
    Flipped461(
        "flipped: gains 3000; sent to the graveyard by the opponent's card later: loses 5000",
        [] { DuelAct::SendZoneToGraveyard(R4TheirCard(), 0, 0); },
        [] {
            EXPECT_EQ(Life(0), kStartLifePoints + 3000 - 5000);
            EXPECT_EQ(InGraveyard(0, 461), 1);
            EXPECT_EQ(OwnGraveyard(0), 1);
        }),
    Flipped461(
        "flipped, then banished by the opponent's card: no life points lost (it did not go to the graveyard)",
        [] { DuelAct::BanishZoneCard(R4TheirCard(), 0, 0, 0); },
        [] {
            EXPECT_EQ(Life(0), kStartLifePoints + 3000) << "banished, not sent to the graveyard";
            EXPECT_EQ(InBanished(0, 461), 1);
        }),
    Flipped461(
        "flipped, then returned to the hand by the opponent's card: no life points lost",
        [] { DuelAct::ReturnZoneCardToHand(R4TheirCard(), 0, 0); },
        [] {
            EXPECT_EQ(Life(0), kStartLifePoints + 3000);
            EXPECT_EQ(Hand(0), 1);
        }),
    {"summoned face up, never flipped: sent to the graveyard, no life points lost",
     461,
     "If its flip effect acted while it stayed on the field, you lose 5000 life points when it later goes from the "
     "field to the graveyard.",
     Use::Event,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 461)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Life(0), kStartLifePoints);
         EXPECT_EQ(InGraveyard(0, 461), 1);
         EXPECT_EQ(OwnGraveyard(0), 1);
     },
     After::Monster,
     nullptr,
     0,
     R4SentByTheOpponent,
     true},
    // ------------------------------------------------ 81 and 390: the carrier of 657 gives way to its partner
    {"carrying 657 with no 741 in the deck: not offered",
     81,
     "Usable only while it carries {657} and {741} is in your deck. ... Special summons {741} from your deck face up, "
     "in the position you choose",
     Use::Event,
     [](ScenarioSetup& b) { Carrying657(b).Put(MonsterAt(0, 0, 81)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {},
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(81), 0) & kOfferActivate, 0) << "no 741 in the deck: not offered";
         return s.Run([] { return 1; }, 10);
     },
     true},
    R4Partner(81, 741, 1, "asked the position, the player answers yes: the partner arrives in defence"),
    R4Partner(390, 391, 0, "asked the position, the player answers no: the partner arrives in attack"),
    // ------------------------------------------------ 317: 61, 62 or 1249 from the hand or the deck
    {"61 face up, every other monster zone of the player held: not offered",
     317,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone. Special summons {61}, "
     "{62} or {1249} from your hand or deck face up, in the position you choose; if it came from your deck, your deck "
     "is shuffled.",
     Use::Event,
     [](ScenarioSetup& b) {
         R4ZonesHeld(b).Put(InPile(0, kPileHand, 317));
         WithDataCard(b, 61);
         WithDataCard(b, 62);
         b.Put(MonsterAt(0, 0, 61)).Put(InPile(0, kPileDeck, 62));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {},
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(317), kPileHand) & kOfferActivate, 0) << "no free monster zone: not offered";
         return s.Run([] { return 1; }, 10);
     }},
    {"61 face down in the opponent's zone 0, 62 in the deck: not offered",
     317,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone. Special summons {61}, "
     "{62} or {1249} from your hand or deck face up, in the position you choose; if it came from your deck, your deck "
     "is shuffled.",
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(InPile(0, kPileHand, 317));
         WithDataCard(b, 61);
         WithDataCard(b, 62);
         b.Put(MonsterAt(1, 0, 61, false, true)).Put(InPile(0, kPileDeck, 62));
     },
     {},
     [](EffectScenario&, const ScenarioResult&) {},
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(317), kPileHand) & kOfferActivate, 0) << "61 face down: not offered";
         return s.Run([] { return 1; }, 10);
     }},
    {"the opponent's 61 face up: 62 from the deck, the position asked, the deck shuffled",
     317,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone. Special summons {61}, "
     "{62} or {1249} from your hand or deck face up, in the position you choose; if it came from your deck, your deck "
     "is shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 61);
         WithDataCard(b, 62);
         b.Put(MonsterAt(1, 0, 61)).Put(InPile(0, kPileDeck, 62));
     },
     {.popupAnswers = {0, 0, 0}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_EQ(IdAt(0, 0), 62) << "in the free zone";
         EXPECT_TRUE(FaceUp(0, 0));
         EXPECT_FALSE(Defence(0, 0)) << "the position answered";
         Seen(Field::Stats, 0, 0);
         EXPECT_EQ(InDeck(0, 62), 0);
         EXPECT_EQ(Deck(0), 3);
         EXPECT_NE(Logged(r, CmdShuffleDeck), nullptr) << "the deck is shuffled";
     }},
    {"its player's own 61 face up: 1249 from the hand in defence, the deck not shuffled",
     317,
     "Usable only while {61} or {1249} is face up on the field and you have a free monster zone. Special summons {61}, "
     "{62} or {1249} from your hand or deck face up, in the position you choose; if it came from your deck, your deck "
     "is shuffled.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 61);
         WithDataCard(b, 1249);
         b.Put(MonsterAt(0, 0, 61)).Put(InPile(0, kPileHand, 1249));
     },
     {.popupAnswers = {1, 1, 1}, .picks = {{0}}},
     [](EffectScenario&, const ScenarioResult& r) {
         EXPECT_EQ(IdAt(0, 1), 1249) << "in the first free zone";
         EXPECT_TRUE(FaceUp(0, 1));
         EXPECT_TRUE(Defence(0, 1)) << "the position answered";
         Seen(Field::Stats, 0, 1);
         EXPECT_EQ(Hand(0), 0);
         EXPECT_EQ(Logged(r, CmdShuffleDeck), nullptr) << "from the hand: no shuffle";
     }},
    // ------------------------------------------------ 579: a look at a face-down card of the opponent
    R4Peek("the opponent's set spell looked at in the standby phase: nothing moves, not offered again", kSetZone),
    R4Peek("the opponent's set field spell looked at: nothing moves", kPileField),
    R4Peek("the opponent's face-down monster looked at: nothing moves", 1),
    {"the opponent's face-down 461 looked at: turned up only to be shown, its flip effect does not start",
     579,
     "Usable only in your standby phase, once in each turn. Look at one of your opponent's face-down cards.",
     Use::Event,
     [](ScenarioSetup& b) {
         b.Put(MonsterAt(0, 0, 579));
         WithDataCard(b, 461);
         b.Put(MonsterAt(1, 0, 461, false, true));
         b.Turn(0, 1);
     },
     {.pointer = PointAt(1, 0)},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(1, 0), 461);
         EXPECT_FALSE(FaceUp(1, 0)) << "face down again";
         EXPECT_EQ(Life(1), kStartLifePoints) << "no flip effect";
     },
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         ScenarioResult res = s.Activate({.side = 0, .place = 0}, 3000);
         EXPECT_TRUE(res.legal);
         return res;
     },
     true},
    {"in the main phase: not offered",
     579,
     "Usable only in your standby phase, once in each turn. Look at one of your opponent's face-down cards.",
     Use::Event,
     [](ScenarioSetup& b) { b.Put(MonsterAt(0, 0, 579)); },
     {},
     [](EffectScenario&, const ScenarioResult&) {},
     After::Monster,
     nullptr,
     0,
     [](EffectScenario& s) {
         EXPECT_EQ(MenuOffer(s.Index(579), 0) & kOfferActivate, 0) << "main phase 1: not offered";
         return s.Run([] { return 1; }, 10);
     },
     true},
    // ------------------------------------------------ 170: the top of the deck put back in a chosen order
    {"a deck of three (fewer than five): the three picked in reverse order go back on top in that order",
     170,
     "Flip effect: ... Look at the top five cards of your deck and put them back on top in the order you choose.",
     Use::Flip,
     {},
     {.popupAnswers = {1, 1, 1}, .picks = {{2, 1, 0}}},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(Deck(0), 3);
         EXPECT_EQ(TopOfDeck(0), kDeckIds[2]) << "picked first, it is on top";
         EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).deck[1])), kDeckIds[1]);
         EXPECT_EQ(R4BottomOfDeck(0), kDeckIds[0]) << "picked last, it is lowest";
         EXPECT_EQ(Hand(0), 0);
     },
     After::Monster},
    Leaving(kDeckCards, "the row's deck is its own six cards, one past the five",
            Row{"a deck of six: the top five reordered, the sixth stays at the bottom",
                170,
                "Flip effect: ... Look at the top five cards of your deck and put them back on top in the order you "
                "choose.",
                Use::Flip,
                [](ScenarioSetup& b) {
                    R4EdgeDeck(b);
                    for (uint16_t id : {kPlain, kPlain2, kPlain3})
                        b.Put(InPile(0, kPileDeck, id));
                },
                {.popupAnswers = {1, 1, 1}, .picks = {{4, 3, 2, 1, 0}}},
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Deck(0), 6);
                    const uint16_t expected[6] = {kPlain2, kPlain, kR4Deck[2], kR4Deck[1], kR4Deck[0], kPlain3};
                    for (int i = 0; i < 6; ++i)
                        EXPECT_EQ(CardIdFromIndex(CardIndexOf(Duel().Player(0).deck[i])), expected[i]) << "place " << i;
                },
                After::Monster}),
    // ------------------------------------------------ the equip spells of a type, an attribute or named monsters
    R4Equip(300, "Equip it to a face-up Husk monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Husk", 300, 300),
    R4Equip(301,
            "Equip it to a face-up Moon monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
            "Moon", 400, -200),
    R4Equip(302, "Equip it to a face-up Wyrm monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Wyrm", 300, 300),
    R4Equip(304, "Equip it to a face-up Stone monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Stone", 300, 300),
    R4Equip(305, "Equip it to a face-up Stone monster: the monster gains 700 ATK while it stays equipped.", "Stone",
            700, 0),
    R4Equip(306,
            "Equip it to a face-up Sun monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
            "Sun", 400, -200),
    R4Equip(307, "Equip it to a face-up Wing monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Wing", 300, 300),
    R4Equip(308,
            "Equip it to a face-up Soil monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
            "Soil", 400, -200),
    R4Equip(309, "Equip it to a face-up Swarm monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Swarm", 300, 300),
    R4Equip(311, "Equip it to a face-up Deep monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Deep", 300, 300),
    R4Equip(314, "Equip it to a face-up Knight monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Knight", 300, 300),
    R4Equip(315, "Equip it to a face-up Tusk monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Tusk", 300, 300),
    R4Equip(318, "Equip it to a face-up Bloom monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Bloom", 300, 300),
    R4Equip(321, "Equip it to a face-up Sage monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Sage", 300, 300),
    R4Equip(322, "Equip it to a face-up Scale monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Scale", 300, 300),
    R4Equip(323,
            "Equip it to a face-up Flame monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
            "Flame", 400, -200),
    R4Equip(324, "Equip it to a face-up Engine monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Engine", 300, 300),
    R4Equip(325, "Equip it to a face-up Ember monster: the monster gains 300 ATK and DEF while it stays equipped.",
            "Ember", 300, 300),
    R4Equip(326, "Equip it to a face-up Fin monster: the monster gains 300 ATK and DEF while it stays equipped.", "Fin",
            300, 300),
    {"the monster it equips sent to the graveyard: where the equip card goes",
     323,
     "Equip it to a face-up Flame monster: the monster gains 400 ATK and loses 200 DEF while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         b.Monster(kR4Equipped, {.atk = 1000, .def = 1000, .type = 20, .attribute = R4AttributeNamed("Flame")});
         b.Put(MonsterAt(1, 0, kR4Equipped));
     },
     {.pointer = PointAt(1, 0)},
     [](EffectScenario& s, const ScenarioResult&) {
         EXPECT_EQ(Atk(1, 0), 1400);
         EXPECT_EQ(Def(1, 0), 800);
         SentByAnother(s, 1, 0, 0, kHolderZone);
         EXPECT_TRUE(Empty(1, 0));
         EXPECT_EQ(InGraveyard(1, kR4Equipped), 1);
         EXPECT_EQ(OwnGraveyard(1), 1);
         EXPECT_TRUE(Empty(0, kPileSpell)) << "the equip card leaves with it";
         EXPECT_EQ(InGraveyard(0, 323), 1);
         EXPECT_EQ(OwnGraveyard(0), 1);
     },
     After::Monster},
    R4EquipTurnedDown(),
    // 316 names three monsters: the opponent's 61.
    {"on the opponent's face-up 61, the face-down monster refused",
     316,
     "Equip it to a face-up {61}, {62} or {1249}: the monster gains 500 ATK while it stays equipped.",
     Use::Hand,
     [](ScenarioSetup& b) {
         WithDataCard(b, 61);
         R4TheirFaceDown(b).Put(MonsterAt(1, 0, 61));
     },
     {.pointer = Cycle({Point(1, kPileMonster, 1), Point(1, kPileMonster, 0)})},
     [](EffectScenario&, const ScenarioResult&) {
         EXPECT_EQ(IdAt(0, kPileSpell), 316);
         EXPECT_EQ(Atk(1, 0), DataCard(61).monster.atk + 500);
         EXPECT_EQ(Def(1, 0), DataCard(61).monster.def);
     },
     After::Stays},
};

INSTANTIATE_TEST_SUITE_P(Cards, CardsReadByReaderFour, ::testing::ValuesIn(kReaderFourRows), CaseName);

} // namespace Catalogue::Played::ReaderFour
