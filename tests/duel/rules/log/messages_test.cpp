#include <cstring>

#include "duel/rules/log/messages.h"
#include "duel/rules/state/rules_utils.h"
#include "rules_fixture.h"

namespace {

using namespace TestSupport;

class MessagesTest : public RulesTest {
protected:
    void LoadDialog(int language, std::map<uint32_t, std::string> dialog)
    {
        CardDbContent c = RulesTestCards();
        c.dialog = std::move(dialog);
        files_.Files() = WriteCardDbFiles(c, language);
        ASSERT_EQ(CardDb::Load(language), 0);
    }
};

TEST_F(MessagesTest, FormatMessageNumber)
{
    LoadDialog(1, {{40, "Pay %d LP"}, {41, "Level %d"}, {42, "No number"}});
    struct Case {
        uint32_t id;
        int n;
        const char* text;
    };
    for (Case c : {Case{40, 1200, "Pay 1200 LP"}, Case{41, 0, "Level 0"}, Case{42, 7, "No number"}}) {
        char buffer[64];
        EXPECT_EQ(FormatMessageNumber(buffer, sizeof(buffer), c.id, c.n), 0);
        EXPECT_STREQ(buffer, c.text);
    }
    LoadDialog(0, {{41, "Level %d"}});
    char buffer[64];
    FormatMessageNumber(buffer, sizeof(buffer), 41, 2147483647);
    EXPECT_STREQ(buffer, "Level 2147483647");
}

TEST_F(MessagesTest, FormatMessageString)
{
    LoadDialog(1, {{10, "%s was destroyed."}, {11, "Harbour"}, {12, "plain"}});
    char buffer[64];
    EXPECT_EQ(FormatMessageString(buffer, sizeof(buffer), 10, 11), 0);
    EXPECT_STREQ(buffer, "Harbour was destroyed.");
    FormatMessageString(buffer, sizeof(buffer), 10, "The quay");
    EXPECT_STREQ(buffer, "The quay was destroyed.");
    FormatMessageString(buffer, sizeof(buffer), 12, "unused");
    EXPECT_STREQ(buffer, "plain");
    std::strcpy(buffer, "stale");
    FormatMessageString(buffer, sizeof(buffer), 99, 11);
    EXPECT_STREQ(buffer, "") << "a message without text leaves the buffer empty";
}

TEST_F(MessagesTest, FormattersNeverPassTheirCapacity)
{
    LoadDialog(1, {{10, "%s was destroyed."}, {40, "Pay %d LP"}});
    char buffer[12];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(FormatMessageString(buffer, 8, 10, "Harbour"), 2);
    EXPECT_STREQ(buffer, "Harbour");
    EXPECT_EQ(buffer[8], 'x');
    EXPECT_EQ(FormatMessageNumber(buffer, 6, 40, 12345), 2);
    EXPECT_STREQ(buffer, "Pay 1");
    EXPECT_EQ(CopyMessage(buffer, 4, "abcdef"), 2);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(AppendMessage(buffer, 6, "de"), 0);
    EXPECT_EQ(AppendDecimal(buffer, 6, 99), 2);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(CopyMessage(buffer, 0, "abc"), 2) << "no room at all";
    EXPECT_EQ(CopyMessage(buffer, 1, "abc"), 2);
    EXPECT_STREQ(buffer, "");
}

TEST_F(MessagesTest, Decimals)
{
    struct Case {
        int n;
        const char* text;
    };
    for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{1200, "1200"}, Case{65535, "65535"}}) {
        char buffer[16] = "n=";
        AppendDecimal(buffer, sizeof(buffer), c.n);
        EXPECT_EQ(std::string(buffer), std::string("n=") + c.text);
        char other[16] = "n=";
        AppendNumber(other, sizeof(other), c.n);
        EXPECT_STREQ(other, buffer);
    }
}

TEST_F(MessagesTest, PopupText)
{
    LoadDialog(1, {{5, "@0@1Warning@0 and @x\nnext\n"}});
    EXPECT_EQ(BuildPopupText(5), "<FONT color=\"#ffffff\">Warning</FONT> and @x<BR>next<BR>");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"@2a@3b@4c@5d",
         "<FONT color=\"#8cffd8\">a<FONT color=\"#fa8fe2\">b<FONT color=\"#ff00ff\">c<FONT color=\"#00ff00\">d"},
        {"@6@7@8@9",
         "<FONT color=\"#ffff00\"><FONT color=\"#3560dc\"><FONT color=\"#000000\"><FONT color=\"#808080\">"},
        {"@", "@"},
        {"end@", "end@"},
        {"@@1x", "@<FONT color=\"#ffffff\">x"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildPopupText(c.in), c.out) << c.in;
}

