#include "catalogue_fixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "datagen/card_texts.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "datagen/rule_words.h"
#include "datagen/rules_monster_texts.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/continuous/continuous.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/battle/battle.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_offers.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/random.h"
#include "duel/rules/summon/pending_move.h"

namespace Catalogue {

// ---------------------------------------------------------------- the board, read back

// Every reader marks what it reads as seen: a row's check says so which changes it expects.
int Life(int side)
{
    Seen(Field::Life, side);
    return Duel().Player(side).lifePoints;
}
int Hand(int side)
{
    Seen(Field::Hand, side);
    return Duel().Player(side).handCount;
}
int Deck(int side)
{
    Seen(Field::Deck, side);
    return Duel().Player(side).deckCount;
}
int Extra(int side)
{
    Seen(Field::Extra, side);
    return Duel().Player(side).extraCount;
}
int Graveyard(int side)
{
    Seen(Field::Graveyard, side);
    return Duel().Player(side).graveyardCount;
}
int Banished(int side)
{
    Seen(Field::Banished, side);
    return Duel().Player(side).banishedCount;
}
int IdAt(int side, int zone)
{
    Seen(Field::Card, side, zone);
    return CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card));
}
bool Occupied(int side, int zone)
{
    Seen(Field::Card, side, zone);
    return CardIndexOf(Duel().Slot(side, zone).card) != 0;
}
bool Empty(int side, int zone)
{
    Seen(Field::Card, side, zone);
    return Duel().IsZoneEmpty(side, zone) != 0;
}
bool FaceUp(int side, int zone)
{
    Seen(Field::Card, side, zone);
    return (Duel().Slot(side, zone).state & kSlotFaceUp) != 0;
}
bool Defence(int side, int zone)
{
    Seen(Field::Card, side, zone);
    return (Duel().Slot(side, zone).state & kSlotDefence) != 0;
}
int Atk(int side, int zone)
{
    Seen(Field::Stats, side, zone);
    return Duel().ZoneAttack(side, zone);
}
int Def(int side, int zone)
{
    Seen(Field::Stats, side, zone);
    return Duel().ZoneDefense(side, zone);
}
int InGraveyard(int side, uint16_t id)
{
    Seen(Field::Graveyard, side);
    return Duel().CountGraveyardById(side, id);
}
int InDeck(int side, uint16_t id)
{
    Seen(Field::Deck, side);
    return Duel().CountDeckById(side, id);
}

int InHand(int side, uint16_t id)
{
    int n = 0;
    for (int i = 0; i < Hand(side); ++i)
        n += CardIdFromIndex(CardIndexOf(Duel().Player(side).hand[i])) == id ? 1 : 0;
    return n;
}

int TopOfDeck(int side)
{
    Seen(Field::Deck, side);
    const DuelPlayerState& p = Duel().Player(side);
    return p.deckCount == 0 ? 0 : CardIdFromIndex(CardIndexOf(p.deck[0]));
}

int MonstersOf(int side)
{
    int n = 0;
    for (int zone = 0; zone <= 4; ++zone)
        n += Occupied(side, zone) ? 1 : 0;
    return n;
}

int ZonesHolding(int side, uint16_t id)
{
    int n = 0;
    for (int zone = 0; zone <= kPileField; ++zone)
        n += Occupied(side, zone) && IdAt(side, zone) == id ? 1 : 0;
    return n;
}

int ZoneOf(int side, uint16_t id)
{
    for (int zone = 0; zone <= kPileField; ++zone)
        if (!Empty(side, zone) && IdAt(side, zone) == id)
            return zone;
    return -1;
}

const DuelLogEntry* Logged(const ScenarioResult& r, int number)
{
    for (const DuelLogEntry& e : r.commands)
        if (CommandNumber(e.code) == number)
            return &e;
    return nullptr;
}

// ---------------------------------------------------------------- places on the board

ScenarioPlace MonsterAt(int side, int zone, uint16_t id, bool faceUp, bool defence)
{
    return {.side = side, .place = zone, .id = id, .faceUp = faceUp, .defence = defence};
}

ScenarioPlace SetAt(int side, int zone, uint16_t id)
{
    return {.side = side, .place = zone, .id = id, .faceUp = false, .state = kSlotArmed};
}

