#include "datagen/sounds.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "datagen/content.h"
#include "sound/movie.h"
#include "sound/reader_factory.h"
#include "sound/sound_bank.h"
#include "writers/files.h"
#include "writers/movie_writer.h"
#include "writers/sound_writers.h"

namespace Datagen {

namespace {

// The rival whose voice folder this edition opens, and the language folders it tries.
constexpr const char* kRival = "Dunri";
constexpr const char* kLanguageFolders[kLanguageCount] = {"Japanese", "English", "German",
                                                          "French",   "Italian", "Spanish"};

// The first row of the rival's voice lines in the internal table.
constexpr int kFirstVoiceRow = 37;
// Every this many rows a sound is kept as 8-bit PCM, so that decoder path runs too.
constexpr int kEightBitEvery = 25;

constexpr double kLevel = 0.4;
constexpr uint32_t kEffectFrames = kSoundRate * 12 / 100; // 0.12 s
constexpr uint32_t kVoiceFrames = kSoundRate / 5;         // 0.2 s
constexpr uint32_t kChordFrames = kSoundRate * 2 / 5;     // 0.4 s a chord
// Ramps at both ends, so no sound starts or stops with a click.
constexpr uint32_t kRampFrames = kSoundRate / 200;

double Semitones(double base, double steps) { return base * std::pow(2.0, steps / 12.0); }

// Envelope value of frame i of n: a linear ramp in and out.
double Envelope(uint32_t i, uint32_t n)
{
    const uint32_t fromEdge = std::min(i, n - 1 - i);
    return fromEdge >= kRampFrames ? 1.0 : static_cast<double>(fromEdge) / kRampFrames;
}

// A sum of sines (each an equal share of the level) over n frames, ramped at both ends;
// `glide` semitones of pitch are added over the length, which makes a voice line a chirp.
void AddTones(std::vector<int16_t>& out, const std::vector<double>& hz, double glide, uint32_t n)
{
    std::vector<double> phase(hz.size(), 0.0);
    for (uint32_t i = 0; i < n; ++i) {
        const double bend = std::pow(2.0, glide * i / n / 12.0);
        double v = 0;
        for (std::size_t t = 0; t < hz.size(); ++t) {
            v += std::sin(phase[t]);
            phase[t] += 2 * std::numbers::pi * hz[t] * bend / kSoundRate;
        }
        v *= kLevel * Envelope(i, n) / static_cast<double>(hz.size());
        out.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
    }
}

// 8-bit files keep only the high byte: the synthesis is cut the same way, so the decoded
// bytes are still the synthesis exactly.
SynthesisedSound Finished(std::vector<int16_t> samples, int row)
{
    SynthesisedSound sound;
    sound.samples = std::move(samples);
    if (row % kEightBitEvery == kEightBitEvery - 1)
        sound.bits = 8;
    return sound;
}

std::string SoundWave(const SynthesisedSound& sound)
{
    return Writers::PcmWave(sound.bits, 1, kSoundRate, SoundPcm(sound));
}

// The music table's row names a piece; its chords step up from a root the row sets.
std::vector<double> Chord(double root, int chord)
{
    constexpr int kProgression[4] = {0, 5, 7, 3};
    const double base = Semitones(root, kProgression[chord]);
    return {base, Semitones(base, 4), Semitones(base, 7)};
}

int WriteVoiceFolder(CDataFolder& folder, const std::string& voice)
{
    bool ok = folder.Put(voice + "/dummy.txt", "voice folder\n");
    for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row)
        ok = ok &&
             folder.Put(voice + "/Internal/" + SoundBank::InternalSoundTable[row].name, SoundWave(InternalSound(row)));
    for (int row = 0; SoundBank::StreamSoundTable[row].name; ++row)
        ok = ok && folder.Put(voice + "/Stream/" + SoundBank::StreamSoundTable[row].name, SoundWave(MusicPiece(row)));
    return ok ? 0 : 2;
}

Writers::MovieSpec TestMovieSpec()
{
    Writers::MovieSpec spec;
    spec.frames = 30; // three seconds at 10 frames a second
    spec.mjpeg = true;
    spec.rate = kSoundRate;
    spec.channels = 1;
    spec.toneHz = 440;
    return spec;
}

// The movie is written by its library to a file; the folder takes it as bytes.
int WriteTestMovie(CDataFolder& folder)
{
    const Writers::MovieSpec spec = TestMovieSpec();
    const std::filesystem::path scratch = std::filesystem::path(folder.Root()) / ".test.avi.part";
    std::filesystem::create_directories(scratch.parent_path());
    const bool written = Writers::WriteMovie(scratch.string(), spec);
    const std::string bytes = written ? Writers::ReadFile(scratch.string()) : std::string();
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    return !bytes.empty() && folder.Put("test.avi", bytes) ? 0 : 2;
}

// One sound through the game's readers: plain mono PCM of the generator's rate holding the
// synthesis exactly.
bool DecodesTo(const std::string& path, const SynthesisedSound& sound)
{
    AudioDecoderPtr decoder = CAudioReaderFactory::Default()->Open(path);
    if (!decoder)
        return false;
    const Platform::WaveFormat& format = decoder->GetFormat();
    if (format.formatTag != Platform::kWaveFormatPcm || format.channels != 1 || format.samplesPerSec != kSoundRate ||
        format.bitsPerSample != sound.bits)
        return false;
    const std::string expected = SoundPcm(sound);
    std::string decoded(expected.size() + 1, '\0');
    const uint32_t read = decoder->Read(decoded.data(), static_cast<uint32_t>(decoded.size()));
    decoded.resize(read);
    return decoded == expected;
}

int CheckVoiceFolder(const std::string& voice, std::string& error)
{
    for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row) {
        const std::string path = voice + "/Internal/" + SoundBank::InternalSoundTable[row].name;
        if (!DecodesTo(path, InternalSound(row))) {
            error = path + " does not decode to its synthesis";
            return 2;
        }
    }
    for (int row = 0; SoundBank::StreamSoundTable[row].name; ++row) {
        const std::string path = voice + "/Stream/" + SoundBank::StreamSoundTable[row].name;
        if (!DecodesTo(path, MusicPiece(row))) {
            error = path + " does not decode to its synthesis";
            return 2;
        }
    }
    return 0;
}

