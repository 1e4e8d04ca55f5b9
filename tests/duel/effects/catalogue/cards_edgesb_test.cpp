// Edges of cards that earlier readings named and did not play, read by a reader who did not write
// their words, on the fixture's board of bystanders on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "../resolve_fixture.h"
#include "catalogue_fixture.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "support/catalogue_cards.h"

namespace Catalogue::Played::EdgesB {

using namespace TestSupport;

class CardEdgesReadByEdgesB : public ResolveFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(CardEdgesReadByEdgesB, DoesWhatItsWordsSay) { Play(GetParam()); }

constexpr uint16_t kEbBig = 1780;   // 2000/1000
constexpr uint16_t kEbSmall = 1781; // 1500/1000

// The side's battle phase, the computer declaring.
ScenarioResult EbBattle(EffectScenario& s, int side) { return BattlePhase(s, side); }
ScenarioResult EbTheirBattle(EffectScenario& s) { return EbBattle(s, 1); }
ScenarioResult EbOwnBattle(EffectScenario& s) { return EbBattle(s, 0); }

// The human's pointer: its monster in zone `from` attacks the opponent's in `target`, then it rests
// on its set card in spell zone 5 to answer; then a click on nothing ends the battle.
std::vector<PointerFrame> EbAttackThenAnswer(int from, int target)
{
    std::vector<PointerFrame> frames = OneAttack(0, from, target);
    frames.pop_back();
    frames.insert(frames.end(), 40, Point(0, kPileSpell, 0));
    frames.push_back({.side = 0, .pile = kPileMonster, .index = from, .cancel = true});
    return frames;
}

// ---------------------------------------------------------------- 1415: the player's own attack

constexpr const char* k1415Words = "It answers an attack by either player. The attacking monster loses 700 ATK until "
                                   "the end of the turn.";

// 1415 set since an earlier turn; the player's kPlain3 (2000 ATK) in zone 0 attacks the opponent's
// monster in `target` in its own battle phase, the player answering yes (or no) when asked.
Row EbRow1415Own(const char* name, int target, uint16_t answer,
                 std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later = {})
{
    Row r = EventRow(
        name, 1415, k1415Words,
        [](ScenarioSetup& b) {
            b.Put(SetAt(0, kPileSpell, 1415)).Put(MonsterAt(0, 0, kPlain3)).Turn(0, 3);
            Decks(b, 2);
        },
        {.popupAnswers = std::vector<uint16_t>(4, answer), .pointer = EbAttackThenAnswer(0, target)}, std::move(check),
        EbOwnBattle);
    r.after = answer != 0 ? After::Graveyard : After::Monster;
    r.later = std::move(later);
    return r;
}

// The player's attacker at 1300 ATK destroyed the token (450 ATK): 850 damage.
void Eb1415OnToken(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Empty(1, 2)) << "the token destroyed, in no graveyard";
    EXPECT_EQ(Life(1), kStartLifePoints - 850);
    EXPECT_EQ(Atk(0, 0), 1300) << "after the battle, until the end of the turn";
}

// The player's attacker at 1300 ATK destroyed by 226 (1700 with 324): 400 damage.
void Eb1415On226(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Empty(0, 0));
    EXPECT_EQ(InGraveyard(0, kPlain3), 1);
    EXPECT_EQ(Life(0), kStartLifePoints - 400);
    EXPECT_EQ(Atk(1, 4), 1700) << "226 untouched";
}

// Declined: the attack at 2000 ATK destroyed the token: 1550 damage; 1415 stays set.
void Eb1415Declined(EffectScenario&, const ScenarioResult&)
{
    EXPECT_TRUE(Empty(1, 2));
    EXPECT_EQ(Life(1), kStartLifePoints - 1550);
    EXPECT_EQ(Atk(0, 0), 2000);
    EXPECT_EQ(IdAt(0, kPileSpell), 1415);
    EXPECT_FALSE(FaceUp(0, kPileSpell));
}

void Eb1415BackAtTheEnd(Later when)
{
    if (when == Later::EndOfTurn) {
        EXPECT_EQ(Atk(0, 0), 2000) << "the turn over";
    }
}

// ---------------------------------------------------------------- 1424: the coin, attack by attack

constexpr const char* k1424Words =
    "When your opponent attacks, and again each time they attack while it stays face up, "
    "call a coin toss. Right: the attacking monster's ATK is 0 until the end of the battle "
    "phase.";

