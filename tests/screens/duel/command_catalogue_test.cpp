// The duel screen presents every command the catalogue gives to the presentation with a
// handler of its own: none falls back to the headless presentation.
#include <gtest/gtest.h>

#include <string>

#include "duel/rules/log/duel_commands.h"
#include "duel_screen_fixture.h"
#include "screens/duel/command_presentation.h"

namespace {

class CommandCatalogueTest : public DuelScreenTest {};

TEST_F(CommandCatalogueTest, EveryPresentedCommandHasItsAnimatedHandler)
{
    std::string missing;
    for (int n = 1; n <= kDuelCommandCount; ++n) {
        if (DuelCommands::Info(n).owner != CommandOwner::Presentation)
            continue;
        Duel().ClearRecords();
        Duel().currentCommand = DuelLogEntry{static_cast<uint16_t>(n), 0, 0, 0};
        if (!CommandPresentation::Present(n, DuelCommands::PresentationArgument(n)))
            missing += " " + std::to_string(n);
    }
    EXPECT_EQ(missing, "") << "commands still presented headless";
}

} // namespace
