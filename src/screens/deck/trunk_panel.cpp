#include "screens/deck/trunk_panel.h"

#include <algorithm>

#include "app/game_mouse.h"
#include "save/deck_list.h"
#include "screens/duel/duel_effect.h"
#include "ui/base/resource_list.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kReleaseAll = 0x7FFFFFFF;
constexpr int32_t kPanelWidth = 230, kPanelHeight = 600;
constexpr int32_t kSlideWidth = 100;
constexpr int32_t kDropHeight = 40;
constexpr int32_t kRowPitch = 55;
constexpr int32_t kFreeCountFont = 2, kLimitFont = 14, kSortFont = 11;
constexpr int32_t kLimitGlyphWidth = 16, kSortGlyphWidth = 22;
constexpr int32_t kFullCopies = 3;
constexpr char kTabFiles[CTrunkPanel::kTabs][24] = {"deck_c/kbtn_all.txt", "deck_c/kbtn_nor.txt", "deck_c/kbtn_eff.txt",
                                                    "deck_c/kbtn_fus.txt", "deck_c/kbtn_mag.txt", "deck_c/kbtn_trp.txt",
                                                    "deck_c/kbtn_rit.txt"};
// The wheel acts only over the deck area and the rows.
constexpr int32_t kWheelLeft = 222, kWheelRight = 775, kWheelTop = 50, kWheelBottom = 557;

} // namespace

CTrunkScrollBar::CTrunkScrollBar(const WidgetInput& input) : CPictureScrollBar(input), input_(input)
{
    CResourceList::LoadFromData(pictures, "deck_c/kaban_bar.txt");
    int32_t w = 0, h = 0;
    PictureSizeOf(pictures.GetPicture(2), w, h);
    thickness = w;
    arrowLength = h;
    PictureSizeOf(pictures.GetPicture(0), w, h);
    thumbLength = h;
    trackLength = kTrackLength;
    page = kPage;
    SetPosition(kX, kY);
}

void CTrunkScrollBar::Update()
{
    if (editor && (editor->moving || editor->animationState != 0 || editor->heldSprite))
        return;
    int32_t px = 0, py = 0;
    if (input_.mouse)
        input_.mouse->GetPosition(px, py);
    if (shown && px > kWheelLeft && px < kWheelRight && py > kWheelTop && py < kWheelBottom) {
        if (wheel > 0)
            value = std::max(value - 1, minimum);
        else if (wheel < 0)
            value = std::min(value + 1, maximum);
    }
    wheel = 0;
    CPictureScrollBar::Update();
}

CTrunkPanel::CTrunkPanel(CDeckEditor& editor, const WidgetInput& input)
    : CTask(1), bar(input), sortLabel(input), editor_(editor), input_(input)
{
    priority = kPriority;
    // A new panel starts closed at the top, whatever the last one was left at.
    TrunkView::ScrollPosition = 0;
    TrunkView::PanelOffset = 0;
    bar.editor = &editor;
    CResourceList::LoadFromData(pictures_, "deck_c/kaban_list.txt");
    panel_.Create(kPanelWidth, kPanelHeight, false, false);
    panel_.SetColorKeyRgb(85, 255, 0);
    for (int32_t i = 0; i < kTabs; ++i) {
        ImageButton::Load(tabs[i], kTabFiles[i], input);
        tabs[i].priority = kPriority + 1;
    }
    ImageButton::Load(toggleButton, "deck_c/kbtn_win.txt", input);
    toggleButton.priority = kPriority + 1;
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        freeCounts[r].LoadFont("deck_c/font.txt");
        freeCounts[r].SetFont(kFreeCountFont, 0);
        freeCounts[r].priority = 2020;
        limits[r].SetFont(kLimitFont, kLimitGlyphWidth);
        limits[r].priority = 2020;
    }
    sortLabel.SetFont(kSortFont, kSortGlyphWidth);
    sortLabel.priority = kPriority + 1;
    sortLabel.buttonMode = 1;
    sortLabel.SetGlyph(currentKey - 1);
    editor.trunkPanel = this;
    Slide();
}

CTrunkPanel::~CTrunkPanel()
{
    if (editor_.trunkPanel == this)
        editor_.trunkPanel = nullptr;
    pictures_.ReleaseAllUpTo(kReleaseAll);
    TrunkView::PanelOffset = 0;
}

void CTrunkPanel::Toggle()
{
    direction = slide != 0 ? kClosing : kOpening;
    toggled = 1;
    DuelSoundLink::Play(kToggleSound);
}

bool CTrunkPanel::ToggleCentre(int32_t& x, int32_t& y)
{
    ImageButton::Centre(toggleButton, x, y);
    return true;
}

bool CTrunkPanel::TabCentre(int32_t tab, int32_t& x, int32_t& y)
{
    if (tab < 0 || tab >= kTabs)
        return false;
    ImageButton::Centre(tabs[tab], x, y);
    return true;
}

bool CTrunkPanel::ScrollRange(int32_t& low, int32_t& high) const
{
    low = bar.minimum;
    high = bar.maximum;
    return bar.shown != 0;
}

void CTrunkPanel::SetFilter(int32_t kind, bool cycle)
{
    const int32_t key = CDeckEditor::TrunkSortKeyFor(kind, cycle, currentFilter, currentKey);
    editor_.FilterAndSortTrunk(kind, key);
    currentFilter = kind;
    currentKey = key;
    sortLabel.SetGlyph(key - 1);
    editor_.ScrollTrunkTo(0);
    bar.value = 0;
    editor_.RefreshTrunkRows();
}

