// Stand-ins for the player action executor until it is built: each ends the action at once,
// so an action dispatched to it does nothing. The executor replaces this file.
#include "duel/rules/action_choice.h"
#include "duel/rules/action_executor.h"

namespace DuelAct {

int SummonFromHand(int, int, int)
{
    DuelAction::End();
    return 1;
}

int FlipSummonAction()
{
    DuelAction::End();
    return 1;
}

int ChangePositionAction(int)
{
    DuelAction::End();
    return 1;
}

int ActivateFromHand(int, int, const ChainLink*)
{
    DuelAction::End();
    return 1;
}

int ActivateFromPile(int, int)
{
    DuelAction::End();
    return 1;
}

} // namespace DuelAct
