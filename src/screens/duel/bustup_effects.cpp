#include "screens/duel/bustup_effects.h"

#include <algorithm>
#include <cstdio>

#include "app/frame_counter.h"
#include "core/cos_table.h"
#include "core/random.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/poly/turn_corners.h"
#include "gfx/surface.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/duel_scene_links.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kGuidePortrait = 3;
constexpr int32_t kGuideSummonPortrait = 6;
constexpr int32_t kGuideFrames = 32;
constexpr uint8_t kInclusiveEnds = 0;
constexpr int32_t kCorners = 4;

CSceneStage* g_stage = nullptr;

int32_t LevelAt(std::span<const int32_t> levels, int32_t k)
{
    return k >= 0 && static_cast<std::size_t>(k) < levels.size() ? levels[static_cast<std::size_t>(k)] : 0;
}

bool HasEntry(std::span<const int32_t> levels, int32_t k)
{
    return k >= 0 && static_cast<std::size_t>(k) < levels.size();
}

Point SizeOf(CSurface* picture)
{
    Point s;
    if (picture)
        picture->GetSize(s.x, s.y);
    return s;
}

// 0 at p = 0 to 65536 at p = 64 along the cosine table.
int32_t Ease64(int32_t p)
{
    p = std::clamp(p, 0, 64);
    return (65536 - Cos512(p * 4)) / 2;
}

// Keyed at an opacity of 0..256; 256 and more draws plainly.
void DrawFaded(CSurface* dst, CSurface* picture, int32_t x, int32_t y, int32_t opacity)
{
    if (opacity >= 256)
        dst->BltKeyed(picture, x, y, nullptr, nullptr, nullptr);
    else if (opacity > 0)
        dst->BlendKeyed(picture, x, y, static_cast<uint32_t>(opacity), nullptr, nullptr, nullptr);
}

int32_t Lerp(int32_t a, int32_t b, int32_t e) { return a + static_cast<int32_t>((int64_t{b - a} * e) >> 16); }

// The mouth of the start and summon portraits over (counter / 8) mod 4: none, 5, 6, 5.
constexpr int32_t kMouth[4] = {-1, 5, 6, 5};
// The result portrait's mouth offset over the same cycle.
constexpr int32_t kResultMouth[4] = {-1, 0, 1, 0};

} // namespace

namespace BustupStage {

void Set(CSceneStage* stage) { g_stage = stage; }

CSceneStage* Get()
{
    if (g_stage)
        return g_stage;
    CDuelTransition* transition = CDuelTransition::Current();
    return transition ? transition->stage : nullptr;
}

CCanvas* Layer()
{
    CSceneStage* stage = Get();
    return stage ? stage->LayerSurface(2) : nullptr;
}

} // namespace BustupStage

