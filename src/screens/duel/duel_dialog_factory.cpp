#include "screens/duel/duel_dialog_factory.h"

#include <new>

#include "duel/rules/engine/engine.h"
#include "screens/duel/duel_choice_dialogs.h"
#include "screens/duel/duel_dialogs.h"

CDuelDialog* MakeDuelDialog(int32_t type, int32_t value)
{
    const String& text = DuelScreen::Pending().text;
    const WidgetInput input = DuelModal::Input();
    switch (type) {
    case 0: return new (std::nothrow) CDuelMessageDialog(text, input);
    case 2: return new (std::nothrow) CDuelChoiceDialog(text, 2, -1, input);
    case 3: return new (std::nothrow) CDuelChoiceDialog(text, 3, value, input);
    case 4: return new (std::nothrow) CDuelIconDialog(text, input);
    case 5: return new (std::nothrow) CDuelIconRangeDialog(text, value, input);
    case 6: return new (std::nothrow) CDuelPositionDialog(text, value, input);
    case 7: return new (std::nothrow) CDuelCoinDialog(text, input);
    case 8: return new (std::nothrow) CDuelCardListDialog(text, input);
    case 9: return new (std::nothrow) CDuelRitualDialog(text, value, input);
    default: return new (std::nothrow) CDuelYesNoDialog(text, input);
    }
}
