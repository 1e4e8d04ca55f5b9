#include <new>

#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/move_request.h"
#include "screens/duel/placement_presentation.h"
#include "screens/duel/position_effect.h"
#include "screens/duel/removal_effects.h"
#include "screens/duel/rival_reaction.h"

using namespace HandlerStep;

namespace {

constexpr int kBattleRecordIndex = 255;

bool IsZone(int zone) { return zone >= 0 && zone <= kPileField; }
bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }

// Whether a place holds a card, read before its picture starts: a pile entry below the
// pile's count, a zone's card, or past a zone row's end the battle record's.
bool HoldsCard(DuelState& d, int side, int t, int i)
{
    if (t >= kPileHand && t <= kPileBanished)
        return i < d.PileCount(side, t) && d.PileCardAt(side, t, i) != 0;
    return IsZone(t) && d.PileCardAt(side, t, i) != 0;
}

int ScratchCardId() { return CardIdFromIndex(CardIndexOf(ScratchCardEntry())); }

void StartExplosion(uint32_t card, int location)
{
    AddDuelEffect(new (std::nothrow) CExplosionEffect(static_cast<int32_t>(card), static_cast<uint16_t>(location)));
}

enum class BreakStep { Start, Effect, Move, React, Wait };
enum class ExplodeStep { Effect, Tail };
enum class SlotExplodeStep { Remember, Effect, Tail };
// The steps of an explosion after it started, counted from the handler's first tail step.
enum class ExplosionTailStep { Hold, Move, React, Wait };

// The explosion held 15 frames, the rules' move of the card, the rival's reaction to the card
// (cardId, read when the reaction comes), then the wait for the effects.
template <class CardId>
void PresentExplosionTail(int first, CardId cardId)
{
    DuelState& d = Duel();
    switch (static_cast<ExplosionTailStep>(DuelProgress::Step(d) - first)) {
    case ExplosionTailStep::Hold:
        if (HoldDone(d, Hold::Frames15))
            Advance();
        return;
    case ExplosionTailStep::Move: MoveThenAdvance(FieldRequest::kRelocate); return;
    case ExplosionTailStep::React: RivalReaction::OnCardDestroyed(Player(), cardId()); return Advance();
    case ExplosionTailStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}
enum class SlotClearedStep { Named, Written };
enum class TributeStep { WaitMarkers, Release, WaitRelease, Move, Done };
enum class MoveRequestStep { Start, Named, Cleared };
enum class ZoneMoveStep { Move, Done };

} // namespace

