#include "duel/rules/summon/pending_move.h"

#include <initializer_list>

#include "core/byte_order.h"
#include "duel/rules/actions/duel_act.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/continuous_effects.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/links/engine_hooks.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/summon/summon_legality.h"

namespace {

PendingMove& Move() { return Duel().pendingMove; }

constexpr int kEventSummoned = 5;
constexpr int kEventSet = 8;
constexpr int kEventFlipSummoned = 6;
constexpr int kEventSpecialSummoned = 7;
constexpr int kEventResponseNormal = 32;
constexpr int kEventResponseFlip = 33;
constexpr int kEventResponseProcedure = 34;
constexpr int kSideFlagSummoning = 16;
constexpr int kZoneFlagPositionLocked = 17;
constexpr int kZoneFlagNoAttack = 18;
constexpr int kMessageChoosePosition = 247;

// The sub-steps of the kinds, as the state word (and the record handed to a LAN peer) carries
// them. Normal, flip and procedure summons share the summon-response offer and the step that
// books the summon; a normal summon or set that is done rests at its own last step.
enum NormalSummonStep : int {
    kNormalStart = 0,
    kNormalPlace = 1,
    kNormalShow = 2,
};
enum FlipSummonStep : int {
    kFlipTurnFaceUp = 0,
    kFlipShow = 1,
    kFlipCard686 = 2,
};
enum SpecialSummonStep : int {
    kSpecialStart = 0,
    kSpecialAnnounce = 1,
    kSpecialPositionChosen = 2,
    kSpecialPlace = 3,
    kSpecialFinish = 4,
};
enum ChoosePositionStep : int {
    kPositionAsk = 0,
    kPositionRead = 1,
};
enum ProcedureSummonStep : int {
    kProcedureTributes = 0,
    kProcedurePlace = 1,
};
enum SharedSummonStep : int {
    kResponseOpen = 3,
    kResponseOffer = 4,
    kResponseAnswer = 5,
    kResponseActivate = 6,
    kResponseResolve = 7,
    kBookSummon = 8,
    kSummonDone = 9,
    kSetDone = 10,
};

uint16_t CardId(uint16_t index) { return CardIdFromIndex(index); }

// The hand card a summon from the hand moves: the first card for an index outside the hand.
CardEntry HandEntry(int side, int handIndex)
{
    const DuelPlayerState& p = Duel().Player(side);
    return p.hand[handIndex >= 0 && handIndex < p.handCount ? handIndex : 0];
}

// --- The record's words

uint16_t MoveCard() { return static_cast<uint16_t>(Move().card & 0xFFF); }
void SetMoveCard(uint16_t cardIndex) { Move().card = (Move().card & ~0xFFFu) | cardIndex; }
bool FaceUp() { return (Move().word & kMoveWordFaceUp) != 0; }
bool Defence() { return (Move().word & kMoveWordDefence) != 0; }
int SourceField() { return Move().word >> kMoveWordSourceShift & 0xFF; }
bool FlippedFromDefence() { return (Move().flipMark & 0xFF) == 1; }

// The move word's side, zone and source fields (the flags and tributes are added after).
uint32_t MoveWord(int side, int zone, int source)
{
    return static_cast<uint32_t>(side & 1) | static_cast<uint32_t>(zone & 0x1F) << kMoveWordZoneShift |
           static_cast<uint32_t>(source & 0xFF) << kMoveWordSourceShift;
}

int SideOf(uint32_t word) { return static_cast<int>(word & kMoveWordSide); }
int ZoneOf(uint32_t word) { return static_cast<int>(word >> kMoveWordZoneShift & 0x1F); }

bool Active() { return (Move().state & kMoveActive) != 0; }
bool OnPeer() { return (Move().state & kMoveOnPeer) != 0; }
int KindOf(uint16_t state) { return (state & kMoveStateKindMask) >> kMoveStateKindShift; }
void SetSubStep(int step)
{
    Move().state = static_cast<uint16_t>((Move().state & ~kMoveStateStepMask) | (step & 0x7F) << kMoveStateStepShift);
}
void SetKind(int kind)
{
    Move().state = static_cast<uint16_t>((Move().state & ~kMoveStateKindMask) | (kind & 7) << kMoveStateKindShift);
}
// A fresh start of the kind the state names: active, on the peer or not, at sub-step 0.
void Restart(uint16_t flags) { Move().state = static_cast<uint16_t>(flags | (Move().state & kMoveStateKindMask)); }

// The response word: the side asked about a summon-response card and the card's table index.
int ResponseSide() { return Move().response & 0x7F; }
int ResponseIndex() { return Move().response >> 7 & 0xFF; }
void SetResponseCursor(int side, int index)
{
    PendingMove& m = Move();
    m.response = static_cast<uint16_t>((m.response & 0x8000) | (side & 0x7F) | (index & 0xFF) << 7);
}

bool FaceUpOnField(int id) { return Duel().CountFaceUpOnField(id) > 0; }

bool NegatedBy1162(int side, int zone)
{
    const CardEntry e = Duel().Slot(side, zone).card;
    return Duel().IsNegatedByCard1162(CardIndexOf(e), CardUidOf(e)) != 0;
}

// The trigger of the card in a zone: reference (zone, on the field, event kind, side), the
// card's uid as argument byte and the event value as argument.
void QueueZoneTrigger(int side, int zone, int eventKind, uint32_t value)
{
    const CardEntry e = Duel().Slot(side, zone).card;
    Chain::Push(0, MakeCardRef(CardIndexOf(e), zone, kRefOnField, eventKind, side), CardUidOf(e), value);
}

bool IsOneOf(uint16_t id, std::initializer_list<uint16_t> ids)
{
    for (uint16_t x : ids)
        if (x == id)
            return true;
    return false;
}

// The tributes of the move word: for each present one, its sacrifice effect, then each goes to
// the graveyard in order 1, 2, 3.
void LogTributes()
{
    const uint32_t w = Move().word;
    for (int i = 0; i < 3; ++i)
        if (const MoveTribute t = TributeOf(w, i); t.present)
            DuelLog::PushFor(CmdSacrificeEffect, t.side, static_cast<uint16_t>(t.zone), static_cast<uint16_t>(t.side),
                             0);
    for (int i = 0; i < 3; ++i)
        if (const MoveTribute t = TributeOf(w, i); t.present)
            DuelAct::SendZoneToGraveyardByRule(t.side, t.zone);
}

int TributeCount(int upTo)
{
    int n = 0;
    for (int i = 0; i < upTo; ++i)
        n += TributeOf(Move().word, i).present ? 1 : 0;
    return n;
}

// The placement of a special or procedure summon: a card moves into the zone by its uid; the
// cards 1920-1923, which exist nowhere before, are created there. A zone that is no longer a
// free monster zone receives nothing.
bool PlaceSpecial()
{
    DuelState& d = Duel();
    const int side = DuelEvent::Side(), zone = DuelEvent::Zone();
    if (zone > 4 || !d.IsZoneFree(side, zone))
        return false;
    const uint16_t defence = Defence() ? 1 : 0, faceUp = FaceUp() ? 1 : 0;
    const uint16_t id = CardId(MoveCard());
    if (id >= 1920 && id <= 1923) {
        const CardEntry e = Move().entry;
        DuelLog::PushFor(CmdSpecialSummonPlace, side, static_cast<uint16_t>(zone << 12 | defence << 9 | faceUp << 8),
                         static_cast<uint16_t>(e & 0xFFFF), static_cast<uint16_t>(e >> 16));
    } else {
        DuelLog::Push(CmdSpecialSummonByUid, ZoneKey(side, zone), CardUidOf(Move().entry),
                      static_cast<uint16_t>(defence << 8 | faceUp));
    }
    return true;
}

// The summon's bookkeeping for the card in the zone: false, with nothing logged, when the zone
// is empty again (the card left before its summon counted).
bool LogSummoned(int side, int zone)
{
    if (Duel().IsZoneEmpty(side, zone))
        return false;
    DuelLog::PushFor(CmdSummoned, side, static_cast<uint16_t>(zone), Move().flags, 0);
    return true;
}

// The last step of a special or procedure summon: the summon's bookkeeping and the triggers
// of the cards that react to their own special summon.
void FinishSpecial()
{
    DuelState& d = Duel();
    const int side = DuelEvent::Side(), zone = DuelEvent::Zone();
    if (!LogSummoned(side, zone))
        return;
    const FieldSlot& s = d.Slot(side, zone);
    if ((s.state & kSlotFaceUp) && IsOneOf(CardId(CardIndexOf(s.card)), {1246, 1526}))
        QueueZoneTrigger(side, zone, kEventSpecialSummoned, 0);
}

void Card796ToDefence(int side, int zone)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    if (CardId(CardIndexOf(s.card)) == 796 && !(s.state & kSlotDefence))
        DuelAct::ChangePositionChecked(side, zone, 0, 0, 0);
}

