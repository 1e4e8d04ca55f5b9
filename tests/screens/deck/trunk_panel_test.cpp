#include <gtest/gtest.h>

#include <cstdio>

#include "core/cos_table.h"
#include "deck_scene_fixture.h"
#include "duel/rules/state/card_db.h"
#include "gfx/surface.h"

namespace {

struct TrunkPanelTest : DeckSceneFixture {
    // The strip colours of a number printed with format, glyph by glyph (10 for a space).
    static std::vector<uint32_t> NumberColours(int32_t entry, const char* format, int32_t value)
    {
        char text[16];
        std::snprintf(text, sizeof text, format, value);
        std::vector<uint32_t> out;
        for (const char* c = text; *c; ++c)
            out.push_back(FontColour(entry, *c == ' ' ? 10 : *c - '0'));
        return out;
    }
    // The colours on screen of a label drawn at (x, y) with glyphs of the entry's size: each
    // glyph's colour when the four corners of its coloured part show it, else 1, so that a
    // label a pixel off its place does not pass.
    std::vector<uint32_t> ColoursAt(int32_t entry, int32_t x, int32_t y, std::size_t glyphs)
    {
        const int32_t w = kFont[entry].width, h = kFont[entry].height;
        std::vector<uint32_t> out;
        for (std::size_t k = 0; k < glyphs; ++k) {
            const int32_t left = x + w * static_cast<int32_t>(k);
            const uint32_t c = Rgb(left + 1, y + 1);
            const bool whole =
                Rgb(left + w - 1, y + 1) == c && Rgb(left + 1, y + h - 1) == c && Rgb(left + w - 1, y + h - 1) == c;
            out.push_back(whole ? c : 1u);
        }
        return out;
    }
    static uint32_t GlyphAt(int32_t entry, int32_t glyph) { return FontColour(entry, glyph); }
    // The first visible row whose card is a monster, and one that is not.
    int32_t RowWhere(bool monster)
    {
        const auto& rows = Editor().Sprites(kTrunkList);
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r]->shown && IsMonsterCard(static_cast<uint32_t>(rows[r]->card)) == (monster ? 1 : 0))
                return static_cast<int32_t>(r);
        return -1;
    }
};

TEST_F(TrunkPanelTest, OpeningSlidesInSixFramesAndDropsTheTabsInFiveMore)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    panel.Toggle();
    std::vector<int32_t> offsets;
    for (int i = 0; i < 11; ++i) {
        Step();
        offsets.push_back(TrunkView::PanelOffset);
    }
    EXPECT_EQ(offsets[5], -100);
    EXPECT_GT(offsets[4], -100);
    EXPECT_EQ(panel.slide, CTrunkPanel::kOpen);
    EXPECT_EQ(panel.direction, CTrunkPanel::kStill);
    // The tabs stand in place once the slide ends, and not before.
    EXPECT_EQ(panel.tabs[0].y, CTrunkPanel::kTabY[0]);
    EXPECT_EQ(panel.tabs[0].x, CTrunkPanel::kTabX[0]);
    // The deck lists were narrowed and their cards glide to the new slots.
    EXPECT_EQ(Editor().rectAdjust[kMainList][2], -100);
    Settle();
    EXPECT_LT(SpriteAt(kMainList, 9).first, 670 - 100);
}

TEST_F(TrunkPanelTest, TheBarShowsPastTenRows)
{
    struct Case {
        int owned;
        uint8_t shown;
        int32_t maximum;
    };
    for (const Case c : {Case{10, 0, 0}, Case{11, 1, 1}, Case{20, 1, 10}}) {
        SCOPED_TRACE(c.owned);
        edit.reset();
        world.reset();
        World(c.owned, {});
        OpenEdit();
        CloseDialogs();
        Step();
        EXPECT_EQ(edit->Trunk().bar.shown, c.shown);
        if (c.shown)
            EXPECT_EQ(edit->Trunk().bar.maximum, c.maximum);
    }
}

