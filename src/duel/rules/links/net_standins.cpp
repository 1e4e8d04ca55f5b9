// Stand-ins for LAN play until it is built: no peer's commands arrive, and the peer's turn
// runs the rules' own remote-player adapter.
#include "duel/rules/chain/chain.h"
#include "duel/rules/links/engine_hooks.h"

namespace NetDuel {
int Receive() { return 1; }
int RemotePlayerStep() { return RemotePlayer::Step(); }
} // namespace NetDuel
