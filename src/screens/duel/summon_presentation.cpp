#include "screens/duel/summon_presentation.h"

#include <new>

#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/field_board.h"
#include "screens/duel/fusion_effect.h"
#include "screens/duel/move_request.h"
#include "screens/duel/rival_reaction.h"

using namespace HandlerStep;
using PresentedChange::kApplied;

namespace PresentedCard {

uint16_t IndexOfId(int cardId)
{
    const uint16_t index = CardIndexFromId(static_cast<uint32_t>(cardId) & 0xFFFF);
    return index < kCardCount ? index : 0;
}

bool IsMonster(uint16_t index) { return index != 0 && IsMonsterCard(index) != 0; }

void ShowInPanel(uint16_t index)
{
    if (CDuelScene* scene = CDuelScene::Current(); scene && index != 0)
        scene->DetailPanel().SetCard(index);
}

} // namespace PresentedCard

namespace {

using PresentedCard::IndexOfId;
using PresentedCard::ShowInPanel;

bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }
bool IsZone(int zone) { return zone >= 0 && zone <= kPileField; }

// The special-summon effect of a card at a zone that its sprite does not stand on yet.
void StartSpecialSummon(uint16_t index, uint16_t location)
{
    if (index == 0)
        return;
    AddDuelEffect(new (std::nothrow) CSpecialSummonEffect(index, location));
    ShowInPanel(index);
}

// Step 0 calls start, then the handler waits for the effects and finishes.
template <class Start>
void StartThenWaitEffects(Start start)
{
    StartThenWait(start, EffectsDone);
}

enum class SummonStep { Wait, Effect, Done };
enum class UidSummonStep { Effect, Hold, Move, Done };
enum class PileSummonStep { Wait, Effect, Hold, Move, Done };
enum class PlaceSummonStep { Place, Hold, Show, Done };
enum class FusionStep { React, Effect, Done };

// The zone 112 brings its card to: a low byte side, high byte zone.
int UidSummonSide(uint16_t a) { return a & 1; }
int UidSummonZone(uint16_t a) { return a >> 8; }
// The look the card takes there: c low byte face-up, high byte position.
uint16_t UidSummonPlace(const DuelLogEntry& e)
{
    return CardLocation::Make(UidSummonSide(e.a), UidSummonZone(e.a), 0, (e.c >> 8) != 0, (e.c & 0xFF) != 0);
}

// 113's packed word a: bits 0-3 the source pile, 8 face-up, 9 position, 12-15 the zone.
int PileSummonSource(uint16_t a) { return a & 0xF; }
int PileSummonZone(uint16_t a) { return a >> 12; }
uint16_t PileSummonPlace(int side, uint16_t a)
{
    return CardLocation::Make(side, PileSummonZone(a), 0, (a >> 9 & 1) != 0, (a >> 8 & 1) != 0);
}

} // namespace

