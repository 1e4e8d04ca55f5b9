#include <algorithm>

#include "app/action_map.h"
#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"

namespace {

constexpr int32_t kFocusAreas = 5;
constexpr int32_t kRepeatAfter = 12;
constexpr int32_t kRepeatReload = 9;
constexpr int32_t kRepeatCap = 255;
constexpr int32_t kTabs = 7;
constexpr int32_t kScreenButtons = 3;
constexpr int32_t kTrunkRowX = 711;
constexpr int32_t kTrunkRowY = 68;
constexpr int32_t kTrunkRowPitch = 55;
constexpr int32_t kTrunkPage = 5;
constexpr int32_t kStillAfterWarp = -6;

int32_t Wrap(int32_t value, int32_t count) { return ((value % count) + count) % count; }

} // namespace

void CDeckEditor::NextFocusArea()
{
    focus.area = (focus.area + 1) % kFocusAreas;
    if ((mode == 1 && focus.area == 2) || (TrunkView::PanelOffset == 0 && focus.area == 4))
        focus.area = 0;
}

void CDeckEditor::PrevFocusArea()
{
    focus.area = focus.area == 0 ? kFocusAreas - 1 : focus.area - 1;
    if (mode == 1 && focus.area >= 2)
        focus.area = 1;
    if (TrunkView::PanelOffset == 0 && focus.area == 4)
        focus.area = 3;
}

bool CDeckEditor::Fires(int32_t action) const { return ActionTriggered(action) || (repeatFlag && ActionHeld(action)); }

void CDeckEditor::KeyboardFocus()
{
    const bool shift = ActionHeld(kActionShift);
    bool changed = false;
    if (ActionTriggered(kActionHome)) {
        if (shift)
            PrevFocusArea();
        else
            NextFocusArea();
        focusDirection = shift ? -1 : 1;
        changed = true;
    }
    if (ActionTriggered(kActionButton10)) {
        NextFocusArea();
        focusDirection = 1;
        changed = true;
    } else if (ActionTriggered(kActionButton8)) {
        PrevFocusArea();
        focusDirection = -1;
        changed = true;
    }
    if (ActionTriggered(kActionMinus) && trunkPanel) {
        if (focus.area == 4)
            focus.area = 1;
        trunkPanel->Toggle();
    }
    repeatFlag = 0;
    keyRepeat = IdleFrames() == 0 ? std::min(keyRepeat + 1, kRepeatCap) : 0;
    if (keyRepeat > kRepeatAfter) {
        repeatFlag = 1;
        keyRepeat = kRepeatReload;
    }
    // An area with nothing to focus passes the step on in the direction of travel.
    for (int32_t tries = 0; tries < kFocusAreas; ++tries) {
        switch (focus.area) {
        case 0: FocusButtons(changed); return;
        case 1:
            if (FocusDeckList(changed, shift))
                return;
            if (focusDirection < 0)
                PrevFocusArea();
            else
                NextFocusArea();
            changed = true;
            continue;
        case 2: FocusTrunkRow(changed); return;
        case 3: FocusToggle(changed); return;
        default: FocusTab(changed); return;
        }
    }
}

void CDeckEditor::FocusButtons(bool changed)
{
    if (Fires(kActionRight) || Fires(kActionDown)) {
        focus.button = (focus.button + 1) % kScreenButtons;
        changed = true;
    } else if (Fires(kActionUp) || Fires(kActionLeft)) {
        focus.button = Wrap(focus.button - 1, kScreenButtons);
        changed = true;
    }
    int32_t x = 0, y = 0;
    if (changed && host && host->ButtonCentre(mode == 1 ? 2 : focus.button, x, y))
        MovePointerTo(x, y);
}

