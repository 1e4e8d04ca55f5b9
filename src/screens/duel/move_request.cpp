#include "screens/duel/move_request.h"

#include "duel/rules/links/save_link.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "screens/duel/card_location.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/field_board.h"

namespace {

FieldRequest g_request;

constexpr int kOpenSound = 6;
constexpr int kMoveSound = 7;

void Set(int kind, uint32_t value, uint16_t from, uint16_t to)
{
    g_request.control = static_cast<uint16_t>(1 | (kind & 0x7F) << 1);
    g_request.value = value;
    g_request.from = from;
    g_request.to = to;
}

bool IsPileCode(int pile) { return pile >= CFieldBoard::kExtra && pile <= CFieldBoard::kBanished; }

// Cards of these ids leave no card behind: sent to a pile they vanish instead of travelling.
bool VanishesIntoPile(uint32_t card, uint16_t to)
{
    const uint16_t id = CardIdFromIndex(card);
    return id >= 1920 && id <= 1923 && IsPileCode(CardLocation::Pile(to));
}

// The sprite that leaves `from`: the one standing there, or for a pile a new sprite of the card
// taken off its top. Null when there is none.
CCardSprite* SourceSprite(CFieldBoard& board, uint32_t card, uint16_t from)
{
    const int side = CardLocation::Side(from), pile = CardLocation::Pile(from);
    if (IsPileCode(pile))
        return board.CreateSprite(static_cast<int32_t>(card), from);
    return board.SpriteAt(side, pile, CardLocation::Index(from));
}

// A pile whose arriving card is drawn under it: the extra deck at its top, the deck below it.
CCardPile* PileOverArrival(CFieldBoard& board, uint16_t to)
{
    const int pile = CardLocation::Pile(to), index = CardLocation::Index(to);
    if ((pile == CFieldBoard::kExtra && index == 0) || (pile == CFieldBoard::kDeck && index != 0))
        return board.PileAt(CardLocation::Side(to), pile);
    return nullptr;
}

// The card goes away instead of moving. From a pile the request ends here, the pile's top put
// back, since the next step would take another sprite off the same pile.
void Vanish(CFieldBoard& board, FieldRequest& r)
{
    board.RemoveSprite(r.from);
    if (CCardPile* source = board.PileAt(CardLocation::Side(r.from), CardLocation::Pile(r.from))) {
        source->AddCard(static_cast<int32_t>(r.value), true);
        r.End();
    }
}

void StepInPlace(CFieldBoard& board, FieldRequest& r)
{
    if (r.Step() == static_cast<int>(PlaceStep::Start)) {
        r.SetStep(static_cast<int>(PlaceStep::Settle));
        PlayCardMoveSound(kOpenSound);
        const uint32_t v = r.value;
        board.RetargetSprite(CardLocation::Make(FieldRequest::ActionSide(v), FieldRequest::ActionZone(v), 0,
                                                FieldRequest::ActionDefence(v), FieldRequest::ActionFaceUp(v)));
        return;
    }
    if (!board.AnySpriteBusy())
        r.End();
}

void StepTravel(CFieldBoard& board, FieldRequest& r)
{
    const int step = r.Step();
    if (step == static_cast<int>(TravelStep::Start)) {
        bool slide = false;
        if (CardLocation::Pile(r.from) == CFieldBoard::kGraveyard) {
            const int side = CardLocation::Side(r.from);
            CCardPile* grave = board.PileAt(side, CFieldBoard::kGraveyard);
            slide = GetRecordVersion() <= 1000
                        ? grave->card != static_cast<int32_t>(r.value)
                        : Duel().PileCount(side, CFieldBoard::kGraveyard) != CardLocation::Index(r.from);
            if (slide) {
                PlayCardMoveSound(kMoveSound);
                grave->SetTopAnimated(static_cast<int32_t>(r.value));
            }
        }
        r.SetStep(static_cast<int>(slide ? TravelStep::SlideIn : TravelStep::Move));
        return;
    }
    if (step < static_cast<int>(TravelStep::Move)) {
        r.SetStep(step + 1);
        return;
    }
    if (board.AnySpriteBusy())
        return;
    CCardPile* over = PileOverArrival(board, r.to);
    if (step == static_cast<int>(TravelStep::Arrive)) {
        if (over)
            over->priority = 256;
        r.End();
        return;
    }
    if (!SourceSprite(board, r.value, r.from)) {
        r.End();
        return;
    }
    if (VanishesIntoPile(r.value, r.to)) {
        Vanish(board, r); // a zone's request ends next frame, on the missing sprite
        return;
    }
    if (over)
        over->priority = 2064;
    PlayCardMoveSound(kMoveSound);
    if (!board.MoveSprite(r.from, r.to)) {
        r.End();
        return;
    }
    r.SetStep(static_cast<int>(TravelStep::Arrive));
}

void StepRelocate(CFieldBoard& board, FieldRequest& r)
{
    if (r.Step() != static_cast<int>(PlaceStep::Start)) {
        if (!board.AnySpriteBusy())
            r.End();
        return;
    }
    r.SetStep(static_cast<int>(PlaceStep::Settle));
    // The sprite's own card decides: a zone's sprite may show another card than the request's.
    const CCardSprite* sprite = SourceSprite(board, r.value, r.from);
    if (!sprite) {
        r.End();
        return;
    }
    if (VanishesIntoPile(static_cast<uint32_t>(sprite->card), r.to)) {
        Vanish(board, r);
        return;
    }
    if (!board.RelocateSprite(r.from, r.to))
        r.End();
}

void StepShow(CFieldBoard& board, FieldRequest& r)
{
    if (r.Step() == static_cast<int>(PlaceStep::Start)) {
        r.SetStep(static_cast<int>(PlaceStep::Settle));
        board.CreateSprite(static_cast<int32_t>(r.value), r.to);
        return;
    }
    if (!board.AnySpriteBusy())
        r.End();
}

void StepSwap(CFieldBoard& board, FieldRequest& r)
{
    if (r.Step() == static_cast<int>(PlaceStep::Start)) {
        r.SetStep(static_cast<int>(PlaceStep::Settle));
        const auto at = [&](uint16_t l) {
            return board.SpriteAt(CardLocation::Side(l), CardLocation::Pile(l), CardLocation::Index(l));
        };
        if (at(r.from) && at(r.to))
            board.SwapSprites(r.from, r.to);
        return;
    }
    if (!board.AnySpriteBusy())
        r.End();
}

} // namespace

