// The duel-wide suppression flags: a few face-up cards silence whole classes of face-up
// cards. The flags are recomputed by every state check and by the zone mover, and each
// silenced card carries ZoneFlags bit 5 so that its effects read one bit.

#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/links/continuous_effects.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/field_census.h"

namespace {

// DuelFlags bits of the suppression.
constexpr int kSilenceOthers = 2;     // cards other than traps in zones 5-10
constexpr int kSilenceTraps = 3;      // traps in zones 5-10
constexpr int kSilenceKind3 = 4;      // CardMagicKind 3 and the cards CanCardUseZone accepts
constexpr int kSilenceFlip = 5;       // flip-effect monsters in zones 0-4
constexpr int kSilenceKind3Rule = 16; // as bit 4, set by card rules
constexpr int kSilenceField = 17;     // field cards (CardMagicKind 2)
constexpr int kSilenceKind4Spell = 18;
constexpr int kSilenceKind4Trap = 19; // while set, bits 2-5 stay clear

constexpr int kTrap = 21;
constexpr int kSpell = 22;

bool Flag(const DuelState& d, int bit) { return (d.duelFlags >> bit & 1) != 0; }
// A plain face-up test: the field counts skip silenced cards, and 751 silences itself as a
// trap, so counting it that way would switch the flags on and off at every check.
bool FaceUpOnField(const DuelState& d, int id)
{
    if (!FieldCensus::MayHoldEither(d, id))
        return false;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kPileField; ++zone) {
            const FieldSlot& s = d.Slot(side, zone);
            if (CardIndexOf(s.card) != 0 && (s.state & kSlotFaceUp) && CardIdFromIndex(CardIndexOf(s.card)) == id)
                return true;
        }
    return false;
}

} // namespace

int CanCardUseZone(int side, int zone, uint16_t cardIndex)
{
    if (cardIndex == 0 || zone < 0 || zone > kPileField)
        return 0;
    const DuelState& d = Duel();
    const bool spellZone = zone >= kPileSpell && zone <= 9;
    if (IsMonsterCard(cardIndex))
        return spellZone ? 1 : 0;
    const FieldSlot& s = d.Slot(side, zone);
    if (CardMagicKind(cardIndex) == 3)
        return zone >= kPileSpell && (s.state & kSlotFaceUp) ? 1 : 0;
    switch (CardIdFromIndex(cardIndex)) {
    case 650:
    case 657:
    case 1258: return spellZone && (s.state & kSlotFaceUp) && !(s.flags & kZoneOnChain) ? 1 : 0;
    default: return 0;
    }
}

int DuelState::IsSilenced(int side, int zone, uint16_t cardIndex)
{
    const int id = CardIdFromIndex(cardIndex);
    if (id == 1539)
        return 0;
    const int type = CardTypeOf(cardIndex);
    if (zone >= 0 && zone <= 4 && type != kTrap)
        return IsFlipEffectCard(cardIndex, 0) && Flag(*this, kSilenceFlip) ? 1 : 0;
    bool silenced = Flag(*this, type == kTrap ? kSilenceTraps : kSilenceOthers);
    const int magicKind = CardMagicKind(cardIndex);
    if ((magicKind == 3 || CanCardUseZone(side, zone, cardIndex)) &&
        (Flag(*this, kSilenceKind3) || Flag(*this, kSilenceKind3Rule)))
        silenced = true;
    if (id == 1033 && !FaceUpOnField(*this, 751))
        silenced = false;
    if (magicKind == 2 && Flag(*this, kSilenceField))
        silenced = true;
    if (magicKind == 4 &&
        ((type == kTrap && Flag(*this, kSilenceKind4Trap)) || (type == kSpell && Flag(*this, kSilenceKind4Spell))))
        silenced = true;
    return silenced ? 1 : 0;
}

int DuelState::UpdateSuppression()
{
    // Flags and modifiers change below, never a zone's card.
    const FieldCensus::Pin pin(*this);
    const auto set = [](int bit, bool on) { DuelAct::SetGlobalFlag(bit, on ? 1 : 0); };
    const auto trapsOnly = [&] {
        set(kSilenceTraps, true);
        set(kSilenceOthers, false);
        set(kSilenceKind3, false);
        set(kSilenceFlip, false);
    };
    if (FaceUpOnField(*this, 751)) {
        trapsOnly();
    } else if (Flag(*this, kSilenceKind4Trap)) {
        for (int bit = kSilenceOthers; bit <= kSilenceFlip; ++bit)
            set(bit, false);
    } else if (FaceUpOnField(*this, 1033)) {
        trapsOnly();
    } else {
        set(kSilenceTraps, false);
        set(kSilenceOthers, FaceUpOnField(*this, 1154));
        set(kSilenceKind3, FaceUpOnField(*this, 1537));
        set(kSilenceFlip, FaceUpOnField(*this, 1530));
    }

    int changed = 0;
    for (int side = 0; side < 2; ++side)
        for (int zone = 0; zone <= kPileField; ++zone) {
            const FieldSlot& s = Slot(side, zone);
            const uint16_t card = CardIndexOf(s.card);
            if (card == 0 || !(s.state & kSlotFaceUp))
                continue;
            const bool marked = (s.flags & kZoneSuppressed) != 0;
            const bool silenced = IsSilenced(side, zone, card) != 0;
            if (silenced == marked)
                continue;
            DuelAct::SetZoneFlag(side, zone, 5, silenced ? 1 : 0);
            if (!silenced)
                ApplyCard1162Naming(side, zone);
            changed = 1;
        }
    return changed;
}
