// Logged actions that change no card's place: life points, draws, the three flag words,
// modifiers, showing cards, faces and positions.
#include "duel/rules/actions/act_support.h"

using namespace ActSupport;

namespace {

// Logs a life-point change (66 gain, 67 loss); 0 when the amount is nothing to log.
uint16_t LogLifePoints(int n, int side, int amount, int react)
{
    if (amount <= 0)
        return 0;
    const uint16_t logged = Amount16(amount);
    DuelLog::PushFor(n, side, logged, 0, react);
    return logged;
}

// A flag setter: nothing when the bit already has the value; else the bit changes now and the
// command (whose playback writes it again) is logged.
template <class Log>
void SetFlagBit(uint32_t& word, int bit, int value, Log log)
{
    if (bit < 0 || bit > 31 || ((word >> bit & 1) != 0) == (value != 0))
        return;
    word = value ? word | 1u << bit : word & ~(1u << bit);
    log();
}

uint32_t FieldRef(uint16_t index, int zone, int eventKind, int side)
{
    return MakeCardRef(index, zone, kRefOnField, eventKind, side);
}

// Battle damage event value: amount, the dealing monster's side and zone, the damaged side's.
uint32_t DamageEvent(uint16_t amount, int dealerSide, int dealerZone, int ownSide, int ownZone)
{
    return amount | static_cast<uint32_t>(dealerSide & 1) << 16 | static_cast<uint32_t>(dealerZone & 7) << 20 |
           static_cast<uint32_t>(ownSide & 1) << 24 | static_cast<uint32_t>(ownZone & 7) << 28;
}

int RecordSide(const BattleRecord& r) { return r.flags & 1; }
int RecordZone(const BattleRecord& r) { return r.flags >> 1 & 7; }
int RecordUid(const BattleRecord& r) { return r.flags >> 8; }

// One drawn card: what the rules do with deck entry i as the i-th card of a draw. Returns
// true when the card was discarded at once.
struct DrawState {
    int side;
    uint32_t event; // (other side) << 16 + side
    int handIndex;  // the hand index the next drawn card takes
    bool shown;     // card 660's modifier: every card is shown
    bool discarded;
};

void DrawOne(DrawState& st, int reveal, CardEntry entry)
{
    DuelState& d = Duel();
    const uint16_t index = CardIndexOf(entry);
    const int holder = d.FindLinkedModifier(st.side, entry);
    if (IdOfEntry(entry) == 762 && holder != 0) {
        const uint32_t ref = MakeCardRef(index, kRefNoPile, kRefOffField, 27, st.side);
        if (!TriggerQueue::PushIfAllowed(ref, CardUidOf(entry), st.event))
            DuelAct::SetModifierEntry(st.side, kSideSlot, holder - 1);
        ++st.handIndex;
        return;
    }
    if (!reveal && !st.shown) {
        ++st.handIndex;
        return;
    }
    DuelAct::RevealCard(st.side, index);
    DuelLog::PushFor(CmdRevealAddedCard, st.side, IdOfEntry(entry), st.handIndex, 0);
    if (st.shown && IsMonsterCard(index) && CardAttack(index) >= 1500) {
        DuelAct::SendHandCardTo(st.side, st.handIndex, entry, 1);
    } else if (reveal && CardTypeOf(index) == 22) {
        DuelAct::DiscardHandCardEntry(st.side, st.handIndex, entry, 1);
        st.discarded = true;
    } else {
        ++st.handIndex;
    }
}

} // namespace

