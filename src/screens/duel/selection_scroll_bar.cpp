#include "screens/duel/selection_scroll_bar.h"

#include "app/game_mouse.h"
#include "core/cos_table.h"
#include "gfx/surface.h"

CSelectionScrollBar::CSelectionScrollBar(const WidgetInput& input) : CPictureScrollBar(input)
{
    horizontal = 1;
    page = kPage;
}

void CSelectionScrollBar::Load(const std::string& name, int32_t barStyle)
{
    style = barStyle;
    CResourceList::LoadFromData(pictures, "duel/list/" + name);
    const int32_t level = pictures.GetLevel(kTrack);
    thickness = level / 10000000;
    arrowLength = level / 100000 % 100;
    thumbLength = level / 1000 % 100;
    trackLength = level % 1000;
}

void CSelectionScrollBar::CentreOn(int32_t cx, int32_t cy) { SetPosition(cx - Length() / 2, cy - thickness / 2); }

void CSelectionScrollBar::Offset(int32_t k, int32_t& ox, int32_t& oy) const
{
    const int32_t level = pictures.GetLevel(k);
    ox = level / 1000;
    oy = level % 1000;
}

bool CSelectionScrollBar::IsOnDialThumb() const
{
    if (style != kDialStyle || !shown || !Mouse())
        return false;
    int32_t px = 0, py = 0;
    Mouse()->GetPosition(px, py);
    const int32_t below = py - y - dy;
    const int32_t along = px - x - dx - arrowLength - ThumbOffset();
    return below >= kDialHitTop && below <= kDialHitBottom && along >= 0 && along < thumbLength;
}

// The dial keeps the arrows of the plain bar; its thumb hangs below the track, where the
// plain hit test would never find it.
int32_t CSelectionScrollBar::HitTest()
{
    const int32_t t = CScrollBar::HitTest();
    if (style != kDialStyle)
        return t;
    if (hoverPart != kPartFirstArrow && hoverPart != kPartSecondArrow)
        hoverPart = kPartNone;
    if (IsOnDialThumb()) {
        hoverPart = kPartThumb;
        dragThumbOffset = ThumbOffset();
    }
    return ThumbOffset();
}

int32_t CSelectionScrollBar::ArrowPicture(int32_t first, int32_t part) const
{
    if (hoverPart != part)
        return first;
    return pressedPart == part || heldPart == part ? first + 4 : first + 2;
}

void CSelectionScrollBar::DrawDialThumb(CCanvas* target, int32_t thumbOffset)
{
    CSurface* thumb = pictures.GetPicture(kThumb);
    auto* surface = dynamic_cast<CSurface*>(target);
    if (!thumb || !surface)
        return;
    int32_t w = 0, h = 0;
    thumb->GetSize(w, h);
    const int32_t swing = thumbOffset - half();
    const int32_t cx = thumbOffset + thumbLength / 2 + arrowLength + x + dx;
    const int32_t cosine = half() > 0 ? Cos512(swing * 128 / half()) : Cos512(0);
    const int32_t cy = y + dy + kDialSwingTop + static_cast<int32_t>((int64_t{8} * cosine) >> 16);
    surface->DrawRotatedAnchored(thumb, cx - w / 2, cy - h / 2, -swing / 14, 0x10000, 4, nullptr, nullptr);
}

int CSelectionScrollBar::Draw(CCanvas* target)
{
    if (!shown || !target)
        return 0;
    const int32_t left = x + dx, top = y + dy;
    if (CSurface* track = pictures.GetPicture(kTrack)) {
        int32_t w = 0, h = 0;
        track->GetSize(w, h);
        target->DrawAuto(track, left + Length() / 2 - w / 2, top + thickness / 2 - h / 2, nullptr, nullptr, nullptr);
    }
    const int32_t t = ThumbOffset();
    if (style == kDialStyle) {
        DrawDialThumb(target, t);
    } else if (CSurface* thumb = pictures.GetPicture(kThumb)) {
        int32_t ox, oy, w = 0, h = 0;
        Offset(kThumb, ox, oy);
        thumb->GetSize(w, h);
        const int32_t tx = left + arrowLength + t - ox;
        // Style 6 keeps the thumb inside the track's right end.
        Rect part{0, 0, w, h};
        if (style == 6 && tx + w > left + arrowLength + trackLength)
            part.right = left + arrowLength + trackLength - tx;
        if (part.right > 0)
            target->DrawAuto(thumb, tx, top - oy, &part, nullptr, nullptr);
    }
    const int32_t arrows[2][3] = {{kDecrement, kPartFirstArrow, left},
                                  {kIncrement, kPartSecondArrow, left + arrowLength + trackLength}};
    for (const auto& a : arrows) {
        const int32_t k = ArrowPicture(a[0], a[1]);
        if (CSurface* arrow = pictures.GetPicture(k)) {
            int32_t ox, oy;
            Offset(k, ox, oy);
            target->DrawAuto(arrow, a[2] - ox, top - oy, nullptr, nullptr, nullptr);
        }
    }
    return 0;
}