ScenarioPlace InPile(int side, int pile, uint16_t id) { return {.side = side, .place = pile, .id = id}; }

// ---------------------------------------------------------------- the human's pointer

PointerFrame Point(int side, int pile, int index)
{
    return {.side = side, .pile = pile, .index = index, .confirm = true};
}

PointerFrame OnHand(int side, int index) { return Point(side, kPileHand, index); }

std::vector<PointerFrame> PointAt(int side, int place)
{
    const int pile = place < kPileSpell ? kPileMonster : place < kPileField ? kPileSpell : place;
    const int index = place < kPileSpell ? place : place < kPileField ? place - kPileSpell : 0;
    return {Point(side, pile, index)};
}

std::vector<PointerFrame> Cycle(const std::vector<PointerFrame>& places)
{
    if (places.empty())
        return {};
    constexpr int kHold = 3;
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 3000; ++i) {
        PointerFrame f = places[static_cast<size_t>(i / kHold) % places.size()];
        f.confirm = true;
        frames.push_back(f);
    }
    return frames;
}

// ---------------------------------------------------------------- the turn and the menu

void ToPhase(int phase)
{
    Duel().turnState = static_cast<uint16_t>((Duel().turnState & ~0xEu) | static_cast<unsigned>(phase) << 1);
}

ScenarioResult BattlePhase(EffectScenario& s, int side, int stepCap)
{
    Duel().turnCounter = 1;
    return s.Run([side] { return BattleStep(side); }, stepCap);
}

std::vector<PointerFrame> OneAttack(int side, int from, int target)
{
    std::vector<PointerFrame> frames;
    for (int i = 0; i < 4; ++i) {
        frames.insert(frames.end(), 3, Point(side, kPileMonster, from));
        frames.insert(frames.end(), 3, Point(side ^ 1, kPileMonster, target));
    }
    frames.push_back({.side = side, .pile = kPileMonster, .index = from, .cancel = true});
    return frames;
}

ScenarioResult BattleUpToItsEnd(EffectScenario& s, int side)
{
    Duel().turnCounter = 1;
    return s.Run(
        [side] {
            if (BattleSeq::Step() >= kBattleStepBattleEnd)
                return 1;
            BattleStep(side);
            return 0;
        },
        3000);
}

ScenarioResult EndOfBattle(EffectScenario& s, int side)
{
    return s.Run([side] { return BattleStep(side); }, 3000);
}

ScenarioResult ComputerBattlePhase(EffectScenario& s, int side)
{
    DuelState& d = Duel();
    d.mode = static_cast<uint16_t>(d.mode | 1u << (1 + (side & 1)));
    d.turnState = static_cast<uint16_t>((d.turnState & ~0xFu) | (side & 1) | 3u << 1);
    const ComputerRules computer;
    return BattlePhase(s, side);
}

ScenarioResult SentByAnother(EffectScenario& s, int side, int zone, int bySide, int byZone)
{
    const ScenarioResult r = s.Run([=] {
        DuelAct::SendZoneToGraveyard(DuelAct::Actor(bySide, CardIndexOf(Duel().Slot(bySide, byZone).card)), side, zone);
        return 1;
    });
    EXPECT_TRUE(r.settled) << r.dump;
    return r;
}

ScenarioResult FlipSummon(EffectScenario& s, uint16_t id, int stepCap)
{
    // Set in an earlier turn: its position may change now.
    Duel().Slot(0, 0).flags &= ~kZonePositionLocked;
    EXPECT_NE(MenuOffer(s.Index(id), 0) & 1u << kActionFlipSummon, 0) << "the action menu offers no flip summon";
    return s.Run(
        [] {
            DuelEvent::BeginFieldTarget(0, 0);
            return 1;
        },
        stepCap);
}

uint16_t MenuOffer(uint16_t index, int place)
{
    Seen(Field::Offers, 0, place);
    if (place > kPileHand)
        return static_cast<uint16_t>(ActionChoice::PileViewBits(0, place) | ActionChoice::PileActivateBits(0, place));
    if (place == kPileHand)
        return ActionChoice::HandCardBits(index, 0, 0);
    if (place >= kPileSpell)
        return ActionChoice::SpellZoneBits(index, 0, place - kPileSpell);
    return ActionChoice::MonsterZoneBits(index, 0, place);
}