// What the opponent's two attacks left: the life points, whether 277 (0 ATK with 71, attacked first)
// was destroyed, and the attackers' ATK once both battles are over, before the battle phase ends.
struct EbCoins {
    int ownLife;
    int theirLife;
    bool beaten277;
    bool attacked40; // the face-down 40 (1200 DEF) attacked, turned face up
    int bigAtk;      // kEbBig, zone 0, attacking second
    int smallAtk;    // kEbSmall, zone 1, attacking first
};

// Reads the board after both battles, then ends the battle phase: both attackers are back at their
// ATK.
std::function<void(EffectScenario&, const ScenarioResult&)> EbCheck1424(EbCoins c)
{
    return [c](EffectScenario& s, const ScenarioResult& r) {
        EXPECT_NE(Logged(r, CmdCoinToss), nullptr);
        EXPECT_EQ(Life(0), c.ownLife);
        EXPECT_EQ(Life(1), c.theirLife);
        EXPECT_EQ(IdAt(0, 4), c.beaten277 ? 0 : Bystanders::kEquipHolderId);
        if (c.beaten277) {
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipHolderId), 1);
            EXPECT_EQ(InGraveyard(0, Bystanders::kEquipMonsterId), 1) << "71 with its monster";
            EXPECT_TRUE(Empty(0, 9));
        }
        EXPECT_EQ(IdAt(0, 3), Bystanders::kFaceDownId);
        EXPECT_EQ(FaceUp(0, 3), c.attacked40);
        EXPECT_EQ(Atk(1, 0), c.bigAtk);
        EXPECT_EQ(Atk(1, 1), c.smallAtk) << "its battle is over: the words have its 0 end with it";
        ASSERT_TRUE(EndOfBattle(s, 1).settled);
        EXPECT_EQ(Atk(1, 0), 2000) << "the battle phase over";
        EXPECT_EQ(Atk(1, 1), 1500);
    };
}

// 1424 set since an earlier turn; the opponent's kEbBig (zone 0) and kEbSmall (zone 1) attack in
// its battle phase, the computer declaring (kEbSmall on 277 first, then kEbBig); the duel's seed
// decides the coins, the player calls. The battle phase is run up to its end. In the player's next
// standby phase it pays 500 to keep 1424.
Row EbRow1424Their(const char* name, uint32_t seed, EbCoins coins)
{
    Row r = EventRow(
        name, 1424, k1424Words,
        [](ScenarioSetup& b) {
            b.Monster(kEbBig, {.atk = 2000, .def = 1000}).Monster(kEbSmall, {.atk = 1500, .def = 1000});
            b.Put(SetAt(0, kPileSpell, 1424)).Put(MonsterAt(1, 0, kEbBig)).Put(MonsterAt(1, 1, kEbSmall));
            b.Turn(1, 3);
            Decks(b, 2);
        },
        {.popupAnswers = std::vector<uint16_t>(8, 1), .pointer = Cycle(PointAt(0, kPileSpell))}, EbCheck1424(coins),
        [](EffectScenario& s) { return BattleUpToItsEnd(s, 1); });
    r.computer = 1;
    r.seed = seed;
    r.after = After::Stays;
    r.later = [own = coins.ownLife](Later when) {
        if (when == Later::NextTurn) {
            EXPECT_EQ(Life(0), own - 500) << "kept for 500 in the player's standby phase";
        }
    };
    return Leaving(kAttacker | kEquipSpell | kToken,
                   "the computer attacks with them too: battles besides the row's two, in an order of its own", r);
}