namespace BustupScript {

namespace {

// The blink of the idle operations over the global frame counter: none, k, k + 1, k.
constexpr int32_t kBlink[4] = {-1, 0, 1, 0};

void Add(std::vector<Draw>& out, std::span<const int32_t> levels, DrawKind kind, int32_t picture, int32_t value = 0)
{
    if (!HasEntry(levels, picture))
        return;
    const int32_t x0 = PlaceX(LevelAt(levels, 0)), y0 = PlaceY(LevelAt(levels, 0));
    const int32_t place = LevelAt(levels, picture);
    Draw d;
    d.kind = kind;
    d.picture = picture;
    d.x = x0 + PlaceX(place);
    d.y = y0 + PlaceY(place);
    d.value = value;
    out.push_back(d);
}

Point PlaceOf(std::span<const int32_t> levels, int32_t k)
{
    const int32_t origin = LevelAt(levels, 0), place = LevelAt(levels, k);
    return {PlaceX(origin) + PlaceX(place), PlaceY(origin) + PlaceY(place)};
}

} // namespace

int32_t VoiceFrames(int32_t milliseconds) { return milliseconds > 0 ? milliseconds / 33 : 32; }

const char* ScriptName(int32_t reaction, char (&buffer)[32])
{
    std::snprintf(buffer, sizeof buffer, "bust_up/reaction%02d.txt", static_cast<int>(reaction));
    return buffer;
}

void PlanTrack(std::span<const int32_t> levels, int32_t track, const Clock& clock, std::vector<Draw>& out)
{
    if (!HasEntry(levels, track))
        return;
    const int32_t op = TrackOp(LevelAt(levels, track));
    const int32_t p = TrackParam(LevelAt(levels, track));
    const int32_t k = track + 1;
    const int32_t counter = clock.counter;
    const int32_t frames = clock.voiceFrames;
    const int32_t f = std::min(frames / 2, 16);
    const int32_t t = counter / 8;
    const uint32_t c = clock.frame;
    const DrawKind plain = p != 0 ? DrawKind::Alpha : DrawKind::Picture;
    switch (op) {
    case 1:
    case 2:
    case 9: {
        const bool open = (c & 0x18) != 0;
        if (op == 2 && open)
            return;
        if (op == 9 && open) {
            Add(out, levels, plain, k + 1);
            return;
        }
        if (const int32_t b = kBlink[(c / 2) % 4]; b >= 0)
            Add(out, levels, plain, k + b);
        return;
    }
    case 3:
    case 8:
    case 10: {
        if (t < f)
            return;
        const int32_t i = std::min((t - f) / 2, std::max(p - 1, 1));
        if (op == 10)
            Add(out, levels, DrawKind::Picture, k + 2 + i);
        Add(out, levels, DrawKind::Picture, k + i);
        return;
    }
    case 4:
        if (t >= frames / 2)
            Add(out, levels, DrawKind::Picture, k);
        return;
    case 5: {
        if (!HasEntry(levels, k) || !HasEntry(levels, k + 2))
            return;
        const Point a = PlaceOf(levels, k), b = PlaceOf(levels, k + 2);
        for (int32_t i = 0; i < 2; ++i) {
            // Each sprite travels the path in 64 frames, half a run behind the other, growing
            // to full size halfway and shrinking away again.
            const int32_t u = (counter + 256 * i) & 511;
            const int32_t e = (65536 - Cos512(u / 2)) / 2;
            Draw d;
            d.kind = DrawKind::Scaled;
            d.picture = k;
            d.x = Lerp(a.x, b.x, e);
            d.y = Lerp(a.y, b.y, e);
            d.value = Sin512(u / 2);
            if (d.value > 0)
                out.push_back(d);
        }
        return;
    }
    case 6:
        if (counter <= 511)
            Add(out, levels, DrawKind::Wipe, k, counter / 2);
        else
            Add(out, levels, DrawKind::Quad, k);
        return;
    case 7:
        if (counter >= 64) {
            const int32_t last = static_cast<int32_t>(levels.size()) - 1;
            Add(out, levels, DrawKind::Picture, std::min(k + (counter - 64) / 24, last));
        }
        return;
    case 11: {
        if (!HasEntry(levels, k) || !HasEntry(levels, k + 1))
            return;
        const Point a = PlaceOf(levels, k), b = PlaceOf(levels, k + 1);
        const int32_t s = f > 0 ? std::min(t, f) : 1, n = f > 0 ? f : 1;
        Draw d;
        d.picture = k;
        d.x = a.x + (b.x - a.x) * s / n;
        d.y = a.y + (b.y - a.y) * s / n;
        out.push_back(d);
        return;
    }
    case 12: {
        // The pictures after the track's own entry; a script too short for them has none.
        const int32_t n = static_cast<int32_t>(levels.size()) - k;
        if (n <= 0)
            return;
        Add(out, levels, DrawKind::Picture, k + (counter / 24) % n);
        return;
    }
    case 13: {
        const int64_t progress = std::min<int64_t>(int64_t{counter} * 256 / std::max(8 * frames, 256), 256);
        Add(out, levels, DrawKind::Picture, k);
        Add(out, levels, DrawKind::Rising, k + 1, static_cast<int32_t>(progress));
        return;
    }
    default: return; // the track is off
    }
}

std::vector<Draw> Plan(std::span<const int32_t> levels, const Clock& clock)
{
    std::vector<Draw> out;
    if (levels.size() < 5)
        return out;
    Draw frame;
    frame.kind = DrawKind::Frame;
    // Corners 1, 2, 4 and 3: the frame's top edge, then its bottom edge backwards.
    constexpr int32_t kOrder[4] = {1, 2, 4, 3};
    for (int32_t i = 0; i < 4; ++i)
        frame.corners[i] = PlaceOf(levels, kOrder[i]);
    out.push_back(frame);
    PlanTrack(levels, kFirstTrack, clock, out);
    PlanTrack(levels, kSecondTrack, clock, out);
    return out;
}

} // namespace BustupScript