bool AttackOffered(int zone)
{
    const uint16_t turn = Duel().turnState;
    ToPhase(3);
    const uint16_t bits = MenuOffer(CardIndexOf(Duel().Slot(0, zone).card), zone);
    Duel().turnState = turn;
    return (bits & 1u << kActionAttack) != 0;
}

bool DataMonster(uint16_t id) { return TestSupport::DataCard(id).kind == TestSupport::ScenarioCard::Kind::Monster; }

int TypeNamed(const std::string& name)
{
    static const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (int type = 0; type < 32; ++type) {
        const auto it = texts.find(500u + static_cast<uint32_t>(type));
        if (it != texts.end() && it->second == name)
            return type;
    }
    ADD_FAILURE() << "no monster type named " << name;
    return -1;
}

bool LeavesAfterItsChain(uint16_t id)
{
    const TestSupport::ScenarioCard card = TestSupport::DataCard(id);
    return card.kind != TestSupport::ScenarioCard::Kind::Monster && card.magicKind != 2 && card.magicKind != 3 &&
           card.magicKind != 4;
}

// ---------------------------------------------------------------- the bystanders

namespace {

// The highest zone of a side's row (first..last) no placed card takes; -1 when all are taken.
int FreeZone(const ScenarioSetup& b, int side, int first, int last)
{
    for (int zone = last; zone >= first; --zone) {
        const bool taken = std::any_of(b.placed.begin(), b.placed.end(),
                                       [&](const ScenarioPlace& p) { return p.side == side && p.place == zone; });
        if (!taken)
            return zone;
    }
    return -1;
}

bool Named(const ScenarioSetup& b, uint16_t id)
{
    return std::any_of(b.cards.begin(), b.cards.end(), [id](const TestSupport::ScenarioCard& c) { return c.id == id; });
}

void Name(ScenarioSetup& b, uint16_t id)
{
    if (!Named(b, id))
        WithDataCard(b, id);
}

} // namespace

int BystanderZone(int side, uint16_t id)
{
    for (int zone = 0; zone <= kPileField; ++zone)
        if (CardIdFromIndex(CardIndexOf(Duel().Slot(side, zone).card)) == id)
            return zone;
    return -1;
}

void ExpectBystanderStats(int side, uint16_t id, int atk, int def, int by)
{
    const int zone = BystanderZone(side, id);
    ASSERT_GE(zone, 0) << id << " stays on the field";
    EXPECT_EQ(Atk(side, zone), std::max(0, atk + by)) << id;
    EXPECT_EQ(Def(side, zone), std::max(0, def + by)) << id;
}

int FieldSpellGain(uint16_t id)
{
    // Read without marking the field zone as seen: the row reads the monster, not the spell.
    const FieldSlot& field = Duel().Slot(0, kPileField);
    if (CardIdFromIndex(CardIndexOf(field.card)) != Bystanders::kFieldSpellId || !(field.state & kSlotFaceUp))
        return 0;
    static const int bloom = TypeNamed("Bloom"), husk = TypeNamed("Husk");
    // The type the scenario's database gives it: a row's own monster may be of a type it names.
    const int type = CardTypeOf(CardIndexFromId(id));
    return type == bloom || type == husk ? 200 : 0;
}

int OwnDeck(int side)
{
    int n = Deck(side);
    for (uint16_t id : Bystanders::kDeckIds)
        n -= InDeck(side, id);
    return n;
}

int OwnGraveyard(int side) { return Graveyard(side) - InGraveyard(side, Bystanders::kGraveyardId); }

int InBanished(int side, uint16_t id)
{
    int n = 0;
    for (int i = 0; i < Banished(side); ++i)
        n += CardIdFromIndex(CardIndexOf(Duel().Player(side).banished[i])) == id ? 1 : 0;
    return n;
}

