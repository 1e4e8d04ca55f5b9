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

// Step 0 checks the words (a failed check hands the command to the rules and finishes), then
// starts the picture and applies the change; later steps finish once done answers true.
template <class Start, class Done>
void CheckedStartThenWait(bool valid, Start start, Done done)
{
    if (At<WaitingStep>() == WaitingStep::Start && !valid)
        return ApplyAndFinish();
    StartThenWait(
        [&] {
            start();
            Apply();
        },
        done);
}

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
    CheckedStartThenWait((e.b == 0 || IsLinkNumber(e.b)) && e.a < CardLocation::kBoardPlaces,
                         [&e] { ChainDisplay::RemoveMarker(Player(), e.a, e.b); },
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
    CheckedStartThenWait(
        IsSlot(slot), [slot] { EffectList::ReleaseSacrifice(Player(), slot); },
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
    CheckedStartThenWait(
        IsMarkerPlace(e.a, e.b), [&e] { EffectList::Stop(Player(), e.a, e.b); },
        [] { return !EffectList::AnyRunning(); });
}
