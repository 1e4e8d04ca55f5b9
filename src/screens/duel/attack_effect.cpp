#include "screens/duel/attack_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/cos_table.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/duel_input.h"
#include "duel/rules/state/duel_state.h"
#include "gfx/poly/turned_draw.h"
#include "gfx/surface.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/field_geometry.h"
#include "ui/number_counter.h"

namespace {

CAttackEffect* g_current = nullptr;
IDuelLifeCounters* g_counters = nullptr;

constexpr int32_t kUnitScale = 0x10000;
constexpr int32_t kReadyOpacity = 160;
constexpr int32_t kHalfTurn = 256;
constexpr int32_t kAttackStep = 16;
constexpr int32_t kShineStep = 16;
constexpr int32_t kShineLastStep = 496;
constexpr int32_t kShineCrossed = 256;
constexpr int32_t kDamageStep = 8;
constexpr int32_t kDamageLastStep = 248;
constexpr int32_t kShakeTimer = 256;

bool IsSide(int side) { return side == 0 || side == 1; }
bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }

// The angle of the vector (u, v), v pointing up the screen, in 512 steps per turn.
int32_t Angle(int32_t u, int32_t v)
{
    return static_cast<int32_t>(std::atan2(static_cast<double>(u), static_cast<double>(v)) * 256.0 / std::numbers::pi);
}

// A marker picture drawn on a surface only: the turned rasterisers need one.
} // namespace

CAttackEffect::CAttackEffect() : CTask(kMask)
{
    priority = kPriority;
    CResourceList::LoadFromData(pictures, "duel/effect/attack.txt");
    // The pictures of the attack itself, fetched now so no load falls in the middle of it.
    for (int32_t k : {kMarker, kStreak, kBurst})
        pictures.GetPicture(k);
    g_current = this;
}

CAttackEffect::~CAttackEffect()
{
    pictures.ReleaseAllUpTo(0x7fffffff);
    if (g_current == this)
        g_current = nullptr;
}

CAttackEffect* CAttackEffect::Current() { return g_current; }

bool CAttackEffect::IsEnabled() const
{
    return state == AttackState::Attacking || state == AttackState::Shine || state == AttackState::Damage;
}

void CAttackEffect::Start(int side)
{
    CAttackEffect* e = g_current;
    if (!e || !IsSide(side))
        return;
    e->attackingSide = side;
    e->defendingSide = 1 - side;
    e->state = AttackState::Armed;
    e->counter = 0;
    e->attackerZone = -1;
    e->targetZone = -1;
}

void CAttackEffect::Stop()
{
    if (g_current)
        g_current->state = AttackState::Idle;
}

void CAttackEffect::Rearm()
{
    CAttackEffect* e = g_current;
    if (!e)
        return;
    e->state = AttackState::Armed;
    e->counter = 0;
    e->attackerZone = -1;
    e->targetZone = -1;
}

void CAttackEffect::Aim(int zone)
{
    CAttackEffect* e = g_current;
    if (!e || !IsMonsterZone(zone))
        return;
    e->state = AttackState::AttackerChosen;
    // The player's own pick already set the attacker: its turn toward the pointer goes on.
    if (e->attackerZone < 0)
        e->counter = 0;
    e->attackerZone = zone;
}

void CAttackEffect::FollowPointer()
{
    if (g_current)
        g_current->state = AttackState::FollowingPointer;
}

void CAttackEffect::SetTarget(int side, int zone)
{
    CAttackEffect* e = g_current;
    if (!e || side > 1 || (zone != -1 && !IsMonsterZone(zone)))
        return;
    e->state = AttackState::Attacking;
    e->counter = std::min(e->counter, kTurned);
    e->defendingSide = side < 0 ? 1 - e->attackingSide : side;
    e->targetZone = zone;
}

bool CAttackEffect::IsBusy() { return g_current && g_current->IsEnabled(); }