bool CDeckEditor::FocusDeckList(bool changed, bool shift)
{
    const int32_t oldList = focus.deckList;
    const int32_t oldIndex = focus.sprite;
    auto count = [this](int32_t list) { return static_cast<int32_t>(sprites[list].size()); };
    focus.deckList = std::clamp(focus.deckList, 0, 2);
    const int32_t columns = std::max(mainColumns, 1);
    if (count(focus.deckList) > 0) {
        const int32_t n = count(focus.deckList);
        if (Fires(kActionRight)) {
            focus.sprite = (focus.sprite + 1) % n;
            changed = true;
        } else if (Fires(kActionLeft)) {
            focus.sprite = Wrap(focus.sprite - 1, n);
            changed = true;
        } else if (Fires(kActionUp)) {
            focus.sprite -= columns;
            if (focus.sprite < 0) {
                int32_t list = focus.deckList;
                for (int32_t i = 0; i < 3; ++i) {
                    list = (list + 2) % 3;
                    if (count(list) > 0)
                        break;
                }
                focus.deckList = list;
                focus.sprite = 0;
            }
            changed = true;
        } else if (Fires(kActionDown)) {
            focus.sprite += columns;
            if (focus.sprite >= n) {
                int32_t list = focus.deckList;
                for (int32_t i = 0; i < 3; ++i) {
                    list = (list + 1) % 3;
                    if (count(list) > 0)
                        break;
                }
                focus.deckList = list;
                focus.sprite = 0;
            }
            changed = true;
        }
    }
    if (!changed)
        return true;
    for (int32_t i = 0; i < 3 && count(focus.deckList) == 0; ++i)
        focus.deckList = (focus.deckList + 1) % 3;
    if (count(focus.deckList) == 0)
        return false;
    // The lists may have shrunk since the cursor was set.
    focus.sprite = std::clamp(focus.sprite, 0, count(focus.deckList) - 1);
    if (shift && focus.deckList == oldList && oldIndex >= 0 && oldIndex < count(oldList) && oldIndex != focus.sprite)
        sprites[oldList][static_cast<std::size_t>(oldIndex)]->mark ^= 1;
    const CDeckCardSprite& s = *sprites[focus.deckList][static_cast<std::size_t>(focus.sprite)];
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    MovePointerTo(s.x - sizes.miniWidth / 2 + 2, s.y + sizes.miniHeight / 2 - 2);
    return true;
}

void CDeckEditor::FocusTrunkRow(bool changed)
{
    int32_t low = 0, high = 0;
    const bool bar = trunkPanel && trunkPanel->ScrollRange(low, high);
    int32_t scroll = TrunkView::ScrollPosition;
    if (Fires(kActionRight) || ActionTriggered(kActionPageDown)) {
        if (bar)
            scroll = std::min(scroll + kTrunkPage, high);
        changed = true;
    } else if (Fires(kActionLeft) || ActionTriggered(kActionPageUp)) {
        if (bar)
            scroll = std::max(scroll - kTrunkPage, low);
        changed = true;
    } else if (Fires(kActionDown)) {
        if (++focus.trunkRow >= kTrunkRows) {
            focus.trunkRow = kTrunkRows - 1;
            if (bar && scroll < high)
                ++scroll;
        }
        changed = true;
    } else if (Fires(kActionUp)) {
        if (--focus.trunkRow < 0) {
            focus.trunkRow = 0;
            if (bar && scroll > low)
                --scroll;
        }
        changed = true;
    }
    if (!changed)
        return;
    if (scroll != TrunkView::ScrollPosition)
        ScrollTrunkTo(scroll);
    MovePointerTo(kTrunkRowX + TrunkView::PanelOffset, kTrunkRowY + kTrunkRowPitch * focus.trunkRow);
    if (host)
        host->SetStillCounter(kStillAfterWarp);
}

void CDeckEditor::FocusToggle(bool changed)
{
    const bool any = ActionTriggered(kActionUp) || ActionTriggered(kActionDown) || ActionTriggered(kActionLeft) ||
                     ActionTriggered(kActionRight);
    int32_t x = 0, y = 0;
    if (!(any || changed) || !trunkPanel || !trunkPanel->ToggleCentre(x, y))
        return;
    MovePointerTo(x, y);
    if (host)
        host->SetStillCounter(kStillAfterWarp);
}

void CDeckEditor::FocusTab(bool changed)
{
    if (Fires(kActionRight) || Fires(kActionDown)) {
        focus.tab = (focus.tab + 1) % kTabs;
        changed = true;
    } else if (Fires(kActionUp) || Fires(kActionLeft)) {
        focus.tab = Wrap(focus.tab - 1, kTabs);
        changed = true;
    }
    int32_t x = 0, y = 0;
    if (!changed || !trunkPanel || !trunkPanel->TabCentre(focus.tab, x, y))
        return;
    MovePointerTo(x, y);
    if (host)
        host->SetStillCounter(kStillAfterWarp);
}