TEST_F(TrunkPanelTest, RowLabelsShowFreeCountsAndLimits)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const CDeckCardSprite& row = *Editor().Sprites(kTrunkList).at(static_cast<std::size_t>(r));
        SCOPED_TRACE(row.card);
        EXPECT_EQ(panel.freeCounts[r].visible, row.freeCount != 0 ? 1 : 0);
        const int limit = MaxCopiesInDeck(static_cast<uint16_t>(row.card));
        EXPECT_EQ(panel.limits[r].visible, limit != 3 ? 1 : 0);
        if (limit != 3)
            EXPECT_EQ(panel.limits[r].Value(), limit);
    }
}

TEST_F(TrunkPanelTest, ATabShowsOneFrameKindAndTheRowsFollow)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    const auto before = Editor().ShownTallies(kTrunkList).size();
    edit->Trunk().SetFilter(1, true); // effect monsters
    for (const auto& t : Editor().ShownTallies(kTrunkList))
        EXPECT_EQ(CardFrameKind(t->card), 1);
    EXPECT_LE(Editor().ShownTallies(kTrunkList).size(), before);
    Step();
    const auto& rows = Editor().Sprites(kTrunkList);
    const auto& shown = Editor().ShownTallies(kTrunkList);
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r]->shown != 0, r < shown.size()) << r;
}

// Drawn sprites against the plain blitters: a card's face where it stands, the highlight of
// a marked card brighter, and the band's dashes.
TEST_F(TrunkPanelTest, PixelsOfSpritesAndTheBand)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    const CDeckCardSprite& s = *Editor().Sprites(kMainList).at(10);
    CSurface* face = CardFaceLayouts::MiniList()->GetPicture(s.card);
    ASSERT_NE(face, nullptr);
    CSurface reference;
    reference.Create(50, 80, false, false);
    reference.Blt(face, 0, 0, nullptr, nullptr, nullptr);
    const auto refAt = [&](int32_t x, int32_t y) { return TestSupport::SurfacePixelAt(reference, x, y) & 0xFFFFFF; };
    // A point inside the card not covered by its right neighbour.
    const int32_t left = s.x - 25, top = s.y - 40;
    EXPECT_EQ(Rgb(left + 6, top + 30), refAt(6, 30));

    Editor().sprites[kMainList][10]->mark = 1;
    Step();
    const uint32_t plain = refAt(6, 30), lit = Rgb(left + 6, top + 30);
    for (int shift : {0, 8, 16})
        EXPECT_GE((lit >> shift) & 0xFF, (plain >> shift) & 0xFF) << shift;
    EXPECT_NE(lit, plain);

    Editor().selectionRect.band.SetRect(230, 395, 400, 395, 9999);
    Editor().selectionRect.band.animating = 0;
    Editor().selectionRect.band.Draw(&screen);
    EXPECT_EQ(Rgb(300, 395), 0xFFFFFFu);
}