void CPortraitGuideHold::Take(int32_t mode, const CFolderPictureList* pictures)
{
    DuelGuideRecord* guide = DuelGuide::Current();
    if (!guide || guide->busy || guide->active)
        return;
    guide->active = 1;
    guide->mode = mode;
    guide->lengthFrames = kGuideFrames;
    if (pictures)
        guide->pictures = pictures;
    held_ = true;
}

void CPortraitGuideHold::Release()
{
    if (!held_)
        return;
    held_ = false;
    if (DuelGuideRecord* guide = DuelGuide::Current())
        guide->active = 0;
}

// ------------------------------------------------------------------ the reaction

CBustupReaction::CBustupReaction(const char* script, SoundHandle first, uint8_t showFlag)
    : CBustupReaction(script, first, 0, showFlag)
{
}

CBustupReaction::CBustupReaction(const char* script, SoundHandle first, SoundHandle second, uint8_t showFlag)
    : CTask(DuelEffectMask::kFullScreen), show(showFlag), voice(first), queuedVoice(second)
{
    priority = kPriority;
    CResourceList::LoadFromData(pictures, script ? script : "");
    // Nothing may load while the portrait plays.
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        pictures.GetPicture(k);
    // The full-screen pass runs only while the duel transition covers the screen, so the
    // reaction asks for it like every full-screen effect. Without a duel transition no such pass
    // exists: the reaction runs in the field pass too rather than wait for ever.
    if (CDuelTransition::Current())
        FullScreenEffect::RequestTransition();
    else
        mask = DuelEffectMask::kFieldAndFullScreen;
    guide_.Take(kGuidePortrait, nullptr);
}

CBustupReaction::~CBustupReaction() { guide_.Release(); }

std::vector<int32_t> CBustupReaction::Levels()
{
    std::vector<int32_t> levels(static_cast<std::size_t>(std::max(pictures.GetCount(), 0)));
    for (std::size_t k = 0; k < levels.size(); ++k)
        levels[k] = pictures.GetLevel(static_cast<int32_t>(k));
    return levels;
}

void CBustupReaction::StartVoice(SoundHandle handle)
{
    voice = handle;
    voiceFrames = BustupScript::VoiceFrames(SoundBank::GetDurationMs(handle));
    DuelSoundLink::Play(handle);
    voiceStarted_ = true;
}

void CBustupReaction::Finish()
{
    enabled = 0;
    guide_.Release();
    FullScreenEffect::EndTransition();
}

void CBustupReaction::Update()
{
    if (!enabled)
        return;
    counter += kStep;
    if (counter == kVoiceCounter) {
        StartVoice(voice);
        return;
    }
    if (!voiceStarted_ || !SoundBank::IsFinished(voice))
        return;
    if (queuedVoice != 0) {
        const SoundHandle next = queuedVoice;
        queuedVoice = 0;
        StartVoice(next);
        return;
    }
    if (counter > kMinimumCounter)
        Finish();
}

