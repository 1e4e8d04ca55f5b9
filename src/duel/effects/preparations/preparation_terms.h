#pragma once
#include <cstdint>

#include "duel/rules/chain/chain_link.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"

// The words the preparations are written in: the preparation step in EffectWork, the
// questions asked of a human, the answers read back, and the human's pointer picks.
namespace PrepareTerms {

// The preparation step: the high byte of the work word (the low byte, the preparation value,
// is left alone).
inline int Step() { return Duel().prepareWork >> 8; }
inline int GoTo(int step)
{
    uint16_t& w = Duel().prepareWork;
    w = static_cast<uint16_t>((w & 0x00FF) | (step & 0xFF) << 8);
    return 0;
}

inline bool Computer(int side) { return IsComputerSide(side); }
inline int Other(int side) { return (side & 1) ^ 1; }
inline int Id(const ChainLink& link) { return CardIdFromIndex(link.Card()); }

// Dialog text n, and text n with a card's name in it.
void Say(int message);
void SayWithName(int message, uint16_t cardIndex);
// The yes/no popup after the text.
void AskYesNo();

// The answer of the last yes/no question. A value other than 0 or 1 (from the LAN peer or a
// record) was never asked for and counts as a no.
inline bool SaidYes() { return Duel().popupAnswer == 1; }
// The answer as a count of at most limit cards; anything above was never offered and counts
// as none.
inline int ChosenCount(int limit)
{
    const int n = Duel().popupAnswer;
    return n <= limit ? n : 0;
}

// One frame of a human's pick with the pointer over the places of the mask: Confirmed over
// such a place with a confirm, Cancelled on a cancel input, else Waiting.
enum class Pick : uint8_t { Waiting, Confirmed, Cancelled };
Pick PointerPick(uint32_t mask, bool prompt);
// The hovered monster zone (side, zone 0-4) of a confirmed pick; false when it is no zone.
bool PickedZone(int& side, int& zone);
// The hovered hand card of a confirmed pick; false when it is none.
bool PickedHandCard(int& side, int& index);

// Whether a pending response option of kind 21 or 28 names the card of the link by its
// CardUid. Each option's kind is written into the link's word 1 in turn, so the last stays.
bool PendingOptionNamesCard(ChainLink& link);

} // namespace PrepareTerms
