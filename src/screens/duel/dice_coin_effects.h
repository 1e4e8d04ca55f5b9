#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "gfx/surface.h"
#include "screens/duel/duel_effect.h"

// A die thrown from the card that rolls it: it bounces twice toward the field's centre column
// while tumbling, rolls to a stop on the row and shows the rolled face, then fades.
class CDiceEffect : public CDuelEffect {
public:
    static constexpr int32_t kStart = -256;
    static constexpr int32_t kStep = 8;
    static constexpr int32_t kEnd = 768;

    // Null for a value outside 1..6 (the command comes from replays, lessons and the peer)
    // or when no effect can be made. The die starts where the location lies on the field.
    static CDiceEffect* Create(uint16_t location, int32_t value);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t value;

private:
    CDiceEffect(uint16_t location, int32_t rolled);
    void DrawTumbling(CSurface* dst, int32_t t, int32_t bounce, int32_t size, bool up);
};

namespace DiceGeometry {
// The height of the bounce (0..512): two arcs, the second a quarter of the first.
int32_t Bounce(int32_t t);
// The die's size in 256ths: growing from nothing, then swelling with the bounce.
int32_t Size(int32_t t, int32_t bounce);
// The tumbling strip: 0 in the air, then the one that rolls onto the value.
int32_t Strip(int32_t t, int32_t value);
// The frame of a strip of n frames (n > 0) at t, rolling one way above the row, the other below.
int32_t StripFrame(int32_t t, int32_t value, int32_t n, bool up);
} // namespace DiceGeometry

// One or three coins tossed from a card to a row at the field's centre; they land on their
// results, and those showing the called side shine and sparkle before all fade out together.
class CCoinEffect : public CDuelEffect {
public:
    static constexpr int32_t kStart = -128;
    static constexpr int32_t kStep = 8;

    // results bit i is coin i's side; bits beyond the coins are ignored. Null for a count other
    // than 1 or 3, or when no effect can be made.
    static CCoinEffect* Create(uint16_t location, uint32_t results, int32_t called, int32_t count);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t End() const { return (count + 4) * 128; }
    int32_t Result(int32_t i) const { return static_cast<int32_t>(results >> i & 1); }
    bool Shines(int32_t i) const { return Result(i) == called; }

    int32_t count;
    uint32_t results;
    int32_t called;

private:
    CCoinEffect(uint16_t location, uint32_t coinResults, int32_t calledSide, int32_t coins);
    void DrawCoin(CSurface* dst, int32_t i, int32_t t);
    void DrawShine(CSurface* dst, int32_t i, int32_t px, int32_t py, int32_t e);

    CSurface work_; // one coin frame with alpha: the shine band cut by the coin's mask
};

namespace CoinGeometry {
// Where coin i of count lands: one at (525, 300), three 100 pixels apart.
ScreenPoint Target(int32_t i, int32_t count);
// The coin's frame in the air at d (1..255) of a strip of n frames: five turns onto frame 6 for
// a result of 1, four and a half onto 6 + n / 2 for 0.
int32_t AirFrame(int32_t d, int32_t result, int32_t n);
// The frame it lies on: 6 before it flies or when it shows 1, else 6 + n / 2.
int32_t GroundFrame(int32_t d, int32_t result, int32_t n);
} // namespace CoinGeometry
