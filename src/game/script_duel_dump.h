#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class CGame;

// Test hooks, never game features: what a script's "digest" and "dump" write about the duel.
namespace ScriptDuelDump {

// FNV-1a over bytes, going on from h (kFnvBasis to start).
inline constexpr uint64_t kFnvBasis = 14695981039346656037ull;
uint64_t Fnv(uint64_t h, const void* data, size_t size);

// "duel digest HASH life A B": the board only, which card lies where and the life points, so
// that a replay can be compared with its live duel.
std::string DigestLine();

// The end of a duel, so that a test can compare the two machines of a LAN duel, or the duel as
// it stands, so that a test can count what a step of it changed. One "key value..." line
// each: the scene; whether the duel was a LAN duel, the local side, the peer-left bit and the
// result (1 win, 2 loss, 3 draw, this side's view); a digest of each side's board by side
// number (the sides are the same on both machines; the attack masks, which only the turn
// player's machine works out, are left out); the cards in each side's hand, deck and
// graveyard ("piles SIDE hand N deck N graveyard N"); the turn counter; the save's
// statistics, streak and last outcome; then "commands N" and the duel record's N commands,
// "code a b c" in hexadecimal.
std::string Text(CGame& game);

} // namespace ScriptDuelDump
