#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/duel_screen_link.h"
#include "duel/rules/state/duel_state.h"

namespace {
PendingPopup& Request()
{
    static PendingPopup popup;
    return popup;
}
} // namespace

namespace DuelMessageBox {
void SetText(const String& text)
{
    Request().text = text;
    Request().type = 0; // a plain message unless the caller asks for a dialog after this
    Request().requested = 1;
    Duel().popupAnswer = 0;
}
} // namespace DuelMessageBox

namespace DuelScreen {

const PendingPopup& Pending() { return Request(); }

void ClearPending() { Request() = PendingPopup{}; }

void RequestPopup(int type, int value)
{
    Request().type = type;
    Request().value = value;
}

// The duel waits while any modal is shown: under the card-list and ritual status boxes the
// player picks on the field, and the step that asked must not go on before the picks are made.
int CreatePendingPopup()
{
    if (Get().DuelModalExists())
        return 1;
    if (!Request().requested)
        return 0;
    Request().requested = 0;
    Get().RequestPopup(Request().type, Request().value);
    return 1;
}

} // namespace DuelScreen

namespace DuelEvent {
// The dialog took the pointer away: it goes back onto the hovered place.
void SetChoiceAnswer(int answer)
{
    DuelState& d = Duel();
    d.popupAnswer = static_cast<uint16_t>(answer);
    Pointer::MoveTo(d.hover.side, d.hover.pile, d.hover.index);
}
} // namespace DuelEvent
