#include "screens/duel/field_backdrop.h"

#include <algorithm>

#include "app/frame_counter.h"
#include "core/cos_table.h"
#include "gfx/poly/screen_wipes.h"
#include "gfx/poly/turned_draw.h"
#include "screens/duel/field_geometry.h"
#include "sound/sound_bank.h"
#include "ui/picture_list.h"

namespace {

CFieldBackdrop* g_backdrop = nullptr;

constexpr SoundHandle kTerrainSound = 0x10000012;
constexpr int32_t kBoardX = 230;
constexpr int32_t kRevealEnd = 384;
constexpr int32_t kCaptionEnd = 640;
constexpr int32_t kStrokeWidth = 64;
constexpr int32_t kMarkerOuter = 5;
constexpr int32_t kMarkerInner = 4;
constexpr int kZoneMarks = 10;
constexpr int32_t kLastMarkFrame = 7;

using FieldListEntries::kTerrainCount;

CSurface* SizedPicture(CFolderPictureList* list, int32_t entry, int32_t& w, int32_t& h)
{
    w = h = 0;
    CSurface* picture = list ? list->GetPicture(entry) : nullptr;
    if (picture)
        picture->GetSize(w, h);
    return w > 0 && h > 0 ? picture : nullptr;
}

} // namespace

CTerrainCaption::CTerrainCaption(CFolderPictureList* list) : CTask(1), list_(list)
{
    priority = 3840;
    enabled = 0;
}

CTerrainCaption::~CTerrainCaption() { ReleaseEntry(); }

void CTerrainCaption::ReleaseEntry()
{
    if (loaded_ >= 0 && list_)
        list_->Release(loaded_);
    loaded_ = -1;
}

void CTerrainCaption::Start(int32_t newTerrain)
{
    ReleaseEntry();
    terrain = newTerrain;
    progress = 0;
    enabled = 1;
}

void CTerrainCaption::Update()
{
    if (progress == 0 && terrain != 0 && list_) {
        loaded_ = FieldListEntries::Caption(terrain);
        list_->Acquire(loaded_, -1);
    }
    progress += 8;
    // The plain board has no caption: its task ends with the reveal.
    if (terrain == 0 && progress >= kRevealEnd)
        progress = kCaptionEnd;
    if (progress >= kCaptionEnd) {
        ReleaseEntry();
        enabled = 0;
    }
}

void CTerrainCaption::Draw(CCanvas* canvas)
{
    if (progress < kRevealEnd || progress >= kCaptionEnd || terrain == 0 || !canvas ||
        canvas->Kind() != kDrawTargetSurface)
        return;
    CSurface* dst = static_cast<CSurface*>(canvas);
    int32_t w = 0, h = 0;
    CSurface* picture = SizedPicture(list_, FieldListEntries::Caption(terrain), w, h);
    if (!picture)
        return;
    const int32_t c = progress - kRevealEnd;
    const int32_t d = c < 64 ? c : c <= 192 ? 64 : progress - 512;
    const int32_t g = Sin512(2 * d);
    const int32_t k = Cos512(2 * d);
    if (g >= 65536) {
        dst->DrawAuto(picture, 525 - w / 2, 300 - h / 2, nullptr, nullptr, nullptr);
        return;
    }
    if (g < 256)
        return;
    const int32_t height = static_cast<int32_t>(int64_t{g} * h / 65536);
    const int32_t width = (127 - ((k - 1) >> 10)) * w / 128;
    if (width <= 0 || height <= 0)
        return;
    const int32_t scaleX = static_cast<int32_t>(int64_t{width} * 65536 / w);
    const int32_t scaleY = static_cast<int32_t>(int64_t{height} * 65536 / h);
    DrawRotatedScaledBlend(dst, picture, 525, 300, 0, scaleX, scaleY, g / 256);
}

CFieldBackdrop::CFieldBackdrop()
    : CTask(1), fieldList_(std::make_unique<CFolderPictureList>()), markList_(std::make_unique<CFolderPictureList>())
{
    priority = -256;
    CResourceList::LoadFromData(*fieldList_, FieldListEntries::kListName);
    CResourceList::LoadFromData(*markList_, "duel/effect/chinka.txt");
    caption_ = std::make_unique<CTerrainCaption>(fieldList_.get());
    g_backdrop = this;
}

CFieldBackdrop::~CFieldBackdrop()
{
    if (g_backdrop == this)
        g_backdrop = nullptr;
    caption_.reset();
}

bool CFieldBackdrop::IsEnabled() const { return caption_->IsEnabled(); }

void CFieldBackdrop::SetTerrain(int32_t terrain)
{
    // Terrains come from the duel's commands, which a replay or the peer delivers.
    if (terrain < 0 || terrain >= kTerrainCount || terrain == targetTerrain)
        return;
    targetTerrain = terrain;
    progress = 0;
    caption_->Start(terrain);
    SoundBank::Play(kTerrainSound, 0);
}

void CFieldBackdrop::SetMarker(int side, int zone) { marker = zone << 8 | (side & 1); }

int32_t CFieldBackdrop::ZoneMark(int n) const { return static_cast<int32_t>(zoneMarks >> (3 * n) & 7); }