constexpr std::initializer_list<uint16_t> kSummonTriggerCards = {499, 615, 1109, 1122, 1240, 1246, 1332};

constexpr int kRecordBytes = 20;

void SendRecord()
{
    const PendingMove& m = Move();
    uint8_t bytes[kRecordBytes];
    ByteOrder::StoreLe32(bytes, m.word);
    ByteOrder::StoreLe32(bytes + 4, m.card);
    ByteOrder::StoreLe32(bytes + 8, m.entry);
    ByteOrder::StoreLe16(bytes + 12, m.flags);
    ByteOrder::StoreLe16(bytes + 14, m.state);
    ByteOrder::StoreLe16(bytes + 16, m.response);
    ByteOrder::StoreLe16(bytes + 18, m.flipMark);
    NetDuel::Send(kNetMoveHandOver, bytes, kRecordBytes);
}

void ResetProgress()
{
    SetResponseCursor(0, 0);
    Move().flipMark = 0;
}

// Step kBookSummon of a normal summon: its bookkeeping, the card's marks and the reactions of
// a face-up card to its own summon.
int BookNormalSummon(int side, int zone)
{
    DuelState& d = Duel();
    if (!LogSummoned(side, zone))
        return 0;
    ApplyCard165Marks(side, zone);
    const FieldSlot& s = d.Slot(side, zone);
    const uint16_t id = CardId(CardIndexOf(s.card));
    if ((s.state & kSlotFaceUp) && !NegatedBy1162(side, zone)) {
        if (IsOneOf(id, kSummonTriggerCards)) {
            const uint32_t v = DuelAct::ZoneCardWord(s.card, side, zone, Defence() ? 1 : 0, FaceUp() ? 1 : 0);
            QueueZoneTrigger(side, zone, kEventSummoned, v | (v >> 13 & 1) << 15);
        }
        Card796ToDefence(side, zone);
        if (id == 1118 || id == 1413) {
            DuelAct::ShowCard(side, CardIndexOf(s.card), zone);
            DuelAct::DestroyZoneCard(side, zone, 0, CardIndexOf(s.card));
        }
    }
    SetSubStep(kSummonDone);
    return 1;
}

