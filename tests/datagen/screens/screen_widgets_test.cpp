#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "datagen/data_folder.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/surface.h"
#include "screens/deck/deck_detail_panel.h"
#include "screens/deck/deck_overlays.h"
#include "screens/deck_edit_scene.h"
#include "screens/duel/field_geometry.h"
#include "screens/file_dialog.h"
#include "screens/janken_scene.h"
#include "screens/list_scene.h"
#include "screens/screen_content.h"
#include "screens/screen_picture.h"
#include "screens/tutorial_menu_scene.h"
#include "support/base_folder_scope.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"
#include "ui/picture_list.h"

// The generated screens read through the game's own picture lists: every button-like
// picture is opaque where a click lands, and every widget stands on the screen and inside the
// dialog it belongs to.
namespace {

struct Box {
    int32_t x, y, w, h;
};

// The screens' data written once for the whole suite.
class ScreenWidgets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TestSupport::TempDir;
        // Every screen's lists but the card faces, which no check here reads.
        Datagen::CDataFolder folder(dir_->Path(), false);
        ScreenData::WriteTitleScreens(folder, 1);
        ScreenData::WriteDialogScreens(folder);
        ScreenData::WriteListScreens(folder, 1);
        ScreenData::WriteSceneScreens(folder, 1);
        ScreenData::WriteDuelScreens(folder, {});
        ASSERT_EQ(folder.Error(), "");
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    // A list of the folder, loaded as the screens load theirs.
    CFolderPictureList& List(const std::string& name)
    {
        lists_.emplace_back(std::make_unique<CFolderPictureList>());
        EXPECT_EQ(CResourceList::LoadFromData(*lists_.back(), name), 0) << name;
        return *lists_.back();
    }
    static Box Place(CFolderPictureList& list, int32_t entry, int32_t dx = 0, int32_t dy = 0)
    {
        int32_t w = 0, h = 0;
        if (CSurface* p = list.GetPicture(entry))
            p->GetSize(w, h);
        const int32_t level = list.GetLevel(entry);
        return {level / 1000 + dx, level % 1000 + dy, w, h};
    }
    static bool OpaqueAt(CFolderPictureList& list, int32_t entry, int32_t x, int32_t y)
    {
        CSurface* p = list.GetPicture(entry);
        return p && p->GetAlphaAt(x, y) != 0;
    }

    static TestSupport::TempDir* dir_;
    TestSupport::HeadlessDisplayScope display_{kPixelXrgb32};
    TestSupport::BaseFolderScope base_{dir_->Path()};
    std::vector<std::unique_ptr<CFolderPictureList>> lists_;
};

TestSupport::TempDir* ScreenWidgets::dir_ = nullptr;

std::string Describe(const std::string& list, int32_t entry) { return list + " entry " + std::to_string(entry); }

