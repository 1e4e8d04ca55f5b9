#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../list_scene_fixture.h"
#include "save/deck_list.h"
#include "screens/deck_edit_scene.h"
#include "screens/deck_swap_scene.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/file_dialog.h"
#include "screens/file_dialog_links.h"
#include "support/dialog_folder_writer.h"
#include "support/duel_data_writer.h"
#include "support/layout_writer.h"
#include "support/menu_data_writer.h"
#include "support/picture_folder_writer.h"
#include "ui/widgets/dialog_manager.h"
#include "ui/widgets/message_dialogs.h"

// The deck screens over the real mouse, action map and cursor layer: the card faces, the label
// font and the detail panels of the list's test data, the dialogs' folder, and the deck
// screens' own pictures (a plain wallpaper, pick frames, the collection panel and its tabs,
// the dashes and the buttons). The save world holds cards 1..60 of this edition; a test owns
// copies and builds the deck that is written to "deck.vdc" before the scene enters. As in the
// game, Save and Load open the real file dialog.
struct DeckSceneFixture : ListSceneFixture {
    static constexpr int32_t kBackX = 20, kSaveX = 100, kLoadX = 180, kButtonY = 560;
    static constexpr uint32_t kWallColour = 0x102030;
    static constexpr int32_t kCards = 60;
    // More dialogs than any screen opens at once: a screen that keeps opening them fails the
    // test that closes them instead of holding it.
    static constexpr int kMostDialogs = 8;
    using Folder = TestSupport::DialogFolder;

    DeckSceneFixture()
    {
        TestSupport::WriteFileDialogData(dir.Path());
        WriteDeckFolder(dir.Path() + "/data/J/deck_c/");
        DeckEditReturnScene = kSceneTitleMenu;
        MenuDialogs::Install();
    }
    ~DeckSceneFixture() override
    {
        edit.reset();
        swap.reset();
        DialogMakers::SetFileDialogMaker(nullptr);
        DuelMenuDialogs::Set(nullptr);
    }

    // The labels' strips by font entry: glyph count, width and height.
    struct FontStrip {
        int32_t glyphs, width, height;
    };
    static constexpr FontStrip kFont[15] = {{11, 9, 14}, {11, 9, 14},  {11, 9, 14},  {11, 12, 26}, {11, 9, 14},
                                            {11, 6, 10}, {12, 11, 12}, {10, 16, 16}, {24, 16, 16}, {8, 16, 16},
                                            {8, 89, 18}, {7, 22, 16},  {11, 9, 14},  {11, 9, 14},  {3, 16, 16}};
    // Every glyph of every strip its own colour; each glyph's left column and top row are the
    // key colour (black, pixel (0, 0)).
    static uint32_t FontColour(int32_t entry, int32_t glyph)
    {
        return 0x400000u + 0x010000u * static_cast<uint32_t>(entry) + 0x000400u * static_cast<uint32_t>(glyph + 1);
    }
    static void WriteFont(const std::string& folder)
    {
        TestSupport::LayoutFileWriter font;
        for (int32_t e = 0; e < 15; ++e) {
            const FontStrip& f = kFont[e];
            TestSupport::PicturePixels strip(f.glyphs * f.width, f.height, 0);
            for (int32_t g = 0; g < f.glyphs; ++g)
                strip.FillRect(g * f.width + 1, 1, f.width - 1, f.height - 1, FontColour(e, g));
            const std::string name = "font" + std::to_string(e) + ".bmp";
            strip.Write(folder + name);
            font.Entry(name);
        }
        font.Write(folder + "font.txt");
    }

