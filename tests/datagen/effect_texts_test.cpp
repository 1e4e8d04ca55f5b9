// The words of the card effects: every family of the effect table's resolve rows has them, the
// amounts they state are the ones the handlers deal, the cards they name are named in the
// description's language, and the generator's check fails on a card whose rows have no words.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/card_texts.h"
#include "datagen/check.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "duel/effects/candidates/candidates.h"
#include "duel/effects/effect_rows.h"
#include "duel/effects/effects.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/effects/targets/target_entry.h"
#include "duel/rules/state/card_db.h"
#include "support/base_folder_scope.h"
#include "support/effect_scenario.h"
#include "support/temp_dir.h"
#include "writers/card_db_writer.h"

namespace {

// Names that show which card they stand for.
std::string BracketedId(uint16_t id) { return "<" + std::to_string(id) + ">"; }

// A table of cards and the whole of their words.
struct CardWordsCase {
    uint16_t card;
    const char* words;
};
void ExpectWords(std::initializer_list<CardWordsCase> cases)
{
    for (const CardWordsCase& c : cases)
        EXPECT_EQ(Datagen::EffectSentence(c.card, BracketedId), c.words) << c.card;
}

TEST(EffectWords, EveryCardOfTheEffectTableHasWordsOfItsOwnRows)
{
    EXPECT_EQ(Datagen::CardsWithoutEffectText(), std::vector<uint16_t>{});
    for (uint16_t id : CardEffectTable::kCardIds) {
        const std::string words = Datagen::EffectSentence(id, BracketedId);
        EXPECT_NE(words, Datagen::kPlainEffectLine) << id;
        // The line all cards of the do-nothing resolve handler once shared says nothing of the card.
        EXPECT_EQ(words.find("does nothing at once"), std::string::npos) << id;
        // Nor a condition it does not state.
        EXPECT_EQ(words.find("its condition"), std::string::npos) << id << ": " << words;
    }
}

// The words come from every row that carries the behaviour (one sentence per row, the condition
// first; where the resolve row does nothing, from the others alone), then from the card's rule.
TEST(EffectWords, CardsReadEveryRowAndRuleThatCarriesTheirBehaviour)
{
    ExpectWords({
        {55, "It cannot be normal summoned: special summon it by tributing your own <277> whose equipped <71> holds 2 "
             "or more counters."},
        {56, "It cannot be normal summoned: special summon it by tributing your own <277> whose equipped <71> holds 4 "
             "or more counters."},
        {1302,
         "Usable only while your opponent has 3000 life points or less. Your opponent takes 500 damage in each of "
         "their standby phases."},
        {1901,
         "In your opponent's turn, discard it from your hand when a battle would deal you damage: you take none."},
        {954, "Usable only while you have more than 1000 life points. Pay 1000 life points. Only while your own <954> "
              "is face up on the field can <726>, <727>, <728> and <766> be summoned; when a <954> is destroyed (an "
              "effect that sends it from the field to the graveyard destroys it too), every face-up <726>, <727>, "
              "<728> and <766> on the field, on both sides, is destroyed with it, and a face-down one stays."},
        {1146, "Name a monster type: monsters of that type cannot attack while it stays; in your "
               "standby phase, send one of your monsters to the graveyard to keep it, or it is "
               "destroyed."},
        {1437, "In each of your standby phases, gain 1000 life points while it is in attack position."},
        {1438, "In each of your standby phases, gain 1000 life points while it is face up in defence position."},
        {1066, "While it stays face up, each attack costs the attacking player 500 life points; a player with no more "
               "life points than that cannot attack."},
        {1510,
         "Usable only while <1107> is not face up on the field. Discard a card at random: sends every special summoned "
         "monster on the field to the graveyard. While it stays face up, no monster can be special summoned."},
        {1526, "When it is special summoned, sends your other monsters to the graveyard. While it stays face up, no "
               "monster can be normal, flip or special summoned."},
    });
}

// The words follow the rows: a card moved to another handler reads as that handler, and a card
// whose hook leaves the hook table loses the hook's words.
TEST(EffectWords, ACardMovedToAnotherHandlerReadsAsIt)
{
    const Datagen::EffectTables& game = Datagen::GameEffectTables();
    const auto Moved = [](auto rows, uint16_t card, uint16_t asCard) {
        auto fn = rows[0].fn;
        for (const auto& row : rows)
            if (row.card == asCard)
                fn = row.fn;
        std::vector<std::decay_t<decltype(rows[0])>> moved(rows.begin(), rows.end());
        for (auto& row : moved)
            if (row.card == card)
                row.fn = fn;
        return moved;
    };
    const auto conditions = Moved(Moved(Moved(game.rows.conditions, 1901, 1302), 1030, 1136), 1098, 680);
    const auto resolve = Moved(game.rows.resolve, 1066, 219);
    const auto filters = Moved(game.rows.filters, 56, 1255);
    Datagen::EffectTables tables = game;
    tables.rows.conditions = conditions;
    tables.rows.resolve = resolve;
    tables.rows.filters = filters;
    tables.hooks.erase(std::find(tables.hooks.begin(), tables.hooks.end(), PhaseHook::Card1441));

    EXPECT_EQ(Datagen::EffectSentence(1901, BracketedId, tables),
              "Usable only while your opponent has 3000 life points or less.");
    // A card of a family keyed by card reads nothing of its old family's rows; a card of a family
    // keyed as a whole reads its new family's.
    EXPECT_EQ(Datagen::EffectSentence(1030, BracketedId, tables),
              "Pay 1000 life points. Negates the activation of the card it answers and destroys it.");
    EXPECT_EQ(Datagen::EffectSentence(1098, BracketedId, tables),
              "It answers your opponent's normal summon or flip summon. Gain life points equal to the attacking "
              "monster's ATK.");
    EXPECT_EQ(Datagen::EffectSentence(1066, BracketedId, tables),
              "Draw one card. While it stays face up, each attack costs the attacking player 500 life points; a player "
              "with no more life points than that cannot attack.");
    EXPECT_EQ(Datagen::EffectSentence(56, BracketedId, tables).find("counters"), std::string::npos);
    EXPECT_EQ(Datagen::EffectSentence(1441, BracketedId, tables), Datagen::kPlainEffectLine);
    // The cards left where they were read as before.
    EXPECT_EQ(Datagen::EffectSentence(57, BracketedId, tables), Datagen::EffectSentence(57, BracketedId));
    EXPECT_EQ(Datagen::EffectSentence(1437, BracketedId, tables), Datagen::EffectSentence(1437, BracketedId));
    EXPECT_EQ(Datagen::EffectSentence(1214, BracketedId, tables), Datagen::EffectSentence(1214, BracketedId));
}

// Each family with words is named by its first card in its own list, a row for one card names
// a member, and each hook with words is in the hook table.
TEST(EffectWords, RowAndHookWordsBelongToTheirFamiliesAndTable)
{
    for (const Datagen::RowWords& words : Datagen::KnownRowWords()) {
        EXPECT_EQ(Datagen::RowFamily(words.list, words.family), words.family) << words.family;
        if (words.card != 0)
            EXPECT_EQ(Datagen::RowFamily(words.list, words.card), words.family) << words.card;
    }
    const std::vector<PhaseHook::Fn>& hooks = Datagen::GameEffectTables().hooks;
    for (const Datagen::HookWords& words : Datagen::KnownHookWords())
        EXPECT_NE(std::find(hooks.begin(), hooks.end(), words.hook), hooks.end()) << words.card;
}

// A few families whose cards differ in their numbers or in the cards they name.
TEST(EffectWords, EachCardReadsItsOwnNumbersAndNamedCards)
{
    ExpectWords({
        {340, "Gain 800 life points."},
        {1006, "Gain 400 life points."},
        {1432, "Send two of your monsters to the graveyard. Deals 1200 damage to your opponent."},
        {1039, "Deals 200 damage to your opponent for each card in their hand."},
        {348,
         "While this card stays, the target monster of your opponent cannot attack or change its battle position."},
        {1244, "While this card stays, the target face-up monster of your opponent loses 700 ATK, cannot attack, and "
               "its player cannot change its battle position."},
        {81, "Usable only while it carries <657> and <741> is in your deck. Send this card, and so the <657> it "
             "carries, to the graveyard. Special summons <741> from your deck face up, in the position you choose; "
             "then your deck is shuffled."},
        {390, "Usable only while it carries <657> and <391> is in your deck. Send this card, and so the <657> it "
              "carries, to the graveyard. Special summons <391> from your deck face up, in the position you choose; "
              "then your deck is shuffled."},
        {845, "Usable only while <737>, <756> and <800> all lie in your graveyard and you have two free monster zones "
              "besides this card's. Send this card to the graveyard. Special summons <737>, <756> and <800> from your "
              "graveyard face up, each in the position you choose."},
        {1154, "It cannot be used from the start of an attack's damage step to the end of that attack. While it stays "
               "face up, every other face-up card in the spell and trap zones and the field zones that is not a trap "
               "is negated (a <277> carrying <71> keeps the values <71> gives it). In your standby phase, pay 700 life "
               "points to keep it, or it is destroyed; with 700 or fewer life points it is destroyed unasked."},
        {1033, "It cannot be used from the start of an attack's damage step to the end of that attack. While it stays "
               "face up, every other face-up trap card on the field is negated; the traps face up when it is used stay "
               "negated until the end of the turn."},
        {751, "While it stays face up, no trap card can be used, your own set ones included, and every other face-up "
              "trap card on the field is negated; the traps face up when it is used stay negated until the end of the "
              "turn."},
    });
    // A card the language has no name for still reads as a sentence.
    EXPECT_EQ(Datagen::EffectSentence(1328, [](uint16_t) { return std::string(); }),
              "While a certain card is in your deck, you may shuffle your deck and put a certain card on top of it.");
}

// The real card effects, installed for the tests that resolve a card.
struct InstalledEffects {
    InstalledEffects() { Effects::Install(); }
    ~InstalledEffects() { Effects::Uninstall(); }
    InstalledEffects(const InstalledEffects&) = delete;
    InstalledEffects& operator=(const InstalledEffects&) = delete;
};

// The numbers in the words are checked against the handlers themselves: each card whose words
// state a fixed amount of damage or life points resolves, on a board of its own, to exactly it.
TEST(EffectWords, StatedAmountsAreWhatTheHandlersDeal)
{
    using namespace TestSupport;
    const InstalledEffects installed;
    // A flip monster's words open with when it acts, then what it needs and pays.
    const std::string opening = "(?:Flip effect: [^.]*\\. )?(?:Usable only [^.]*\\. )?(?:You may pay [^.]*\\. )?"
                                "(?:(?:Send|Banish|Discard) [^.]*\\. )?";
    // What starts it besides, or what it costs later, may follow.
    const std::string later = "(?: (?:It acts also|If its flip effect) [^.]*\\.)?";
    const std::regex damage(opening + "Deals (\\d+) damage to your opponent\\." + later),
        gain(opening + "(?:Gain|Choose a player: that player gains) (\\d+) life points\\." + later);
    int checked = 0;
    for (const EffectRow<EffectResolveFn>& row : EffectRows::Resolve()) {
        const std::string words = Datagen::EffectSentence(row.card, BracketedId);
        std::smatch amount;
        const bool deals = std::regex_match(words, amount, damage);
        if (!deals && !std::regex_match(words, amount, gain))
            continue;
        // The player a card asks for is the opponent for damage, the card's own side for a gain.
        const uint16_t player = deals ? 1 : 0;
        EffectScenario s(CardEffectTable::Records(), ScenarioSetup{}.Spell(row.card).Put({.place = 5, .id = row.card}));
        const ScenarioResult r =
            s.Call(Handler::Resolve, {.place = 5, .fill = [player](ChainLink& link) { StoreTarget(&link, player); }});
        ASSERT_TRUE(r.settled) << row.card << r.dump;
        const int stated = std::stoi(amount[1]);
        EXPECT_EQ(Duel().Player(0).lifePoints, kStartLifePoints + (deals ? 0 : stated)) << row.card << ": " << words;
        EXPECT_EQ(Duel().Player(1).lifePoints, kStartLifePoints - (deals ? stated : 0)) << row.card << ": " << words;
        ++checked;
    }
    // Twenty cards state such an amount: words reworded out of the patterns would show here.
    EXPECT_GE(checked, 20);
}

// The monsters whose effect their trip to the graveyard starts say first when it starts, then what
// the player does, all in one form: "you may" where they are asked (the once-only scenarios check
// that against the handlers), and the player's verb, never the card's ("special summons").
TEST(EffectWords, TheMonstersTheirTripToTheGraveyardStartsSayWhenThenWhatThePlayerDoes)
{
    const std::regex cardsVerb(R"(\b(adds|deals|gains|special summons|returns|sends|shuffles)\b)");
    for (const uint16_t id : {47, 478, 573, 1108, 1110, 1114, 1115, 1117, 1119, 1120, 1123}) {
        const std::string words = Datagen::EffectSentence(id, BracketedId);
        EXPECT_EQ(words.rfind("When it ", 0), 0u) << id << ": " << words;
        const size_t comma = words.find(", ");
        ASSERT_NE(comma, std::string::npos) << id << ": " << words;
        EXPECT_FALSE(std::regex_search(words.substr(comma), cardsVerb)) << id << ": " << words;
    }
}

// The words of the cards that pick from a pile say what the pile offers: the stat a search
// looks at, the attribute, the kind of card, where the cards come from.
TEST(EffectWords, PickingCardsNameWhatTheirCandidateListOffers)
{
    ExpectWords({
        {47,
         "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less "
         "ATK from your deck to your hand, shown to your opponent; if there is none, your opponent is shown your deck. "
         "Then your deck is shuffled."},
        {573, "When it goes from the field to the graveyard (destroyed in battle too), add a monster with 1500 or less "
              "DEF from your deck to your hand, shown to your opponent; if there is none, your opponent is shown your "
              "deck. Then your deck is shuffled."},
        {1108, "When it is destroyed in battle and sent to the graveyard, you may special summon a Flame monster with "
               "1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; then your "
               "deck is shuffled."},
        {1123, "When it is destroyed in battle and sent to the graveyard, you may special summon a Moon monster with "
               "1500 or less ATK from your deck in face-up attack position, one that can be normal summoned; then your "
               "deck is shuffled."},
        {1109, "When it is normal summoned or flip summoned, you may add a ritual monster from your deck to your hand; "
               "then your deck is shuffled."},
        {1122, "When it is normal summoned or flip summoned, you may add a spell card that ritual summons a monster "
               "from your deck to your hand; then your deck is shuffled."},
        {101, "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Returns the chosen "
              "trap card from your graveyard to your hand."},
        {427, "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Returns the chosen "
              "spell card from your graveyard to your hand."},
        {1091, "Adds a spell card from your opponent's graveyard to your hand. Using that card costs you 2000 life "
               "points, and so does discarding it by your own choice. In this turn's end phase, if it is still in "
               "your hand or set face down, it goes to the graveyard."},
        {170, "Flip effect: it acts when it is turned face up, also by an attack that destroys it. Look at the top "
              "five cards of your deck and put them back on top in the order you choose."},
        {1018, "Look at the top five cards of your opponent's deck."},
        {317, "Usable only while <61> or <1249> is face up on the field and you have a free monster zone. Special "
              "summons <61>, <62> or <1249> from your hand or deck face up, in the position you choose; if it came "
              "from your deck, your deck is shuffled."},
        {1011, "Usable only while your opponent has no face-up <1511>. Banishes up to two chosen monsters from your "
               "opponent's graveyard."},
        {1511, "You may banish up to two chosen monsters from your opponent's graveyard. While it stays face up, your "
               "opponent cannot use cards or summons that banish cards from a graveyard."},
        {1024, "Usable only while your opponent has no face-up <1511>. Banishes up to five chosen cards from the "
               "graveyards."},
        {1212,
         "Usable only if you have not summoned a monster face up (by a normal or flip summon) or special summoned one "
         "this turn; a monster set does not count. Pay half your life points: special summon the first <34>, <2034> or "
         "<1210> from the top of your deck face up, in the position you choose; then your deck is shuffled; no more "
         "summons this turn."},
        {1241, "When it is destroyed (an effect that sends it from the field to the graveyard destroys it too), you "
               "may special summon <746> or <1240> from your graveyard face up, in the position you choose."},
        {1439, "Send this card to the graveyard. Until the end of this turn, you may use it from your graveyard to "
               "return a spell card that an effect of your opponent sent to your graveyard this turn at the bottom of "
               "your deck; unused, it does so in your end phase."},
        {1444, "Send this card to the graveyard. Until the end of this turn, you may use it from your graveyard to "
               "return a monster of your graveyard that was destroyed in battle this turn to your hand; unused, it "
               "does so in your end phase."},
        {1549, "Usable only with five or more of your monsters banished face up, while <1107> is not face up on the "
               "field. Returns up to three of your monsters banished face up to your graveyard."},
    });
}

// What a trap waits for is said before what it does: a player told only "CANNOT ACTIVATE" learns
// from the card's text when it can be used, in the numbers its condition tests.
TEST(EffectWords, ACardsConditionComesBeforeItsEffect)
{
    ExpectWords({
        {969, "It answers the summon of a face-up monster with 2000 or less ATK. It does not answer what a card used "
              "in answer to another card does. Every card with that monster's name in its controller's hand, deck and "
              "extra deck goes to the graveyard."},
        {1147, "Usable only with five or more monsters in your graveyard. Returns up to three chosen monsters with "
               "1500 or less ATK and no effect from your graveyard to your hand."},
        {681, "It answers your opponent's normal summon or flip summon. Sends the monster it answers to the graveyard "
              "if its ATK is 500 or less."},
        {990, "It answers your opponent's attack. Usable only while the attack is on a monster of yours and you have "
              "a free monster zone. Takes control of the target face-up monster of your opponent, other than the "
              "attacker, until the end of the turn; their attacking monster attacks it."},
        {1214, "It answers your opponent's attack. Stops the attack, and the attacking player takes damage equal to "
               "the attacking monster's ATK."},
        {945, "Usable only in your opponent's battle phase, with two or more free monster zones on your side. Turns "
              "your target monster face down in defence position and sets two spell or trap cards from your deck (not "
              "<1541>, <1542>, <1543> or <1544>) beside it as face-down monsters; then the three are shuffled, and so "
              "is your deck. At the end of that battle phase, the two cards from your deck are destroyed."},
        {1028, "It answers a normal summon, a flip summon, a monster summoned by its own rule, or the activation of a "
               "spell or trap card. Pay half your life points. Negates the summon or the activation it answers and "
               "destroys the card."},
        {1030, "It answers the activation of a trap card; usable only while you have more than 1000 life points. "
               "Pay 1000 life points. Negates the activation of the card it answers and destroys it."},
        {1321, "It answers the activation of your opponent's spell card. Negates the spell card it answers and "
               "destroys it, unless your opponent discards a spell card."},
        {1031, "It answers a normal summon, a flip summon or a monster summoned by its own rule. Send a monster other "
               "than the summoned one to the graveyard. Negates the card it answers and destroys it."},
        {1135, "It answers your opponent sending one of your trap cards from the field to the graveyard, unless the "
               "same effect follows the send with something more (as <1545> returning to the deck). It does not answer "
               "what a card used in answer to another card does. Sends the target card of the spell and trap zones or "
               "the field zones to the graveyard (a monster card standing there as an equip counts as a spell card)."},
        {1141, "It answers your opponent drawing a card outside the draw phase, unless the same effect "
               "follows the draw with something more (as <968>'s discards or <1065>'s life point gain). "
               "It does not answer what a card used in answer to another card does. While it stays face "
               "up, you draw two cards each time your opponent draws outside the draw phase."},
        {1304,
         "It answers damage dealt to you, in battle or by an effect, unless the same effect follows the damage with "
         "something more (as <346>'s damage to its user). It does not answer what a card used in answer to another "
         "card does. Deals 700 damage to your opponent, and 300 more for each copy of this card in your graveyard."},
        {1179, "It answers battle damage that your monster deals by a direct attack. Gain life points equal to that "
               "damage."},
        {1303, "Usable only while your opponent holds six or more cards and you hold two or fewer, with "
               "enough cards in your deck to draw up to five. Call a coin toss. Right: draw until you "
               "hold five cards; wrong: your next turn is skipped (no draw, standby, main, battle or "
               "end phase of yours); cards that count turns or phases still count it, but none runs out "
               "in it."},
        {1325, "It answers a monster of your opponent's being placed or turned face down in defence position. It does "
               "not answer what a card used in answer to another card does. Changes the target face-down monster to "
               "attack position."},
        {1138, "It answers the activation of an equip spell. Until the end of the turn, every face-up equip spell is "
               "negated (a <277> carrying <71> keeps the values <71> gives it)."},
        {1149, "It answers your opponent returning one of your monsters from the field to the hand. It does not answer "
               "what a card used in answer to another card does. Returns every monster on the field to its owner's "
               "hand; then each player who got monsters back shows their hand and sets from it a level 4 or lower "
               "monster for each of them, as far as they can."},
        {1902, "Usable only with four or more free monster zones on your side, and only if you have not summoned a "
               "monster face up (by a normal or flip summon) or special summoned one this turn; a monster set does not "
               "count. Special summons four <1922> face up in defence position into your free monster zones; no more "
               "summons this turn. The <1922> cannot be tributed for a normal summon or set, though a ritual "
               "summon may tribute them."},
    });
}

// Every trap whose condition waits for an event opens with the event: the families below (and
// the cards of the negating family that differ in what they answer) are those whose handlers
// test the event answered and whose resolve words do not already name it.
TEST(EffectWords, EveryTrapThatAnswersAnEventNamesItFirst)
{
    const std::vector<uint16_t> families = {680,  685,  950,  960,  969,  1028, 1134,
                                            1136, 1179, 1301, 1317, 1325, 1415, 1425};
    const std::vector<uint16_t> cards = {1029, 1030, 1321, 1531};
    std::map<uint16_t, int> trapsOf;
    for (const Datagen::CatalogueCard& card : Datagen::CardCatalogue({})) {
        if (card.kind != Datagen::CardKind::Trap || card.id >= 2000)
            continue;
        const uint16_t family = Datagen::RowFamily(Datagen::RowList::Condition, card.id);
        const bool listed = std::find(families.begin(), families.end(), family) != families.end();
        if (!listed && std::find(cards.begin(), cards.end(), card.id) == cards.end())
            continue;
        ++trapsOf[listed ? family : card.id];
        const std::string words = Datagen::EffectSentence(card.id, BracketedId);
        EXPECT_EQ(words.rfind("It answers ", 0), 0u) << card.id << ": " << words;
    }
    // A list entry no trap reaches any more would check nothing.
    for (const std::vector<uint16_t>* list : {&families, &cards})
        for (uint16_t id : *list)
            EXPECT_GT(trapsOf[id], 0) << id;
}

// The searches that look at a monster's ATK or DEF, and some also at its attribute: on a deck
// holding, of every attribute, a monster of ATK 1400 and DEF 1600 and one of ATK 1600 and DEF
// 1400, the words alone tell which of them the card offers. The attribute is named as the
// dialog texts name it.
TEST(EffectWords, StatedStatAndAttributeAreWhatTheSearchesOffer)
{
    using namespace TestSupport;
    const std::map<uint32_t, std::string> dialogs = Datagen::DialogTexts(1);
    struct Deck {
        uint16_t id;
        int attribute, atk, def;
    };
    std::vector<Deck> deck;
    ScenarioSetup setup;
    for (int attribute = 1; attribute <= 6; ++attribute)
        for (const bool lowAtk : {true, false}) {
            const Deck d{static_cast<uint16_t>(1700 + deck.size()), attribute, lowAtk ? 1400 : 1600,
                         lowAtk ? 1600 : 1400};
            deck.push_back(d);
            setup.Monster(d.id, {.atk = d.atk, .def = d.def, .attribute = d.attribute})
                .Put({.place = kPileDeck, .id = d.id});
        }
    const std::regex stated("an? (?:(\\w+) )?monster with 1500 or less (ATK|DEF) from your deck");
    for (const uint16_t card : {47, 573, 1054, 1108, 1110, 1117, 1119, 1120, 1123}) {
        const std::string words = Datagen::EffectSentence(card, BracketedId);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(words, m, stated)) << card << ": " << words;
        int attribute = 0;
        if (m[1].matched) {
            for (int a = 1; a <= 9; ++a)
                if (dialogs.at(530 + static_cast<uint32_t>(a)) == m[1].str())
                    attribute = a;
            ASSERT_NE(attribute, 0) << card << " names no attribute: " << words;
        }
        const bool byAtk = m[2] == "ATK";
        std::vector<uint16_t> said;
        for (const Deck& d : deck)
            if ((byAtk ? d.atk : d.def) <= 1500 && (attribute == 0 || d.attribute == attribute))
                said.push_back(d.id);

        EffectScenario s(CardEffectTable::Records(), setup);
        const uint16_t count = EffectCandidates::CollectEffectCandidates(0, card, 0);
        std::vector<uint16_t> offered;
        for (uint16_t i = 0; i < count; ++i)
            offered.push_back(static_cast<uint16_t>(CardIdFromIndex(CardIndexOf(Duel().selection.candidates[i]))));
        EXPECT_EQ(offered, said) << card << ": " << words;
    }
}

