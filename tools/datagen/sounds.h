#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/data_folder.h"

// The voice folders' sounds as the generator synthesises them: every row of the sound tables a
// tone or chord loop whose pitch tells the row, so a listener (or a test) knows which one plays.
namespace Datagen {

// "Voice/" + rival + "/" + language for every language the game tries.
std::vector<std::string> VoiceFolders();

struct SynthesisedSound {
    uint16_t bits = 16;           // 8 for the few kept as unsigned 8-bit PCM
    std::vector<int16_t> samples; // mono, at kSoundRate
};
inline constexpr uint32_t kSoundRate = 22050;

// Row n of the internal table, and row n of the music table.
SynthesisedSound InternalSound(int row);
SynthesisedSound MusicPiece(int row);
// The PCM bytes a decoder hands out for the sound, as the file stores them.
std::string SoundPcm(const SynthesisedSound& sound);

// The voice folders alone (the sounds area also writes the movie). 0, or 2 on a failed write.
int WriteVoiceFolders(CDataFolder& folder);

// Every sound of every voice folder opens through the game's audio readers as plain PCM of the
// generator's rate and decodes to exactly its synthesis, and "test.avi" opens through the movie
// player with its size, sound and length and shows a frame. Run inside the data folder. 0 all
// good; else 2 with the first failure in `error`.
int CheckSounds(std::string& error);

} // namespace Datagen
