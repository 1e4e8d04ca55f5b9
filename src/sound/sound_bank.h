#pragma once
#include <cstdint>

#include "sound/sound_rows.h"

class CSound;
class CMusicChannel;

// A sound as callers name it: 0x10000000 + row for an effect or voice line, 0x20000000 + row
// for a music piece; anything else is ignored.
using SoundHandle = uint32_t;

// The one entry point through which the game makes sound: effects and voice lines loaded whole
// at start, music streamed one piece at a time, a 16-step master volume, a music on/off level
// and fades counted in frames. Main thread only.
namespace SoundBank {

// One row of a sound table; a row with a null name ends the table.
struct SoundTableRow {
    const char* name;
    uint32_t loop;   // 1 = loop
    uint32_t group;  // 1 effects and voices, 2 music
    uint32_t volume; // 0..127
};

inline constexpr uint32_t kGroupEffects = 1;
inline constexpr uint32_t kGroupMusic = 2;
inline constexpr SoundHandle kInternalBase = 0x10000000;
inline constexpr SoundHandle kStreamBase = 0x20000000;
inline constexpr uint32_t kInternalTag = 0x57331001;
inline constexpr uint32_t kStreamTag = 0x57331002;

extern const SoundTableRow InternalSoundTable[111]; // 110 rows and the end
extern const SoundTableRow StreamSoundTable[15];    // 14 rows and the end
extern const int32_t VolumeCurve[16];

// Level 0..127 as an attenuation in hundredths of a decibel (0 -> -10000, 127 -> 0); values
// outside 0..127 give 0.
int32_t VolumeToHundredthsDb(int32_t level);

// What keeps the effect and voice rows (the UI toolkit's sound list); set before Init.
void SetRowsMaker(SoundRowsMaker maker);
// Opens both banks on the voice folder (its "Internal/" and "Stream/" folders). False when
// already open, for a null folder, without a sound device, without a rows maker, or when a bank
// fails to open (an internal file missing or not a readable RIFF file); everything is then shut
// again.
bool Init(const char* folder);
// Always true; safe when not open.
bool Shutdown();
// The per-frame step: restart guards, fades, the music switch. False when not open.
bool Update();
// Music level 127 or 0 (effects go on playing), applied at once.
bool SetMusicEnabled(bool enabled);
// Both masters from the volume curve; false for a step outside 0..15.
bool SetVolumeLevel(int step);
// Internal handle: plays the row (non-zero when started). Stream handle: switches the music,
// the current piece fading over `fadeFrames` (at least 5) frames (non-zero when accepted).
// Anything else, or a closed bank: 0.
int Play(SoundHandle handle, int fadeFrames);
bool FadeOutEffects(int frames);
bool FadeOutMusic(int frames);
// True when the sound is not playing (and for every handle of a closed bank); false for an
// invalid index or a handle of neither kind.
bool IsFinished(SoundHandle handle);
// An internal row's duration in ms (0 for an invalid index); -1 when not open or for any other handle.
int32_t GetDurationMs(SoundHandle handle);

// What the bank holds now, for the shell's checks and the tests.
bool IsOpen();
CSound* InternalSound(int row);
CMusicChannel* CurrentMusic();
SoundHandle CurrentMusicHandle();
SoundHandle PendingMusicHandle();

} // namespace SoundBank
