#pragma once
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "fs/path.h"

// The kind of duel being prepared.
enum DuelSetupKindValue : int {
    kSetupSingle = 0,   // single duel against the computer
    kSetupMatch = 1,    // match of up to three games
    kSetupNextGame = 2, // next game of the current match (stored as 1 once prepared)
    kSetupLan = 3,
    kSetupReplay = 4,   // replay chosen in a file dialog
    kSetupReplay5 = 5,  // replay, handled as 4
    kSetupTutorial = 6, // tutorial lesson (a replay file)
    kSetupCpuVsCpu = 7, // computer against computer demonstration
};

// The per-game results of a match: 1 the local player won, 2 lost, 3 draw, 0 not played.
struct MatchResults {
    uint8_t gameResults[3];
    uint8_t gameNumber; // 1..3, the game being played
};

int& DuelSetupKind();
MatchResults& CurrentMatch();

// Prepares the decks, set-up values and record for a duel of the kind: 0 or a file result.
int PrepareDuel(int kind, const char* path);

int IsResultCountedKind();
int IsMatchDuel();
int IsLanDuel();
int IsDuelKind5Or7();
int IsDuelKind6();
uint32_t GetDuelSeed();
void SetDuelSeed(uint32_t seed);

// Keeps the result (1 won, 2 lost, 3 draw) of the game just played and decides a match.
void RecordDuelResult(int result);
void RecordDuelResultFwd(int result);
// 0 while undecided, then 1 won, 2 lost, 3 draw (of the match, or of the single duel).
int GetLastDuelResult();
// The duel scene clears it when a duel starts.
void SetLastDuelResult(int result);

// The names of a LAN duel's players ("" otherwise); the LAN connect screen sets them.
const char* GetPlayerName(int slot);
void SetPlayerName(int slot, const String& name);

// The path of a computer opponent's deck for the stored level and deck series.
String ChooseOpponentDeckPath(CRandom& random = SharedRandom());
// Every path it can give, once each, for whoever writes the decks.
std::vector<String> OpponentDeckPaths();

// Music cues chosen by the life-point difference and the kind.
inline constexpr uint32_t kCueOpponentFarAhead = 0x20000008;
inline constexpr uint32_t kCuePlayerFarAhead = 0x20000007;
inline constexpr uint32_t kCueLanDuel = 0x20000006;
inline constexpr uint32_t kCueMatch = 0x20000005;
inline constexpr uint32_t kCueDuel = 0x20000004;
void PlayDuelMusicByLife();
