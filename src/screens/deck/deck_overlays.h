#pragma once
#include <cstdint>

#include "app/task.h"
#include "gfx/surface.h"
#include "screens/deck/picture_font_label.h"
#include "ui/picture_list.h"

// Draws entry of a picture list at (x, y) when the list has that picture.
void DrawListPicture(CCanvas* canvas, CFolderPictureList& list, int32_t entry, int32_t x, int32_t y);

// The deck swap's balance at the right edge: how many cards went from the main deck to the
// side deck (positive) or back. When the sign changes the old panel slides out and the new
// one slides in.
class CSwapPanel : public CTask {
public:
    static constexpr int32_t kLimit = 15;
    static constexpr int32_t kCounterEnd = 256;
    static constexpr int32_t kPanelY = 295;
    enum Picture : int32_t {
        kPositive = 2,
        kZero = 3,
        kNegative = 4,
        kLeavingNegative = 5,
        kLeavingZero = 6,
        kLeavingPositive = 7,
    };

    CSwapPanel();
    void Increase(int32_t n);
    void Decrease(int32_t n);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t Balance() const { return balance_; }
    int32_t PreviousBalance() const { return previousBalance_; }
    int32_t Counter() const { return counter_; }
    // The picture on the current and the previous panel.
    int32_t CurrentPicture() const { return panelPicture_[current_]; }
    int32_t PreviousPicture() const { return panelPicture_[previous_]; }
    int32_t CurrentPanel() const { return current_; }
    CGlyphLabel& CountLabel() { return label_; }

private:
    void SwapPanels(int32_t currentPicture, int32_t previousPicture);
    void SetPanel(int32_t panel, int32_t picture);
    int32_t SignWidth() const;
    CFolderPictureList pictures_;
    int32_t balance_ = 0;
    int32_t previousBalance_ = 0;
    int32_t counter_ = kCounterEnd;
    CSurface panels_[3];
    int32_t panelWidth_ = 0;
    int32_t panelPicture_[3] = {kZero, kZero, kZero};
    int32_t current_ = 0;
    int32_t previous_ = 1;
    CGlyphLabel label_;
};

// The animated dashed rectangle of a selection drag: its corners are normalised, and a band
// without width or height is one dashed line.
class CRubberBand : public CTask {
public:
    CRubberBand();
    void SetRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t newPriority);
    void Update() override;
    void Draw(CCanvas* canvas) override;
    // The dash offset of this frame: the dashes move by a pixel every eight frames.
    int32_t DashPhase() const { return 7 - ((counter * 8 / 64) % 8); }

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t isRect = 0;
    int32_t counter = 0;
    int32_t animating = 1;

private:
    void DrawSegment(CCanvas* canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    CFolderPictureList pictures_;
};

// A small looping strip animation over a collection row whose card was never looked at; its
// opacity pulses. Finished (one pass over) it disables itself so its holder lets it go.
class CNewCardBadge : public CTask {
public:
    static constexpr int32_t kPriority = 2101;
    enum Mode : int32_t { kLoop = 0, kOnce = 1, kHoldLast = 2 };

    CNewCardBadge(CFolderPictureList* list, int32_t px, int32_t py);
    void Setup(int32_t newEntry, int32_t frames, int32_t holdFrames, int32_t step, int32_t newMode, int32_t first);
    void Update() override;
    void Draw(CCanvas* canvas) override;
    // The opacity the pulse phase gives: fade in, hold, fade out.
    static int32_t Opacity(int32_t phase);

    int32_t state = 1; // 1 running, 2 finished
    int32_t mode = kLoop;
    int32_t entry = 0;
    int32_t frame = 0, frameCount = 1;
    int32_t hold = 0, holdReload = 0;
    int32_t pulseStep = 0, pulsePhase = 0;
    uint8_t keyed = 0;
    int32_t x = 0, y = 0;
    int32_t frameWidth = 0, frameHeight = 0;

private:
    CFolderPictureList* list_;
};