// 1424 face up (or set since an earlier turn); the player's own kPlain3 (2000 ATK, zone 0) attacks the
// opponent's token (450 ATK, zone 2), the pointer then resting on 1424, the player saying yes: no coin
// is called. Set, it is offered and turned face up all the same (it may be used at any time), calling
// nothing. In the player's next standby phase it pays 500 to keep 1424.
Row EbRow1424Own(const char* name, bool faceUp)
{
    Row r = EventRow(
        name, 1424, k1424Words,
        [faceUp](ScenarioSetup& b) {
            b.Put(faceUp ? ScenarioPlace{.side = 0, .place = kPileSpell, .id = 1424} : SetAt(0, kPileSpell, 1424));
            b.Put(MonsterAt(0, 0, kPlain3)).Turn(0, 3);
            Decks(b, 2);
        },
        {.popupAnswers = std::vector<uint16_t>(8, 1), .pointer = EbAttackThenAnswer(0, 2)},
        [faceUp](EffectScenario&, const ScenarioResult& r) {
            EXPECT_EQ(Logged(r, CmdCoinToss), nullptr);
            EXPECT_TRUE(FaceUp(0, kPileSpell)) << (faceUp ? "stays face up" : "turned up, calling nothing");
            EXPECT_TRUE(Empty(1, 2)) << "the token destroyed";
            EXPECT_EQ(Life(1), kStartLifePoints - 1550);
            EXPECT_EQ(Atk(0, 0), 2000);
        },
        EbOwnBattle);
    r.after = After::Stays;
    r.later = [](Later when) {
        if (when == Later::YourNextTurn) {
            EXPECT_EQ(Life(0), kStartLifePoints - 500) << "kept for 500 in the player's standby phase";
        }
    };
    return r;
}

// ---------------------------------------------------------------- 1517 and 1519: a change that holds for the turn

constexpr const char* k1517Words = "You may change the battle position of the target face-up monster of your opponent, "
                                   "which cannot change it again this turn. It does so in each of your opponent's "
                                   "standby phases.";
constexpr const char* k1519Words = "You may change the battle position of the target face-up monster of your opponent, "
                                   "which cannot change it again this turn. It does so at the end of each of your "
                                   "opponent's turns.";
constexpr uint16_t kEbChangeOffers = 1u << kActionToDefence | 1u << kActionToAttack;

// Whether the action menu of side 0's main phase 1 offers a change of position to its monster in a
// zone, read at any point of the duel and put back.
bool EbChangeOffered(int zone)
{
    DuelState& d = Duel();
    const uint16_t turn = d.turnState;
    d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | 2u << 1);
    const bool offered = (MenuOffer(CardIndexOf(d.Slot(0, zone).card), zone) & kEbChangeOffers) != 0;
    d.turnState = turn;
    return offered;
}

// The opponent's 1517 or 1519 face up in its zone 0 (the computer plays it and picks the player's
// face-up 277, zone 4, in attack position, carrying 71); the player's 1330 set in zone 0; the
// player's turn at `phase`.
void EbBoardTheirChanger(ScenarioSetup& b, uint16_t card, int phase)
{
    WithDataCard(b, card).Put(MonsterAt(1, 0, card));
    WithDataCard(b, 1330).Put(MonsterAt(0, 0, 1330, false, true));
    b.Turn(0, phase);
    Decks(b, 2);
}

// The player's monsters stand since an earlier turn: their positions may change.
void EbSinceEarlierTurns()
{
    for (int zone = 0; zone < kPileSpell; ++zone)
        Duel().Slot(0, zone).flags &= ~kZonePositionLocked;
}

// 277 turned to defence by the opponent's card, face up, with 71, its change not offered.
void Eb277Turned()
{
    EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId);
    EXPECT_TRUE(FaceUp(0, 4));
    EXPECT_TRUE(Defence(0, 4)) << "changed to defence";
    EXPECT_EQ(IdAt(0, 9), Bystanders::kEquipMonsterId);
    EXPECT_FALSE(EbChangeOffered(4)) << "its player cannot change it again this turn";
}

Row EbRowTheirChanger(const char* name, uint16_t card, const char* words, int phase, int (*step)(),
                      std::function<void(EffectScenario&, const ScenarioResult&)> check, LaterCheck later)
{
    Row r = EventRow(
        name, card, words, [card, phase](ScenarioSetup& b) { EbBoardTheirChanger(b, card, phase); },
        {.popupAnswers = {1, 1, 1, 1}, .pointer = Cycle(PointAt(0, 4))}, std::move(check),
        [step](EffectScenario& s) {
            EbSinceEarlierTurns();
            EXPECT_TRUE(EbChangeOffered(4)) << "before";
            return s.Run(step, 3000);
        });
    r.computer = 1;
    r.after = After::Monster;
    r.later = std::move(later);
    return r;
}