void CAttackEffect::ShowDamage(int32_t loss0, int32_t loss1, uint32_t flags0, uint32_t flags1)
{
    CAttackEffect* e = g_current;
    if (!e)
        return;
    e->losses[0] = loss0;
    e->losses[1] = loss1;
    e->flags[0] = flags0;
    e->flags[1] = flags1;
    e->counter = 0;
    const int d = e->defendingSide & 1;
    const bool untouched = e->targetZone >= 0 && (e->flags[d] & 2u) == 0 && e->losses[d] == 0;
    e->state = untouched ? AttackState::Shine : AttackState::Damage;
}

void CAttackEffect::SetLifeCounters(IDuelLifeCounters* counters) { g_counters = counters; }

IDuelLifeCounters* CAttackEffect::LifeCounters() { return g_counters; }

void CAttackEffect::Update()
{
    switch (state) {
    case AttackState::FollowingPointer:
        if (counter < kTurned)
            counter += kAttackStep;
        break;
    case AttackState::Attacking:
        counter += kAttackStep;
        if (counter >= kAttackEnd)
            state = AttackState::Done;
        break;
    case AttackState::Shine:
        if (counter == kShineLastStep) {
            counter = 0;
            state = AttackState::Damage;
        } else {
            counter += kShineStep;
        }
        break;
    case AttackState::Damage:
        if (counter == 0)
            StepDamage();
        if (counter == kDamageLastStep) {
            counter = 0;
            state = AttackState::Finished;
        } else {
            counter += kDamageStep;
        }
        break;
    default: break;
    }
}

void CAttackEffect::StepDamage()
{
    const int attacker = attackingSide & 1;
    const int defender = defendingSide & 1;
    bool hit = false;
    if (IsMonsterZone(targetZone)) {
        CFieldBoard* board = CFieldBoard::Current();
        const auto shake = [&](int side, int zone) {
            if (!AttackFlags::Hit(flags[side]))
                return;
            if (board && IsMonsterZone(zone))
                if (CCardSprite* sprite = board->SpriteAt(side, 0, zone))
                    sprite->SetAnimation(SpriteAnimation::Shake, kShakeTimer);
            hit = true;
        };
        shake(defender, targetZone);
        shake(attacker, attackerZone);
    }
    for (int i = 0; i < 2; ++i) {
        if (losses[i] == 0)
            continue;
        const int counterSide = i ^ (AttackFlags::CountedOnOther(flags[i]) ? 1 : 0);
        int32_t zone = i == attacker ? attackerZone : targetZone;
        if (targetZone < 0 || AttackFlags::NoZone(flags[i]))
            zone = -1;
        if (CNumberCounter* lifeCounter = g_counters ? g_counters->LifeCounter(counterSide) : nullptr)
            lifeCounter->StartCount(-losses[i], zone, 1);
        hit = false;
    }
    if (hit)
        DuelSoundLink::Play(DuelSound::kDamage);
}

void CAttackEffect::DrawReadyMarkers(CCanvas* canvas)
{
    CSurface* dst = AsSurface(canvas);
    CSurface* marker = pictures.GetPicture(kMarker);
    if (!dst || !marker)
        return;
    const int side = attackingSide & 1;
    const bool attackerAway =
        state == AttackState::FollowingPointer || state == AttackState::Attacking || state == AttackState::Done;
    const int32_t angle = IsLocalSide(side) ? 0 : kHalfTurn;
    CFieldBoard* board = CFieldBoard::Current();
    DuelState& d = Duel();
    // Asking whether a monster may attack names the reason when it may not; the help overlay
    // must keep showing what the player's own actions raised.
    const int helpTopic = DuelHelp::Topic();
    for (int zone = 0; zone < 5; ++zone) {
        if (d.PileCardAt(side, 0, zone) == 0)
            continue;
        if (attackerAway && zone == attackerZone)
            continue;
        bool atRest = false;
        if (board)
            board->SpriteAtRest(side, 0, zone, atRest);
        if (!atRest || !d.CanAttackFrom(side, zone, 1))
            continue;
        const ScreenPoint p = DuelZone::PointWithOffset(side, 0, zone);
        DrawRotatedScaledBlend(dst, marker, p.x, p.y, angle, kUnitScale, kUnitScale, kReadyOpacity);
    }
    DuelHelp::SetTopic(helpTopic);
}

