#include <new>

#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/dice_coin_effects.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"
#include "screens/duel/ombrix_win_effect.h"
#include "screens/duel/quelth_effects.h"
#include "screens/duel/removal_effects.h"
#include "screens/duel/rival_reaction.h"
#include "screens/duel/summon_presentation.h"

using namespace HandlerStep;
using PresentedCard::IndexOfId;

namespace {

bool IsZone(int zone) { return zone >= 0 && zone <= kPileField; }
bool IsBoardPlace(int pile) { return pile >= 0 && pile < CardLocation::kBoardPlaces; }

// The place words of the flights: bit 0 side, high byte the place.
int FlightSide(uint16_t w) { return w & 1; }
int FlightPlace(uint16_t w) { return w >> 8; }

// The location of a die or a coin: the command's side, the place of a low byte, face shown.
bool ChancePlace(uint16_t word, uint16_t& location)
{
    const int pile = word & 0xFF;
    if (!IsBoardPlace(pile))
        return false;
    location = CardLocation::Make(Player(), pile, 0, false, true);
    return true;
}

// The five letter cards of the spirit board, in the order of their letters.
constexpr uint16_t kQuelthBoardIds[CQuelthLetterEffect::kLetters] = {1528, 1541, 1542, 1543, 1544};
constexpr int kQuelthFirstZone = 5;
constexpr int kQuelthLastZone = 9;

int QuelthLetter(int cardId)
{
    for (int k = 0; k < CQuelthLetterEffect::kLetters; ++k)
        if (kQuelthBoardIds[k] == cardId)
            return k;
    return -1;
}

uint16_t QuelthZonePlace(int side, int zone)
{
    return static_cast<uint16_t>(PresentedChange::ShownPlace(Duel(), side, zone, 0));
}

enum class FlightStep { Effect, Attach };
enum class QuelthWinStep { Backdrop, Letters, Wait };
enum class OmbrixStep { React, Wait, Lift, Voice, WaitVoice, Effect, Done };

// The five pieces rise one every 16 frames; 80 frames after the first the sequence goes on.
constexpr int kLiftInterval = 16;
constexpr int kLiftFrames = kLiftInterval * COmbrixWinEffect::kPieces;

// Lifts the next five-piece card out of side's hand: its hand sprite hides and the lift shows
// it rising in its place. A piece not in the hand, or without a sprite, lifts nothing.
void LiftPiece(int side, int k)
{
    CFieldBoard* board = CFieldBoard::Current();
    if (!board)
        return;
    DuelState& d = Duel();
    const uint16_t index = IndexOfId(COmbrixWinEffect::kPieceIds[k]);
    for (int i = 0; i < d.Player(side).handCount; ++i) {
        if (index == 0 || CardIndexOf(d.Player(side).hand[i]) != index)
            continue;
        CCardSprite* sprite = board->SpriteAt(side, kPileHand, i);
        if (!sprite)
            return;
        sprite->visible = 0;
        AddDuelEffect(new (std::nothrow) CCardLiftEffect(sprite));
        return;
    }
}

// The flight's picture at step 0, the rules' modifier once the effects are done.
template <class Start>
void PresentFlight(Start start)
{
    switch (At<FlightStep>()) {
    case FlightStep::Effect: start(); return Advance();
    case FlightStep::Attach:
    default:
        if (EffectsDone())
            ApplyAndFinish();
        return;
    }
}

} // namespace

void PresentCardFlyById()
{
    PresentFlight([] {
        const DuelLogEntry& e = Command();
        const uint16_t index = IndexOfId(e.c);
        if (index == 0 || !IsBoardPlace(FlightPlace(e.a)) || !IsBoardPlace(FlightPlace(e.b)))
            return;
        const uint16_t from = CardLocation::Make(FlightSide(e.a), FlightPlace(e.a), 0, false, true);
        const uint16_t to = CardLocation::Make(FlightSide(e.b), FlightPlace(e.b), 0, false, true);
        AddDuelEffect(new (std::nothrow) CCardFlightEffect(index, to, from));
    });
}

