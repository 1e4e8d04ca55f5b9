#include "headless_duel/headless_duel.h"

#include <charconv>
#include <regex>
#include <sstream>

#include "duel/rules/engine/engine.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/log/headless_screen.h"

namespace HeadlessDuel {

namespace {

// A number written in decimal or in hex.
struct Dec {
    uint64_t v;
};
struct Hex {
    uint64_t v;
};

// The digest is taken at every turn change of every duel the tests and benchmarks run, so it
// is appended with to_chars rather than through a stream.
class DigestText {
public:
    DigestText() { text_.reserve(4096); }
    DigestText& operator<<(const char* s)
    {
        text_ += s;
        return *this;
    }
    DigestText& operator<<(char c)
    {
        text_ += c;
        return *this;
    }
    DigestText& operator<<(Dec n) { return Number(n.v, 10); }
    DigestText& operator<<(Hex n) { return Number(n.v, 16); }
    std::string Take() { return std::move(text_); }

private:
    DigestText& Number(uint64_t v, int base)
    {
        char buffer[24];
        text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, base).ptr);
        return *this;
    }
    std::string text_;
};

void Pile(DigestText& out, const char* name, const CardEntry* entries, int count)
{
    out << ' ' << name << '[';
    for (int i = 0; i < count; ++i)
        out << (i ? "," : "") << Hex{entries[i]};
    out << ']';
}

} // namespace

std::string BoardDigest(const DuelState& d)
{
    DigestText out;
    for (int side = 0; side < 2; ++side) {
        const DuelPlayerState& p = d.players[side];
        out << "side " << Dec{uint64_t(side)} << " lp " << Dec{p.lifePoints} << " result " << Dec{p.resultFlags}
            << " ready " << Dec{p.attackReadyMask} << " attacked " << Dec{p.attackedMask} << " uid "
            << Dec{p.nextUidSerial} << '\n';
        for (int z = 0; z < kSlotCount; ++z) {
            const FieldSlot& s = p.slots[z];
            out << " slot " << Dec{uint64_t(z)} << " card " << Hex{s.card} << " serial " << Hex{s.faceUpSerial}
                << " state " << Hex{s.state} << " value " << Hex{s.value} << " flags " << Hex{s.flags} << " mods";
            for (int i = 0; i < s.modCount && i < kModifierCapacity; ++i)
                out << ' ' << Hex{s.modSource[i]} << '/' << Hex{s.modKind[i]};
            out << '\n';
        }
        Pile(out, "hand", p.hand, p.handCount);
        Pile(out, "deck", p.deck, p.deckCount);
        Pile(out, "extra", p.extra, p.extraCount);
        Pile(out, "graveyard", p.graveyard, p.graveyardCount);
        Pile(out, "banished", p.banished, p.banishedCount);
        out << '\n';
    }
    out << "mode " << Hex{d.mode} << " turn " << Hex{d.turnState} << " sub " << Hex{d.battleSubStep} << " counter "
        << Hex{d.turnCounter} << " phase " << Hex{d.phase} << " flags " << Hex{d.duelFlags} << " terrain "
        << Hex{d.fieldTerrain} << " serial " << Hex{d.faceUpSerial} << " battle " << Hex{d.battleFlags} << " answer "
        << Hex{d.popupAnswer} << " refused " << Hex{d.refusedCommands} << " rng " << Hex{d.rng.state} << '\n';
    return out.Take();
}

std::string ReplayedPart(const std::string& digest, bool withGenerator)
{
    const size_t wide = digest.find("mode ");
    std::string out = std::regex_replace(digest.substr(0, wide), std::regex(" ready [0-9]+"), "");
    if (wide == std::string::npos)
        return out;
    std::istringstream in(digest.substr(wide));
    std::string key, value;
    while (in >> key >> value) {
        const unsigned long v = std::stoul(value, nullptr, 16);
        if (key == "turn")
            out += "turn " + std::to_string(v & 0x3F) + ' ';
        else if (key == "terrain")
            out += "terrain " + std::to_string(v & ~static_cast<unsigned long>(kTerrainDuelOver)) + ' ';
        else if (key == "counter" || key == "flags" || key == "serial" || key == "refused" ||
                 (key == "rng" && withGenerator))
            out += key + ' ' + value + ' ';
    }
    return out;
}

namespace {

std::string EngineDump(const DuelState& d)
{
    std::ostringstream out;
    out << std::hex << "engine " << d.engineState << " phase " << d.phase << " scan " << d.phaseScanWord << " queue "
        << d.commandQueue.count << " progress " << d.presentationProgress << " popup requested "
        << int(DuelScreen::Pending().requested) << '\n';
    return out.str() + BoardDigest(d);
}

} // namespace

Outcome Run(const Setup& setup, const std::function<std::size_t()>& recordedCount,
            const std::function<void()>& beforeFrame, int maxFrames, int stallFrames)
{
    Outcome out;
    DuelEngine::Init(setup.localSide, setup.firstPlayer, setup.seed);
    DuelState& d = Duel();
    if (!setup.keepComputer)
        d.mode &= static_cast<uint16_t>(~kModeComputerSides);
    // A stalled duel stays byte for byte the same. Hashing the whole state every frame would
    // cost many times the engine's own frame, so the state is hashed every kStallSample frames,
    // and not while the duel is logging commands (which is progress by itself).
    constexpr int kStallSample = 16;
    uint64_t lastHash = d.Hash();
    std::size_t logged = recordedCount();
    int unchanged = 0;
    uint16_t turns = d.turnCounter;
    int turnStart = 1;
    for (out.frames = 1; out.frames <= maxFrames; ++out.frames) {
        if (beforeFrame)
            beforeFrame();
        if (DuelEngine::Update()) {
            out.finished = true;
            break;
        }
        if (d.turnCounter != turns) {
            turns = d.turnCounter;
            turnStart = out.frames;
            out.turnDigests.push_back(BoardDigest(d));
        }
        if (setup.turnCap > 0 && d.turnCounter > setup.turnCap) {
            out.stallDump = "turn cap " + std::to_string(setup.turnCap) + " passed\n" + EngineDump(d);
            break;
        }
        if (setup.turnFrameCap > 0 && out.frames - turnStart > setup.turnFrameCap) {
            out.stallDump = "turn " + std::to_string(d.turnCounter) + " took more than " +
                            std::to_string(setup.turnFrameCap) + " frames\n" + EngineDump(d);
            break;
        }
        if (out.frames % kStallSample != 0)
            continue;
        if (recordedCount() != logged) {
            logged = recordedCount();
            unchanged = 0;
            continue;
        }
        const uint64_t hash = d.Hash();
        unchanged = hash == lastHash ? unchanged + kStallSample : 0;
        lastHash = hash;
        if (unchanged >= stallFrames) {
            out.stallDump = EngineDump(d);
            break;
        }
    }
    out.result = d.mode >> kModeResultShift & 3;
    out.finalDigest = BoardDigest(d);
    return out;
}

} // namespace HeadlessDuel
