#include "screens/duel/ombrix_win_effect.h"

#include <algorithm>
#include <new>

#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_random.h"
#include "ui/picture_list.h"

namespace {

// The cinematic's phases: where each part of the sequence begins.
constexpr int32_t kWipe = 316;
constexpr int32_t kPiecesOnly = 444;
constexpr int32_t kSwell = 508;
constexpr int32_t kAssembly = 572;
constexpr int32_t kFlash = 644;
constexpr int32_t kBurst = 836;
constexpr int32_t kClose = 1028;

// A layer of the stage the duel transition froze the screen into; null without one.
CSurface* StageLayer(int i)
{
    CDuelTransition* transition = CDuelTransition::Current();
    if (!transition || !transition->stage)
        return nullptr;
    return dynamic_cast<CSurface*>(transition->stage->LayerSurface(i));
}

void CopyLayer(CSurface* dst, CSurface* layer)
{
    if (dst && layer)
        dst->Blt(layer, 0, 0, nullptr, nullptr, nullptr);
}

Size SizeOf(const CSurface* picture)
{
    Size s;
    if (picture)
        picture->GetSize(s.width, s.height);
    return s;
}

const CardFaceSizes& CardSizes() { return CardFaceLayouts::Sizes(); }

} // namespace

PackedPoint PackedPoint::FromLevel(int32_t level)
{
    PackedPoint p{level / 1000, level % 1000};
    if (p.y < 0) {
        p.y += 1000;
        --p.x;
    }
    return p;
}

CPictureStripEffect::CPictureStripEffect(CPictureListBase* parentPictures, int32_t atX, int32_t atY)
    : CTask(DuelEffectMask::kFullScreen), x(atX), y(atY), pictures_(parentPictures)
{
    priority = atY;
}

void CPictureStripEffect::Draw(CCanvas* canvas)
{
    CSurface* strip = pictures_ ? pictures_->GetPicture(1) : nullptr;
    const int32_t frames = pictures_ ? pictures_->GetLevel(1) : 0;
    Rect src;
    if (auto* dst = dynamic_cast<CSurface*>(canvas); dst && EffectStrip::Frame(strip, frames, frame, src))
        dst->BltKeyed(strip, x - src.Width() / 2, y - src.Height(), &src, nullptr, nullptr);
    ++frame;
    enabled = frame < frames ? 1 : 0;
}

CCardLiftEffect::CCardLiftEffect(const CCardSprite* sprite)
    : CDuelEffect(DuelEffectMask::kField, 513 + 16 * CardLocation::Index(sprite ? sprite->GetLocation() : 0), nullptr,
                  sprite ? sprite->GetLocation() : 0, 0)
{
    if (CFieldBoard* board = CFieldBoard::Current(); board && sprite)
        sprite_ = board->Track(sprite);
}

CCardSprite* CCardLiftEffect::Sprite() const
{
    CFieldBoard* board = CFieldBoard::Current();
    return board ? board->Resolve(sprite_) : nullptr;
}

void CCardLiftEffect::Update()
{
    phase += kStep;
    enabled = phase < kEnd ? 1 : 0;
}

void CCardLiftEffect::Draw(CCanvas* canvas)
{
    auto* dst = dynamic_cast<CSurface*>(canvas);
    // The command hid the sprite; it is still the board's, and it may be gone.
    CCardSprite* sprite = Sprite();
    if (!dst || !sprite || sprite->card <= 0)
        return;
    CSurface* picture = sprite->CurrentPicture();
    if (!picture)
        return;
    const int32_t d = phase;
    const bool otherSide = CardLocation::Side(sprite->GetLocation()) != LocalSide();
    const int32_t o = otherSide ? d / 4 : -d / 4;
    dst->Blend(picture, x - CardSizes().fullWidth / 4, y + o - CardSizes().fullHeight / 4,
               static_cast<uint32_t>(std::clamp(255 - d, 0, 255)), nullptr, nullptr, nullptr);
}

