#include "duel/cpu/turn.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/state/duel_state.h"

namespace {

// What of the DuelActionWord a post keeps: the open choice (bit 0), bit 7 and the high byte.
constexpr uint16_t kKeptActionBits = 0xFF81u;

} // namespace

namespace Ai {

void PostAction(int kind, uint16_t cardIndex, int side, int pileCode, int index, uint8_t uid, PostRun run)
{
    ActionBlock& b = Duel().action;
    b.card = cardIndex;
    DuelAction::SetSubStep(0);
    // The high byte is the place; the executor's counter beside it stays.
    b.location = static_cast<uint16_t>((b.location & 0x00FFu) | ((pileCode & 0x1F) << 1 | (side & 1)) << 8);
    b.index = static_cast<uint8_t>(index);
    DuelAction::SetUid(uid);
    const uint16_t kindBits = static_cast<uint16_t>((kind & 0xF) << kActionKindShift | kActionPerforming);
    if (run == PostRun::kStart)
        b.word = static_cast<uint16_t>((b.word & kKeptActionBits) | kindBits | kActionToRun);
    else
        b.word = static_cast<uint16_t>((b.word & ~kActionKindMask) | kindBits);
}

void PostZoneAction(int kind, uint16_t cardIndex, int side, int zone, uint8_t uid, PostRun run)
{
    PostAction(kind, cardIndex, side, zone / 5 * 5, zone % 5, uid, run);
}

} // namespace Ai
