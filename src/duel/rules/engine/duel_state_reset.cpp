// The duel state as the engine starts a duel: every record cleared but the mode, the random
// generator and, in a LAN duel, the link's state; decks built and shuffled, life points set.
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/links/save_link.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"

int FirstPlayer(const DuelState& d) { return (d.mode & kModeFirstPlayer) ? 1 : 0; }

int DuelState::Reset()
{
    const uint16_t keptMode = mode;
    const Lcg keptRng = rng;
    const NetDuelState keptNet = net;
    const uint16_t keptPeerLeft = turnState & kTurnPeerLeft;
    ClearRecords();
    mode = keptMode;
    rng = keptRng;
    DuelScreen::ClearPending();
    if (SaveLink::Get().IsLanDuel()) {
        // A peer that went while this side was still making its duel screen stays gone: the
        // duel would otherwise wait on it for ever.
        turnState |= kTurnLan | keptPeerLeft;
        net = keptNet;
    }
    BuildDeckLists(0);
    BuildDeckLists(1);
    const int first = FirstPlayer(*this);
    ShuffleDeck(first, 8);
    ShuffleDeck(first ^ 1, 8);
    players[0].lifePoints = kStartingLifePoints;
    players[1].lifePoints = kStartingLifePoints;
    return 1;
}
