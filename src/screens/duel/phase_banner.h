#pragma once
#include <cstdint>

#include "app/task.h"
#include "ui/picture_list.h"

class CPolledMouse;

// The phases of a turn as the display numbers them.
enum class DuelPhase : int32_t { Draw = 0, Standby = 1, Main1 = 2, Battle = 3, Main2 = 4, End = 5 };

// The large caption in the middle of the field: a phase's name converging, holding and fading,
// the battle phase with its own frames, and the flipping turn-change caption.
class CPhaseBanner : public CTask {
public:
    static constexpr int32_t kIdle = -1;
    static constexpr int32_t kTurnChange = 6;

    CPhaseBanner();
    ~CPhaseBanner() override;

    bool IsEnabled() const override { return IsShowing(); }
    bool IsShowing() const { return kind != kIdle; }
    void Update() override;
    void Draw(CCanvas* canvas) override;
    void Show(int32_t side, int32_t phase);
    void ShowTurnChange(int32_t side);

    CFolderPictureList pictures;
    int32_t side = 0;
    int32_t kind = kIdle;
    int32_t progress = 0;

private:
    void DrawPhase(CCanvas* canvas, bool own);
    void DrawTurnChange(CCanvas* canvas, bool own);
};

// The column of six phase buttons: the current one lit and pulsing, the column flipping over
// when the turn passes, and the buttons the local player may click to move on lit under the
// pointer. It owns the banner.
class CPhaseIndicator : public CTask {
public:
    static constexpr int32_t kButtons = 6;
    static constexpr int32_t kTurnDone = 512;

    explicit CPhaseIndicator(int32_t side);
    ~CPhaseIndicator() override;

    static CPhaseIndicator* Current();

    bool IsEnabled() const override { return IsBusy(); }
    bool IsBusy() const { return turnProgress < kTurnDone || phaseProgress < 128; }
    void Update() override;
    void Draw(CCanvas* canvas) override;

    void SetPhase(int32_t newSide, int32_t newPhase);
    // The button under the point, -1 for none and while busy.
    int32_t ButtonAt(int32_t x, int32_t y) const;
    // Lights the button under the point that the local player may click now; the lit button
    // when the left button was pressed this frame, else -1.
    int32_t UpdateHighlight(int32_t x, int32_t y, bool leftPressed);

    CPhaseBanner banner;
    CFolderPictureList pictures;
    int32_t side;
    int32_t phase = -1;
    int32_t phaseProgress = 256;
    int32_t turnProgress = kTurnDone;
    int32_t highlighted = -1;

private:
    void Button(int32_t i, int32_t& x, int32_t& y) const;
};

namespace PhaseIndicator {
void SetPhase(int32_t side, int32_t phase);
// Where the highlight reads the pointer and its presses: the duel scene installs the game mouse.
void SetMouse(CPolledMouse* mouse);
int32_t UpdateHighlight();
} // namespace PhaseIndicator
bool PhaseIndicatorIsAnimating();
