#pragma once
#include <array>
#include <cstdint>
#include <functional>

// What the saves take from the game root, the LAN link and the sound bank. Those live in
// targets this library must not link, so each arrives through a setter here; until its owner
// sets it, a fixed value answers.
namespace SaveHooks {

// The 8-byte identity value written in front of the save block and at the start of deck
// files and replay headers; readers skip it.
using Identity = std::array<uint8_t, 8>;
const Identity& GetIdentity();
void SetIdentity(const Identity& identity);

// The edition number of this program: 2.
int EditionIndex();
// (EditionIndex + 11) x 100: 1300.
int EditionRecordVersion();

// Whether this program hosts the LAN duel being prepared (0 until the LAN link says so).
int LanIsHost();
void SetLanIsHost(std::function<int()> query); // empty: 0

// The sound bank's play function (cue, second argument); empty: nothing plays.
using PlayFunction = std::function<void(uint32_t cue, int arg)>;
void SetSoundPlay(PlayFunction play);
void PlaySound(uint32_t cue, int arg);

// The calendar time in seconds, read for each new duel seed; empty restores the clock.
uint32_t CalendarSeconds();
void SetCalendarClock(std::function<uint32_t()> clock);

} // namespace SaveHooks
