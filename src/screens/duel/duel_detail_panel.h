#pragma once
#include <cstdint>

#include "screens/duel/card_detail_panel.h"
#include "ui/picture_list.h"
#include "ui/widgets/scroll_bar.h"

// The duel screen's card text panel: the card's full picture in the top-left corner of the
// screen, copied into the panel's background, with the text below it and a bar beside it.
class CDuelDetailPanel : public CCardDetailPanel {
public:
    static constexpr char kListName[] = "duel/detail/detail.txt";
    static constexpr int32_t kBackgroundEntry = 0;
    static constexpr int32_t kStatsBackingEntry = 1;
    static constexpr int32_t kScrollBarEntry = 2;
    // Where the card's full picture stands in the background.
    static constexpr int32_t kFaceX = 2;
    static constexpr int32_t kFaceY = 74;

    explicit CDuelDetailPanel(const WidgetInput& input = {});
    ~CDuelDetailPanel() override;

    // Scrolling, then the requested card's picture into the background while it is new.
    void Update() override;
    void DrawBackground(CCanvas* canvas) override;
    void DrawStatsBacking(CCanvas* canvas, int32_t y) override;

    CFolderPictureList& Pictures() { return pictures_; }
    CDetailScrollBar& Bar() { return bar_; }

private:
    CFolderPictureList pictures_;
    CDetailScrollBar bar_;
};
