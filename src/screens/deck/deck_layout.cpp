#include <algorithm>

#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"

namespace {

constexpr int32_t kTrunkRowX = 691;
constexpr int32_t kTrunkRowY = 40;
constexpr int32_t kTrunkRowPitch = 55;
constexpr int32_t kTrunkRowPriority = 2004;
constexpr int32_t kHeldCollectionPriority = 2003;
constexpr int32_t kFlyingPriority = 3000;

int32_t MiniWidth() { return CardFaceLayouts::Sizes().miniWidth; }
int32_t MiniHeight() { return CardFaceLayouts::Sizes().miniHeight; }

} // namespace

DeckListGrid DeckListGrid::For(int32_t list, int32_t n, int32_t w, int32_t h, const int32_t (&adjust)[4])
{
    const int32_t l = std::clamp(list, 0, 2);
    DeckListGrid g;
    g.left = kRect[l][0] + adjust[0];
    g.top = kRect[l][1] + adjust[1];
    const int32_t right = kRect[l][2] + adjust[2];
    const int32_t bottom = kRect[l][3] + adjust[3];
    g.cardW = w;
    g.cardH = h;
    g.spanW = right - g.left - w;
    const int32_t spanH = bottom - g.top - h;
    const int32_t rows = kRows[l];
    if (n <= kLimit[l])
        g.stepX = (g.spanW + w / 2) / 10;
    else
        g.stepX = g.spanW / ((n - 1) / rows);
    g.stepY = rows == 1 ? 0 : (spanH + (rows - 1) / 2) / (rows - 1);
    return g;
}

std::vector<std::pair<int32_t, int32_t>> DeckListGrid::Slots(int32_t n) const
{
    std::vector<std::pair<int32_t, int32_t>> slots;
    slots.reserve(static_cast<std::size_t>(std::max(n, 0)));
    int32_t column = 0, row = 0;
    for (int32_t k = 0; k < n; ++k) {
        slots.emplace_back(left + cardW / 2 + column, top + cardH / 2 + row);
        column += stepX;
        if (column > spanW) {
            column = 0;
            row += stepY;
        }
    }
    return slots;
}

void CDeckEditor::LayoutList(int32_t list, bool atOnce, bool fromOldSlots)
{
    if (!IsListIndex(list) || sprites[list].empty())
        return;
    DeckSpriteVector& v = sprites[list];
    if (list == kTrunkList) {
        for (const CDeckCardSpriteHolder& s : v)
            s->shown = 1;
        return;
    }
    const auto n = static_cast<int32_t>(v.size());
    const DeckListGrid grid = DeckListGrid::For(list, n, MiniWidth(), MiniHeight(), rectAdjust[list]);
    const auto slots = grid.Slots(n);
    if (list == kMainList)
        mainColumns = grid.Columns();

    if (fromOldSlots && !atOnce) {
        // Each card starts from where its card stood before the sort, so it glides from
        // there to its new place.
        std::size_t k = 0;
        for (const CardTallyHolder& tally : shownTallies[list]) {
            int32_t slot = tally->firstPosition;
            for (int32_t c = 0; c < tally->count && k < v.size(); ++c, ++k) {
                if (slot >= 0 && slot < n) {
                    v[k]->PlaceAt(slots[static_cast<std::size_t>(slot)].first,
                                  slots[static_cast<std::size_t>(slot)].second);
                    ++slot;
                }
            }
        }
    }

    std::size_t next = 0;
    int32_t priority = 1;
    for (const CDeckCardSpriteHolder& s : v) {
        if (!s->shown)
            continue;
        const auto [sx, sy] = slots[next++];
        s->priority = priority++;
        if (atOnce)
            s->PlaceAt(sx, sy);
        else
            s->GlideTo(sx, sy);
    }
}

void CDeckEditor::LayoutListOrTrunk(int32_t list)
{
    if (IsDeckListIndex(list)) {
        LayoutList(list, false, false);
        return;
    }
    if (list != kTrunkList)
        return;
    const int32_t w = MiniWidth(), h = MiniHeight();
    DeckSpriteVector& rows = sprites[kTrunkList];
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kTrunkRows); ++r) {
        rows[r]->shown = 1;
        rows[r]->PlaceAt(kTrunkRowX + w / 2, kTrunkRowY + h / 2 + kTrunkRowPitch * static_cast<int32_t>(r));
        rows[r]->priority = kTrunkRowPriority;
    }
}

void CDeckEditor::LayoutDeckLists()
{
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        LayoutList(list, false, false);
}

CDeckCardSprite* CDeckEditor::NewSprite(uint32_t card)
{
    auto* sprite = new CDeckCardSprite(static_cast<int32_t>(card));
    // A new sprite takes the highlight and ends any pick.
    DeckSprites::HoverHighlight = 1;
    heldSprite = nullptr;
    return sprite;
}

void CDeckEditor::SetHeldCollectionCard(int32_t list, uint32_t card, int32_t row, bool lastCopy)
{
    if (!heldCollectionCard) {
        heldCollectionCard = CDeckCardSpriteHolder(NewSprite(card), true);
        heldCollectionCard->priority = kHeldCollectionPriority;
    } else {
        heldCollectionCard->SetCard(static_cast<int32_t>(card));
    }
    CDeckCardSprite& held = *heldCollectionCard;
    held.lastCopy = lastCopy ? 1 : 0;
    held.list = list;
    held.freeCount = 1;
    held.PlaceAt(kTrunkRowX + MiniWidth() / 2, kTrunkRowPitch * row + MiniHeight() / 2 + kTrunkRowY);
}

void CDeckEditor::ReleaseHeldCollectionCard()
{
    ForgetSprite(heldCollectionCard.Get());
    heldCollectionCard.Release();
}

void CDeckEditor::AddFlyingCard(uint32_t card, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    CDeckCardSprite* sprite = NewSprite(card);
    sprite->priority = kFlyingPriority;
    sprite->x = fromX;
    sprite->y = fromY;
    sprite->GlideTo(toX, toY);
    flyingSprites.emplace_back(sprite, true);
}

void CDeckEditor::PurgeFlyingCards()
{
    std::erase_if(flyingSprites, [this](const CDeckCardSpriteHolder& s) {
        if (s->IsMoving())
            return false;
        ForgetSprite(s.Get());
        return true;
    });
}