// In the player's main phase its 1330 is flip summoned and its effect changes 277 back to attack.
void Eb1517Then1330(EffectScenario& s, const ScenarioResult&)
{
    Eb277Turned();
    ToPhase(2);
    ASSERT_TRUE(FlipSummon(s, 1330).settled);
    EXPECT_TRUE(FaceUp(0, 0));
    EXPECT_FALSE(Defence(0, 0)) << "1330 flip summoned";
    EXPECT_FALSE(Defence(0, 4)) << "another card's effect still changes it";
    EXPECT_FALSE(EbChangeOffered(4));
}

void Eb1517Later(Later when)
{
    if (when == Later::EndOfTurn) {
        EXPECT_TRUE(EbChangeOffered(4)) << "the turn over, it may change again";
    }
    if (when == Later::YourNextTurn) {
        EXPECT_TRUE(Defence(0, 4)) << "changed again in the player's next standby phase";
        EXPECT_FALSE(EbChangeOffered(4));
    }
}

void Eb1519Turned(EffectScenario&, const ScenarioResult&) { Eb277Turned(); }

void Eb1519Later(Later when)
{
    if (when == Later::EndOfTurn) {
        EXPECT_TRUE(EbChangeOffered(4)) << "the turn over, it may change again";
    }
}

// ---------------------------------------------------------------- 1551: the opponent's cards and field

constexpr const char* k1551Words =
    "Until the end of the turn, your cards that would banish cards from a graveyard, yours or your opponent's (to "
    "summon a monster by its own rule, or for an effect or its cost), banish the monsters they ask for from your own "
    "field instead, and the graveyards keep their cards.";

// 1551 used from the player's hand in its main phase, then `then`.
std::function<ScenarioResult(EffectScenario&)> EbAfter1551(std::function<ScenarioResult(EffectScenario&)> then)
{
    return [then = std::move(then)](EffectScenario& s) {
        const ScenarioResult used = s.Activate({.side = 0, .place = kPileHand}, 3000);
        EXPECT_TRUE(used.legal && used.settled) << used.dump;
        return then(s);
    };
}

// The pointer rests on nothing while 1551 is used, then the player's zone 0 attacks the
// opponent's zone `target`.
std::vector<PointerFrame> EbIdleThenAttack(int target = 0)
{
    std::vector<PointerFrame> frames(60, PointerFrame{.side = 1, .pile = kPileDeck});
    const std::vector<PointerFrame> attack = OneAttack(0, 0, target);
    frames.insert(frames.end(), attack.begin(), attack.end());
    return frames;
}

// The same, then the pointer picks the player's monster in zone 1 and clicks on nothing.
std::vector<PointerFrame> EbIdleAttackThenOwnPick(int target)
{
    std::vector<PointerFrame> frames = EbIdleThenAttack(target);
    frames.pop_back();
    frames.insert(frames.end(), 30, Point(0, kPileMonster, 1));
    frames.push_back({.side = 0, .pile = kPileMonster, .index = 0, .cancel = true});
    return frames;
}

ScenarioResult EbAttackIn1551sTurn(EffectScenario& s)
{
    ToPhase(3);
    return BattlePhase(s, 0);
}

// 1511 ("It acts when it deals battle damage to your opponent. You may banish up to two chosen
// monsters from your opponent's graveyard.") face up in zone 0 of `side` (the computer plays the
// opponent's); the player's kPlain in zone 0 (or 1 beside its own 1511); kPlain2 in the graveyard
// 1511 banishes from. The player uses 1551, then attacks in its battle phase.
Row EbRow1551With1511(const char* name, int side, HumanScript human,
                      std::function<void(EffectScenario&, const ScenarioResult&)> check)
{
    Row r = EventRow(
        name, 1551, k1551Words,
        [side](ScenarioSetup& b) {
            WithDataCard(b, 1511).Put(MonsterAt(side, 0, 1511));
            b.Put(InPile(0, kPileHand, 1551)).Put(MonsterAt(0, side == 0 ? 1 : 0, kPlain));
            b.Put(InPile(side ^ 1, kPileGraveyard, kPlain2));
            Decks(b, 2);
        },
        std::move(human), std::move(check), EbAfter1551(EbAttackIn1551sTurn), side == 1 ? 1 : 0);
    r.after = After::Graveyard;
    return r;
}

