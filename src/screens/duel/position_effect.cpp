#include "screens/duel/position_effect.h"

#include <algorithm>
#include <new>

#include "core/cos_table.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_random.h"

namespace {

CPositionEffectList* g_list = nullptr;

// A zone's defence bit for the marker's picture; only monster zones have one.
bool DefenceAt(int side, int zone) { return zone >= 0 && zone <= 4 && (Duel().Slot(side, zone).state & 1) != 0; }

} // namespace

CPositionEffect::CPositionEffect(int32_t taskPriority, const char* layoutFile, uint16_t at, bool isReleased)
    : CDuelEffect(DuelEffectMask::kField, taskPriority, layoutFile, at, 0), released(isReleased ? 1 : 0)
{
}

bool CPositionEffect::Advance()
{
    if (!released && phase >= kHold)
        return false;
    phase += kStep;
    return true;
}

CSacrificeEffect::CSacrificeEffect(uint16_t at, bool isReleased)
    : CPositionEffect(272, "duel/effect/sacrifice.txt", at, isReleased)
{
    for (int k = 0; k < kSparks; ++k) {
        const int32_t r = 16 + static_cast<int32_t>(DuelRandom::Generator().Next() & 31);
        sparks[k] = {x + ((r * Cos512(64 * k)) >> 16), y + ((r * Sin512(64 * k)) >> 16)};
    }
}

void CSacrificeEffect::Update()
{
    if (Advance() && phase == 136)
        DuelSoundLink::Play(DuelSound::kSacrifice);
    enabled = phase <= 384 ? 1 : 0;
}

void CSacrificeEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    if (!dst)
        return;
    const int32_t t = phase, n = t - 128;
    const int32_t o = std::clamp(Cos512(t - 256) >> 8, 0, 255);
    const int32_t d = CardLocation::IsDefence(location) ? 1 : 0;
    constexpr int32_t kOne = 0x10000;
    if (n > 0) {
        if (CSurface* outer = Picture(0)) {
            if (n < 128) {
                DrawRotatedScaledBlend(dst, outer, x, y, 128 * d, kOne, kOne, o);
            } else {
                const int32_t a = 3 * t + 128 * d - 768, scale = (384 - n) * 256;
                DrawRotatedScaledBlend(dst, outer, x, y, a - (t - 256) / 2, scale, scale, o / 2);
                DrawRotatedScaledBlend(dst, outer, x, y, a, scale, scale, o);
            }
        }
    }
    int32_t scale = kOne, opacity = 128;
    if (n < 0) {
        spin += (Sin512(t) * 4) >> 16;
        scale = t * 512;
        opacity = (Sin512(t) * 128) >> 16;
    } else if (n == 0) {
        spin += 4;
    } else {
        spin += ((Sin512(n / 2) * 4) >> 16) + 4;
        scale = n < 128 ? kOne : n * 512;
        opacity = (Cos512(n / 2) * 176) >> 16;
    }
    if (CSurface* centre = Picture(1))
        DrawRotatedScaledBlend(dst, centre, x, y, -spin, scale, scale, opacity);
    if (n <= 0)
        return;
    CSurface* spark = Picture(2);
    if (!spark)
        return;
    int32_t w = 0, h = 0;
    spark->GetSize(w, h);
    for (int k = 0; k < kSparks; ++k) {
        const int32_t m = n - 16 * k;
        if (m < 0)
            continue;
        CSurface* frame = Picture(2 + ((m / 8) & 1));
        if (!frame)
            continue;
        const int32_t rise = (m / 8) * (m / 8) / 16;
        dst->BltAddKeyedLevel(frame, sparks[k].x - w / 2, sparks[k].y - rise - h / 2, o, nullptr, nullptr, nullptr);
    }
}

CFusionMaterialEffect::CFusionMaterialEffect(uint16_t at, bool isReleased)
    : CPositionEffect(DuelEffectCards::PriorityOver(at, 272), "duel/effect/fusion.txt", at, isReleased)
{
    CFieldBoard* board = CFieldBoard::Current();
    const CCardSprite* sprite =
        board ? board->SpriteAt(CardLocation::Side(at), CardLocation::Pile(at), CardLocation::Index(at)) : nullptr;
    if (sprite)
        sprite_ = board->Track(sprite);
    enabled = sprite ? 1 : 0;
}

CCardSprite* CFusionMaterialEffect::Sprite() const
{
    CFieldBoard* board = CFieldBoard::Current();
    CCardSprite* sprite = board ? board->Resolve(sprite_) : nullptr;
    return sprite && sprite->enabled ? sprite : nullptr;
}

