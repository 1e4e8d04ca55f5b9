#include "save/duel_setup.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "duel/rules/state/duel_state.h"
#include "duel/rules/state/random.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/save_hooks.h"

namespace {

int g_kind = 0;
MatchResults g_match = {{0, 0, 0}, 1};
int g_lastResult = 0;
String g_playerNames[2];

// "CPU_" deck numbers for effective levels 1..7.
constexpr uint8_t kCpuDecks[7][5] = {
    {0, 1, 2, 3, 4},      {3, 4, 10, 11, 12},   {10, 11, 12, 13, 14}, {13, 14, 15, 20, 21},
    {20, 21, 22, 23, 24}, {23, 24, 25, 26, 27}, {25, 26, 27, 28, 29},
};

// "FUL_" deck codes for effective levels 3..9: seven slots a level, the first kFulUsed used.
constexpr const char* kFulDecks[7][7] = {
    {"MOSS", "REED", "FERN", "", "", "", ""},
    {"TIDE", "GALE", "DUNE", "SLAT", "BRIM", "KELP", "WAKE"},
    {"HAZE", "CRAG", "SILT", "FROE", "MIRE", "LOAM", ""},
    {"VEIL", "TORC", "RIME", "GLEN", "SKEW", "HELM", "SLEW"},
    {"SPUR", "FORD", "WISP", "BALE", "GYRE", "LODE", ""},
    {"KILN", "WRAX", "VANE", "NOOK", "TARN", "SPAR", ""},
    {"ONYX", "ZEAL", "QUAY", "JADE", "APEX", "MAST", ""},
};
constexpr int kFulUsed[7] = {3, 7, 6, 7, 6, 6, 6};

CDuelRecord& Record() { return *GetDuelRecord(); }

void ResetMatch() { g_match = {{0, 0, 0}, 1}; }

// A new live duel: the local side, a seed from the calendar and an empty record.
void StartLiveDuel(int localSide)
{
    DuelSetup().localSide = localSide;
    DuelSetup().duelSeed = SaveHooks::CalendarSeconds();
    Record().Clear();
}

int PrepareAgainstComputer(const char* path)
{
    ResetMatch();
    if (int r = Record().LoadDeckChecked(kPlayerDeckPath))
        return r;
    const int r = Record().ReadFile(kDeckFileOpponent, path ? path : "");
    StartLiveDuel(1);
    return r;
}

int PrepareNextGame()
{
    g_match.gameNumber = static_cast<uint8_t>(std::min(g_match.gameNumber + 1, 3));
    g_kind = kSetupMatch;
    StartLiveDuel(1);
    return 0;
}

int PrepareLan()
{
    ResetMatch();
    if (!GetSaveData() || !GetSaveData()->IsForeign())
        if (int r = Record().LoadDeckChecked(kPlayerDeckPath))
            return r;
    StartLiveDuel(SaveHooks::LanIsHost() ? 1 : 0);
    return 0;
}

int PrepareCpuVsCpu(const char* path)
{
    ResetMatch();
    if (int r = Record().ReadFile(kDeckFileOpponent, ChooseOpponentDeckPath()))
        return r;
    DeckSlot(0) = DeckSlot(1);
    if (int r = Record().ReadFile(kDeckFileOpponent, path ? path : ""))
        return r;
    const int localSide = Random::Below(2);
    DuelSetup().firstPlayer = Random::Below(2);
    StartLiveDuel(localSide);
    return 0;
}

} // namespace

int& DuelSetupKind() { return g_kind; }
MatchResults& CurrentMatch() { return g_match; }

int PrepareDuel(int kind, const char* path)
{
    g_kind = kind;
    DuelSetup().recordVersion = SaveHooks::EditionRecordVersion();
    if (!GetDuelRecord())
        return kind >= 0 && kind <= kSetupCpuVsCpu ? 1 : 0; // nothing to prepare into yet
    switch (kind) {
    case kSetupSingle:
    case kSetupMatch: return PrepareAgainstComputer(path);
    case kSetupNextGame: return PrepareNextGame();
    case kSetupLan: return PrepareLan();
    case kSetupReplay:
    case kSetupReplay5:
    case kSetupTutorial: return Record().ReadReplay(path ? path : "");
    case kSetupCpuVsCpu: return PrepareCpuVsCpu(path);
    default: return 0;
    }
}