// A row's decorations land in the panel's picture where the panel stands: ATK over DEF beside
// the card while closed; the name, ATK / DEF, the icons and the level once open.
TEST_F(TrunkPanelTest, RowsShowStatsClosedAndNameIconsAndLevelOpen)
{
    // The first rows by name: 40, 39, 38 ...
    cards.SetCard(40, 40, TestSupport::MonsterProp(5, 4, 3, 1250, 900));
    cards.SetCard(39, 39, TestSupport::SpellProp(3));
    World(40, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    const int32_t r = RowWhere(true);
    ASSERT_GE(r, 0);
    const auto card = static_cast<uint32_t>(Editor().Sprites(kTrunkList)[static_cast<std::size_t>(r)]->card);
    const int32_t dy = 55 * r;
    const auto attack = NumberColours(5, "%4d", CardAttack(card));
    const auto defense = NumberColours(5, "%4d", CardDefense(card));
    EXPECT_EQ(ColoursAt(5, 680 + 54, 51 + dy, 4), attack);
    EXPECT_EQ(ColoursAt(5, 680 + 54, 67 + dy, 4), defense);

    panel.Toggle();
    Settle();
    ASSERT_EQ(TrunkView::PanelOffset, -100);
    EXPECT_EQ(ColoursAt(5, 580 + 51, 67 + dy, 4), attack);
    EXPECT_EQ(ColoursAt(5, 580 + 81, 67 + dy, 4), defense);
    EXPECT_EQ(Rgb(580 + 113 + 8, 66 + dy + 8), GlyphAt(7, CardAttribute(card) - 1));
    EXPECT_EQ(Rgb(580 + 129 + 8, 66 + dy + 8), GlyphAt(8, CardTypeOf(card) - 1));
    EXPECT_EQ(Rgb(580 + 169 + 5, 70 + dy + 6), GlyphAt(6, CardLevel(card) - 1));
    EXPECT_EQ(panel.rowLabels[r].name.Style().Text(), CardNameFromIndex(card));
    EXPECT_EQ(panel.rowLabels[r].name.Style().Colour(), CTrunkPanel::kNameColour);
    // The name is drawn: some pixel of its place differs from the bare panel.
    bool written = false;
    for (int32_t x = 580 + 52; x < 580 + 52 + 60 && !written; ++x)
        for (int32_t y = 48 + dy; y < 48 + dy + 14 && !written; ++y)
            written = Rgb(x, y) != 0x405060u;
    EXPECT_TRUE(written);

    // A row that is no monster shows neither stats nor a level, and its kind's icon if it has one.
    const int32_t other = RowWhere(false);
    if (other >= 0) {
        const TrunkRowLabels& labels = panel.rowLabels[other];
        const auto c = static_cast<uint32_t>(Editor().Sprites(kTrunkList)[static_cast<std::size_t>(other)]->card);
        EXPECT_EQ(labels.monster, 0);
        EXPECT_EQ(labels.typeShown, CardMagicKind(c) > 0 ? 1 : 0);
        if (labels.typeShown) {
            EXPECT_EQ(labels.type.FontEntry(), 9);
            EXPECT_EQ(Rgb(580 + 129 + 8, 66 + 55 * other + 8), GlyphAt(9, CardMagicKind(c) - 1));
        }
        EXPECT_EQ(Rgb(580 + 51 + 3, 67 + 55 * other + 5), 0x405060u) << "no ATK";
    }
}

TEST_F(TrunkPanelTest, RowsFollowTheScroll)
{
    World(40, Threes(40));
    OpenEdit();
    Settle();
    Editor().ScrollTrunkTo(3);
    Step();
    const auto& shown = Editor().ShownTallies(kTrunkList);
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const uint32_t card = shown.at(static_cast<std::size_t>(3 + r))->card;
        EXPECT_EQ(edit->Trunk().rowLabels[r].attack.Value(), CardAttack(card)) << r;
        EXPECT_EQ(edit->Trunk().rowLabels[r].name.Style().Text(), CardNameFromIndex(card)) << r;
    }
    EXPECT_EQ(ColoursAt(5, 680 + 54, 51, 4), NumberColours(5, "%4d", CardAttack(shown[3]->card)));
}

// The filter label shows the chosen tab over the tabs and shrinks away, by the sine of its pop
// value, while the pointer is over them.
TEST_F(TrunkPanelTest, TheFilterLabelShowsTheTabAndPopsAwayOverTheTabs)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    CTrunkPanel& panel = edit->Trunk();
    panel.Toggle();
    Point(400, 300);
    Step(11); // the slide and the tabs' drop
    EXPECT_EQ(panel.filterLabel.Value(), 0);
    EXPECT_EQ(panel.pop, 128);
    EXPECT_EQ(Rgb(633 + 44, 13 + 9), GlyphAt(10, 0));
    const struct {
        int32_t kind, glyph;
    } tabs[] = {{0, 1}, {1, 2}, {2, 3}, {7, 4}, {8, 5}, {3, 6}, {-1, 0}};
    for (const auto& t : tabs) {
        panel.SetFilter(t.kind, true);
        Step();
        EXPECT_EQ(panel.filterLabel.Value(), t.glyph) << t.kind;
        EXPECT_EQ(Rgb(633 + 44, 13 + 9), GlyphAt(10, t.glyph)) << t.kind;
    }
    Point(700, 20);
    EXPECT_EQ(panel.pop, 112);
    EXPECT_EQ(panel.filterLabel.scaledWidth, Sin512(112));
    Step(7);
    EXPECT_EQ(panel.pop, 0);
    EXPECT_EQ(panel.filterLabel.visible, 0);
    Point(700, 35); // below the tabs
    EXPECT_EQ(panel.pop, 16);
    EXPECT_EQ(panel.filterLabel.visible, 1);
}

