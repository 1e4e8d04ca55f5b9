#pragma once
#include <cstdint>

#include "app/task.h"
#include "fs/path.h"
#include "screens/tutorial_overlay.h"
#include "ui/widgets/widget_input.h"

// The two text balloons of a LAN duel: a player's name over a short message, shown for a
// moment at that player's end of the screen. One instance lives with a LAN duel's screen and
// is the one DuelMessage shows in; it never holds the presentation up.
class CDuelMessageBalloons : public CTask {
public:
    static constexpr TaskMask kMask = 3;
    static constexpr int32_t kPriority = CTutorialOverlay::kPopupPriority;
    static constexpr int32_t kShowFrames = 32;
    static constexpr int32_t kBalloonX = 260;
    // Player 0's balloon at the bottom, the peer's at the top; arrow 9 - player.
    static constexpr int32_t kBalloonY[2] = {500, 100};
    static constexpr int32_t kArrowOfPlayer0 = 9;

    explicit CDuelMessageBalloons(const WidgetInput& input);
    ~CDuelMessageBalloons() override;

    bool IsEnabled() const override { return false; }
    // Steps both balloons; a running timer counts down and hides its balloon at 0.
    void Update() override;
    void Show(int player, const char* text);
    bool IsShowing(int player) const;

    // The live instance, or null.
    static CDuelMessageBalloons* Current();

    CTutorialPopup balloons[2];
    String messages[2];
    int32_t timers[2] = {};
};

namespace DuelMessage {
// In a LAN duel, the player's balloon shows the player's name and the text; otherwise nothing.
void Show(int player, const char* text);
// In a LAN duel, whether the player's balloon is still up.
bool IsShowing(int player);
} // namespace DuelMessage
