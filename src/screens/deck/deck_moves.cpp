#include <algorithm>

#include "duel/rules/state/card_db.h"
#include "save/deck_list.h"
#include "screens/deck/deck_editor.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kFrameKindFusion = 2;

} // namespace

bool CDeckEditor::CanMove(uint32_t card, int32_t from, int32_t to) const
{
    if (!IsListIndex(from) || !IsListIndex(to) || to == from)
        return false;
    if (to != kTrunkList && !(IsDeckListIndex(from) && IsDeckListIndex(to)) && !CanAddCopy(card))
        return false;
    return FitsFrameRule(card, to);
}

bool CDeckEditor::FitsFrameRule(uint32_t card, int32_t to)
{
    // Fusion-frame cards stand only in the extra list, and nothing else does.
    if (CardFrameKind(card) == kFrameKindFusion)
        return to == kExtraList || to == kTrunkList;
    return to != kExtraList;
}

void CDeckEditor::MoveSelected(int32_t destination, bool dragged, int32_t& out, bool keep)
{
    const int32_t source = dragList;
    if (!IsListIndex(source))
        return;
    // A collection row with no card, or none of it left, gives nothing.
    auto takes = [&](const CDeckCardSprite& s) {
        if (!IsMovable(s) || s.card == 0)
            return false;
        if (source == kTrunkList) {
            const CardTally* tally = FindTrunkTally(static_cast<uint32_t>(s.card));
            if (!tally || tally->count <= 0)
                return false;
        }
        return true;
    };

    int32_t n = 0;
    bool pastCopyLimit = false;
    for (const CDeckCardSpriteHolder& s : sprites[source]) {
        if (!takes(*s))
            continue;
        const auto card = static_cast<uint32_t>(s->card);
        const int32_t maxCopies = MaxCopiesInDeck(static_cast<uint16_t>(card));
        if (maxCopies == 0) {
            OpenDialog(kBannedDialog);
            PlaySound(kDecideCue);
            SetCursorShape(0);
        }
        if (CanMove(card, source, destination))
            ++n;
        else if (maxCopies > 0 && IsDeckListIndex(destination) && !IsDeckListIndex(source) && !CanAddCopy(card) &&
                 FitsFrameRule(card, destination))
            pastCopyLimit = true;
    }
    // A card the deck already holds as often as it may: the player is told why it stays out,
    // as of a banned card.
    if (pastCopyLimit && n == 0) {
        OpenDialog(kCopyLimitDialog);
        PlaySound(kDecideCue);
        SetCursorShape(0);
        return;
    }

    // The swap balance is checked first and changes only once the cards have moved.
    int32_t swapChange = 0;
    if (mode == 1 && !SwapBalanceFits(destination, n, swapChange)) {
        if (IsDeckListIndex(destination)) {
            OpenDialog(kSwapLimitDialog);
            out = 1;
        }
        return;
    }
    if (!HasRoom(destination, n))
        return;

    CMoveRecord record{{}, source, destination};
    for (std::size_t i = 0; i < sprites[source].size();) {
        CDeckCardSprite* s = sprites[source][i].Get();
        const auto card = static_cast<uint32_t>(s->card);
        if (!takes(*s) || !CanMove(card, source, destination)) {
            ++i;
            continue;
        }
        s->mark = 0;
        record.cards.push_back(card);
        MoveCard(source, s, destination, dragged);
        // A card leaving a deck list takes its sprite with it; the collection keeps its rows.
        if (i < sprites[source].size() && sprites[source][i].Get() == s)
            ++i;
    }
    if (record.cards.empty())
        return;

    const auto moved = static_cast<int32_t>(record.cards.size());
    history.Push(std::move(record));
    if (mode == 1)
        ApplySwapChange(swapChange < 0 ? -moved : swapChange > 0 ? moved : 0);
    LayoutListOrTrunk(source);
    LayoutListOrTrunk(destination);
    if (!keep) {
        heldSprite = nullptr;
        DeckSprites::Held = nullptr;
        dragArmed = 0;
    }
    PlaySound(kMoveSound);
    TrunkView::RowRefresh = 1;
}

