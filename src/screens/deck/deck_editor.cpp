#include "screens/deck/deck_editor.h"

#include <algorithm>
#include <array>
#include <map>

#include "app/game_mouse.h"
#include "duel/rules/state/card_db.h"
#include "save/deck_list.h"
#include "save/save_block.h"
#include "screens/deck/sort_dialog.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/dialog_manager.h"

CDeckCardSprite* DeckSprites::Hovered = nullptr;
uint8_t DeckSprites::HoverHighlight = 0;
CDeckCardSprite* DeckSprites::Held = nullptr;
uint8_t DeckSprites::Dragging = 0;

int32_t TrunkView::ScrollPosition = 0;
int32_t TrunkView::PanelOffset = 0;
uint8_t TrunkView::RowRefresh = 0;
uint8_t TrunkView::SelectionRefresh = 0;

namespace {

CDeckEditor* currentEditor = nullptr;

constexpr int32_t kFrameKindFusion = 2;
constexpr uint32_t kFirstCard = 1;
constexpr uint32_t kLastCard = 1114;

// The counter of a main-list card by its frame kind; -1 for the kinds only the total counts.
int32_t FrameKindCounter(int32_t frameKind)
{
    switch (frameKind) {
    case 0: return 0;
    case 1: return 1;
    case 7: return 2;
    case 8: return 3;
    case 3: return 4;
    case kFrameKindFusion: return 7;
    default: return -1;
    }
}

constexpr int32_t kMainTotal = 5;
constexpr int32_t kSideTotal = 6;
constexpr int32_t kExtraTotal = 7;

int32_t OwnedCopies(uint16_t word) { return word & kOwnCopiesMask; }
int32_t DeckMarks(uint16_t word)
{
    return (word >> kMainMarkShift & 3) + (word >> kSideMarkShift & 3) + (word >> kExtraMarkShift & 3);
}

} // namespace

CDeckEditor::CDeckEditor(const WidgetInput& input) : input_(input)
{
    currentEditor = this;
    DialogMakers::SetSortDialogMaker(&CSortDialog::Make);
    CResourceList::LoadFromData(pictures, "deck_c/kabegami.txt");
    for (int32_t i = 0; i < kCounterCount; ++i) {
        counterLabels[i].SetFont(0, kCounterGlyphWidth);
        counterLabels[i].x = kCounterX;
        counterLabels[i].y = kCounterY[i];
    }
    for (const int32_t total : {kMainTotal, kSideTotal, kExtraTotal})
        EvaluateTotal(total);
    for (CGlyphLabel& label : counterLabels)
        label.SetText("%02d", 0);
}

CDeckEditor::~CDeckEditor()
{
    ClearLists();
    flyingSprites.clear();
    ReleaseHeldCollectionCard();
    if (currentEditor == this)
        currentEditor = nullptr;
}

CDeckEditor* CDeckEditor::Current() { return currentEditor; }

void CDeckEditor::LoadLists(int32_t newMode, bool sortCollection)
{
    mode = newMode;
    if (mode == 1)
        CreateSwapPanel();
    DeckSprites::Hovered = nullptr;
    DeckSprites::HoverHighlight = 0;
    DeckSprites::Held = nullptr;
    ClearLists();
    heldSprite = nullptr;
    dragArmed = 0;

    const DeckList& deck = DeckSlot(0);
    const uint16_t* entries[3] = {deck.main, deck.side, deck.extra};
    const int32_t counts[3] = {std::min<int32_t>(deck.mainCount, kDeckMainCapacity),
                               std::min<int32_t>(deck.sideCount, kDeckSideCapacity),
                               std::min<int32_t>(deck.extraCount, kDeckExtraCapacity)};
    for (int32_t list = kMainList; list <= kExtraList; ++list) {
        ReserveItems(list, static_cast<std::size_t>(counts[list]));
        for (int32_t i = 0; i < counts[list]; ++i)
            AddItem(entries[list][i] & kEntryCardMask, list, 1);
        SortDefault(list);
        searches[list].Reset(&sprites[list]);
    }

    if (mode == 0) {
        const SaveBlock& save = GlobalSaveBlock();
        std::size_t owned = 0;
        for (uint32_t c = kFirstCard; c <= kLastCard; ++c)
            if (OwnedCopies(save.CardOwn[c]) != 0)
                ++owned;
        ReserveTallies(kTrunkList, owned);
        for (uint32_t c = kFirstCard; c <= kLastCard; ++c) {
            const uint16_t word = save.CardOwn[c];
            if (OwnedCopies(word) == 0 || (CardPackOf(c) & EditionPackMaskUpTo()) == 0)
                continue;
            // A word whose deck marks exceed its copies leaves no free copy, never fewer.
            AppendTally(kTrunkList, c, std::max(0, OwnedCopies(word) - DeckMarks(word)));
        }
        if (sortCollection) {
            SortSimple(kTrunkList, kSortFrameKind, 1, false);
            FilterTrunk(kTrunkList, -1);
            SortSimple(kTrunkList, kSortName, 0, false);
        }
        const CardTallyVector& shown = shownTallies[kTrunkList];
        for (std::size_t row = 0; row < static_cast<std::size_t>(kTrunkRows); ++row)
            AddItem(row < shown.size() ? shown[row]->card : 0, kTrunkList, 0);
        LayoutListOrTrunk(kTrunkList);
    }
    searches[kTrunkList].Reset(&shownTallies[kTrunkList]);

    for (int32_t list = kMainList; list <= kExtraList; ++list)
        LayoutList(list, true, false);
}

