#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "save/save_block.h"
#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"
#include "ui/widgets/dialog_manager.h"

namespace {

// Keyboard codes of the shortcut keys.
constexpr int32_t kKeyZ = 44;
constexpr int32_t kKeyY = 21;
constexpr int32_t kKeyA = 30;
constexpr int32_t kRefusedCursor = 13;
constexpr int32_t kTrunkPriorityBase = 2004;
constexpr int32_t kDeckAreaLeft = 217;
constexpr int32_t kTrunkAreaLeft = 680;
constexpr int32_t kMainAreaBottom = 390;
constexpr int32_t kSideAreaBottom = 500;
constexpr int32_t kBandPriority = 9999;
constexpr int32_t kBandRightEdge = 679;
constexpr int32_t kScreenBottom = 599;

} // namespace

DeckPointer CDeckEditor::ReadPointer() const
{
    DeckPointer p;
    PointerPosition(p.x, p.y);
    if (input_.mouse) {
        input_.mouse->GetPressed(p.leftPressed, p.rightPressed);
        input_.mouse->GetReleased(p.leftReleased, p.rightReleased);
    }
    return p;
}

bool CDeckEditor::ActionHeld(int32_t action) const { return input_.actions && input_.actions->IsDown(action); }

bool CDeckEditor::ActionTriggered(int32_t action) const
{
    return input_.actions && input_.actions->IsTriggered(action);
}

bool CDeckEditor::KeyTriggered(int32_t code) const
{
    if (!input_.actions || input_.actions->IsDisabled())
        return false;
    CInputDevice* keyboard = input_.actions->Device(0);
    return keyboard && keyboard->IsTriggered(code);
}

uint32_t CDeckEditor::IdleFrames() const
{
    const auto* map = dynamic_cast<const CDeviceActionMap*>(input_.actions);
    return map ? map->IdleFrames() : 1;
}

bool CDeckEditor::DialogOpen() const { return dialogs && dialogs->Count() != 0; }

void CDeckEditor::OpenSortDialog()
{
    if (!dialogs)
        return;
    if (CDialog* dialog = dialogs->OpenDialog(CDialogManager::kSort, kDialogX, kDialogY))
        sortDialog.Init(dialog, false);
}

int32_t CDeckEditor::HitArea(int32_t x, int32_t y) const
{
    const int32_t offset = mode == 1 ? 0 : TrunkView::PanelOffset;
    if (x > kTrunkAreaLeft + offset)
        return kTrunkList;
    if (x < kDeckAreaLeft)
        return -1;
    if (y <= kMainAreaBottom)
        return kMainList;
    return y < kSideAreaBottom ? kSideList : kExtraList;
}

void CDeckEditor::Select(int32_t list, const CDeckCardSprite* sprite)
{
    if (!IsListIndex(list) || !sprite)
        return;
    const DeckSpriteVector& v = sprites[list];
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].Get() == sprite) {
            // A collection row stands for its card's place among the shown ones.
            selectionIndex = static_cast<int32_t>(i) + (list == kTrunkList ? TrunkView::ScrollPosition : 0);
            selectionList = list;
            if (list == kTrunkList)
                selectionCard = sprite->card;
            return;
        }
}

void CDeckEditor::SetSeenBit(int32_t card)
{
    if (card > 0 && card < kCardOwnWordCount)
        GlobalSaveBlock().CardOwn[card] |= kCardSeenBit;
}

CDeckEditor::Hit CDeckEditor::HoverPass(int32_t px, int32_t py)
{
    Hit hit;
    bool heldHit = false;
    for (int32_t list = kMainList; list <= kTrunkList; ++list) {
        const DeckSpriteVector& v = sprites[list];
        for (std::size_t i = 0; i < v.size(); ++i) {
            CDeckCardSprite* s = v[i].Get();
            s->priority = static_cast<int32_t>(i) + 1 + (list == kTrunkList ? kTrunkPriorityBase : 0);
            if (heldHit || !s->shown || !s->HitTest(px, py))
                continue;
            hit = {s, list, static_cast<int32_t>(i)};
            heldHit = s == heldSprite;
        }
    }
    if (!DeckSprites::Dragging && hit.sprite && !heldSprite) {
        DeckSprites::Hovered = hit.sprite;
        DeckSprites::HoverHighlight = 1;
    }
    return hit;
}

