// Stand-ins for what the player action executor and the pending card moves call in parts of
// the rules that are not built yet: the chain machine's pushes and two continuous effects of
// cards. Pushes go to the recording trigger hook; the effects do nothing. The real bodies
// replace these; the declarations stay.
#include "duel/rules/chain.h"
#include "duel/rules/continuous_effects.h"
#include "duel/rules/trigger_hooks.h"

namespace Chain {
int Push(int, uint32_t ref, int argumentByte, uint32_t argument)
{
    return (ref & 0xFFF) != 0 ? TriggerQueue::PushIfAllowed(ref, argumentByte, argument) : 0;
}
int PushWithOption(uint32_t ref, int argumentByte, const ChainLink*) { return Push(0, ref, argumentByte, 0); }
int PushResponse(uint32_t ref, int argumentByte, const ChainLink*, int) { return Push(1, ref, argumentByte, 0); }
} // namespace Chain

namespace TriggerQueue {
int Push(uint32_t ref, int argumentByte) { return Chain::Push(0, ref, argumentByte, 0); }
} // namespace TriggerQueue

void ApplyCard165Marks(int, int) {}
void Card751Arrival(int, int) {}
