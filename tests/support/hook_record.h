#pragma once
#include <cstdint>
#include <vector>

#include "duel/rules/links/continuous_effects.h"

// What the continuous-effect watchers were asked, in order, with the number of commands then
// queued, so that tests can check that an action raises the right events at the right moment.
// The rules fixtures install a Recorder in the card effects' place (ContinuousLink): the
// rules' tests check which action raises which event, and the card effects' tests check what
// the real watchers log. With none installed nothing is recorded.
namespace HookRecord {

enum class Hook : uint8_t {
    GraveyardWatchers, // a = side, b = count
    DiscardWatch1038,  // a = side, b = count
    DiscardWatch1142,  // a = side
    DrawWatch1305,     // a = side
    LifeGainWatch1434, // a = side
    PerTurnDamage,     // a = side
};

struct Call {
    Hook hook;
    uint32_t a;
    uint32_t b;
    uint32_t c;
    int queued; // commands in the queue when the call was made
    bool operator==(const Call&) const = default;
};

const std::vector<Call>& Calls();
void Clear();

// The watchers for one scope: every call appended to Calls(), which starts empty. The other
// continuous effects answer as a board without such cards: nothing to do, done.
class Recorder final : public ContinuousLink::IContinuousEffects {
public:
    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void NotifyGraveyardWatchers(int side, int count) override;
    void Card1038DiscardWatch(int side, int count) override;
    void Card1142DiscardWatch(int side) override;
    void Card1305DrawWatch(int side) override;
    void Card1434LifeGainWatch(int side) override;
    void ApplyPerTurnDamageCard(int side) override;
    void ApplyCard165Marks(int, int) override {}
    void NegateFaceUpTraps() override {}
    void ApplyCard1162Naming(int, int) override {}
    int UpdateCounterMonsters(int) override { return 0; }
    void AddCard82Counter(int, int) override {}
    int StateTriggerCheck(int) override { return 0; }
    int ContinuousDestroyCheck() override { return 0; }
    int RunPhaseHook(int, int) override { return 1; }
    int Card615EndCheck(int) override { return 1; }
};

} // namespace HookRecord
