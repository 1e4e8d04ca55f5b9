#include "screens/deck/deck_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/cos_table.h"
#include "ui/base/resource_list.h"
#include "ui/widgets/image_button.h"

namespace {

constexpr TaskMask kOverlayMask = 1;
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kSlideFrames = 10;
constexpr int32_t kSlideInDelay = 15;
constexpr int32_t kLabelX = 757, kLabelY = 339;
// The count's strip in the labels' font: 12 x 26 glyphs of the counts 1..15 (entry 0 is the
// editor's counter digits).
constexpr int32_t kCountFont = 3;
constexpr int32_t kGlyphWidth = 12;
struct FixedPicture {
    int32_t entry, x, y;
};
constexpr FixedPicture kFixed[] = {{9, 746, 313}, {10, 688, 318}, {11, 688, 480}, {8, 743, 318}};

// The eased slide of t (0..128) steps: 0 at 0, 65536 at 128.
int32_t SlideEase(int32_t t) { return Cos512(t - 128); }

int32_t PictureWidth(CFolderPictureList& list, int32_t entry)
{
    if (entry < 0 || entry >= list.GetCount())
        return 0;
    int32_t w = 0, h = 0;
    PictureSizeOf(list.GetPicture(entry), w, h);
    return w;
}

} // namespace

CSwapPanel::CSwapPanel() : CTask(kOverlayMask)
{
    CResourceList::LoadFromData(pictures_, "deck_c/kaban_swap.txt");
    int32_t w = 0, h = 0;
    if (kZero < pictures_.GetCount())
        PictureSizeOf(pictures_.GetPicture(kZero), w, h);
    panelWidth_ = w;
    for (CSurface& panel : panels_)
        if (w > 0 && h > 0)
            panel.Recreate(w, h, false);
    SetPanel(current_, kZero);
    label_.LoadFont("deck_c/font.txt");
    label_.SetFont(kCountFont, kGlyphWidth);
    label_.enabled = 0;
}

void CSwapPanel::SetPanel(int32_t panel, int32_t picture)
{
    panelPicture_[panel] = picture;
    if (panel == current_)
        label_.visible = picture == kZero ? 0 : 1;
    if (picture >= pictures_.GetCount())
        return;
    if (CSurface* p = pictures_.GetPicture(picture); p && panelWidth_ > 0)
        panels_[panel].Blt(p, 0, 0, nullptr, nullptr, nullptr);
}

void CSwapPanel::SwapPanels(int32_t currentPicture, int32_t previousPicture)
{
    std::swap(current_, previous_);
    SetPanel(current_, currentPicture);
    SetPanel(previous_, previousPicture);
    counter_ = 0;
}

void CSwapPanel::Increase(int32_t n)
{
    const int32_t next = balance_ + n;
    if (next > kLimit)
        return;
    if (balance_ <= 0 && next >= 0)
        SwapPanels(next == 0 ? kZero : kPositive, balance_ != 0 ? kLeavingPositive : kLeavingZero);
    previousBalance_ = balance_;
    balance_ = next;
}

void CSwapPanel::Decrease(int32_t n)
{
    const int32_t next = balance_ - n;
    if (next < -kLimit)
        return;
    if (balance_ >= 0 && next <= 0)
        SwapPanels(next == 0 ? kZero : kNegative, balance_ == 0 ? kLeavingZero : kLeavingNegative);
    previousBalance_ = balance_;
    balance_ = next;
}

void CSwapPanel::Update() { label_.SetGlyph(std::abs(balance_) - 1); }

int32_t CSwapPanel::SignWidth() const
{
    const int32_t entry = balance_ > 0 ? kPositive : (balance_ < 0 ? kNegative : kZero);
    return PictureWidth(const_cast<CFolderPictureList&>(pictures_), entry);
}

void DrawListPicture(CCanvas* canvas, CFolderPictureList& list, int32_t entry, int32_t x, int32_t y)
{
    if (canvas && entry >= 0 && entry < list.GetCount())
        if (CSurface* p = list.GetPicture(entry))
            canvas->DrawAuto(p, x, y, nullptr, nullptr, nullptr);
}

void CSwapPanel::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    const int32_t w = SignWidth();
    if (previousBalance_ != 0) {
        const int32_t t = std::min(counter_ * 128 / kSlideFrames, 128);
        canvas->DrawAuto(&panels_[previous_], kScreenWidth - w + (w * SlideEase(t) >> 16), kPanelY, nullptr, nullptr,
                         nullptr);
    }
    if (balance_ != 0) {
        const int32_t t = std::min(std::max(counter_ - kSlideInDelay, 0) * 128 / kSlideFrames, 128);
        canvas->DrawAuto(&panels_[current_], kScreenWidth - (w * SlideEase(t) >> 16), kPanelY, nullptr, nullptr,
                         nullptr);
    }
    for (const FixedPicture& f : kFixed)
        DrawListPicture(canvas, pictures_, f.entry, f.x, f.y);
    if (balance_ != 0) {
        label_.x = kLabelX;
        label_.y = kLabelY;
        label_.Draw(canvas);
    }
    if (counter_ < kCounterEnd)
        ++counter_;
}

