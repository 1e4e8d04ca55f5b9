#include "duel/rules/state/duel_state.h"
#include "screens/duel/battle_presentation.h"
#include "screens/duel/card_location.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/position_effect.h"

using namespace HandlerStep;

namespace {

// A field slot (pile code plus index) that a marker can stand on.
bool IsSlot(int slot) { return slot >= 0 && slot <= kPileField; }

// A marker place as the rules name it: a field slot as pile code plus index, or a hand card.
bool IsMarkerPlace(int pile, int index)
{
    constexpr int kMaxIndex = 0xFF; // what a location word holds
    return (pile <= kPileField && IsSlot(pile + index)) || (pile == kPileHand && index <= kMaxIndex);
}

bool IsLinkNumber(int link) { return link >= 1 && link <= kChainCapacity; }

enum class ChainAddStep { Add, Last = 4 };

} // namespace

void PresentChainLinkAdd()
{
    const DuelLogEntry& e = Command();
    if (At<ChainAddStep>() == ChainAddStep::Add) {
        // A link number or place the chain cannot hold marks nothing.
        if (!IsLinkNumber(e.b) || e.a >= CardLocation::kBoardPlaces || !ChainDisplay::AddMarker(Player(), e.a, e.b))
            return ApplyAndFinish();
        Apply();
        return Advance();
    }
    // The marker shows for four more calls.
    if (At<ChainAddStep>() == ChainAddStep::Last)
        return Finish();
    Advance();
}

void PresentChainLinkRemove()
{
    const DuelLogEntry& e = Command();
    // Number 0 names the marker by its place.
    if (At<WaitingStep>() == WaitingStep::Start &&
        ((e.b != 0 && !IsLinkNumber(e.b)) || e.a >= CardLocation::kBoardPlaces))
        return ApplyAndFinish();
    StartThenWait(
        [&e] {
            ChainDisplay::RemoveMarker(Player(), e.a, e.b);
            Apply();
        },
        [] { return !ChainDisplay::IsBusy(); });
}

void PresentSacrificeStart()
{
    const int zone = Command().a;
    if (IsSlot(zone))
        EffectList::StartSacrifice(Player(), zone);
    ApplyAndFinish();
}

void PresentSacrificeRelease()
{
    const DuelLogEntry& e = Command();
    const int slot = e.a + e.b;
    if (At<WaitingStep>() == WaitingStep::Start && !IsSlot(slot))
        return ApplyAndFinish();
    StartThenWait(
        [slot] {
            EffectList::ReleaseSacrifice(Player(), slot);
            Apply();
        },
        [] { return !EffectList::AnyRunning(); });
}

void PresentFusionStart()
{
    const DuelLogEntry& e = Command();
    if (IsMarkerPlace(e.a, e.b))
        EffectList::StartFusion(Player(), e.a, e.b);
    ApplyAndFinish();
}

void PresentPositionEffectStop()
{
    const DuelLogEntry& e = Command();
    if (At<WaitingStep>() == WaitingStep::Start && !IsMarkerPlace(e.a, e.b))
        return ApplyAndFinish();
    StartThenWait(
        [&e] {
            EffectList::Stop(Player(), e.a, e.b);
            Apply();
        },
        [] { return !EffectList::AnyRunning(); });
}