int IsResultCountedKind() { return g_kind == kSetupSingle || g_kind == kSetupMatch || g_kind == kSetupLan ? 1 : 0; }
int IsMatchDuel() { return g_kind == kSetupMatch ? 1 : 0; }
int IsLanDuel() { return g_kind == kSetupLan ? 1 : 0; }
int IsDuelKind5Or7() { return g_kind == kSetupReplay5 || g_kind == kSetupCpuVsCpu ? 1 : 0; }
int IsDuelKind6() { return g_kind == kSetupTutorial ? 1 : 0; }
uint32_t GetDuelSeed() { return DuelSetup().duelSeed; }
void SetDuelSeed(uint32_t seed) { DuelSetup().duelSeed = seed; }

void RecordDuelResult(int result)
{
    if (!IsResultCountedKind())
        return;
    // The game number stays within the three result bytes whatever the caller did to it.
    const int game = std::clamp<int>(g_match.gameNumber, 1, 3);
    g_match.gameResults[game - 1] = static_cast<uint8_t>(result);
    if (!IsMatchDuel()) {
        g_lastResult = result;
        return;
    }
    const int wins = static_cast<int>(std::count(g_match.gameResults, g_match.gameResults + game, 1));
    const int losses = static_cast<int>(std::count(g_match.gameResults, g_match.gameResults + game, 2));
    const int d = wins - losses;
    if (d == 2)
        g_lastResult = 1;
    else if (d == -2)
        g_lastResult = 2;
    else if (game == 3 && d >= -1 && d <= 1)
        g_lastResult = d == 1 ? 1 : d == -1 ? 2 : 3;
}

void RecordDuelResultFwd(int result) { RecordDuelResult(result); }
int GetLastDuelResult() { return g_lastResult; }
void SetLastDuelResult(int result) { g_lastResult = result; }

const char* GetPlayerName(int slot) { return g_playerNames[slot & 1].c_str(); }
void SetPlayerName(int slot, const String& name) { g_playerNames[slot & 1] = name; }

namespace {

String FulDeckPath(const char* code) { return String("data/J/file/FUL_") + code + ".vdc"; }

String CpuDeckPath(int number)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return String("data/J/file/CPU_") + digits + ".vdc";
}

} // namespace

String ChooseOpponentDeckPath(CRandom& random)
{
    const SaveBlock& block = GlobalSaveBlock();
    const int series = block.EarlierEditionsOption;
    // The level is kept relative to the series and goes below zero: a refreshed save of the
    // earlier editions' series stores -1 (the byte 255), which is the easiest deck, not the hardest.
    const int relative = static_cast<int8_t>(block.RivalLevel);
    if (series != 0) {
        const int level = std::clamp(relative + 2 * series, 3, 9);
        const int used = kFulUsed[level - 3];
        const uint32_t pick = used ? random.Next() % static_cast<uint32_t>(used) : 0;
        return FulDeckPath(kFulDecks[level - 3][pick]);
    }
    const int level = std::clamp(relative, 1, 7);
    return CpuDeckPath(kCpuDecks[level - 1][random.Next() % 5]);
}

std::vector<String> OpponentDeckPaths()
{
    std::set<String> paths;
    for (const auto& row : kCpuDecks)
        for (uint8_t number : row)
            paths.insert(CpuDeckPath(number));
    for (int level = 0; level < 7; ++level)
        for (int i = 0; i < kFulUsed[level]; ++i)
            paths.insert(FulDeckPath(kFulDecks[level][i]));
    return {paths.begin(), paths.end()};
}

void PlayDuelMusicByLife()
{
    const DuelState& duel = Duel();
    const int local = duel.mode & 1;
    const int d = duel.players[local ^ 1].lifePoints - duel.players[local].lifePoints;
    uint32_t cue = g_kind == kSetupLan ? kCueLanDuel : g_kind == kSetupMatch ? kCueMatch : kCueDuel;
    if (d >= 3000)
        cue = kCueOpponentFarAhead;
    else if (d <= -3000)
        cue = kCuePlayerFarAhead;
    SaveHooks::PlaySound(cue, 15);
}