void PutBystanders(ScenarioSetup& b, const Without& without)
{
    using namespace Bystanders;
    const auto wanted = [&](uint32_t which) { return (without.bystanders & which) == 0; };
    // A zone for the bystander, or a failure naming it.
    const auto zoneFor = [&](const char* what, int side, int first, int last) {
        const int zone = FreeZone(b, side, first, last);
        if (zone < 0)
            ADD_FAILURE() << "no free zone on side " << side << " for the bystander " << what
                          << ": the row leaves it out, saying why";
        return zone;
    };
    const auto monster = [&](const char* what, int side, uint16_t id, bool faceUp, bool defence) {
        Name(b, id);
        const int zone = zoneFor(what, side, 0, 4);
        if (zone >= 0)
            b.Put(MonsterAt(side, zone, id, faceUp, defence));
        return zone;
    };
    const auto spellZone = [&](const char* what, int side, uint16_t id, bool faceUp) {
        Name(b, id);
        const int zone = zoneFor(what, side, kPileSpell, kPileSpell + 4);
        if (zone >= 0)
            b.Put(faceUp ? ScenarioPlace{.side = side, .place = zone, .id = id} : SetAt(side, zone, id));
        return zone;
    };
    if (wanted(kAttacker)) {
        const int holder = monster("in attack position", 1, kAttackerId, true, false);
        if (wanted(kEquipSpell) && holder >= 0) {
            const int zone = spellZone("equip spell", 1, kEquipSpellId, true);
            if (zone >= 0)
                b.Modifier({.side = 1, .zone = holder, .sourceSide = 1, .sourceZone = zone, .kind = 1});
        }
    }
    if (wanted(kDefender))
        monster("in defence position", 1, kDefenderId, true, true);
    if (wanted(kToken))
        monster("that is no card", 1, kTokenId, true, false);
    if (wanted(kEquipMonster)) {
        const int holder = monster("carrying 71", 0, kEquipHolderId, true, false);
        const int zone = holder >= 0 ? spellZone("71 as an equip", 0, kEquipMonsterId, true) : -1;
        if (zone >= 0)
            b.Modifier({.side = 0, .zone = holder, .sourceSide = 0, .sourceZone = zone, .kind = 1});
    }
    if (wanted(kFaceDown))
        monster("face down", 0, kFaceDownId, false, true);
    if (wanted(kSetSpell))
        spellZone("set spell", 1, kSetSpellId, false);
    if (wanted(kSetTrap))
        spellZone("set trap", 0, kSetTrapId, false);
    if (wanted(kContinuousSpell))
        spellZone("continuous spell", 0, kContinuousSpellId, true);
    if (wanted(kContinuousTrap))
        spellZone("continuous trap", 1, kContinuousTrapId, true);
    const auto field = [&](const char* what, int side, uint16_t id, bool faceUp) {
        Name(b, id);
        if (zoneFor(what, side, kPileField, kPileField) < 0)
            return;
        b.Put(faceUp ? ScenarioPlace{.side = side, .place = kPileField, .id = id} : SetAt(side, kPileField, id));
        // A face-up field spell got there by being used, and that made its terrain: the monsters
        // of its types show its bonus. A set one has made none.
        if (faceUp)
            b.Terrain(FieldCardCode(id));
    };
    if (wanted(kFieldSpell))
        field("field spell", 0, kFieldSpellId, true);
    if (wanted(kSetFieldSpell))
        field("set field spell", 1, kSetFieldSpellId, false);
    // The piles: the deck's bystanders at its bottom, the others beneath the row's own cards.
    std::vector<ScenarioPlace> beneath;
    for (int side = 0; side < 2; ++side) {
        if (wanted(kDeckCards))
            for (uint16_t id : kDeckIds) {
                Name(b, id);
                b.Put(InPile(side, kPileDeck, id));
            }
        if (wanted(kGraveyardCard)) {
            Name(b, kGraveyardId);
            beneath.push_back(InPile(side, kPileGraveyard, kGraveyardId));
        }
        if (wanted(kBanishedCards)) {
            Name(b, kBanishedUpId);
            Name(b, kBanishedDownId);
            beneath.push_back(InPile(side, kPileBanished, kBanishedUpId));
            ScenarioPlace down = InPile(side, kPileBanished, kBanishedDownId);
            down.faceUp = false;
            beneath.push_back(down);
        }
    }
    b.placed.insert(b.placed.begin(), beneath.begin(), beneath.end());
}

// ---------------------------------------------------------------- what a row plays with

RealContinuousEffects::RealContinuousEffects() { Continuous::Install(); }
RealContinuousEffects::~RealContinuousEffects() { Continuous::Uninstall(); }

ComputerRules::ComputerRules(bool on) : on_(on)
{
    if (on_)
        Cpu::Install();
}

