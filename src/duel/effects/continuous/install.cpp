// The one place where the continuous effects and the phase hooks meet the rules.
#include "duel/effects/continuous/continuous.h"
#include "duel/effects/hooks/phase_hooks.h"
#include "duel/rules/links/continuous_effects.h"

namespace Continuous {

namespace {

class Routines final : public ContinuousLink::IContinuousEffects {
public:
    void NotifyGraveyardWatchers(int side, int count) override { Continuous::NotifyGraveyardWatchers(side, count); }
    void Card1038DiscardWatch(int side, int count) override { Continuous::Card1038DiscardWatch(side, count); }
    void Card1142DiscardWatch(int side) override { Continuous::Card1142DiscardWatch(side); }
    void Card1305DrawWatch(int side) override { Continuous::Card1305DrawWatch(side); }
    void Card1434LifeGainWatch(int side) override { Continuous::Card1434LifeGainWatch(side); }
    void ApplyPerTurnDamageCard(int side) override { Continuous::ApplyPerTurnDamageCard(side); }
    void ApplyCard165Marks(int side, int zone) override { Continuous::ApplyCard165Marks(side, zone); }
    void NegateFaceUpTraps() override { Continuous::NegateFaceUpTraps(); }
    void ApplyCard1162Naming(int side, int zone) override { Continuous::ApplyCard1162Naming(side, zone); }
    int UpdateCounterMonsters(int side) override { return Continuous::UpdateCounterMonsters(side); }
    void AddCard82Counter(int side, int zone) override { Continuous::AddCard82Counter(side, zone); }
    int StateTriggerCheck(int cardId) override { return Continuous::StateTriggerCheck(cardId); }
    int ContinuousDestroyCheck() override { return Continuous::ContinuousDestroyCheck(); }
    int RunPhaseHook(int index, int side) override { return PhaseHook::Run(index, side); }
    int Card615EndCheck(int side) override { return PhaseHook::Card615(side); }
};

Routines g_routines;

} // namespace

void Install() { ContinuousLink::Set(&g_routines); }
void Uninstall() { ContinuousLink::Set(nullptr); }

} // namespace Continuous
