#pragma once
#include <cstdint>

#include "app/task.h"
#include "ui/picture_list.h"

class CNumberCounter;

// The states of the attack effect's machine.
enum class AttackState : int32_t {
    Idle = 0,             // outside the battle phase: nothing drawn
    Armed = 1,            // the attacking side's ready markers
    AttackerChosen = 2,   // an attacker picked
    FollowingPointer = 3, // the attacker's marker turns after the pointer
    Attacking = 4,        // turn, flight and impact
    Done = 5,             // the attack has landed
    Shine = 6,            // the shine over an undamaged target
    Damage = 7,           // the cards hit shake, the life points count down
    Finished = 8,
};

// The two life counters the battle's damage starts, by side; the duel scene gives its own.
class IDuelLifeCounters {
public:
    virtual ~IDuelLifeCounters() = default;
    // Null when the side has none.
    virtual CNumberCounter* LifeCounter(int side) = 0;
};

// Battle flags of a side, as command 49 gives them.
namespace AttackFlags {
// The side's battling card lies in defence position.
inline bool Defence(uint32_t flags) { return (flags & 1u) != 0; }
// The side's battling card is hit and shakes.
inline bool Hit(uint32_t flags) { return (flags & 2u) != 0 || ((flags >> 2) & 7u) == 4u; }
// The side's loss is counted on the other side's counter.
inline bool CountedOnOther(uint32_t flags) { return (flags & 8u) != 0; }
// The counter starts without a card zone.
inline bool NoZone(uint32_t flags) { return (flags & 0x18u) != 0; }
} // namespace AttackFlags

// The battle phase's attack: ready markers on the monsters that may still attack, the chosen
// attacker's marker turning after the pointer, its flight to the target and the impact, then
// the shine over an undamaged target or the shaking of the cards hit and the life counters
// counting down. One task for the whole duel, owned by the duel screen and driven through the
// static functions below, which act on the current instance (and do nothing without one).
class CAttackEffect : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 264;
    // Counter values of the attack: turning up to kTurned, flight up to kLanded, impact up to
    // kAttackEnd; the attack sound on the first step of the flight.
    static constexpr int32_t kTurned = 128;
    static constexpr int32_t kAttackSoundAt = 144;
    static constexpr int32_t kLanded = 256;
    static constexpr int32_t kAttackEnd = 512;
    // The direct-attack points of the local side's and of the opponent's monsters.
    static constexpr int32_t kDirectX = 525;
    static constexpr int32_t kDirectYLocal = 64;
    static constexpr int32_t kDirectYOpponent = 536;

    enum Picture : int32_t { kMarker = 0, kStreak = 1, kBurst = 2, kShine = 3 };

    CAttackEffect();
    ~CAttackEffect() override;

    static CAttackEffect* Current();

    // Busy while attacking, shining and counting damage.
    bool IsEnabled() const override;
    void Update() override;
    void Draw(CCanvas* canvas) override;

    // Outside arguments (a side other than 0 or 1, a zone outside 0-4, a target outside -1..4)
    // change nothing.
    static void Start(int side);
    static void Stop();
    static void Rearm();
    static void Aim(int zone);
    static void FollowPointer();
    static void SetTarget(int side, int zone);
    static bool IsBusy();
    static void ShowDamage(int32_t loss0, int32_t loss1, uint32_t flags0, uint32_t flags1);
    // The counters ShowDamage starts (nullptr: none).
    static void SetLifeCounters(IDuelLifeCounters* counters);
    static IDuelLifeCounters* LifeCounters();

    AttackState State() const { return state; }

    AttackState state = AttackState::Idle;
    int32_t counter = 0;
    int32_t attackingSide = 0;
    int32_t attackerZone = -1;
    int32_t defendingSide = 1;
    int32_t targetZone = -1;
    int32_t losses[2] = {};
    uint32_t flags[2] = {};
    CFolderPictureList pictures;

private:
    void StepDamage();
    void DrawReadyMarkers(CCanvas* canvas);
};