void CDeckEditor::ClearLists()
{
    for (int32_t list = 0; list < kDeckEditorLists; ++list) {
        for (const CDeckCardSpriteHolder& sprite : sprites[list])
            ForgetSprite(sprite.Get());
        sprites[list].clear();
        fullTallies[list].clear();
        shownTallies[list].clear();
        filter[list] = -1;
        sortKey[list] = kSortNone;
    }
    std::fill(std::begin(counters), std::end(counters), 0);
    // An empty main list is already short of cards.
    for (const int32_t total : {kMainTotal, kSideTotal, kExtraTotal})
        EvaluateTotal(total);
}

CDeckCardSprite* CDeckEditor::AddItem(uint32_t card, int32_t list, int32_t delta)
{
    if (!IsListIndex(list))
        return nullptr;
    CDeckCardSprite* sprite = NewSprite(card);
    sprite->list = list;
    sprites[list].emplace_back(sprite, true);
    UpdateCounters(card, list, delta);
    sortKey[list] = kSortNone;
    return sprite;
}

void CDeckEditor::RemoveItem(CDeckCardSprite* sprite, int32_t list)
{
    if (!sprite || !IsListIndex(list))
        return;
    DeckSpriteVector& v = sprites[list];
    auto it = std::find_if(v.begin(), v.end(), [sprite](const CDeckCardSpriteHolder& h) { return h.Get() == sprite; });
    if (it == v.end())
        return;
    UpdateCounters(static_cast<uint32_t>(sprite->card), list, -1);
    ForgetSprite(sprite);
    v.erase(it);
}

void CDeckEditor::ForgetSprite(const CDeckCardSprite* sprite)
{
    if (DeckSprites::Hovered == sprite)
        DeckSprites::Hovered = nullptr;
    if (DeckSprites::Held == sprite)
        DeckSprites::Held = nullptr;
    if (heldSprite == sprite)
        heldSprite = nullptr;
}

void CDeckEditor::UpdateCounters(uint32_t card, int32_t list, int32_t delta)
{
    CountCounters(card, list, delta);
    if (delta > 0)
        AddToTally(list, card, 1);
    else if (delta < 0)
        TakeFromTally(list, card, 1);
}

void CDeckEditor::CountCounters(uint32_t card, int32_t list, int32_t delta)
{
    int32_t total = -1;
    switch (list) {
    case kMainList:
        if (const int32_t counter = FrameKindCounter(CardFrameKind(card)); counter >= 0)
            counters[counter] += delta;
        total = kMainTotal;
        break;
    case kSideList: total = kSideTotal; break;
    case kExtraList: total = kExtraTotal; break;
    default: return;
    }
    counters[total] += delta;
    EvaluateTotal(total);
}

void CDeckEditor::EvaluateTotal(int32_t total)
{
    const int32_t value = counters[total];
    const bool outOfRange =
        total == kMainTotal ? value < kMainMinimum || value > kCapacity[0][kMainList] : value > kSideExtraLimit;
    counterPicture[total] = outOfRange ? 1 : 0;
    counterLabels[total].SetFont(counterPicture[total], kCounterGlyphWidth);
}

void CDeckEditor::RenderCounters()
{
    for (int32_t i = 0; i < kCounterCount; ++i)
        counterLabels[i].SetText("%02d", counters[i]);
}

CardTally* CDeckEditor::FindTally(CardTallyVector& tallies, uint32_t card)
{
    for (CardTallyHolder& tally : tallies)
        if (tally->card == card)
            return tally.Get();
    return nullptr;
}

