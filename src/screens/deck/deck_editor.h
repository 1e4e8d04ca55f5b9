#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/owner_holder.h"
#include "screens/deck/card_search.h"
#include "screens/deck/card_tally.h"
#include "screens/deck/deck_card_sprite.h"
#include "screens/deck/deck_overlays.h"
#include "screens/deck/move_history.h"
#include "screens/deck/picture_font_label.h"
#include "sound/sound_bank.h"
#include "ui/picture_list.h"
#include "ui/widgets/widget_input.h"

class CDialog;
class CDialogManager;

// The editor's lists, by index.
enum DeckEditorList : int32_t {
    kMainList = 0,
    kSideList = 1,
    kExtraList = 2,
    kTrunkList = 3, // the collection
};
inline constexpr int32_t kDeckEditorLists = 4;
inline constexpr int32_t kTrunkRows = 10;

// Sort keys: the card property a list is ordered by; 0 unsorted.
enum DeckSortKey : int32_t {
    kSortNone = 0,
    kSortName = 1,
    kSortAttack = 2,
    kSortDefense = 3,
    kSortType = 4,
    kSortAttribute = 5,
    kSortLevel = 6,
    kSortFrameKind = 7,
    kSortMagicKind = 8,
};

// What the sprites and the editor share while an editor exists: the sprite under the pointer
// (and whether it is drawn highlighted), the picked sprite, and whether a drag is going on.
namespace DeckSprites {
extern CDeckCardSprite* Hovered;
extern uint8_t HoverHighlight;
extern CDeckCardSprite* Held;
extern uint8_t Dragging;
} // namespace DeckSprites

// The collection panel's view of the collection that the editor reads and asks for: the
// first shown row, how far the panel has slid out (0 .. -100), and the requests to draw the
// rows again and to look up the selected row again.
namespace TrunkView {
extern int32_t ScrollPosition;
extern int32_t PanelOffset;
extern uint8_t RowRefresh;
extern uint8_t SelectionRefresh;
} // namespace TrunkView

// The keyboard focus: an area (0 buttons, 1 a deck list's cards, 2 the collection rows, 3,
// 4 the collection tabs) and the cursor in each.
struct DeckEditorFocus {
    int32_t area = 0;
    int32_t button = 0;
    int32_t sprite = 0;
    int32_t trunkRow = 0;
    int32_t area3 = 0;
    int32_t tab = 0;
    int32_t deckList = 0;
};

// The rubber band of a selection drag: requested on a press over empty space, spanned while the
// button is held, and marking every card of the band's list whose strip it meets.
class CSelectionRect {
public:
    enum State : int32_t { kIdle = 0, kStartRequested = 1, kDragging = 2, kEndRequested = 3, kFinished = 4 };
    void Update(class CDeckEditor& editor, int32_t px, int32_t py, bool ctrl);
    bool Active() const { return band.enabled != 0; }

    int32_t state = kIdle;
    CRubberBand band;
    int32_t startX = 0, startY = 0;
    int32_t mainColumns = 0;

private:
    void MarkInside(CDeckEditor& editor, bool ctrl) const;
};

// What the editor asks of the scene that hosts it: the centres of the screen buttons (0 Save,
// 1 Load, 2 Back; in the deck swap always its button), the card the detail panel shows, and
// the scene's count of still frames before that panel follows the pointer.
class IDeckEditorHost {
public:
    virtual ~IDeckEditorHost() = default;
    virtual bool ButtonCentre(int32_t button, int32_t& x, int32_t& y) = 0;
    virtual void ShowCard(int32_t card) = 0;
    virtual void SetStillCounter(int32_t value) = 0;
};

// The panel of the collection as the editor's keyboard focus drives it.
class IDeckTrunkPanel {
public:
    virtual ~IDeckTrunkPanel() = default;
    virtual void Toggle() = 0;
    virtual bool ToggleCentre(int32_t& x, int32_t& y) = 0;
    virtual bool TabCentre(int32_t tab, int32_t& x, int32_t& y) = 0;
    // The scroll bar's range while it is shown; false while hidden.
    virtual bool ScrollRange(int32_t& low, int32_t& high) const = 0;
};

