#include "duel/rules/engine/duel_input.h"

namespace {

class ReleasedInput final : public IDuelInput {
public:
    int IsDown(int) override { return 0; }
    int IsTriggered(int) override { return 0; }
    int IsShiftHeld() override { return 0; }
    InputPoint MousePosition() override { return {-1, -1}; }
    int PrimaryPressed() override { return 0; }
    int CancelPressed() override { return 0; }
};

ReleasedInput g_released;
IDuelInput* g_input = &g_released;

} // namespace

namespace DuelInput {
void Set(IDuelInput* input) { g_input = input ? input : &g_released; }
IDuelInput& Get() { return *g_input; }
} // namespace DuelInput