uint16_t* CFusionMaterialEffect::GetLocation()
{
    if (const CCardSprite* sprite = Sprite())
        location = sprite->GetLocation();
    return &location;
}

void CFusionMaterialEffect::Update()
{
    Advance();
    enabled = phase < 384 ? 1 : 0;
    // A hand card that moved keeps its marker just above it.
    priority = DuelEffectCards::PriorityOver(*GetLocation(), 272);
}

void CFusionMaterialEffect::Draw(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    const CCardSprite* sprite = Sprite();
    if (!dst || !sprite)
        return;
    const int32_t t = phase, n = t - 128;
    int32_t opacity = 160, scale = 0x10000;
    if (n < 0) {
        spin += Sin512(t) >> 14;
        opacity = (Sin512(t) * 5) >> 11;
        scale = t * 512;
    } else if (n == 0) {
        spin += 4;
    } else {
        spin += (Sin512(n / 2) >> 14) + 4;
        opacity = (Cos512(n / 2) * 176) >> 16;
        if (t >= 256)
            scale = t * 512 - 0x10000;
    }
    if (CSurface* marker = Picture(0))
        DrawRotatedScaledBlend(dst, marker, sprite->current.x, sprite->current.y, -spin, scale, scale, opacity);
}

CPositionEffectList::CPositionEffectList() { g_list = this; }

CPositionEffectList::~CPositionEffectList()
{
    if (g_list == this)
        g_list = nullptr;
}

CPositionEffect* CPositionEffectList::Find(int side, int zone, int index) const
{
    for (std::size_t i = 0; i < Size(); ++i) {
        auto* effect = static_cast<CPositionEffect*>((*this)[i].Get());
        if (!effect)
            continue;
        const uint16_t at = *effect->GetLocation();
        if (CardLocation::Side(at) == (side & 1) && CardLocation::Pile(at) + CardLocation::Index(at) == zone + index)
            return effect;
    }
    return nullptr;
}

void CPositionEffectList::StartSacrificeIn(int side, int zone, int index, bool released)
{
    const int slot = zone + index;
    const bool defence = slot <= 4 && DefenceAt(side, slot);
    const uint16_t at = CardLocation::Make(side, slot & 31, 0, defence, true);
    // A marker that cannot be made leaves nothing to wait for.
    if (auto* effect = new (std::nothrow) CSacrificeEffect(at, released))
        AppendOwned(effect);
}

void CPositionEffectList::StartSacrifice(int side, int zone, int index)
{
    if (!Find(side, zone, index))
        StartSacrificeIn(side, zone, index, false);
}

void CPositionEffectList::ReleaseSacrifice(int side, int zone, int index)
{
    if (CPositionEffect* effect = Find(side, zone, index))
        effect->Release();
    else
        StartSacrificeIn(side, zone, index, true);
}

void CPositionEffectList::StartFusion(int side, int zone, int index)
{
    if (Find(side, zone, index))
        return;
    const bool defence = zone <= 4 && DefenceAt(side, zone);
    const uint16_t at = CardLocation::Make(side, zone, index, defence, true);
    if (auto* effect = new (std::nothrow) CFusionMaterialEffect(at, false))
        AppendOwned(effect);
}

void CPositionEffectList::Stop(int side, int zone, int index)
{
    if (CPositionEffect* effect = Find(side, zone, index))
        effect->Release();
}

void CPositionEffectList::StopAll()
{
    for (std::size_t i = 0; i < Size(); ++i)
        if (CTask* effect = (*this)[i].Get())
            effect->enabled = 0;
}

bool CPositionEffectList::AnyRunning() const
{
    for (std::size_t i = 0; i < Size(); ++i)
        if (const CTask* effect = (*this)[i].Get(); effect && effect->IsEnabled())
            return true;
    return false;
}

namespace EffectList {
CPositionEffectList* Current() { return g_list; }
void StartSacrifice(int side, int zone)
{
    if (g_list)
        g_list->StartSacrifice(side, zone, 0);
}
void ReleaseSacrifice(int side, int zone)
{
    if (g_list)
        g_list->ReleaseSacrifice(side, zone, 0);
}
void StartFusion(int side, int zone, int index)
{
    if (g_list)
        g_list->StartFusion(side, zone, index);
}
void Stop(int side, int zone, int index)
{
    if (g_list)
        g_list->Stop(side, zone, index);
}
void StopAll()
{
    if (g_list)
        g_list->StopAll();
}
int AnyRunning() { return g_list && g_list->AnyRunning() ? 1 : 0; }
} // namespace EffectList
