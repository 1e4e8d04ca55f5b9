#pragma once
#include <cstdint>
#include <memory>

#include "app/task.h"
#include "gfx/surface.h"
#include "screens/deck/deck_editor.h"
#include "screens/deck/picture_font_label.h"
#include "ui/picture_list.h"
#include "ui/text/text_style.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/scroll_bar.h"

// The collection rows' scroll bar: the wheel over the deck area moves it by a row; it keeps
// still while cards move, the lists are replaced or a card is held.
class CTrunkScrollBar : public CPictureScrollBar {
public:
    static constexpr int32_t kX = 775, kY = 50, kTrackLength = 466, kPage = 5;

    explicit CTrunkScrollBar(const WidgetInput& input);
    void Update() override;
    int Draw(CCanvas* target) override { return DrawParts(target); }

    const CDeckEditor* editor = nullptr;
    int32_t wheel = 0; // notches of this frame, away from the user positive

private:
    WidgetInput input_;
};

// What a collection row shows besides its card, composed into the panel's picture: the name,
// ATK and DEF, the attribute and type (or spell/trap kind) icons and the level.
struct TrunkRowLabels {
    TrunkRowLabels();

    CTextSurface name;
    CGlyphLabel attack, defense, attribute, type, level;
    uint8_t shown = 0;   // the row has a card
    uint8_t monster = 0; // frame kinds below 7: ATK, DEF and the level go with it
    uint8_t typeShown = 0;
};

// The collection at the right edge: ten rows of the editor's collection sprites with their
// free counts and limits, the scroll bar past ten rows, the seven filter tabs and the sort
// label, sliding out by 100 pixels and back.
class CTrunkPanel : public CTask, public IDeckTrunkPanel {
public:
    static constexpr int32_t kPriority = 2000;
    static constexpr int32_t kTabs = 7;
    static constexpr int32_t kSlideStep = 25;
    static constexpr int32_t kOpen = 256;
    static constexpr SoundHandle kToggleSound = 0x10000010;
    static constexpr int32_t kTabKind[kTabs] = {-1, 0, 1, 2, 7, 8, 3};
    static constexpr int32_t kTabX[kTabs] = {628, 653, 678, 703, 653, 678, 703};
    static constexpr int32_t kTabY[kTabs] = {9, 9, 9, 9, 21, 21, 21};
    static constexpr int32_t kPopFull = 128;
    static constexpr int32_t kPopStep = 16;
    static constexpr ColorRef kNameColour = 0x47DAFF;
    static constexpr ColorRef kBannedNameColour = 0xF4; // a card the deck may not hold
    enum Direction : int32_t { kStill = 0, kOpening = 1, kClosing = 2 };

    CTrunkPanel(CDeckEditor& editor, const WidgetInput& input);
    ~CTrunkPanel() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;

    void Toggle() override;
    bool ToggleCentre(int32_t& x, int32_t& y) override;
    bool TabCentre(int32_t tab, int32_t& x, int32_t& y) override;
    bool ScrollRange(int32_t& low, int32_t& high) const override;

    // A tab's frame kind shown, cycling the sort key on a repeated click.
    void SetFilter(int32_t kind, bool cycle);
    void SetRowCount(int32_t row, int32_t count);
    // With lookUp, the editor's collection selection becomes the shown row of its card again
    // (none when the filter hides it); then the hover and the held card follow it.
    void FindSelectionRow(bool lookUp);
    // The visible row of the selected collection card becomes the hovered one (and the held
    // one while the editor holds a card); neither stays when the selection is scrolled away.
    void RefreshHover();
    // One frame of the slide: the panel offset and where the buttons stand.
    void Slide();

    int32_t direction = kStill;
    int32_t slide = 0; // 0 closed .. 256 open
    uint8_t toggled = 0;
    int32_t currentFilter = -1;
    int32_t currentKey = 1;
    CTrunkScrollBar bar;
    CImageButton tabs[kTabs];
    CImageButton toggleButton;
    CGlyphLabel freeCounts[kTrunkRows];
    CGlyphLabel limits[kTrunkRows];
    CGlyphLabel sortLabel;
    CGlyphLabel filterLabel;
    int32_t pop = 0; // the filter label's size, 0 hidden .. 128 whole
    TrunkRowLabels rowLabels[kTrunkRows];

private:
    void UpdateButtons();
    void UpdateRows();
    // The labels of every visible row from the card it shows.
    void RefreshRowLabels();
    void SetRowLabels(TrunkRowLabels& row, uint32_t card);
    // The filter label shrinks away while the pointer is over the tabs.
    void Pop();
    void Compose();
    void ComposeRow(int32_t r, bool open);
    // A label's picture into the panel's picture.
    void Put(CGlyphLabel& label, int32_t x, int32_t y);

    CDeckEditor& editor_;
    WidgetInput input_;
    CFolderPictureList pictures_;
    CSurface panel_;
    int32_t composedOpen_ = -1;
    int32_t composedScroll_ = -1;
};