    static void WriteDeckFolder(const std::string& folder)
    {
        using TestSupport::LayoutFileWriter;
        WriteFont(folder);
        TestSupport::WriteFramedPicture(folder + "wall.bmp", 467, 600, kWallColour);
        TestSupport::WriteFramedPicture(folder + "pick.bmp", 56, 86, 0xF0F0F0);
        TestSupport::WriteSolidPicture(folder + "right.bmp", 40, 600, 0x203040);
        TestSupport::WriteSolidPicture(folder + "badge.bmp", 16, 80, 0xFFD000);
        LayoutFileWriter wall;
        wall.Entry("wall.bmp");
        for (int i = 1; i < 18; ++i)
            wall.Entry("pick.bmp");
        wall.Entry("right.bmp").Entry("badge.bmp").Write(folder + "kabegami.txt");
        const std::pair<const char*, int32_t> buttons[] = {
            {"btn_back.txt", kBackX}, {"btn_Save.txt", kSaveX}, {"btn_Load.txt", kLoadX}};
        for (const auto& [name, x] : buttons)
            LayoutFileWriter()
                .Entry("btn_hover.bmp", x * 1000 + kButtonY)
                .Entry("btn_press.bmp")
                .Entry("btn_idle.bmp")
                .Write(folder + name);
        TestSupport::WriteSolidPicture(folder + "panel.bmp", 230, 600, 0x405060);
        TestSupport::WriteSolidPicture(folder + "bit.bmp", 16, 20, 0x608070);
        LayoutFileWriter panel;
        panel.Entry("panel.bmp");
        for (int i = 1; i < 8; ++i)
            panel.Entry("bit.bmp");
        panel.Write(folder + "kaban_list.txt");
        LayoutFileWriter().Entry("bit.bmp").Entry("bit.bmp").Entry("bit.bmp").Entry("bit.bmp").Write(folder +
                                                                                                     "kaban_bar.txt");
        for (const char* tab : {"kbtn_all.txt", "kbtn_nor.txt", "kbtn_eff.txt", "kbtn_fus.txt", "kbtn_mag.txt",
                                "kbtn_trp.txt", "kbtn_rit.txt", "kbtn_win.txt"})
            LayoutFileWriter().Entry("bit.bmp").Entry("bit.bmp").Entry("bit.bmp").Write(folder + tab);
        // White dashes; the first column is the key colour that a loaded picture takes.
        TestSupport::WriteKeyedPicture(folder + "dash_h.bmp", 800, 3, 1, 0xFFFFFF, 0xFF00FF);
        TestSupport::WriteKeyedPicture(folder + "dash_v.bmp", 3, 800, 1, 0xFFFFFF, 0xFF00FF);
        LayoutFileWriter().Entry("dash_h.bmp").Entry("dash_v.bmp").Write(folder + "line.txt");
    }