COmbrixWinEffect::COmbrixWinEffect() : CDuelEffect(DuelEffectMask::kFullScreen, 0, "duel/ombrix/ombrix.txt", 0, -4)
{
    CardFaceLayouts::Acquire();
    // Everything the sequence shows is loaded now, so that no frame of it waits for a file.
    for (int32_t k = 0; k < pictures.GetCount(); ++k)
        Picture(k);
    for (int k = 0; k < kPieces; ++k)
        PieceFace(k);
    FullScreenEffect::RequestTransition();
}

COmbrixWinEffect::~COmbrixWinEffect() { CardFaceLayouts::Release(); }

ScreenPoint COmbrixWinEffect::PiecePoint(int k)
{
    const int32_t a = 512 * k / kPieces;
    return {400 + ((Cos512(a + 128) * 200) >> 16), 300 - ((Cos512(a) * 200) >> 16)};
}

CSurface* COmbrixWinEffect::PieceFace(int k)
{
    const uint16_t card = CardIndexFromId(kPieceIds[k]);
    CFolderPictureList* faces = CardFaceLayouts::FullList();
    // A piece the card list does not know draws nothing rather than the back.
    return card > 0 && faces ? faces->GetPicture(card) : nullptr;
}

void COmbrixWinEffect::Update() { phase += kStep; }

void COmbrixWinEffect::DrawCentred(CSurface* dst, int32_t k, int32_t cx, int32_t cy, const Size* size, Rect* clip)
{
    CSurface* picture = Picture(k);
    if (!dst || !picture)
        return;
    const Size s = size ? *size : SizeOf(picture);
    if (s.width <= 0 || s.height <= 0)
        return;
    dst->DrawAuto(picture, cx - s.width / 2, cy - s.height / 2, nullptr, size, clip);
}

void COmbrixWinEffect::DrawPart(CSurface* dst, int32_t k, int32_t dx, int32_t y0) { DrawCentred(dst, k, 400 + dx, y0); }

void COmbrixWinEffect::DrawMarks(CSurface* dst)
{
    const int32_t t = phase;
    for (int k = 0; k < kPieces; ++k) {
        const int32_t q = 16 * t - 1024 * k;
        if (q == 0)
            DuelSoundLink::Play(DuelSound::kOmbrixA1 + static_cast<SoundHandle>(k));
        const int32_t m = std::clamp(q, 0, 255);
        CSurface* mark = Picture(0);
        if (!dst || !mark || m == 0)
            continue;
        const Size s = SizeOf(mark);
        const ScreenPoint p = PiecePoint(k);
        dst->DrawBlendAuto(mark, p.x - s.width / 2, p.y + (256 - m) / 4 - s.height / 2, m, nullptr, nullptr, nullptr);
    }
}

void COmbrixWinEffect::DrawPiece(CSurface* dst, int k)
{
    const Size half{CardSizes().fullWidth / 2, CardSizes().fullHeight / 2};
    CSurface* face = PieceFace(k);
    if (!dst || !face || half.width <= 0 || half.height <= 0)
        return;
    const ScreenPoint p = PiecePoint(k);
    dst->Blt(face, p.x - half.width / 2, p.y - half.height / 2, nullptr, &half, nullptr);
}

void COmbrixWinEffect::DrawWipe(CSurface* dst)
{
    const int32_t t = phase;
    if (t == kWipe)
        DuelSoundLink::Play(DuelSound::kOmbrixB);
    CSurface* mark = Picture(0);
    const Size s = SizeOf(mark);
    const int32_t v = s.height * 2 * (t - kWipe) / 256;
    const int32_t margin = Level(0) % 1000;
    const int32_t w = CardSizes().fullWidth / 2;
    for (int k = 0; k < kPieces; ++k) {
        const ScreenPoint p = PiecePoint(k);
        const int32_t line = p.y - s.height / 2 + v;
        DrawPiece(dst, k);
        if (dst && mark && v < s.height) {
            const Rect below{0, v, s.width, s.height};
            dst->DrawAuto(mark, p.x - s.width / 2, line, &below, nullptr, nullptr);
        }
        if (margin < v && v < s.height - margin && w > 0)
            for (int i = 0; i < 2; ++i) {
                const int32_t sx =
                    p.x - w / 2 + static_cast<int32_t>(DuelRandom::Generator().Next() % static_cast<uint32_t>(w));
                if (auto* spark = new (std::nothrow) CPictureStripEffect(&pictures, sx, line))
                    strips.AppendOwned(spark);
            }
    }
}