CRubberBand::CRubberBand() : CTask(kOverlayMask)
{
    enabled = 0;
    CResourceList::LoadFromData(pictures_, "deck_c/line.txt");
}

void CRubberBand::SetRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t newPriority)
{
    left = std::min(x0, x1);
    right = std::max(x0, x1);
    top = std::min(y0, y1);
    bottom = std::max(y0, y1);
    isRect = left != right && top != bottom ? 1 : 0;
    priority = newPriority;
    enabled = 1;
}

void CRubberBand::Update()
{
    if (animating)
        ++counter;
}

void CRubberBand::Draw(CCanvas* canvas)
{
    if (!canvas)
        return;
    if (!isRect) {
        DrawSegment(canvas, left, top, right, bottom);
        return;
    }
    DrawSegment(canvas, left, top, right, top);
    DrawSegment(canvas, right, top, right, bottom);
    DrawSegment(canvas, left, bottom, right, bottom);
    DrawSegment(canvas, left, top, left, bottom);
}

void CRubberBand::DrawSegment(CCanvas* canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const int32_t p = DashPhase();
    const int32_t dx = x1 - x0, dy = y1 - y0;
    const int32_t entry = dy != 0 && dx == 0 ? 1 : 0;
    if (entry >= pictures_.GetCount())
        return;
    CSurface* strip = pictures_.GetPicture(entry);
    if (!strip)
        return;
    int32_t sw = 0, sh = 0;
    strip->GetSize(sw, sh);
    if (dy == 0) {
        const Rect part{p, 0, p + std::abs(dx), sh};
        canvas->DrawAuto(strip, x0, y0, &part, nullptr, nullptr);
        return;
    }
    if (dx == 0) {
        const Rect part{0, p, sw, p + std::abs(dy)};
        canvas->DrawAuto(strip, x0, y0, &part, nullptr, nullptr);
        return;
    }
    auto* surface = dynamic_cast<CSurface*>(canvas);
    if (!surface)
        return;
    const auto length = static_cast<int32_t>(std::sqrt(double(dx) * dx + double(dy) * dy));
    const auto angle = static_cast<int32_t>(std::atan2(double(dy), double(dx)) * 256.0 / std::numbers::pi);
    const Rect part{p, 0, p + length, sh};
    surface->DrawRotatedAnchored(strip, x0, y0, angle, 0x10000, 0, &part, nullptr);
}

CNewCardBadge::CNewCardBadge(CFolderPictureList* list, int32_t px, int32_t py)
    : CTask(kOverlayMask), x(px), y(py), list_(list)
{
    priority = kPriority;
}

void CNewCardBadge::Setup(int32_t newEntry, int32_t frames, int32_t holdFrames, int32_t step, int32_t newMode,
                          int32_t first)
{
    entry = newEntry;
    frameCount = std::max(frames, 1);
    hold = holdReload = holdFrames;
    pulseStep = step;
    mode = newMode;
    frame = first;
    frameWidth = frameHeight = 0;
    if (list_ && entry >= 0 && entry < list_->GetCount())
        if (CSurface* strip = list_->GetPicture(entry)) {
            strip->GetSize(frameWidth, frameHeight);
            frameHeight /= frameCount;
        }
}

void CNewCardBadge::Update()
{
    if (state != 1)
        return;
    if (hold > 0) {
        hold = hold > 1 ? hold - 2 : 0;
        return;
    }
    hold = holdReload;
    switch (mode) {
    case kLoop: frame = (frame + 1) % frameCount; break;
    case kOnce: state = 2; break;
    default: frame = std::min(frame + 1, frameCount - 1); break;
    }
}

int32_t CNewCardBadge::Opacity(int32_t phase)
{
    if (phase < 64)
        return Cos512(2 * phase - 128) >> 8;
    if (phase < 192)
        return 255;
    return Cos512(2 * (phase - 192)) >> 8;
}

void CNewCardBadge::Draw(CCanvas* canvas)
{
    CSurface* strip = list_ && entry >= 0 && entry < list_->GetCount() ? list_->GetPicture(entry) : nullptr;
    if (canvas && strip && frameHeight > 0) {
        const Rect part{0, frame * frameHeight, frameWidth, (frame + 1) * frameHeight};
        auto* surface = dynamic_cast<CSurface*>(canvas);
        if ((strip->HasAlpha() || pulseStep != 0) && surface)
            canvas->DrawBlendAuto(strip, x, y, std::min(Opacity(pulsePhase), 255), &part, nullptr, nullptr);
        else if (keyed)
            canvas->BltKeyed(strip, x, y, &part, nullptr, nullptr);
        else
            canvas->Blt(strip, x, y, &part, nullptr, nullptr);
    }
    pulsePhase = (pulsePhase + pulseStep) % 256;
    if (state == 2)
        enabled = 0; // the holder lets it go at the next purge
}