// The collection selection is the place of its card among the shown ones: the held row follows
// it through a scroll, lets go once it is scrolled away, and a filter looks it up again.
TEST_F(TrunkPanelTest, TheSelectedCardFollowsItsRowThroughScrollsAndFilters)
{
    World(30, {});
    OpenEdit();
    CloseDialogs();
    Settle();
    Editor().ScrollTrunkTo(3);
    Step();
    const auto [x, y] = RowPoint(2);
    Click(x, y);
    const auto& rows = Editor().Sprites(kTrunkList);
    const int32_t card = rows[2]->card;
    ASSERT_EQ(Editor().selectionList, kTrunkList);
    EXPECT_EQ(Editor().selectionIndex, 5) << "the row's place among the shown cards";
    ASSERT_EQ(Editor().heldSprite, rows[2].Get());
    Point(400, 450);

    Editor().ScrollTrunkTo(4);
    Step();
    EXPECT_EQ(Editor().selectionIndex, 5);
    EXPECT_EQ(Editor().heldSprite, rows[1].Get());
    EXPECT_EQ(rows[1]->card, card);

    Editor().ScrollTrunkTo(8);
    Step();
    EXPECT_EQ(Editor().heldSprite, nullptr) << "the row that showed it shows another card now";
    EXPECT_EQ(DeckSprites::Held, nullptr);

    edit->Trunk().SetFilter(-1, true); // all cards by ATK
    const auto& shown = Editor().ShownTallies(kTrunkList);
    int32_t expected = -1;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (static_cast<int32_t>(shown[i]->card) == card)
            expected = static_cast<int32_t>(i);
    EXPECT_EQ(Editor().selectionIndex, expected);
    EXPECT_EQ(Editor().selectionList, kTrunkList);

    const int32_t otherKind = CardFrameKind(static_cast<uint32_t>(card)) == 0 ? 1 : 0;
    edit->Trunk().SetFilter(otherKind, true);
    EXPECT_EQ(Editor().selectionIndex, -1);
    EXPECT_EQ(Editor().selectionList, -1);
}

TEST_F(TrunkPanelTest, RefreshHoverLeavesADeckSelectionAlone)
{
    World(20, Threes(40));
    OpenEdit();
    Settle();
    ClickSprite(kMainList, 3);
    CDeckCardSprite* held = Editor().heldSprite;
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(Editor().selectionList, kMainList);
    edit->Trunk().FindSelectionRow(true);
    edit->Trunk().RefreshHover();
    EXPECT_EQ(Editor().heldSprite, held);
    EXPECT_EQ(Editor().selectionList, kMainList);
    EXPECT_EQ(Editor().selectionIndex, 3);
}

// The eight counters in two digits each, the totals in the out-of-range strip when outside.
TEST_F(TrunkPanelTest, CountersShowTwoDigitsAndTheirRangeColour)
{
    World(20, Threes(39));
    OpenEdit();
    CloseDialogs();
    Settle();
    const int32_t mainY = CDeckEditor::kCounterY[5];
    EXPECT_EQ(ColoursAt(1, 226, mainY, 2), (std::vector<uint32_t>{GlyphAt(1, 3), GlyphAt(1, 9)}));
    Editor().AddItem(14, kMainList, 1);
    Editor().AddItem(15, kSideList, 1); // one digit: "01"
    Step();
    EXPECT_EQ(ColoursAt(0, 226, mainY, 2), (std::vector<uint32_t>{GlyphAt(0, 4), GlyphAt(0, 0)}));
    for (int32_t i = 0; i < CDeckEditor::kCounterCount; ++i) {
        EXPECT_EQ(Editor().counterLabels[i].Value(), Editor().counters[i]) << i;
        char two[8];
        std::snprintf(two, sizeof two, "%02d", Editor().counters[i]);
        const int32_t entry = Editor().counterPicture[i];
        EXPECT_EQ(ColoursAt(entry, 226, CDeckEditor::kCounterY[i], 2),
                  (std::vector<uint32_t>{GlyphAt(entry, two[0] - '0'), GlyphAt(entry, two[1] - '0')}))
            << i;
    }
}

} // namespace
