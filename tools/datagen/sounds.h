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

// How a sound lies in its file: most as 16-bit PCM, a few in each other form the game's
// decoders take, so that every decoder runs on the demo data.
enum class SoundForm {
    Pcm16,
    Pcm8,       // unsigned 8-bit PCM
    ImaAdpcm,   // WAVE tag 0x11
    MsAdpcm,    // WAVE tag 2
    MuLaw,      // WAVE tag 7
    ALaw,       // WAVE tag 6
    Mpeg,       // plain MPEG audio Layer III frames
    TaggedMpeg, // the same between an ID3v2 and an ID3v1 tag
    MpegInWave, // Layer III frames in a WAVE file (tag 0x55)
};

// A stretch of the synthesis holding the same tones (a chord of a music piece).
struct ToneSpan {
    uint32_t frames = 0;
    std::vector<double> hz;
    double glide = 0; // semitones added over the span
};

struct SynthesisedSound {
    SoundForm form = SoundForm::Pcm16;
    std::vector<int16_t> samples; // mono, at kSoundRate
    std::vector<ToneSpan> spans;  // what the samples play, in order
};
inline constexpr uint32_t kSoundRate = 22050;

// Row n of the internal table, and row n of the music table.
SynthesisedSound InternalSound(int row);
SynthesisedSound MusicPiece(int row);
// The sound's file as the voice folder holds it.
std::string SoundFile(const SynthesisedSound& sound);
// Whether a decoder gives back exactly SoundPcm (every form but MPEG audio, which only keeps
// the length and the pitch).
bool DecodesExactly(SoundForm form);
// The PCM bytes a decoder hands out for the sound: 8-bit for Pcm8, else 16-bit; for MPEG audio
// the synthesis it approximates.
std::string SoundPcm(const SynthesisedSound& sound);
uint16_t DecodedBits(SoundForm form);
// Decoded mono samples at kSoundRate hold the sound's tones: each span, past the delay an MPEG
// coder adds, is loud at its tones and well quieter a semitone off either side. False with
// the reason in `why`.
bool PlaysTheTones(const std::vector<int16_t>& decoded, const SynthesisedSound& sound, std::string& why);

// The voice folders alone (the sounds area also writes the movie). 0, or 2 on a failed write.
int WriteVoiceFolders(CDataFolder& folder);

// Every sound of every voice folder opens through the game's audio readers as mono PCM of the
// generator's rate and decodes to exactly its synthesis (MPEG audio to its length and pitch);
// the compressed ones decode the same way through the compression stand-in, the decoder of
// packed files. "test.avi" opens through the movie player with its size, sound and length and
// shows a frame. Run inside the data folder. 0 all good; else 2 with the first failure in
// `error`.
int CheckSounds(std::string& error);

} // namespace Datagen
