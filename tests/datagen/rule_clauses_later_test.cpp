// The general rules of control, leaving the field, the monsters that are no cards, summons from the
// graveyard, limits and turns, on the generated cards: each rule's cards carry the rule's one
// sentence, read from the database the generator wrote, and no other card does. Where the rules
// keep the list of cards themselves, the cards come from that list, so a card added to the rule
// without the sentence shows here.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/card_texts.h"
#include "datagen/rule_clauses.h"
#include "datagen/rule_words.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/log/command_support.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "support/demo_folder.h"

namespace RuleClausesLaterTest {

using namespace TestSupport;
namespace Clause = Datagen::RuleClause;

// One generated card: its words after the kind line, its name, and the life points its
// activation costs at 8000 and at 4000.
struct LaterCard {
    std::string words;
    std::string name;
    int lifeCost = 0;
    int lifeCostAtHalf = 0;
};

struct Generation {
    std::map<uint16_t, LaterCard> cards;
    std::set<uint16_t> tokens; // the monsters the rules treat as no cards
};

// The default generation's cards by CardId, read once through the rules' own database loader.
const Generation& Generated()
{
    static const Generation generation = [] {
        Generation read;
        ForEachDemoCard([&read](uint32_t index) {
            const uint16_t id = CardIdFromIndex(index);
            const std::string description = CardDescription(index);
            LaterCard& card = read.cards[id];
            card.words = description.substr(description.find("<BR>") + 4);
            card.name = CardNameFromIndex(index);
            Duel().Player(0).lifePoints = 8000;
            card.lifeCost = Prepare::ActivationLifeCost(0, static_cast<uint16_t>(index));
            Duel().Player(0).lifePoints = 4000;
            card.lifeCostAtHalf = Prepare::ActivationLifeCost(0, static_cast<uint16_t>(index));
            if (CommandSupport::IsToken(static_cast<CardEntry>(index)))
                read.tokens.insert(id);
        });
        Duel().Player(0).lifePoints = kStartLifePoints;
        return read;
    }();
    return generation;
}

// The words as the generator writes them: "{57}" becomes card 57's generated name.
std::string Named(const std::string& what)
{
    std::string out;
    const std::regex named(R"(\{(\d+)\})");
    size_t from = 0;
    for (std::sregex_iterator at(what.begin(), what.end(), named), end; at != end; ++at) {
        out += what.substr(from, at->position() - from) +
               Generated().cards.at(static_cast<uint16_t>(std::stoi((*at)[1]))).name;
        from = at->position() + at->length();
    }
    return out + what.substr(from);
}

bool Says(uint16_t id, const char* clause)
{
    return Generated().cards.at(id).words.find(Named(clause)) != std::string::npos;
}

std::set<uint16_t> CardsSaying(const char* clause)
{
    std::set<uint16_t> cards;
    for (const auto& [id, card] : Generated().cards)
        if (id < 2000 && card.words.find(Named(clause)) != std::string::npos)
            cards.insert(id);
    return cards;
}

template <class Ids>
std::set<uint16_t> SetOf(const Ids& ids)
{
    return {std::begin(ids), std::end(ids)};
}

std::set<uint16_t> Union(std::set<uint16_t> a, const std::set<uint16_t>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// A rule, its sentence, and the cards it reaches.
struct RuleCards {
    const char* rule;
    const char* clause;
    std::set<uint16_t> cards;
};

std::vector<RuleCards> Rules()
{
    // The monsters that are no cards, and the cards whose effects make them.
    const std::set<uint16_t> noCards = Union(Generated().tokens, {761, 1232, 1245, 1426, 1902});
    return {
        {"a taking equip keeps its monster turned face down", Clause::kTakenStaysFaceDown, {1068, 1258, 1514}},
        // The takers the rules' controller reads.
        {"a change of control needs a free zone",
         Clause::kControlNeedsAZone,
         {552, 640, 990, 1027, 1068, 1213, 1255, 1258, 1514}},
        {"turned face down, its leaving waits for its flip effect", Clause::kFaceDownForgetsFlip,
         SetOf(DuelAct::kUnmarkedLeaveFieldTriggerCards)},
        // The once-a-turn uses the start of a turn marks again, that a turn face down marks too.
        {"turned face down, a once-a-turn use comes back",
         Clause::kFaceDownUsableAgain,
         {15, 428, 579, 730, 742, 1112, 1334, 1513}},
        {"1548's count restarts with control", Clause::kCountRestartsOnControl, {1548}},
        {"bound to their target", Clause::kLeavesWithItsTarget, {348, 1258, 1417}},
        {"bound to their target until it is turned face down", Clause::kLeavesWithItsTargetUntilFaceDown, {1244}},
        {"no lasting destruction in the damage step", Clause::kNoDestructionInDamageStep, {1124}},
        {"an attack aimed again at the monsters an answer brings", Clause::kAttackAimedAgain, {1245, 1902}},
        {"the monsters that are no cards", Clause::kNoCardMonsters, noCards},
        {"face up by a summon that may set", Clause::kCannotNormalSummonComesFaceUp, {1116, 1163}},
        {"from the graveyard only after their own summon",
         Clause::kGraveyardNeedsProperSummon,
         {1008, 1095, 1116, 1159, 1160, 1340, 1520}},
        {"1418 bars the summons of three", Clause::kNoTrioSummonUnder1418, {373, 845, 1418}},
        {"762 held in the hand", Clause::kHeldNotDiscarded, {762}},
        {"a skipped turn counts", Clause::kSkippedTurnCounts, {347, 392, 393, 398, 1230, 1548}},
        {"a shown hand is shuffled", Clause::kShownHandShuffled, {1093, 1121, 1152}},
        {"the silences rest", Clause::kSilencesRest, {751, 1033, 1139, 1154, 1530, 1537}},
        {"1539 is never silenced", Clause::kNeverSilenced1539, {1154, 1539}},
    };
}

// Each rule's sentence is on exactly the cards the rule reaches: a card of the rule without it, or
// a card outside the rule with it, fails.
TEST(RuleClausesLater, EachRulesCardsCarryItsOneSentence)
{
    ASSERT_EQ(Generated().tokens, (std::set<uint16_t>{1920, 1921, 1922, 1923}))
        << "the rules' monsters that are no cards changed: the sentence names them";
    for (const RuleCards& rule : Rules()) {
        SCOPED_TRACE(rule.rule);
        for (uint16_t id : rule.cards)
            EXPECT_TRUE(Says(id, rule.clause)) << id << ": " << Generated().cards.at(id).words;
        EXPECT_EQ(CardsSaying(rule.clause), rule.cards);
    }
}

// The sentences close a card's words, after everything the card's own rows say, and a card
// numbered 2000 above another reads the same.
TEST(RuleClausesLater, SentencesCloseTheCardsWords)
{
    int reached = 0;
    for (const auto& [id, card] : Generated().cards) {
        const std::string clauses = Datagen::RuleClauseWords(id >= 2000 ? static_cast<uint16_t>(id - 2000) : id);
        if (clauses.empty())
            continue;
        const std::string tail = Named(clauses);
        ASSERT_GE(card.words.size(), tail.size()) << id;
        EXPECT_EQ(card.words.substr(card.words.size() - tail.size()), tail) << id << ": " << card.words;
        ++reached;
    }
    EXPECT_GE(reached, 50);
}

// A card whose activation costs a set number of life points says it can be used only with more
// than that; the rules refuse it at a cost equal to its player's life points or more. Half the
// life points are always less than them.
TEST(RuleClausesLater, LifePointCostsSayTheyMustBeLessThanTheLifePoints)
{
    int checked = 0;
    for (const auto& [id, card] : Generated().cards) {
        if (card.lifeCost == 0 || card.lifeCost != card.lifeCostAtHalf)
            continue;
        const std::string limit = "while you have more than " + std::to_string(card.lifeCost) + " life points";
        EXPECT_NE(card.words.find(limit), std::string::npos) << id << ": " << card.words;
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

} // namespace RuleClausesLaterTest