CardTally* CDeckEditor::FindTrunkTally(uint32_t card) const
{
    for (const CardTallyVector* tallies : {&fullTallies[kTrunkList], &shownTallies[kTrunkList]})
        for (const CardTallyHolder& tally : *tallies)
            if (tally->card == card)
                return tally.Get();
    return nullptr;
}

int32_t CDeckEditor::AddToTally(int32_t list, uint32_t card, int32_t n)
{
    if (!IsListIndex(list))
        return 0;
    if (list == kTrunkList) {
        if (CardTally* tally = FindTally(fullTallies[list], card)) {
            tally->count += n;
            return 0;
        }
    }
    // A card the collection list does not hold shows as a row of its own until the next
    // filter rebuilds the shown rows from the collection.
    if (CardTally* tally = FindTally(shownTallies[list], card)) {
        tally->count += n;
        return tally->count;
    }
    shownTallies[list].emplace_back(new CardTally{card, n, -1}, true);
    return n;
}

int32_t CDeckEditor::TakeFromTally(int32_t list, uint32_t card, int32_t n)
{
    if (!IsListIndex(list))
        return 0;
    if (list == kTrunkList) {
        // A card that came back from the deck without being in the collection stands only
        // among the shown rows; taking it there keeps it from being taken twice.
        CardTally* tally = FindTrunkTally(card);
        if (!tally)
            return 0;
        if (tally->count >= n)
            tally->count -= n;
        return tally->count;
    }
    CardTallyVector& shown = shownTallies[list];
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        if ((*it)->card != card)
            continue;
        if ((*it)->count - n > 0) {
            (*it)->count -= n;
            return (*it)->count;
        }
        shown.erase(it);
        return 0;
    }
    return 0;
}

void CDeckEditor::AppendTally(int32_t list, uint32_t card, int32_t count)
{
    if (!IsListIndex(list))
        return;
    CardTallyHolder tally(new CardTally{card, count, -1}, true);
    fullTallies[list].push_back(tally);
    shownTallies[list].push_back(tally);
}

void CDeckEditor::ReserveTallies(int32_t list, std::size_t n)
{
    if (!IsListIndex(list))
        return;
    fullTallies[list].reserve(n);
    shownTallies[list].reserve(n);
}

void CDeckEditor::ReserveItems(int32_t list, std::size_t n)
{
    if (IsListIndex(list))
        sprites[list].reserve(n);
}

int32_t CDeckEditor::CountCopiesIn(int32_t list, uint32_t card) const
{
    if (IsDeckListIndex(list))
        return static_cast<int32_t>(std::count_if(sprites[list].begin(), sprites[list].end(), [card](const auto& s) {
            return s->card == static_cast<int32_t>(card);
        }));
    if (list == kTrunkList)
        for (const CDeckCardSpriteHolder& row : sprites[kTrunkList])
            if (row->shown && row->card == static_cast<int32_t>(card))
                return row->freeCount;
    return 0;
}

bool CDeckEditor::CanAddCopy(uint32_t card) const
{
    int32_t copies = CountCopiesIn(kExtraList, card) + CountCopiesIn(kSideList, card) + CountCopiesIn(kMainList, card);
    const CopyPartners partners = CopyPartnersOf(CardIdFromIndex(card));
    for (int i = 0; i < partners.count; ++i) {
        const uint32_t other = CardIndexFromId(partners.ids[i]);
        if (other == 0)
            continue;
        copies += partners.extraOnly ? CountCopiesIn(kExtraList, other)
                                     : CountCopiesIn(kMainList, other) + CountCopiesIn(kSideList, other);
    }
    return copies < MaxCopiesInDeck(static_cast<uint16_t>(card));
}

int32_t CDeckEditor::ListCapacity(int32_t list) const { return kCapacity[mode == 1 ? 1 : 0][list]; }

bool CDeckEditor::HasRoom(int32_t list, int32_t n) const
{
    if (list == kTrunkList)
        return true;
    if (!IsDeckListIndex(list))
        return false;
    return ListCapacity(list) >= n + static_cast<int32_t>(sprites[list].size());
}

bool CDeckEditor::IsMovable(const CDeckCardSprite& sprite)
{
    return sprite.mark != 0 || &sprite == DeckSprites::Hovered;
}

int32_t CDeckEditor::CountMovable(int32_t list) const
{
    if (!IsListIndex(list))
        return 0;
    return static_cast<int32_t>(
        std::count_if(sprites[list].begin(), sprites[list].end(), [](const auto& s) { return IsMovable(*s); }));
}