void CDeckEditor::MoveCard(int32_t source, CDeckCardSprite* sprite, int32_t destination, bool dragged)
{
    if (!sprite || !IsListIndex(source) || !IsListIndex(destination))
        return;
    const auto card = static_cast<uint32_t>(sprite->card);
    int32_t px = 0, py = 0;
    PointerPosition(px, py);
    if (destination == kTrunkList) {
        UpdateCounters(card, kTrunkList, 1);
        if (!dragged)
            AddFlyingCard(card, sprite->x, sprite->y, kFlyAwayX, kFlyAwayY);
    } else {
        CDeckCardSprite* added = AddItem(card, destination, 1);
        if (added && destination != source) {
            if (dragged)
                added->PlaceAt(px + sprite->grabX, py + sprite->grabY);
            else
                added->PlaceAt(sprite->x, sprite->y);
        }
    }
    if (source == kTrunkList)
        UpdateCounters(card, kTrunkList, -1);
    else if (source != destination)
        RemoveItem(sprite, source);
}

bool CDeckEditor::SwapBalanceFits(int32_t destination, int32_t count, int32_t& change) const
{
    change = 0;
    if (mode != 1 || !IsDeckListIndex(destination))
        return false;
    change = destination == kMainList ? -count : count;
    const int32_t balance = SwapPanelBalance() + change;
    return balance <= kSwapBalanceLimit && balance >= -kSwapBalanceLimit;
}

void CDeckEditor::ApplySwapChange(int32_t change)
{
    if (change > 0)
        SwapPanelIncrease(change);
    else if (change < 0)
        SwapPanelDecrease(-change);
}

int32_t CDeckEditor::CheckSwapBalance(int32_t destination, int32_t count, int32_t& out)
{
    if (mode != 1 || !IsDeckListIndex(destination))
        return 0;
    int32_t change = 0;
    if (!SwapBalanceFits(destination, count, change)) {
        OpenDialog(kSwapLimitDialog);
        out = 1;
        return 0;
    }
    ApplySwapChange(change);
    return 1;
}

void CDeckEditor::UndoRedo(bool redo)
{
    const CMoveRecord* record = redo ? history.Redo() : history.Undo();
    if (!record)
        return;
    const int32_t leave = redo ? record->source : record->destination;
    const int32_t enter = redo ? record->destination : record->source;
    if (!IsListIndex(leave) || !IsListIndex(enter))
        return;

    const std::vector<uint32_t>& cards = record->cards;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const uint32_t c = cards[i];
        if (i == 0 || cards[i - 1] != c)
            runStart = i;
        int32_t fromX = kFlyAwayX, fromY = kFlyAwayY;
        if (leave == kTrunkList) {
            const CardTally* tally = FindTrunkTally(c);
            if (!tally || tally->count <= 0)
                continue; // no copy of it is left to take back
            UpdateCounters(c, kTrunkList, -1);
        } else {
            // A run of k equal cards takes the last k sprites showing the card, in list order.
            std::size_t runLength = runStart;
            while (runLength < cards.size() && cards[runLength] == c)
                ++runLength;
            runLength -= runStart;
            const std::size_t fromEnd = runLength - (i - runStart); // 1 = the last one
            DeckSpriteVector& v = sprites[leave];
            CDeckCardSprite* taken = nullptr;
            std::size_t seen = 0;
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                if ((*it)->card == static_cast<int32_t>(c) && ++seen == fromEnd) {
                    taken = it->Get();
                    break;
                }
            if (!taken)
                for (auto it = v.rbegin(); it != v.rend() && !taken; ++it)
                    if ((*it)->card == static_cast<int32_t>(c))
                        taken = it->Get();
            if (!taken)
                continue;
            fromX = taken->x;
            fromY = taken->y;
            RemoveItem(taken, leave);
        }
        if (enter == kTrunkList) {
            UpdateCounters(c, kTrunkList, 1);
            AddFlyingCard(c, fromX, fromY, kFlyAwayX, kFlyAwayY);
        } else if (CDeckCardSprite* added = AddItem(c, enter, 1)) {
            added->PlaceAt(fromX, fromY);
        }
    }
    if (leave == kTrunkList || enter == kTrunkList)
        TrunkView::RowRefresh = 1;
    if (mode == 1) {
        int32_t out = 0;
        CheckSwapBalance(enter, static_cast<int32_t>(cards.size()), out);
    }
    LayoutListOrTrunk(leave);
    LayoutListOrTrunk(enter);
}