void CBustupReaction::Execute(CSurface* dst, const BustupScript::Draw& d)
{
    using BustupScript::DrawKind;
    CSurface* picture = d.kind == DrawKind::Frame ? pictures.GetPicture(0) : pictures.GetPicture(d.picture);
    if (!picture)
        return;
    const Point size = SizeOf(picture);
    if (size.x <= 0 || size.y <= 0)
        return;
    switch (d.kind) {
    case DrawKind::Frame: {
        const Quad from = TurnCorners::OfArea(Rect{0, 0, size.x, size.y});
        dst->DrawPolygonKeyed(picture, from.data(), d.corners, nullptr, kInclusiveEnds, kCorners);
        return;
    }
    case DrawKind::Picture: dst->BltKeyed(picture, d.x, d.y, nullptr, nullptr, nullptr); return;
    case DrawKind::Alpha:
        if (picture->HasAlpha())
            dst->BltAlphaScaled(picture, d.x, d.y, 256, nullptr, nullptr, nullptr);
        else
            dst->BltKeyed(picture, d.x, d.y, nullptr, nullptr, nullptr);
        return;
    case DrawKind::Scaled: {
        const Size scaled{static_cast<int32_t>((int64_t{size.x} * d.value) >> 16),
                          static_cast<int32_t>((int64_t{size.y} * d.value) >> 16)};
        if (scaled.width > 0 && scaled.height > 0)
            dst->BltKeyed(picture, d.x - scaled.width / 2, d.y - scaled.height / 2, nullptr, &scaled, nullptr);
        return;
    }
    case DrawKind::Wipe: DrawSoftEdgeWipe(dst, picture, d.x, d.y, d.value); return;
    case DrawKind::Quad: {
        const Quad from = TurnCorners::OfArea(Rect{0, 0, size.x, size.y});
        const Quad to = TurnCorners::OfArea(Rect{d.x, d.y, d.x + size.x, d.y + size.y});
        dst->DrawPolygonKeyed(picture, from.data(), to.data(), nullptr, kInclusiveEnds, kCorners);
        return;
    }
    case DrawKind::Rising: {
        const int32_t rows = size.y * std::clamp(d.value, 0, 256) / 256;
        if (rows <= 0)
            return;
        const Rect part{0, size.y - rows, size.x, size.y};
        dst->BltKeyed(picture, d.x, d.y + size.y - rows, &part, nullptr, nullptr);
        return;
    }
    }
}

void CBustupReaction::Draw(CCanvas* canvas)
{
    // The frozen screen in layer 2 stays as the transition made it: the portrait's moving parts
    // would smear over it frame after frame.
    FullScreenEffect::DrawFrozenScreen(canvas);
    CSurface* dst = AsSurface(canvas);
    if (!dst)
        return;
    const std::vector<int32_t> levels = Levels();
    const BustupScript::Clock clock{counter, FrameCounter, voiceFrames};
    for (const BustupScript::Draw& d : BustupScript::Plan(levels, clock))
        Execute(dst, d);
}

// ------------------------------------------------------------------ the portraits

CBustupPortrait::CBustupPortrait(const char* layout, int32_t atCounter, int32_t minimumAbove, int32_t endAbove)
    : CTask(DuelEffectMask::kField), voiceCounter(atCounter), minimumAbove_(minimumAbove), endAbove_(endAbove)
{
    CResourceList::LoadFromData(pictures, layout);
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        pictures.GetPicture(k);
}

CBustupPortrait::~CBustupPortrait() { guide_.Release(); }

CSurface* CBustupPortrait::Picture(int32_t k) { return pictures.GetPicture(k); }

Point CBustupPortrait::Place(int32_t k)
{
    const int32_t level = pictures.GetLevel(k);
    return {BustupScript::PlaceX(level), BustupScript::PlaceY(level)};
}

void CBustupPortrait::DrawAt(CSurface* dst, int32_t k)
{
    const Point p = Place(k);
    DrawAt(dst, k, p.x, p.y);
}

void CBustupPortrait::DrawAt(CSurface* dst, int32_t k, int32_t x, int32_t y)
{
    if (CSurface* picture = Picture(k))
        dst->BltKeyed(picture, x, y, nullptr, nullptr, nullptr);
}