namespace DuelAct {

// --- life points

void LoseLifePoints(int side, int amount) { LogLifePoints(CmdLoseLifePoints, side, amount, 0); }
void LoseLifePointsQuiet(int side, int amount) { LogLifePoints(CmdLoseLifePoints, side, amount, 1); }

void DealEffectDamage(int side, int amount)
{
    if (const uint16_t logged = LogLifePoints(CmdLoseLifePoints, side, amount, 1))
        Response::AddOption(TurnPlayer(), 16, SideAmountWord(side, logged));
}

void GainLifePoints(int side, int amount)
{
    const uint16_t logged = LogLifePoints(CmdGainLifePoints, side, amount, 1);
    if (!logged)
        return;
    Response::AddOption(TurnPlayer(), 17, SideAmountWord(side, logged));
    Card1434LifeGainWatch(side);
}

void DealBattleDamage(int damagedSide, int amount, const BattleRecord& dealer, const BattleRecord& own)
{
    DuelState& d = Duel();
    const uint16_t logged = LogLifePoints(CmdLoseLifePoints, damagedSide, amount, 1);
    if (!logged)
        return;
    // Whose monster the event names: the own record's flags say when the damage is turned
    // back on its dealer.
    const BattleRecord& dealerFrom = (own.flags & 0xC0) == 0x80 ? own : dealer;
    const int dealerSide = RecordSide(dealerFrom), dealerZone = RecordZone(dealerFrom);
    int ownSide = RecordSide(own), ownZone = RecordZone(own);
    if (own.flags & 0x40)
        ownSide ^= 1;
    if (own.flags & 0xC0)
        ownZone = 5;
    const uint32_t event = DamageEvent(logged, dealerSide, dealerZone, ownSide, ownZone);
    if (dealerSide != ownSide) {
        if (DuelAct::IsBattleDamageTrigger(CardIdFromIndex(dealerFrom.card)))
            TriggerQueue::PushIfAllowed(FieldRef(dealerFrom.card, dealerZone, 14, dealerSide), RecordUid(dealerFrom),
                                        event);
        if ((damagedSide & 1) != dealerSide)
            for (int z = kPileSpell; z <= kPileField; ++z) {
                const FieldSlot& s = d.Slot(damagedSide ^ 1, z);
                if (CardIdOf(s) == 1045 && Unhindered(s))
                    TriggerQueue::PushIfAllowed(FieldRef(CardIndexOf(s.card), z, 14, damagedSide ^ 1),
                                                CardUidOf(s.card), event);
            }
    }
    if (CardIdFromIndex(own.card) == 730 && (own.flags & 0xFF) < 64 && ownZone <= 4 &&
        d.SlotModifierValueKind5(ownSide, ownZone) != kNoZoneKey) {
        ShowCard(ownSide, own.card, ownZone);
        DealEffectDamage(ownSide ^ 1, amount);
    }
    Response::AddOption(TurnPlayer(), 14, event);
}

// --- draws

void DrawCards(int side, int n) { DrawCardsEx(side, n, 0); }

void DrawCardsEx(int side, int n, int reveal)
{
    DuelState& d = Duel();
    side &= 1;
    const bool shown = d.HasSideModifier(side, 660) != 0;
    if (n <= 0)
        return;
    if (shown)
        AnnounceCard(side ^ 1, IndexOfId(660));
    const int deckCount = d.Player(side).deckCount;
    DrawState st{side, DrawWord(side), d.Player(side).handCount, shown, false};
    // Only the cards the deck holds are drawn, shown or triggered; the draw that finds the
    // deck empty is logged once, and its playback ends the duel for the side.
    const int logged = std::min(n, deckCount + 1);
    for (int i = 0; i < logged; ++i) {
        DuelLog::PushFor(CmdDraw, side, 1, 1, 0);
        if (i < deckCount)
            DrawOne(st, reveal, d.Player(side).deck[i]);
    }
    for (int z = kPileSpell; z <= 9; ++z) {
        const FieldSlot& s = d.Slot(side ^ 1, z);
        if (CardIdOf(s) == 1141 && Unhindered(s))
            TriggerQueue::PushIfAllowed(FieldRef(CardIndexOf(s.card), z, 27, side ^ 1), CardUidOf(s.card), st.event);
    }
    Response::BeginBatch();
    Card1305DrawWatch(side);
    if (!st.discarded)
        Response::AddOption(TurnPlayer(), 27, st.event);
    Response::EndBatch();
}

// --- flags

void SetGlobalFlag(int bit, int value)
{
    SetFlagBit(Duel().duelFlags, bit, value, [&] { DuelLog::PushFor(CmdSetDuelFlag, 0, bit, value ? 1 : 0, 0); });
}

void SetSideFlag(int side, int bit, int value)
{
    SetFlagBit(Duel().SideFlags(side), bit, value,
               [&] { DuelLog::PushFor(CmdSetSideFlag, side, bit, value ? 1 : 0, 0); });
}

void SetZoneFlag(int side, int zone, int bit, int value)
{
    if (zone < 0 || zone >= kSlotCount)
        return;
    SetFlagBit(Duel().Slot(side, zone).flags, bit, value,
               [&] { DuelLog::PushFor(CmdSetZoneFlag, side, zone, bit, value ? 1 : 0); });
}

// --- modifiers

// A slot holds at most 32 modifiers: a 33rd is not logged (and playback refuses one that a
// record carries).
int AddZoneModifier(int side, uint16_t a, uint16_t b, uint16_t c)
{
    const int slot = b >> 8;
    if (slot >= kSlotCount || Duel().Slot(b & 1, slot).modCount >= kModifierCapacity)
        return 0;
    DuelLog::PushFor(CmdAddModifier, side, a, b, c);
    return 1;
}

int LogCommand134(int side, uint16_t a, uint16_t b, uint16_t c)
{
    const bool spellSource = (a < 0x2000 && CardTypeOf(a) == 22) || (a >= 0x4000 && a < 0x6000) || a >= 0xA000;
    if (spellSource && Duel().IsSpellImmuneZone(b & 1, b >> 8))
        return 0;
    return AddZoneModifier(side, a, b, c);
}

int AddSideModifier(int side, uint16_t value, uint16_t kindWord)
{
    return AddZoneModifier(side, value, ZoneKey(side, kSideSlot), kindWord);
}

// --- showing cards

void ShowCard(int side, uint16_t cardIndex, int location)
{
    DuelLog::PushFor(CmdShowCard, side, CardIdFromIndex(cardIndex), location, 0);
}

void LogCardCommand114(int side, int pile, uint16_t cardIndex, int uid)
{
    DuelLog::PushFor(CmdShowCard, side, CardIdFromIndex(cardIndex), (uid & 0xFF) << 8 | (pile & 0xFF), 0);
}

void AnnounceCard(int side, uint16_t cardIndex)
{
    DuelLog::PushFor(CmdAnnounceCard, side, CardIdFromIndex(cardIndex), 1, 0);
}
void RevealCard(int side, uint16_t cardIndex)
{
    DuelLog::PushFor(CmdRevealCard, side, CardIdFromIndex(cardIndex), 1, 0);
}

// --- faces and positions

int FlipCard(int side, int zone, int flipTrigger, uint16_t source)
{
    DuelState& d = Duel();
    if (zone < 0 || zone > kPileField || SpellCannotReach(source, side, zone))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    if (!Occupied(s))
        return 0;
    const bool wasFaceUp = FaceUp(s);
    const uint16_t index = CardIndexOf(s.card);
    const uint16_t word = ZoneCardWord(s.card, side, zone, s.state & kSlotDefence, wasFaceUp ? 0 : 1);
    const uint32_t ref = FieldRef(index, zone, 11, side);
    const bool flips =
        zone <= 4 && DuelState::IsFlipEffectCard(index, 0) && TriggerQueue::CanQueue(ref, CardUidOf(s.card), word) != 0;
    DuelLog::PushFor(CmdFlipCard, side, zone, wasFaceUp ? 0 : 1, source == 0 && flips ? 1 : 0);
    if (zone >= kPileSpell)
        return 1;
    if (wasFaceUp)
        Response::AddOption(TurnPlayer(), 8, word);
    else if (flipTrigger && flips)
        TriggerQueue::PushIfAllowed(ref, CardUidOf(s.card), word);
    return 1;
}

int FlipFaceUpObj(const ChainLink& link, int side, int zone, int flipTrigger)
{
    return FlipCard(side, zone, flipTrigger, link.Card() & 0xFFF);
}

void FlipZoneCard(int side, int zone, int b) { DuelLog::PushFor(CmdFlipCard, side, zone, b, 256); }

int ChangePosition(int side, int zone, int toggleFace, int flipTrigger, int mark)
{
    DuelState& d = Duel();
    if (zone < 0 || zone >= kPileSpell || !Occupied(d.Slot(side, zone)))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    const bool wasDefence = (s.state & kSlotDefence) != 0, wasFaceUp = FaceUp(s);
    const bool endsFaceUp = toggleFace ? !wasFaceUp : wasFaceUp;
    const uint16_t index = CardIndexOf(s.card);
    const int id = CardIdOf(s);
    const uint16_t word = ZoneCardWord(s.card, side, zone, wasDefence ? 0 : 1, endsFaceUp ? 1 : 0);
    DuelLog::PushFor(CmdChangePosition, side, zone, toggleFace, mark);
    if (mark)
        SetZoneFlag(side, zone, 17, 1);
    if (endsFaceUp && ((!wasDefence && Listed(id, {119, 161, 496})) || (wasDefence && id == 94)))
        TriggerQueue::PushIfAllowed(FieldRef(index, zone, 10, side), CardUidOf(s.card), word);
    if (flipTrigger && toggleFace && !wasFaceUp && DuelState::IsFlipEffectCard(index, 0) &&
        d.CountFaceUpOnField(1530) == 0)
        TriggerQueue::PushIfAllowed(FieldRef(index, zone, 11, side), CardUidOf(s.card), word);
    if (toggleFace && wasFaceUp)
        Response::AddOption(TurnPlayer(), 8, word);
    return 1;
}

int ChangePositionChecked(int side, int zone, int toggleFace, int flipTrigger, uint16_t source)
{
    if (SpellCannotReach(source, side, zone))
        return 0;
    return ChangePosition(side, zone, toggleFace, flipTrigger, 0);
}

int ChangePositionCheckedObj(const ChainLink& link, int side, int zone, int toggleFace, int flipTrigger)
{
    return ChangePositionChecked(side, zone, toggleFace, flipTrigger, link.Card() & 0xFFF);
}

int TurnFaceDownDefence(int side, int zone, uint16_t source)
{
    DuelState& d = Duel();
    if (zone < 0 || zone > 4 || SpellCannotReach(source, side, zone))
        return 0;
    const FieldSlot& s = d.Slot(side, zone);
    const bool defence = (s.state & kSlotDefence) != 0;
    if (d.CountFaceUpOnField(1151) == 0 && FaceUp(s))
        return defence ? FlipCard(side, zone, 0, source) : ChangePositionChecked(side, zone, 1, 0, source);
    return defence ? 0 : ChangePositionChecked(side, zone, 0, 0, source);
}

} // namespace DuelAct
