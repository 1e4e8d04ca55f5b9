#pragma once
#include <cstdint>

#include "app/task.h"
#include "ui/picture_list.h"
#include "ui/widgets/widget_input.h"

// The board of a match between its games: one mark per game played, the newest blinking in
// first; once the match is decided its result zooms in and the board shakes.
class CMatchTally : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 1792;
    static constexpr int32_t kStateFrames = 32;

    enum State : int32_t { kScaleIn = 0, kBlink = 1, kResult = 2, kWaitClick = 3, kClosing = 4, kFinished = 5 };

    explicit CMatchTally(const WidgetInput& input);

    void Update() override;
    void Draw(CCanvas* canvas) override;

    State CurrentState() const { return state_; }
    int32_t StateFrames() const { return frames_; }

private:
    bool Clicked() const;
    void Enter(State state);
    void DrawMark(CCanvas* canvas, int32_t result, int32_t x, int32_t y, int32_t scale);

    WidgetInput input_;
    CFolderPictureList pictures_;
    State state_ = kScaleIn;
    int32_t frames_ = 0;
};
