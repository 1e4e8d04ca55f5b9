#pragma once

// The continuous effects of cards as the rules reach them: the event watchers the logged
// actions call (trigger_hooks.h), the state checks and phase hooks of the engine cycle and the
// turn phases (engine_hooks.h) and the step routines below. The card effects install all of
// them at once (ContinuousLink::Set); the rules never link the effects. With none installed
// no card watches, checks or hooks anything: each call does nothing and answers "done".

// Card 165's marks for the monster just placed at (side, zone).
void ApplyCard165Marks(int side, int zone);
// Card 751 summoned: every face-up trap on the field is negated.
void NegateFaceUpTraps();
// The naming of the card 1162 at (side, zone) applied (nothing for any other card).
void ApplyCard1162Naming(int side, int zone);

namespace ContinuousLink {

class IContinuousEffects {
public:
    virtual ~IContinuousEffects() = default;
    // Event watchers.
    virtual void NotifyGraveyardWatchers(int side, int count) = 0;
    virtual void Card1038DiscardWatch(int side, int count) = 0;
    virtual void Card1142DiscardWatch(int side) = 0;
    virtual void Card1305DrawWatch(int side) = 0;
    virtual void Card1434LifeGainWatch(int side) = 0;
    // Step routines.
    virtual void ApplyPerTurnDamageCard(int side) = 0;
    virtual void ApplyCard165Marks(int side, int zone) = 0;
    virtual void NegateFaceUpTraps() = 0;
    virtual void ApplyCard1162Naming(int side, int zone) = 0;
    virtual int UpdateCounterMonsters(int side) = 0;
    virtual void AddCard82Counter(int side, int zone) = 0;
    // State checks (1: something was logged, the pass ends).
    virtual int StateTriggerCheck(int cardId) = 0;
    virtual int ContinuousDestroyCheck() = 0;
    // Phase hooks (1: done, 0: call again).
    virtual int RunPhaseHook(int index, int side) = 0;
    virtual int Card615EndCheck(int side) = 0;
};

void Set(IContinuousEffects* effects); // nullptr: none installed
IContinuousEffects* Get();

} // namespace ContinuousLink