// The flip summon turns the card face up: a set monster in defence changes to attack position,
// which the flip mark remembers.
void TurnFaceUp(int side, int zone, uint16_t card)
{
    DuelLog::PushFor(CmdEventReaction, side, CardId(card), 0, 3);
    if (Duel().Slot(side, zone).state & kSlotDefence) {
        DuelLog::PushFor(CmdChangePosition, side, static_cast<uint16_t>(zone), 1, 1);
        Move().flipMark = 1;
    } else {
        DuelLog::PushFor(CmdFlipCard, side, static_cast<uint16_t>(zone), 1, 2);
        Move().flipMark = 0;
    }
}

// Step kBookSummon of a flip summon: its bookkeeping, the position lock, the card's marks, and
// the triggers of the summoned card (a flip effect only when the queue takes it).
int BookFlipSummon(int side, int zone)
{
    DuelState& d = Duel();
    if (!LogSummoned(side, zone))
        return 0;
    DuelAct::SetZoneFlag(side, zone, kZoneFlagPositionLocked, 1);
    ApplyCard165Marks(side, zone);
    const FieldSlot& s = d.Slot(side, zone);
    const uint16_t id = CardId(CardIndexOf(s.card));
    if ((id == 94 && FlippedFromDefence()) || IsOneOf(id, kSummonTriggerCards))
        QueueZoneTrigger(side, zone, kEventFlipSummoned, 0);
    Card796ToDefence(side, zone);
    if (DuelState::IsFlipEffectCard(CardIndexOf(s.card), 0)) {
        // The card's zone word goes with the flip effect, as with a flip by an attack or an
        // effect: the effects that act on the card where it stands (461, 1116) look it up by it.
        const uint32_t ref = MakeCardRef(CardIndexOf(s.card), zone, kRefOnField, kEventFlipSummoned, side);
        const uint32_t word = DuelAct::ZoneCardWord(s.card, side, zone, Defence() ? 1 : 0, FaceUp() ? 1 : 0);
        if (TriggerQueue::CanQueue(ref, CardUidOf(s.card), word)) {
            DuelLog::PushFor(CmdCardReaction, side, id, 0, 0);
            Chain::Push(0, ref, CardUidOf(s.card), word);
        }
    }
    SetSubStep(kSummonDone);
    return 1;
}