int32_t CDeckEditor::CountMarked() const
{
    int32_t n = 0;
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        for (const CDeckCardSpriteHolder& s : sprites[list])
            if (s->mark)
                ++n;
    return n;
}

void CDeckEditor::ClearMarks()
{
    heldSprite = nullptr;
    DeckSprites::Held = nullptr;
    selectionIndex = -1;
    selectionList = -1;
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        for (const CDeckCardSpriteHolder& s : sprites[list])
            s->mark = 0;
}

int32_t CDeckEditor::IsDeckInvalid() const
{
    if (mode == 0) {
        const auto main = static_cast<int32_t>(sprites[kMainList].size());
        return main < kMainMinimum || main > kCapacity[0][kMainList] ||
                       static_cast<int32_t>(sprites[kSideList].size()) > kSideExtraLimit ||
                       static_cast<int32_t>(sprites[kExtraList].size()) > kSideExtraLimit
                   ? 1
                   : 0;
    }
    if (mode == 1)
        return SwapPanelBalance() != 0 ? 1 : 0;
    return 0;
}

void CDeckEditor::CommitDeck() const
{
    ClearDeck();
    void (*const adders[3])(uint16_t) = {AddToMainList, AddToSideList, AddToExtraList};
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        for (const CDeckCardSpriteHolder& s : sprites[list])
            adders[list](static_cast<uint16_t>(s->card));
}

int32_t CDeckEditor::MarkCardsTheFileRefuses()
{
    // The file reader's own cleaning, run on the lists and undone again: what it takes away
    // is what a deck written now would lose when read back.
    const DeckList kept = DeckSlot(0);
    std::array<uint16_t, kCardOwnWordCount> words{};
    std::copy_n(GlobalSaveBlock().CardOwn, kCardOwnWordCount, words.begin());
    DeckList& deck = DeckSlot(0);
    uint16_t* entries[3] = {deck.main, deck.side, deck.extra};
    uint16_t* counts[3] = {&deck.mainCount, &deck.sideCount, &deck.extraCount};
    const int32_t capacities[3] = {kDeckMainCapacity, kDeckSideCapacity, kDeckExtraCapacity};
    for (int32_t list = kMainList; list <= kExtraList; ++list) {
        const std::size_t n = std::min(sprites[list].size(), static_cast<std::size_t>(capacities[list]));
        for (std::size_t i = 0; i < n; ++i)
            entries[list][i] = static_cast<uint16_t>(sprites[list][i]->card);
        *counts[list] = static_cast<uint16_t>(n);
    }
    RebuildDeckMarks();
    int32_t refused = 0;
    for (int32_t list = kMainList; list <= kExtraList; ++list) {
        // The copies of each card that stay are the first ones in the list; the rest are marked.
        std::map<uint32_t, int32_t> staying;
        for (uint16_t i = 0; i < *counts[list]; ++i)
            ++staying[entries[list][i]];
        for (const CDeckCardSpriteHolder& s : sprites[list]) {
            int32_t& left = staying[static_cast<uint32_t>(s->card)];
            if (left > 0) {
                --left;
                continue;
            }
            s->mark = 1;
            ++refused;
        }
    }
    DeckSlot(0) = kept;
    std::copy(words.begin(), words.end(), GlobalSaveBlock().CardOwn);
    return refused;
}

void CDeckEditor::StartReload(int32_t state)
{
    history.Clear();
    animationState = state;
}

void CDeckEditor::ScrollTrunkTo(int32_t pos)
{
    TrunkView::ScrollPosition = pos;
    TrunkView::RowRefresh = 1;
}

void CDeckEditor::OpenDialog(int32_t kind)
{
    if (dialogs)
        dialogs->OpenDialog(kind, kDialogX, kDialogY);
}

void CDeckEditor::PlaySound(SoundHandle handle) { SoundBank::Play(handle, 0); }

void CDeckEditor::PointerPosition(int32_t& x, int32_t& y) const
{
    x = y = 0;
    if (input_.mouse)
        input_.mouse->GetPosition(x, y);
}

void CDeckEditor::MovePointerTo(int32_t x, int32_t y)
{
    if (input_.cursor)
        input_.cursor->MoveCursorTo(x, y);
}

// Shape 0 is the plain cursor; any other picks a cursor picture of its own.
void CDeckEditor::SetCursorShape(int32_t shape)
{
    if (!input_.cursor)
        return;
    input_.cursor->pictureOverride = shape;
    input_.cursor->overrideHeld = shape != 0 ? 1 : 0;
}
