#pragma once
#include <cstdint>
#include <vector>

#include "game/scene.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/duel_scene.h"
#include "screens/list_scene_panel.h"
#include "ui/number_font.h"
#include "ui/picture_list.h"

class CSurface;

// Writes the looked-at marks of the collection in memory into the shared save file: under the
// save lock the file is reloaded and only the marks are added, so that whatever another
// program stored meanwhile is kept. The store's result (0 written).
int MergeCardMarks();

// The card list: every card of the edition (or of every edition up to it) in pages of 50 mini
// faces, owned cards face up and the others as the blank card, with the text of the card
// pointed at, a page turn card by card, the owned count alternating with the owned share and a
// blinking mark on cards not yet looked at. Leaving merges the marks and returns to the title
// menu.
class CListScene : public CScene {
public:
    // Entries of "list/list_scene.txt".
    enum Picture : int32_t {
        kBackground = 0,
        kBack = 1, // + 1 highlighted
        kPageDigits = 3,
        kPageCountPlace = 4,
        kPreviousArrow = 5, // + 1 pressed
        kNextArrow = 7,     // + 1 pressed
        kSelectionFrame = 9,
        kNewMark = 10,
        kCountDigits = 11,
        kCountSigns = 12,
        kThisEdition = 13, // + 1 highlighted, + 2 selected
        kAllEditions = 16, // + 1 highlighted, + 2 selected
        kBlinkFrames = 19,
    };
    // What the pointer or the keyboard is on: a grid cell 0..49, or one of these.
    enum Selection : int32_t {
        kNone = -9,
        kThisEditionButton = -3,
        kAllEditionsButton = -2,
        kBackButton = -1,
        kPreviousPage = 50,
        kNextPage = 51,
    };
    static constexpr char kListName[] = "list/list_scene.txt";
    static constexpr char kBarListName[] = "list_bar.txt";
    static constexpr int32_t kColumns = 10;
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kPageCards = kColumns * kRows;
    static constexpr int32_t kColumnPitch = 55;
    static constexpr int32_t kRowPitch = 87;
    static constexpr int32_t kTurnStart = 256;
    static constexpr int32_t kTurnStep = 8;
    static constexpr int32_t kOpened = 256;
    static constexpr int32_t kStillFrames = 4;
    static constexpr int32_t kTransitionEffect = 19;
    static constexpr int32_t kTransitionStep = 16;
    static constexpr uint32_t kMusic = 0x20000003;
    static constexpr int32_t kMusicFade = 15;

    explicit CListScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CListScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    // The grid cell's progress through the current turn, 0..64 (32 and on the new page).
    static int32_t CellProgress(int32_t turn, bool forwards, int32_t column, int32_t row);

    const std::vector<int32_t>& Cards() const { return cards_; }
    int32_t CardCount() const { return cardCount_; }
    int32_t OwnedCount() const { return ownedCount_; }
    int32_t PageCount() const { return pageCount_; }
    int32_t Page() const { return page_; }
    int32_t PreviousPage() const { return previousPage_; }
    int32_t Turn() const { return turn_; }
    int32_t CurrentSelection() const { return selection_; }
    bool AllEditions() const { return allEditions_ != 0; }
    bool HasEarlierCards() const { return hasEarlierCards_ != 0; }
    bool HasLeft() const { return left_ != 0; }
    uint32_t BlinkCounter() const { return blinkCounter_; }
    CListDetailPanel& Panel() { return panel_; }
    CFolderPictureList& Pictures() { return pictures_; }
    // The card a cell of a page shows: the card index, 0 (the blank card) for one not owned,
    // -1 for a cell past the list or of page -1.
    int32_t CellCard(int32_t page, int32_t cell) const;
    // The centre of a selection's place on the screen.
    Point SelectionCentre(int32_t selection) const;

private:
    void BuildList();
    void StartTurn(int32_t page, bool forwards);
    void HitTest();
    void Navigate();
    void Activate();
    void Leave(CCanvas* surface);
    Rect EntryRect(int32_t entry);
    int32_t KeyTarget(int32_t action) const;

    void DrawScreen(CCanvas* canvas);
    void DrawEditionButtons(CCanvas* canvas);
    void DrawBackground(CCanvas* canvas);
    void DrawArrowsAndPages(CCanvas* canvas);
    void DrawGrid(CCanvas* canvas);
    void DrawCell(CSurface* surface, int32_t cell, int32_t e);
    void DrawNewMark(CCanvas* canvas, int32_t cellX, int32_t cellY);
    void DrawCounts(CCanvas* canvas);
    void DrawEntry(CCanvas* canvas, int32_t entry);
    // Part k (0 separator, 1 point, 2 percent) of entry 12 with its right edge at x; the x of
    // its left edge.
    int32_t DrawSign(CSurface* surface, int32_t part, int32_t x, int32_t y, int32_t digitHeight);

    DuelSceneShell shell_;
    CardFaceListsRef faces_;
    CListDetailPanel panel_;
    CNumberFont digits_{10};
    CFolderPictureList pictures_;
    uint32_t blinkCounter_ = 0;
    int32_t opening_ = 0;
    int32_t stillCounter_ = 0;
    int32_t lastX_ = -1;
    int32_t lastY_ = -1;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
    int32_t page_ = -1;
    int32_t previousPage_ = -1;
    int32_t selection_ = kNone;
    int32_t cardCount_ = 0;
    int32_t ownedCount_ = 0;
    int32_t pageCount_ = 0;
    uint8_t allEditions_ = 0;
    uint8_t hasEarlierCards_ = 0;
    int32_t turn_ = 0;
    std::vector<int32_t> cards_;
    uint8_t leaving_ = 0;
    uint8_t left_ = 0;
};