void CDeckEditor::ReleaseHeldSprite(bool mark)
{
    if (heldSprite && mark)
        heldSprite->mark = 1;
    heldSprite = nullptr;
    DeckSprites::Held = nullptr;
}

void CDeckEditor::MarkRange(const Hit& hit)
{
    for (const CDeckCardSpriteHolder& s : sprites[hit.list])
        s->mark = 0;
    const auto count = static_cast<int32_t>(sprites[hit.list].size());
    const int32_t from = std::clamp(selectionIndex, 0, std::max(count - 1, 0));
    const int32_t low = std::min(from, hit.index), high = std::max(from, hit.index);
    for (int32_t i = low; i <= high && i < count; ++i)
        sprites[hit.list][static_cast<std::size_t>(i)]->mark = 1;
}

void CDeckEditor::FocusFollowsSelection()
{
    if (selectionList == kTrunkList) {
        focus.area = 2;
        focus.trunkRow = std::clamp(selectionIndex - TrunkView::ScrollPosition, 0, kTrunkRows - 1);
    } else if (IsDeckListIndex(selectionList)) {
        focus.area = 1;
        focus.sprite = selectionIndex;
        focus.deckList = selectionList;
    }
}

void CDeckEditor::PressOnSprite(const Hit& hit, int32_t hoverList, const DeckPointer& p, bool shift, bool ctrl)
{
    CDeckCardSprite* s = hit.sprite;
    SetSeenBit(s->card);
    if (hoverList != rubberBandList) {
        ClearMarks();
        if (!ctrl)
            rubberBandList = hoverList;
    }
    if (hit.list == kTrunkList) {
        if (s->freeCount > 0) {
            SetHeldCollectionCard(kTrunkList, static_cast<uint32_t>(s->card), hit.index, s->freeCount == 1);
            if (!shift)
                DeckSprites::Dragging = 1;
        }
    } else if (!shift && !ctrl) {
        DeckSprites::Dragging = 1;
    }
    dragList = hit.list;
    dragIndex = hit.index;
    pointerMode = 2;
    // Every card of the list keeps its distance to the pointer while dragged.
    for (const CDeckCardSpriteHolder& each : sprites[hit.list]) {
        each->grabX = each->x - p.x;
        each->grabY = each->y - p.y;
    }
    if (s != heldSprite)
        keepHeld = 0;

    bool showCard = false;
    if (!shift && !ctrl && s == DeckSprites::Hovered && CountMarked() == 0 && !heldSprite) {
        heldSprite = s;
        DeckSprites::Held = s;
        dragArmed = 1;
        Select(hit.list, s);
        showCard = true;
    } else if (shift && dragList != kTrunkList && !DeckSprites::Dragging &&
               ((heldSprite && heldSprite != s && heldSprite->list == hit.list) ||
                (selectionIndex >= 0 && selectionList == hit.list && !heldSprite))) {
        MarkRange(hit);
        ReleaseHeldSprite(true);
    } else if (ctrl && dragList != kTrunkList && !DeckSprites::Dragging && hit.list == rubberBandList) {
        ReleaseHeldSprite(true);
        s->mark ^= 1;
        DeckSprites::Dragging = 0;
        showCard = true;
    } else if (!DeckSprites::Dragging && s != heldSprite && s->mark == 0) {
        ClearMarks();
        heldSprite = s;
        DeckSprites::Held = s;
        DeckSprites::Hovered = s;
        Select(hit.list, s);
        showCard = true;
    }
    if (showCard && host)
        host->ShowCard(s->card);
    FocusFollowsSelection();
}

void CDeckEditor::PressOnEmpty(int32_t hoverList, bool ctrl)
{
    if (hoverList != kTrunkList) {
        selectionRect.state = CSelectionRect::kStartRequested;
        if (!ctrl)
            rubberBandList = hoverList;
    }
    keepHeld = 0;
    if (IsDeckListIndex(hoverList)) {
        if (!ctrl)
            ClearMarks();
        ReleaseHeldSprite(ctrl);
    }
    dragArmed = 0;
}