// The pointer as the editor reads it once per frame.
struct DeckPointer {
    int32_t x = 0, y = 0;
    bool leftPressed = false, rightPressed = false;
    bool leftReleased = false, rightReleased = false;
};

// Where a deck list's cards stand: a grid of slots inside the list's rectangle. With at most
// the list's limit of cards the columns are a tenth of the width apart; more cards squeeze
// together so they still fit the list's rows.
struct DeckListGrid {
    static constexpr int32_t kRect[3][4] = {{262, 23, 670, 379}, {262, 412, 670, 512}, {262, 515, 670, 616}};
    static constexpr int32_t kRows[3] = {4, 1, 1};
    static constexpr int32_t kLimit[3] = {40, 10, 10};

    int32_t left = 0, top = 0; // the rectangle's corner
    int32_t cardW = 0, cardH = 0;
    int32_t spanW = 0; // the width the card centres may run across
    int32_t stepX = 0, stepY = 0;

    // The grid of deck list `list` for n cards of size w x h, its rectangle moved by
    // {dx, dy, dw, dh}.
    static DeckListGrid For(int32_t list, int32_t n, int32_t w, int32_t h, const int32_t (&adjust)[4]);
    // Cards in one row.
    int32_t Columns() const { return stepX > 0 ? spanW / stepX + 1 : 1; }
    // The centres of the first n slots, left to right then down.
    std::vector<std::pair<int32_t, int32_t>> Slots(int32_t n) const;
};

// The deck editor of deck construction (mode 0) and of the deck swap between the games of a
// match (mode 1): the main, side and extra lists and the collection, the tallies of their
// cards, the counters, the limits and the copy rule, sorting and filtering, moves with undo
// and redo, and the typed-name search.
//
// In mode 1 the editor makes the swap panel and keeps the swap balance in it: the balance is
// read and changed through the swap-panel virtuals below, which a test may replace.
class CDeckEditor {
public:
    static constexpr int32_t kCounterCount = 8;
    static constexpr int32_t kMainMinimum = 40;
    static constexpr uint16_t kEntryCardMask = 0x0FFF; // deck entries keep the card index in bits 0-11
    static constexpr int32_t kCapacity[2][3] = {{80, 15, 15}, {95, 30, 15}}; // by mode, per deck list
    static constexpr int32_t kSideExtraLimit = 15;                           // a kept deck, mode 0
    static constexpr int32_t kSwapBalanceLimit = 15;
    static constexpr int32_t kFlyAwayX = 900, kFlyAwayY = 300;
    static constexpr SoundHandle kMoveSound = 0x1000000f;
    static constexpr int32_t kBannedDialog = 10;
    static constexpr int32_t kSwapLimitDialog = 6;
    static constexpr int32_t kCopyLimitDialog = 12;
    static constexpr int32_t kDialogX = 400, kDialogY = 300;
    // Where the counters' labels stand.
    static constexpr int32_t kCounterX = 226;
    static constexpr int32_t kCounterY[kCounterCount] = {78, 125, 172, 219, 266, 353, 459, 565};
    static constexpr int32_t kCounterGlyphWidth = 9;

    explicit CDeckEditor(const WidgetInput& input = {});
    virtual ~CDeckEditor();
    CDeckEditor(const CDeckEditor&) = delete;
    CDeckEditor& operator=(const CDeckEditor&) = delete;

    // The editor of the screen that shows one, else null.
    static CDeckEditor* Current();

