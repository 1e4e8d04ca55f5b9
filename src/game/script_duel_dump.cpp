#include "game/script_duel_dump.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/duel_state.h"
#include "game/game_root.h"
#include "game/script_probe.h"
#include "save/duel_record.h"
#include "save/save_block.h"

namespace ScriptDuelDump {

namespace {

// DuelTurnState: bit 5 the LAN peer left, bits 6-7 the result.
constexpr uint16_t kPeerLeftBit = 1u << 5;
constexpr int kResultShift = 6;

uint64_t Fnv1a(const uint8_t* bytes, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t SideDigest(const DuelPlayerState& side)
{
    DuelPlayerState copy = side;
    copy.attackReadyMask = 0;
    copy.attackedMask = 0;
    return Fnv1a(reinterpret_cast<const uint8_t*>(&copy), sizeof copy);
}

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::string Text(CGame& game)
{
    const DuelState& d = Duel();
    std::ostringstream out;
    out << "scene " << ScriptProbe::Read(game).scene << '\n';
    out << "lan-duel " << (IsLanDuel(d) ? 1 : 0) << '\n';
    out << "local-side " << (d.mode & 1) << '\n';
    out << "peer-left " << ((d.turnState & kPeerLeftBit) ? 1 : 0) << '\n';
    out << "result " << ((d.turnState >> kResultShift) & 3) << '\n';
    for (int side = 0; side < 2; ++side)
        out << "side " << side << ' ' << Hex(SideDigest(d.players[side])) << '\n';
    out << "turn-counter " << d.turnCounter << '\n';
    const SaveBlock& save = GlobalSaveBlock();
    out << "stats";
    for (uint32_t word : save.Statistics)
        out << ' ' << std::hex << word << std::dec;
    out << " streak " << int(save.Streak) << " last " << int(save.LastOutcome) << '\n';
    const std::vector<DuelLogEntry>& commands = game.DuelRecord().Commands();
    out << "commands " << commands.size() << '\n' << std::hex;
    for (const DuelLogEntry& c : commands)
        out << c.code << ' ' << c.a << ' ' << c.b << ' ' << c.c << '\n';
    return out.str();
}

} // namespace ScriptDuelDump
