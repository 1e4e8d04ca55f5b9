#include "screens/duel/duel_banners.h"

#include <algorithm>
#include <utility>

#include "core/cos_table.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "save/duel_setup.h"

namespace {

constexpr int32_t kCentreX = 400;
constexpr int32_t kCentreY = 300;
// The demonstration caption's corner and the peer-wait caption's column.
constexpr int32_t kCaptionRight = 788;
constexpr int32_t kCaptionBottom = 588;
constexpr int32_t kPeerCaptionX = 525;

enum CaptionPicture : int32_t { kDemoCaption = 0, kPeerWaitCaption = 1 };

// An opacity of 256 or more draws the picture as it is.
void DrawWithOpacity(CCanvas* canvas, CSurface* picture, int32_t x, int32_t y, int32_t opacity, const Size* size)
{
    if (!canvas || !picture || opacity <= 0)
        return;
    canvas->DrawBlendAuto(picture, x, y, std::min(opacity, 255), nullptr, size, nullptr);
}

Size PictureSize(CSurface* picture)
{
    Size size;
    if (picture)
        picture->GetSize(size.width, size.height);
    return size;
}

} // namespace

CDuelStartEffect::CDuelStartEffect() : CDuelEffect(DuelEffectMask::kFullScreen, 0, "duel/effect/duelstart.txt", 0, 0)
{
    FullScreenEffect::RequestTransition();
}

void CDuelStartEffect::Update()
{
    if (phase == 0)
        DuelSoundLink::Play(DuelSound::kStart);
    phase += kStep;
}

void CDuelStartEffect::Draw(CCanvas* canvas)
{
    FullScreenEffect::DrawFrozenScreen(canvas);
    const int32_t t = phase;
    // 1.5 times the size at first, shrinking to it while fading in; then held; then faded out.
    const int32_t b = t < 64 ? Cos512(2 * t) / 512 + 256 : 256;
    int32_t q = 256;
    if (t <= 63)
        q = Sin512(2 * t) >> 8;
    else if (t >= 257)
        q = Cos512(2 * (t & 255)) >> 8;
    CSurface* banner = Picture(0);
    const Size own = PictureSize(banner);
    const Size size{b * own.width / 256, b * own.height / 256};
    if (size.width > 0 && size.height > 0)
        DrawWithOpacity(canvas, banner, kCentreX - size.width / 2, kCentreY - size.height / 2, q, &size);
    if (t >= kEnd) {
        enabled = 0;
        FullScreenEffect::EndTransition();
    }
}

CDuelEndEffect::CDuelEndEffect(int32_t endResult, int32_t startPhase)
    : CDuelEffect(DuelEffectMask::kFullScreen, 0, "duel/effect/duelend.txt", 0, startPhase), result(endResult)
{
    FullScreenEffect::RequestTransition();
    DuelSoundLink::PlayMusic(result == kWin ? DuelSound::kMusicWin : DuelSound::kMusicLose, 15);
}

void CDuelEndEffect::Update()
{
    if (phase == kHoldEnd) {
        hold = 0;
        return;
    }
    phase += kStep;
}

void CDuelEndEffect::Draw(CCanvas* canvas)
{
    FullScreenEffect::DrawFrozenScreen(canvas);
    if (!canvas || result < kWin || result > kDraw)
        return;
    const int32_t q = phase <= 127 ? Sin512(phase) >> 8 : 255;
    if (q > 0)
        canvas->DrawAnchored(Picture(result), kCentreX, kCentreY, kAnchorCentre, std::min(q, 255));
}

CDemoCaption::CDemoCaption() : CDuelEffect(DuelEffectMask::kOverlay, 0, "duel/effect/layerfont.txt", 0, 0) {}

void CDemoCaption::Draw(CCanvas* canvas)
{
    phase = (phase + 4) & 255;
    const int32_t t = phase;
    int32_t q = 256;
    if (t <= 63)
        q = Sin512(2 * t) >> 8;
    else if (t >= 193)
        q = Cos512(2 * t + 128) >> 8;
    CSurface* caption = Picture(kDemoCaption);
    const Size size = PictureSize(caption);
    DrawWithOpacity(canvas, caption, kCaptionRight - size.width, kCaptionBottom - size.height, q, nullptr);
}

CPeerWaitCaption::CPeerWaitCaption(PeerWaitQuery isWaiting)
    : CDuelEffect(DuelEffectMask::kOverlay, 0, "duel/effect/layerfont.txt", 0, 0), isWaiting_(std::move(isWaiting))
{
}

void CPeerWaitCaption::Draw(CCanvas* canvas)
{
    shown = isWaiting_ && isWaiting_() && !IsAnyDuelEffectAlive() ? 1 : 0;
    slide = shown ? std::min(kSlideFull, slide + kSlideStep) : std::max(0, slide - kSlideStep);
    if (slide < kSlideVisible || !canvas)
        return;
    CSurface* caption = Picture(kPeerWaitCaption);
    if (!caption)
        return;
    const Size size = PictureSize(caption);
    const int64_t v = Sin512(4 * slide - 896);
    const int32_t y = static_cast<int32_t>((v * (size.height + 16)) >> 16) - size.height;
    canvas->DrawAuto(caption, kPeerCaptionX - size.width / 2, y, nullptr, nullptr, nullptr);
}

namespace DuelBanners {

void ShowStart(int32_t setupKind, PeerWaitQuery isWaiting)
{
    AddDuelEffect(new CDuelStartEffect());
    if (setupKind == kSetupReplay5 || setupKind == kSetupCpuVsCpu)
        AddDuelEffect(new CDemoCaption());
    else if (setupKind == kSetupLan)
        AddDuelEffect(new CPeerWaitCaption(std::move(isWaiting)));
}

void ShowEnd(int32_t result)
{
    if (result < CDuelEndEffect::kWin || result > CDuelEndEffect::kDraw)
        return;
    AddDuelEffect(new CDuelEndEffect(result, 0));
}

} // namespace DuelBanners
