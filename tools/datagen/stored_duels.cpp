#include "datagen/stored_duels.h"

#include <cinttypes>
#include <cstdio>

#include "datagen/data_folder.h"
#include "duel/cpu/cpu.h"
#include "duel/effects/effects.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "headless_duel/headless_duel.h"
#include "save/deck_list.h"
#include "save/duel_setup.h"
#include "save/save_hooks.h"

namespace Datagen {

namespace {

// The stored duels run on the English database: the rules read no text, so any language
// gives the same duel.
constexpr int kDuelLanguage = 1;
// Generous caps: a duel of two forty-card decks ends by deck-out long before them.
constexpr int kTurnCap = 150;
constexpr int kTurnFrameCap = 30000;

std::string g_lastBoard;

void FillList(uint16_t* list, uint16_t& count, int capacity, const std::vector<uint16_t>& ids)
{
    count = 0;
    for (uint16_t id : ids)
        if (count < capacity)
            list[count++] = CardIndexFromId(id);
}

DeckList DeckListOf(const Writers::DeckIds& ids)
{
    DeckList deck{};
    FillList(deck.main, deck.mainCount, kDeckMainCapacity, ids.main);
    FillList(deck.extra, deck.extraCount, kDeckExtraCapacity, ids.extra);
    FillList(deck.side, deck.sideCount, kDeckSideCapacity, ids.side);
    return deck;
}

HeadlessDuel::Outcome RunRecordedKind(int kind)
{
    CDuelRecord& record = *GetDuelRecord();
    DuelSetupKind() = kind;
    DuelScreen::ClearPending();
    record.Rewind();
    HeadlessDuel::Setup setup;
    setup.localSide = DuelSetup().localSide;
    setup.firstPlayer = DuelSetup().firstPlayer;
    setup.seed = static_cast<int>(DuelSetup().duelSeed);
    setup.keepComputer = true;
    setup.turnCap = kTurnCap;
    setup.turnFrameCap = kTurnFrameCap;
    return HeadlessDuel::Run(setup, [&record] { return record.Commands().size(); });
}

bool Ended(const HeadlessDuel::Outcome& outcome, std::string& error)
{
    if (!outcome.stallDump.empty())
        error = "the duel stalled:\n" + outcome.stallDump;
    else if (!outcome.finished)
        error = "the duel did not end in " + std::to_string(outcome.frames) + " frames";
    return error.empty();
}

std::string BoardHash(const std::string& board)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, ContentHash(board));
    return text;
}

} // namespace

CStoredDuelScope::CStoredDuelScope(const Options* options)
{
    Effects::Install();
    Cpu::Install();
    CardDb::Unload();
    if (options) {
        files_ = Writers::WriteCardDbFiles(CardDatabaseContent(*options, kDuelLanguage), kDuelLanguage);
        CardDb::SetFileReader([this](const String& name, std::vector<uint8_t>& out) {
            const auto it = files_.find(name);
            if (it == files_.end())
                return 1;
            out.assign(it->second.begin(), it->second.end());
            return 0;
        });
    }
    loaded_ = CardDb::Load(kDuelLanguage) == 0;
}

CStoredDuelScope::~CStoredDuelScope()
{
    DuelSetupKind() = kSetupSingle;
    CardDb::SetFileReader(nullptr);
    CardDb::Unload();
    Cpu::Uninstall();
    Effects::Uninstall();
}

bool RecordComputerDuel(const Writers::DeckIds& first, const Writers::DeckIds& second, uint32_t seed,
                        Writers::ReplaySpec& replay, std::string& error)
{
    CDuelRecord& record = *GetDuelRecord();
    record.Clear();
    DeckSlot(0) = DeckListOf(first);
    DeckSlot(1) = DeckListOf(second);
    DuelSetup() = {SaveHooks::EditionRecordVersion(), 0, static_cast<int32_t>(seed & 1), seed};
    const HeadlessDuel::Outcome outcome = RunRecordedKind(kSetupCpuVsCpu);
    if (!Ended(outcome, error))
        return false;
    g_lastBoard = outcome.finalDigest;
    replay.version = DuelSetup().recordVersion;
    replay.localSide = 0;
    replay.firstPlayer = DuelSetup().firstPlayer;
    replay.seed = seed;
    replay.side0 = first;
    replay.side1 = second;
    replay.commandWords = CommandWords(record.Commands());
    return true;
}

const std::string& LastComputerDuelBoard() { return g_lastBoard; }

bool RecordAreaDuel(CStoredDuelScope& scope, CDataFolder& folder, const Options& options, const char* area,
                    Writers::ReplaySpec& replay)
{
    if (!scope.Loaded())
        return folder.Fail(std::string("the card database does not load for the ") + area);
    const std::vector<String> paths = OpponentDeckPaths();
    CRandom random = AreaRandom(options, area);
    const Writers::DeckIds first = ComputerDeck(options, paths[random.Next() % paths.size()]);
    const Writers::DeckIds second = ComputerDeck(options, paths[random.Next() % paths.size()]);
    std::string error;
    if (!RecordComputerDuel(first, second, random.Next() & 0xFFFF, replay, error))
        return folder.Fail(std::string("the duel of the ") + area + ": " + error);
    return true;
}

std::string PlayPrepared(int kind, std::string& error)
{
    const HeadlessDuel::Outcome outcome = RunRecordedKind(kind);
    return Ended(outcome, error) ? outcome.finalDigest : std::string();
}

std::string PlayReplay(const Writers::ReplaySpec& replay, int kind, std::string& error)
{
    CDuelRecord& record = *GetDuelRecord();
    record.Clear();
    for (const DuelLogEntry& entry : CommandsOf(replay.commandWords))
        record.AppendCommand(entry);
    DuelSetup() = {replay.version, replay.localSide, replay.firstPlayer, replay.seed};
    // The file holds side 0's deck first; slot 0 is always the local player's.
    DeckSlot(replay.localSide != 0 ? 1 : 0) = DeckListOf(replay.side0);
    DeckSlot(replay.localSide != 1 ? 1 : 0) = DeckListOf(replay.side1);
    return PlayPrepared(kind, error);
}

std::string ReplayedBoard(const std::string& board) { return HeadlessDuel::ReplayedPart(board, false); }

std::vector<uint16_t> CommandWords(const std::vector<DuelLogEntry>& commands)
{
    std::vector<uint16_t> words;
    for (const DuelLogEntry& e : commands)
        words.insert(words.end(), {e.code, e.a, e.b, e.c});
    return words;
}

std::vector<DuelLogEntry> CommandsOf(const std::vector<uint16_t>& words)
{
    std::vector<DuelLogEntry> commands;
    for (std::size_t at = 0; at + 4 <= words.size(); at += 4)
        commands.push_back({words[at], words[at + 1], words[at + 2], words[at + 3]});
    return commands;
}

std::string DuelDigest(const std::string& board) { return BoardHash(board); }

int PutStoredDuel(CDataFolder& folder, const std::string& path, const Writers::ReplaySpec& replay, int kind,
                  const std::string& recordedBoard)
{
    std::string error;
    const std::string board = PlayReplay(replay, kind, error);
    if (board.empty()) {
        folder.Fail(path + " does not play to its end: " + error);
        return 2;
    }
    if (!recordedBoard.empty() && ReplayedBoard(board) != ReplayedBoard(recordedBoard)) {
        folder.Fail(path + " does not rebuild the duel it recorded");
        return 2;
    }
    if (!folder.Put(path, Writers::ReplayFileBytes(replay)) || !folder.SetDuelDigest(path, DuelDigest(board)))
        return 2;
    return 0;
}

} // namespace Datagen