// The player's kPlain attacks the opponent's 1511 (1800 ATK, and the field spell's gain): 800 battle damage and the
// gain to the player, and the opponent's 1511 banishes two monsters of the player's graveyard, as it would without
// 1551.
void Eb1551TheirCardBanishes(EffectScenario&, const ScenarioResult&)
{
    EXPECT_EQ(Life(0), kStartLifePoints - 800 - FieldSpellGain(1511));
    EXPECT_TRUE(Empty(0, 0));
    EXPECT_EQ(IdAt(1, 0), 1511);
    // The computer picks two of the three there: kPlain2 and the bystander 5.
    EXPECT_EQ(InBanished(0, kPlain2), 1) << "banished from the player's graveyard";
    EXPECT_EQ(InBanished(0, Bystanders::kGraveyardId), 1);
    EXPECT_EQ(InGraveyard(0, kPlain2) + InGraveyard(0, Bystanders::kGraveyardId), 0);
    EXPECT_EQ(InGraveyard(0, kPlain), 1) << "the attacker destroyed";
    EXPECT_EQ(IdAt(0, 4), Bystanders::kEquipHolderId) << "the player's own field keeps its monsters";
    EXPECT_EQ(IdAt(0, 3), Bystanders::kFaceDownId);
}

// The player's own 1511 attacks the opponent's token (450 ATK, zone 2): 1350 battle damage and the field spell's gain,
// and its banishing from the opponent's graveyard takes the player's kPlain (zone 1) from its field instead, the player
// saying yes and pointing at it, then clicking on nothing.
void Eb1551OwnMonsterBanishes(EffectScenario&, const ScenarioResult&)
{
    EXPECT_EQ(Life(1), kStartLifePoints - 1350 - FieldSpellGain(1511));
    EXPECT_TRUE(Empty(1, 2)) << "the token destroyed";
    EXPECT_TRUE(Empty(0, 1));
    EXPECT_EQ(InBanished(0, kPlain), 1) << "from the player's own field";
    EXPECT_EQ(InGraveyard(1, kPlain2), 1) << "the opponent's graveyard keeps its cards";
    EXPECT_EQ(IdAt(0, 0), 1511);
}

ScenarioResult Eb1011(EffectScenario& s)
{
    EXPECT_NE(MenuOffer(s.Index(1011), kPileHand) & kOfferActivate, 0) << "1011 offered";
    return s.Activate({.side = 0, .place = kPileHand}, 3000);
}

// The player uses 1551, then 1011 ("Banishes up to two chosen monsters from your opponent's
// graveyard"): the pointer rests on the opponent's 226 and 449 first, then on the player's kPlain
// in zones 0 and 1.
Row EbRow1551TheirField()
{
    Row r = EventRow(
        "1011 after it: the opponent's monsters pointed at are not taken", 1551, k1551Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1011);
            b.Put(InPile(0, kPileHand, 1551)).Put(InPile(0, kPileHand, 1011));
            b.Put(MonsterAt(0, 0, kPlain)).Put(MonsterAt(0, 1, kPlain)).Put(InPile(1, kPileGraveyard, kPlain2));
            Decks(b, 2);
        },
        {.popupAnswers = {1, 1, 1, 1},
         .pointer =
             Cycle({PointAt(1, 4).front(), PointAt(1, 3).front(), PointAt(0, 0).front(), PointAt(0, 1).front()})},
        [](EffectScenario&, const ScenarioResult&) {
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, 1011), 1);
            EXPECT_TRUE(Empty(0, 0));
            EXPECT_TRUE(Empty(0, 1));
            EXPECT_EQ(InBanished(0, kPlain), 2) << "the player's own two";
            EXPECT_EQ(InGraveyard(1, kPlain2), 1) << "the opponent's graveyard keeps its card";
        },
        EbAfter1551(Eb1011));
    r.after = After::Graveyard;
    return r;
}

// ---------------------------------------------------------------- 1510: the monsters 1902 makes

constexpr const char* k1510Words =
    "Discard a card at random: sends every special summoned monster on the field to the graveyard.";

// The opponent's 1902 set since an earlier turn makes four 1922 in its free zones 0-3, used in the
// player's main phase; then the player flip summons its 1510 (set in zone 0 in an earlier turn:
// face down, it keeps no summon from happening) and uses it, discarding its one card.
ScenarioResult Eb1902Then1510(EffectScenario& s)
{
    const ScenarioResult tokens = s.Activate({.side = 1, .place = kPileSpell}, 3000);
    EXPECT_TRUE(tokens.legal && tokens.settled) << tokens.dump;
    for (int zone = 0; zone < 4; ++zone)
        EXPECT_EQ(IdAt(1, zone), 1922) << zone;
    EXPECT_TRUE(FlipSummon(s, 1510).settled);
    EXPECT_NE(MenuOffer(s.Index(1510), 0) & kOfferActivate, 0) << "1510 offered";
    return s.Activate({.side = 0, .place = 0}, 3000);
}

