// The life points an activation costs, and the preparations that pay them.
#include "duel/effects/preparations/preparation_terms.h"
#include "duel/effects/preparations/preparations.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/state/rules_utils.h"

namespace Prepare {

int ActivationLifeCost(int side, uint16_t cardIndex)
{
    switch (CardIdFromIndex(cardIndex)) {
    case 401:
    case 954:
    case 1030:
    case 1070:
    case 1071:
    case 1183: return 1000;
    case 419: return 5000;
    case 505: return 3000;
    case 1017:
    case 1161: return 500;
    case 1160: return 800;
    case 1028:
    case 1212: return HalfRoundDown(Duel().Player(side).lifePoints);
    default: return 0;
    }
}

int Card401(ChainLink& link, ChainLink*)
{
    DuelAct::LoseLifePoints(link.Side(), ActivationLifeCost(link.Side(), link.Card()));
    return 1;
}

// Only the effect on the field costs life points.
int Card1161(ChainLink& link, ChainLink*)
{
    if (link.SourceKind() == 1)
        DuelAct::LoseLifePoints(link.Side(), ActivationLifeCost(link.Side(), link.Card()));
    return 1;
}

} // namespace Prepare