void CBustupPortrait::ComposeAt(CCanvas* layer, int32_t k)
{
    CSurface* picture = Picture(k);
    if (!layer || !picture)
        return;
    const Point p = Place(k);
    layer->BltKeyed(picture, p.x, p.y, nullptr, nullptr, nullptr);
}

void CBustupPortrait::DrawSlidingPortrait(CSurface* dst, bool fromRight)
{
    if (counter < 64 || counter >= voiceCounter)
        return;
    const int32_t w = SizeOf(Picture(1)).x;
    const int32_t shift = std::min(counter - 64, 32) * w / 32 - w;
    const Point p = Place(1);
    DrawAt(dst, 1, fromRight ? p.x - shift : p.x + shift, p.y);
}

void CBustupPortrait::Update()
{
    if (!enabled)
        return;
    if (counter == 0) {
        if (CCanvas* layer = BustupStage::Layer(); layer && Picture(0))
            layer->Blt(Picture(0), 0, 0, nullptr, nullptr, nullptr);
        pictures.Release(0);
    }
    counter += kStep;
    if (counter == voiceCounter) {
        ComposeFixedParts(BustupStage::Layer());
        DuelSoundLink::Play(voice);
    }
    if (counter < kFinished && counter > minimumAbove_ && counter >= voiceCounter && SoundBank::IsFinished(voice))
        counter = kFinished;
    if (counter > kFinished + endAbove_) {
        enabled = 0;
        guide_.Release();
        OnEnd();
    }
}

void CBustupPortrait::Draw(CCanvas* canvas)
{
    if (CCanvas* layer = BustupStage::Layer(); layer && canvas)
        canvas->Blt(layer, 0, 0, nullptr, nullptr, nullptr);
    if (CSurface* dst = AsSurface(canvas))
        DrawParts(dst);
}

CBustupSummon::CBustupSummon(int32_t variantFlag)
    : CBustupPortrait(variantFlag ? "bust_up/summon2.txt" : "bust_up/summon.txt", 96, 352, 95)
{
    voice = variantFlag ? 0x10000064 : 0x1000002d;
    guide_.Take(kGuideSummonPortrait, &pictures);
}

void CBustupSummon::Update()
{
    if (counter == 0 && enabled) {
        DuelSoundLink::Play(kSound);
        DuelSoundLink::PlayMusic(kMusic, 0);
    }
    CBustupPortrait::Update();
}

void CBustupSummon::ComposeFixedParts(CCanvas* layer) { ComposeAt(layer, 1); }

void CBustupSummon::DrawParts(CSurface* dst)
{
    if (counter < voiceCounter)
        if (CSurface* picture = Picture(1)) {
            // Fading in along the cosine table over the first 96 counter units.
            const int32_t opacity = (65536 - Cos512(counter * 8 / 3)) >> 9;
            const Point p = Place(1);
            DrawFaded(dst, picture, p.x, p.y, opacity);
        }
    if (counter >= 32)
        DrawAt(dst, 2);
    if (counter == 64)
        DrawAt(dst, 3);
    if (counter > 64)
        DrawAt(dst, 4);
    if (counter >= voiceCounter && counter < kFinished)
        if (const int32_t m = kMouth[(counter / 8) % 4]; m >= 0)
            DrawAt(dst, m);
    if (counter >= 256)
        if (CSurface* caption = Picture(7)) {
            const Point size = SizeOf(caption);
            const int32_t opacity = std::min(4 * counter - 1024, 256);
            DrawFaded(dst, caption, 400 - size.x / 2, 592 - size.y, opacity);
        }
}

void CBustupSummon::OnEnd() { DuelMusicLink::PlayForLife(); }

CBustupStart::CBustupStart()
    : CBustupPortrait("bust_up/start.txt", 128, 384, 255), variant(static_cast<int32_t>(SharedRandom().Next() % 3))
{
    voice = 0x10000025 + static_cast<SoundHandle>(variant);
    guide_.Take(kGuidePortrait, nullptr);
}

