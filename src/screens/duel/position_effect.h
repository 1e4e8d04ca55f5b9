#pragma once
#include <cstdint>

#include "app/task.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"

// An effect that marks a field position: it climbs to phase 128 and holds there until it is
// released, then plays out. Kept in the effect list by side and slot (pile code + index).
class CPositionEffect : public CDuelEffect {
public:
    CPositionEffect(int32_t priority, const char* layoutFile, uint16_t location, bool released);

    virtual uint16_t* GetLocation() { return &location; }
    virtual void Release() { released = 1; }

    uint8_t released;
    int32_t spin = 0;

protected:
    static constexpr int32_t kHold = 128;
    static constexpr int32_t kStep = 8;
    // One frame's step: held at 128 until released. True when the phase moved.
    bool Advance();
};

// The tribute marker: a spinning glow that holds over a picked monster and, once released,
// bursts with eight rising sparks and the sacrifice sound.
class CSacrificeEffect : public CPositionEffect {
public:
    static constexpr int kSparks = 8;

    CSacrificeEffect(uint16_t location, bool released);

    // A stopped marker never holds a wait up.
    bool IsEnabled() const override { return enabled && released && phase < 248; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    ScreenPoint sparks[kSparks];
};

// The fusion-material marker: follows the card sprite it was put on (a hand card that moves
// keeps it); it draws nothing once that sprite is gone.
class CFusionMaterialEffect : public CPositionEffect {
public:
    CFusionMaterialEffect(uint16_t location, bool released);

    // Never busy when no sprite stood at its place: it ended before its first frame.
    bool IsEnabled() const override { return enabled && released && phase < 384; }
    void Update() override;
    void Draw(CCanvas* canvas) override;
    uint16_t* GetLocation() override;

    // The followed sprite while it is alive and shown, else null.
    CCardSprite* Sprite() const;

private:
    SpriteRef sprite_;
};

// The markers of the field by position: at most one per side and slot.
class CPositionEffectList : public CTaskHolderList {
public:
    // The list becomes the one the free functions below reach.
    CPositionEffectList();
    ~CPositionEffectList();

    CPositionEffect* Find(int side, int zone, int index) const;
    void StartSacrifice(int side, int zone, int index);
    // Releases the marker there, or plays a released one where none stood.
    void ReleaseSacrifice(int side, int zone, int index);
    void StartFusion(int side, int zone, int index);
    void Stop(int side, int zone, int index);
    // Every marker ends at once; the next purge drops them.
    void StopAll();
    bool AnyRunning() const;

private:
    void StartSacrificeIn(int side, int zone, int index, bool released);
};

// The markers as the rules and the presentation reach them, on the duel screen's list; with
// none they do nothing.
namespace EffectList {
CPositionEffectList* Current();
void StartSacrifice(int side, int zone);
void ReleaseSacrifice(int side, int zone);
void StartFusion(int side, int zone, int index);
void Stop(int side, int zone, int index);
void StopAll();
int AnyRunning();
} // namespace EffectList
