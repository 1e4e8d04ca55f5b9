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

uint64_t SideDigest(const DuelPlayerState& side)
{
    DuelPlayerState copy = side;
    copy.attackReadyMask = 0;
    copy.attackedMask = 0;
    return Fnv(kFnvBasis, &copy, sizeof copy);
}

// "piles SIDE hand N deck N graveyard N": what a check counts of a side's piles as the duel
// goes on (a card searched twice is one hand card too many).
std::string PileLine(DuelState& d, int side)
{
    std::ostringstream out;
    out << "piles " << side << " hand " << d.PileCount(side, kPileHand) << " deck " << d.PileCount(side, kPileDeck)
        << " graveyard " << d.PileCount(side, kPileGraveyard) << '\n';
    return out.str();
}

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

uint64_t Fnv(uint64_t h, const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::string DigestLine()
{
    // Bookkeeping words (uid serials, attack masks) are the rules' own and need not be rebuilt
    // the same by a replay.
    DuelState& d = Duel();
    uint64_t h = kFnvBasis;
    for (int side = 0; side < 2; ++side) {
        const DuelPlayerState& p = d.Player(side);
        h = Fnv(h, &p.lifePoints, sizeof p.lifePoints);
        for (int pile : {kPileHand, kPileDeck, kPileExtra, kPileGraveyard, kPileBanished}) {
            const PileRef ref = d.Pile(side, pile);
            h = Fnv(h, ref.count, sizeof *ref.count);
            for (int i = 0; i < *ref.count && i < ref.capacity; ++i) {
                const uint16_t card = CardIndexOf(ref.entries[i]);
                h = Fnv(h, &card, sizeof card);
            }
        }
        for (const FieldSlot& slot : p.slots) {
            const uint16_t card = CardIndexOf(slot.card);
            h = Fnv(h, &card, sizeof card);
        }
    }
    return "duel digest " + Hex(h) + " life " + std::to_string(d.Player(0).lifePoints) + " " +
           std::to_string(d.Player(1).lifePoints) + "\n";
}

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
    for (int side = 0; side < 2; ++side)
        out << PileLine(Duel(), side);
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
