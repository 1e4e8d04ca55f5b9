#pragma once
#include <cstdint>
#include <string>

#include "gfx/surface.h"
#include "screens/duel/card_detail_panel.h"
#include "ui/picture_list.h"
#include "ui/widgets/scroll_bar.h"

// The card list's text bar, drawn from a list of its own: the track (entry 0, whose level packs
// the geometry as TTAAKKLLL), the thumb in entries 1-3 and the arrows in 4-6 and 7-9 (normal,
// pointed at, pressed); every other entry's level is an x * 1000 + y offset taken off its place.
class CListScrollBar : public CPictureScrollBar {
public:
    enum Picture : int32_t { kTrack = 0, kThumb = 1, kUpArrow = 4, kDownArrow = 7 };
    static constexpr int32_t kPage = 19;

    explicit CListScrollBar(const WidgetInput& input);

    // Loads "data/J/" + path and takes the geometry from the track's level.
    void Load(const std::string& path);
    int Draw(CCanvas* target) override;

private:
    // The picture of a part in its state: first, + 1 pointed at, + 2 pressed.
    int32_t StatePicture(int32_t first, int32_t part) const;
    int DrawAt(CCanvas* target, int32_t picture, int32_t along);
};

// The card list's text panel: the card's full face in the panel's own picture, the text below
// it and the bar beside it.
class CListDetailPanel : public CCardDetailPanel {
public:
    static constexpr char kListName[] = "list/list_detail.txt";
    // Entry 0 the panel picture (its level: where the full face goes), entry 1 the stats backing.
    enum Picture : int32_t { kPanel = 0, kStatsBacking = 1 };
    static constexpr int32_t kBarX = 191;
    static constexpr int32_t kBarY = 391;
    static constexpr int32_t kStatsBackingX = 11;

    // barName: the bar's list below "list/".
    CListDetailPanel(const WidgetInput& input, const std::string& barName);
    ~CListDetailPanel() override;

    // The panel picture, with the shown card's full face put in when the card changed.
    void DrawBackground(CCanvas* canvas) override;
    void DrawStatsBacking(CCanvas* canvas, int32_t y) override;

    CListScrollBar& Bar() { return bar_; }
    CSurface& Composed() { return composed_; }
    // The card whose face the panel picture holds, -1 before the first.
    int32_t FaceCard() const { return faceCard_; }

private:
    CFolderPictureList pictures_;
    CListScrollBar bar_;
    CSurface composed_;
    int32_t faceCard_ = -1;
};
