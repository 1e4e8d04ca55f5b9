#pragma once
#include <cstdint>
#include <memory>

#include "app/task.h"
#include "gfx/surface.h"
#include "screens/deck/deck_editor.h"
#include "screens/deck/picture_font_label.h"
#include "ui/picture_list.h"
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

private:
    void UpdateButtons();
    void UpdateRows();
    void Compose();

    CDeckEditor& editor_;
    WidgetInput input_;
    CFolderPictureList pictures_;
    CSurface panel_;
    int32_t composedSlide_ = -1;
    int32_t composedScroll_ = -1;
};
