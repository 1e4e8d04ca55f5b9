#pragma once
#include <cstdint>
#include <functional>

#include "gfx/surface.h"
#include "screens/duel/card_detail_panel.h"
#include "ui/picture_list.h"
#include "ui/widgets/scroll_bar.h"

// The text panel's bar in the deck screens: its track is part of the panel's background, so
// it draws only the pressed arrows and the thumb.
class CDeckDetailScrollBar : public CPictureScrollBar {
public:
    static constexpr char kListName[] = "deck_c/detail_bar.txt";
    static constexpr int32_t kX = 191;
    static constexpr int32_t kY = 391;
    static constexpr int32_t kTrackLength = 110;
    static constexpr int32_t kPage = 19;

    explicit CDeckDetailScrollBar(const WidgetInput& input);

    int Draw(CCanvas* target) override { return DrawParts(target); }
};

// The text rectangle and colours of the deck screens' text panel; the card list's panel stands
// in the same left column and takes them too.
void ApplyDeckPanelLook(CCardDetailPanel& panel);

// The card text panel of the deck construction (page 0) and deck swap (page 1) screens: the
// large picture of the card last pointed at, turning over when the card changes, with the
// card's text below it.
class CDeckDetailPanel : public CCardDetailPanel {
public:
    static constexpr int32_t kPictureWidth = 217;
    static constexpr int32_t kPictureHeight = 600;
    static constexpr int32_t kFaceX = 7;
    static constexpr int32_t kFaceY = 89;
    static constexpr int32_t kStatsBackingX = 11;
    // The wheel scrolls the text while the pointer is left of this.
    static constexpr int32_t kWheelRight = 224;
    static constexpr int32_t kTurnStep = 16;
    static constexpr int32_t kHalfTurn = 256;
    static constexpr int32_t kComposed = -1;

    enum TurnState : int32_t {
        kNoCardYet = 0,
        kTurningUp = 1,
        kShown = 2,
        kTurningDown = 3,
        kDone = 4,
    };
    enum Picture : int32_t { kBackground = 0, kStatsBacking = 1 };

    explicit CDeckDetailPanel(const WidgetInput& input = {});
    ~CDeckDetailPanel() override;

    // 0 deck construction, 1 deck swap: the page's pictures and the panel's colours.
    void SetPage(int32_t page);
    // The wheel over the panel, then a turn when the card shown is about to change.
    void Update() override;
    void DrawBackground(CCanvas* canvas) override;
    void DrawStatsBacking(CCanvas* canvas, int32_t y) override;
    // The card the panel shows next, its text from the top.
    void SetCard(int32_t card) override;

    int32_t Page() const { return page_; }
    int32_t TurnCounter() const { return turnCounter_; }
    TurnState Turn() const { return turnState_; }
    int32_t PictureCard() const { return pictureCard_; }
    CDeckDetailScrollBar& Bar() { return bar_; }
    CFolderPictureList& Pictures() { return pictures_; }

    // Whether the deck editor holds a card: the wheel then scrolls the text wherever the
    // pointer is. Unset, it never does.
    std::function<bool()> editorHoldsCard;

private:
    // From a shown card the picture turns back down, else up from the start of a turn (from
    // near its end for the first card).
    void StartTurn();
    // Past the middle of a turn the new card's picture takes the old one's place.
    void TakeRequestedPicture();
    CSurface* LargePicture(int32_t card) const;

    int32_t page_ = -1;
    int32_t turnCounter_ = 128;
    TurnState turnState_ = kNoCardYet;
    int32_t pictureCard_ = -1;
    CFolderPictureList pictures_;
    CSurface composed_;
    CDeckDetailScrollBar bar_;
};
