// Effect cards of ids 1245 to 1431 read by a reader who did not write their words, on the
// fixture's board of bystanders on both sides, each statement tried at its edges: the numbers
// met and missed, the turns past the one it names, the sides and kinds it may and may not touch.
// Where the board differs from the words the row asserts the board and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/summon/pending_move.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::ReaderSeven {

using namespace TestSupport;

class CardsReadByReaderSeven : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardsReadByReaderSeven, DoesWhatItsWordsSay) { Play(GetParam()); }

// The rows' own cards.
constexpr uint16_t kR7Low = 1760;   // a level 3 monster, 1200/1000
constexpr uint16_t kR7Four = 1761;  // a level 4 monster, 1400/1100
constexpr uint16_t kR7Trap = 1762;  // a plain trap of the hand
constexpr uint16_t kR7Spell = 1763; // a plain spell of the hand
constexpr uint16_t kR7Five = 1764;  // a level 5 monster, 1900/1000
constexpr uint16_t kR7Stone = 1765; // a level 4 Stone monster, 1600/1000
constexpr uint16_t kR7Tusk = 1766;  // a Tusk monster, 1500/1000
constexpr uint16_t kR7Even = 1767;  // 1000/1500: DEF equal to the Tusk's ATK
constexpr uint16_t kR7Above = 1768; // 1000/1510: DEF one step (the data keeps tens) above it
constexpr uint16_t kR7Big = 1769;   // the opponent's attacker, 2000/1000
constexpr uint16_t kR7Wall = 1770;  // 1000/1000, set in defence against the row's attacker
constexpr uint16_t kR7OfferSet = 1u << kActionSet;
constexpr uint16_t kR7OfferSummon = 1u << kActionSummon;
constexpr uint16_t kR7OfferActivate = 1u << kActionActivate;

// ---------------------------------------------------------------- the row builders

// The ids of a side's deck from the top.
std::vector<uint16_t> R7DeckOrder(int side)
{
    Seen(Field::Deck, side);
    std::vector<uint16_t> ids;
    for (int i = 0; i < Duel().Player(side).deckCount; ++i)
        ids.push_back(static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(Duel().Player(side).deck[i]))));
    return ids;
}

// A later check that reads the board at one time only.
LaterCheck R7At(Later at, std::function<void()> then)
{
    return [at, then](Later when) {
        if (when == at)
            then();
    };
}

Row R7Later(Row r, LaterCheck later)
{
    r.later = std::move(later);
    return r;
}

// ---------------------------------------------------------------- shared starts and checks

// Side 0 normal summons its hand's first card face up into a zone.
void R7SummonFromHand(EffectScenario& s, int zone)
{
    const ScenarioResult r = s.Run(
        [zone] {
            DuelEvent::BeginNormalSummon(0, 0, zone, 0, 1);
            return 1;
        },
        3000);
    ASSERT_TRUE(r.settled) << r.dump;
}

// The opponent's face-up attacker (a bystander) sends side's card in a zone to the graveyard,
// then the duel's state checks run as the turn's cycle runs them.
void R7SentByTheirCard(EffectScenario& s, int side, int zone)
{
    const ScenarioResult r = s.Run([side, zone] {
        const int from = BystanderZone(1, Bystanders::kAttackerId);
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, from).card)), side, zone);
        return 1;
    });
    ASSERT_TRUE(r.settled) << r.dump;
    ASSERT_TRUE(s.Run([] { return DuelEngine::StateChecks() ? 0 : 1; }).settled);
}

// The action kinds the menu offers for side 0's hand card of an id, at its own hand position.
uint16_t R7HandOffer(uint16_t id)
{
    const auto& p = Duel().Player(0);
    for (int i = 0; i < p.handCount; ++i)
        if (CardIdFromIndex(CardIndexOf(p.hand[i])) == id) {
            Seen(Field::Offers, 0, kPileHand);
            return ActionChoice::HandCardBits(CardIndexOf(p.hand[i]), 0, i);
        }
    ADD_FAILURE() << id << " is not in the hand";
    return 0;
}

// The opponent's normal summon (faceUp 1) or set (0) of its hand's first card into zone 0, in
// its own main phase.
std::function<ScenarioResult(EffectScenario&)> R7TheirSummon(int faceUp)
{
    return [faceUp](EffectScenario& s) {
        return s.Run(
            [faceUp] {
                DuelEvent::BeginNormalSummon(1, 0, 0, 0, faceUp);
                return 1;
            },
            3000);
    };
}

// ---------------------------------------------------------------- 1322

constexpr const char* k1322Words = "In each end phase, the face-up monsters of level 3 or lower that were normal or "
                                   "flip summoned that turn are destroyed.";

// kR7Low already on the field in zone 1 (summoned in an earlier turn), and one more in the hand.
void R7Board1322(ScenarioSetup& b)
{
    b.Monster(kR7Low, {.atk = 1200, .def = 1000, .level = 3}).Monster(kR7Four, {.atk = 1400, .def = 1100, .level = 4});
    b.Put(MonsterAt(0, 1, kR7Low)).Put(InPile(0, kPileHand, kR7Low));
}

// A level 3 monster set in the player's zone 0 in an earlier turn.
void R7SetLowOne(ScenarioSetup& b)
{
    b.Monster(kR7Low, {.atk = 1200, .def = 1000, .level = 3});
    b.Put(MonsterAt(0, 0, kR7Low, false, true));
}

// ---------------------------------------------------------------- 1307

constexpr const char* k1307Words =
    "Flip effect: it acts when it is turned face up, also by an attack that destroys it. "
    "You may special summon a copy of this card from your deck in face-down defence "
    "position; if you do, your deck is shuffled.";

// A copy of 1307 in the deck between two plain cards, above the bystanders.
void R7Board1307(ScenarioSetup& b)
{
    b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, 1307)).Put(InPile(0, kPileDeck, kPlain2));
}
const std::vector<uint16_t> kR7DeckWithout1307 = {kPlain, kPlain2, 26, 37, 38};

// 1307 flip summoned, the question answered `answer`; `then` reads the rest.
Row R7Row1307(const char* name, uint16_t answer, std::function<void()> then)
{
    return {name,
            1307,
            k1307Words,
            Use::Flip,
            R7Board1307,
            {.popupAnswers = {answer, answer, answer}},
            [then](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(FaceUp(0, 0));
                then();
            },
            After::Monster};
}

// ---------------------------------------------------------------- 1312

constexpr const char* k1312Words =
    "Usable only in your main phase 1, before you do anything else in it. No spell or trap card can be used or set "
    "until your next turn.";

void R7Board1312(ScenarioSetup& b)
{
    b.Trap(kR7Trap).Spell(kR7Spell);
    b.Put(InPile(0, kPileHand, kR7Trap)).Put(InPile(0, kPileHand, kR7Spell));
}

bool R7SetOffered(uint16_t id) { return (R7HandOffer(id) & kR7OfferSet) != 0; }

// ---------------------------------------------------------------- 1306

constexpr const char* k1306Words =
    "While it stays face up, each player takes 300 damage for each card that goes to their graveyard.";

// ---------------------------------------------------------------- 1425

constexpr const char* k1425Words = "It answers the summon of any monster. It does not answer what a card used in "
                                   "answer to another card does. Sends every monster on the field to the graveyard.";

// The player's card set, the opponent's main phase, a level 4 monster in its hand.
std::function<void(ScenarioSetup&)> R7BeforeTheirSummon(uint16_t card)
{
    return [card](ScenarioSetup& b) {
        b.Monster(kR7Four, {.atk = 1400, .def = 1100, .level = 4});
        b.Put(SetAt(0, kPileSpell, card)).Put(InPile(1, kPileHand, kR7Four)).Turn(1, 2);
    };
}
const std::function<void(ScenarioSetup&)> R7Board1425 = R7BeforeTheirSummon(1425);
// The player says yes and points at its set 1425.
const HumanScript kR7Answer1425 = {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))};

// ---------------------------------------------------------------- 1418 and 1318

constexpr const char* k1418Words = "While it stays face up, no monster on the field can be tributed or given up for a "
                                   "cost, and no ritual summon can be performed.";
constexpr const char* k1318Words = "Send a monster of yours to the graveyard: special summons a Stone monster one "
                                   "level above it from your deck, in the position you choose, and shuffles your deck.";