// The cards that send every face-up monster of one type away name the type as the type picker
// names it: on a board of face-up monsters of that type and of another on both sides, and a
// face-down one of the type, the words alone tell which monsters go. Their family's other card
// names the equipped monsters it sends away.
TEST(EffectWords, StatedTypeIsWhatTheTypeSweepsSend)
{
    using namespace TestSupport;
    const InstalledEffects installed;
    const std::map<uint32_t, std::string> dialogs = Datagen::DialogTexts(1);
    const std::regex stated("Sends every face-up (\\w+) monster on the field to the graveyard\\.");
    constexpr uint16_t kOfType = 1700, kOther = 1701, kEquip = 1702;
    const uint16_t family = Datagen::ResolveFamily(652);
    int typed = 0;
    for (const uint16_t card : CardEffectTable::kCardIds) {
        if (Datagen::ResolveFamily(card) != family)
            continue;
        const std::string words = Datagen::EffectSentence(card, BracketedId);
        std::smatch m;
        ScenarioSetup setup;
        if (std::regex_match(words, m, stated)) {
            int type = 0;
            for (int t = 1; t <= 20; ++t)
                if (dialogs.at(500 + static_cast<uint32_t>(t)) == m[1].str())
                    type = t;
            ASSERT_NE(type, 0) << card << " names no type: " << words;
            setup.Monster(kOfType, {.type = type}).Monster(kOther, {.type = type % 20 + 1});
            ++typed;
        } else {
            // The equipped monster is the one of the sweep, the other has nothing equipped.
            ASSERT_EQ(words, "Sends to the graveyard every face-up monster on the field that has a card equipped to it "
                             "or holds a monster it took, and those cards with it.")
                << card;
            setup.Monster(kOfType).Monster(kOther).Spell(kEquip, 4);
            for (int side = 0; side < 2; ++side)
                setup.Put({.side = side, .place = 6, .id = kEquip})
                    .Modifier({.side = side, .zone = 0, .sourceSide = side, .sourceZone = 6, .kind = 1})
                    .Modifier({.side = side, .zone = 2, .sourceSide = side, .sourceZone = 6, .kind = 1});
        }
        setup.Spell(card).Put({.place = 5, .id = card});
        for (int side = 0; side < 2; ++side)
            setup.Put({.side = side, .place = 0, .id = kOfType})
                .Put({.side = side, .place = 1, .id = kOther})
                .Put({.side = side, .place = 2, .id = kOfType, .faceUp = false});
        EffectScenario s(CardEffectTable::Records(), setup);
        const ScenarioResult r = s.Call(Handler::Resolve, {.place = 5});
        ASSERT_TRUE(r.settled) << card << r.dump;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(CardIndexOf(EffectScenario::At(side, 0)), 0) << card << ": side " << side << " " << words;
            EXPECT_NE(CardIndexOf(EffectScenario::At(side, 1)), 0) << card << ": side " << side << " " << words;
            EXPECT_NE(CardIndexOf(EffectScenario::At(side, 2)), 0) << card << ": face down, side " << side;
        }
    }
    EXPECT_EQ(typed, 7) << "the family's cards that name a type";
}

