// Stand-in for the computer opponent's phase step until the computer opponent is built: it
// has nothing to do, so a computer side only answers the questions its pickers are asked
// (ai_link.h).
#include "duel/rules/links/engine_hooks.h"

namespace Ai {
int PhaseStep() { return 0; }
} // namespace Ai