constexpr const char* k1510Lock = "While it stays face up, no monster can be special summoned.";

// The opponent's 1510 in its zone 0, face up or set; the player's 1902 set since an earlier turn,
// with its five monster zones free: the menu offers 1902 only while 1510 is face down.
Row EbRow1510Keeps1902(const char* name, bool faceUp)
{
    Row r = EventRow(
        name, 1510, k1510Lock,
        [faceUp](ScenarioSetup& b) {
            WithDataCard(b, 1902).Put(SetAt(0, kPileSpell, 1902));
            WithDataCard(b, 1922);
            b.Put(MonsterAt(1, 0, 1510, faceUp, !faceUp));
        },
        {}, [](EffectScenario&, const ScenarioResult&) {},
        [faceUp](EffectScenario& s) {
            EXPECT_EQ((MenuOffer(s.Index(1902), kPileSpell) & kOfferActivate) != 0, !faceUp);
            return s.Run([] { return 1; }, 10);
        });
    r.monsterEvent = true;
    return Leaving(kFaceDown | kEquipMonster, "1902 needs four free monster zones on the player's side", r);
}

Row EbRow1510Tokens()
{
    Row r = EventRow(
        "the four monsters 1902 made leave the field and reach no graveyard", 1510, k1510Words,
        [](ScenarioSetup& b) {
            WithDataCard(b, 1902).Put(SetAt(1, kPileSpell, 1902));
            WithDataCard(b, 1922); // the monster it makes, named in the duel's card list
            b.Put(MonsterAt(0, 0, 1510, false, true)).Put(InPile(0, kPileHand, kPlainSpell));
            Decks(b, 2);
        },
        {}, // the player answers no card when asked
        [](EffectScenario&, const ScenarioResult&) {
            for (int zone = 0; zone < 4; ++zone)
                EXPECT_TRUE(Empty(1, zone)) << zone;
            EXPECT_EQ(OwnGraveyard(1), 1) << "1902 alone";
            EXPECT_EQ(InGraveyard(1, 1902), 1);
            EXPECT_TRUE(Empty(1, kPileSpell));
            EXPECT_EQ(IdAt(1, 4), Bystanders::kAttackerId) << "placed, not special summoned: it stays";
            EXPECT_EQ(Hand(0), 0);
            EXPECT_EQ(InGraveyard(0, kPlainSpell), 1) << "the card discarded";
            EXPECT_EQ(IdAt(0, 0), 1510);
            EXPECT_TRUE(FaceUp(0, 0));
        },
        Eb1902Then1510);
    r.computer = 1;
    r.monsterEvent = true;
    return Leaving(kDefender | kToken, "1902 needs four free monster zones on the opponent's side", r);
}

// ---------------------------------------------------------------- 1448: the attribute named

constexpr const char* k1448Words =
    "Equip it to a face-up monster. Name another attribute: the monster is of that attribute while it stays "
    "equipped.";
constexpr uint16_t kEbRain = 1782; // 1000/1000, Rain (4)
constexpr int kEbRainAttribute = 4;

// 1448 from the hand equipped to the player's Rain monster in zone 0, the dialog answered with
// the attribute `named` (1-8, as the dialog's bits); the opponent's 523 face up in its zone 0 when
// `with523` (face-up Soil monsters gain 500 ATK, Rain ones lose 400).
Row EbRow1448(const char* name, int named, bool with523,
              std::function<void(EffectScenario&, const ScenarioResult&)> check, After after = After::Stays)
{
    const uint16_t bit = static_cast<uint16_t>(1u << (named - 1));
    Row r{name,
          1448,
          k1448Words,
          Use::Hand,
          [with523](ScenarioSetup& b) {
              b.Monster(kEbRain, {.atk = 1000, .def = 1000, .attribute = kEbRainAttribute});
              b.Put(MonsterAt(0, 0, kEbRain));
              if (with523)
                  WithDataCard(b, 523).Put(MonsterAt(1, 0, 523));
          },
          {.popupAnswers = {bit, bit}, .picks = {{named - 1}}, .pointer = PointAt(0, 0)},
          std::move(check),
          after};
    return r;
}

