#include <algorithm>
#include <cstdlib>

#include "core/cos_table.h"
#include "gfx/surface.h"
#include "screens/deck/deck_card_sprite.h"
#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"
#include "ui/picture_list.h"

namespace {

constexpr int32_t kCentreAnchor = 4;
constexpr int32_t kFrameBase = 2;
constexpr int32_t kFrameCollection = 12;
constexpr int32_t kFrameDeck = 4;
constexpr int32_t kFrameMarked = 4; // a marked sprite that is not held
constexpr int32_t kPulseAdvance = 25;
constexpr int32_t kFrameInset = 3;

CSurface* MiniPicture(int32_t entry)
{
    CFolderPictureList* list = CardFaceLayouts::MiniList();
    if (!list || entry < 0 || entry >= list->GetCount())
        return nullptr;
    return list->GetPicture(entry);
}

// A collection row shows only the top-left 7/10 of its card.
Rect CropRect(int32_t w, int32_t h) { return {0, 0, w * 7 / 10, h * 7 / 10}; }

} // namespace

void CDeckCardSprite::Draw(CCanvas* canvas)
{
    if (!canvas || !shown)
        return;
    const bool backShows = flipPhase < 128;
    CSurface* picture = MiniPicture(backShows ? 0 : card);
    if (!picture)
        picture = MiniPicture(0);
    if (!picture)
        return;
    int32_t w = 0, h = 0;
    picture->GetSize(w, h);
    if (!IsMoving()) {
        DrawArrived(canvas, picture, w, h);
        return;
    }
    if (list == kTrunkList) {
        DrawPicture(canvas, picture, x, y, w, h);
        return;
    }
    if (rotation != 0 || scale != kUnitScale) {
        DrawPicture(canvas, picture, x, y, w, h);
        return;
    }
    // Edge-on while flipping: the picture squeezed to |phase - 128| / 128 of its width.
    const int32_t flipW = std::abs(flipPhase - 128) * w / 128;
    if (flipW <= 0)
        return;
    const Size size{flipW, h};
    canvas->DrawAuto(picture, x - flipW / 2, y - h / 2, nullptr, &size, nullptr);
}

void CDeckCardSprite::DrawArrived(CCanvas* canvas, CSurface* picture, int32_t w, int32_t h)
{
    int32_t cx = x, cy = y;
    CDeckEditor* editor = CDeckEditor::Current();
    const bool hovered = this == DeckSprites::Hovered;
    if ((hovered || mark != 0) && DeckSprites::Dragging && editor) {
        editor->PointerPosition(cx, cy);
        cx += grabX;
        cy += grabY;
    }
    DrawPicture(canvas, picture, cx, cy, w, h);
    auto* surface = dynamic_cast<CSurface*>(canvas);
    const bool deckSprite = list != kTrunkList;
    if (surface && ((deckSprite && mark != 0) || (hovered && DeckSprites::HoverHighlight))) {
        const Rect crop = CropRect(w, h);
        surface->BltAddLevel(picture, cx - w / 2, cy - h / 2, kHighlightLevel, deckSprite ? nullptr : &crop, nullptr,
                             nullptr);
    }
    DrawFrame(canvas, cx, cy, w, h);
}

void CDeckCardSprite::DrawPicture(CCanvas* canvas, CSurface* picture, int32_t cx, int32_t cy, int32_t w, int32_t h)
{
    const int32_t left = cx - w / 2;
    const int32_t top = cy - h / 2;
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (list == kTrunkList) {
        const Rect crop = CropRect(w, h);
        if ((freeCount == 0 || lastCopy != 0) && surface)
            surface->Blend(picture, left, top, kDimmedOpacity, &crop, nullptr, nullptr);
        else
            canvas->DrawAuto(picture, left, top, &crop, nullptr, nullptr);
        return;
    }
    if ((rotation != 0 || scale != kUnitScale) && surface) {
        surface->DrawRotatedAnchored(picture, left, top, rotation, scale, kCentreAnchor, nullptr, nullptr);
        return;
    }
    canvas->DrawAuto(picture, left, top, nullptr, nullptr, nullptr);
}

void CDeckCardSprite::DrawFrame(CCanvas* canvas, int32_t cx, int32_t cy, int32_t w, int32_t h) const
{
    CDeckEditor* editor = CDeckEditor::Current();
    if (!editor)
        return;
    int32_t entry = -1;
    if (this == editor->heldSprite || this == DeckSprites::Held) {
        const int32_t b = list == kTrunkList ? kFrameCollection : (mark != 0 ? 0 : kFrameDeck);
        const int32_t swell = 4 * Cos512((editor->pulseCounter % 256) - 128) / 65536;
        entry = kFrameBase + b + std::min(3, std::max(0, swell));
        if (b != 0)
            editor->pulseCounter += kPulseAdvance;
    } else if (mark != 0 && list != kTrunkList) {
        entry = kFrameMarked;
    }
    if (entry < 0 || entry >= editor->pictures.GetCount())
        return;
    if (CSurface* frame = editor->pictures.GetPicture(entry))
        canvas->DrawAuto(frame, cx - w / 2 - kFrameInset, cy - h / 2 - kFrameInset, nullptr, nullptr, nullptr);
}
