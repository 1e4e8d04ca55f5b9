#include <gtest/gtest.h>

#include "app/language.h"
#include "deck_editor_fixture.h"
#include "platform/code_page.h"

namespace {

using Move = std::pair<int32_t, int32_t>;

struct CardSearchTest : DeckEditorTest {
    CardSearchTest()
    {
        const char* names[] = {"Blue Dragon", "Lamp", "Black Cat", "Bright Sun", "Blaze", "\xC9lan", "Axe"};
        for (uint16_t i = 0; i < 7; ++i)
            Card(static_cast<uint16_t>(140 + i), kNormal, names[i], i);
        LoadDb();
    }

    // The main list holds the cards in this order, the focus on one of them.
    void MainList(const std::vector<uint16_t>& cards, int32_t focused)
    {
        Open();
        for (uint16_t c : cards)
            editor->AddItem(c, kMainList, 1);
        for (std::size_t i = 0; i < cards.size(); ++i)
            SpriteAt(kMainList, i)->PlaceAt(300 + 40 * static_cast<int32_t>(i), 100);
        editor->focus.area = 1;
        editor->focus.deckList = kMainList;
        editor->focus.sprite = focused;
    }
    int32_t Type(const String& text)
    {
        editor->Search(text);
        return editor->focus.sprite;
    }
};

TEST_F(CardSearchTest, NamesAreFoldedAndLoweredByCodePage)
{
    struct Case {
        const char* name;
        int codePage;
        const char* searchable;
    };
    const Case cases[] = {
        {"Blue DRAGON", 1252, "blue dragon"},
        {"\xC9lan \xE7", 1252, "elan c"},
        {"\xD7\xD8", 1252, "\xD7\xD8"}, // no plain letter: left alone
        // Japanese: the second byte of a double-byte character stays, though it is an 'A'.
        {"\x83\x41Z", 932, "\x83\x41z"},
        // Single-byte katakana share their bytes with accented western letters: no folding.
        {"\xC0\xC9", 932, "\xC0\xC9"},
        {"", 1252, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchableName(c.name, c.codePage), c.searchable) << c.name;
    EXPECT_EQ(SearchableName(nullptr, 1252), "");
}

TEST_F(CardSearchTest, ARepeatedLetterStepsToTheNextCardWithIt)
{
    MainList({140, 141, 142, 143, 144}, 0);
    EXPECT_EQ(Type("b"), 2);
    EXPECT_EQ(editor->searches[kMainList].text, "b");
    EXPECT_EQ(Type("b"), 3);
    EXPECT_EQ(editor->searches[kMainList].text, "b");
    // Another letter within the pause extends the text.
    EXPECT_EQ(Type("l"), 4);
    EXPECT_EQ(editor->searches[kMainList].text, "bl");
    EXPECT_EQ(editor->focus.area, 1);
    // The pointer goes to the lower-left corner of the card (of no size here), inset by 2.
    EXPECT_EQ(editor->pointerMoves.back(), Move(300 + 4 * 40 + 2, 98));
}

TEST_F(CardSearchTest, APauseStartsTheTextOver)
{
    MainList({140, 141, 142, 143, 144}, 0);
    EXPECT_EQ(Type("b"), 2);
    for (int i = 0; i < 16; ++i)
        editor->TickSearches();
    EXPECT_EQ(editor->searches[kMainList].text, "");
    EXPECT_EQ(Type("l"), 1);
    EXPECT_EQ(editor->searches[kMainList].text, "l");

    // Fifteen frames without the timer clearing it also start a new text.
    editor->searches[kMainList].frames = 15;
    EXPECT_EQ(Type("b"), 2);
    EXPECT_EQ(editor->searches[kMainList].text, "b");
}

TEST_F(CardSearchTest, WhatMatches)
{
    struct Case {
        std::vector<uint16_t> cards;
        int32_t focused;
        const char* typed;
        int32_t found; // -1: nothing matched
    };
    const Case cases[] = {
        {{140, 141, 142}, 0, "B", -1},         // upper case matches nothing: only names are lowered
        {{140, 141, 142}, 0, "x", -1},         // no such initial
        {{140, 141, 142}, 2, "b", 0},          // past the end: round to the start
        {{140, 141, 142}, 1, "b", 2},          //
        {{141, 140, 146}, 1, "b", -1},         // the current card is not found again
        {{140}, 0, "b", 0},                    // a list of one card tests that card
        {{141, 145, 146}, 0, "e", 1},          // an accented initial types as its plain letter
        {{140, 141, 142}, 0, "\x01", -1},      // control characters do not search
        {{140, 141, 142}, 0, "", -1},          //
        {{142, 141, 146, 140}, 3, "a", 2},     //
        {{140, 144, 142, 143}, 0, "bla", 1},   //
        {{140, 141, 142, 143}, 1, "blue d", 0} // spaces are letters too
    };
    for (const Case& c : cases) {
        MainList(c.cards, c.focused);
        const int32_t focus = Type(c.typed);
        EXPECT_EQ(editor->pointerMoves.size(), c.found < 0 ? 0u : 1u) << c.typed << " from " << c.focused;
        EXPECT_EQ(focus, c.found < 0 ? c.focused : c.found) << c.typed << " from " << c.focused;
    }
}

TEST_F(CardSearchTest, DoubleByteNamesMatchTheirOwnBytes)
{
    content.names.at(140) = "\x83\x41\x83\x43";
    content.names.at(141) = "\xC1\xC0"; // single-byte katakana
    LoadDb();
    SetLanguageIndex(0);
    MainList({141, 140}, 0);
    EXPECT_EQ(Type("\x83\x41"), 1);
    editor->searches[kMainList].text.clear();
    EXPECT_EQ(Type("a"), 1); // the katakana are not folded into latin letters
    SetLanguageIndex(1);
}

TEST_F(CardSearchTest, NoFocusedCardNoSearch)
{
    MainList({140, 142}, 0);
    editor->focus.area = 0;
    editor->Search("b");
    editor->focus.area = 1;
    editor->focus.deckList = -1;
    editor->Search("b");
    editor->focus.deckList = kSideList;
    editor->Search("b");
    EXPECT_TRUE(editor->pointerMoves.empty());
    EXPECT_EQ(editor->searches[kMainList].text, "");
}

// The collection search covers every shown card, also those below the ten rows.
struct TrunkSearchTest : DeckEditorTest {
    TrunkSearchTest()
    {
        // 30 cards in name order: "a0", "b1", ..., one of each initial in turn.
        for (uint16_t i = 0; i < 30; ++i) {
            const String name = String(1, static_cast<char>('a' + i % 5)) + std::to_string(i);
            Card(static_cast<uint16_t>(150 + i), kNormal, name, i);
            Own(static_cast<uint16_t>(150 + i), 1);
        }
        LoadDb();
        Open();
        editor->focus.area = 2;
    }
};

TEST_F(TrunkSearchTest, AMatchScrollsIntoTheVisibleRows)
{
    struct Case {
        int32_t scroll, row;
        const char* typed;
        int32_t newScroll, newRow; // -1: no scroll
    };
    const Case cases[] = {
        {0, 0, "c", -1, 2},  // index 2 is visible
        {0, 8, "d", 4, 9},   // index 13 is below: it becomes the bottom row
        {0, 9, "b", 2, 9},   // index 11, going on from row 9
        {0, 3, "b", -1, 6},  // index 6
        {15, 4, "a", -1, 5}, // from index 20 on: "a20"
        {20, 9, "a", 0, 0},  // index 29 is the last: round to index 0, above the rows
        {25, 4, "b", 1, 0},  // round to index 1, above the rows
        {12, 0, "a", -1, 3}, // index 15
    };
    for (const Case& c : cases) {
        editor->ForgetRecords();
        TrunkView::ScrollPosition = c.scroll;
        TrunkView::PanelOffset = -100;
        editor->searches[kTrunkList].text.clear();
        editor->focus.trunkRow = c.row;
        editor->Search(c.typed);
        SCOPED_TRACE(testing::Message() << c.scroll << " " << c.row << " " << c.typed);
        if (c.newScroll < 0)
            EXPECT_TRUE(editor->scrolls.empty());
        else
            EXPECT_EQ(editor->scrolls, std::vector<int32_t>{c.newScroll});
        EXPECT_EQ(editor->focus.trunkRow, c.newRow);
        EXPECT_EQ(editor->focus.area, 2);
        EXPECT_EQ(editor->pointerMoves, std::vector<Move>{Move(611, 68 + 55 * c.newRow)});
    }
}

TEST_F(TrunkSearchTest, TheSearchFollowsTheFilter)
{
    Card(200, kSpell, "bolt", 100);
    Own(200, 1);
    LoadDb();
    Open();
    editor->focus.area = 2;
    editor->FilterAndSortTrunk(kSpell, kSortName);
    editor->focus.trunkRow = 0;
    editor->Search("a");
    EXPECT_TRUE(editor->pointerMoves.empty());
    for (int i = 0; i < 16; ++i)
        editor->TickSearches();
    editor->Search("b");
    EXPECT_EQ(editor->pointerMoves.size(), 1u);
    EXPECT_EQ(editor->focus.trunkRow, 0);
}

} // namespace
