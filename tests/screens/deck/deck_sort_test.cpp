#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "deck_editor_fixture.h"

namespace {

using V = std::vector<uint32_t>;
using Groups = std::vector<std::set<uint32_t>>;

// Eight cards whose fields differ in every key; ties are listed as groups, since a sort
// leaves equal cards in no fixed order.
struct DeckSortTest : DeckEditorTest {
    DeckSortTest()
    {
        //          index frame   name   sort  atk   def   lvl type attr
        Card(110, kNormal, "Hi", 40, 2000, 500, 5, 3, 2);
        Card(111, kNormal, "Lo", 10, 1000, 1500, 3, 1, 5);
        Card(112, kEffect, "Ef", 30, 1800, 800, 4, 2, 1);
        Card(113, kRitual, "Ri", 50, 2200, 2100, 8, 4, 3);
        Card(114, kSpell, "Sa", 20);
        Card(115, kSpell, "Sb", 60);
        Card(116, kTrap, "Tr", 15);
        Card(117, kEffect, "Ev", 70, 1000, 1000, 6, 5, 4);
        content.props.at(114) |= 2u << 17; // spell sub-kinds
        content.props.at(115) |= 1u << 17;
        LoadDb();
    }

    void FillMain(const V& cards)
    {
        Open();
        for (uint32_t c : cards)
            editor->AddItem(c, kMainList, 1);
    }

    // The cards in the order of the groups, each group in any order.
    static void ExpectGroups(const V& cards, const Groups& groups)
    {
        std::size_t i = 0;
        for (const std::set<uint32_t>& group : groups) {
            ASSERT_LE(i + group.size(), cards.size());
            EXPECT_EQ(std::set<uint32_t>(cards.begin() + static_cast<std::ptrdiff_t>(i),
                                         cards.begin() + static_cast<std::ptrdiff_t>(i + group.size())),
                      group)
                << "at " << i;
            i += group.size();
        }
        EXPECT_EQ(i, cards.size());
    }
};

const V kAll = {110, 111, 112, 113, 114, 115, 116, 117};

TEST_F(DeckSortTest, EachKeyOrdersTheListItsWay)
{
    struct Case {
        int32_t key;
        Groups order;
    };
    const Case cases[] = {
        {kSortName, {{111}, {116}, {114}, {112}, {110}, {113}, {115}, {117}}},
        {kSortAttack, {{113}, {110}, {112}, {111, 117}, {114, 115, 116}}},
        {kSortDefense, {{113}, {111}, {117}, {112}, {110}, {114, 115, 116}}},
        {kSortType, {{111}, {112}, {110}, {113}, {117}, {116}, {114, 115}}},
        {kSortAttribute, {{112}, {110}, {113}, {117}, {111}, {114, 115}, {116}}},
        {kSortLevel, {{113}, {117}, {110}, {112}, {111}, {114, 115, 116}}},
        {kSortFrameKind, {{110, 111}, {112, 117}, {113}, {114, 115}, {116}}},
        {kSortMagicKind, {{110, 111, 112, 113, 116, 117}, {115}, {114}}},
    };
    for (const Case& c : cases) {
        FillMain(kAll);
        editor->SortSimple(kMainList, c.key, 0, false);
        SCOPED_TRACE(c.key);
        ExpectGroups(Cards(kMainList), c.order);
        EXPECT_EQ(editor->sortKey[kMainList], c.key);
    }
}

TEST_F(DeckSortTest, CopiesOfACardStayTogetherAndSpritesKeepTheirMarks)
{
    FillMain({111, 110, 111, 114});
    SpriteAt(kMainList, 0)->mark = 1;
    CDeckCardSprite* first = SpriteAt(kMainList, 0);
    editor->SortSimple(kMainList, kSortAttack, 0, false);
    EXPECT_EQ(Cards(kMainList), V({110, 111, 111, 114}));
    EXPECT_EQ(SpriteAt(kMainList, 0), first);
    EXPECT_EQ(first->mark, 1);
}

TEST_F(DeckSortTest, LoadOrderIsFrameKindThenAttack)
{
    SetDeck({116, 114, 111, 117, 110, 112, 113});
    Open();
    ExpectGroups(Cards(kMainList), {{110}, {111}, {112}, {117}, {113}, {114}, {116}});
    EXPECT_EQ(editor->sortKey[kMainList], kSortNone);
}

TEST_F(DeckSortTest, AttackFromTheDialogPutsMonstersFirstAndTheRestByName)
{
    FillMain({116, 115, 114, 111, 110, 113, 112, 117});
    editor->ApplySortChoice(1);
    // Frame kinds 0..6 together by ATK; then the spells, then the trap, each by name.
    ExpectGroups(Cards(kMainList), {{113}, {110}, {112}, {111, 117}, {114}, {115}, {116}});
    EXPECT_EQ(editor->sortKey[kMainList], kSortAttack);
}

TEST_F(DeckSortTest, TheDialogsChoiceRemembersOldSlotsAndSkipsListsAlreadyInThatOrder)
{
    FillMain({110, 110, 116, 111});
    editor->AddItem(112, kSideList, 1);
    editor->AddItem(111, kSideList, 1);
    editor->SortSimple(kSideList, kSortName, 0, false);
    const V before = Cards(kMainList);
    editor->ForgetRecords();
    editor->ApplySortChoice(0);

    EXPECT_EQ(Cards(kMainList), V({111, 116, 110, 110}));
    for (const CardTallyHolder& t : editor->ShownTallies(kMainList)) {
        const auto old = std::find(before.begin(), before.end(), t->card) - before.begin();
        EXPECT_EQ(t->firstPosition, old) << t->card;
    }
    // The side list already had the name order: it is left alone.
    using L = TestSupport::RecordingDeckEditor::Layout;
    EXPECT_EQ(editor->layouts, (std::vector<L>{{kMainList, false, true}, {kExtraList, false, true}}));
    EXPECT_EQ(editor->sortKey[kSideList], kSortName);

    editor->ForgetRecords();
    editor->ApplySortChoice(-1);
    editor->ApplySortChoice(6);
    EXPECT_TRUE(editor->layouts.empty());
}

TEST_F(DeckSortTest, CollectionTabsCycleTheirKeys)
{
    // Clicking the all tab again and again: name, ATK, DEF, type, attribute, level, frame kind, name.
    int32_t key = kSortName;
    std::vector<int32_t> keys;
    for (int i = 0; i < 8; ++i) {
        key = CDeckEditor::TrunkSortKeyFor(-1, true, -1, key);
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 1, 2}));

    struct Case {
        int32_t kind;
        bool cycle;
        int32_t filter, key;
        int32_t expected;
    };
    const Case cases[] = {
        {-1, true, 0, 4, 1},                       // to the all tab from another: name
        {7, true, 7, 1, 1},   {8, true, -1, 3, 1}, // spells and traps: always name
        {0, true, 0, 2, 3},   {0, true, 0, 6, 1},  // the same monster tab again: keys 1..6
        {1, true, 0, 4, 2},   {3, true, -1, 1, 2}, // another monster tab: ATK
        {0, false, -1, 5, 5},                      // no cycle: the key stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDeckEditor::TrunkSortKeyFor(c.kind, c.cycle, c.filter, c.key), c.expected)
            << c.kind << " " << c.filter << " " << c.key;
}

