#include <new>

#include "duel/rules/engine/engine.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/log/presented_changes.h"
#include "duel/rules/state/card_db.h"
#include "screens/duel/arrival_effects.h"
#include "screens/duel/card_location.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_pictures_ahead.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/placement_presentation.h"
#include "screens/duel/removal_effects.h"
#include "screens/duel/rival_reaction.h"
#include "screens/duel/summon_presentation.h"

using namespace HandlerStep;
using PresentedCard::IndexOfId;
using PresentedCard::IsMonster;
using PresentedCard::ShowInPanel;
using PresentedChange::kApplied;

namespace {

constexpr uint32_t kZoneNegated = 1u << 5;

bool IsZone(int zone) { return zone >= 0 && zone <= kPileField; }
bool IsMonsterZone(int zone) { return zone >= 0 && zone <= 4; }

void ShowCardPicture(uint16_t index)
{
    if (index != 0)
        AddDuelEffect(new (std::nothrow) CCardPictureEffect(index));
}

// The rival's comment on a shown card, for monsters only.
void ReactToShownMonster(int side, int cardId)
{
    if (IsMonster(IndexOfId(cardId)))
        RivalReaction::OnCardShown(side, cardId);
}

// 114's words: a CardId; b low byte the pile, high byte the card's uid (0: none); c the index.
int ShownPile(const DuelLogEntry& e) { return e.b & 0xFF; }
int ShownUid(const DuelLogEntry& e) { return e.b >> 8; }

// Where 114's card lies in its pile: c, or by uid where the duel finds it on the side in that
// place (a zone row counts from its first zone); -1 when it is not there, as for a graveyard
// that holds no copy.
int ShownIndex(DuelState& d, int side, const DuelLogEntry& e)
{
    const int pile = ShownPile(e);
    if (ShownUid(e) != 0) {
        const uint32_t loc = d.FindCardByUid(ShownUid(e));
        if (loc == kLocationNotFound || static_cast<int>(loc & 1) != side)
            return -1;
        const int t = static_cast<int>(loc >> 8 & 0xFF), i = static_cast<int>(loc >> 16);
        if (IsZone(pile) && IsZone(t) && t >= pile)
            return t - pile;
        return t == pile ? i : -1;
    }
    if (pile == kPileGraveyard && d.CountGraveyardById(side, e.a & 0xFFF) == 0)
        return -1;
    return e.c;
}

// The sprite that shows 114's card: the pile's for a pile, else the place's, else the battle
// record's of a monster zone.
CCardSprite* ShownSprite(int side, int pile, int index)
{
    CFieldBoard* board = CFieldBoard::Current();
    if (!board || index < 0)
        return nullptr;
    if (CCardPile* p = board->PileAt(side, pile))
        return p;
    if (CCardSprite* s = board->SpriteAt(side, pile, index))
        return s;
    return IsMonsterZone(pile + index) ? board->SpriteAt(side, pile + index, 255) : nullptr;
}

enum class ActivationStep { Top, React, Effect, Done };
enum class ShownCardStep { React, Effect, Done };
enum class NegateStep { Negate, Done };
enum class BlinkStep { Start, Wait };

// Command 8's zone mode blinks the marker over 15 calls: on in steps 1, 2, 5, 6, 9, 10, 13, 14.
constexpr int kMarkerLastStep = 14;
bool MarkerLit(int step) { return step % 4 == 1 || step % 4 == 2; }

// The activate effect on every face-up copy of a card on a side not negated nor on a chain.
int ActivateCopies(DuelState& d, int side, uint16_t index)
{
    const bool monster = IsMonster(index);
    int shown = 0;
    for (int zone = monster ? 0 : 5; zone <= (monster ? 4 : kPileField); ++zone) {
        const FieldSlot& s = d.Slot(side, zone);
        if (CardIndexOf(s.card) != index || !(s.state & kSlotFaceUp) || (s.flags & (kZoneOnChain | kZoneNegated)))
            continue;
        AddDuelEffect(new (std::nothrow)
                          CActivateEffect(index, static_cast<uint16_t>(PresentedChange::ShownPlace(d, side, zone, 0))));
        ++shown;
    }
    return shown;
}

// The rival's comment on a shown monster, then once the effects are done the card's picture
// (show), then the wait for it.
template <class Show>
void PresentShownCard(Show show)
{
    const DuelLogEntry& e = Command();
    switch (At<ShownCardStep>()) {
    case ShownCardStep::React:
        // The card may be one neither side holds, so its face was not decoded with the duel's.
        DuelPicturesAhead::DecodeCard(IndexOfId(e.a));
        ReactToShownMonster(Player(), e.a);
        return Advance();
    case ShownCardStep::Effect:
        if (!EffectsDone())
            return;
        show(e);
        return Advance();
    case ShownCardStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

// Popup kinds past the last dialog ask yes or no.
constexpr int kLastPopupKind = 9;
constexpr int kMessageCardNamed = 140;
constexpr int kFirstNoteMessage = 169;
constexpr int kLastNoteMessage = 203;
constexpr int kNoteTail = 204;

String DuelMessageText(int id, int value)
{
    char text[1024] = {};
    if (id == kMessageCardNamed) {
        const uint16_t index = IndexOfId(value);
        FormatMessageString(text, sizeof(text), Message(id), Message(index ? CardNameFromIndex(index) : ""));
    } else {
        CopyMessage(text, sizeof(text), Message(id));
        if (id >= kFirstNoteMessage && id <= kLastNoteMessage) {
            AppendMessage(text, sizeof(text), Message("<BR>"));
            AppendMessage(text, sizeof(text), Message(kNoteTail));
        }
    }
    return BuildPopupText(Message(String(text)));
}

} // namespace

void PresentEffectActivation()
{
    const DuelLogEntry& e = Command();
    DuelState& d = Duel();
    const int p = Player();
    switch (At<ActivationStep>()) {
    case ActivationStep::Top: {
        // A graveyard card not on top comes to the top first; the rules decide whether it moves.
        const PresentedChange::Facts f = Apply();
        if (f.result == kApplied)
            SlideInGraveyardTop(p, f.card);
        return Advance();
    }
    case ActivationStep::React:
        if (!BoardDone())
            return;
        ReactToShownMonster(p, e.a);
        return Advance();
    case ActivationStep::Effect: {
        if (!EffectsDone())
            return;
        const uint16_t index = IndexOfId(e.a);
        const int pile = ShownPile(e), at = ShownIndex(d, p, e);
        const CCardSprite* sprite = ShownSprite(p, pile, at);
        if (index != 0 && sprite && sprite->card == index)
            AddDuelEffect(new (std::nothrow) CActivateEffect(index, sprite->GetLocation()));
        else
            ShowCardPicture(index);
        ShowInPanel(index);
        return Advance();
    }
    case ActivationStep::Done:
    default:
        if (EffectsDone())
            Finish();
        return;
    }
}

void PresentCardPicture()
{
    PresentShownCard([](const DuelLogEntry& e) { ShowCardPicture(IndexOfId(e.a)); });
}

void PresentActivationAllCopies()
{
    PresentShownCard([](const DuelLogEntry& e) {
        const uint16_t index = IndexOfId(e.a);
        if (index == 0)
            return;
        DuelState& d = Duel();
        const int p = Player();
        int shown = ActivateCopies(d, p, index);
        if (e.b != 0)
            shown += ActivateCopies(d, 1 - p, index);
        if (shown == 0)
            ShowCardPicture(index);
        ShowInPanel(index);
    });
}

void PresentCardInfo()
{
    ShowInPanel(IndexOfId(Command().a));
    Finish();
}

void PresentCardNegated()
{
    if (!EffectsDone())
        return;
    if (At<NegateStep>() != NegateStep::Negate)
        return Finish();
    const DuelLogEntry& e = Command();
    DuelState& d = Duel();
    const int p = Player();
    if (!IsZone(e.a) || d.PileCardAt(p, e.a, 0) == 0)
        return ApplyAndFinish(); // the rules refuse the zone or find it empty
    const int location = PresentedChange::ShownPlace(d, p, e.a, 0);
    Apply();
    if (e.b != 0 && e.c == 0)
        AddDuelEffect(new (std::nothrow) CChainDisableEffect(static_cast<uint16_t>(location)));
    Advance();
}

void PresentCardChosen()
{
    const DuelLogEntry& e = Command();
    const int step = DuelProgress::Step(Duel());
    const int pile = e.b & 0xFF, index = e.b >> 8;
    if (e.a > 1)
        return Finish(); // no such side
    if (e.c & 1) {
        if (!IsZone(pile + index))
            return Finish();
        if (MarkerLit(step))
            FieldBackdropSetMarker(e.a, pile + index);
        return step >= kMarkerLastStep ? Finish() : Advance();
    }
    CFieldBoard* board = CFieldBoard::Current();
    CCardSprite* sprite = !board                            ? nullptr
                          : pile == CFieldBoard::kGraveyard ? board->PileAt(e.a, pile)
                                                            : board->SpriteAt(e.a, pile, index);
    if (!sprite)
        return Finish();
    switch (At<BlinkStep>()) {
    case BlinkStep::Start: sprite->SetAnimation(SpriteAnimation::Blink, CCardSprite::kAtRest); return Advance();
    case BlinkStep::Wait:
    default:
        if (!sprite->IsBusy())
            Finish();
        return;
    }
}

void PresentDuelMessage()
{
    if (DuelProgress::Step(Duel()) == 0) {
        const DuelLogEntry& e = Command();
        const int kind = e.a <= kLastPopupKind ? e.a : kPopupYesNo;
        DuelMessageBox::SetText(DuelMessageText(e.b, e.c));
        Apply();
        DuelScreen::RequestPopup(kind, e.c);
        DuelScreen::CreatePendingPopup();
        Advance();
    }
    if (!DuelModal::IsOpen())
        Finish();
}