TEST(EffectWords, NamedCardsAreInTheCatalogueAndNamedInTheirLanguage)
{
    const std::vector<Datagen::CatalogueCard> cards = Datagen::CardCatalogue({});
    std::vector<uint32_t> seeds(cards.size());
    for (size_t i = 0; i < seeds.size(); ++i)
        seeds[i] = static_cast<uint32_t>(i * 2654435761u);
    std::map<uint16_t, size_t> recordOf;
    for (size_t i = 1; i < cards.size(); ++i)
        recordOf.emplace(cards[i].id, i);
    const auto Braced = [](uint16_t id) { return "{" + std::to_string(id) + "}"; };
    int named = 0;
    for (const int language : {1, 0}) {
        const Datagen::CardTexts texts = Datagen::MakeCardTexts(cards, seeds, language);
        for (size_t i = 1; i < cards.size(); ++i) {
            const uint16_t id = cards[i].id;
            if (id >= 2000 || !Datagen::IsEffectCard(id) || cards[i].kind == Datagen::CardKind::Normal)
                continue;
            const std::string& description = texts.descriptions[i];
            EXPECT_EQ(description.find('{'), std::string::npos) << id << ": " << description;
            for (uint16_t other : Datagen::NamedCards(Datagen::EffectSentence(id, Braced))) {
                ASSERT_TRUE(recordOf.count(other)) << id << " names " << other;
                EXPECT_NE(description.find(texts.names[recordOf[other]]), std::string::npos)
                    << id << " names " << other << ": " << description;
                ++named;
            }
        }
    }
    EXPECT_GE(named, 20);
}