// A level 3 monster of `side` face up in its zone 0; 1318 in the hand; a level 4 Stone monster in
// the deck between two plain cards.
void R7Board1318(ScenarioSetup& b, int side)
{
    b.Monster(kR7Low, {.atk = 1200, .def = 1000, .level = 3})
        .Monster(kR7Stone, {.atk = 1600, .def = 1000, .type = TypeNamed("Stone"), .level = 4});
    b.Put(MonsterAt(side, 0, kR7Low));
    b.Put(InPile(0, kPileDeck, kPlain)).Put(InPile(0, kPileDeck, kR7Stone)).Put(InPile(0, kPileDeck, kPlain2));
}

// ---------------------------------------------------------------- 1431 and 1424: the standby upkeep

constexpr const char* k1431Words =
    "In your standby phase, send a monster of yours to the graveyard to keep it, or it is destroyed.";
constexpr const char* k1424Words =
    "In your standby phase, pay 500 life points to keep it, or it is destroyed; with 500 "
    "or fewer life points it is destroyed unasked.";

// 1431 face up with kR7Low in zone 0.
void R7Board1431(ScenarioSetup& b)
{
    b.Monster(kR7Low, {.atk = 1200, .def = 1000, .level = 3});
    b.Put(MonsterAt(0, 0, kR7Low));
    Decks(b, 2);
}

// 1431 used from the hand; in the player's next standby phase it answers `answer` to the upkeep
// question, pointing at kR7Low, and `then` reads the board.
Row R7Row1431(const char* name, uint16_t answer, std::function<void()> then)
{
    return R7Later({name,
                    1431,
                    k1431Words,
                    Use::Hand,
                    R7Board1431,
                    {.popupAnswers = {answer, answer, answer}, .pointer = Cycle(PointAt(0, 0))},
                    [](EffectScenario&, const ScenarioResult&) {},
                    After::Stays},
                   [then](Later when) {
                       if (when == Later::YourNextTurn)
                           then();
                   });
}

// 1424 face up in spell zone 5, the player's standby phase, with the life points given.
std::function<void(ScenarioSetup&)> R7Board1424(int life)
{
    return [life](ScenarioSetup& b) {
        b.Put({.place = kPileSpell, .id = 1424}).Life(0, life).Turn(0, 1);
        Decks(b, 2);
    };
}
ScenarioResult R7Standby(EffectScenario& s) { return s.Run(StandbyStep, 3000); }

// ---------------------------------------------------------------- answers in the opponent's battle

// The opponent's 2000 ATK attacker in its zone 0, its battle phase next; the player's card set.
std::function<void(ScenarioSetup&)> R7TheirAttack(uint16_t card)
{
    return [card](ScenarioSetup& b) {
        b.Monster(kR7Big, {.atk = 2000, .def = 1000});
        b.Put(MonsterAt(1, 0, kR7Big)).Put(SetAt(0, kPileSpell, card)).Turn(1, 3);
        Decks(b, 2);
    };
}
// The opponent's battle phase, the computer declaring its attacks.
ScenarioResult R7TheirBattle(EffectScenario& s) { return BattlePhase(s, 1); }
// A row of the opponent's battle: the bystander attacker and the token would attack too, battles
// besides the row's one that the computer orders as it likes.
Row R7OneAttacker(Row r)
{
    return Leaving(kAttacker | kEquipSpell | kToken,
                   "the computer attacks with them too: battles besides the row's one", r);
}
// The opponent's attacker destroyed 277 (0 ATK as it stands with 71) in attack position, 71
// going with it: the player took the attacker's ATK as damage.
void R7277Beaten(int damage)
{
    EXPECT_TRUE(Empty(0, 4));
    EXPECT_TRUE(Empty(0, 9));
    EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
    EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
    EXPECT_EQ(Life(0), kStartLifePoints - damage);
}
// The player answers yes with the pointer on its set card.
const HumanScript kR7AnswerSet = {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, kPileSpell))};

// ---------------------------------------------------------------- 1423

// 333 turned up takes 200 ATK and DEF from the bystander 449, of a type it weakens.
void R7333On449() { ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, -200); }

constexpr const char* k1423Words =
    "Usable only while {333} is the active field card; while it stays, you take no battle damage. When {333} leaves "
    "the field zone, this card is destroyed.";

// 333 in the hand (the bystander field spell left out: 333 takes the player's field zone) and
// 1423 set: the player activates 333, then 1423; the opponent's attacker waits for its battle.
Row R7Row1423(const char* name, std::function<void(EffectScenario&, const ScenarioResult&)> check, After after)
{
    Row r = EventRow(
        name, 1423, k1423Words,
        [](ScenarioSetup& b) {
            R7TheirAttack(1423)(b);
            WithDataCard(b, 333);
            b.Put(InPile(0, kPileHand, 333)).Turn(0, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}}, std::move(check),
        [](EffectScenario& s) {
            const ScenarioResult field = s.Activate({.side = 0, .place = kPileHand});
            EXPECT_TRUE(field.legal && field.settled) << "333 activated";
            EXPECT_NE(MenuOffer(s.Index(1423), kPileSpell) & kR7OfferActivate, 0) << "1423 offered";
            return s.Activate({.side = 0, .place = kPileSpell});
        });
    r.after = after;
    return R7OneAttacker(Leaving(kFieldSpell, "the row's own 333 takes the player's field zone", r));
}

// The opponent's turn, main phase 1.
void R7TheirMainPhase() { Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xFu) | 1u | 2u << 1); }

// ---------------------------------------------------------------- 1429

constexpr const char* k1429Words = "While it stays face up, you may draw a card each time one or more monsters are "
                                   "special summoned together from the graveyard to your side.";

// 1429 face up in the player's spell zone 6; 1095 set by `side` in its spell zone 5 brings kPlain2
// back from that side's graveyard (the second of its list, above the bystander there).
std::function<void(ScenarioSetup&)> R7Board1429(int side)
{
    return [side](ScenarioSetup& b) {
        WithDataCard(b, 1429);
        WithDataCard(b, 1095);
        b.Put({.place = 6, .id = 1429}).Put(SetAt(side, kPileSpell, 1095)).Put(InPile(side, kPileGraveyard, kPlain2));
        Decks(b, 2);
    };
}
std::function<ScenarioResult(EffectScenario&)> R7Revives(int side)
{
    return [side](EffectScenario& s) { return s.Activate({.side = side, .place = kPileSpell}); };
}
// kPlain2 back on `side`'s field from its graveyard, 1095 staying with it.
void R7Revived(int side)
{
    const int zone = ZoneOf(side, kPlain2);
    ASSERT_GE(zone, 0);
    EXPECT_LE(zone, 4);
    EXPECT_EQ(InGraveyard(side, kPlain2), 0);
    EXPECT_EQ(IdAt(side, kPileSpell), 1095);
}

// ---------------------------------------------------------------- 1321

constexpr const char* k1321Words = "It answers the activation of your opponent's spell card. Negates the spell card it "
                                   "answers and destroys it, unless your opponent discards a spell card.";

// 1321 set; the opponent, in its main phase, turns up its set 1065 (a bystander: "Draw one card;
// your opponent gains 1000 life points."), holding `spells` plain spells.
std::function<void(ScenarioSetup&)> R7Board1321(int spells)
{
    return [spells](ScenarioSetup& b) {
        b.Put(SetAt(0, kPileSpell, 1321)).Turn(1, 2);
        for (int i = 0; i < spells; ++i)
            b.Put(InPile(1, kPileHand, kPlainSpell));
        Decks(b, 2);
    };
}
ScenarioResult R7TheirSetSpell(EffectScenario& s)
{
    return s.Activate({.side = 1, .place = BystanderZone(1, Bystanders::kSetSpellId)});
}

// ---------------------------------------------------------------- 1245

constexpr const char* k1245Words =
    "Usable only with four or more free monster zones on your side, and only if you have not summoned a monster face "
    "up (by a normal or flip summon) or special summoned one this turn; a monster set does not count. Special summons "
    "four {1922} face up in defence position into your free monster zones; no more summons this turn.";

// ---------------------------------------------------------------- 1405

constexpr const char* k1405Words =
    "When it is destroyed in battle, while you have more than 1000 life points, you may pay 1000 life points to bring "
    "it back. It is special summoned from your graveyard in defence position in your next standby phase, if it can be "
    "then (else it stays there).";