TEST_F(MessagesTest, PopupLineFeedsInTheJapaneseInterface)
{
    // 0x82 is a lead byte: the line feed after it is its trail byte and stays; the other
    // line feed becomes a break.
    LoadDialog(0, {{1, "x"}});
    EXPECT_EQ(BuildPopupText("\x82\n\x82\xA0\n"), "\x82\n\x82\xA0<BR>");
    LoadDialog(1, {{1, "x"}});
    EXPECT_EQ(BuildPopupText("\x82\n"), "\x82<BR>") << "other languages have no double-byte characters";
}

TEST(Arithmetic, HalvesAndBytes)
{
    EXPECT_EQ(HalfRoundUp(1), 1);
    EXPECT_EQ(HalfRoundDown(1), 0);
    EXPECT_EQ(HalfRoundUp(1000), 500);
    EXPECT_EQ(HalfRoundDown(1000), 500);
    EXPECT_EQ(HalfRoundUp(1551), 776);
    EXPECT_EQ(HalfRoundDown(1551), 775);
    EXPECT_EQ(HalfRoundUp(775), 388);
    EXPECT_EQ(HalfRoundUp(8000), 4000);
    char b[8] = "abcdefg";
    EXPECT_EQ(CopyBytes(b + 1, b, 4), 4u);
    EXPECT_STREQ(b, "aabcdfg");
    EXPECT_EQ(ZeroBytes(b + 2, 3), 0);
    EXPECT_EQ(std::string(b, 7), std::string("aa\0\0\0fg", 7));
}

class StarterDeckTest : public RulesTest {};

TEST_F(StarterDeckTest, ResetDeckToStarterFillsTheCurrentDeckAndTheCollection)
{
    // Give every starter id a card record: starter ids below 1116 already have index = id;
    // the others take free indices.
    CardDbContent c = RulesTestCards();
    uint16_t nextFree = 900;
    for (int i = 1; i <= 42 + 1; ++i) {
        uint16_t id = i <= 42 ? kStarterMainDeck[i] : kStarterExtraDeck[1];
        if (id >= kCardCount)
            c.ids[nextFree++] = id;
    }
    files_.Files() = WriteCardDbFiles(c, 1);
    CardDb::Unload();
    ASSERT_EQ(CardDb::Load(1), 0);

    DeckList& deck = save_.decks[0];
    SetDeck(deck, {Cards::kMonster}, {Cards::kFusion});
    deck.side[0] = Cards::kSpell;
    deck.sideCount = 1;
    save_.ownWords[CardIndexFromId(531)] = 5;
    save_.ownWords[CardIndexFromId(77)] = 1;

    ResetDeckToStarter();
    ASSERT_EQ(deck.mainCount, 42);
    EXPECT_EQ(deck.sideCount, 0);
    ASSERT_EQ(deck.extraCount, 1);
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(CardIdFromIndex(deck.main[i]), kStarterMainDeck[i + 1]) << i;
    EXPECT_EQ(CardIdFromIndex(deck.extra[0]), 812);
    EXPECT_EQ(CardIdFromIndex(deck.main[0]), 528);
    EXPECT_EQ(CardIdFromIndex(deck.main[41]), 1147);

    EXPECT_EQ(save_.ownWords[CardIndexFromId(531)], 0x4000 | 5) << "already owns more than the deck holds";
    EXPECT_EQ(save_.ownWords[CardIndexFromId(77)], 0x4000 | 2);
    EXPECT_EQ(save_.ownWords[CardIndexFromId(528)], 0x4000 | 1);
    EXPECT_EQ(save_.ownWords[CardIndexFromId(812)], 0x4000 | 1);
    EXPECT_EQ(save_.ownWords[Cards::kMonster], 0);
    // 43 cards, less the copies already owned: one of 77 and both of 531.
    EXPECT_EQ(save_.collectionTotal, 43 - 1 - 2);
    EXPECT_EQ(DeckCountCopies(0, CardIndexFromId(1079)), 2);
    EXPECT_EQ(DeckCountCopies(0, CardIndexFromId(812)), 1);
    EXPECT_EQ(DeckCountCopies(1, CardIndexFromId(812)), 0);
}

TEST(StarterDeck, TableHoldsCountsAndIds)
{
    EXPECT_EQ(kStarterMainDeck[0], 42);
    EXPECT_EQ(kStarterMainDeck[1], 528);
    EXPECT_EQ(kStarterMainDeck[42], 1147);
    EXPECT_EQ(kStarterExtraDeck[0], 1);
    EXPECT_EQ(kStarterExtraDeck[1], 812);
}

} // namespace