void CBustupStart::ComposeFixedParts(CCanvas* layer)
{
    ComposeAt(layer, 1);
    ComposeAt(layer, 2);
    ComposeAt(layer, 7 + variant);
}

void CBustupStart::DrawParts(CSurface* dst)
{
    DrawSlidingPortrait(dst, false);
    if (counter == voiceCounter)
        DrawAt(dst, 3);
    if (counter > voiceCounter)
        DrawAt(dst, 4);
    if (counter >= voiceCounter && counter < kFinished)
        if (const int32_t m = kMouth[(counter / 8) % 4]; m >= 0)
            DrawAt(dst, m);
}

namespace BustupResult {

const char* Layout(int32_t lastResult)
{
    return lastResult == 2 ? "bust_up/lose.txt" : lastResult == 3 ? "bust_up/draw.txt" : "bust_up/win.txt";
}

SoundHandle VoiceBase(int32_t lastResult)
{
    return lastResult == 2 ? 0x10000059 : lastResult == 3 ? 0x1000005c : 0x1000005d;
}

int32_t Variant(int32_t y, uint32_t random)
{
    return y > 0 ? static_cast<int32_t>(random % static_cast<uint32_t>(y)) : 0;
}

} // namespace BustupResult

CBustupResult::CBustupResult() : CBustupPortrait(BustupResult::Layout(GetLastDuelResult()), 96, 480, 127)
{
    // The generator is drawn only where the list offers a choice.
    const int32_t choices = Place(0).y;
    variant = choices > 0 ? BustupResult::Variant(choices, SharedRandom().Next()) : 0;
    voice = BustupResult::VoiceBase(GetLastDuelResult()) + static_cast<SoundHandle>(variant);
    guide_.Take(kGuidePortrait, nullptr);
}

void CBustupResult::ComposeFixedParts(CCanvas* layer)
{
    ComposeAt(layer, 1);
    ComposeAt(layer, 8 + variant);
}

void CBustupResult::DrawParts(CSurface* dst)
{
    DrawSlidingPortrait(dst, (Place(0).x & 1) != 0);
    if (counter >= voiceCounter)
        if (CSurface* caption = Picture(2)) {
            // From the middle of the screen into the corner entry 2 names.
            const Point size = SizeOf(caption);
            const int32_t sx = (kScreenWidth - size.x) / 2, sy = (kScreenHeight - size.y) / 2;
            int32_t ex = sx, ey = sy;
            switch (Place(2).y) {
            case 1: ex = 0, ey = 0; break;
            case 2: ex = kScreenWidth - size.x, ey = 0; break;
            case 3: ex = 0, ey = kScreenHeight - size.y; break;
            case 4: ex = kScreenWidth - size.x, ey = kScreenHeight - size.y; break;
            default: break;
            }
            const int32_t e = Ease64(counter - voiceCounter);
            DrawAt(dst, 2, Lerp(sx, ex, e), Lerp(sy, ey, e));
        }
    if (counter >= voiceCounter && counter < kFinished) {
        const int32_t t = kResultMouth[(counter / 8) % 4];
        DrawAt(dst, 4 + t);
        DrawAt(dst, 6 + t);
    }
}

CTrialTitle::CTrialTitle() : CTask(DuelEffectMask::kField)
{
    CResourceList::LoadFromData(pictures, "title/trial.txt");
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        pictures.GetPicture(k);
}

void CTrialTitle::Update()
{
    if (!enabled)
        return;
    counter += CBustupPortrait::kStep;
    if (counter >= kEnd)
        enabled = 0;
}

void CTrialTitle::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    if (!dst)
        return;
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        if (CSurface* picture = pictures.GetPicture(k)) {
            const int32_t level = pictures.GetLevel(k);
            dst->BltKeyed(picture, BustupScript::PlaceX(level), BustupScript::PlaceY(level), nullptr, nullptr, nullptr);
        }
}