ComputerRules::~ComputerRules()
{
    if (on_)
        Cpu::Uninstall();
}

// ---------------------------------------------------------------- a card played from where a player has it

namespace Played {

std::ostream& operator<<(std::ostream& os, const Row& row) { return os << row.card << " " << row.name; }

std::string CaseName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name = std::to_string(info.param.card) + "_" + info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

void Decks(ScenarioSetup& b, int cards)
{
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < cards; ++i)
            b.Put(InPile(side, kPileDeck, kPlain));
}

namespace {

// The plain cards every row may use.
void PlainCards(ScenarioSetup& b)
{
    b.Monster(kPlain)
        .Monster(kPlain2, {.atk = 1500, .def = 1200})
        .Monster(kPlain3, {.atk = 2000, .def = 500})
        .Spell(kPlainSpell)
        .Trap(kPlainTrap);
}

// What the data makes the card decides where a player can have it: a card whose words need it
// to stay, or to be a monster, cannot do what they say under another kind. Empty when it fits.
std::string KindMismatch(const Row& row)
{
    if (row.after == After::Stays && LeavesAfterItsChain(row.card))
        return "kind: the data makes it a card that leaves the field when its chain ends, while its words need it "
               "to stay";
    if ((row.use == Use::Monster || row.use == Use::Flip || row.monsterEvent) && !DataMonster(row.card))
        return "kind: the data makes it a spell or trap, while its words need a monster";
    return {};
}

ScenarioSetup BoardOf(const Row& row)
{
    ScenarioSetup setup;
    WithDataCard(setup, row.card);
    PlainCards(setup);
    switch (row.use) {
    case Use::Hand: setup.Put(InPile(0, kPileHand, row.card)); break;
    case Use::SetTrap:
    case Use::Standby: setup.Put(SetAt(0, kPileSpell, row.card)); break;
    case Use::Monster: setup.Put(MonsterAt(0, 0, row.card)); break;
    case Use::Flip: setup.Put(MonsterAt(0, 0, row.card, false, true)); break;
    case Use::Event: break;
    }
    if (row.use == Use::Standby)
        setup.Turn(0, 1);
    if (row.board)
        row.board(setup);
    PutBystanders(setup, row.without);
    setup.Human(row.human);
    setup.seed = row.seed;
    if (row.computer & 1)
        setup.Computer(1);
    if (row.computer & 2)
        setup.Computer(0);
    return setup;
}

// The place the player activates the card from.
int PlaceOf(Use use)
{
    switch (use) {
    case Use::Hand: return kPileHand;
    case Use::Monster: return 0;
    default: return kPileSpell;
    }
}

ScenarioResult Start(EffectScenario& s, const Row& row)
{
    switch (row.use) {
    case Use::Event: return row.start(s);
    case Use::Standby: return s.Run(StandbyStep, 3000);
    case Use::Flip: return FlipSummon(s, row.card);
    default: break;
    }
    // The action menu offers the activation where the player has the card.
    const int place = PlaceOf(row.use);
    EXPECT_NE(MenuOffer(s.Index(row.card), place) & kOfferActivate, 0) << "the action menu offers no activation";
    ScenarioResult r = s.Activate({.side = 0, .place = place}, 3000);
    EXPECT_TRUE(r.legal) << "the activation is refused";
    return r;
}

void ExpectWhereItEnds(const Row& row)
{
    switch (row.after) {
    case After::Graveyard:
        EXPECT_EQ(InGraveyard(0, row.card), 1) << "the card goes to the graveyard";
        EXPECT_EQ(ZonesHolding(0, row.card), 0) << "the card leaves the field";
        break;
    case After::Stays:
        EXPECT_EQ(ZonesHolding(0, row.card), 1) << "the card stays on the field";
        EXPECT_EQ(InGraveyard(0, row.card), 0);
        break;
    case After::Monster: break;
    }
}

} // namespace

std::string EnglishDescription(uint16_t id)
{
    static const std::vector<Datagen::CatalogueCard> cards = Datagen::CardCatalogue({});
    static const Datagen::CardTexts english = [] {
        std::vector<uint32_t> seeds(cards.size());
        for (size_t i = 0; i < seeds.size(); ++i)
            seeds[i] = static_cast<uint32_t>(i * 2654435761u);
        return Datagen::MakeCardTexts(cards, seeds, 1);
    }();
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].id == id)
            return english.descriptions[i];
    return std::string();
}