// The dialog offered every attribute but the monster's own (Rain), and the monster is of the
// attribute named, its ATK as given.
void EbExpectNamed(int attribute, int atk)
{
    EXPECT_EQ(Duel().choice.words[0] >> 8, 0xFF ^ 1 << (kEbRainAttribute - 1)) << "all but Rain offered";
    EXPECT_EQ(IdAt(0, kPileSpell), 1448);
    EXPECT_EQ(Duel().MonsterAttribute(0, 0), attribute);
    EXPECT_EQ(Atk(0, 0), atk);
}

std::function<void(EffectScenario&, const ScenarioResult&)> EbNamed(int attribute)
{
    return [attribute](EffectScenario&, const ScenarioResult&) { EbExpectNamed(attribute, 1000); };
}

// Named Soil beside 523: the Rain monster's 400 loss becomes a 500 gain. Then the opponent's card
// sends 1448 to the graveyard: Rain again, the loss back.
void Eb1448SoilThenLeaves(EffectScenario& s, const ScenarioResult&)
{
    EbExpectNamed(3, 1500);
    SentByAnother(s, 0, kPileSpell, 1, BystanderZone(1, Bystanders::kAttackerId));
    EXPECT_EQ(InGraveyard(0, 1448), 1);
    EXPECT_EQ(Duel().MonsterAttribute(0, 0), kEbRainAttribute) << "Rain once it has gone";
    EXPECT_EQ(Atk(0, 0), 600);
}

const Row kEbRows[] = {
    // 1415: the player's own attack.
    EbRow1415Own("the player's own attacker loses 700 and is destroyed by 226", 4, 1, Eb1415On226),
    EbRow1415Own("the player's own attacker at 1300 to the end of the turn", 2, 1, Eb1415OnToken, Eb1415BackAtTheEnd),
    EbRow1415Own("declined: its own attack goes on at 2000", 2, 0, Eb1415Declined),
    // 1424: each coin.
    EbRow1424Their("right, then wrong", 1, {6000, 8000, true, false, 2000, 0}),
    EbRow1424Their("wrong, then right", 6, {6500, 8000 - 1200, true, true, 0, 1500}),
    EbRow1424Their("right twice", 2, {8000, 8000, false, false, 0, 0}),
    EbRow1424Own("face up: the player's own attack calls no coin", true),
    EbRow1424Own("set: used against the player's own attack, it calls no coin", false),
    // 1517 and 1519 of the opponent: the player's own change of the monster they changed.
    EbRowTheirChanger("the player's own change refused, 1330's allowed, until the turn ends", 1517, k1517Words, 1,
                      StandbyStep, Eb1517Then1330, Eb1517Later),
    EbRowTheirChanger("the player's own change refused until the turn ends", 1519, k1519Words, 5, EndStep, Eb1519Turned,
                      Eb1519Later),
    EbRow1510Tokens(),
    EbRow1510Keeps1902("the opponent's face-up 1510 keeps the player's 1902 from being offered", true),
    EbRow1510Keeps1902("set, it keeps nothing: 1902 is offered", false),
    // 1448: each attribute the dialog offers.
    EbRow1448("Sun named, the first attribute", 1, false, EbNamed(1)),
    EbRow1448("Gale named, the sixth attribute", 6, false, EbNamed(6)),
    EbRow1448("Soil named beside 523, then the equip sent away", 3, true, Eb1448SoilThenLeaves, After::Graveyard),
    // 1551: the opponent's card and the opponent's field.
    EbRow1551With1511("the opponent's 1511 the same turn banishes from the player's graveyard", 1,
                      {.popupAnswers = {1, 1, 1, 1}, .pointer = EbIdleThenAttack()}, Eb1551TheirCardBanishes),
    EbRow1551TheirField(),
    EbRow1551With1511("the player's own 1511 in battle the same turn banishes from its field", 0,
                      {.popupAnswers = {1, 1, 1, 1}, .pointer = EbIdleAttackThenOwnPick(2)}, Eb1551OwnMonsterBanishes),
};

INSTANTIATE_TEST_SUITE_P(Cards, CardEdgesReadByEdgesB, ::testing::ValuesIn(kEbRows), CaseName);

} // namespace Catalogue::Played::EdgesB