bool IsResponseStep(int step) { return step >= kResponseOpen && step <= kResponseResolve; }

// --- The summon-response offer: each side in turn, from the turn player, is asked about each
// summon-response card it has armed and may activate; a yes activates it and resolves the chain.

int OpenResponse()
{
    DuelState& d = Duel();
    if (Chain::LinkCount() > 1) {
        SetSubStep(kBookSummon);
        return 1;
    }
    if (d.IsZoneEmpty(DuelEvent::Side(), DuelEvent::Zone()))
        return 0;
    d.responseOptionHeader &= static_cast<uint16_t>(~kOptionCountMask);
    SetResponseCursor(TurnPlayer(), 0);
    d.choice.answer[0] = 0;
    SetSubStep(kResponseOffer);
    return 1;
}

// Whether the asked side could activate the response card in zone at against the summon.
bool ResponseCardFits(int asked, uint16_t id, int at, int eventKind, uint32_t value)
{
    DuelState& d = Duel();
    ChainLink link = MakeTestLink(CardIndexFromId(id), asked, at, CardUidOf(d.Slot(asked, at).card));
    link.word[1] = static_cast<uint16_t>((link.word[1] & ~kLocationEventMask) | (eventKind & 0x3F) << 6);
    link.word[8] = static_cast<uint16_t>(value);
    link.word[9] = static_cast<uint16_t>(value >> 16);
    return d.CanActivateSetOrHandCard(link, nullptr);
}

// Asks the side at the cursor about its next response card that fits; with none left the
// other side's turn comes, and after both the summon is booked.
int OfferResponseCard(int eventKind)
{
    DuelState& d = Duel();
    const uint32_t value = DuelEvent::SummonedCardWord(DuelEvent::Side(), DuelEvent::Zone());
    const int asked = ResponseSide() & 1;
    for (int i = ResponseIndex(); i < 2; ++i) {
        const uint16_t id = DuelEvent::kResponseCards[i];
        if (d.CountArmedSetCards(asked, id) == 0)
            continue;
        const int at = d.FindArmedSetCard(asked, id);
        if (at < 0)
            continue;
        if (ResponseCardFits(asked, id, at, eventKind, value)) {
            SetResponseCursor(asked, i);
            Choice::RequestKind13(asked, id);
            SetSubStep(kResponseAnswer);
            return 1;
        }
    }
    SetResponseCursor(asked ^ 1, 0);
    if ((asked ^ 1) == TurnPlayer())
        SetSubStep(kBookSummon);
    return 1;
}

int ReadResponseAnswer()
{
    if (Duel().choice.answer[0] == 1) {
        SetSubStep(kResponseActivate);
    } else {
        SetResponseCursor(ResponseSide(), ResponseIndex() + 1);
        SetSubStep(kResponseOffer);
    }
    return 1;
}