void CDeckEditor::CancelAll()
{
    ReleaseHeldSprite(false);
    DeckSprites::Dragging = 0;
    dragArmed = 0;
    keepHeld = 0;
    ClearMarks();
}

void CDeckEditor::KeyboardMove(const Hit& hit, bool shift)
{
    SetSeenBit(hit.sprite->card);
    int32_t destination = -1;
    const int32_t byDirection[4][2] = {
        {kActionLeft, kMainList}, {kActionUp, kSideList}, {kActionRight, kExtraList}, {kActionDown, kTrunkList}};
    for (const auto& [action, list] : byDirection)
        if (ActionTriggered(action))
            destination = list;
    if (destination < 0)
        return;
    dragList = hit.list;
    dragIndex = hit.index;
    const bool emptyRow = hit.list == kTrunkList && (hit.sprite->card == 0 || hit.sprite->freeCount == 0);
    if (!emptyRow) {
        DeckSprites::Hovered = hit.sprite;
        int32_t out = 0;
        MoveSelected(destination, DeckSprites::Dragging != 0, out, shift);
    }
    ClearMarks();
}

void CDeckEditor::UpdateDropCursor(int32_t hoverList)
{
    if (!DeckSprites::Dragging) {
        cursorShape = 0;
        lastDropTarget = -1;
        return;
    }
    if (hoverList == lastDropTarget)
        return;
    lastDropTarget = hoverList;
    const int32_t source = dragList;
    if (!IsListIndex(source)) {
        cursorShape = 0;
        return;
    }
    const int32_t n = CountMovable(source);
    const CDeckCardSprite* first = nullptr;
    for (const CDeckCardSpriteHolder& s : sprites[source])
        if (IsMovable(*s)) {
            first = s.Get();
            break;
        }
    bool refused = (!first && ActionHeld(kActionCancel)) || hoverList == source || !HasRoom(hoverList, n) ||
                   (first && !CanMove(static_cast<uint32_t>(first->card), source, hoverList));
    int32_t change = 0;
    if (mode == 1 && (hoverList == kTrunkList || !SwapBalanceFits(hoverList, n, change)))
        refused = true;
    cursorShape = refused && hoverList != source && IsListIndex(hoverList) ? kRefusedCursor : 0;
}

void CDeckEditor::SelectAll()
{
    if (!IsDeckListIndex(selectionList))
        return;
    for (const CDeckCardSpriteHolder& s : sprites[selectionList])
        s->mark = 1;
    if (heldSprite)
        heldSprite->mark = 1;
    selectionRect.state = CSelectionRect::kEndRequested;
    ReleaseHeldSprite(false);
}

void CDeckEditor::Drop(int32_t hoverList, bool wasDragging, bool collectionHeld, bool shift)
{
    if (!IsListIndex(dragList) || dragList == hoverList || hoverList == -1)
        return;
    // The lists are being replaced under the pointer: what it carried is gone.
    if (animationState != 0)
        return;
    if (!wasDragging && !(shift && collectionHeld))
        return;
    int32_t out = 0;
    MoveSelected(hoverList, wasDragging, out, shift);
    keepHeld = 0;
    if (dragList == kTrunkList)
        DeckSprites::Hovered = nullptr;
}

