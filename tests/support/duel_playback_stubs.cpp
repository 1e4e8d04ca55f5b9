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

std::vector<int> ScriptedPopupAnswers::Picks(int kind, int candidateCount)
{
    selections.emplace_back(kind, candidateCount);
    if (picks_.empty())
        return {};
    std::vector<int> p = picks_.front();
    picks_.pop_front();
    return p;
}

int SelectionRulesStub::CollectEffectCandidates(int, int, int)
{
    SelectionList& s = Duel().selection;
    s.count = 0;
    for (const auto& [entry, tag] : candidates) {
        if (s.count >= kSelectionCapacity - 1)
            break;
        s.candidates[s.count] = entry;
        s.tags[s.count++] = tag;
    }
    return s.count;
}

int SelectionRulesStub::PickCandidate(int side, uint16_t cardIndex, int argument)
{
    computerCalls.push_back({side, cardIndex, argument, 0});
    return SetSelectionCursor(0);
}

int SelectionRulesStub::PickCandidates(int side, uint16_t cardIndex, int argument, int kindOffset)
{
    computerCalls.push_back({side, cardIndex, argument, kindOffset});
    return 1;
}

} // namespace TestSupport
