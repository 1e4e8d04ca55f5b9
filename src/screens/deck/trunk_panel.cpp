#include "screens/deck/trunk_panel.h"

#include <algorithm>

#include "app/game_mouse.h"
#include "app/language.h"
#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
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
constexpr int32_t kFreeCountFont = 2, kLimitFont = 14, kSortFont = 11, kFilterFont = 10;
constexpr int32_t kStatsFont = 5, kLevelFont = 6, kAttributeFont = 7, kTypeFont = 8, kSubKindFont = 9;
constexpr int32_t kLimitGlyphWidth = 16, kSortGlyphWidth = 22, kFilterGlyphWidth = 89;
constexpr int32_t kIconGlyphWidth = 16, kLevelGlyphWidth = 11;
constexpr int32_t kFilterPriority = 2002;
constexpr int32_t kNameSize = 14, kNameWeight = 700;
constexpr int32_t kFirstNonMonsterKind = 7;
// The filter label's glyph is the index of the tab that shows the kind.
constexpr int32_t kSeparatorPicture = 4, kStarPicture = 5;
// Where a row's decorations stand in the panel's picture, row 0; each row is 55 further down.
constexpr int32_t kClosedStatsX = 54, kClosedAttackY = 51, kClosedDefenseY = 67;
constexpr int32_t kNameX = 52, kNameY = 48;
constexpr int32_t kOpenAttackX = 51, kOpenStatsY = 67, kSeparatorX = 75, kOpenDefenseX = 81;
constexpr int32_t kStarX = 151, kStarY = 66;
constexpr int32_t kAttributeX = 113, kTypeX = 129, kIconY = 66;
constexpr int32_t kLevelX = 169, kLevelY = 70;
// The pointer over the tabs, when the panel is open: x strictly between these plus 100 - o.
constexpr int32_t kPopTop = 34, kPopLeft = 620, kPopRight = 730;
constexpr int32_t kFullCopies = 3;
constexpr char kTabFiles[CTrunkPanel::kTabs][24] = {"deck_c/kbtn_all.txt", "deck_c/kbtn_nor.txt", "deck_c/kbtn_eff.txt",
                                                    "deck_c/kbtn_fus.txt", "deck_c/kbtn_mag.txt", "deck_c/kbtn_trp.txt",
                                                    "deck_c/kbtn_rit.txt"};
// The wheel acts only over the deck area and the rows.
constexpr int32_t kWheelLeft = 222, kWheelRight = 775, kWheelTop = 50, kWheelBottom = 557;

int32_t FilterGlyph(int32_t kind)
{
    for (int32_t i = 0; i < CTrunkPanel::kTabs; ++i)
        if (CTrunkPanel::kTabKind[i] == kind)
            return i;
    return 0;
}

} // namespace

TrunkRowLabels::TrunkRowLabels()
{
    // The panel composes these into its picture; the task passes leave them alone.
    for (CGlyphLabel* label : {&attack, &defense, &attribute, &type, &level})
        label->enabled = 0;
    attack.SetFont(kStatsFont, 0);
    defense.SetFont(kStatsFont, 0);
    attribute.SetFont(kAttributeFont, kIconGlyphWidth);
    type.SetFont(kTypeFont, kIconGlyphWidth);
    level.SetFont(kLevelFont, kLevelGlyphWidth);
    CTextStyle& style = name.Style();
    style.SetFace(LanguageVariant(0));
    style.SetSize(kNameSize);
    style.SetWeight(kNameWeight);
    style.SetBackColour(kNoColor);
}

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
    : CTask(1), bar(input), sortLabel(input), filterLabel(input), editor_(editor), input_(input)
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
    filterLabel.SetFont(kFilterFont, kFilterGlyphWidth);
    filterLabel.priority = kFilterPriority;
    filterLabel.scaledDraw = 1;
    filterLabel.keyedDraw = 1;
    filterLabel.SetGlyph(FilterGlyph(currentFilter));
    filterLabel.visible = 0;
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
    filterLabel.SetGlyph(FilterGlyph(kind));
    editor_.ScrollTrunkTo(0);
    bar.value = 0;
    editor_.RefreshTrunkRows();
    FindSelectionRow(true);
}

