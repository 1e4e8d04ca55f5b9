// The peer's turn runs the rules' own remote-player adapter. (NetDuel::Receive forwards to the
// installed LAN link, duel_links.cpp.)
#include "duel/rules/chain/chain.h"
#include "duel/rules/links/engine_hooks.h"

namespace NetDuel {
int RemotePlayerStep() { return RemotePlayer::Step(); }
} // namespace NetDuel