void PresentCardFly()
{
    PresentFlight([] {
        const DuelLogEntry& e = Command();
        DuelState& d = Duel();
        const int side = FlightSide(e.a), zone = FlightPlace(e.a);
        if (!IsZone(zone) || !IsBoardPlace(FlightPlace(e.b)))
            return;
        const uint16_t card = d.PileCardAt(side, zone, 0);
        if (card == 0)
            return;
        const auto from = static_cast<uint16_t>(PresentedChange::ShownPlace(d, side, zone, 0));
        const uint16_t to = CardLocation::Make(FlightSide(e.b), FlightPlace(e.b), 0);
        AddDuelEffect(new (std::nothrow) CCardFlightEffect(card, to, from));
    });
}

void PresentDiceRoll()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            uint16_t at = 0;
            if (ChancePlace(e.b, at))
                AddDuelEffect(CDiceEffect::Create(at, e.a)); // null for a value that is no face
        },
        EffectsDone);
}

void PresentCoinToss()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            uint16_t at = 0;
            if (ChancePlace(e.c, at))
                AddDuelEffect(CCoinEffect::Create(at, e.b == 0 ? 1 : 0, e.a == 0 ? 1 : 0, 1));
        },
        EffectsDone);
}

void PresentCoinTossMulti()
{
    StartThenWait(
        [] {
            // b holds the results and c the place, as the card that tosses three coins logs them.
            const DuelLogEntry& e = Command();
            uint16_t at = 0;
            if (ChancePlace(e.c, at))
                AddDuelEffect(CCoinEffect::Create(at, ~static_cast<uint32_t>(e.b) & 0xFFFF, e.a == 0 ? 1 : 0, 3));
        },
        EffectsDone);
}

void PresentQuelthLetter()
{
    StartThenWait(
        [] {
            const DuelLogEntry& e = Command();
            const int k = QuelthLetter(e.a);
            if (k < 0)
                return; // only the board's own cards light a letter
            const int zone = kQuelthFirstZone + e.b % 5;
            AddDuelEffect(new (std::nothrow) CQuelthLetterEffect(k, QuelthZonePlace(Player(), zone), false));
        },
        EffectsDone);
}

void PresentQuelthWin()
{
    const int p = Player();
    switch (At<QuelthWinStep>()) {
    case QuelthWinStep::Backdrop: AddDuelEffect(new (std::nothrow) CQuelthBackdrop()); return Advance();
    case QuelthWinStep::Letters: {
        DuelState& d = Duel();
        for (int k = 0; k < CQuelthLetterEffect::kLetters; ++k)
            for (int zone = kQuelthFirstZone; zone <= kQuelthLastZone; ++zone)
                if (const uint16_t card = d.PileCardAt(p, zone, 0);
                    card && CardIdFromIndex(card) == kQuelthBoardIds[k]) {
                    AddDuelEffect(new (std::nothrow) CQuelthLetterEffect(k, QuelthZonePlace(p, zone), true));
                    break;
                }
        return Advance();
    }
    case QuelthWinStep::Wait:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentOmbrixWin()
{
    DuelState& d = Duel();
    const int p = Player();
    switch (At<OmbrixStep>()) {
    case OmbrixStep::React: RivalReaction::OnOmbrixWin(p); return Advance();
    case OmbrixStep::Wait:
        if (EffectsDone())
            Advance();
        return;
    case OmbrixStep::Lift: {
        const int frame = DuelProgress::Frames(d);
        if (frame % kLiftInterval == 0 && frame < kLiftFrames)
            LiftPiece(p, frame / kLiftInterval);
        DuelProgress::TickFrame(d);
        if (DuelProgress::Frames(d) >= kLiftFrames)
            Advance();
        return;
    }
    case OmbrixStep::Voice:
        if (!EffectsDone())
            return;
        // A voice task without a voice: it ends in its first update, a frame's pause.
        AddDuelEffect(new (std::nothrow) CVoiceTask(0));
        return Advance();
    case OmbrixStep::WaitVoice:
        if (EffectsDone())
            Advance();
        return;
    case OmbrixStep::Effect: AddDuelEffect(new (std::nothrow) COmbrixWinEffect()); return Advance();
    case OmbrixStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}