void CTrunkPanel::FindSelectionRow(bool lookUp)
{
    CDeckEditor& e = editor_;
    // Only a collection selection names a row; a deck list's stays as it is.
    if (lookUp && e.selectionList == kTrunkList) {
        e.selectionIndex = -1;
        e.selectionList = -1;
        const CardTallyVector& shown = e.ShownTallies(kTrunkList);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (static_cast<int32_t>(shown[i]->card) == e.selectionCard) {
                e.selectionIndex = static_cast<int32_t>(i);
                e.selectionList = kTrunkList;
                break;
            }
    }
    const CDeckCardSprite* hovered = DeckSprites::Hovered;
    if ((hovered && hovered->list == kTrunkList) || (!hovered && e.selectionIndex >= 0))
        RefreshHover();
}

void CTrunkPanel::RefreshHover()
{
    CDeckEditor& e = editor_;
    if (e.selectionList != kTrunkList)
        return;
    const DeckSpriteVector& rows = e.sprites[kTrunkList];
    const int32_t row = e.selectionIndex - TrunkView::ScrollPosition;
    const auto shown = static_cast<int32_t>(e.ShownTallies(kTrunkList).size());
    if (e.selectionIndex >= 0 && e.selectionIndex < shown && row >= 0 && row < kTrunkRows &&
        static_cast<std::size_t>(row) < rows.size()) {
        CDeckCardSprite* sprite = rows[static_cast<std::size_t>(row)].Get();
        DeckSprites::Hovered = sprite;
        DeckSprites::HoverHighlight = 1;
        if (e.heldSprite) {
            e.heldSprite = sprite;
            DeckSprites::Held = sprite;
        }
        return;
    }
    DeckSprites::Hovered = nullptr;
    e.heldSprite = nullptr;
    DeckSprites::Held = nullptr;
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
    filterLabel.x = 733 - o;
    filterLabel.y = v - 27;
}

