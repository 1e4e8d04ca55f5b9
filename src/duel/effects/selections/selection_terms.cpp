#include "duel/effects/selections/selection_terms.h"

#include <algorithm>
#include <iterator>

#include "duel/effects/targets/target_entry.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/links/ai_link.h"
#include "duel/rules/links/card_effect.h"
#include "duel/rules/log/messages.h"
#include "duel/rules/state/card_db.h"

namespace {

// The prompt of a run of CardIds; cards in no run are asked with the common message.
struct PromptRun {
    uint16_t first;
    uint16_t last;
    uint16_t message;
};

constexpr int kCommonPrompt = 111;

// Sorted by CardId. 499, 1248, 1255 and 1428 compose their text around the message given here.
constexpr PromptRun kPrompts[] = {
    {83, 83, 95},      {94, 94, 97},      {119, 119, 98},    {223, 223, 95},    {319, 319, 102},   {348, 348, 100},
    {468, 468, 107},   {499, 499, 108},   {500, 500, 109},   {540, 540, 110},   {579, 579, 112},   {640, 640, 118},
    {684, 684, 122},   {729, 729, 100},   {730, 730, 99},    {742, 742, 98},    {939, 939, 123},   {990, 990, 128},
    {1004, 1004, 129}, {1009, 1009, 107}, {1015, 1015, 133}, {1016, 1016, 134}, {1023, 1023, 109}, {1027, 1027, 119},
    {1043, 1043, 136}, {1068, 1068, 120}, {1072, 1072, 137}, {1075, 1075, 133}, {1076, 1076, 134}, {1079, 1079, 141},
    {1082, 1082, 135}, {1094, 1094, 142}, {1134, 1135, 141}, {1157, 1157, 143}, {1158, 1158, 144}, {1211, 1211, 109},
    {1220, 1220, 150}, {1244, 1244, 100}, {1246, 1246, 68},  {1248, 1248, 151}, {1255, 1255, 152}, {1301, 1301, 109},
    {1316, 1316, 125}, {1319, 1319, 126}, {1332, 1332, 100}, {1334, 1334, 99},  {1337, 1337, 157}, {1417, 1417, 158},
    {1428, 1428, 153}, {1451, 1451, 123}, {1514, 1514, 120}, {1517, 1517, 87},  {1519, 1519, 87},  {1529, 1529, 163},
    {1534, 1534, 133}, {1539, 1539, 166}, {1545, 1545, 167}, {1546, 1546, 168},
};

const char* NameOfId(int cardId) { return CardNameFromIndex(CardIndexFromId(static_cast<uint32_t>(cardId))); }

void ShowText(const char* text) { DuelMessageBox::SetText(BuildPopupText(Message(text))); }

// The message with its first placeholder filled, and then its next one.
void ShowFilled(int message, Message first, const Message* second = nullptr)
{
    char once[512];
    FormatMessageString(once, sizeof once, Message(message), first);
    if (!second) {
        ShowText(once);
        return;
    }
    char twice[512];
    FormatMessageString(twice, sizeof twice, Message(once), *second);
    ShowText(twice);
}

} // namespace

namespace SelectTerms {

void SayNumber(int message, int n)
{
    char text[512];
    FormatMessageNumber(text, sizeof text, Message(message), n);
    ShowText(text);
}

bool CancelPressed() { return (DuelEngine::PointerInputFlags() & kInputClickOnNothing) != 0; }

int AiChoose(ChainLink& link, ChainLink* below, int mode) { return AiLink::ChooseActivationTargets(link, below, mode); }

bool HoveredZone(int& side, int& slot)
{
    const HoverPlace h = Pointer::HoveredPlace();
    const int rowLength = h.pile == kPileField ? 1 : 5;
    if ((h.pile != kPileMonster && h.pile != kPileSpell && h.pile != kPileField) || h.index < 0 || h.index >= rowLength)
        return false;
    side = h.side & 1;
    slot = h.pile + h.index;
    return true;
}

} // namespace SelectTerms

int ConfirmAndMarkTarget(ChainLink* link, int side, int slot)
{
    if (!link)
        return 0;
    if (!SelectTerms::Computer(link->Side()) && !Pointer::ConfirmPressed())
        return 0;
    Selection::MarkTarget(link, side, slot);
    return 1;
}

int SelectionPromptMessage(int cardId)
{
    const PromptRun* run = std::upper_bound(std::begin(kPrompts), std::end(kPrompts), cardId,
                                            [](int id, const PromptRun& r) { return id < r.first; });
    if (run == std::begin(kPrompts))
        return kCommonPrompt;
    --run;
    return cardId <= run->last ? run->message : kCommonPrompt;
}

void ShowSelectionPrompt(ChainLink& link, ChainLink*)
{
    const int id = CardIdFromIndex(link.Card());
    const int message = SelectionPromptMessage(id);
    switch (id) {
    case 499: ShowFilled(message, Message(501)); return;
    case 1248: {
        const Message rest(519);
        ShowFilled(message, Message(NameOfId(21)), &rest);
        return;
    }
    case 1255: ShowFilled(message, Message(507)); return;
    case 1428: ShowFilled(message, Message(NameOfId(1405))); return;
    default: DuelMessageBox::SetText(BuildPopupText(Message(message))); return;
    }
}

namespace Select {

namespace {
enum OneTargetStep : int {
    kOneTargetPrompt = 0,
    kOneTargetPick = 1,
};
} // namespace

int OneTargetByPointer(ChainLink& link, ChainLink* below)
{
    using namespace SelectTerms;
    switch (Step()) {
    case kOneTargetPrompt:
        link.SetTargetCount(0);
        if (CardEffect::CountTargets(link) == 0)
            return 1;
        ShowSelectionPrompt(link, below);
        return GoTo(kOneTargetPick);
    case kOneTargetPick: {
        Pointer::ShowZonePrompt();
        int side = 0, slot = 0;
        if (DuelScreen::InputEnabled() && HoveredZone(side, slot) && CardEffect::TestTarget(&link, side, slot) &&
            ConfirmAndMarkTarget(&link, side, slot))
            return 1;
        if (CancelPressed())
            return GoTo(kOneTargetPrompt);
        return 0;
    }
    default: return 1;
    }
}

} // namespace Select
