// The texts the generator writes for the player: every dialog text the program reads says what
// it asks or tells, with the placeholders the program fills; card descriptions follow each
// card's own row of the effect table; and a text the data lacks reads as empty, never as a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>
#include <set>

#include "datagen/card_catalogue.h"
#include "datagen/card_texts.h"
#include "datagen/check.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "duel/effects/table/card_effect_table.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/duel_result_scene.h"
#include "screens/file_dialog.h"
#include "screens/title_menu_scene.h"
#include "screens/tutorial_menu_scene.h"
#include "support/base_folder_scope.h"
#include "support/temp_dir.h"
#include "writers/card_db_writer.h"

namespace {

constexpr int kLanguages = 6;

// The placeholders of a text in order: "s" for each "%s", "d" for each "%d".
std::string Placeholders(const std::string& text)
{
    std::string found;
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size(); at = text.find('%', at + 2))
        found += text[at + 1];
    return found;
}

// Ids the program reads, from the screens' own names for them.
std::vector<uint32_t> ScreenTextIds()
{
    std::vector<uint32_t> ids = {CFileDialog::kImportFailedText,      CFileDialog::kCardsRemovedText,
                                 CTitleMenuScene::kReplayVersionText, CTitleMenuScene::kReplayFailedText,
                                 CTitleMenuScene::kTrunkFailedText,   CDuelResultScene::kWriteFailedMessage};
    for (int32_t item = 0; item < CTutorialMenuScene::kDescribedItems; ++item)
        ids.push_back(CTutorialMenuScene::kFirstDescription + static_cast<uint32_t>(item));
    // F1 to F12, and with Shift held, in a LAN duel.
    for (uint32_t n = 0; n < 24; ++n)
        ids.push_back(kQuickTextBase + n);
    // The type and attribute pickers' names.
    for (uint32_t n = 1; n <= 20; ++n)
        ids.push_back(500 + n);
    for (uint32_t n = 1; n <= 6; ++n)
        ids.push_back(530 + n);
    return ids;
}

// What the rules fill into the texts they show, and the choice dialogs' option counts, as the
// rules' call sites read them.
struct RulesText {
    uint32_t id;
    const char* fills;
    int options;
};
constexpr RulesText kRulesTexts[] = {
    // Summons: tributes, the position, the banish prompt (count, then the type or attribute).
    {1, "", 0},
    {2, "", 0},
    {4, "", 0},
    {114, "s", 0},
    {209, "ss", 0},
    {210, "s", 0},
    {211, "s", 0},
    {214, "ds", 0},
    {215, "ds", 0},
    {216, "ds", 0},
    {217, "ds", 0},
    {218, "ss", 0},
    {247, "", 0},
    // The action choice and the turn.
    {6, "", 0},
    {220, "", 3},
    {221, "", 3},
    {223, "", 0},
    {224, "", 0},
    {229, "", 3},
    {230, "", 0},
    {232, "sd", 0},
    {233, "s", 0},
    // Responses: the card that was activated, the event options, the closing question.
    {7, "s", 0},
    {8, "s", 0},
    {177, "s", 0},
    {266, "dd", 0},
    {269, "", 0},
    {252, "", 0},
    {253, "", 0},
    {197, "", 0},
    {198, "", 0},
    // Choices the rules ask on behalf of the cards.
    {235, "", 0},
    {236, "", 0},
    {241, "", 0},
    {242, "", 0},
    {244, "", 0},
    {250, "s", 0},
    {262, "s", 0},
    // Card effects: questions with a name, numbers, options.
    {19, "s", 0},
    {36, "s", 0},
    {56, "", 0},
    {57, "ss", 0},
    {75, "d", 0},
    {103, "", 2},
    {108, "s", 0},
    {113, "d", 0},
    {127, "", 2},
    {138, "s", 0},
    {140, "s", 0},
    {151, "ss", 0},
    {152, "s", 0},
    {153, "s", 0},
    {155, "d", 0},
    {161, "d", 0},
    {207, "", 0},
    {208, "s", 0},
    {259, "", 3},
    {260, "", 3},
    {261, "", 3},
    {263, "", 0},
    {264, "s", 0},
    {270, "", 0},
};

TEST(DialogTexts, EveryTextTheProgramReadsSaysWhatItIsInEveryLanguage)
{
    std::vector<uint32_t> ids = Datagen::ProgramTextIds();
    for (uint32_t id : ScreenTextIds())
        ids.push_back(id);
    for (const RulesText& t : kRulesTexts)
        ids.push_back(t.id);
    for (int language = 0; language < kLanguages; ++language) {
        const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(language);
        for (uint32_t id : ids) {
            const auto it = texts.find(id);
            ASSERT_NE(it, texts.end()) << "id " << id << ", language " << language;
            EXPECT_FALSE(it->second.empty()) << "id " << id << ", language " << language;
            EXPECT_FALSE(Datagen::IsBareCategoryText(it->second))
                << "id " << id << ", language " << language << ": " << it->second;
        }
    }
}

