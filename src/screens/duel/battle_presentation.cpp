#include "screens/duel/battle_presentation.h"

#include <algorithm>

#include "duel/rules/log/presented_changes.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/rival_reaction.h"
#include "ui/number_counter.h"

using namespace HandlerStep;
using PresentedChange::kApplied;

namespace {

constexpr int kMaxShownDamage = 65535;

bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }

// The life counter of a side on the running duel screen, null without one.
CNumberCounter* LifeCounter(int side)
{
    IDuelLifeCounters* counters = CAttackEffect::LifeCounters();
    return counters ? counters->LifeCounter(side) : nullptr;
}

// Busy: still showing an amount appear or counting one off.
bool AnyCounterBusy()
{
    for (int side : {0, 1})
        if (const CNumberCounter* c = LifeCounter(side); c && c->IsBusy())
            return true;
    return false;
}

// Counting in the wider sense: an amount is pending, even one that is held and not busy (the
// battle's damage waits held for the life-point command that releases it).
bool AnyCounterCounting()
{
    for (int side : {0, 1})
        if (const CNumberCounter* c = LifeCounter(side); c && (c->Delta() != 0 || c->IsBusy()))
            return true;
    return false;
}

int32_t ShownDamage(uint32_t damage) { return static_cast<int32_t>(std::min<uint32_t>(damage, kMaxShownDamage)); }

enum class AttackStep { Aim, Fly };

// Step 0 runs the rules' change and, when it applied, aims the attack effect; every call then
// finishes once the effect is idle (at once without one).
template <class Aim>
void PresentAttack(Aim aim)
{
    if (At<AttackStep>() == AttackStep::Aim) {
        if (Apply().result != kApplied)
            return Finish(); // a zone or side outside the field: refused, nothing shown
        aim();
        Advance();
    }
    if (!CAttackEffect::IsBusy())
        Finish();
}

enum class LifeStep { Show, React, Hold, Release, Music };

} // namespace

void PresentAttackOnMonster()
{
    PresentAttack([] {
        const DuelLogEntry& e = Command();
        CAttackEffect::Aim(e.a);
        CAttackEffect::SetTarget(e.c == 0 ? -1 : e.c - 1, e.b);
    });
}

void PresentDirectAttack()
{
    PresentAttack([] {
        CAttackEffect::Aim(Command().a);
        CAttackEffect::SetTarget(1 - Player(), -1);
    });
}

void PresentBattleDamage()
{
    if (At<AttackStep>() == AttackStep::Aim) {
        // The rules fill both records' damage; the effect shows what they hold.
        Apply();
        const DuelState& d = Duel();
        const uint16_t c = Command().c;
        CAttackEffect::ShowDamage(ShownDamage(d.damageRecords[0].damage), ShownDamage(d.damageRecords[1].damage),
                                  c & 0xFFu, c >> 8);
        Advance();
    }
    if (!CAttackEffect::IsBusy())
        Finish();
}

void PresentAttackRearm()
{
    CAttackEffect::Rearm();
    ApplyAndFinish();
}

void PresentAttackTarget()
{
    const int zone = Command().a;
    if (IsMonsterZone(zone)) {
        CAttackEffect::Aim(zone);
        CAttackEffect::FollowPointer();
    }
    ApplyAndFinish();
}

void PresentLifePointChange(int gain)
{
    DuelState& d = Duel();
    const DuelLogEntry& e = Command();
    const int p = Player();
    const int32_t amount = gain ? static_cast<int32_t>(e.a) : -static_cast<int32_t>(e.a);
    CNumberCounter* counter = LifeCounter(p);
    switch (At<LifeStep>()) {
    case LifeStep::Show:
        // A count still running keeps the panel; this change is shown when it is released.
        if (counter && !AnyCounterCounting())
            counter->StartCount(amount, -1, 1);
        return Advance();
    case LifeStep::React:
        if (AnyCounterBusy())
            return;
        if (e.c != 0)
            RivalReaction::OnLifeLoss(p, amount);
        return Advance();
    case LifeStep::Hold:
        if (EffectsDone() && HoldDone(d, Hold::Frames11))
            Advance();
        return;
    case LifeStep::Release:
        // The held amount starts counting off, and the duel's life points change now. With
        // nothing held (another count ran when the command came) the amount is counted at once,
        // so the panel still ends on the duel's value instead of holding an amount forever.
        if (counter && counter->IsHeld())
            counter->StartCount(amount, -1, 1);
        else if (counter && amount != 0)
            counter->StartCount(amount, -1, 0);
        Apply(gain);
        return Advance();
    case LifeStep::Music:
    default:
        if (AnyCounterBusy())
            return;
        DuelMusicLink::PlayForLife();
        return Finish();
    }
}

void PresentLifeCounterStop()
{
    // The rules zeroed the damage already; the counters drop what they still show of it.
    for (int side : {0, 1})
        if (CNumberCounter* c = LifeCounter(side))
            c->StopCount();
    ApplyAndFinish();
}
