#pragma once
#include <cstdint>
#include <functional>

#include "screens/duel/duel_effect.h"

// The duel's opening banner: it grows in over the frozen, dimmed field, holds and fades, and
// then hands the screen back.
class CDuelStartEffect : public CDuelEffect {
public:
    static constexpr int32_t kStep = 8;
    static constexpr int32_t kEnd = 320;

    CDuelStartEffect();

    void Update() override;
    void Draw(CCanvas* canvas) override;
};

// The result banner: it fades in and then stays, with the dimmed field under it, until the
// duel screen goes; it stops holding the presentation once t reaches 512.
class CDuelEndEffect : public CDuelEffect {
public:
    static constexpr int32_t kStep = 4;
    static constexpr int32_t kHoldEnd = 512;
    enum Result : int32_t { kWin = 0, kLoss = 1, kDraw = 2 };

    // result as the local side sees it: 0 win, 1 loss, 2 draw.
    CDuelEndEffect(int32_t result, int32_t startPhase);

    bool IsEnabled() const override { return hold != 0; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    uint8_t hold = 1;
    int32_t result;
};

// The blinking caption in the lower right corner of demonstration and replay-show duels.
class CDemoCaption : public CDuelEffect {
public:
    CDemoCaption();

    bool IsEnabled() const override { return false; }
    void Draw(CCanvas* canvas) override;
};

// Whether the LAN peer is being waited for; the duel scene gives the LAN link's answer.
using PeerWaitQuery = std::function<bool()>;

// The caption that slides in from the top once a LAN duel has waited for the peer for a while,
// and back up when the peer acts.
class CPeerWaitCaption : public CDuelEffect {
public:
    static constexpr int32_t kSlideStep = 4;
    static constexpr int32_t kSlideFull = 256;
    // Below this the caption is not drawn: 57 frames of waiting.
    static constexpr int32_t kSlideVisible = 225;

    explicit CPeerWaitCaption(PeerWaitQuery isWaiting);

    bool IsEnabled() const override { return false; }
    void Draw(CCanvas* canvas) override;

    uint8_t shown = 0;
    int32_t slide = 0;

private:
    PeerWaitQuery isWaiting_;
};

namespace DuelBanners {
// Command 20's pictures, appended to the duel screen's effect holders: the start banner, the
// demonstration caption in set-up kinds 5 and 7, the peer-wait caption in kind 3.
void ShowStart(int32_t setupKind, PeerWaitQuery isWaiting);
// Command 4's banner; a result outside 0..2 shows nothing.
void ShowEnd(int32_t result);
} // namespace DuelBanners