int32_t CDeckEditor::Update()
{
    ApplySortDialog();
    if (sortDialog.Get())
        return 0;
    const DeckPointer p = ReadPointer();
    const bool shift = ActionHeld(kActionShift);
    const bool ctrl = ActionHeld(kActionCtrl);
    const bool cancel = ActionHeld(kActionCancel);
    const int32_t hoverList = HitArea(p.x, p.y);
    RefreshTrunkRows();
    if (!heldSprite)
        DeckSprites::Hovered = nullptr;

    if (!moving && ctrl) {
        if (KeyTriggered(kKeyZ))
            UndoRedo(shift);
        else if (KeyTriggered(kKeyY))
            UndoRedo(true);
    }

    const Hit hit = HoverPass(p.x, p.y);
    const bool idle = !moving && animationState == 0;
    if (p.leftPressed && idle) {
        if (hit.sprite && hit.sprite->card != 0)
            PressOnSprite(hit, hoverList, p, shift, ctrl);
        else
            PressOnEmpty(hoverList, ctrl);
    }
    if (cancel)
        CancelAll();

    if (idle && ActionHeld(kActionEnter) && hit.sprite)
        KeyboardMove(hit, shift);
    else
        KeyboardFocus();

    const bool wasDragging = DeckSprites::Dragging != 0;
    const bool collectionHeld = heldCollectionCard.Get() != nullptr;
    if (p.leftReleased) {
        if (hit.sprite && hit.sprite == heldSprite)
            keepHeld ^= 1;
        if (!keepHeld)
            ReleaseHeldSprite(false);
        DeckSprites::Dragging = 0;
        ReleaseHeldCollectionCard();
        // Also after a Shift or Ctrl marking, so that the selection counts as made and a right
        // click clears it rather than opening the sort dialog.
        selectionRect.state = CSelectionRect::kEndRequested;
        pointerMode = 10;
    }

    if ((p.rightPressed || ActionTriggered(kActionPlus)) && !DialogOpen() && !moving) {
        if (!heldSprite && !wasDragging && !sortDialog.Get() && selectionRect.state == CSelectionRect::kIdle)
            OpenSortDialog();
        else {
            CancelAll();
            selectionRect.state = CSelectionRect::kEndRequested;
        }
    }

    const bool anyButton = p.leftPressed || p.rightPressed || p.leftReleased || p.rightReleased;
    if (!anyButton)
        if (const String typed = TypedThisFrame(); !typed.empty())
            Search(typed);
    TickSearches();

    UpdateDropCursor(hoverList);

    if (!p.leftPressed && !p.rightPressed && !p.rightReleased && !p.leftReleased && !moving && animationState == 0 &&
        heldSprite && ctrl && KeyTriggered(kKeyA))
        SelectAll();

    if (p.leftReleased) {
        Drop(hoverList, wasDragging, collectionHeld, shift);
        pointerMode = 10;
    }

    SetCursorShape(cursorShape);
    AnimateLists();
    moving = 0;
    RenderCounters();
    KeepBadges();
    selectionRect.mainColumns = mainColumns;
    selectionRect.Update(*this, p.x, p.y, ctrl);
    PurgeFlyingCards();
    return 0;
}

void CSelectionRect::Update(CDeckEditor& editor, int32_t px, int32_t py, bool ctrl)
{
    const int32_t right = kBandRightEdge + TrunkView::PanelOffset;
    if (Active()) {
        const int32_t x = std::clamp(px, kDeckAreaLeft, right);
        const int32_t y = std::clamp(py, 0, kScreenBottom);
        band.SetRect(startX, startY, x, y, kBandPriority);
        MarkInside(editor, ctrl);
    }
    if (state == kStartRequested) {
        if (px > kDeckAreaLeft && px < right) {
            startX = px;
            startY = py;
            band.SetRect(px, py, px, py, kBandPriority);
            state = kDragging;
            editor.pointerMode = 1;
        } else {
            state = kIdle;
        }
    } else if (state == kEndRequested) {
        band.enabled = 0;
        state = editor.CountMarked() > 0 ? kFinished : kIdle;
        editor.pointerMode = 10;
    }
}

void CSelectionRect::MarkInside(CDeckEditor& editor, bool ctrl) const
{
    const int32_t list = editor.rubberBandList;
    if (!CDeckEditor::IsDeckListIndex(list))
        return;
    const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
    const DeckSpriteVector& v = editor.sprites[list];
    const int32_t perRow = list == kMainList && mainColumns > 0 ? mainColumns : static_cast<int32_t>(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        CDeckCardSprite& s = *v[i];
        if (!ctrl)
            s.mark = 0;
        const bool lastInRow = perRow <= 0 || (static_cast<int32_t>(i) + 1) % perRow == 0 || i + 1 == v.size();
        const int32_t left = s.x - sizes.miniWidth / 2;
        const int32_t stripRight = lastInRow ? left + sizes.miniWidth : v[i + 1]->x;
        const int32_t top = s.y - sizes.miniHeight / 2;
        const int32_t bottom = top + sizes.miniHeight;
        if (left <= band.right && stripRight >= band.left && top <= band.bottom && bottom >= band.top)
            s.mark = 1;
    }
}