void COmbrixWinEffect::DrawSwell(CSurface* dst)
{
    const int32_t l = phase - kSwell;
    if (l == 0)
        DuelSoundLink::Play(DuelSound::kOmbrixC);
    const CardFaceSizes& card = CardSizes();
    const Size size{card.fullWidth / 2 + (card.fullWidth / 4) * 4 * l / 256,
                    card.fullHeight / 2 + (card.fullHeight / 4) * 4 * l / 256};
    if (!dst || size.width <= 0 || size.height <= 0)
        return;
    for (int k = 0; k < kPieces; ++k)
        if (CSurface* face = PieceFace(k)) {
            const ScreenPoint p = PiecePoint(k);
            dst->Blend(face, p.x - size.width / 2, p.y - size.height / 2, static_cast<uint32_t>(255 - 4 * l), nullptr,
                       &size, nullptr);
        }
}

void COmbrixWinEffect::DrawAssembly(CSurface* dst)
{
    const int32_t m = phase - kAssembly;
    if (m == 0)
        DuelSoundLink::Play(DuelSound::kOmbrixD);
    if (!dst)
        return;
    const int32_t a = std::max(0, 4 * m - 32), b = std::min(255, 4 * m);
    const PackedPoint p4 = Place(4), p3 = Place(3), p2 = Place(2);
    if (CSurface* left = Picture(4)) {
        const Size s4 = SizeOf(left);
        const int32_t row = p4.y + (255 - a) / 4 - s4.height / 2;
        dst->DrawBlendAuto(left, 400 - p4.x - s4.width / 2, row, a, nullptr, nullptr, nullptr);
        if (CSurface* right = Picture(5))
            dst->DrawBlendAuto(right, 400 + p4.x - SizeOf(right).width / 2, row, a, nullptr, nullptr, nullptr);
    }
    if (CSurface* upper = Picture(3)) {
        const Size s3 = SizeOf(upper);
        dst->DrawBlendAuto(upper, 400 + p3.x - s3.width / 2, p3.y + (255 - b) / 4 - s3.height / 2, b, nullptr, nullptr,
                           nullptr);
    }
    if (CSurface* centre = Picture(2)) {
        const int32_t c = std::clamp(4 * m - 32, 0, 255);
        const int32_t throb = (m / 8) % 2 == 0 ? m - 16 : m;
        const int32_t s = 2 * throb + 112;
        const Size s2 = SizeOf(centre);
        const Size size{s * s2.width / 256, s * s2.height / 256};
        if (size.width > 0 && size.height > 0)
            dst->DrawBlendAuto(centre, 400 + p2.x - size.width / 2, p2.y + (255 - c) / 4 - size.height / 2, c, nullptr,
                               &size, nullptr);
    }
}

void COmbrixWinEffect::DrawFlash(CSurface* dst)
{
    CSurface* layer1 = StageLayer(1);
    if (layerStep == LayerStep::Capture) {
        // The figure's still parts go into layer 1 once; their pictures are not needed again.
        layerStep = LayerStep::Figure;
        CopyLayer(layer1, StageLayer(2));
        const PackedPoint p4 = Place(4), p3 = Place(3);
        DrawPart(layer1, 4, -p4.x, p4.y);
        DrawPart(layer1, 5, p4.x, p4.y);
        DrawPart(layer1, 3, p3.x, p3.y);
        for (int32_t k = 3; k <= 5; ++k)
            pictures.Release(k);
    }
    CopyLayer(dst, layer1);
    const int32_t u = ((phase - kFlash) / 8) & 1;
    const PackedPoint p2 = Place(2);
    if (u == 1) {
        const PackedPoint p7 = Place(7), p6 = Place(6);
        DrawPart(dst, 7, -p7.x, p7.y);
        DrawPart(dst, 8, p7.x, p7.y);
        DrawPart(dst, 6, p6.x, p6.y);
    }
    const int32_t s = u == 1 ? 256 : 224;
    const Size s2 = SizeOf(Picture(2));
    const Size size{s * s2.width / 256, s * s2.height / 256};
    DrawCentred(dst, 2, 400 + p2.x, p2.y, &size);
}

