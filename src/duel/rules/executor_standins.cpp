// Stand-ins for what the player action executor and the pending card moves call in parts of
// the rules that are not built yet: the chain machine's pushes, the action block's accessors
// and the human's pick among the offered kinds, and two continuous effects of cards. Each
// does the least that keeps a duel going: pushes go to the recording trigger hook, the
// accessors read and write the action block, the pick confirms nothing. The real bodies
// replace these; the declarations stay.
#include "duel/rules/action_choice.h"
#include "duel/rules/chain.h"
#include "duel/rules/continuous_effects.h"
#include "duel/rules/duel_screen_link.h"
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

namespace {
ActionBlock& Block() { return Duel().action; }
} // namespace

namespace DuelAction {
int Kind() { return Block().word >> kActionKindShift & 0xF; }
void SetKind(int kind)
{
    Block().word = static_cast<uint16_t>((Block().word & ~kActionKindMask) | (kind & 0xF) << kActionKindShift);
}
int Side() { return Block().location >> 8 & 1; }
int PileCode() { return Block().location >> 9 & 0x1F; }
int SubStep() { return Block().step >> 8; }
void SetSubStep(int step) { Block().step = static_cast<uint16_t>((Block().step & 0xFFu) | (step & 0xFF) << 8); }
uint8_t Uid() { return static_cast<uint8_t>(Duel().actionWord & 0xFF); }
void SetUid(uint8_t uid) { Duel().actionWord = static_cast<uint16_t>((Duel().actionWord & 0xFF00u) | uid); }
void End()
{
    Block().word &= static_cast<uint16_t>(~kActionPerforming);
    Block().step = 0;
}
int PickStep() { return 0; }
void SaveHover() { Duel().hoverSnapshot = Duel().hover; }
int HoverChanged() { return Duel().hover == Duel().hoverSnapshot ? 0 : 1; }
} // namespace DuelAction

namespace CursorIcon {
void ShowAction(int kind) { DuelScreen::Get().SetCursorShape(kind + 1); }
void Clear() { DuelScreen::Get().SetCursorShape(0); }
} // namespace CursorIcon
