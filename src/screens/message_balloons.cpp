#include "screens/message_balloons.h"

#include "save/duel_setup.h"

namespace {

CDuelMessageBalloons* g_current = nullptr;

bool IsPlayer(int player) { return player == 0 || player == 1; }

} // namespace

CDuelMessageBalloons::CDuelMessageBalloons(const WidgetInput& input)
    : CTask(kMask), balloons{{kMask, kPriority, input}, {kMask, kPriority, input}}
{
    g_current = this;
}

CDuelMessageBalloons::~CDuelMessageBalloons()
{
    if (g_current == this)
        g_current = nullptr;
}

CDuelMessageBalloons* CDuelMessageBalloons::Current() { return g_current; }

void CDuelMessageBalloons::Update()
{
    for (int p = 0; p < 2; ++p) {
        balloons[p].Step();
        if (timers[p] > 0 && --timers[p] == 0)
            balloons[p].Hide();
    }
}

void CDuelMessageBalloons::Show(int player, const char* text)
{
    if (!IsPlayer(player))
        return;
    messages[player] = String("<FONT color=\"#0000FF\">") + GetPlayerName(player) + "</FONT><BR> " + (text ? text : "");
    balloons[player].Show(kBalloonX, kBalloonY[player], messages[player], kArrowOfPlayer0 - player, false);
    timers[player] = kShowFrames;
}

bool CDuelMessageBalloons::IsShowing(int player) const { return IsPlayer(player) && timers[player] > 0; }

namespace DuelMessage {

void Show(int player, const char* text)
{
    if (IsLanDuel() == 0)
        return;
    if (CDuelMessageBalloons* balloons = CDuelMessageBalloons::Current())
        balloons->Show(player, text);
}

bool IsShowing(int player)
{
    const CDuelMessageBalloons* balloons = CDuelMessageBalloons::Current();
    return IsLanDuel() != 0 && balloons && balloons->IsShowing(player);
}

} // namespace DuelMessage