TEST_F(DeckSortTest, CollectionFiltersByFrameKindThroughTheSharedTallies)
{
    Card(118, kNormal, "No", 90, 1000, 1000, 7);
    LoadDb();
    for (uint32_t c : kAll)
        Own(static_cast<uint16_t>(c), 1);
    Own(118, 2);
    Open();
    EXPECT_EQ(ShownCards(kTrunkList), V({111, 116, 114, 112, 110, 113, 115, 117, 118}));

    struct Step {
        int32_t kind, key;
        Groups shown;
    };
    const Step steps[] = {
        // Normal monsters by ATK, equal ATK by level.
        {0, kSortAttack, {{110}, {118}, {111}}},
        {1, kSortAttack, {{112}, {117}}},
        {kFusion, kSortAttack, {}},
        {kSpell, kSortName, {{114}, {115}}},
        // All by ATK: monsters first; spells and the trap grouped and by name.
        {-1, kSortAttack, {{113}, {110}, {112}, {111, 117, 118}, {114}, {115}, {116}}},
        {kTrap, kSortName, {{116}}},
        // All by frame kind: grouped, by name within each kind.
        {-1, kSortFrameKind, {{111}, {110}, {118}, {112}, {117}, {113}, {114}, {115}, {116}}},
        {0, kSortLevel, {{118}, {110}, {111}}},
        {-1, kSortName, {{111}, {116}, {114}, {112}, {110}, {113}, {115}, {117}, {118}}},
        {kRitual, kSortDefense, {{113}}},
    };
    for (const Step& s : steps) {
        editor->FilterAndSortTrunk(s.kind, s.key);
        SCOPED_TRACE(testing::Message() << s.kind << " " << s.key);
        ExpectGroups(ShownCards(kTrunkList), s.shown);
        EXPECT_EQ(editor->filter[kTrunkList], s.kind);
        // The collection keeps every card whatever is shown.
        EXPECT_EQ(editor->FullTallies(kTrunkList).size(), 9u);
    }
    EXPECT_EQ(Free(118), 2);
}

TEST_F(DeckSortTest, FirstEntryOfAValueInAGroupedList)
{
    Open();
    for (uint32_t c : {110u, 111u, 112u, 117u, 113u, 116u})
        editor->AppendTally(kTrunkList, c, 1);
    struct Case {
        int32_t value;
        int32_t index;
    };
    const Case cases[] = {{0, 0}, {1, 2}, {3, 4}, {8, 5}, {2, 6}, {7, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(editor->FindFirstWithValue(kTrunkList, kSortFrameKind, c.value, 1), c.index) << c.value;
    EXPECT_EQ(editor->FindFirstWithValue(kMainList, kSortFrameKind, 0, 0), 0);
}

} // namespace
