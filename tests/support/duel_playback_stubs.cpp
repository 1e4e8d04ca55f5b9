#include "support/duel_playback_stubs.h"

namespace TestSupport {

uint16_t ScriptedPopupAnswers::Answer(int kind, int value)
{
    asked.emplace_back(kind, value);
    if (answers_.empty())
        return 0;
    uint16_t a = answers_.front();
    answers_.pop_front();
    return a;
}

} // namespace TestSupport