// 1405 face up in the player's zone 0 attacks the opponent's 2000 ATK monster in its battle phase:
// 550 battle damage, from the life points given.
Row R7Row1405(const char* name, int life, std::function<void(EffectScenario&, const ScenarioResult&)> check,
              LaterCheck later)
{
    Row r = EventRow(
        name, 1405, k1405Words,
        [life](ScenarioSetup& b) {
            b.Monster(kR7Big, {.atk = 2000, .def = 1000});
            b.Put(MonsterAt(0, 0, 1405)).Put(MonsterAt(1, 0, kR7Big)).Life(0, life).Turn(0, 3);
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0)}, std::move(check),
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.monsterEvent = true;
    r.later = std::move(later);
    return r;
}

// ---------------------------------------------------------------- 1326

// 333 activated from the hand (it takes the field zone of the bystander field spell, left out),
// 1326 face up as the player's only monster; the opponent's 2000 ATK monster in its battle phase.
Row R7Row1326()
{
    Row r = EventRow(
        "the player's only monster: the opponent attacks directly", 1326,
        "While it is face up and {333} is the active field card, spells do not affect it and it "
        "cannot be attacked; while it is your only monster, your opponent's monsters attack you "
        "directly.",
        [](ScenarioSetup& b) {
            b.Monster(kR7Big, {.atk = 2000, .def = 1000});
            WithDataCard(b, 333);
            b.Put(MonsterAt(0, 0, 1326)).Put(MonsterAt(1, 0, kR7Big)).Put(InPile(0, kPileHand, 333));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}},
        [](EffectScenario& s, const ScenarioResult&) {
            EXPECT_EQ(IdAt(0, kPileField), 333);
            EXPECT_EQ(Hand(0), 0);
            R7333On449();
            const ScenarioResult battle = ComputerBattlePhase(s, 1);
            ASSERT_TRUE(battle.settled) << battle.dump;
            EXPECT_EQ(IdAt(0, 0), 1326) << "not attacked";
            EXPECT_EQ(Life(0), kStartLifePoints - 2000) << "the attack goes to the player";
        },
        [](EffectScenario& s) { return s.Activate({.side = 0, .place = kPileHand}); });
    r.monsterEvent = true;
    return R7OneAttacker(Leaving(kFieldSpell | kEquipMonster | kFaceDown,
                                 "333 takes the player's field zone; 1326 stands as the player's only monster", r));
}

// ---------------------------------------------------------------- the player's own attack

// The card face up in attack in the player's zone 0 attacks the opponent's kR7Wall (of the ATK
// and DEF given, face up in its zone 0, in defence or not), the player's pointer declaring it in
// its battle phase.
struct R7Target {
    int atk = 1000;
    int def = 1000;
    bool defence = true;
    int type = 1;
    // The rest of the row's board.
    std::function<void(ScenarioSetup&)> more = {};
};
Row R7Attacks(const char* name, uint16_t card, const char* words, R7Target target,
              std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {},
              std::vector<uint16_t> popups = {1, 1, 1, 1})
{
    Row r = EventRow(
        name, card, words,
        [card, target](ScenarioSetup& b) {
            b.Monster(kR7Wall, {.atk = target.atk, .def = target.def, .type = target.type});
            b.Put(MonsterAt(0, 0, card)).Put(MonsterAt(1, 0, kR7Wall, true, target.defence)).Turn(0, 3);
            if (target.more)
                target.more(b);
            Decks(b, 2);
        },
        {.popupAnswers = std::move(popups), .pointer = OneAttack(0, 0, 0)}, std::move(check),
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.monsterEvent = true;
    r.later = std::move(later);
    return r;
}

constexpr const char* k1313Words = "Equip it to a face-up monster. When the monster attacks a monster in defence "
                                   "position with less DEF than its ATK, your opponent takes the difference as battle "
                                   "damage.";
// The player's 2000/1000 carrying 1313 (spell zone 5) attacks the opponent's defender of the DEF
// given, the player's pointer declaring it.
Row R7Row1313(const char* name, int def, std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        name, 1313, k1313Words,
        [def](ScenarioSetup& b) {
            b.Monster(kR7Big, {.atk = 2000, .def = 1000}).Monster(kR7Wall, {.atk = 1000, .def = def});
            b.Put(MonsterAt(0, 0, kR7Big)).Put({.place = kPileSpell, .id = 1313});
            b.Modifier({.side = 0, .zone = 0, .sourceSide = 0, .sourceZone = kPileSpell, .kind = 1});
            b.Put(MonsterAt(1, 0, kR7Wall, true, true)).Turn(0, 3);
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0)}, std::move(check),
        [](EffectScenario& s) { return BattlePhase(s, 0); });
    r.after = After::Stays;
    return r;
}

constexpr const char* k1340Words =
    "When it destroys a monster in battle, it acts as the battle ends. You may special summon the monster it destroyed "
    "from the graveyard to your side, in the position you choose.";
// The opponent's defender 1340 destroyed stands on the player's side, in the position given.
void R71340Took(bool defence)
{
    EXPECT_TRUE(Empty(1, 0));
    EXPECT_EQ(InGraveyard(1, kR7Wall), 0);
    EXPECT_EQ(IdAt(0, 1), kR7Wall) << "on the player's side";
    EXPECT_TRUE(FaceUp(0, 1));
    EXPECT_EQ(Defence(0, 1), defence);
}

constexpr const char* k1328Words = "It acts when it deals battle damage to your opponent. While ... is in your deck, "
                                   "you may shuffle your deck and put ... on top of it.";
// 762 in the deck, below a plain card.
void R7Deck762(ScenarioSetup& b)
{
    WithDataCard(b, 762);
    b.Put(InPile(0, kPileDeck, kPlain3)).Put(InPile(0, kPileDeck, 762));
}

constexpr const char* k1341Words = "When it attacks a monster in defence position with less DEF than its ATK, your "
                                   "opponent takes the difference as battle damage.";

constexpr const char* k1251Words = "It is not destroyed in battle by a monster with 1900 or more ATK.";
constexpr const char* k1253Words = "In battle with a Husk monster, it gains 2000 ATK and DEF.";

// 1251 (1050 ATK, and what the field spell gives it) has attacked a stronger monster in attack position: the player
// took the difference.
void R71251Lost(int atk)
{
    EXPECT_EQ(Life(0), kStartLifePoints - (atk - 1050 - FieldSpellGain(1251)));
    EXPECT_EQ(IdAt(1, 0), kR7Wall);
}

// ---------------------------------------------------------------- flip monsters the player attacks

// The player's 2000/1000 in its zone 0 attacks the opponent's card set face down in the
// opponent's zone 0, the player's pointer declaring it in its battle phase; the opponent's choices
// made by the computer; each side holds the hand cards given.
Row R7AttacksSet(const char* name, uint16_t card, const char* words, int mine, int theirs,
                 std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {},
                 int attackerType = 1)
{
    Row r = EventRow(
        name, card, words,
        [card, mine, theirs, attackerType](ScenarioSetup& b) {
            b.Monster(kR7Big, {.atk = 2000, .def = 1000, .type = attackerType});
            b.Put(MonsterAt(0, 0, kR7Big)).Put(MonsterAt(1, 0, card, false, true)).Turn(0, 3);
            for (int i = 0; i < mine; ++i)
                b.Put(InPile(0, kPileHand, kPlainSpell));
            for (int i = 0; i < theirs; ++i)
                b.Put(InPile(1, kPileHand, kPlainTrap));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = OneAttack(0, 0, 0), .discard = OnHand(0, 0)}, std::move(check),
        [](EffectScenario& s) { return BattlePhase(s, 0); }, 1);
    r.later = std::move(later);
    return r;
}

// The opponent's set card the attack turned up and destroyed.
void R7SetDestroyed(uint16_t card)
{
    EXPECT_EQ(InGraveyard(1, card), 1);
    EXPECT_TRUE(Empty(1, 0));
}

// The player's attacker after destroying a card that takes 500 from it, through the turns.
void R7AttackerWeakened()
{
    EXPECT_EQ(Atk(0, 0), 1500);
    EXPECT_EQ(Def(0, 0), 500);
}

constexpr const char* k1255Words =
    "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Takes control of the target "
    "face-up Engine monster of your opponent until the end of your next turn. A monster that destroys it in battle "
    "loses 500 ATK and DEF, unless its control has changed by then (as when this card's flip effect takes it).";