    // Lists and counters.
    void LoadLists(int32_t mode, bool sortCollection);
    void ClearLists();
    CDeckCardSprite* AddItem(uint32_t card, int32_t list, int32_t delta);
    void RemoveItem(CDeckCardSprite* sprite, int32_t list);
    void UpdateCounters(uint32_t card, int32_t list, int32_t delta);
    void CountCounters(uint32_t card, int32_t list, int32_t delta);
    int32_t AddToTally(int32_t list, uint32_t card, int32_t n);
    int32_t TakeFromTally(int32_t list, uint32_t card, int32_t n);
    void AppendTally(int32_t list, uint32_t card, int32_t count);
    void ReserveTallies(int32_t list, std::size_t n);
    void ReserveItems(int32_t list, std::size_t n);
    int32_t CountCopiesIn(int32_t list, uint32_t card) const;
    bool CanAddCopy(uint32_t card) const;
    bool HasRoom(int32_t list, int32_t n) const;
    static bool IsDeckListIndex(int32_t list) { return list >= kMainList && list <= kExtraList; }
    static bool IsListIndex(int32_t list) { return list >= kMainList && list <= kTrunkList; }
    int32_t CountMovable(int32_t list) const;
    int32_t CountMarked() const;
    void ClearMarks();
    int32_t IsDeckInvalid() const;
    void CommitDeck() const;
    // Marks the cards of the deck lists that the deck file would not keep (over their copy
    // limit, not owned, or of a later edition) and returns how many; nothing else changes.
    int32_t MarkCardsTheFileRefuses();
    // A deck file replaced the lists: the moves recorded against the old ones are forgotten
    // and the list animation of the state starts.
    void StartReload(int32_t state);
    // The counters' labels show their values, two digits each.
    void RenderCounters();

    // Sorting and filtering.
    static uint16_t SortValue(int32_t key, uint32_t card);
    // The order of two cards under a key: negative when a comes first.
    static int32_t CompareCards(int32_t key, uint32_t a, uint32_t b);
    void SortList(int32_t list, int32_t key, int32_t source, int32_t rangeKind, int32_t low, int32_t high,
                  bool remember);
    void SortSimple(int32_t list, int32_t key, int32_t source, bool withinGroups);
    void SortDefault(int32_t list);
    void FilterTrunk(int32_t list, int32_t kind);
    int32_t FindFirstWithValue(int32_t list, int32_t key, int32_t value, int32_t source) const;
    // The sort dialog's choice (-1 cancelled, 0..5 name, ATK, DEF, type, attribute, level)
    // applied to the three deck lists.
    void ApplySortChoice(int32_t choice);
    // Once the sort dialog the editor holds has closed: its choice, and the dialog let go.
    void ApplySortDialog();
    // The collection tabs: the sort key a click on the tab of a frame kind (-1 all) gives,
    // from the panel's current filter and key; with cycle, clicking the same tab again steps
    // through the keys.
    static int32_t TrunkSortKeyFor(int32_t kind, bool cycle, int32_t currentFilter, int32_t currentKey);
    // Shows the collection cards of a frame kind (-1 all) in the order of key k.
    void FilterAndSortTrunk(int32_t kind, int32_t k);

    // Moves, undo and redo.
    bool CanMove(uint32_t card, int32_t from, int32_t to) const;
    // The frame kind rule alone: fusion-frame cards only in the extra list or the collection.
    static bool FitsFrameRule(uint32_t card, int32_t to);
    void MoveSelected(int32_t destination, bool dragged, int32_t& out, bool keep);
    void MoveCard(int32_t source, CDeckCardSprite* sprite, int32_t destination, bool dragged);
    int32_t CheckSwapBalance(int32_t destination, int32_t count, int32_t& out);
    void UndoRedo(bool redo);

    // Typed-name search.
    // The text typed this frame, from the keyboard's character state.
    static String TypedText();
    void Search(const String& typed);
    CDeckCardSprite* FocusedSprite(int32_t& list, int32_t& index) const;
    // One frame of every list's search timer.
    void TickSearches();