void CTrunkPanel::Pop()
{
    int32_t px = 0, py = 0;
    if (input_.mouse)
        input_.mouse->GetPosition(px, py);
    const int32_t shift = kSlideWidth + TrunkView::PanelOffset;
    const bool overTabs = py <= kPopTop && px > kPopLeft + shift && px < kPopRight + shift;
    pop = std::clamp(pop + (overTabs ? -kPopStep : kPopStep), 0, kPopFull);
    filterLabel.visible = pop != 0 ? 1 : 0;
    // Sine of the pop value: whole at 128, a point at 0.
    filterLabel.scaledWidth = filterLabel.scaledHeight = Sin512(pop);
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

void CTrunkPanel::SetRowLabels(TrunkRowLabels& row, uint32_t card)
{
    row.shown = 1;
    CTextStyle& style = row.name.Style();
    style.SetText(CardNameFromIndex(card));
    style.SetColour(MaxCopiesInDeck(static_cast<uint16_t>(card)) == 0 ? kBannedNameColour : kNameColour);
    row.name.Render();
    row.attack.SetText("%4d", CardAttack(card));
    row.defense.SetText("%4d", CardDefense(card));
    row.attribute.SetGlyph(CardAttribute(card) - 1);
    row.monster = CardFrameKind(card) < kFirstNonMonsterKind ? 1 : 0;
    row.typeShown = 0;
    if (IsMonsterCard(card)) {
        row.type.SetFont(kTypeFont, kIconGlyphWidth);
        row.type.SetGlyph(CardTypeOf(card) - 1);
        row.level.SetGlyph(CardLevel(card) - 1);
        row.typeShown = 1;
    } else if (const int32_t kind = CardMagicKind(card); kind > 0) {
        row.type.SetFont(kSubKindFont, kIconGlyphWidth);
        row.type.SetGlyph(kind - 1);
        row.typeShown = 1;
    }
}

void CTrunkPanel::RefreshRowLabels()
{
    if (TrunkView::SelectionRefresh)
        FindSelectionRow(editor_.heldSprite != nullptr);
    const CardTallyVector& shown = editor_.ShownTallies(kTrunkList);
    for (int32_t r = 0; r < kTrunkRows; ++r) {
        const auto t = static_cast<std::size_t>(TrunkView::ScrollPosition + r);
        if (t < shown.size())
            SetRowLabels(rowLabels[r], shown[t]->card);
        else
            rowLabels[r].shown = 0;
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
    Pop();
    const auto shownRows = static_cast<int32_t>(editor_.ShownTallies(kTrunkList).size());
    const uint8_t barShown = shownRows > kTrunkRows ? 1 : 0;
    if (barShown != bar.shown)
        bar.grab = -1;
    bar.shown = barShown;
    bar.minimum = 0;
    bar.maximum = std::max(shownRows - kTrunkRows, 0);
    if (!barShown) {
        bar.value = 0;
    } else {
        // A scroll from the keyboard focus, the search or a filter moves the bar too.
        bar.value = std::clamp(TrunkView::ScrollPosition, bar.minimum, bar.maximum);
        if (!editor_.DialogOpen() && !DeckSprites::Dragging) {
            if (input_.mouse)
                bar.wheel = input_.mouse->WheelDelta();
            bar.Update();
        }
    }
    if (bar.value != TrunkView::ScrollPosition) {
        TrunkView::ScrollPosition = bar.value;
        TrunkView::RowRefresh = 1;
    }
    editor_.RefreshTrunkRows();
    const bool rowsChanged = TrunkView::ScrollPosition != composedScroll_ || TrunkView::RowRefresh;
    if (rowsChanged)
        RefreshRowLabels();
    UpdateRows();
    const int32_t open = slide != 0 ? 1 : 0;
    if (open != composedOpen_ || rowsChanged)
        Compose();
}

void CTrunkPanel::Put(CGlyphLabel& label, int32_t x, int32_t y)
{
    panel_.BltKeyed(&label.Picture(), x, y, nullptr, nullptr, nullptr);
}

void CTrunkPanel::ComposeRow(int32_t r, bool open)
{
    TrunkRowLabels& row = rowLabels[r];
    if (!row.shown)
        return;
    const int32_t dy = kRowPitch * r;
    if (!open) {
        if (row.monster) {
            Put(row.attack, kClosedStatsX, kClosedAttackY + dy);
            Put(row.defense, kClosedStatsX, kClosedDefenseY + dy);
        }
    } else {
        panel_.BltKeyed(&row.name, kNameX, kNameY + dy, nullptr, nullptr, nullptr);
        if (row.monster) {
            Put(row.attack, kOpenAttackX, kOpenStatsY + dy);
            DrawListPicture(&panel_, pictures_, kSeparatorPicture, kSeparatorX, kOpenStatsY + dy);
            Put(row.defense, kOpenDefenseX, kOpenStatsY + dy);
            DrawListPicture(&panel_, pictures_, kStarPicture, kStarX, kStarY + dy);
            Put(row.level, kLevelX, kLevelY + dy);
        }
    }
    Put(row.attribute, kAttributeX, kIconY + dy);
    if (row.typeShown)
        Put(row.type, kTypeX, kIconY + dy);
}

void CTrunkPanel::Compose()
{
    panel_.SetFillColor(MakeColorRef(85, 255, 0));
    panel_.Fill(nullptr);
    if (pictures_.GetCount() > 0)
        if (CSurface* base = pictures_.GetPicture(0))
            panel_.Blt(base, 0, 0, nullptr, nullptr, nullptr);
    composedOpen_ = slide != 0 ? 1 : 0;
    for (int32_t r = 0; r < kTrunkRows; ++r)
        ComposeRow(r, composedOpen_ != 0);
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