bool Quotes(std::string_view text, std::string_view quote)
{
    size_t from = 0;
    for (;;) {
        const size_t dots = quote.find("...");
        const std::string_view piece = quote.substr(0, dots);
        if (!piece.empty()) {
            const size_t at = text.find(piece, from);
            if (at == std::string_view::npos)
                return false;
            from = at + piece.size();
        }
        if (dots == std::string_view::npos)
            return true;
        quote.remove_prefix(dots + 3);
    }
}

namespace {

// Empty when the row quotes the card's words as the generator writes them, cards named "{id}" (its
// effect's sentence, then what the rules do to it and the general rules that reach it), or a line of its English
// description (the kind lines): a row cannot check words the player never reads.
std::string QuoteMismatch(uint16_t card, const char* words)
{
    std::string own = Datagen::EffectSentence(card, [](uint16_t n) { return "{" + std::to_string(n) + "}"; });
    if (const char* rulesWords = Datagen::RulesMonsterWords(card))
        own += (own.empty() ? "" : " ") + std::string(rulesWords);
    if (const std::string general = Datagen::RuleWords(card); !general.empty())
        own += (own.empty() ? "" : " ") + general;
    if (Quotes(own, words) || Quotes(EnglishDescription(card), words))
        return std::string();
    return "the row quotes \"" + std::string(words) + "\"\n the card reads: " + own +
           "\n described: " + EnglishDescription(card);
}

} // namespace

void Play(const Row& row, std::span<const CardEffectRecord> table)
{
    SCOPED_TRACE(row.words);
    EXPECT_EQ(QuoteMismatch(row.wordsOf ? row.wordsOf : row.card, row.words), "") << "QUOTE";
    if (row.skip)
        GTEST_SKIP() << row.skip;
    if (const std::string mismatch = KindMismatch(row); !mismatch.empty())
        FAIL() << mismatch;
    EffectScenario s(table, BoardOf(row));
    const RealContinuousEffects continuous;
    const ComputerRules computer(row.computer != 0);
    BoardWatch watch(row.card);
    const ScenarioResult r = Start(s, row);
    ASSERT_TRUE(r.settled) << r.dump;
    watch.StartReading();
    row.check(s, r);
    watch.Compare("after the effect");
    ExpectWhereItEnds(row);
    watch.FollowTheTurn(s, row.later);
    EXPECT_TRUE(s.BoardIsSound());
}

Row EventRow(const char* name, uint16_t card, const char* words, std::function<void(ScenarioSetup&)> board,
             HumanScript human, std::function<void(EffectScenario&, const ScenarioResult&)> check,
             std::function<ScenarioResult(EffectScenario&)> start, int computer)
{
    Row r{name, card, words, Use::Event, std::move(board), std::move(human), std::move(check), After::Monster};
    r.start = std::move(start);
    r.computer = computer;
    return r;
}

Row NotOfferedRow(const char* name, uint16_t card, const char* words, int place,
                  std::function<void(ScenarioSetup&)> board)
{
    return EventRow(
        name, card, words, std::move(board), {}, [](EffectScenario&, const ScenarioResult&) {},
        [card, place](EffectScenario& s) {
            EXPECT_EQ(MenuOffer(s.Index(card), place) & kOfferActivate, 0) << card << " is offered";
            return s.Run([] { return 1; }, 10);
        });
}

void BystanderMonstersSent(int side)
{
    using namespace Bystanders;
    const std::vector<int> zones = side == 0 ? std::vector<int>{4, 3, 9} : std::vector<int>{4, 3, 2, 9};
    for (int zone : zones)
        EXPECT_TRUE(Empty(side, zone)) << "side " << side << " zone " << zone;
    const std::vector<uint16_t> cards = side == 0 ? std::vector<uint16_t>{kEquipHolderId, kEquipMonsterId, kFaceDownId}
                                                  : std::vector<uint16_t>{kAttackerId, kEquipSpellId, kDefenderId};
    for (uint16_t id : cards)
        EXPECT_EQ(InGraveyard(side, id), 1) << id;
    if (side == 1)
        EXPECT_EQ(InGraveyard(1, kTokenId), 0) << "no card";
}

} // namespace Played

} // namespace Catalogue
