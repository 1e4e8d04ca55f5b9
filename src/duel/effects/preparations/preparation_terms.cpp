#include "duel/effects/preparations/preparation_terms.h"

#include "duel/rules/chain/response_options.h"
#include "duel/rules/log/messages.h"

namespace PrepareTerms {

void Say(int message) { DuelMessageBox::SetText(BuildPopupText(Message(message))); }

void SayWithName(int message, uint16_t cardIndex)
{
    char text[512];
    FormatMessageString(text, sizeof text, Message(message), Message(CardNameFromIndex(cardIndex)));
    DuelMessageBox::SetText(BuildPopupText(Message(text)));
}

void AskYesNo() { DuelScreen::RequestPopup(kPopupYesNo, 0); }

Pick PointerPick(uint32_t mask, bool prompt)
{
    if (prompt)
        Pointer::ShowZonePrompt();
    if (Pointer::HoverMatches(mask) && Pointer::ConfirmPressed())
        return Pick::Confirmed;
    if (Duel().pointerInputFlags & kInputClickOnNothing)
        return Pick::Cancelled;
    return Pick::Waiting;
}

bool PickedZone(int& side, int& zone)
{
    const HoverPlace h = Pointer::HoveredPlace();
    if (h.pile != kPileMonster || h.index < 0 || h.index > 4)
        return false;
    side = h.side & 1;
    zone = h.index;
    return true;
}

bool PickedHandCard(int& side, int& index)
{
    const HoverPlace h = Pointer::HoveredPlace();
    if (h.pile != kPileHand || h.index < 0 || h.index >= Duel().Player(h.side).handCount)
        return false;
    side = h.side & 1;
    index = h.index;
    return true;
}

bool PendingOptionNamesCard(ChainLink& link)
{
    DuelState& d = Duel();
    bool named = false;
    for (int i = 0; i < Response::PendingCount(); ++i) {
        const int kind = Response::PendingKind(i);
        link.SetOptionKind(kind);
        if (kind != 21 && kind != 28)
            continue;
        const uint16_t word = d.CardWordAtUid(static_cast<int>(Response::PendingValue(i) & 0xFF));
        if (word != 0 && CardIndexOf(word) == link.Card())
            named = true;
    }
    return named;
}

} // namespace PrepareTerms
