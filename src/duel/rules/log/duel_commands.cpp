#include "duel/rules/log/duel_commands.h"

#include <array>

namespace {

using enum CommandOwner;
using enum CommandIdWord;
using enum CommandSource;

constexpr std::array<DuelCommandInfo, kDuelCommandCount + 1> BuildCatalogue()
{
    std::array<DuelCommandInfo, kDuelCommandCount + 1> table{};
    table[0] = {"", None, NoWord, Recorded};
#define VARKEL_COMMAND_ROW(n, name, owner, word, source) table[n] = {"Cmd" #name, owner, word, source};
    VARKEL_DUEL_COMMANDS(VARKEL_COMMAND_ROW)
#undef VARKEL_COMMAND_ROW
    return table;
}

constexpr auto kCatalogue = BuildCatalogue();

} // namespace

namespace DuelCommands {

const DuelCommandInfo& Info(int n) { return kCatalogue[n >= 1 && n <= kDuelCommandCount ? n : 0]; }

int PresentationArgument(int n)
{
    if (n == CmdGainLifePoints)
        return 1;
    if (n >= CmdPhaseDraw && n <= CmdPhaseEnd)
        return n - CmdPhaseDraw;
    return 0;
}

} // namespace DuelCommands
