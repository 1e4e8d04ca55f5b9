#pragma once

// The topic of the duel help overlay: why the local player's last attempt was refused, or
// what the rules wait for. It lives outside the duel state, because it only informs the
// screen and must never make two runs of one duel differ.
namespace DuelHelp {

inline constexpr int kNoTopic = -1;
inline constexpr int kTopicNoTributes = 0;
inline constexpr int kTopicNotArmed = 1;
inline constexpr int kTopicPositionChanged = 3;
inline constexpr int kTopicActivation = 4;
inline constexpr int kTopicPickPlace = 9;
inline constexpr int kTopicNoSummonRoom = 11;
inline constexpr int kTopicNegated = 16;
inline constexpr int kTopicSummonForbidden = 17;
inline constexpr int kTopicPositionLocked = 18;
inline constexpr int kTopicCannotAttack = 19;
inline constexpr int kTopicRestricted = 20;
inline constexpr int kTopicNotInBattle = 21;
inline constexpr int kTopicWrongTiming = 22;
inline constexpr int kTopicLifeCost = 23;

// Sets the current topic (kNoTopic for none); returns it.
int SetTopic(int topic);
// The current topic; the overlay reads it and clears it once per frame.
int Topic();

} // namespace DuelHelp