TEST(DialogTexts, PlaceholdersAndOptionLinesMatchWhatTheRulesFill)
{
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    for (const RulesText& t : kRulesTexts) {
        const std::string& text = texts.at(t.id);
        EXPECT_EQ(Placeholders(text), t.fills) << "id " << t.id << ": " << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), t.options) << "id " << t.id << ": " << text;
    }
    // The table's own statements hold for every row, also those the rules list above leaves out.
    for (const Datagen::DuelText& t : Datagen::DuelTexts()) {
        EXPECT_EQ(Placeholders(t.text), t.fills) << "id " << t.id;
        EXPECT_EQ(std::count(t.text, t.text + std::strlen(t.text), '\n'), t.options) << "id " << t.id;
    }
}

// 1414's two questions: the first asks for the monster, the second (filled with 2) for the spell
// and trap cards its pointer step takes; a question naming monsters there would send the player
// to cards the step refuses.
TEST(DialogTexts, TheQuestionsOf1414NameTheCardsItTakes)
{
    const std::map<uint32_t, std::string> texts = Datagen::DialogTexts(1);
    EXPECT_NE(texts.at(73).find("a monster in your hand, then two spell or trap cards"), std::string::npos)
        << texts.at(73);
    EXPECT_NE(texts.at(75).find("spell or trap cards"), std::string::npos) << texts.at(75);
    EXPECT_EQ(texts.at(75).find("monster"), std::string::npos) << texts.at(75);
}

TEST(DialogTexts, FillerTextsAreToldFromRealOnes)
{
    struct Case {
        const char* text;
        bool filler;
    };
    const Case cases[] = {
        {"Duel message 119", true},
        {"Menu text 4140", true},
        {"247", true},
        {"Lernhinweis 2500", true},
        {"Messaggio del duello 119", true},
        {"Choose %d free monster zones.", false},
        {"Lesson 1: the field and the turn.", false},
        {"Go to main phase 2", false},
        {"Gain 1000 life points.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Datagen::IsBareCategoryText(c.text), c.filler) << c.text;
}

// A card database written with the given dialog texts and loaded in English.
class DialogDataTest : public ::testing::Test {
protected:
    void Load(const std::map<uint32_t, std::string>& dialog)
    {
        Writers::CardDbContent content = Writers::CardDbContent::Default();
        content.dialog = dialog;
        Writers::WriteCardDbFolder(Writers::WriteCardDbFiles(content, 1), folder_.Path());
        ASSERT_EQ(CardDb::Load(1), 0);
    }
    ~DialogDataTest() override { CardDb::Unload(); }

    TestSupport::TempDir folder_;
    TestSupport::BaseFolderScope base_{folder_.Path()};
};

TEST_F(DialogDataTest, AnIdTheDataLacksReadsAsAnEmptyText)
{
    // Id 0 has a text, so a read that fell back to the first offset would show.
    Load({{0, "Zero"}, {3, "Three"}});
    EXPECT_STREQ(DialogText(3), "Three");
    for (uint32_t id : {4u, 247u, 4140u, 0xFFFFu, 0xFFFFFFFFu})
        EXPECT_STREQ(DialogText(id), "") << id;
    EXPECT_STREQ(DialogTextPlus500(7), "");
    EXPECT_STREQ(DialogTextPlus530(3), "");
}

TEST_F(DialogDataTest, CheckNamesTheFirstIdTheProgramReadsThatIsMissingOrFiller)
{
    std::map<uint32_t, std::string> full = Datagen::DialogTexts(1);
    struct Case {
        const char* what;
        uint32_t id;
        const char* text; // nullptr: the id is left out
        bool tableEndsBefore;
    };
    const Case cases[] = {
        {"the position question left out", 247, nullptr, false},
        {"the table ends before the last lesson's text", Datagen::ProgramTextIds().back(), nullptr, true},
        {"a quick message empty", kQuickTextBase + 3, "", false},
        {"the end-turn question a filler", 230, "Duel message 230", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<uint32_t, std::string> dialog = full;
        if (c.tableEndsBefore)
            dialog.erase(dialog.find(c.id), dialog.end());
        else if (c.text)
            dialog[c.id] = c.text;
        else
            dialog.erase(c.id);
        Load(dialog);
        std::string error;
        EXPECT_EQ(Datagen::CheckDialogTexts("ENG", error), 2);
        EXPECT_NE(error.find(std::to_string(c.id)), std::string::npos) << error;
        CardDb::Unload();
    }
    Load(full);
    std::string error;
    EXPECT_EQ(Datagen::CheckDialogTexts("ENG", error), 0) << error;
}

// --- Card descriptions ---

struct Catalogue {
    std::vector<Datagen::CatalogueCard> cards;
    Datagen::CardTexts texts;
};

const Catalogue& EnglishCatalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.cards = Datagen::CardCatalogue({});
        std::vector<uint32_t> seeds(c.cards.size());
        for (size_t i = 0; i < seeds.size(); ++i)
            seeds[i] = static_cast<uint32_t>(i * 2654435761u);
        c.texts = Datagen::MakeCardTexts(c.cards, seeds, 1);
        return c;
    }();
    return catalogue;
}

// Effect words with the cards they name left unnamed.
std::string NoNames(uint16_t) { return std::string(); }

// Words that name a card must name it alone: drawn seeds that meet (here every card draws the
// same one) still give every card its own name, but a variant, which the rules count as its base
// card's name, bears that name.
TEST(CardTexts, EveryCardBearsANameOfItsOwnButAVariantItsBaseCards)
{
    const std::vector<Datagen::CatalogueCard> cards = Datagen::CardCatalogue({});
    const Datagen::CardTexts texts = Datagen::MakeCardTexts(cards, std::vector<uint32_t>(cards.size(), 7u), 1);
    std::map<std::string, uint16_t> bearer;
    std::map<uint16_t, std::string> nameOf;
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].id < 2000) {
            const auto [at, fresh] = bearer.emplace(texts.names[i], cards[i].id);
            EXPECT_TRUE(fresh) << cards[i].id << " and " << at->second << " both read " << texts.names[i];
            nameOf[cards[i].id] = texts.names[i];
        }
    int variants = 0;
    for (size_t i = 1; i < cards.size(); ++i)
        if (cards[i].id >= 2000) {
            EXPECT_EQ(texts.names[i], nameOf.at(static_cast<uint16_t>(cards[i].id - 2000))) << cards[i].id;
            ++variants;
        }
    EXPECT_GT(variants, 0);
}