// The movie opens through the movie player with its picture size, sound and length, and
// shows a first frame.
int CheckTestMovie(std::string& error)
{
    const Writers::MovieSpec spec = TestMovieSpec();
    CMoviePlayer player;
    if (player.Load("test.avi") != 0 || !player.IsAudioAvailable() || player.VideoWidth() != spec.width ||
        player.VideoHeight() != spec.height || std::abs(player.GetDuration() - spec.frames * 1000 / spec.fps) > 1) {
        error = "test.avi does not open with its size, sound and length";
        return 2;
    }
    player.Play();
    player.Update();
    if (!player.RenderFrame()) {
        error = "test.avi shows no frame";
        return 2;
    }
    return 0;
}

} // namespace

std::vector<std::string> VoiceFolders()
{
    std::vector<std::string> folders;
    for (const char* language : kLanguageFolders)
        folders.push_back(std::string("Voice/") + kRival + "/" + language);
    return folders;
}

// Effects are short tones a quarter tone apart by row; voice lines rising chirps, so they
// sound apart from the effects.
SynthesisedSound InternalSound(int row)
{
    std::vector<int16_t> samples;
    const double hz = Semitones(220.0, row / 2.0);
    if (row < kFirstVoiceRow)
        AddTones(samples, {hz}, 0, kEffectFrames);
    else
        AddTones(samples, {Semitones(220.0, (row - kFirstVoiceRow) / 4.0)}, 5, kVoiceFrames);
    return Finished(std::move(samples), row);
}

// Four chords over a root a semitone higher for each row; looping pieces loop on the chords.
SynthesisedSound MusicPiece(int row)
{
    std::vector<int16_t> samples;
    const double root = Semitones(110.0, row);
    for (int chord = 0; chord < 4; ++chord)
        AddTones(samples, Chord(root, chord), 0, kChordFrames);
    return Finished(std::move(samples), row);
}

std::string SoundPcm(const SynthesisedSound& sound) { return Writers::PcmBytes(sound.samples, sound.bits); }

int WriteVoiceFolders(CDataFolder& folder)
{
    for (const std::string& voice : VoiceFolders())
        if (int result = WriteVoiceFolder(folder, voice); result != 0)
            return result;
    return 0;
}

// The voice folder of every language the game tries, and the movie.
int WriteSounds(CDataFolder& folder, const Options&)
{
    if (int result = WriteVoiceFolders(folder); result != 0)
        return result;
    return WriteTestMovie(folder);
}

int CheckSounds(std::string& error)
{
    for (const std::string& voice : VoiceFolders())
        if (int result = CheckVoiceFolder(voice, error); result != 0)
            return result;
    return CheckTestMovie(error);
}

} // namespace Datagen