    // Laying the lists out: a deck list's cards in a grid inside its rectangle, placed at once
    // or gliding there (from the slots they held before a sort); the collection rows placed.
    virtual void LayoutList(int32_t list, bool atOnce, bool fromOldSlots);
    virtual void LayoutListOrTrunk(int32_t list);
    void LayoutDeckLists();
    // The collection card picked from a row, drawn on the row until it is let go.
    void SetHeldCollectionCard(int32_t list, uint32_t card, int32_t row, bool lastCopy);
    void ReleaseHeldCollectionCard();
    // A card gliding from one point to another, gone once it arrives.
    virtual void AddFlyingCard(uint32_t card, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    void PurgeFlyingCards();
    // The swap balance's panel of the deck swap.
    virtual void CreateSwapPanel();
    virtual int32_t SwapPanelBalance() const;
    virtual void SwapPanelIncrease(int32_t n);
    virtual void SwapPanelDecrease(int32_t n);
    // One step of the list animation: spiral out and spring in (1-3), or the edge-on flip
    // (10-15) with which the file dialog's deck import reloads the lists.
    void AnimateLists();

    // Pointer input and selection: one frame of the editor; the list (-1 none, 0..3) under a
    // point; the last picked sprite as the selection.
    int32_t Update();
    int32_t HitArea(int32_t x, int32_t y) const;
    void Select(int32_t list, const CDeckCardSprite* sprite);
    // The keyboard focus: five areas stepped through by keys, the pointer moved onto the
    // focused element.
    void KeyboardFocus();
    void NextFocusArea();
    void PrevFocusArea();
    // The badges of collection rows not yet looked at, blinking together.
    void CreateBadge(int32_t row);
    void DestroyBadge(int32_t row);
    void PlaceBadges();
    void KeepBadges();
    // The ten collection rows show the shown tallies from the scroll position on: card, free
    // count, and hidden past the last tally.
    void RefreshTrunkRows();

    // The input of this frame: the pointer, the actions held and triggered, and the keys
    // the shortcuts read (by keyboard code).
    virtual DeckPointer ReadPointer() const;
    virtual bool ActionHeld(int32_t action) const;
    virtual bool ActionTriggered(int32_t action) const;
    virtual bool KeyTriggered(int32_t code) const;
    // Frames since any action was last held.
    virtual uint32_t IdleFrames() const;
    virtual String TypedThisFrame() const { return TypedText(); }
    virtual bool DialogOpen() const;
    virtual void OpenSortDialog();
    // The first shown collection row becomes pos; the panel draws its rows again.
    virtual void ScrollTrunkTo(int32_t pos);

    // What the editor uses of the rest of the game: the scene's dialogs, the sound bank, the
    // pointer and the cursor picture.
    virtual void OpenDialog(int32_t kind);
    virtual void PlaySound(SoundHandle handle);
    virtual void PointerPosition(int32_t& x, int32_t& y) const;
    virtual void MovePointerTo(int32_t x, int32_t y);
    virtual void SetCursorShape(int32_t shape);

    const DeckSpriteVector& Sprites(int32_t list) const { return sprites[list & 3]; }
    const CardTallyVector& FullTallies(int32_t list) const { return fullTallies[list & 3]; }
    const CardTallyVector& ShownTallies(int32_t list) const { return shownTallies[list & 3]; }

    DeckEditorFocus focus;
    DeckSpriteVector sprites[kDeckEditorLists];
    CardTallyVector fullTallies[kDeckEditorLists];
    CardTallyVector shownTallies[kDeckEditorLists];
    int32_t filter[kDeckEditorLists] = {-1, -1, -1, -1};
    int32_t sortKey[kDeckEditorLists] = {};
    int32_t pulseCounter = 0;
    CFolderPictureList pictures; // frames around sprites, the new-card badge strip
    int32_t selectionIndex = -1;
    int32_t selectionCard = -1;
    int32_t selectionList = -1;
    int32_t animationState = 0;
    int32_t animationStep = 0;
    int32_t mainColumns = 0;
    int32_t keyRepeat = 0;
    int32_t pointerMode = 0;
    int32_t rectAdjust[kDeckEditorLists][4] = {};
    int32_t dragIndex = -1;
    int32_t dragList = -1;
    uint8_t dragArmed = 0;
    int32_t counters[kCounterCount] = {};
    // The font picture of each counter's label: 1 while its total is out of range.
    int32_t counterPicture[kCounterCount] = {};
    CGlyphLabel counterLabels[kCounterCount];
    int32_t mode = 0;
    int32_t lastDropTarget = -1;
    CCardSearch searches[kDeckEditorLists];
    CMoveHistory history;
    COwnerHolder<CDialog> sortDialog;
    int32_t rubberBandList = -1;
    std::vector<CDeckCardSpriteHolder> flyingSprites;
    CDeckCardSpriteHolder heldCollectionCard;
    uint8_t keepHeld = 0;
    CDeckCardSprite* heldSprite = nullptr;
    CDialogManager* dialogs = nullptr; // the scene's
    uint8_t moving = 0;                // some sprite still moves this frame
    IDeckEditorHost* host = nullptr;
    IDeckTrunkPanel* trunkPanel = nullptr;
    CSelectionRect selectionRect;
    COwnerHolder<CSwapPanel> swapPanel;
    COwnerHolder<CNewCardBadge> badges[kTrunkRows];
    // The phase every new badge copies, so that all blink together.
    int32_t badgeFrame = 0, badgeHold = 0, badgePhase = 0;
    int32_t cursorShape = 0;
    int32_t focusDirection = 1;
    uint8_t repeatFlag = 0;
    int32_t animationTick = 0;

protected:
    WidgetInput input_;

private:
    struct Hit {
        CDeckCardSprite* sprite = nullptr;
        int32_t list = -1, index = -1;
    };
    Hit HoverPass(int32_t px, int32_t py);
    void PressOnSprite(const Hit& hit, int32_t hoverList, const DeckPointer& p, bool shift, bool ctrl);
    void PressOnEmpty(int32_t hoverList, bool ctrl);
    void MarkRange(const Hit& hit);
    void ReleaseHeldSprite(bool mark);
    void CancelAll();
    void KeyboardMove(const Hit& hit, bool shift);
    void UpdateDropCursor(int32_t hoverList);
    void SelectAll();
    void Drop(int32_t hoverList, bool wasDragging, bool collectionHeld, bool shift);
    static void SetSeenBit(int32_t card);
    void FocusFollowsSelection();
    bool Fires(int32_t action) const;
    void FocusButtons(bool changed);
    bool FocusDeckList(bool changed, bool shift);
    void FocusTrunkRow(bool changed);
    void FocusToggle(bool changed);
    void FocusTab(bool changed);
    void ReloadForAnimation();
    bool StepFlip(int32_t k, bool faceUp);
    bool AnyDeckSpriteMoving() const;
    // A sprite face up and still, not yet in any list.
    CDeckCardSprite* NewSprite(uint32_t card);
    CardTally* FindTally(CardTallyVector& tallies, uint32_t card);
    // The collection's tally of a card, or the shown row of a card that came back from the
    // deck without being in the collection; null when neither.
    CardTally* FindTrunkTally(uint32_t card) const;
    int32_t ListCapacity(int32_t list) const;
    // Forgets a sprite about to go wherever the editor or the shared pointers name it.
    void ForgetSprite(const CDeckCardSprite* sprite);
    // A sprite a move takes: marked, or the one under the pointer.
    static bool IsMovable(const CDeckCardSprite& sprite);
    // Whether a swap-mode move of count cards keeps the balance within its limit, and the
    // signed change it makes (0 when the balance is not concerned).
    bool SwapBalanceFits(int32_t destination, int32_t count, int32_t& change) const;
    void ApplySwapChange(int32_t change);
    // The picture of a total's counter from its value: in or out of the list's range.
    void EvaluateTotal(int32_t total);
};