// What follows the description's first line: the text after the kind and level.
std::string Body(const std::string& description) { return description.substr(description.find("<BR>") + 4); }

TEST(CardTexts, EveryEffectCardStatesTheWordsOfItsOwnRow)
{
    const Catalogue& c = EnglishCatalogue();
    const auto nameOf = [&c](uint16_t id) {
        for (size_t i = 1; i < c.cards.size(); ++i)
            if (c.cards[i].id == id)
                return c.texts.names[i];
        return std::string();
    };
    for (size_t i = 1; i < c.cards.size(); ++i) {
        const Datagen::CatalogueCard& card = c.cards[i];
        if (card.id >= 2000 || !Datagen::IsEffectCard(card.id))
            continue;
        const std::string body = Body(c.texts.descriptions[i]);
        EXPECT_NE(body.find(Datagen::EffectSentence(card.id, nameOf)), std::string::npos) << card.id << ": " << body;
        EXPECT_EQ(body.find("demo card"), std::string::npos) << card.id;
    }
}

// A flip monster's words open with when it acts; a spell of its family that does the same reads
// the same without that opening.
std::string WithoutFlipOpening(const std::string& words)
{
    static const std::regex opening("^Flip effect: [^.]*\\. ");
    return std::regex_replace(words, opening, "");
}

TEST(CardTexts, WordsOfAFamilyBelongToThatFamilysCards)
{
    for (const Datagen::EffectWords& words : Datagen::KnownEffectWords()) {
        // The family is named by its first card, and a row for one card names a member.
        EXPECT_EQ(Datagen::ResolveFamily(words.family), words.family) << words.family;
        if (words.card != 0)
            EXPECT_EQ(Datagen::ResolveFamily(words.card), words.family) << words.card;
    }
    // Cards that share a handler read alike unless a row gives one its own numbers.
    std::map<uint16_t, std::set<std::string>> sentences;
    std::set<uint16_t> ownRows;
    for (const Datagen::EffectWords& words : Datagen::KnownEffectWords())
        if (words.card != 0)
            ownRows.insert(words.card);
    // The equip, field and ritual cards read the words of their own rows of those tables.
    for (uint16_t id : CardEffectTable::kCardIds)
        if (Datagen::HasWordsOfItsOwnTable(id))
            ownRows.insert(id);
    // The cards whose resolve row does nothing read their other rows instead. A card's condition
    // and cost words follow its condition and preparation rows, which cards of one resolve
    // family need not share, so the sentences are compared without them.
    const uint16_t nothing = Datagen::ResolveFamily(55);
    Datagen::EffectTables withoutConditions = Datagen::GameEffectTables();
    withoutConditions.rows.conditions = {};
    withoutConditions.rows.preparations = {};
    // Nor what a card's phase hook adds: a hook serves one card.
    withoutConditions.hooks = {};
    for (uint16_t id : CardEffectTable::kCardIds)
        if (Datagen::ResolveFamily(id) != 0 && Datagen::ResolveFamily(id) != nothing && !ownRows.count(id))
            sentences[Datagen::ResolveFamily(id)].insert(
                WithoutFlipOpening(Datagen::EffectSentence(id, NoNames, withoutConditions)));
    for (const auto& [family, texts] : sentences)
        EXPECT_EQ(texts.size(), 1u) << "family " << family;
}