// The accepted response card is turned face up and goes on the chain with the summon's event.
int ActivateResponseCard(int eventKind)
{
    DuelState& d = Duel();
    const int asked = ResponseSide() & 1, index = ResponseIndex();
    const uint16_t id = DuelEvent::kResponseCards[index < 2 ? index : 1];
    const int at = d.FindArmedSetCard(asked, id);
    if (at >= 0) {
        const CardEntry e = d.Slot(asked, at).card;
        const uint32_t value = DuelEvent::SummonedCardWord(DuelEvent::Side(), DuelEvent::Zone());
        DuelLog::PushFor(CmdFlipSummon, asked, static_cast<uint16_t>(at), 0, 0);
        const uint32_t ref = (CardIndexOf(e) & 0xFFFu) | static_cast<uint32_t>(at) << 16 |
                             static_cast<uint32_t>(eventKind & 0x3F) << 25 | static_cast<uint32_t>(asked) << 31;
        Chain::Push(0, ref, CardUidOf(e), value);
    }
    SetSubStep(kResponseResolve);
    return 1;
}

int ResolveResponse()
{
    if (Chain::Step())
        return 1;
    SetSubStep(kBookSummon);
    return 1;
}

// The event a completed move raises for the card now in its zone.
int ArrivalEvent(CardEntry card)
{
    switch (DuelEvent::Kind()) {
    case kMoveNormalSummon: return FaceUp() ? kEventSummoned : kEventSet;
    case kMoveFlipSummon:
        return DuelState::IsSummonExemptByCard954(CardIndexOf(card)) ? kEventSpecialSummoned : kEventFlipSummoned;
    default: return kEventSpecialSummoned;
    }
}

// A monster summoned from the graveyard wakes the side's card 1429: within a batch of response
// options its slot is only marked, else its trigger goes on the chain. Only a face-up card that
// is neither on the chain nor suppressed wakes, as its state check asks: a set 1429 is not in
// play, and a mark left on it would draw once it is turned face up.
void WakeCard1429(int side, int eventKind, uint32_t value)
{
    DuelState& d = Duel();
    const bool inBatch = (d.responseOptionHeader & 0xFF) != 0;
    for (int z = kPileSpell; z < kPileField; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        const CardEntry e = s.card;
        if (CardId(CardIndexOf(e)) != 1429 || !(s.state & kSlotFaceUp) || (s.flags & (kZoneOnChain | kZoneSuppressed)))
            continue;
        if (inBatch)
            DuelLog::PushFor(CmdSlotValue, side, static_cast<uint16_t>(z), 1, 0);
        else
            Chain::Push(0, MakeCardRef(CardIndexOf(e), z, kRefOnField, eventKind, side), CardUidOf(e), value);
    }
}

// The marks a face-up arrival takes: card 1552 on the field bars its attack, and a card not
// negated by card 1162 applies its own arrival rule.
void MarkFaceUpArrival(int side, int zone)
{
    DuelState& d = Duel();
    if (!d.IsSpellImmuneZone(side, zone) && FaceUpOnField(1552)) {
        DuelLog::PushFor(CmdActivateAllCopies, side, 1552, 1, 0);
        DuelAct::SetZoneFlag(side, zone, kZoneFlagNoAttack, 1);
    }
    if (NegatedBy1162(side, zone))
        return;
    const FieldSlot& s = d.Slot(side, zone);
    const uint16_t id = CardId(CardIndexOf(s.card));
    if (IsOneOf(id, {726, 727, 728, 766}))
        DuelAct::SetZoneFlag(side, zone, kZoneFlagNoAttack, 1);
    if (id == 751) {
        DuelAct::ShowCard(side, CardIndexOf(s.card), zone);
        NegateFaceUpTraps();
    }
}

// The completion of a move: the summon's event option, raised for the card still in the zone.
void Complete()
{
    DuelState& d = Duel();
    Move().state &= static_cast<uint16_t>(~kMoveActive);
    const int side = DuelEvent::Side(), zone = DuelEvent::Zone();
    if (zone > 4 || d.IsZoneEmpty(side, zone))
        return;
    const FieldSlot& s = d.Slot(side, zone);
    const uint32_t v = DuelAct::ZoneCardWord(s.card, side, zone, Defence() ? 1 : 0, FaceUp() ? 1 : 0);
    const int eventKind = ArrivalEvent(s.card);
    if (Move().flags & kMoveFlagsFromGraveyard)
        WakeCard1429(side, eventKind, v);
    if (s.state & kSlotFaceUp)
        MarkFaceUpArrival(side, zone);
    Response::AddOption(TurnPlayer(), eventKind, v);
}

} // namespace