void CAttackEffect::Draw(CCanvas* canvas)
{
    if (state == AttackState::Idle)
        return;
    DrawReadyMarkers(canvas);
    CSurface* dst = AsSurface(canvas);
    if (!dst)
        return;
    const int attacker = attackingSide & 1;
    const int defender = defendingSide & 1;
    ScreenPoint a{0, 0};
    if (IsMonsterZone(attackerZone))
        a = DuelZone::PointWithOffset(attacker, 0, attackerZone);
    ScreenPoint t{kDirectX, IsLocalSide(attacker) ? kDirectYLocal : kDirectYOpponent};
    if (IsMonsterZone(targetZone))
        t = DuelZone::PointWithOffset(defender, 0, targetZone);
    CSurface* marker = pictures.GetPicture(kMarker);
    const int32_t c = counter;

    if (state == AttackState::FollowingPointer) {
        if (!marker || !IsMonsterZone(attackerZone))
            return;
        const InputPoint pointer = DuelInput::Get().MousePosition();
        const int32_t angle = Angle(pointer.x - a.x, a.y - pointer.y) * std::min(c, kTurned) / kTurned;
        DrawRotatedScaledKeyed(dst, marker, a.x, a.y, angle, kUnitScale, kUnitScale, nullptr);
        return;
    }
    if (state == AttackState::Attacking) {
        if (c == kAttackSoundAt)
            DuelSoundLink::Play(DuelSound::kAttack);
        if (c <= kTurned) {
            if (!marker || !IsMonsterZone(attackerZone))
                return;
            const int32_t angle = IsLocalSide(defender) ? kHalfTurn - Angle(t.x - a.x, t.y - a.y) * c / kTurned
                                                        : Angle(t.x - a.x, a.y - t.y) * c / kTurned;
            DrawRotatedScaledKeyed(dst, marker, a.x, a.y, angle, kUnitScale, kUnitScale, nullptr);
        } else if (c < kLanded) {
            if (!marker)
                return;
            const int32_t f = 256 - (Sin512(c) >> 8);
            const ScreenPoint p{(a.x * (256 - f) + t.x * f) / 256, (a.y * (256 - f) + t.y * f) / 256};
            DrawRotatedScaledKeyed(dst, marker, p.x, p.y, Angle(t.x - p.x, p.y - t.y), kUnitScale, kUnitScale, nullptr);
        } else {
            const int32_t q = std::max(0, (kAttackEnd - c) * 2);
            if (q < 1)
                return;
            if (CSurface* burst = pictures.GetPicture(kBurst))
                DrawRotatedScaledBlend(dst, burst, t.x, t.y, 0, (c - kLanded) * 512, (c - kLanded) * 512, q);
            if (CSurface* streak = pictures.GetPicture(kStreak))
                DrawRotatedScaledBlend(dst, streak, t.x, t.y, Angle(t.x - a.x, a.y - t.y), kUnitScale, kUnitScale, q);
        }
        return;
    }
    if (state == AttackState::Shine && c < kShineCrossed && IsMonsterZone(targetZone)) {
        CSurface* shine = pictures.GetPicture(kShine);
        if (!shine)
            return;
        const CardFaceSizes& sizes = CardFaceLayouts::Sizes();
        int32_t w = sizes.miniWidth, h = sizes.miniHeight;
        if (AttackFlags::Defence(flags[defender]))
            std::swap(w, h);
        int32_t pw = 0, ph = 0;
        shine->GetSize(pw, ph);
        const Rect card{t.x - w / 2, t.y - h / 2, t.x - w / 2 + w, t.y - h / 2 + h};
        const int32_t x = ((t.x + w / 2) * (256 - c) + c * (t.x - w / 2 - pw)) / 256;
        dst->BltAddKeyed(shine, x, t.y - ph / 2, nullptr, nullptr, &card);
    }
}