// A card database in English whose records the test chooses: record i is card i with the text
// "Text of card i" unless a record is given.
class EffectTextCheckTest : public ::testing::Test {
protected:
    struct Record {
        uint16_t index;
        uint16_t id;
        std::string text;
    };
    void Load(const std::vector<Record>& records)
    {
        Writers::CardDbContent content = Writers::CardDbContent::Default();
        for (const Record& record : records) {
            content.SetCard(record.index, record.id, Writers::SpellProp());
            content.descriptions[record.index] = record.text;
        }
        Writers::WriteCardDbFolder(Writers::WriteCardDbFiles(content, 1), folder_.Path());
        ASSERT_EQ(CardDb::Load(1), 0);
    }
    ~EffectTextCheckTest() override { CardDb::Unload(); }

    TestSupport::TempDir folder_;
    TestSupport::BaseFolderScope base_{folder_.Path()};
};

TEST_F(EffectTextCheckTest, ACardWhoseRowsHaveNoWordsFailsTheCheckByName)
{
    const std::string plain = std::string("Spell<BR>Use it in your main phase. ") + Datagen::kPlainEffectLine;
    struct Case {
        const char* what;
        std::vector<Record> records;
        int result;
        std::string named;  // in the error
        std::string listed; // in the notes
    };
    const Case cases[] = {
        {"every card says something", {}, 0, "", ""},
        {"a card with no rows", {{62, 62, plain}}, 0, "", "62"},
        {"a card with rows", {{62, 62, plain}, {1000, 1547, plain}}, 2, "1547", "62"},
        {"a card with a filter row only", {{56, 56, plain}}, 2, "56", ""},
        {"the family that does nothing at resolve", {{55, 55, plain}, {1001, 1901, plain}}, 2, "55, 1901", ""},
        {"a variant of a card with rows", {{1002, 2088, plain}}, 2, "2088", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.records);
        std::string error;
        std::vector<std::string> notes;
        EXPECT_EQ(Datagen::CheckEffectTexts(error, &notes), c.result);
        if (c.named.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(": " + c.named), std::string::npos) << error;
        if (c.listed.empty())
            EXPECT_TRUE(notes.empty());
        else
            EXPECT_TRUE(notes.size() == 1 && notes[0].find(": " + c.listed) != std::string::npos);
        CardDb::Unload();
    }
}

} // namespace
