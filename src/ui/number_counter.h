#pragma once
#include <cstdint>

#include "app/task.h"
#include "gfx/poly/polygon.h"
#include "ui/number_font.h"

class CPictureListBase;
class CSurface;

// The match as the life panels mark it: the games played, the one being played included, and
// each game's result (0 not decided yet, 1 won, 2 lost, 3 draw).
struct LifeMatchMarks {
    int32_t gamesPlayed = 0;
    uint8_t results[3] = {};
};

// What a life counter needs of the duel screen's life display block, which owns both
// counters and the pictures they draw. The counter never changes the duel: the rules apply a
// life-point change once, when the screen presents it, and the counter only counts off what it
// shows, telling the block of every step.
class CLifeDisplayOwner {
public:
    virtual ~CLifeDisplayOwner() = default;
    // "duel/life/lifepoint.txt" and "duel/life/match.txt".
    virtual CPictureListBase* PanelList() = 0;
    virtual CPictureListBase* MatchList() = 0;
    // Where a place of the field is on screen.
    virtual Point ZonePoint(int32_t side, int32_t pile, int32_t index) = 0;
    // The side the player at this machine duels.
    virtual int32_t LocalSide() = 0;
    virtual bool IsLanDuel() = 0;
    virtual LifeMatchMarks MatchMarks() = 0;
    // One step just counted off into the shown value, with the change's sign.
    virtual void OnLifeStep(int32_t side, int32_t step) = 0;
};

// One side's life panel in the duel: background, gauge, digits, frame and, in a LAN duel, the
// match marks; and, while a change is pending, the amount jumping up where it happened, then
// counted off into the shown value in steps of 100, 10 and 1 a frame.
class CNumberCounter : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 384;
    static constexpr int32_t kMaxValue = 65535;
    // The gauge is full from here on.
    static constexpr int32_t kFullGauge = 8000;
    // Phases of the pending amount's appearance, 8 a frame.
    static constexpr int32_t kPhaseStep = 8;
    static constexpr int32_t kAppeared = 256;
    // The cues of a loss and of anything else.
    static constexpr uint32_t kLossCue = 0x10000009;
    static constexpr uint32_t kGainCue = 0x1000001F;

    // Where the pictures are: entries of the panel list, of the match list and of the shared
    // number-font list.
    enum PanelEntry : int32_t {
        kPanelDigits = 0,
        kPanelFrame = 1,
        kPanelBackground = 3,
        kPanelGauge = 5,
    };
    enum MatchEntry : int32_t {
        kMatchNotPlayed = 0,
        kMatchMarks = 1,
    };
    enum FontEntry : int32_t {
        kLossDigits = 6,
        kGainDigits = 7,
    };
    // The field place of an amount shown at the default place: the middle spell and trap zone.
    static constexpr int32_t kDefaultPile = 5;
    static constexpr int32_t kDefaultIndex = 2;

    CNumberCounter();
    ~CNumberCounter() override = default;

    // Not busy while the amount is held once it has appeared.
    bool IsEnabled() const override { return IsBusy(); }
    bool IsBusy() const;
    void Update() override;
    // Draws only onto a surface.
    void Draw(CCanvas* canvas) override;

    void SetOwner(CLifeDisplayOwner* owner) { owner_ = owner; }
    void SetSide(int32_t side) { side_ = side; }
    // Negative values become 0; the next update brings anything above the maximum down.
    void SetValue(int32_t value) { value_ = value < 0 ? 0 : value; }
    // Shows the amount appearing at the zone (negative: the default place) and plays its cue;
    // while an amount is held, only releases it.
    void StartCount(int32_t amount, int32_t zone, uint8_t hold);
    void ReleaseHold() { hold_ = 0; }
    // The pending amount disappears, uncounted.
    void StopCount()
    {
        delta_ = 0;
        hold_ = 0;
    }

    CLifeDisplayOwner* Owner() const { return owner_; }
    int32_t Side() const { return side_; }
    int32_t Value() const { return value_; }
    int32_t Delta() const { return delta_; }
    int32_t Zone() const { return zone_; }
    bool IsHeld() const { return hold_ != 0; }
    int32_t Phase() const { return phase_; }

private:
    void DrawPendingAmount(CSurface* target);
    void DrawPanel(CSurface* target, CPictureListBase& panel, int32_t o);
    void DrawMatchMarks(CSurface* target, CPictureListBase& marks, int32_t o);

    CLifeDisplayOwner* owner_ = nullptr;
    CNumberFont font_;
    int32_t side_ = 0;
    int32_t value_ = 8000;
    int32_t delta_ = 0;
    int32_t zone_ = -1;
    uint8_t hold_ = 0;
    int32_t phase_ = kAppeared;
};