constexpr const char* k1254Words =
    "Flip effect: it acts when it is turned face up, unless by an attack that destroys it. It gains 500 ATK and DEF "
    "while it stays face up; a monster that destroys it in battle loses 500 ATK and DEF, also when that attack is what "
    "turned it face up.";
constexpr const char* k1256Words =
    "Flip effect: it acts when it is turned face up, also by an attack that destroys it. "
    "Both players discard a card of their choice. A monster that destroys it in battle "
    "loses 500 ATK and DEF.";

const std::vector<Row> kR7Rows =
    {
        // ------------------------------------------------ 1322: which monsters its end phase reaches
        R7Later({"a level 3 monster summoned this turn goes, one of an earlier turn stays",
                 1322,
                 k1322Words,
                 Use::Hand,
                 R7Board1322,
                 {},
                 [](EffectScenario& s, const ScenarioResult&) {
                     R7SummonFromHand(s, 0);
                     EXPECT_EQ(IdAt(0, 0), kR7Low);
                     EXPECT_EQ(Hand(0), 0);
                 },
                 After::Stays},
                R7At(Later::EndOfTurn, [] {
                    EXPECT_TRUE(Empty(0, 0)) << "summoned this turn: destroyed";
                    EXPECT_EQ(InGraveyard(0, kR7Low), 1);
                    EXPECT_EQ(OwnGraveyard(0), 1);
                    // The board: the one of an earlier turn stays, though its words reach every
                    // face-up normal summoned monster of level 3 or lower.
                    EXPECT_EQ(IdAt(0, 1), kR7Low) << "summoned in an earlier turn: stays";
                })),
        R7Later({"a level 3 monster flip summoned this turn goes too",
                 1322,
                 k1322Words,
                 Use::Hand,
                 R7SetLowOne,
                 {},
                 [](EffectScenario& s, const ScenarioResult&) {
                     const ScenarioResult r = FlipSummon(s, kR7Low);
                     ASSERT_TRUE(r.settled) << r.dump;
                     EXPECT_TRUE(FaceUp(0, 0));
                     EXPECT_FALSE(Defence(0, 0));
                 },
                 After::Stays},
                R7At(Later::EndOfTurn, [] {
                    EXPECT_TRUE(Empty(0, 0)) << "flip summoned, not normal summoned: destroyed all the same";
                    EXPECT_EQ(InGraveyard(0, kR7Low), 1);
                })),

        // ------------------------------------------------ 1312: sets from the hand, and its own timing
        R7Later({"a trap or spell of the hand cannot be set",
                 1312,
                 k1312Words,
                 Use::Hand,
                 R7Board1312,
                 {},
                 [](EffectScenario&, const ScenarioResult&) {
                     EXPECT_FALSE(R7SetOffered(kR7Trap)) << "the trap's set is offered";
                     EXPECT_FALSE(R7SetOffered(kR7Spell)) << "the spell's set is offered";
                 }},
                R7At(Later::YourNextTurn, [] {
                    ToPhase(2);
                    EXPECT_TRUE(R7SetOffered(kR7Trap)) << "free again in the player's next turn";
                    EXPECT_TRUE(R7SetOffered(kR7Spell));
                })),

        // ------------------------------------------------ 1306: what reaches a graveyard, and whose
        {"277 sent: 71 goes with it, 300 for each",
         1306,
         k1306Words,
         Use::SetTrap,
         {},
         {},
         [](EffectScenario& s, const ScenarioResult&) {
             const int holder = BystanderZone(0, Bystanders::kEquipHolderId);
             const int equip = BystanderZone(0, Bystanders::kEquipMonsterId);
             const int token = BystanderZone(1, Bystanders::kTokenId);
             R7SentByTheirCard(s, 0, holder);
             EXPECT_TRUE(Empty(0, holder));
             EXPECT_TRUE(Empty(0, equip));
             EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
             EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1) << "the equip follows its monster";
             EXPECT_EQ(Life(0), kStartLifePoints - 600) << "two cards to the player's graveyard";
             EXPECT_EQ(Life(1), kStartLifePoints);
             // The opponent's token leaves no card in a graveyard: nothing for it.
             R7SentByTheirCard(s, 1, token);
             EXPECT_TRUE(Empty(1, token));
             EXPECT_EQ(Life(1), kStartLifePoints) << "a token reaches no graveyard";
         },
         After::Stays},
        {"1306 itself sent to the graveyard",
         1306,
         k1306Words,
         Use::SetTrap,
         {},
         {},
         [](EffectScenario& s, const ScenarioResult&) {
             R7SentByTheirCard(s, 0, kPileSpell);
             EXPECT_EQ(InGraveyard(0, 1306), 1);
             EXPECT_EQ(Life(0), kStartLifePoints) << "no longer face up as it goes: nothing for itself";
         },
         After::Graveyard},

        // ------------------------------------------------ 1425: every monster, both sides
        EventRow(
            "the opponent's normal summon: every monster goes", 1425, k1425Words, R7Board1425, kR7Answer1425,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(MonstersOf(0), 0);
                EXPECT_EQ(MonstersOf(1), 0);
                EXPECT_EQ(InGraveyard(1, kR7Four), 1) << "the summoned monster";
                BystanderMonstersSent(0);
                BystanderMonstersSent(1);
                EXPECT_EQ(InGraveyard(0, 1425), 1);
                EXPECT_EQ(Hand(1), 0);
            },
            R7TheirSummon(1)),
        EventRow(
            "the opponent sets a monster: not answered", 1425, k1425Words, R7Board1425, kR7Answer1425,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(1, 0), kR7Four) << "set";
                EXPECT_FALSE(FaceUp(1, 0));
                EXPECT_EQ(Hand(1), 0);
                EXPECT_EQ(IdAt(0, kPileSpell), 1425) << "a set is no summon: 1425 stays set";
            },
            R7TheirSummon(0)),

        // ------------------------------------------------ 1338: the opponent's face-up level 4 monsters only
        {"the opponent's face-up level 4 monsters",
         1338,
         "Sends your opponent's face-up monsters of level 4 to the graveyard.",
         Use::Flip,
         [](ScenarioSetup& b) {
             b.Monster(kR7Four, {.atk = 1400, .def = 1100, .level = 4})
                 .Monster(kR7Low, {.atk = 1200, .def = 1000, .level = 3});
             b.Put(MonsterAt(1, 0, kR7Four)).Put(MonsterAt(1, 1, kR7Four, false, true)).Put(MonsterAt(0, 1, kR7Four));
         },
         {},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 0)) << "face up, level 4";
             EXPECT_EQ(InGraveyard(1, kR7Four), 1);
             EXPECT_EQ(IdAt(1, 1), kR7Four) << "face down: stays";
             EXPECT_EQ(IdAt(0, 1), kR7Four) << "the player's own: stays";
             // The bystanders: 226 (zone 4, carrying 324 in zone 9) and 449 (zone 3) are of level 4,
             // the token (zone 2) is not.
             ASSERT_EQ(DataCard(Bystanders::kAttackerId).monster.level, 4);
             ASSERT_EQ(DataCard(Bystanders::kDefenderId).monster.level, 4);
             EXPECT_TRUE(Empty(1, 4));
             EXPECT_TRUE(Empty(1, 9)) << "its equip goes with it";
             EXPECT_TRUE(Empty(1, 3));
             EXPECT_EQ(IdAt(1, 2), Bystanders::kTokenId);
             EXPECT_EQ(InGraveyard(1, Bystanders::kAttackerId), 1);
             EXPECT_EQ(InGraveyard(1, Bystanders::kDefenderId), 1);
             EXPECT_EQ(InGraveyard(1, Bystanders::kEquipSpellId), 1);
         },
         After::Monster},

        // ------------------------------------------------ 1418: tributes, costs and rituals
        R7Later({"no tribute summon, no 1318, and 1431's upkeep cannot be paid",
                 1418,
                 k1418Words,
                 Use::SetTrap,
                 [](ScenarioSetup& b) {
                     b.Monster(kR7Five, {.atk = 1900, .def = 1000, .level = 5});
                     WithDataCard(b, 1318);
                     WithDataCard(b, 1431);
                     b.Put(InPile(0, kPileHand, kR7Five)).Put(InPile(0, kPileHand, 1318)).Put({.place = 6, .id = 1431});
                     Decks(b, 2);
                 },
                 {},
                 [](EffectScenario&, const ScenarioResult&) {
                     EXPECT_EQ(R7HandOffer(kR7Five) & (kR7OfferSummon | kR7OfferSet), 0) << "no tribute for it";
                     EXPECT_EQ(R7HandOffer(1318) & kR7OfferActivate, 0) << "1318 gives up a monster";
                 },
                 After::Stays},
                R7At(Later::YourNextTurn, [] {
                    EXPECT_EQ(InGraveyard(0, 1431), 1) << "no monster can be given up for it: destroyed";
                    EXPECT_EQ(ZonesHolding(0, 1431), 0);
                    EXPECT_EQ(MonstersOf(0), 2) << "277 and the face-down one stay";
                })),

        // ------------------------------------------------ 1318: whose monster, and the deck
        {"the player's level 3 monster: a level 4 Stone monster from the deck",
         1318,
         k1318Words,
         Use::Hand,
         [](ScenarioSetup& b) { R7Board1318(b, 0); },
         {.popupAnswers = {0, 0, 0}, .picks = {{0}}, .pointer = Cycle(PointAt(0, 0))},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(InGraveyard(0, kR7Low), 1);
             // The deck is shuffled after the summon.
             std::vector<uint16_t> deck = R7DeckOrder(0);
             EXPECT_NE(deck, (std::vector<uint16_t>{kPlain, kPlain2, 26, 37, 38})) << "the deck keeps its order";
             std::sort(deck.begin(), deck.end());
             EXPECT_EQ(deck, (std::vector<uint16_t>{26, 37, 38, kPlain, kPlain2}));
             const int zone = ZoneOf(0, kR7Stone);
             ASSERT_GE(zone, 0);
             ASSERT_LE(zone, 4);
             EXPECT_TRUE(FaceUp(0, zone));
             EXPECT_FALSE(Defence(0, zone)) << "the player answered attack position to the question it asks";
             EXPECT_EQ(InDeck(0, kR7Stone), 0);
             EXPECT_EQ(OwnDeck(0), 2);
         }},
        NotOfferedRow("only the opponent has a level 3 monster: not offered", 1318, k1318Words, kPileHand,
                     [](ScenarioSetup& b) {
                         R7Board1318(b, 1);
                         b.Put(InPile(0, kPileHand, 1318));
                     }),

        // ------------------------------------------------ 1319: a monster carrying an equip
        R7Later(
            {"277 banished: 71 goes, 277 comes back alone",
             1319,
             "Banishes the target monster of yours; its monster zone stays closed while it is banished. In your next "
             "standby phase, the banished monster returns to the field, into that zone.",
             Use::Hand,
             {},
             {.pointer = Cycle(PointAt(0, 4))},
             [](EffectScenario&, const ScenarioResult&) {
                 ASSERT_EQ(BystanderZone(0, Bystanders::kEquipHolderId), -1) << "277 in zone 4 banished";
                 EXPECT_FALSE(Occupied(0, 4));
                 EXPECT_EQ(Duel().IsZoneFree(0, 4), 0) << "the zone is closed";
                 EXPECT_EQ(InBanished(0, Bystanders::kEquipHolderId), 1);
                 EXPECT_EQ(Banished(0), 3);
                 EXPECT_TRUE(Empty(0, 9)) << "71 leaves with the monster it equips";
                 EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
             }},
            R7At(Later::YourNextTurn, [] {
                EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId) << "back in its zone";
                EXPECT_TRUE(FaceUp(0, 4));
                EXPECT_FALSE(Defence(0, 4));
                EXPECT_EQ(Atk(0, 4), DataCard(Bystanders::kEquipHolderId).monster.atk) << "without 71";
                EXPECT_EQ(Def(0, 4), DataCard(Bystanders::kEquipHolderId).monster.def);
                EXPECT_EQ(Banished(0), 2);
            })),

        // ------------------------------------------------ 1248: the DEF at its edge, and no attack
        {"DEF equal to the ATK goes, one step above stays; no attack",
         1248,
         "Target your face-up Tusk monster or {21}: sends every face-up monster of your opponent whose DEF is at most "
         "the "
         "target's ATK to the graveyard. You cannot attack this turn.",
         Use::Hand,
         [](ScenarioSetup& b) {
             b.Monster(kR7Tusk, {.atk = 1500, .def = 1000, .type = TypeNamed("Tusk")})
                 .Monster(kR7Even, {.atk = 1000, .def = 1500})
                 .Monster(kR7Above, {.atk = 1000, .def = 1510});
             b.Put(MonsterAt(0, 0, kR7Tusk)).Put(MonsterAt(1, 0, kR7Even)).Put(MonsterAt(1, 1, kR7Above));
         },
         {.pointer = Cycle(PointAt(0, 0))},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_TRUE(Empty(1, 0)) << "1500 DEF: sent";
             EXPECT_EQ(InGraveyard(1, kR7Even), 1);
             EXPECT_EQ(IdAt(1, 1), kR7Above) << "1510 DEF: stays";
             // The bystanders: 449 (zone 3, 1000 DEF) goes; 226 (zone 4) holds 1300 DEF and 324's 300.
             EXPECT_TRUE(Empty(1, 3));
             EXPECT_EQ(InGraveyard(1, Bystanders::kDefenderId), 1);
             EXPECT_EQ(IdAt(1, 4), Bystanders::kAttackerId);
             EXPECT_EQ(Def(1, 4), 1600);
             const bool tokenGoes = DataCard(Bystanders::kTokenId).monster.def <= 1500;
             EXPECT_EQ(Empty(1, 2), tokenGoes) << "the token, of DEF " << DataCard(Bystanders::kTokenId).monster.def;
             EXPECT_EQ(IdAt(0, 0), kR7Tusk) << "the target stays";
             // The end of main phase 1 offers the battle phase only while a monster is ready to
             // attack (else it asks whether to end the turn): none is, though the Tusk monster's 1500
             // ATK would beat kR7Above's 1000 (a turn past the first, which has no battle phase).
             Duel().turnCounter = 1;
             EXPECT_EQ(HasAttackReadyMonster(0), 0) << "the battle phase is offered";
         }},

        // ------------------------------------------------ 1431: its upkeep in the player's standby phases
        R7Row1431("the player sends its monster: 1431 stays", 1,
                  [] {
                      EXPECT_TRUE(Empty(0, 0)) << "the monster sent";
                      EXPECT_EQ(InGraveyard(0, kR7Low), 1);
                      EXPECT_EQ(ZonesHolding(0, 1431), 1) << "kept";
                  }),
        R7Row1431("the player says no: 1431 is destroyed", 0,
                  [] {
                      EXPECT_EQ(IdAt(0, 0), kR7Low) << "the monster stays";
                      EXPECT_EQ(ZonesHolding(0, 1431), 0);
                      EXPECT_EQ(InGraveyard(0, 1431), 1);
                  }),

        // ------------------------------------------------ 1424: its upkeep at 500 life points and above
        EventRow(
            "500 life points: destroyed unasked", 1424, k1424Words, R7Board1424(500), {.popupAnswers = {1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 1424), 1);
                EXPECT_TRUE(Empty(0, kPileSpell));
                EXPECT_EQ(Life(0), 500) << "nothing paid";
            },
            R7Standby),
        R7Later(EventRow(
                    "510 life points: asked, paid", 1424, k1424Words, R7Board1424(510), {.popupAnswers = {1, 1, 1}},
                    [](EffectScenario&, const ScenarioResult&) {
                        EXPECT_EQ(IdAt(0, kPileSpell), 1424) << "kept";
                        EXPECT_EQ(Life(0), 10);
                    },
                    R7Standby),
                R7At(Later::YourNextTurn, [] {
                    EXPECT_EQ(InGraveyard(0, 1424), 1) << "10 life points next time: destroyed unasked";
                    EXPECT_TRUE(Empty(0, kPileSpell));
                })),
        EventRow(
            "asked, refused", 1424, k1424Words, R7Board1424(8000), {.popupAnswers = {0, 0, 0}},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 1424), 1);
                EXPECT_EQ(Life(0), 8000);
            },
            R7Standby),

        // ------------------------------------------------ 1415: the opponent's attack, until the end of the turn
        R7Later(
            R7OneAttacker(EventRow(
                "the opponent's attacker loses 700", 1415,
                "It answers an attack by either player. The attacking monster loses 700 ATK until the end of the turn.",
                R7TheirAttack(1415), kR7AnswerSet,
                [](EffectScenario&, const ScenarioResult&) {
                    EXPECT_EQ(Atk(1, 0), 1300);
                    R7277Beaten(1300);
                },
                R7TheirBattle, 1)),
            [](Later when) {
                if (when == Later::EndOfTurn)
                    EXPECT_EQ(Atk(1, 0), 2000);
            }),
        // ------------------------------------------------ 1304: copies in the graveyard
        R7OneAttacker(EventRow(
            "one copy in the graveyard: 1000", 1304,
            "It answers damage dealt to you, in battle or by an effect, unless the same effect "
            "follows the damage with something more (as {346}'s damage to its user). It does not "
            "answer what a card used in answer to another card does. Deals 700 damage to your "
            "opponent, and 300 more for each copy of this card in your graveyard.",
            [](ScenarioSetup& b) {
                R7TheirAttack(1304)(b);
                b.Put(InPile(0, kPileGraveyard, 1304));
            },
            kR7AnswerSet,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(Life(1), kStartLifePoints - 1000);
                EXPECT_EQ(InGraveyard(0, 1304), 2);
                R7277Beaten(2000);
            },
            R7TheirBattle, 1)),

        // ------------------------------------------------ 1423: no battle damage, while 333 is the active field card
        R7Row1423(
            "333 active: no battle damage",
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, kPileField), 333);
                EXPECT_EQ(Hand(0), 0) << "333 activated from the hand";
                // 333's own effect on the bystander 449.
                ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, -200);
                const ScenarioResult battle = ComputerBattlePhase(s, 1);
                ASSERT_TRUE(battle.settled) << battle.dump;
                R7277Beaten(0);
            },
            After::Stays),
        R7Row1423(
            "the opponent's field spell turned up: 333 goes, and 1423 with it",
            [](EffectScenario& s, const ScenarioResult&) {
                R7TheirMainPhase();
                const ScenarioResult field = s.Activate({.side = 1, .place = kPileField});
                ASSERT_TRUE(field.legal && field.settled) << field.dump;
                EXPECT_EQ(Hand(0), 0) << "333 activated from the hand";
                EXPECT_TRUE(FaceUp(1, kPileField)) << "329 face up";
                EXPECT_TRUE(Empty(0, kPileField)) << "one field card at a time: 333 goes";
                EXPECT_EQ(InGraveyard(0, 333), 1);
                EXPECT_TRUE(Empty(0, kPileSpell)) << "1423 destroyed as 333 leaves";
                EXPECT_EQ(InGraveyard(0, 1423), 1);
                ExpectBystanderStats(1, Bystanders::kDefenderId, 1700, 1000, 0);
                const ScenarioResult battle = ComputerBattlePhase(s, 1);
                ASSERT_TRUE(battle.settled) << battle.dump;
                R7277Beaten(2000);
            },
            After::Monster),

        // ------------------------------------------------ 1429: to the player's side only, and asked
        EventRow(
            "the player's own revival: asked, draws", 1429, k1429Words, R7Board1429(0),
            {.popupAnswers = {1, 1, 1}, .picks = {{1}}},
            [](EffectScenario&, const ScenarioResult&) {
                R7Revived(0);
                EXPECT_EQ(Hand(0), 1) << "drawn";
                EXPECT_EQ(OwnDeck(0), 1);
                EXPECT_EQ(IdAt(0, 6), 1429);
            },
            R7Revives(0)),
        EventRow(
            "the player says no: no draw", 1429, k1429Words, R7Board1429(0),
            {.popupAnswers = {1, 0, 0}, .picks = {{1}}},
            [](EffectScenario&, const ScenarioResult&) {
                R7Revived(0);
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(OwnDeck(0), 2);
            },
            R7Revives(0)),
        EventRow(
            "the opponent's revival to its side: no draw", 1429, k1429Words, R7Board1429(1),
            {.popupAnswers = {1, 1, 1}},
            [](EffectScenario&, const ScenarioResult&) {
                R7Revived(1);
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Hand(1), 0);
                EXPECT_EQ(OwnDeck(0), 2);
            },
            R7Revives(1), 1),

        // ------------------------------------------------ 1321: the opponent's spell, and its discard
        EventRow(
            "no spell to discard: 1065 negated and destroyed", 1321, k1321Words, R7Board1321(0), kR7AnswerSet,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(1, Bystanders::kSetSpellId), 1);
                EXPECT_TRUE(Empty(1, 8));
                EXPECT_EQ(Hand(1), 0) << "no draw";
                EXPECT_EQ(OwnDeck(1), 2);
                EXPECT_EQ(Life(0), kStartLifePoints) << "no gain";
            },
            R7TheirSetSpell, 1),
        EventRow(
            "a spell discarded: 1065 goes on", 1321, k1321Words, R7Board1321(1), kR7AnswerSet,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(1, kPlainSpell), 1) << "discarded";
                EXPECT_EQ(InGraveyard(1, Bystanders::kSetSpellId), 1);
                EXPECT_TRUE(Empty(1, 8));
                EXPECT_EQ(Hand(1), 1) << "its draw";
                EXPECT_EQ(OwnDeck(1), 1);
                EXPECT_EQ(Life(0), kStartLifePoints + 1000);
            },
            R7TheirSetSpell, 1),

        // ------------------------------------------------ 1245: four free zones exactly, and no more summons
        Leaving(kFaceDown, "1245 needs four free monster zones: the face-down bystander would take the fourth",
                Row{"four free zones: four tokens, no more summons",
                    1245,
                    k1245Words,
                    Use::SetTrap,
                    [](ScenarioSetup& b) {
                        b.Monster(kR7Four, {.atk = 1400, .def = 1100, .level = 4});
                        b.Put(InPile(0, kPileHand, kR7Four));
                    },
                    {.popupAnswers = {1, 1, 1, 1, 1}},
                    [](EffectScenario&, const ScenarioResult&) {
                        for (int zone = 0; zone < 4; ++zone)
                            EXPECT_EQ(IdAt(0, zone), 1922) << zone;
                        EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId);
                        EXPECT_EQ(R7HandOffer(kR7Four) & (kR7OfferSummon | kR7OfferSet), 0) << "no more summons";
                    }}),
        NotOfferedRow("three free zones: not offered", 1245, k1245Words, kPileSpell,
                     [](ScenarioSetup& b) { b.Put(SetAt(0, kPileSpell, 1245)); }),

        // ------------------------------------------------ 1416: tokens among its tributes
        {"three tokens of level 1 and 277 of level 5 make 8: the tokens are taken",
         1416,
         "Ritual summons {1411} from your hand: tribute monsters from your hand or monster zones whose levels add up "
         "to 8 "
         "or more, each of them needed to reach 8.",
         Use::Hand,
         [](ScenarioSetup& b) {
             WithDataCard(b, 1411);
             WithDataCard(b, 1922);
             b.Put(InPile(0, kPileHand, 1411));
             for (int zone = 0; zone < 3; ++zone)
                 b.Put(MonsterAt(0, zone, 1922));
         },
         {.popupAnswers = {0, 0, 0},
          .pointer = Cycle({Point(0, kPileMonster, 4), Point(0, kPileMonster, 0), Point(0, kPileMonster, 1),
                            Point(0, kPileMonster, 2)})},
         [](EffectScenario&, const ScenarioResult&) {
             ASSERT_EQ(DataCard(1922).monster.level, 1);
             ASSERT_EQ(DataCard(Bystanders::kEquipHolderId).monster.level, 5);
             // The board: the three tokens are taken as tributes, though 1245's and 1902's words say
             // their tokens cannot be tributed.
             EXPECT_EQ(IdAt(0, 0), 1411);
             EXPECT_TRUE(FaceUp(0, 0));
             EXPECT_FALSE(Defence(0, 0));
             EXPECT_TRUE(Empty(0, 1));
             EXPECT_TRUE(Empty(0, 2));
             EXPECT_EQ(InGraveyard(0, 1922), 0) << "tokens leave no card";
             EXPECT_TRUE(Empty(0, 4));
             EXPECT_TRUE(Empty(0, 9)) << "71 goes with 277";
             EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
             EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
             EXPECT_EQ(Hand(0), 0);
         }},

        // ------------------------------------------------ 1405: "more than 1000" at its edge, and its return
        R7Row1405(
            "1010 left after the battle: asked, paid, back in the next standby phase", 1560,
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(InGraveyard(0, 1405), 1);
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(Life(0), 10) << "550 of battle damage, then 1000 paid";
            },
            R7At(Later::YourNextTurn, [] {
                EXPECT_EQ(IdAt(0, 0), 1405);
                EXPECT_TRUE(FaceUp(0, 0));
                EXPECT_TRUE(Defence(0, 0));
                EXPECT_EQ(InGraveyard(0, 1405), 0);
            })),
        R7Row1405("1000 left after the battle: not asked", 1550,
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(InGraveyard(0, 1405), 1);
                      EXPECT_TRUE(Empty(0, 0));
                      EXPECT_EQ(Life(0), 1000);
                  },
                  {}),

        // ------------------------------------------------ 1326: cannot be attacked, while 333 is active
        R7Row1326(),

        // ------------------------------------------------ 1341: the difference, either way round
        R7Attacks("750 ATK on 300 DEF: 450 to the opponent", 1341, k1341Words, {.def = 300},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(Empty(1, 0));
                      EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                      EXPECT_EQ(Life(1), kStartLifePoints - 450);
                      EXPECT_EQ(Life(0), kStartLifePoints);
                  }),
        R7Attacks("750 ATK on 1000 DEF: the player takes the 250", 1341, k1341Words, {.def = 1000},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(IdAt(1, 0), kR7Wall);
                      // The board: the usual damage of an attack on a higher DEF, to the attacker's
                      // player, though the words send "the difference" to the opponent.
                      EXPECT_EQ(Life(0), kStartLifePoints - 250);
                      EXPECT_EQ(Life(1), kStartLifePoints);
                  }),

        // ------------------------------------------------ 1344: to defence, and held there into the next turn
        R7Attacks(
            "attacks, ends in defence, cannot change back in its next turn", 1344,
            "After it attacks, it changes to defence position as the battle ends, and its battle position cannot "
            "change until the end of your next turn.",
            {.def = 100},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_TRUE(Empty(1, 0)) << "550 ATK on 100 DEF";
                EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                EXPECT_EQ(IdAt(0, 0), 1344);
                EXPECT_TRUE(Defence(0, 0));
                EXPECT_TRUE(FaceUp(0, 0));
            },
            R7At(Later::YourNextTurn, [] {
                ToPhase(2);
                EXPECT_EQ(MenuOffer(CardIndexFromId(1344), 0) & (1u << kActionToAttack), 0)
                    << "its position may change in the player's next turn";
            })),

        // ------------------------------------------------ 1251: 1900 ATK at its edge
        R7Attacks("on a 1900 ATK monster: not destroyed", 1251, k1251Words, {.atk = 1900, .defence = false},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_EQ(IdAt(0, 0), 1251);
                      R71251Lost(1900);
                  }),
        R7Attacks("on a 1890 ATK monster: destroyed", 1251, k1251Words, {.atk = 1890, .defence = false},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(Empty(0, 0));
                      EXPECT_EQ(InGraveyard(0, 1251), 1);
                      R71251Lost(1890);
                  }),

        // ------------------------------------------------ 1253: a Husk monster, and another
        R7Attacks("on a 2500 ATK Husk monster: wins, then back to 1000", 1253, k1253Words,
                  {.atk = 2500, .defence = false, .type = TypeNamed("Husk")},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(Empty(1, 0));
                      EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                      EXPECT_EQ(Life(1), kStartLifePoints - 500);
                      EXPECT_EQ(Atk(0, 0), 1000 + FieldSpellGain(1253)) << "the gain lasts the battle";
                      EXPECT_EQ(Def(0, 0), 1200 + FieldSpellGain(1253));
                  }),
        R7Attacks("on a 1500 ATK monster of another type: loses", 1253, k1253Words, {.atk = 1500, .defence = false},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(Empty(0, 0));
                      EXPECT_EQ(InGraveyard(0, 1253), 1);
                      EXPECT_EQ(Life(0), kStartLifePoints - (500 - FieldSpellGain(1253)));
                  }),

        // ------------------------------------------------ 1330: a position toggled, whichever it was
        {"the opponent's face-up defender turns to attack",
         1330,
         "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Changes the target "
         "face-up "
         "monster's battle position.",
         Use::Flip,
         {},
         {.pointer = Cycle(PointAt(1, 3))},
         [](EffectScenario&, const ScenarioResult&) {
             EXPECT_EQ(IdAt(1, 3), Bystanders::kDefenderId);
             EXPECT_FALSE(Defence(1, 3)) << "449 to attack";
             EXPECT_TRUE(FaceUp(1, 3));
         },
         After::Monster},

        // ------------------------------------------------ 1332: while this card stays
        EventRow(
            "the target attacks again once 1332 has left", 1332,
            "When it is normal summoned or flip summoned, the target monster of your opponent cannot attack while this "
            "card stays.",
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1332)); },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 4))},
            [](EffectScenario& s, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, 0), 1332);
                EXPECT_EQ(Duel().CanAttackFrom(1, 4, 1), 0) << "226 cannot attack";
                EXPECT_NE(Duel().CanAttackFrom(1, 2, 1), 0) << "the token can";
                R7SentByTheirCard(s, 0, 0);
                EXPECT_EQ(InGraveyard(0, 1332), 1);
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_NE(Duel().CanAttackFrom(1, 4, 1), 0) << "226 attacks again";
            },
            [](EffectScenario& s) {
                R7SummonFromHand(s, 0);
                return s.Run([] { return 1; }, 3000);
            }),

        // ------------------------------------------------ 1256: both discard, and the attacker's loss
        R7AttacksSet(
            "attacked face down: both discard, the attacker loses 500", 1256, k1256Words, 2, 1,
            [](EffectScenario&, const ScenarioResult&) {
                R7SetDestroyed(1256);
                EXPECT_EQ(Hand(0), 1);
                EXPECT_EQ(InGraveyard(0, kPlainSpell), 1);
                EXPECT_EQ(Hand(1), 0);
                EXPECT_EQ(InGraveyard(1, kPlainTrap), 1);
                R7AttackerWeakened();
            },
            [](Later) { R7AttackerWeakened(); }),
        R7AttacksSet("the opponent holds nothing: the player discards alone", 1256, k1256Words, 1, 0,
                     [](EffectScenario&, const ScenarioResult&) {
                         R7SetDestroyed(1256);
                         EXPECT_EQ(Hand(0), 0);
                         EXPECT_EQ(InGraveyard(0, kPlainSpell), 1);
                         R7AttackerWeakened();
                     }),

        // ------------------------------------------------ 1255: the attacker taken, and for how long
        R7AttacksSet(
            "attacked face down by an Engine monster: takes it", 1255, k1255Words,
            0, 0,
            [](EffectScenario&, const ScenarioResult&) {
                R7SetDestroyed(1255);
                EXPECT_TRUE(Empty(0, 0));
                EXPECT_EQ(IdAt(1, 1), kR7Big) << "the attacker, taken";
                // The board: the attacker that destroyed it keeps its 2000/1000, though the words
                // take 500 from a monster that destroys it in battle.
                EXPECT_EQ(Atk(1, 1), 2000);
                EXPECT_EQ(Def(1, 1), 1000);
            },
            [](Later when) {
                // The opponent's next turn ends before the player's: the monster is back by then.
                if (when != Later::YourNextTurn)
                    return;
                EXPECT_TRUE(Empty(1, 1));
                EXPECT_EQ(IdAt(0, 0), kR7Big) << "back";
                EXPECT_EQ(Atk(0, 0), 2000) << "never weakened";
            },
            TypeNamed("Engine")),

        // ------------------------------------------------ 1340: the destroyed monster to the player's side
        R7Attacks("destroys a defender: yes, then defence answered", 1340, k1340Words, {.def = 300},
                  [](EffectScenario&, const ScenarioResult&) { R71340Took(true); }),
        R7Attacks("destroys a defender: yes, then attack answered", 1340, k1340Words, {.def = 300},
                  [](EffectScenario&, const ScenarioResult&) { R71340Took(false); }, {}, {1, 1, 0, 0}),
        R7Attacks("destroys a defender: no", 1340, k1340Words, {.def = 300},
                  [](EffectScenario&, const ScenarioResult&) {
                      EXPECT_TRUE(Empty(1, 0));
                      EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                  },
                  {}, {0, 0, 0, 0}),

        // ------------------------------------------------ 1246: the target's original numbers, not its equipped ones
        EventRow(
            "226 carrying 324: 1246 takes 226's original numbers", 1246,
            "When it is summoned face up, its ATK and DEF become the original ATK and DEF of the target face-up "
            "monster of "
            "your opponent.",
            [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, 1246)); },
            {.popupAnswers = {1, 1, 1}, .pointer = Cycle(PointAt(1, 4))},
            [](EffectScenario&, const ScenarioResult&) {
                EXPECT_EQ(IdAt(0, 0), 1246);
                EXPECT_EQ(Hand(0), 0);
                EXPECT_EQ(Atk(0, 0), DataCard(Bystanders::kAttackerId).monster.atk);
                EXPECT_EQ(Def(0, 0), DataCard(Bystanders::kAttackerId).monster.def);
                EXPECT_EQ(Atk(1, 4), DataCard(Bystanders::kAttackerId).monster.atk + 300) << "226 keeps 324's 300";
            },
            [](EffectScenario& s) {
                R7SummonFromHand(s, 0);
                return s.Run([] { return 1; }, 3000);
            }),

        // ------------------------------------------------ 1324: its cost, and its use again
        R7Later(
            {"a spell discarded: 500 damage",
             1324,
             "Use its effect in your main phase while it is face up on the field. Discard a spell card. Deals 500 "
             "damage to your opponent.",
             Use::Monster,
             [](ScenarioSetup& b) { b.Put(InPile(0, kPileHand, kPlainSpell)).Put(InPile(0, kPileHand, kPlainSpell)); },
             {.popupAnswers = {1, 1, 1}, .pointer = Cycle({OnHand(0, 0)})},
             [](EffectScenario& s, const ScenarioResult&) {
                 EXPECT_EQ(Life(1), kStartLifePoints - 500);
                 EXPECT_EQ(InGraveyard(0, kPlainSpell), 1);
                 EXPECT_EQ(Hand(0), 1);
                 EXPECT_NE(MenuOffer(s.Index(1324), 0) & kR7OfferActivate, 0)
                     << "no limit in a turn: offered again while a spell is held";
             },
             After::Monster},
            {}),

    // ------------------------------------------------ 1325: the set monster turned to attack
    EventRow(
        "the opponent sets a monster: it stands in attack position", 1325,
        "It answers a monster of your opponent's being placed or turned face down in defence "
        "position. It does not answer what a card used in answer to another card does. Changes "
        "the target face-down monster to attack position.",
        R7BeforeTheirSummon(1325),
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(1, 0).front()})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(IdAt(1, 0), kR7Four);
            EXPECT_EQ(Hand(1), 0);
            EXPECT_TRUE(FaceUp(1, 0)) << "turned face up";
            EXPECT_FALSE(Defence(1, 0));
            EXPECT_EQ(IdAt(0, kPileSpell), 0);
        },
        R7TheirSummon(0)),

    // ------------------------------------------------ 1307: asked, the copy face down, the deck shuffled
    R7Row1307("yes: the copy set in defence, the deck shuffled", 1,
              [] {
                  EXPECT_EQ(IdAt(0, 1), 1307) << "the copy, in the first free zone";
                  EXPECT_FALSE(FaceUp(0, 1));
                  EXPECT_TRUE(Defence(0, 1));
                  std::vector<uint16_t> deck = R7DeckOrder(0);
                  EXPECT_NE(deck, kR7DeckWithout1307) << "not shuffled";
                  std::sort(deck.begin(), deck.end());
                  EXPECT_EQ(deck, (std::vector<uint16_t>{26, 37, 38, kPlain, kPlain2}));
              }),
    R7Row1307("no: nothing, the deck as it was", 0,
              [] {
                  EXPECT_TRUE(Empty(0, 1));
                  EXPECT_EQ(R7DeckOrder(0), (std::vector<uint16_t>{kPlain, 1307, kPlain2, 26, 37, 38}));
              }),

    // ------------------------------------------------ 1328: battle damage, 762 to the top
    R7Attacks("500 battle damage: yes, 762 on top", 1328, k1328Words, {.atk = 500, .defence = false, .more = R7Deck762},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(Life(1), kStartLifePoints - 500);
                  EXPECT_TRUE(Empty(1, 0));
                  EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                  EXPECT_EQ(TopOfDeck(0), 762);
                  EXPECT_EQ(Deck(0), 2 + 2 + 3);
              }),
    R7Attacks(
        "no battle damage (on a defender): nothing asked", 1328, k1328Words, {.def = 500, .more = R7Deck762},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Life(1), kStartLifePoints);
            EXPECT_TRUE(Empty(1, 0));
            EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
        }),

    // ------------------------------------------------ 1254: turned face up by the attack that destroys it
    R7AttacksSet(
        "attacked face down and destroyed: no gain, the attacker loses 500", 1254, k1254Words,
        0, 0,
        [](EffectScenario&, const ScenarioResult&) {
            R7SetDestroyed(1254);
            EXPECT_EQ(Life(1), kStartLifePoints) << "a defender: no damage";
            R7AttackerWeakened();
        },
        [](Later) { R7AttackerWeakened(); }),

    // ------------------------------------------------ 1336: two attacks, not a third
    R7Attacks("one attack on a 2000 DEF defender: a second still offered", 1336,
              "It can attack twice in each battle phase.", {.def = 2000},
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(IdAt(1, 0), kR7Wall);
                  EXPECT_EQ(IdAt(0, 0), 1336);
                  EXPECT_EQ(Life(0), kStartLifePoints - (2000 - 650)) << "one attack, 1350 back";
                  EXPECT_TRUE(AttackOffered(0)) << "its second attack";
              }),

    // ------------------------------------------------ 1313: the difference at its edge
    R7Row1313("on 1500 DEF: 500 to the opponent", 1500,
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_TRUE(Empty(1, 0));
                  EXPECT_EQ(InGraveyard(1, kR7Wall), 1);
                  EXPECT_EQ(Life(1), kStartLifePoints - 500);
                  EXPECT_EQ(Life(0), kStartLifePoints);
              }),
    R7Row1313("on 2000 DEF (equal): nothing", 2000,
              [](EffectScenario&, const ScenarioResult&) {
                  EXPECT_EQ(IdAt(1, 0), kR7Wall);
                  EXPECT_EQ(Life(1), kStartLifePoints);
                  EXPECT_EQ(Life(0), kStartLifePoints);
              }),

    // ------------------------------------------------ 1301: the player's monster sent away, the answer's target
    EventRow(
        "277 sent by the opponent's card: 226 sent in answer", 1301,
        "It answers one of your monsters leaving the field for the graveyard, not as a cost, "
        "unless the same effect follows with something more (as {15}'s damage). It does not "
        "answer what a card used in answer to another card does. Sends the target monster to the "
        "graveyard.",
        [](ScenarioSetup& b) { b.Put(SetAt(0, kPileSpell, 1301)).Turn(1, 2); },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle({PointAt(0, kPileSpell).front(), PointAt(1, 4).front()})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_TRUE(Empty(0, 4));
            EXPECT_TRUE(Empty(0, 9)) << "71 goes with 277";
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1);
            EXPECT_TRUE(Empty(1, 4)) << "the target, 226";
            EXPECT_TRUE(Empty(1, 9)) << "324 goes with 226";
            EXPECT_EQ(InGraveyard(1, Bystanders::kAttackerId), 1);
            EXPECT_EQ(InGraveyard(1, Bystanders::kEquipSpellId), 1);
            EXPECT_EQ(InGraveyard(0, 1301), 1);
            EXPECT_EQ(Graveyard(0), 4);
        },
        [](EffectScenario& s) {
            const ScenarioResult r = s.Run([] {
                const int from = BystanderZone(1, Bystanders::kAttackerId);
                DuelAct::SendZoneToGraveyard(DuelAct::Actor(1, CardIndexOf(Duel().Slot(1, from).card)), 0, 4);
                return 1;
            });
            return r;
        }),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardsReadByReaderSeven, ::testing::ValuesIn(kR7Rows), CaseName);

} // namespace Catalogue::Played::ReaderSeven