namespace FieldRequestLatch {
FieldRequest& Current() { return g_request; }
} // namespace FieldRequestLatch

void RequestFieldAction(int kind, uint32_t value) { Set(kind, value, 0, 0); }
void RequestCardMoveKind3(uint32_t card, uint16_t from, uint16_t to) { Set(FieldRequest::kTravel, card, from, to); }
void RequestCardMoveKind4(uint32_t card, uint16_t from, uint16_t to) { Set(FieldRequest::kRelocate, card, from, to); }
void RequestCardMoveKind5(uint32_t card, uint16_t place) { Set(FieldRequest::kShow, card, place, place); }
void RequestCardMoveKind6(uint16_t from, uint16_t to) { Set(FieldRequest::kSwap, 0, from, to); }

int StepCardMoveRequest()
{
    FieldRequest& r = g_request;
    if (!r.Pending() || r.KindOf() < FieldRequest::kTurn || r.KindOf() > FieldRequest::kSwap)
        return 0;
    CFieldBoard* board = CFieldBoard::Current();
    if (!board) {
        r.End(); // no sprites to move
        return 1;
    }
    switch (r.KindOf()) {
    case FieldRequest::kTurn:
    case FieldRequest::kFlip: StepInPlace(*board, r); break;
    case FieldRequest::kTravel: StepTravel(*board, r); break;
    case FieldRequest::kRelocate: StepRelocate(*board, r); break;
    case FieldRequest::kShow: StepShow(*board, r); break;
    default: StepSwap(*board, r); break;
    }
    return 1;
}
