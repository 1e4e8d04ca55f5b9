#include "ui/number_counter.h"

#include <algorithm>

#include "app/frame_counter.h"
#include "gfx/surface.h"
#include "sound/sound_bank.h"
#include "ui/picture_list.h"
#include "ui/saturate.h"

namespace {

// Positions packed in a level as x * 1000 + y.
Point LevelPosition(int32_t level) { return {level / 1000, level % 1000}; }

// The glyph count a number-font entry's level names: 10 when it names none.
int32_t GlyphCountOfLevel(int32_t level) { return level == 0 ? 10 : level; }

// Rows top..bottom of a picture, cut to the picture: the copies read the source rectangle as
// given, so a band from a layout level must not reach past the picture.
bool CutToPicture(CSurface& picture, Rect& rows)
{
    int32_t w = 0, h = 0;
    picture.GetSize(w, h);
    rows = Intersect(rows, Rect{0, 0, w, h});
    return !rows.IsEmpty();
}

} // namespace

CNumberCounter::CNumberCounter() : CTask(kMask) { priority = kPriority; }

bool CNumberCounter::IsBusy() const { return phase_ < kAppeared || (hold_ == 0 && delta_ != 0); }

void CNumberCounter::StartCount(int32_t amount, int32_t zone, uint8_t hold)
{
    if (hold_) {
        ReleaseHold();
        return;
    }
    zone_ = zone;
    phase_ = 0;
    delta_ = amount;
    hold_ = hold;
    SoundBank::Play(amount < 0 ? kLossCue : kGainCue, 0);
}

void CNumberCounter::Update()
{
    if (phase_ < kAppeared) {
        phase_ += kPhaseStep;
    } else if (hold_ == 0 && delta_ != 0) {
        // In 64 bits: the most negative amount has a magnitude, and a value set near the top
        // of the range may take a step before it is clamped.
        const int64_t sign = delta_ < 0 ? -1 : 1;
        const int64_t left = sign * int64_t(delta_);
        const int64_t step = left >= 100 ? 100 : left >= 10 ? 10 : 1;
        value_ = SaturateToInt32(int64_t(value_) + sign * step);
        delta_ = static_cast<int32_t>(sign * (left - step));
        if (owner_)
            owner_->OnLifeStep(side_, static_cast<int32_t>(sign * step));
    }
    value_ = std::clamp(value_, 0, kMaxValue);
}

void CNumberCounter::Draw(CCanvas* canvas)
{
    auto* target = dynamic_cast<CSurface*>(canvas);
    if (!target || !owner_)
        return;
    const int32_t o = side_ != owner_->LocalSide() ? 1 : 0;
    if (delta_ != 0)
        DrawPendingAmount(target);
    CPictureListBase* panel = owner_->PanelList();
    if (panel)
        DrawPanel(target, *panel, o);
    if (CPictureListBase* marks = owner_->MatchList(); marks && owner_->IsLanDuel())
        DrawMatchMarks(target, *marks, o);
    if (panel) {
        const int32_t frame = kPanelFrame + o;
        const Point at = LevelPosition(panel->GetLevel(frame));
        if (CSurface* picture = panel->GetPicture(frame))
            target->DrawAuto(picture, at.x, at.y, nullptr, nullptr, nullptr);
    }
}

void CNumberCounter::DrawPendingAmount(CSurface* target)
{
    CFolderPictureList* digits = NumberFontRef::SharedList();
    if (!digits)
        return;
    const int32_t entry = delta_ > 0 ? kGainDigits : kLossDigits;
    font_.SetPicture(digits->GetPicture(entry));
    font_.SetGlyphCount(GlyphCountOfLevel(digits->GetLevel(entry)));
    const Point p =
        zone_ < 0 ? owner_->ZonePoint(side_, kDefaultPile, kDefaultIndex) : owner_->ZonePoint(side_, zone_, 0);
    const int64_t right = int64_t(p.x) + font_.MeasureWidth(delta_, 1, 0) / 2;
    const int64_t top = int64_t(p.y) - font_.GlyphHeight() / 2;
    // Twice the phase: the amount jumps in the first half of its appearance and stands still
    // in the second.
    font_.DrawNumberJump(target, SaturateToInt32(right), SaturateToInt32(top), delta_, 2 * phase_, 1, 0);
}

void CNumberCounter::DrawPanel(CSurface* target, CPictureListBase& panel, int32_t o)
{
    const int32_t background = kPanelBackground + o;
    if (CSurface* picture = panel.GetPicture(background)) {
        const Point at = LevelPosition(panel.GetLevel(background));
        target->Blt(picture, at.x, at.y, nullptr, nullptr, nullptr);
    }
    const int32_t gauge = kPanelGauge + o;
    if (CSurface* picture = panel.GetPicture(gauge)) {
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        const int64_t shown = std::clamp(value_, 0, kFullGauge);
        const Rect bar{0, 0, static_cast<int32_t>(shown * w / kFullGauge), h};
        const Point at = LevelPosition(panel.GetLevel(gauge));
        if (!bar.IsEmpty())
            target->Blt(picture, at.x, at.y, &bar, nullptr, nullptr);
    }
    font_.SetPicture(panel.GetPicture(kPanelDigits));
    font_.SetGlyphCount(10);
    const int32_t level = panel.GetLevel(kPanelDigits);
    // The right edge in the millions; the local side's line in the units, the other's in
    // the thousands.
    font_.DrawNumber(target, level / 1000000, (o ? level / 1000 : level) % 1000, value_, 0, 0);
}

void CNumberCounter::DrawMatchMarks(CSurface* target, CPictureListBase& marks, int32_t o)
{
    const int32_t place = marks.GetLevel(0);
    const int32_t x = place / 1000000;
    const int32_t baseY = (o ? place / 1000 : place) % 1000;
    const int32_t bands = marks.GetLevel(1);
    const int32_t bound[4] = {0, bands / 10000, (bands / 100) % 100, bands % 100};
    const LifeMatchMarks match = owner_->MatchMarks();
    const int32_t played = match.gamesPlayed;
    for (int32_t k = 0; k < 3; ++k) {
        int32_t entry = kMatchNotPlayed;
        if (k < played) {
            const int32_t result = match.results[k];
            if (result != 0 || k < played - 1)
                entry = 2 * result + kMatchMarks + o;
            else // the game being played blinks between the first two marks
                entry = kMatchMarks + static_cast<int32_t>((FrameCounter >> 4) % 2);
        }
        CSurface* picture = marks.GetPicture(entry);
        if (!picture)
            continue;
        int32_t w = 0, h = 0;
        picture->GetSize(w, h);
        Rect band{0, bound[k], w, bound[k + 1]};
        if (CutToPicture(*picture, band))
            target->BltKeyed(picture, x, SaturateToInt32(int64_t(baseY) + band.top), &band, nullptr, nullptr);
    }
}