bool Inside(const Box& inner, const Box& outer)
{
    return inner.w > 0 && inner.h > 0 && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

constexpr Box kScreen{0, 0, 800, 600};

// Lists and the entries of each that the screens hit-test by their pictures or place as
// buttons.
struct ButtonEntries {
    const char* list;
    std::vector<int32_t> entries;
};

const ButtonEntries kButtons[] = {
    {"title/title.txt", {35, 36}},
    {"title/option.txt", {1, 2, 3, 4, 5, 6, 7, 8, 10}},
    {"list/list_scene.txt", {1, 2, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18}},
    {"janken/janken.txt", {10, 11, 12, 15, 16, 17, 20, 21, 22, 29, 30, 31, 32}},
    {"lan_duel/connect.txt", {9, 10}},
    {"tutorial/menu.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"duel/dialog/button_?.txt", {0, 4, 8, 12}},
    {"duel/get/youget.txt", {13, 15}},
};

// The title menu's pages are hit row by row: each fifth of the page and of its glow strips.

// Image buttons: entry 0 is the hit shape, its number the place in the dialog whose frame is
// entry 0 of the frame list.
struct DialogButtons {
    const char* frame;
    std::vector<const char*> buttons;
};

const DialogButtons kDialogs[] = {
    {"deck_c/import.txt", {"deck_c/dlg_import_Ok_?.txt", "deck_c/dlg_import_Cancel_?.txt"}},
    {"deck_c/export.txt", {"deck_c/dlg_export_Ok_?.txt", "deck_c/dlg_export_Cancel_?.txt"}},
    {"deck_c/replay_load.txt", {"deck_c/dlg_replay_load_?.txt", "deck_c/dlg_replay_cancel_?.txt"}},
    {"deck_c/replay_save.txt", {"deck_c/dlg_replay_save_?.txt", "deck_c/dlg_replay_cancel_?.txt"}},
    {"deck_c/warning.txt", {"deck_c/dlg_text_ok.txt"}},
    {"deck_c/overwrite.txt", {"deck_c/dlg_ow_ok.txt", "deck_c/dlg_ow_cancel.txt"}},
    {"deck_c/replay_quest.txt", {"deck_c/dlg_replayq_yes.txt", "deck_c/dlg_replayq_no.txt"}},
    {"deck_c/success.txt", {"deck_c/dlg_ok_ok_export.txt"}},
    {"deck_c/deckerror.txt", {"deck_c/dlg_ok_ok_derr.txt"}},
    {"deck_c/swapdeckerror.txt", {"deck_c/dlg_ok_ok_cerr.txt"}},
    {"deck_c/15deckerror.txt", {"deck_c/dlg_ok_ok_chgerr.txt"}},
    {"deck_c/banned1.txt", {"deck_c/dlg_ok_ok_ban1.txt"}},
    {"deck_c/banned2.txt", {"deck_c/dlg_ok_ok_ban2.txt"}},
    {"deck_c/copylimit.txt", {"deck_c/dlg_ok_ok_copy.txt"}},
    {"deck_c/filter.txt",
     {"deck_c/filters_btn_nam.txt", "deck_c/filters_btn_atk.txt", "deck_c/filters_btn_def.txt",
      "deck_c/filters_btn_typ.txt", "deck_c/filters_btn_atr.txt", "deck_c/filters_btn_lev.txt"}},
};

// The file dialog's list, bar and name field stand at fixed places in its body.

// The typed name shows on the file dialog's name field: no pixel of the field in any mode's
// body is near the name box's colour (the box draws its text with a keyed copy, no ground).
TEST_F(ScreenWidgets, TheFileDialogsNameFieldContrastsWithTheTypedName)
{
    const uint32_t ink = CFileDialog::kFieldColour & 0xFFFFFF;
    const auto channel = [](uint32_t c, int shift) { return int32_t((c >> shift) & 0xFF); };
    for (const char* frame :
         {"deck_c/import.txt", "deck_c/export.txt", "deck_c/replay_load.txt", "deck_c/replay_save.txt"}) {
        CSurface* body = List(frame).GetPicture(0);
        ASSERT_NE(body, nullptr) << frame;
        int32_t nearInk = 0;
        for (int32_t y = CFileDialog::kFieldTop; y < CFileDialog::kFieldBottom; ++y)
            for (int32_t x = CFileDialog::kFieldLeft; x < CFileDialog::kFieldRight; ++x) {
                const uint32_t pixel = TestSupport::SurfacePixelAt(*body, x, y) & 0xFFFFFF;
                int32_t distance = 0;
                for (const int shift : {0, 8, 16})
                    distance += std::abs(channel(pixel, shift) - channel(ink, shift));
                nearInk += distance < 0x180;
            }
        EXPECT_EQ(nearInk, 0) << frame;
    }
}

// Placed pictures of the full-screen lists stand on the screen.
struct PlacedEntries {
    const char* list;
    std::vector<int32_t> entries;
};

const PlacedEntries kPlaced[] = {
    {"title/title.txt", {0, 5, 6, 21, 24, 27, 32, 33, 35, 36}},
    {"title/option.txt", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
    {"list/list_scene.txt", {0, 1, 5, 7, 13, 16, 19, 20}},
    {"janken/janken.txt", {7, 8}},
    {"tutorial/menu.txt", {0, 1, 2, 3, 4, 5, 6}},
    {"ending/ending.txt", {0, 1, 2, 3, 4, 5}},
};

// The options' slider: its arrows either side of a track of fifteen steps, all on the screen.

// The LAN panel slides by entries 1, 7 and 11; the host and join buttons show on its second
// part, and the confirm button's resting strip is opaque in its middle.

// Buttons are hit where their pictures are opaque: at the centre of each, of each title menu
// row, of each dialog button (which stands inside its dialog).
TEST_F(ScreenWidgets, EveryButtonIsOpaqueWhereItIsClicked)
{
    {
        for (const ButtonEntries& b : kButtons) {
            CFolderPictureList& list = List(b.list);
            for (int32_t entry : b.entries) {
                const Box box = Place(list, entry);
                EXPECT_TRUE(OpaqueAt(list, entry, box.w / 2, box.h / 2)) << Describe(b.list, entry);
            }
        }
    }
    {
        CFolderPictureList& title = List("title/title.txt");
        for (int32_t entry = 7; entry <= 20; ++entry) {
            const Box box = Place(title, entry);
            EXPECT_TRUE(Inside(box, kScreen)) << Describe("title/title.txt", entry);
            for (int32_t row = 0; row < 5; ++row)
                EXPECT_TRUE(OpaqueAt(title, entry, box.w / 2, box.h * (2 * row + 1) / 10))
                    << Describe("title/title.txt", entry) << " row " << row;
        }
    }
    {
        for (const DialogButtons& d : kDialogs) {
            const Box frame = Place(List(d.frame), 0);
            const Box body{0, 0, frame.w, frame.h};
            // Centred on the screen as the dialogs open.
            EXPECT_TRUE(Inside({400 - frame.w / 2, 300 - frame.h / 2, frame.w, frame.h}, kScreen)) << d.frame;
            for (const char* name : d.buttons) {
                CFolderPictureList& button = List(name);
                const Box box = Place(button, 0);
                EXPECT_TRUE(Inside(box, body)) << name << " in " << d.frame;
                EXPECT_TRUE(OpaqueAt(button, 0, box.w / 2, box.h / 2)) << name;
            }
        }
    }
}

// The file dialog's parts, the placed pictures of the full-screen lists, the volume slider and
// the LAN panel's buttons all stand on the screen and inside what holds them.
TEST_F(ScreenWidgets, EveryWidgetStandsOnTheScreenAndInsideItsDialog)
{
    {
        for (const char* frame :
             {"deck_c/import.txt", "deck_c/export.txt", "deck_c/replay_load.txt", "deck_c/replay_save.txt"}) {
            const Box body = Place(List(frame), 0);
            EXPECT_TRUE(Inside({60, 76, 229, 103}, {0, 0, body.w, body.h})) << frame;
            EXPECT_TRUE(Inside({60, 191, 350, 15}, {0, 0, body.w, body.h})) << frame;
            EXPECT_TRUE(Inside({277, 73, 12, 79 + 28}, {0, 0, body.w, body.h})) << frame;
        }
    }
    {
        for (const PlacedEntries& p : kPlaced) {
            CFolderPictureList& list = List(p.list);
            for (int32_t entry : p.entries)
                EXPECT_TRUE(Inside(Place(list, entry), kScreen)) << Describe(p.list, entry);
        }
    }
    {
        CFolderPictureList& options = List("title/option.txt");
        const Box knob = Place(options, 10);
        const Box panel = Place(options, 0);
        const int32_t step = options.GetLevel(12);
        ASSERT_GT(step, 0);
        const Box slider{knob.x - knob.w, knob.y, knob.w + 15 * step + 2 * knob.w, knob.h};
        EXPECT_TRUE(Inside(slider, panel));
    }
    {
        CFolderPictureList& lan = List("lan_duel/connect.txt");
        const int32_t choice = lan.GetLevel(7) % 1000;
        for (int32_t entry : {9, 10})
            EXPECT_TRUE(Inside(Place(lan, entry, 0, -choice), kScreen)) << Describe("lan_duel/connect.txt", entry);
        const Box confirm = Place(lan, 6);
        EXPECT_TRUE(OpaqueAt(lan, 6, confirm.w / 2, (108 + 149) / 2));
        EXPECT_TRUE(Inside(Place(lan, 6), kScreen));
    }
}

// Deck construction draws its three buttons only under the pointer, under the card text where
// the deck lists leave room: the text panel's picture (drawn at the screen's corner) shows each
// button at rest exactly where the button stands (its keyed corners aside). The swap page of the
// panel has BACK only.
TEST_F(ScreenWidgets, TheDeckTextPanelShowsEachButtonWhereItStands)
{
    struct Page {
        const char* list;
        std::vector<const char*> buttons;
    };
    const Page pages[] = {
        {"deck_c/kaban_detail.txt", {"deck_c/btn_back.txt", "deck_c/btn_Save.txt", "deck_c/btn_Load.txt"}},
        {"deck_c/kaban_swap.txt", {"deck_c/btn_back.txt"}},
    };
    const Box wallpaper{CDeckEditScene::kWallpaperX, 0, CDeckEditScene::kWallpaperWidth, 600};
    for (const Page& page : pages) {
        CSurface* panel = List(page.list).GetPicture(0);
        ASSERT_NE(panel, nullptr) << page.list;
        Box drawn{0, 0, 0, 0};
        panel->GetSize(drawn.w, drawn.h);
        for (const char* name : page.buttons) {
            CFolderPictureList& button = List(name);
            const Box place = Place(button, 0);
            EXPECT_TRUE(Inside(place, drawn)) << page.list << ": " << name;
            EXPECT_FALSE(Inside(place, wallpaper)) << name << " stands over the deck lists";
            CSurface* rest = button.GetPicture(2);
            ASSERT_NE(rest, nullptr) << name;
            int32_t mismatched = 0;
            for (int32_t y = 0; y < place.h; y += 3)
                for (int32_t x = 0; x < place.w; x += 3)
                    mismatched += rest->GetAlphaAt(x, y) != 0 &&
                                  panel->GetColorAt(place.x + x, place.y + y) != rest->GetColorAt(x, y);
            EXPECT_EQ(mismatched, 0) << page.list << ": " << name;
        }
    }
}

bool Overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Show(const Box& b)
{
    return std::to_string(b.w) + "x" + std::to_string(b.h) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
}

// A box of width x height centred on (cx, cy).
Box Centred(int32_t cx, int32_t cy, int32_t w, int32_t h) { return {cx - w / 2, cy - h / 2, w, h}; }

// The match tally stands centred on the screen; each game's mark goes at entry 1's place plus a
// step (entry 3's number) per game, the newest blinking at the centre first; the match's result
// (entries 6-8) comes over the centre at last. The board's label (its white pixels), the marks
// in both places and the result never overlap, and all of them stay on the board.
TEST_F(ScreenWidgets, TheMatchTallyKeepsItsLabelMarksAndResultApart)
{
    constexpr int32_t kCentreX = 400, kCentreY = 300, kGames = 3;
    CFolderPictureList& tally = List("duel/match/match.txt");
    ASSERT_GE(tally.GetCount(), 9);
    CSurface* boardPicture = tally.GetPicture(0);
    ASSERT_NE(boardPicture, nullptr);
    Box board{0, 0, 0, 0};
    boardPicture->GetSize(board.w, board.h);
    board = Centred(kCentreX, kCentreY, board.w, board.h);
    Box label{board.w, board.h, 0, 0};
    int32_t right = -1, bottom = -1;
    for (int32_t y = 0; y < board.h; ++y)
        for (int32_t x = 0; x < board.w; ++x)
            if ((TestSupport::SurfacePixelAt(*boardPicture, x, y) & 0xffffff) == 0xffffff) {
                label.x = std::min(label.x, x), label.y = std::min(label.y, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the board has no label";
    label = {board.x + label.x, board.y + label.y, right - label.x + 1, bottom - label.y + 1};

    Box mark{0, 0, 0, 0};
    for (int32_t entry = 1; entry <= 5; ++entry) {
        const Box size = Place(tally, entry);
        mark.w = std::max(mark.w, size.w), mark.h = std::max(mark.h, size.h);
    }
    const int32_t first = tally.GetLevel(1), step = tally.GetLevel(3);
    std::vector<Box> marks{Centred(kCentreX, kCentreY, mark.w, mark.h)};
    for (int32_t game = 0; game < kGames; ++game)
        marks.push_back(
            Centred(first / 1000 + game * (step / 1000), first % 1000 + game * (step % 1000), mark.w, mark.h));
    std::vector<Box> results;
    for (int32_t entry = 6; entry <= 8; ++entry) {
        const Box size = Place(tally, entry);
        results.push_back(Centred(kCentreX, kCentreY, size.w, size.h));
    }

    for (const Box& m : marks) {
        EXPECT_TRUE(Inside(m, board)) << "mark " << Show(m);
        EXPECT_FALSE(Overlap(m, label)) << "mark " << Show(m) << " on the label " << Show(label);
    }
    for (const Box& r : results) {
        EXPECT_TRUE(Inside(r, board)) << "result " << Show(r);
        EXPECT_FALSE(Overlap(r, label)) << "result " << Show(r) << " on the label " << Show(label);
        for (std::size_t m = 1; m < marks.size(); ++m)
            EXPECT_FALSE(Overlap(r, marks[m])) << "result " << Show(r) << " on the mark " << Show(marks[m]);
    }
    for (std::size_t a = 1; a < marks.size(); ++a)
        for (std::size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_FALSE(Overlap(marks[a], marks[b])) << Show(marks[a]) << " and " << Show(marks[b]);
}

// The cell of one glyph of a digit strip (ten glyphs side by side).
Box GlyphCell(CFolderPictureList& list, int32_t entry)
{
    Box cell{0, 0, 0, 0};
    if (CSurface* strip = list.GetPicture(entry))
        strip->GetSize(cell.w, cell.h);
    cell.w /= 10;
    return cell;
}

// The smallest box around the pixels of a picture inside `area` for which `ink` holds; w 0 when
// there are none.
template <typename Ink>
Box InkBox(CSurface& picture, const Box& area, Ink ink)
{
    int32_t left = area.x + area.w, top = area.y + area.h, right = -1, bottom = -1;
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x)
            if (picture.GetAlphaAt(x, y) != 0 && ink(TestSupport::SurfacePixelAt(picture, x, y) & 0xffffff)) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    return right < 0 ? Box{0, 0, 0, 0} : Box{left, top, right - left + 1, bottom - top + 1};
}

// A backdrop whose caption stays out of the screen's way: where the screen draws its text,
// cards and buttons (boxes on the screen; the picture is drawn at `at`), the picture shows
// nothing but its ground and grid lines, the two colours most of its opaque pixels have.
struct CaptionClearance {
    const char* list;
    int32_t entry;
    int32_t atX;
    std::vector<Box> busy;
};

std::vector<CaptionClearance> Clearances(CFolderPictureList& cardList)
{
    const auto place = [&](int32_t entry) {
        const int32_t level = cardList.GetLevel(entry);
        return std::pair{level / 1000, level % 1000};
    };
    // The card list: the grid of cards with the selection frame, the page number and count
    // (as many digits as the page count has), the owned count (right-aligned, up to nine
    // glyphs), the buttons.
    const auto [gridX, gridY] = place(9);
    const auto [pageX, pageY] = place(3);
    const auto [countX, countY] = place(4);
    const auto [ownedX, ownedY] = place(11);
    const Box pageGlyph = GlyphCell(cardList, 3), ownedGlyph = GlyphCell(cardList, 11);
    const int32_t pageDigits =
        static_cast<int32_t>(std::to_string((kCardCount + CListScene::kPageCards - 1) / CListScene::kPageCards).size());
    std::vector<Box> cardListBusy = {{gridX - 4, gridY - 4, CListScene::kColumns * CListScene::kColumnPitch + 8,
                                      CListScene::kRows * CListScene::kRowPitch + 8},
                                     {pageX, pageY, pageDigits * pageGlyph.w, pageGlyph.h},
                                     {countX, countY, pageDigits * pageGlyph.w, pageGlyph.h},
                                     {ownedX - 9 * ownedGlyph.w, ownedY, 9 * ownedGlyph.w, ownedGlyph.h}};
    for (int32_t entry : {1, 13, 16}) {
        const auto [x, y] = place(entry);
        int32_t w = 0, h = 0;
        if (CSurface* p = cardList.GetPicture(entry))
            p->GetSize(w, h);
        cardListBusy.push_back({x, y, w, h});
    }
    const int32_t popupX = CTutorialMenuScene::kPopupX;
    return {
        {"list/list_scene.txt", 0, 0, cardListBusy},
        {"list/list_scene.txt", 19, 0, cardListBusy},
        {"list/list_scene.txt", 20, 0, cardListBusy},
        // Deck construction: the deck lists and their counters fill the wallpaper's place from
        // the first row down.
        {"deck_c/kabegami.txt",
         0,
         CDeckEditScene::kWallpaperX,
         {{CDeckEditScene::kWallpaperX, 20, CDeckEditScene::kWallpaperWidth, 580}}},
        // The tutorial menu: the guide's portrait, the lessons' descriptions and the items.
        {"tutorial/menu.txt", 0, 0, {{0, 280, 220, 320}, {popupX, 0, 800 - popupX, 600}}},
        // The LAN screen's panel, with the names and sessions on it, fills the middle.
        {"lan_duel/connect.txt", 0, 0, {{150, 0, 500, 600}}},
    };
}

TEST_F(ScreenWidgets, NoBackdropCaptionLiesWhereItsScreenDrawsText)
{
    for (const CaptionClearance& c : Clearances(List("list/list_scene.txt"))) {
        const std::string what = Describe(c.list, c.entry);
        CSurface* picture = List(c.list).GetPicture(c.entry);
        ASSERT_NE(picture, nullptr) << what;
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        std::map<uint32_t, int32_t> counts;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (picture->GetAlphaAt(x, y) != 0)
                    ++counts[TestSupport::SurfacePixelAt(*picture, x, y) & 0xffffff];
        std::vector<std::pair<int32_t, uint32_t>> byCount;
        for (const auto& [colour, count] : counts)
            byCount.emplace_back(count, colour);
        std::sort(byCount.rbegin(), byCount.rend());
        ASSERT_GE(byCount.size(), 2u) << what;
        const uint32_t ground = byCount[0].second, grid = byCount[1].second;
        for (const Box& busy : c.busy) {
            int32_t marked = 0;
            for (int32_t y = std::max(busy.y, 0); y < std::min(busy.y + busy.h, h); ++y)
                for (int32_t x = std::max(busy.x - c.atX, 0); x < std::min(busy.x + busy.w - c.atX, w); ++x) {
                    const uint32_t p = TestSupport::SurfacePixelAt(*picture, x, y) & 0xffffff;
                    marked += picture->GetAlphaAt(x, y) != 0 && p != ground && p != grid;
                }
            EXPECT_EQ(marked, 0) << what << ": drawn under " << Show(busy);
        }
    }
}

// The deck swap's balance panels (pictures 2-7) slide in at the right edge at y 295, and the
// balance count (12 x 26) is drawn over them at (757, 339).
TEST_F(ScreenWidgets, TheDeckSwapBalancePanelsHoldTheCount)
{
    CFolderPictureList& swap = List("deck_c/kaban_swap.txt");
    ASSERT_GE(swap.GetCount(), 8);
    for (int32_t entry = 2; entry <= 7; ++entry) {
        CSurface* panel = swap.GetPicture(entry);
        ASSERT_NE(panel, nullptr) << entry;
        Box drawn{0, 295, 0, 0};
        panel->GetSize(drawn.w, drawn.h);
        drawn.x = 800 - drawn.w;
        EXPECT_TRUE(Inside(Box{757, 339, 12, 26}, drawn)) << entry;
    }
}

// The deck swap's count shows the balance: for 1..15 cards gone either way the count's place
// at (757, 339) holds that number, lit exactly where the block font draws it in 12 x 26, once
// the panel has slid in.
TEST_F(ScreenWidgets, TheDeckSwapCountShowsTheBalance)
{
    constexpr int32_t kX = 757, kY = 339, kW = 12, kH = 26;
    constexpr uint32_t kLit = 0xffffff;
    CSurface screen;
    ASSERT_EQ(screen.Create(800, 600, false, false), 0);
    for (int32_t balance = 1; balance <= CSwapPanel::kLimit; ++balance) {
        ScreenData::ScreenPicture expected(kW, kH, 0);
        expected.CentredText(std::to_string(balance), kW / 2, kH / 2, 2, kW, kLit);
        for (const bool toSide : {true, false}) {
            CSwapPanel panel;
            for (int32_t i = 0; i < balance; ++i)
                toSide ? panel.Increase(1) : panel.Decrease(1);
            for (int32_t frame = 0; frame < 30; ++frame) {
                panel.Update();
                panel.Draw(&screen);
            }
            int32_t lit = 0, differing = 0;
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kW; ++x) {
                    const bool want = expected.At(x, y) == kLit;
                    lit += want;
                    differing += want != ((TestSupport::SurfacePixelAt(screen, kX + x, kY + y) & 0xffffff) == kLit);
                }
            EXPECT_GT(lit, 0) << balance;
            EXPECT_EQ(differing, 0) << "balance " << (toSide ? balance : -balance);
        }
    }
}

// The card list's numbers read as one line with their labels ("PAGE 1 / 23", "OWNED/CARDS
// 37/1116"): the digits are as tall as the label's letters, stand on its line and are as far
// apart as its letters (the block font's advance is 6 of its 7 rows).
TEST_F(ScreenWidgets, TheCardListsNumbersMatchTheirLabels)
{
    constexpr uint32_t kLabelInk = 0xc0c0c0;
    CFolderPictureList& list = List("list/list_scene.txt");
    CSurface* background = list.GetPicture(0);
    ASSERT_NE(background, nullptr);
    const struct {
        const char* what;
        int32_t digits;
        Box labelArea; // left of the number's place, on its line
    } numbers[] = {
        {"the page number", 3, {217, -8, 0, 30}},
        {"the owned count", 11, {600, -8, 0, 24}},
    };
    for (const auto& n : numbers) {
        const Box place = Place(list, n.digits);
        const Box cell = GlyphCell(list, n.digits);
        // The owned count is right-aligned at its place: its label lies left of its widest form.
        const int32_t numberLeft = n.digits == 11 ? place.x - 9 * cell.w : place.x;
        const Box area{n.labelArea.x, place.y + n.labelArea.y, numberLeft - n.labelArea.x, n.labelArea.h};
        const Box label = InkBox(*background, area, [&](uint32_t p) { return p == kLabelInk; });
        ASSERT_GT(label.w, 0) << n.what << ": no label left of it";
        CSurface* strip = list.GetPicture(n.digits);
        ASSERT_NE(strip, nullptr) << n.what;
        const Box ink = InkBox(*strip, {0, 0, cell.w * 10, cell.h}, [](uint32_t) { return true; });
        EXPECT_EQ(ink.h, label.h) << n.what << ": digits " << ink.h << " high beside a label " << label.h << " high";
        EXPECT_EQ(place.y + ink.y, label.y) << n.what << ": not on the label's line";
        EXPECT_EQ(cell.w * ScreenData::ScreenPicture::kGlyphHeight, 6 * label.h)
            << n.what << ": digits " << cell.w << " apart";
    }
}

// The words a picture shows in the block font in one colour, read back glyph by glyph: the ink
// of that colour inside `area` (the whole picture when empty) cut into the font's cells, each
// matched against the font's glyphs at the ink's scale; a blank cell is a space. Empty when the
// ink is not whole lines of the font.
std::string ReadWords(CSurface& picture, uint32_t colour, Box area = {0, 0, 0, 0})
{
    using ScreenData::ScreenPicture;
    if (area.w == 0)
        picture.GetSize(area.w, area.h);
    const auto inked = [&](int32_t x, int32_t y) {
        return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h &&
               picture.GetAlphaAt(x, y) != 0 && (TestSupport::SurfacePixelAt(picture, x, y) & 0xffffff) == colour;
    };
    const Box ink = InkBox(picture, area, [&](uint32_t p) { return p == colour; });
    if (ink.h == 0 || ink.h % ScreenPicture::kGlyphHeight != 0)
        return "";
    const int32_t scale = ink.h / ScreenPicture::kGlyphHeight, advance = 6 * scale;
    const std::string candidates = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-+.:;?%()_#*<>=!,'";
    const auto cellMatches = [&](int32_t x0, char c) {
        // A pixel of margin: a picture's top-left pixel is always its key.
        ScreenPicture glyph(5 * scale + 1, ink.h + 1);
        glyph.Text(std::string(1, c), 1, 1, scale, 0xffffff);
        for (int32_t y = 0; y < ink.h; ++y)
            for (int32_t x = 0; x < 5 * scale; ++x)
                if ((glyph.At(x + 1, y + 1) == 0xffffff) != inked(x0 + x, ink.y + y))
                    return false;
        return true;
    };
    // The first glyph may start with blank columns: try each place the line may begin at.
    for (int32_t lead = 0; lead < 5; ++lead) {
        std::string words;
        bool whole = true;
        for (int32_t x0 = ink.x - lead * scale; whole && x0 < ink.x + ink.w; x0 += advance) {
            if (InkBox(picture, {x0, ink.y, advance, ink.h}, [&](uint32_t p) { return p == colour; }).w == 0) {
                words += ' ';
                continue;
            }
            const auto found =
                std::find_if(candidates.begin(), candidates.end(), [&](char c) { return cellMatches(x0, c); });
            whole = found != candidates.end();
            if (whole)
                words += *found;
        }
        if (whole)
            return words;
    }
    return "";
}

// The duel says in words what happens: its start and end, the demonstration and peer-wait
// captions, each phase's name, the battle caption's every frame and the turn change's, for
// either side (the screen's own side first).
TEST_F(ScreenWidgets, TheDuelsBannersAndCaptionsSayWhatHappens)
{
    struct Words {
        const char* list;
        int32_t entry;
        const char* words;
    };
    std::vector<Words> expected = {
        {"duel/effect/duelstart.txt", 0, "DUEL START"}, {"duel/effect/duelend.txt", 0, "YOU WIN"},
        {"duel/effect/duelend.txt", 1, "YOU LOSE"},     {"duel/effect/duelend.txt", 2, "DRAW"},
        {"duel/effect/layerfont.txt", 0, "DEMO DUEL"},  {"duel/effect/layerfont.txt", 1, "WAITING"},
    };
    const char* phases[6] = {"DRAW", "STANDBY", "MAIN 1", "BATTLE", "MAIN 2", "END"};
    for (int32_t other = 0; other < 2; ++other) {
        for (int32_t phase = 0; phase < 6; ++phase)
            expected.push_back({"duel/phase_name/phase_name.txt", 6 * other + phase, phases[phase]});
        for (int32_t frame = 0; frame < 7; ++frame)
            expected.push_back({"duel/phase_name/phase_name.txt", 12 + 7 * other + frame, "BATTLE"});
    }
    for (int32_t frame = 0; frame < 10; ++frame) {
        expected.push_back({"duel/phase_name/phase_name.txt", 26 + frame, "RIVAL'S TURN"});
        expected.push_back({"duel/phase_name/phase_name.txt", 36 + frame, "YOUR TURN"});
    }
    for (const Words& w : expected) {
        CSurface* picture = List(w.list).GetPicture(w.entry);
        ASSERT_NE(picture, nullptr) << Describe(w.list, w.entry);
        Box inside{0, 0, 0, 0};
        picture->GetSize(inside.w, inside.h);
        // Inside the white frame.
        inside = {5, 5, inside.w - 10, inside.h - 10};
        EXPECT_EQ(ReadWords(*picture, 0xffffff, inside), w.words) << Describe(w.list, w.entry);
    }
}

// Every help topic the rules name has its bubble, and the bubble says why in words.
TEST_F(ScreenWidgets, EveryHelpTopicHasABubbleThatSaysWhy)
{
    const struct {
        int topic;
        const char* words;
    } topics[] = {
        {DuelHelp::kTopicNoTributes, "NEEDS TRIBUTES"},
        {DuelHelp::kTopicNotArmed, "SET THIS TURN"},
        {DuelHelp::kTopicPositionChanged, "POSITION CHANGED"},
        {DuelHelp::kTopicActivation, "CANNOT ACTIVATE"},
        {DuelHelp::kTopicPickPlace, "PICK A PLACE"},
        {DuelHelp::kTopicNoSummonRoom, "NO ROOM"},
        {DuelHelp::kTopicNegated, "NEGATED"},
        {DuelHelp::kTopicSummonForbidden, "CANNOT SUMMON"},
        {DuelHelp::kTopicPositionLocked, "POSITION LOCKED"},
        {DuelHelp::kTopicCannotAttack, "CANNOT ATTACK"},
        {DuelHelp::kTopicRestricted, "RESTRICTED"},
        {DuelHelp::kTopicNotInBattle, "NOT IN BATTLE"},
        {DuelHelp::kTopicWrongTiming, "WRONG TIMING"},
        {DuelHelp::kTopicLifeCost, "LIFE COST"},
    };
    CFolderPictureList& help = List("duel/help/help.txt");
    for (const auto& t : topics) {
        CSurface* bubble = help.GetPicture(t.topic);
        ASSERT_NE(bubble, nullptr) << "topic " << t.topic;
        EXPECT_EQ(ReadWords(*bubble, 0xffffff), t.words) << "topic " << t.topic;
    }
}

// The duel's numbers read as numbers: the pile counts' and ATK/DEF digits are as far apart as
// the font's letters (a pixel between glyphs), and a monster's four-digit ATK and DEF, set three
// glyphs either side of its zone's middle, keep clear of the next zone's (78 pixels on).
TEST_F(ScreenWidgets, TheDuelsNumbersReadAsNumbersAndKeepToTheirZones)
{
    constexpr int32_t kZonePitch = 78;
    CFolderPictureList& font = List("duel/font/number.txt");
    const struct {
        int32_t entry;
        int32_t glyphs;
    } sets[] = {{0, 10}, {1, 11}, {2, 11}, {3, 11}};
    for (const auto& set : sets) {
        CSurface* strip = font.GetPicture(set.entry);
        ASSERT_NE(strip, nullptr) << set.entry;
        int32_t w = 0, h = 0;
        strip->GetSize(w, h);
        const int32_t cell = w / set.glyphs;
        int32_t widest = 0;
        for (int32_t g = 0; g < 10; ++g)
            widest = std::max(widest, InkBox(*strip, {g * cell, 0, cell, h}, [](uint32_t) { return true; }).w);
        EXPECT_GE(widest + 1, cell) << "strip " << set.entry << ": " << cell - widest << " pixels between digits";
        if (set.entry > 0) {
            // ATK centred 3 glyphs left of the middle, DEF 3 right, each 4 digits wide.
            const int32_t reach = 3 * cell + 2 * cell;
            EXPECT_LT(2 * reach, kZonePitch) << "strip " << set.entry << ": a zone's ATK/DEF " << 2 * reach << " wide";
        }
    }
}

// The phase buttons, which the player clicks to move on, stand where nothing of the field
// covers them: clear of every zone and of every pile with its tallest stack, on either side;
// each names its phase.
TEST_F(ScreenWidgets, ThePhaseButtonsNameTheirPhasesClearOfTheZonesAndPiles)
{
    constexpr int32_t kTallestStack = 10;
    const ScreenData::CardFaceSize mini;
    std::vector<Box> field;
    for (int side = 0; side < 2; ++side)
        for (int pile = kPileMonster; pile <= kPileBanished; ++pile) {
            if (pile == kPileHand)
                continue;
            const ScreenPoint p = DuelZone::Point(side, pile, 0);
            Box box{p.x - mini.miniWidth / 2, p.y - mini.miniHeight / 2, mini.miniWidth, mini.miniHeight};
            if (pile >= kPileExtra) {
                // A stack rises and leans away from the field's middle.
                box.y -= kTallestStack, box.h += kTallestStack, box.w += kTallestStack;
                box.x -= p.x < 400 ? kTallestStack : 0;
            }
            field.push_back(box);
        }
    CFolderPictureList& phase = List("duel/phase/phase.txt");
    const char* names[6] = {"DP", "SP", "M1", "BP", "M2", "EP"};
    for (int32_t i = 0; i < 6; ++i) {
        const Box whole = Place(phase, i);
        // One quarter of the picture, inside its border of the key.
        const Box button{whole.x + 1, whole.y + 1, whole.w / 2 - 2, whole.h / 2 - 2};
        EXPECT_TRUE(Inside(button, kScreen)) << "button " << i;
        for (const Box& b : field)
            EXPECT_FALSE(Overlap(button, b)) << "button " << i << " " << Show(button) << " under " << Show(b);
        // Each quarter names the phase, a letter over a letter.
        CSurface* picture = phase.GetPicture(i);
        ASSERT_NE(picture, nullptr) << "button " << i;
        for (int32_t q = 0; q < 4; ++q) {
            const int32_t x = (q & 1) * whole.w / 2, y = (q >> 1) * whole.h / 2, half = whole.h / 4;
            EXPECT_EQ(ReadWords(*picture, 0xffffff, {x, y, whole.w / 2, half}) +
                          ReadWords(*picture, 0xffffff, {x, y + half, whole.w / 2, half}),
                      names[i])
                << "button " << i << " quarter " << q;
        }
    }
}

// The card faces' names: every letter shows, those with accents as their base letter, and the
// name stops a pixel short of the attribute's dot rather than running under it.
TEST_F(ScreenWidgets, ACardFacesNameShowsEveryLetterLeftOfItsDot)
{
    Writers::CardDbContent cards = Writers::CardDbContent::Default();
    cards.names[1] = "\xC9lVel Qu\xE9"
                     "Dra";
    cards.names[2] = "BrenBrenNor BrenRi";
    {
        Datagen::CDataFolder folder(dir_->Path(), false);
        ASSERT_TRUE(ScreenData::WriteCardFaces(folder, cards, {}));
        ASSERT_EQ(folder.Error(), "");
    }
    CFolderPictureList& faces = List("cata/card/list_card.txt");
    constexpr uint32_t kNameInk = 0x202020;
    constexpr int32_t kNameX = 8, kNameY = 10, kDotRadius = 6;
    const struct {
        int32_t card;
        const char* shown;
    } names[] = {{1, "ELVEL QUEDRA"}, {2, "BRENBRENNOR BRE"}};
    for (const auto& n : names) {
        CSurface* face = faces.GetPicture(n.card);
        ASSERT_NE(face, nullptr) << n.card;
        int32_t w = 0, h = 0;
        face->GetSize(w, h);
        const int32_t dotLeft = w - 14 - kDotRadius;
        const Box band{kNameX, kNameY, dotLeft - kNameX, ScreenData::ScreenPicture::kGlyphHeight};
        EXPECT_EQ(ReadWords(*face, kNameInk, band), n.shown) << "card " << n.card;
        const Box ink = InkBox(*face, {0, kNameY, w, band.h}, [](uint32_t p) { return p == kNameInk; });
        EXPECT_LT(ink.x + ink.w, dotLeft) << "card " << n.card << ": the name reaches x " << ink.x + ink.w;
    }
}

// A full face's text box says what the card does, the description after its kind line without
// its mark-up, wrapped between words; what does not fit ends in dots.
TEST_F(ScreenWidgets, ACardFacesTextBoxSaysWhatTheCardDoes)
{
    Writers::CardDbContent cards = Writers::CardDbContent::Default();
    cards.descriptions[1] = "Spell<BR>Draw two cards, then discard one.";
    cards.descriptions[2] = "Monster / Level 4<BR>It <B>guards</B> the old roads at night and fears nothing.";
    cards.descriptions[3] = "Trap<BR>Set it first; then wait.";
    {
        Datagen::CDataFolder folder(dir_->Path(), false);
        ASSERT_TRUE(ScreenData::WriteCardFaces(folder, cards, {}));
        ASSERT_EQ(folder.Error(), "");
    }
    CFolderPictureList& faces = List("cata/card/list_card.txt");
    constexpr uint32_t kTextInk = 0x303030;
    const struct {
        int32_t card;
        std::vector<std::string> lines;
    } texts[] = {{1, {"DRAW TWO CARDS,", "THEN DISCARD", "ONE."}},
                 {2, {"IT GUARDS THE", "OLD ROADS AT", "NIGHT AND..."}},
                 {3, {"SET IT FIRST;", "THEN WAIT."}}};
    for (const auto& t : texts) {
        CSurface* face = faces.GetPicture(t.card);
        ASSERT_NE(face, nullptr) << t.card;
        int32_t w = 0, h = 0;
        face->GetSize(w, h);
        const int32_t boxTop = 42 + h * 45 / 100;
        for (std::size_t i = 0; i < t.lines.size(); ++i) {
            const Box line{8, boxTop + 2 + 8 * static_cast<int32_t>(i), w - 16,
                           ScreenData::ScreenPicture::kGlyphHeight};
            EXPECT_EQ(ReadWords(*face, kTextInk, line), t.lines[i]) << "card " << t.card << " line " << i;
        }
    }
}

// Rock-paper-scissors shows its three hands' words in one size, in the reel's cells and in the
// large pictures of the reveal, in the order the screen's rule needs: the screen lets the
// player's hand k win against the rival's hand k + kPlayerWon (mod 3), and so must the words.
TEST_F(ScreenWidgets, TheThreeHandsWordsShareOneSizeAndFollowTheRule)
{
    CFolderPictureList& janken = List("janken/janken.txt");
    const char* hands[3] = {"ROCK", "SCISSORS", "PAPER"};
    const std::map<std::string, std::string> beats = {{"ROCK", "SCISSORS"}, {"SCISSORS", "PAPER"}, {"PAPER", "ROCK"}};
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(beats.at(hands[k]), hands[(k + CJankenScene::kPlayerWon) % 3]) << hands[k];
    const struct {
        int32_t offset; // from the hand's first entry
        uint32_t ink;
    } forms[] = {{0, 0xffffff}, {1, 0xffffff}, {2, 0xffffff}, {3, 0x202020}};
    for (const auto& form : forms) {
        std::vector<int32_t> heights;
        for (int32_t k = 0; k < 3; ++k) {
            CSurface* picture = janken.GetPicture(10 + 5 * k + form.offset);
            ASSERT_NE(picture, nullptr) << hands[k];
            EXPECT_EQ(ReadWords(*picture, form.ink), hands[k]) << "form " << form.offset;
            int32_t w = 0, h = 0;
            picture->GetSize(w, h);
            heights.push_back(InkBox(*picture, {0, 0, w, h}, [&](uint32_t p) { return p == form.ink; }).h);
        }
        EXPECT_EQ(heights[0], heights[1]) << "form " << form.offset;
        EXPECT_EQ(heights[1], heights[2]) << "form " << form.offset;
    }
}

// The screen dims the losing hand's large picture in place, its transparent pixels too: a
// large hand has none but the key pixel every picture keeps in its corner, or the dimmed key
// would show as a square around the hand.
TEST_F(ScreenWidgets, TheLargeHandsAreOpaqueToTheirCorners)
{
    CFolderPictureList& janken = List("janken/janken.txt");
    for (int32_t k = 0; k < 3; ++k) {
        CSurface* large = janken.GetPicture(13 + 5 * k);
        ASSERT_NE(large, nullptr) << k;
        int32_t w = 0, h = 0, transparent = 0;
        large->GetSize(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                transparent += large->GetAlphaAt(x, y) == 0 && (x > 0 || y > 0) ? 1 : 0;
        EXPECT_EQ(transparent, 0) << "hand " << k;
    }
}

// The card list draws a page arrow only while it has the focus: its backgrounds show both
// arrows at rest where they stand, so a player sees where the pages turn.
TEST_F(ScreenWidgets, TheCardListShowsItsPageArrowsAtRest)
{
    CFolderPictureList& list = List("list/list_scene.txt");
    const struct {
        int32_t entry;
        const char* word;
    } arrows[] = {{5, "<"}, {7, ">"}};
    for (int32_t background : {0, 19, 20}) {
        CSurface* picture = list.GetPicture(background);
        ASSERT_NE(picture, nullptr) << background;
        for (const auto& a : arrows)
            EXPECT_EQ(ReadWords(*picture, 0xffffff, Place(list, a.entry)), a.word) << "background " << background;
    }
}

// The LAN screen's confirm button, which stays on the screen while the player chooses, stands
// between HOST and JOIN (once the panel has slid to the choice) rather than over either.
TEST_F(ScreenWidgets, TheLanConfirmButtonKeepsClearOfHostAndJoin)
{
    constexpr int32_t kRestTop = 108, kRestBottom = 149; // the confirm strip's rows at rest
    CFolderPictureList& lan = List("lan_duel/connect.txt");
    const int32_t choice = lan.GetLevel(7) % 1000;
    const Box strip = Place(lan, 6);
    const Box confirm{strip.x, strip.y, strip.w, kRestBottom - kRestTop};
    for (int32_t entry : {9, 10}) {
        const Box button = Place(lan, entry, 0, -choice);
        EXPECT_FALSE(Overlap(confirm, button)) << Describe("lan_duel/connect.txt", entry) << " " << Show(button)
                                               << " under the confirm button " << Show(confirm);
    }
}

// The LAN screen draws its panel (entry 1) at its x and slides it up by the y of entries 1, 7
// and 11 in turn: each of those screen-high windows of the panel shows its own part's caption
// and no other, and the panel reaches the screen's bottom in each. A place packed past y 999
// reads back as another window.
TEST_F(ScreenWidgets, TheLanPanelShowsEachPartWhereItSlides)
{
    struct Slide {
        int32_t entry;
        const char* caption;
    };
    const Slide slides[] = {{1, "YOUR NAME"}, {7, "HOST OR JOIN"}, {11, "SESSIONS"}};
    CFolderPictureList& lan = List("lan_duel/connect.txt");
    CSurface* panel = lan.GetPicture(1);
    ASSERT_NE(panel, nullptr);
    const Box whole = Place(lan, 1);
    for (const Slide& s : slides) {
        const Box at = Place(lan, s.entry);
        EXPECT_EQ(at.x, whole.x) << Describe("lan_duel/connect.txt", s.entry) << ": not the panel's x";
        EXPECT_GE(whole.h, at.y + kScreen.h) << Describe("lan_duel/connect.txt", s.entry) << ": panel ends short";
        EXPECT_EQ(ReadWords(*panel, 0xffffff, {0, at.y, whole.w, kScreen.h}), s.caption)
            << Describe("lan_duel/connect.txt", s.entry) << " slides the panel up by " << at.y;
    }
}

// The LAN screen draws the player's name box at one place in every state, before the host
// list, the waiting and the no-host pictures: none of them may stand over it.
TEST_F(ScreenWidgets, TheLanNameBoxKeepsClearOfTheHostList)
{
    constexpr int32_t kRows = 8;
    CFolderPictureList& lan = List("lan_duel/connect.txt");
    const int32_t size = lan.GetLevel(5), at = lan.GetLevel(4);
    const Box name{at / 1000, at % 1000, size / 1000, size % 1000};
    const Box first = Place(lan, 14);
    ASSERT_GT(first.h, 0);
    for (int32_t row = 0; row < kRows; ++row) {
        const Box lit{first.x, first.y + row * first.h, first.w, first.h};
        EXPECT_FALSE(Overlap(name, lit)) << "host row " << row << " " << Show(lit) << " over the name box "
                                         << Show(name);
    }
    for (int32_t entry : {12, 13})
        EXPECT_FALSE(Overlap(name, Place(lan, entry)))
            << Describe("lan_duel/connect.txt", entry) << " over the name box " << Show(name);
}

// The card text of the card list and deck construction stands on the panel's light box, which
// begins just above the text (no empty light band over it) and holds it to its bottom.
TEST_F(ScreenWidgets, TheCardTextStandsOnTheTopOfItsLightBox)
{
    CCardDetailPanel text{WidgetInput{}};
    ApplyDeckPanelLook(text);
    for (const char* list : {"list/list_detail.txt", "deck_c/kaban_detail.txt", "deck_c/kaban_swap.txt"}) {
        CSurface* panel = List(list).GetPicture(0);
        ASSERT_NE(panel, nullptr) << list;
        int32_t w = 0, h = 0;
        panel->GetSize(w, h);
        const Box box = InkBox(*panel, {0, 0, w, h}, [](uint32_t p) { return p == 0xf0ecdc; });
        EXPECT_TRUE(Inside({text.left, text.top, text.right - text.left, text.bottom - text.top}, box))
            << list << ": light box " << Show(box);
        EXPECT_LE(text.top - box.y, 8) << list << ": light box " << Show(box);
    }
}

} // namespace

// The action cursor's word is read where the pointer acts: on the hand at the screen's foot and
// on the piles at its right edge. Wherever the pointer rests on the screen's last row or column,
// every pixel of the word (the shape's pixels the plain arrow does not have) is still shown.
TEST_F(ScreenWidgets, TheActionCursorsWordStaysOnScreenAtTheFootAndTheRightEdge)
{
    CFolderPictureList cursors;
    ASSERT_EQ(cursors.Load("data/cursor/cursor_?.txt"), 0);
    CSurface* arrow = cursors.GetPicture(1);
    ASSERT_NE(arrow, nullptr);
    const int32_t arrowHot = cursors.GetLevel(1);
    int32_t aw = 0, ah = 0;
    arrow->GetSize(aw, ah);
    const auto arrowAt = [&](int32_t dx, int32_t dy) {
        const int32_t x = arrowHot / 1000 + dx, y = arrowHot % 1000 + dy;
        return x >= 0 && y >= 0 && x < aw && y < ah && arrow->GetAlphaAt(x, y) != 0;
    };
    // Shapes 1-9 and 11-13 carry words (shape s is entry s + 2).
    for (int32_t shape : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        CSurface* p = cursors.GetPicture(shape + 2);
        ASSERT_NE(p, nullptr);
        const int32_t hot = cursors.GetLevel(shape + 2);
        int32_t w = 0, h = 0, wordPixels = 0;
        p->GetSize(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t dx = x - hot / 1000, dy = y - hot % 1000;
                if (p->GetAlphaAt(x, y) == 0 || arrowAt(dx, dy))
                    continue;
                ++wordPixels;
                // The hot spot on the screen's last column, then on its last row.
                ASSERT_TRUE(Inside({kScreen.w - 1 + dx, 300 + dy, 1, 1}, kScreen)) << x << "," << y;
                ASSERT_TRUE(Inside({400 + dx, kScreen.h - 1 + dy, 1, 1}, kScreen)) << x << "," << y;
            }
        EXPECT_GT(wordPixels, 100);
    }
}