void CFieldBackdrop::SetZoneMark(int n, int32_t value)
{
    zoneMarks = (zoneMarks & ~(7u << (3 * n))) | (static_cast<uint32_t>(value) & 7u) << (3 * n);
}

void CFieldBackdrop::SetZoneMarks(uint32_t mask)
{
    for (int n = 0; n < kZoneMarks; ++n) {
        if (mask >> n & 1) {
            if (ZoneMark(n) == 0)
                SetZoneMark(n, 1);
        } else {
            SetZoneMark(n, 0);
        }
    }
}

void CFieldBackdrop::Update()
{
    if (currentTerrain != targetTerrain)
        progress += 8;
}

Point CFieldBackdrop::PathPoint(int32_t b)
{
    if (b < 0)
        return {65, 72};
    const int32_t h = b / 2;
    if (b & 1)
        return {65 + 50 * std::max(0, h - 9), 72 + 50 * std::min(h, 9)};
    return {65 + 50 * std::min(h + 1, 9), 72 + 50 * std::max(0, h - 8)};
}

void CFieldBackdrop::LoadBoard()
{
    int32_t w = 0, h = 0;
    SizedPicture(fieldList_.get(), FieldListEntries::Board(currentTerrain), w, h);
}

void CFieldBackdrop::DrawBoard(CSurface* dst, int32_t terrain)
{
    int32_t w = 0, h = 0;
    if (CSurface* board = SizedPicture(fieldList_.get(), FieldListEntries::Board(terrain), w, h))
        dst->Blt(board, kBoardX, 0, nullptr, nullptr, nullptr);
}

void CFieldBackdrop::Draw(CCanvas* canvas)
{
    if (!canvas || canvas->Kind() != kDrawTargetSurface)
        return;
    CSurface* dst = static_cast<CSurface*>(canvas);
    if (progress == 0) {
        DrawBoard(dst, currentTerrain);
    } else if (progress < kRevealEnd) {
        int32_t w = 0, h = 0;
        if (!capture_) {
            capture_ = std::make_unique<CSurface>();
            CSurface* old = SizedPicture(fieldList_.get(), FieldListEntries::Board(currentTerrain), w, h);
            if (!old || capture_->Recreate(w, h, false) != 0 ||
                capture_->Blt(old, 0, 0, nullptr, nullptr, nullptr) != 0)
                capture_->Release();
        }
        CSurface* board = SizedPicture(fieldList_.get(), FieldListEntries::Board(targetTerrain), w, h);
        const int32_t b = progress * 36 / kRevealEnd;
        const Point from = PathPoint(b - 1), to = PathPoint(b);
        int32_t cw = 0, ch = 0;
        capture_->GetSize(cw, ch);
        if (board && cw > 0 && ch > 0)
            DrawStrokeReveal(capture_.get(), board, &from, &to, kStrokeWidth);
        if (cw > 0 && ch > 0)
            dst->Blt(capture_.get(), kBoardX, 0, nullptr, nullptr, nullptr);
    } else {
        capture_.reset();
        currentTerrain = targetTerrain;
        progress = 0;
        DrawBoard(dst, currentTerrain);
    }
    DrawZoneMarks(dst);
    DrawMarker(dst);
}

void CFieldBackdrop::DrawZoneMarks(CSurface* dst)
{
    for (int n = 0; n < kZoneMarks; ++n) {
        const int32_t m = ZoneMark(n);
        if (m == 0)
            continue;
        int32_t w = 0, h = 0;
        if (CSurface* mark = SizedPicture(markList_.get(), m / 2, w, h)) {
            const ScreenPoint p = DuelZone::HitPoint(n / 5, n % 5);
            dst->BltAddKeyed(mark, p.x - w / 2, p.y - h / 2, nullptr, nullptr, nullptr);
        }
        if (m < kLastMarkFrame)
            SetZoneMark(n, m + 1);
    }
}

void CFieldBackdrop::DrawMarker(CSurface* dst)
{
    if (marker < 0)
        return;
    const ScreenPoint p = DuelZone::HitPoint(marker & 1, marker >> 8);
    const int32_t f = static_cast<int32_t>(FrameCounter & 511);
    int32_t w = 0, h = 0;
    if (CSurface* outer = SizedPicture(markList_.get(), kMarkerOuter, w, h))
        DrawRotatedScaledKeyed(dst, outer, p.x, p.y, (-4 * f) & 511, 0x10000, 0x10000, nullptr);
    if (CSurface* inner = SizedPicture(markList_.get(), kMarkerInner, w, h))
        DrawRotatedScaledKeyed(dst, inner, p.x, p.y, (-8 * f) & 511, 0x10000, 0x10000, nullptr);
    marker = -1;
}

void FieldBackdropSetMarker(int side, int zone)
{
    if (g_backdrop)
        g_backdrop->SetMarker(side, zone);
}

void FieldBackdropSetZoneMarks(uint32_t mask)
{
    if (g_backdrop)
        g_backdrop->SetZoneMarks(mask);
}

void FieldBackdropSetTerrain(int32_t terrain)
{
    if (g_backdrop)
        g_backdrop->SetTerrain(terrain);
}

bool FieldBackdropIsAnimating() { return g_backdrop && g_backdrop->IsEnabled(); }