void CTrunkPanel::SetRowCount(int32_t row, int32_t count)
{
    if (row < 0 || row >= kTrunkRows)
        return;
    freeCounts[row].SetText("%2d", count);
    freeCounts[row].visible = count != 0 ? 1 : 0;
}

void CTrunkPanel::Slide()
{
    if (direction == kOpening) {
        slide += kSlideStep;
        if (slide > 255) {
            slide = kOpen;
            direction = kStill;
        }
    } else if (direction == kClosing) {
        if (slide - kSlideStep < 1) {
            slide = 0;
            direction = kStill;
        } else {
            slide -= kSlideStep;
        }
    }
    const int32_t o = std::min(slide, 128) * kSlideWidth / 128;
    const int32_t v = std::max(0, slide - 128) * kDropHeight / 128;
    TrunkView::PanelOffset = -o;
    toggleButton.SetPosition(688 - o, 8);
    for (int32_t i = 0; i < kTabs; ++i)
        tabs[i].SetPosition(kTabX[i] + kSlideWidth - o, kTabY[i] - kDropHeight + v);
    sortLabel.x = 834 - o;
    sortLabel.y = v - 31;
}

void CTrunkPanel::UpdateButtons()
{
    if (toggleButton.clicked) {
        toggleButton.clicked = 0;
        Toggle();
    }
    for (int32_t i = 0; i < kTabs; ++i)
        if (tabs[i].clicked) {
            tabs[i].clicked = 0;
            SetFilter(kTabKind[i], true);
            DuelSoundLink::Play(kDecideCue);
        }
    if (sortLabel.clicked) {
        sortLabel.clicked = 0;
        SetFilter(currentFilter, true);
        DuelSoundLink::Play(kDecideCue);
    }
}

void CTrunkPanel::UpdateRows()
{
    const DeckSpriteVector& rows = editor_.sprites[kTrunkList];
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const CDeckCardSprite* row = static_cast<std::size_t>(r) < rows.size() ? rows[r].Get() : nullptr;
        const bool shown = row && row->shown;
        SetRowCount(r, shown ? row->freeCount : 0);
        const int32_t copies = shown ? MaxCopiesInDeck(static_cast<uint16_t>(row->card)) : kFullCopies;
        limits[r].visible = copies != kFullCopies ? 1 : 0;
        if (copies != kFullCopies)
            limits[r].SetGlyph(std::clamp(copies, 0, 2));
        freeCounts[r].x = 706 + TrunkView::PanelOffset;
        freeCounts[r].y = 75 + kRowPitch * r;
        limits[r].x = 690 + TrunkView::PanelOffset;
        limits[r].y = 38 + kRowPitch * r;
    }
}

void CTrunkPanel::Update()
{
    const bool busy = editor_.moving || editor_.animationState != 0;
    if (!busy) {
        const uint8_t on = editor_.DialogOpen() ? 0 : 1;
        for (CImageButton& tab : tabs)
            tab.active = on;
        toggleButton.active = on;
        sortLabel.buttonEnabled = on;
        if (!on)
            return;
        UpdateButtons();
    }
    Slide();
    const auto shownRows = static_cast<int32_t>(editor_.ShownTallies(kTrunkList).size());
    const uint8_t barShown = shownRows > kTrunkRows ? 1 : 0;
    if (barShown != bar.shown)
        bar.grab = -1;
    bar.shown = barShown;
    bar.minimum = 0;
    bar.maximum = std::max(shownRows - kTrunkRows, 0);
    if (!barShown) {
        bar.value = 0;
    } else if (!editor_.DialogOpen() && !DeckSprites::Dragging) {
        if (input_.mouse)
            bar.wheel = input_.mouse->WheelDelta();
        if (bar.value != TrunkView::ScrollPosition && editor_.heldSprite == nullptr)
            bar.value = std::clamp(TrunkView::ScrollPosition, bar.minimum, bar.maximum);
        bar.Update();
    }
    if (bar.value != TrunkView::ScrollPosition) {
        TrunkView::ScrollPosition = bar.value;
        TrunkView::RowRefresh = 1;
    }
    editor_.RefreshTrunkRows();
    UpdateRows();
    if (slide != composedSlide_ || TrunkView::ScrollPosition != composedScroll_ || TrunkView::RowRefresh)
        Compose();
}

void CTrunkPanel::Compose()
{
    panel_.SetFillColor(MakeColorRef(85, 255, 0));
    panel_.Fill(nullptr);
    if (pictures_.GetCount() > 0)
        if (CSurface* base = pictures_.GetPicture(0))
            panel_.Blt(base, 0, 0, nullptr, nullptr, nullptr);
    composedSlide_ = slide;
    composedScroll_ = TrunkView::ScrollPosition;
    TrunkView::RowRefresh = 0;
    TrunkView::SelectionRefresh = 1;
}

void CTrunkPanel::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    DrawListPicture(canvas, pictures_, 6, 583, 0);
    DrawListPicture(canvas, pictures_, 7, 583, 597);
    const Rect part{0, 0, 189 - TrunkView::PanelOffset, kPanelHeight};
    canvas->BltKeyed(&panel_, 680 + TrunkView::PanelOffset, 0, &part, nullptr, nullptr);
    DrawListPicture(canvas, pictures_, 2, 620, std::max(slide - 128, 0) * 39 / 128 - 39);
    DrawListPicture(canvas, pictures_, 1, 767, 0);
    bar.Draw(canvas);
}