void COmbrixWinEffect::DrawBurst(CSurface* dst)
{
    CSurface* layer1 = StageLayer(1);
    const PackedPoint p2 = Place(2);
    if (layerStep != LayerStep::Burst) {
        layerStep = LayerStep::Burst;
        DuelSoundLink::Play(DuelSound::kOmbrixE);
        for (int32_t k = 6; k <= 8; ++k)
            pictures.Release(k);
        CopyLayer(layer1, StageLayer(2));
        const PackedPoint p10 = Place(10), p9 = Place(9);
        DrawPart(layer1, 10, -p10.x, p10.y);
        DrawPart(layer1, 11, p10.x, p10.y);
        DrawPart(layer1, 9, p9.x, p9.y);
        DrawCentred(layer1, 2, 400 + p2.x, p2.y);
    }
    const int32_t i = phase - kBurst;
    const int32_t s = 32 * (i + 8);
    const Size s2 = SizeOf(Picture(2));
    const Size size{static_cast<int32_t>(int64_t{s} * s2.width / 256),
                    static_cast<int32_t>(int64_t{s} * s2.height / 256)};
    const int32_t c = i * 1920 / 512;
    const int32_t cx = 400 + p2.x, cy = p2.y;
    // Everything but a window of half-size c about the centre: the window keeps what layer 1
    // held there, the rest is covered by the growing centre piece.
    Rect clips[4] = {{0, 0, 800, std::max(0, cy - c)},
                     {0, std::min(600, cy + c), 800, 600},
                     {0, std::max(0, cy - c), std::max(0, cx - c), std::min(600, cy + c)},
                     {std::min(800, cx + c), std::max(0, cy - c), 800, std::min(600, cy + c)}};
    for (Rect& clip : clips)
        if (!clip.IsEmpty())
            DrawCentred(layer1, 2, cx, cy, &size, &clip);
    CopyLayer(dst, layer1);
}

void COmbrixWinEffect::DrawClose(CSurface* dst)
{
    CSurface* layer1 = StageLayer(1);
    CSurface* layer2 = StageLayer(2);
    if (dst && layer1 && layer2)
        DrawCentreOpenWipe(dst, layer1, layer2, 0, 0, (kHoldEnd - phase) * 8);
}

void COmbrixWinEffect::Draw(CCanvas* canvas)
{
    auto* dst = dynamic_cast<CSurface*>(canvas);
    const int32_t t = phase;
    if (t < 0)
        return;
    if (t < kWipe) {
        FullScreenEffect::DrawFrozenScreen(dst);
        DrawMarks(dst);
    } else if (t < kPiecesOnly) {
        FullScreenEffect::DrawFrozenScreen(dst);
        DrawWipe(dst);
    } else if (t < kSwell) {
        FullScreenEffect::DrawFrozenScreen(dst);
        for (int k = 0; k < kPieces; ++k)
            DrawPiece(dst, k);
    } else if (t < kAssembly) {
        FullScreenEffect::DrawFrozenScreen(dst);
        DrawSwell(dst);
    } else if (t < kFlash) {
        FullScreenEffect::DrawFrozenScreen(dst);
        DrawAssembly(dst);
    } else if (t < kBurst) {
        DrawFlash(dst);
    } else if (t < kClose) {
        DrawBurst(dst);
    } else if (t < kHoldEnd) {
        DrawClose(dst);
    } else {
        // The transition stays requested: the duel-end banner follows at once.
        hold = 0;
        FullScreenEffect::DrawFrozenScreen(dst);
        enabled = t < kEnd ? 1 : 0;
    }
}
