#include "ui/widgets/scroll_bar.h"

#include <algorithm>

#include "app/game_mouse.h"
#include "gfx/surface.h"

CScrollBar::CScrollBar(const WidgetInput& input) : CControl(input) {}

int32_t CScrollBar::ThumbOffset() const
{
    if (heldPart == kPartThumb)
        return dragThumbOffset;
    const int64_t range = int64_t(maximum) - minimum;
    const int64_t room = int64_t(trackLength) - thumbLength;
    if (range <= 0 || room <= 0)
        return 0;
    return int32_t((room * (int64_t(value) - minimum) + range / 2) / range);
}

void CScrollBar::ReadAcrossAlong(int32_t& across, int32_t& along) const
{
    int32_t cx = 0, cy = 0;
    if (CGameMouse* mouse = Mouse())
        mouse->GetPosition(cx, cy);
    across = cx - x - dx;
    along = cy - y - dy;
    if (horizontal)
        std::swap(across, along);
}

int32_t CScrollBar::HitTest()
{
    int32_t across = 0, along = 0;
    ReadAcrossAlong(across, along);
    hoverPart = kPartNone;
    const int32_t t = ThumbOffset();
    if (across < 0 || across >= thickness || along < 0 || along >= trackLength + 2 * arrowLength)
        return t;
    if (along < arrowLength) {
        hoverPart = kPartFirstArrow;
    } else if (along >= arrowLength + trackLength) {
        hoverPart = kPartSecondArrow;
    } else if (along < arrowLength + t) {
        hoverPart = kPartTrackBefore;
    } else if (along < arrowLength + t + thumbLength) {
        hoverPart = kPartThumb;
        dragThumbOffset = t;
    } else {
        hoverPart = kPartTrackAfter;
    }
    return t;
}

void CScrollBar::Act(int32_t part)
{
    switch (part) {
    case kPartFirstArrow: value = std::max(value - 1, minimum); break;
    case kPartSecondArrow: value = std::min(value + 1, maximum); break;
    case kPartTrackBefore: value = std::max(value - page, minimum); break;
    case kPartTrackAfter: value = std::min(value + page, maximum); break;
    default: break;
    }
}

void CScrollBar::Update()
{
    if (!shown)
        return;
    CGameMouse* mouse = Mouse();
    int32_t across = 0, along = 0;
    ReadAcrossAlong(across, along);
    HitTest();
    pressedPart = kPartNone;
    if (!mouse || !mouse->IsLeftDown()) {
        heldPart = kPartNone;
        dragThumbOffset = 0;
        grab = -1;
        return;
    }
    if (heldPart == kPartThumb) {
        hoverPart = kPartThumb;
        // An empty range or a track no longer than the thumb has nowhere to drag to.
        const int32_t room = trackLength - thumbLength;
        const int32_t f = along - arrowLength - grab;
        if (f <= 0 || room <= 0 || maximum <= minimum) {
            value = minimum;
            dragThumbOffset = 0;
        } else if (f >= room) {
            value = maximum;
            dragThumbOffset = room;
        } else {
            dragThumbOffset = f;
            value = minimum + int32_t(((int64_t(maximum) - minimum) * f + room / 2) / room);
        }
        return;
    }
    if (hoverPart != kPartNone && mouse->IsLeftPressed()) {
        // The press is the bar's: nothing under it sees it this frame.
        mouse->Reset();
        repeatCounter = 0;
        heldPart = hoverPart;
        if (heldPart == kPartThumb)
            grab = along - arrowLength - dragThumbOffset;
    }
    if (hoverPart == heldPart) {
        if (repeatCounter % kRepeatDelay == 0)
            Act(hoverPart);
        pressedPart = hoverPart;
        repeatCounter = std::min(repeatCounter + 1, kRepeatDelay);
    }
}

CPictureScrollBar::~CPictureScrollBar() { pictures.ReleaseAllUpTo(0x7fffffff); }

int CPictureScrollBar::DrawParts(CCanvas* target)
{
    if (!target || !shown)
        return 0;
    const int32_t px = x + dx, py = y + dy;
    const auto along = [&](int32_t picture, int32_t offset) {
        CSurface* part = pictures.GetPicture(picture);
        if (!part)
            return 0;
        return horizontal ? target->DrawAuto(part, px + offset, py, nullptr, nullptr, nullptr)
                          : target->DrawAuto(part, px, py + offset, nullptr, nullptr, nullptr);
    };
    int result = 0;
    if (pressedPart == kPartFirstArrow)
        result |= along(2, 0);
    if (pressedPart == kPartSecondArrow)
        result |= along(3, arrowLength + trackLength);
    result |= along(0, arrowLength + ThumbOffset());
    return result;
}

void CDetailScrollBar::Setup(CSurface* newPicture)
{
    picture = newPicture;
    thickness = 16;
    arrowLength = 16;
    thumbLength = 16;
    int32_t w = 0, h = 0;
    if (picture)
        picture->GetSize(w, h);
    trackLength = h - 32;
    page = 19;
    horizontal = 0;
    SetPosition(186, 364);
}

int CDetailScrollBar::Draw(CCanvas* target)
{
    if (!target || !picture)
        return 0;
    const int32_t px = x + dx, py = y + dy;
    if (!shown) {
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        const Rect column{0, 0, 16, h};
        return target->Blt(picture, px, py, &column, nullptr, nullptr);
    }
    const int32_t firstColumn = pressedPart == kPartFirstArrow ? 32 : 16;
    const Rect first{firstColumn, 0, firstColumn + 16, 16};
    const int32_t secondColumn = pressedPart == kPartSecondArrow ? 32 : 16;
    const Rect second{secondColumn, trackLength + 16, secondColumn + 16, trackLength + 32};
    const Rect thumb{16, 16, 32, 32};
    int result = target->Blt(picture, px, py, &first, nullptr, nullptr);
    result |= target->Blt(picture, px, py + arrowLength + trackLength, &second, nullptr, nullptr);
    result |= target->Blt(picture, px, py + arrowLength + ThumbOffset(), &thumb, nullptr, nullptr);
    return result;
}