    // The save world with `copies` of each card from 1 to `owned`, and the deck of the lists
    // written as "deck.vdc".
    void World(int owned, const std::vector<uint16_t>& main, const std::vector<uint16_t>& side = {},
               const std::vector<uint16_t>& extra = {}, int copies = 3)
    {
        world = std::make_unique<TestSupport::ListSaveWorld>(cards, dir.Path());
        for (int c = 1; c <= owned; ++c)
            GlobalSaveBlock().CardOwn[c] = static_cast<uint16_t>(copies);
        ClearDeck();
        for (uint16_t c : main)
            AddToMainList(c);
        for (uint16_t c : side)
            AddToSideList(c);
        for (uint16_t c : extra)
            AddToExtraList(c);
        RebuildDeckMarks();
        ASSERT_EQ(world->record.WriteFile(kDeckFileOwn, kPlayerDeckPath), 0);
        ASSERT_EQ(world->StoreNow(), 0);
    }
    // Cards 1..n/3 three times each, then what is left of n from the next card.
    static std::vector<uint16_t> Threes(int n)
    {
        std::vector<uint16_t> out;
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<uint16_t>(i / 3 + 1));
        return out;
    }

    DuelSceneShell Shell() { return DuelSceneShell{&stage, &actions, &mouse, &cursor}; }
    CDeckEditScene& OpenEdit()
    {
        edit = std::make_unique<CDeckEditScene>(Shell());
        edit->manager = &manager;
        edit->Enter();
        current = edit.get();
        Step(2);
        return *edit;
    }
    CDeckSwapScene& OpenSwap()
    {
        swap = std::make_unique<CDeckSwapScene>(Shell());
        swap->manager = &manager;
        swap->Enter();
        current = swap.get();
        Step(2);
        return *swap;
    }
    CDeckEditor& Editor() { return edit ? edit->editor : swap->editor; }
    CDialogManager& Dialogs() { return edit ? edit->dialogs : swap->dialogs; }

    // The one open dialog is the notice of a mode (1 the deck may not leave, 5 the stored deck
    // breaks the rules), or the file dialog of a mode.
    void ExpectOneNotice(int32_t mode)
    {
        ASSERT_EQ(Dialogs().Count(), 1u);
        const auto* notice = dynamic_cast<const CNoticeDialog*>(Dialogs().At(0));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->mode, mode);
    }
    void ExpectOneFileDialog(int32_t mode)
    {
        ASSERT_EQ(Dialogs().Count(), 1u);
        const auto* file = dynamic_cast<const CFileDialog*>(Dialogs().At(0));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->mode, mode);
    }
    // Closes the open dialogs one a frame, as their buttons would; fails the test, at the
    // caller's line, when they do not run out.
    void CloseDialogs(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        for (int closed = 0; current && Dialogs().Count() != 0; ++closed) {
            if (closed == kMostDialogs) {
                ADD_FAILURE_AT(file, line)
                    << Dialogs().Count() << " dialog(s) still open after " << kMostDialogs << " were closed";
                return;
            }
            Dialogs().At(0)->state = CDialog::kClosed;
            Step();
        }
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            current->Frame(&screen);
        }
    }
    // Frames until no card moves (at most a second).
    void Settle()
    {
        for (int i = 0; i < 60; ++i) {
            Step();
            if (!Editor().moving && Editor().animationState == 0 && !AnyMoving())
                return;
        }
    }
    bool AnyMoving()
    {
        for (int32_t list = 0; list < kDeckEditorLists; ++list)
            for (const auto& s : Editor().Sprites(list))
                if (s->IsMoving())
                    return true;
        return false;
    }
    void Run() { current->Frame(&screen); }
    void Point(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        Run();
    }
    void Click(int32_t x, int32_t y)
    {
        Point(x, y);
        LeftDown();
        Run();
        LeftUp();
        Run();
    }
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        Point(x0, y0);
        LeftDown();
        Run();
        Point((x0 + x1) / 2, (y0 + y1) / 2);
        Point(x1, y1);
        LeftUp();
        Run();
        Settle();
    }
    // A frame with the key down, then its frame up.
    void Tap(uint8_t code)
    {
        Key(code);
        Run();
        Step();
    }
    void ClickBack() { Click(kBackX + Folder::kButtonWidth / 2 + 5, kButtonY + Folder::kButtonHeight / 2); }

    // Where sprite k of a list stands.
    std::pair<int32_t, int32_t> SpriteAt(int32_t list, std::size_t k)
    {
        const auto& s = Editor().Sprites(list).at(k);
        return {s->x, s->y};
    }
    void ClickSprite(int32_t list, std::size_t k)
    {
        const auto [x, y] = SpriteAt(list, k);
        Click(x, y);
    }
    // A collection row, inside the part of its card the row shows.
    static std::pair<int32_t, int32_t> RowPoint(int32_t row) { return {700 + TrunkView::PanelOffset, 60 + 55 * row}; }
    std::vector<uint32_t> Cards(int32_t list)
    {
        std::vector<uint32_t> out;
        for (const auto& s : Editor().Sprites(list))
            out.push_back(static_cast<uint32_t>(s->card));
        return out;
    }
    std::vector<int32_t> Marks(int32_t list)
    {
        std::vector<int32_t> out;
        for (const auto& s : Editor().Sprites(list))
            out.push_back(s->mark);
        return out;
    }
    std::string DeckFile() const { return dir.Path() + "/deck.vdc"; }
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The card database the save world writes; a test may give cards properties first.
    TestSupport::CardDbContent cards = TestSupport::ListCards(kCards, 0);
    std::unique_ptr<CDeckEditScene> edit;
    std::unique_ptr<CDeckSwapScene> swap;
    CScene* current = nullptr;
};