void PresentSummon()
{
    const DuelLogEntry& e = Command();
    const int p = Player();
    switch (At<SummonStep>()) {
    case SummonStep::Wait:
        if (EffectsDone())
            Advance();
        return;
    case SummonStep::Effect: {
        const uint16_t index = IndexOfId(e.a);
        if (index != 0 && IsZone(e.b)) {
            // Without a sprite in the zone the effect stands at the zone's point.
            const CFieldBoard* board = CFieldBoard::Current();
            const CCardSprite* sprite = board ? board->SpriteAt(p, e.b, 0) : nullptr;
            const auto at =
                sprite ? sprite->GetLocation() : static_cast<uint16_t>(PresentedChange::ShownPlace(Duel(), p, e.b, 0));
            if (e.c == 2)
                AddDuelEffect(new (std::nothrow) CSpecialSummonEffect(index, at));
            else
                AddDuelEffect(new (std::nothrow) CSummonEffect(index, at));
            ShowInPanel(index);
        }
        return Advance();
    }
    case SummonStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentSpecialSummonByUid()
{
    const DuelLogEntry& e = Command();
    DuelState& d = Duel();
    switch (At<UidSummonStep>()) {
    case UidSummonStep::Effect: {
        if (!IsMonsterZone(UidSummonZone(e.a)) || d.FindCardByUid(e.b) == kLocationNotFound)
            return ApplyAndFinish(); // the rules refuse the zone or find no card
        if (!EffectsDone())
            return;
        StartSpecialSummon(CardIndexOf(d.CardWordAtUid(e.b)), UidSummonPlace(e));
        return Advance();
    }
    case UidSummonStep::Hold:
        if (HoldDone(d, Hold::Frames8))
            Advance();
        return;
    case UidSummonStep::Move: MoveThenAdvance(FieldRequest::kRelocate); return;
    case UidSummonStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentSpecialSummonFromPile()
{
    const DuelLogEntry& e = Command();
    DuelState& d = Duel();
    const int p = Player();
    switch (At<PileSummonStep>()) {
    case PileSummonStep::Wait: {
        const int pile = PileSummonSource(e.a);
        if (pile < kPileHand || pile > kPileBanished || !IsMonsterZone(PileSummonZone(e.a)) || IndexOfId(e.b) == 0)
            return ApplyAndFinish(); // no pile, no monster zone or no such card: the rules decide
        if (EffectsDone())
            Advance();
        return;
    }
    case PileSummonStep::Effect: StartSpecialSummon(IndexOfId(e.b), PileSummonPlace(p, e.a)); return Advance();
    case PileSummonStep::Hold:
        if (HoldDone(d, Hold::Frames8))
            Advance();
        return;
    case PileSummonStep::Move:
        // The rules find the source (the pile's side from the packed word where the record's
        // version says so) and place the card; the board shows it appear at the zone.
        MoveThenAdvance(FieldRequest::kRelocate);
        return;
    case PileSummonStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentSpecialSummonPlace()
{
    DuelState& d = Duel();
    switch (At<PlaceSummonStep>()) {
    case PlaceSummonStep::Place: {
        const PresentedChange::Facts f = Apply();
        if (f.result != kApplied)
            return Finish();
        ScratchCardEntry() = f.card;
        StartSpecialSummon(f.card, static_cast<uint16_t>(f.to));
        return Advance();
    }
    case PlaceSummonStep::Hold:
        if (HoldDone(d, Hold::Frames8))
            Advance();
        return;
    case PlaceSummonStep::Show: {
        const DuelLogEntry& e = Command();
        const int zone = e.a >> 12 & 0xF;
        if (CFieldBoard::Current())
            RequestCardMoveKind5(CardIndexOf(ScratchCardEntry()),
                                 static_cast<uint16_t>(PresentedChange::ShownPlace(d, Player(), zone, 0)));
        return Advance();
    }
    case PlaceSummonStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentFusionSummon()
{
    const DuelLogEntry& e = Command();
    const int p = Player();
    const uint16_t index = IndexOfId(e.a);
    switch (At<FusionStep>()) {
    case FusionStep::React:
        if (index != 0)
            RivalReaction::OnFusion(p, e.a);
        return Advance();
    case FusionStep::Effect: {
        if (!EffectsDone())
            return;
        const FusionMaterialIndexList& m = FusionMaterialIndices();
        if (index != 0)
            AddDuelEffect(new (std::nothrow) CFusionSummonEffect(
                p, index, static_cast<int32_t>(m[0]), static_cast<int32_t>(m[1]), static_cast<int32_t>(m[2])));
        return Advance();
    }
    case FusionStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentCardReaction()
{
    StartThenWaitEffects([] {
        const DuelLogEntry& e = Command();
        if (IndexOfId(e.a) != 0)
            RivalReaction::OnCardEvent(Player(), e.a, e.b);
    });
}

void PresentRivalReaction()
{
    StartThenWaitEffects([] { RivalReaction::OnFixedEvent(Player()); });
}

void PresentReactionAndMusic()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            if (IndexOfId(e.a) != 0)
                RivalReaction::OnSummon(Player(), e.a, e.c);
        },
        [] {
            if (!EffectsDone())
                return false;
            PlayDuelMusicForLife();
            return true;
        });
}