TEST(CardTexts, CardsWithoutKnownWordsGetThePlainLineAndAreListed)
{
    const std::vector<uint16_t> plain = Datagen::CardsWithoutEffectText();
    for (uint16_t id : plain)
        EXPECT_EQ(Datagen::EffectSentence(id, NoNames), Datagen::kPlainEffectLine) << id;
    // A card of no row at all is plain too, and not a fault.
    EXPECT_EQ(Datagen::EffectSentence(1, NoNames), Datagen::kPlainEffectLine);
    EXPECT_EQ(Datagen::ResolveFamily(1), 0);
    // A known family's card is not listed.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), uint16_t{337}), 0);
    EXPECT_EQ(Datagen::EffectSentence(340, NoNames), "Gain 800 life points.");
}

TEST(CardTexts, NormalMonstersHaveLinesOfTheirOwnAndSpellsAndTrapsSayWhenTheyAreUsed)
{
    const Catalogue& c = EnglishCatalogue();
    std::set<std::string> normalLines;
    // The first line is the kind; the words after it say when the card is used without naming the kind again.
    const std::regex when(
        "^(Use it in your main phase|From your hand it can be used only in your own turn|Set it first)");
    const std::regex kindAgain("^(Spell|Field spell|Continuous spell|Equip spell|Quick spell|Trap|Counter trap)\\b",
                               std::regex::icase);
    for (size_t i = 1; i < c.cards.size(); ++i) {
        const Datagen::CatalogueCard& card = c.cards[i];
        const std::string body = Body(c.texts.descriptions[i]);
        if (card.kind == Datagen::CardKind::Normal && card.id < 2000) {
            normalLines.insert(body);
            EXPECT_EQ(body.rfind(c.texts.names[i] + " ", 0), 0u) << "a normal monster's line names it: " << body;
            EXPECT_EQ(body.find(Datagen::kPlainEffectLine), std::string::npos) << body;
        }
        if (card.kind == Datagen::CardKind::Spell || card.kind == Datagen::CardKind::Trap) {
            // A piece another card places on the field is never used by its player, and says so instead.
            if (Datagen::NeverUsedByItsPlayer(card.id))
                EXPECT_EQ(body.rfind("It cannot be used by its player", 0), 0u) << card.id << ": " << body;
            else if (Datagen::UsedOnlyFromTheGraveyard(card.id))
                EXPECT_EQ(body.rfind(Datagen::kNotUsedFromHandOrField, 0), 0u) << card.id << ": " << body;
            else
                EXPECT_TRUE(std::regex_search(body, when)) << card.id << ": " << body;
            EXPECT_FALSE(std::regex_search(body, kindAgain)) << card.id << ": " << c.texts.descriptions[i];
        }
        // Every card of the catalogue has words of its own: the plain line is for cards the writer does not know.
        EXPECT_EQ(body.find(Datagen::kPlainEffectLine), std::string::npos) << card.id << ": " << body;
    }
    // A card that answers an event is one the player sets and uses in either turn: its text
    // never tells the player to use it in their main phase.
    for (size_t i = 1; i < c.cards.size(); ++i) {
        const std::string body = Body(c.texts.descriptions[i]);
        if (body.find("It answers ") != std::string::npos)
            EXPECT_NE(c.cards[i].kind, Datagen::CardKind::Spell) << c.cards[i].id << ": " << body;
    }
    // Not one line for all: the lines vary with the cards.
    EXPECT_GT(normalLines.size(), 100u);
    // The sub-kind decides the words: a quick spell is usable from the hand in its player's turn and, set, in
    // either turn; a counter trap answers.
    for (size_t i = 1; i < c.cards.size(); ++i) {
        const Datagen::CatalogueCard& card = c.cards[i];
        const std::string body = Body(c.texts.descriptions[i]);
        if (card.kind == Datagen::CardKind::Spell && card.magicKind == 5)
            EXPECT_EQ(body.rfind("From your hand it can be used only in your own turn; set, it can be used from the "
                                 "next turn on, also in your opponent's turn.",
                                 0),
                      0u)
                << card.id;
        if (card.kind == Datagen::CardKind::Trap && card.magicKind == 1)
            EXPECT_EQ(body.rfind("Set it first; it can be used only in answer", 0), 0u) << card.id;
    }
}

} // namespace