void PresentCardBreak()
{
    const DuelLogEntry& e = Command();
    const int p = Player(), t = e.a >> 8, i = e.a & 0xFF;
    switch (At<BreakStep>()) {
    case BreakStep::Start: return Advance();
    case BreakStep::Effect: {
        DuelState& d = Duel();
        if (!HoldsCard(d, p, t, i))
            return ApplyAndFinish();
        AddDuelEffect(new (std::nothrow) CBreakEffect(d.PileCardAt(p, t, i),
                                                      static_cast<uint16_t>(PresentedChange::ShownPlace(d, p, t, i))));
        return Advance();
    }
    case BreakStep::Move: MoveThenAdvance(FieldRequest::kRelocate); return;
    case BreakStep::React:
        if ((e.c & 1) && IsZone(t))
            RivalReaction::OnCardDestroyed(p, ScratchCardId());
        return Advance();
    case BreakStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentCardExplode()
{
    const DuelLogEntry& e = Command();
    const int p = Player();
    DuelState& d = Duel();
    switch (At<ExplodeStep>()) {
    case ExplodeStep::Effect:
        // The battle record of the zone: the attacker's when the zone is the attacker's.
        if (!IsMonsterZone(e.a) || !HoldsCard(d, p, e.a, kBattleRecordIndex))
            return ApplyAndFinish();
        StartExplosion(d.PileCardAt(p, e.a, kBattleRecordIndex),
                       PresentedChange::ShownPlace(d, p, e.a, kBattleRecordIndex));
        return Advance();
    case ExplodeStep::Tail:
    default: return PresentExplosionTail(static_cast<int>(ExplodeStep::Tail), ScratchCardId);
    }
}

void PresentSlotCardExplode()
{
    const DuelLogEntry& e = Command();
    const int p = Player();
    DuelState& d = Duel();
    uint32_t& remembered = FusionMaterialIndices()[0];
    switch (At<SlotExplodeStep>()) {
    case SlotExplodeStep::Remember: {
        if (!IsZone(e.a) || !HoldsCard(d, p, e.a, 0))
            return ApplyAndFinish();
        // The card the zone's sprite shows explodes; without a sprite, the zone's card.
        const CFieldBoard* board = CFieldBoard::Current();
        const CCardSprite* sprite = board ? board->SpriteAt(p, e.a, 0) : nullptr;
        remembered = sprite ? static_cast<uint32_t>(sprite->card) : d.PileCardAt(p, e.a, 0);
        return Advance();
    }
    case SlotExplodeStep::Effect:
        StartExplosion(remembered, PresentedChange::ShownPlace(d, p, e.a, 0));
        return Advance();
    case SlotExplodeStep::Tail:
    default:
        // The rules send the zone's card to its owner's graveyard or banished pile in the tail's move.
        return PresentExplosionTail(static_cast<int>(SlotExplodeStep::Tail),
                                    [&] { return CardIdFromIndex(static_cast<uint16_t>(remembered & 0xFFF)); });
    }
}

void PresentSlotCleared()
{
    switch (At<SlotClearedStep>()) {
    case SlotClearedStep::Named:
        // The card keeps its look on its way to the battle record; the record is written next.
        MoveThenAdvance(FieldRequest::kRelocate, 0);
        return;
    case SlotClearedStep::Written:
    default: ApplyPart(1); return Finish();
    }
}

void PresentTribute()
{
    const DuelLogEntry& e = Command();
    const int p = Player();
    switch (At<TributeStep>()) {
    case TributeStep::WaitMarkers:
        if (!IsZone(e.a) || !HoldsCard(Duel(), p, e.a, 0))
            return ApplyAndFinish();
        if (!EffectList::AnyRunning())
            Advance();
        return;
    case TributeStep::Release: EffectList::ReleaseSacrifice(p, e.a); return Advance();
    case TributeStep::WaitRelease:
        if (!EffectList::AnyRunning())
            Advance();
        return;
    case TributeStep::Move: MoveThenAdvance(FieldRequest::kRelocate); return;
    case TributeStep::Done:
    default: return Finish();
    }
}

void PresentCardMoveRequest()
{
    switch (At<MoveRequestStep>()) {
    case MoveRequestStep::Start: return Advance();
    case MoveRequestStep::Named:
        // The card's way is named first (the board moves it); the rules empty its zone next.
        MoveThenAdvance(FieldRequest::kTravel, 0);
        return;
    case MoveRequestStep::Cleared:
    default: ApplyPart(1); return Finish();
    }
}

void PresentCardToZone()
{
    switch (At<ZoneMoveStep>()) {
    case ZoneMoveStep::Move:
        if (!BoardDone())
            return;
        MoveThenAdvance(FieldRequest::kTravel);
        return;
    case ZoneMoveStep::Done:
    default:
        if (BoardDone())
            Finish();
        return;
    }
}

void PresentCardToZoneById()
{
    switch (At<ZoneMoveStep>()) {
    case ZoneMoveStep::Move: MoveThenAdvance(FieldRequest::kTravel); return;
    case ZoneMoveStep::Done:
    default: return Finish();
    }
}

void PresentCardSwapZone()
{
    switch (At<ZoneMoveStep>()) {
    case ZoneMoveStep::Move:
        if (!BoardDone())
            return;
        MoveThenAdvance(FieldRequest::kTravel);
        return;
    case ZoneMoveStep::Done:
    default: return Finish();
    }
}