namespace DuelEvent {

uint32_t SummonedCardWord(int side, int zone)
{
    const FieldSlot& s = Duel().Slot(side, zone);
    return DuelAct::ZoneCardWord(s.card, side, zone, s.state & kSlotDefence, s.state >> 1 & 1);
}

int Kind() { return KindOf(Move().state); }
int SubStep() { return (Move().state & kMoveStateStepMask) >> kMoveStateStepShift; }
int Side() { return SideOf(Move().word); }
int Zone() { return ZoneOf(Move().word); }

void BeginNormalSummon(int side, int handIndex, int zone, uint32_t tributes, int faceUp)
{
    if (zone < 0)
        return;
    PendingMove& m = Move();
    uint32_t w = MoveWord(side, zone, handIndex);
    w |= faceUp ? kMoveWordFaceUp : kMoveWordDefence;
    if (FaceUpOnField(1151))
        w |= kMoveWordFaceUp;
    m.word = w | (tributes & kMoveWordTributeFields);
    SetMoveCard(CardIndexOf(HandEntry(side, handIndex)));
    m.flags = kMoveFlagsNormal;
    SetKind(kMoveNormalSummon);
    ApplyPerTurnDamageCard(side);
    Begin();
}

void BeginFieldTarget(int side, int zone)
{
    PendingMove& m = Move();
    m.word = MoveWord(side, zone, zone) | kMoveWordFaceUp;
    const uint16_t card = CardIndexOf(Duel().Slot(side, zone & 0xF).card);
    SetMoveCard(card);
    m.flags = DuelState::IsSummonExemptByCard954(card) ? kMoveFlags954Flip : kMoveFlagsNormal;
    SetKind(kMoveFlipSummon);
    Begin();
}

namespace {
int StartSpecial(int kind, int side, CardEntry entry, int faceUp, int position, uint16_t flags, int pile, int index)
{
    DuelState& d = Duel();
    int zone = d.FirstFreeMonsterZone(side);
    if (zone < 0)
        return -1;
    if (pile == -1) {
        // The caller names the zone: it must be a monster zone that is free now, or the card
        // would be written over another one or outside the monster zones.
        if (index < 0 || index > 4 || !d.IsZoneFree(side, index))
            return -1;
        zone = index;
    }
    PendingMove& m = Move();
    // The source field keeps the pile (bits 0-3) and the index in it (bits 4-7).
    uint32_t w = MoveWord(side, zone, (pile == -1 ? 0 : pile & 0xF) | (index & 0xF) << 4);
    if ((faceUp & 1) || FaceUpOnField(1151))
        w |= kMoveWordFaceUp;
    if (position & 1)
        w |= kMoveWordDefence;
    m.word = w;
    SetMoveCard(CardIndexOf(entry));
    m.entry = entry;
    m.flags = static_cast<uint16_t>(flags | kMoveFlagsSpecial | (pile == kPileGraveyard ? kMoveFlagsFromGraveyard : 0));
    SetKind(kind);
    Begin();
    return zone;
}
} // namespace

int BeginSpecialSummon(int side, CardEntry entry, int faceUp, int position, uint16_t flags, int pile, int index)
{
    return StartSpecial(kMoveSpecialSummon, side, entry, faceUp, position, flags, pile, index);
}

int BeginSpecialSummonChoosePosition(int side, CardEntry entry, int faceUp, uint16_t flags, int pile, int index)
{
    return StartSpecial(kMoveSpecialSummonChoosePosition, side, entry, faceUp, 0, flags, pile, index);
}

void BeginProcedureSummon(int side, int handIndex, int zone, uint32_t tributes, int faceUp)
{
    if (zone < 0)
        return;
    PendingMove& m = Move();
    uint32_t w = MoveWord(side, zone, handIndex) | kMoveWordFaceUp;
    if (!faceUp)
        w |= kMoveWordDefence;
    m.word = w | (tributes & kMoveWordTributeFields);
    m.entry = HandEntry(side, handIndex);
    SetMoveCard(CardIndexOf(m.entry));
    m.flags = kMoveFlagsProcedure;
    SetKind(kMoveProcedureSummon);
    ApplyPerTurnDamageCard(side);
    Begin();
}

void Begin()
{
    DuelState& d = Duel();
    PendingMove& m = Move();
    ResetProgress();
    Restart(kMoveActive);
    if ((m.word & kMoveWordFaceUp) || (m.flags & kMoveFlagsSpecial))
        DuelAct::SetSideFlag(Side(), kSideFlagSummoning, 1);
    if (IsLanDuel(d) && Side() != LocalSide()) {
        m.state |= kMoveOnPeer;
        SendRecord();
        d.net.flags &= ~kNetMoveDoneFlag;
    }
}

void RestartRemote()
{
    ResetProgress();
    Restart(kMoveActive | kMoveOnPeer);
}

int ReceiveHandOver(const uint8_t* payload, int length)
{
    if (!payload || length != kRecordBytes)
        return 2;
    // A hand-over never replaces a move under way, and names a move this side carries out.
    if (Active())
        return 2;
    PendingMove m = Move();
    m.word = ByteOrder::LoadLe32(payload);
    m.card = ByteOrder::LoadLe32(payload + 4);
    m.entry = ByteOrder::LoadLe32(payload + 8);
    m.flags = ByteOrder::LoadLe16(payload + 12);
    m.state = ByteOrder::LoadLe16(payload + 14);
    m.response = ByteOrder::LoadLe16(payload + 16);
    m.flipMark = ByteOrder::LoadLe16(payload + 18);
    // The peer's record steers which slots the move reads: only monster zones and known kinds.
    const int kind = KindOf(m.state);
    if (ZoneOf(m.word) > 4 || kind == 0 || kind == 2 || kind == 7)
        return 2;
    for (int i = 0; i < 3; ++i)
        if (const MoveTribute t = TributeOf(m.word, i); t.present && t.zone > 4)
            return 2;
    if (SideOf(m.word) != LocalSide())
        return 2;
    Move() = m;
    RestartRemote();
    return 0;
}

void ReceiveMoveDone() { Duel().net.flags |= kNetMoveDoneFlag; }

int Run()
{
    DuelState& d = Duel();
    if (!Active())
        return 0;
    const bool onPeer = OnPeer();
    if (onPeer && Side() != LocalSide()) {
        if (!(d.net.flags & kNetMoveDoneFlag))
            return 1;
    } else {
        int busy = 0;
        switch (Kind()) {
        case kMoveNormalSummon: busy = RunNormalSummon(); break;
        case kMoveFlipSummon: busy = RunFlipSummon(); break;
        case kMoveSpecialSummon: busy = RunSpecialSummon(); break;
        case kMoveSpecialSummonChoosePosition: busy = RunSpecialSummonChoosePosition(); break;
        case kMoveProcedureSummon: busy = RunProcedureSummon(); break;
        default: break; // an unknown kind (a damaged record from the peer) just ends
        }
        if (busy)
            return 1;
    }
    Complete();
    if (onPeer && Side() == LocalSide())
        NetDuel::SendWords(kNetMoveDone, 0, 0, 0);
    return 0;
}

int RunNormalSummon()
{
    const int side = Side(), zone = Zone();
    const uint16_t card = MoveCard();
    const int step = SubStep();
    if (IsResponseStep(step))
        return RunSummonResponse(kEventResponseNormal);
    switch (step) {
    case kNormalStart:
    case kNormalPlace:
        if (FaceUp())
            DuelLog::PushFor(CmdEventReaction, side, CardId(card), 0, static_cast<uint16_t>(TributeCount(2)));
        LogTributes();
        DuelLog::PushFor(CmdHandToMonsterZone, side, CardId(card),
                         static_cast<uint16_t>(zone << 8 | (SourceField() & 0xFF)),
                         static_cast<uint16_t>((Defence() ? 1 : 0) << 8 | (FaceUp() ? 1 : 0)));
        SetSubStep(kNormalShow);
        return 1;
    case kNormalShow:
        if (!FaceUp()) {
            SetSubStep(kSetDone);
            return 1;
        }
        DuelLog::PushFor(CmdSummonShow, side, CardId(card), static_cast<uint16_t>(zone), 0);
        SetSubStep(kResponseOpen);
        return 1;
    case kBookSummon: return BookNormalSummon(side, zone);
    default: return 0;
    }
}

int RunFlipSummon()
{
    DuelState& d = Duel();
    const int side = Side(), zone = Zone();
    const uint16_t card = MoveCard();
    const int step = SubStep();
    if (IsResponseStep(step))
        return RunSummonResponse(kEventResponseFlip);
    switch (step) {
    case kFlipTurnFaceUp:
        TurnFaceUp(side, zone, card);
        SetSubStep(kFlipShow);
        return 1;
    case kFlipShow:
        DuelLog::PushFor(CmdSummonShow, side, CardId(card), static_cast<uint16_t>(zone),
                         DuelState::IsSummonExemptByCard954(card) ? 2 : 1);
        SetSubStep(kFlipCard686);
        return 1;
    case kFlipCard686:
        if (CardLevel(card) <= 2 && FaceUpOnField(686)) {
            DuelLog::PushFor(CmdActivateAllCopies, side, 686, 1, 0);
            DuelAct::DestroyZoneCard(side, zone, d.CountFaceUpOnSide(side ^ 1, 686) > 0 ? 1 : 0, CardIndexFromId(686));
            SetSubStep(kSummonDone);
            return 1;
        }
        SetSubStep(kResponseOpen);
        return 1;
    case kBookSummon: return BookFlipSummon(side, zone);
    default: return 0;
    }
}

int RunSpecialSummon()
{
    const int side = Side();
    switch (SubStep()) {
    case kSpecialStart:
    case kSpecialAnnounce:
    case kSpecialPositionChosen:
        if (FaceUp())
            DuelLog::PushFor(CmdEventReaction, side, CardId(MoveCard()), 0, 4);
        SetSubStep(kSpecialPlace);
        return 1;
    case kSpecialPlace:
        if (!PlaceSpecial())
            return 0;
        SetSubStep(kSpecialFinish);
        return 1;
    case kSpecialFinish: FinishSpecial(); return 0;
    default: return 0;
    }
}

int RunSpecialSummonChoosePosition()
{
    DuelState& d = Duel();
    const int side = Side();
    switch (SubStep()) {
    case kPositionAsk: {
        const uint16_t card = MoveCard();
        if (IsComputerSide(side)) {
            d.popupAnswer = static_cast<uint16_t>(AiLink::ChooseSummonPosition(side, card, FaceUp() ? 1 : 0, 0));
        } else {
            DuelMessageBox::SetText(BuildPopupText(Message(kMessageChoosePosition)));
            DuelScreen::RequestPopup(kPopupPosition, CardId(card) + (FaceUp() ? 0 : 0x10000));
        }
        SetSubStep(kPositionRead);
        return 1;
    }
    case kPositionRead:
        Move().word &= ~kMoveWordDefence;
        if (d.popupAnswer & 1)
            Move().word |= kMoveWordDefence;
        else
            Move().word |= kMoveWordFaceUp;
        SetSubStep(kSpecialPositionChosen);
        return RunSpecialSummon();
    default: return RunSpecialSummon();
    }
}

int RunProcedureSummon()
{
    const int side = Side();
    const int step = SubStep();
    if (IsResponseStep(step))
        return RunSummonResponse(kEventResponseProcedure);
    switch (step) {
    case kProcedureTributes:
        if (FaceUp())
            DuelLog::PushFor(CmdEventReaction, side, CardId(MoveCard()), 0, 5);
        LogTributes();
        SetSubStep(kProcedurePlace);
        return 1;
    case kProcedurePlace:
        if (!PlaceSpecial())
            return 0;
        SetSubStep(DuelState::IsProcedureSummonCard(MoveCard()) ? kResponseOpen : kBookSummon);
        return 1;
    case kBookSummon: FinishSpecial(); return 0;
    default: return 0;
    }
}

int RunSummonResponse(int eventKind)
{
    switch (SubStep()) {
    case kResponseOpen: return OpenResponse();
    case kResponseOffer: return OfferResponseCard(eventKind);
    case kResponseAnswer: return ReadResponseAnswer();
    case kResponseActivate: return ActivateResponseCard(eventKind);
    case kResponseResolve: return ResolveResponse();
    default: return 1;
    }
}

} // namespace DuelEvent
