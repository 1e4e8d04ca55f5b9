#pragma once
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/selection_scroll_bar.h"
#include "ui/picture_list.h"

// The window list of a selection, which also names the scroll bar's list in entry 2.
class CSelectionPictureList : public CFolderPictureList {
public:
    // Entry k's name, empty outside the list.
    std::string NameAt(int32_t k) const { return IsValidIndex(k) ? EntryName(k) : ""; }
};

// The list window of a selection: five cards of the SelectionList (or, when a card is named,
// of the card database) in a row with their icons, a scroll bar past five cards, the picks
// marked in order in the list's tags, and the answer handed to the rules as it closes.
class CSelectionWindow : public CDuelPopup {
public:
    static constexpr int32_t kSlots = 5;
    static constexpr int32_t kCentreX = 525;
    static constexpr int32_t kCentreY = 300;
    static constexpr int32_t kSlotSpacing = 64;
    static constexpr int32_t kSpritePriority = 0x701;
    // The most candidates a window lists from the SelectionList.
    static constexpr int32_t kMaxCandidates = 128;
    // The window list's entries.
    enum Picture : int32_t { kPlain = 0, kWithBar = 1, kBarList = 2 };
    // The icon list's entries: the owner marks, then one icon per display-word bit.
    enum Icon : int32_t { kOwnIcon = 0, kOtherIcon = 1, kFirstFlagIcon = 2 };

    CSelectionWindow(int32_t player, int32_t kind, const WidgetInput& input);
    ~CSelectionWindow() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool HandleMouse() override;
    bool HitTest() override;
    bool CanClose() override;
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;
    void OnClosing() override;
    // The answer: for the naming kinds the CardIndex at that place of the name list.
    virtual void SetResult(int32_t index);

    // The number of cards listed, and the first one shown.
    int32_t Count() const { return count_; }
    int32_t First() const { return scrollBar.GetValue(); }
    // The centre of a visible slot.
    ScreenPoint SlotCentre(int32_t slot) const;
    CCardSprite* SlotSprite(int32_t slot) const { return slot >= 0 && slot < kSlots ? slots[slot].Get() : nullptr; }
    // The window picture in use: 1 with the bar, else 0.
    int32_t WindowPicture() const { return scrollBar.shown ? kWithBar : kPlain; }

    int32_t player;
    int32_t kind;
    CSelectionPictureList windowPictures;
    CFolderPictureList icons;
    COwnerHolder<CCardSprite> slots[kSlots];
    std::vector<int32_t> cardNames;
    int32_t cursor = 0;
    int32_t picks = 0;
    CSelectionScrollBar scrollBar;

private:
    int32_t Left() const { return centreX - width / 2; }
    int32_t Top() const { return centreY - height / 2; }
    // The card of list entry i: a CardIndex of the name list, or of the SelectionList.
    int32_t CardAt(int32_t i) const;
    // The level of a window picture: the card row's (entries 0, 1) or the bar's (entry 2) line.
    int32_t RowLevel() const { return windowPictures.GetLevel(WindowPicture()); }
    // One card along, within the bar's range; the pointer-rest counter restarts.
    void Scroll(int32_t by);
    // Every sprite shows its entry's card at its slot's centre.
    void PlaceSprites();
    // The pick of candidate i by a press on its slot.
    void Pick(int32_t slot, int32_t i, CGameMouse& mouse);
    void Cancel(CGameMouse& mouse);
    void DrawZoom(CCanvas* canvas);
    void DrawSlot(CSurface* surface, int32_t slot);
    bool SpritesRun() const { return spritesRun_; }

    int32_t count_ = 0;
    bool spritesRun_ = false;
};

namespace SelectionWindowNames {
// The cards a naming kind (42-46) offers: of the current and earlier editions and the kind's
// frame, in card sort order. Empty for any other kind.
std::vector<int32_t> Build(int32_t kind);
} // namespace SelectionWindowNames

// The window's layout list for a kind and the side it opens for: "duel/list/" + list name +
// side digit + ".txt".
std::string SelectionWindowListFile(int32_t kind, int32_t player);
