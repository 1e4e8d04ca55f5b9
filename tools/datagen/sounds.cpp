#include "datagen/sounds.h"

#include <cmath>
#include <filesystem>
#include <iterator>
#include <numbers>
#include <utility>

#include "datagen/content.h"
#include "sound/audio_decoder.h"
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

// The rows kept in the other forms the decoders convert: one of each kind among the effects
// and voice lines, and among the music pieces a looping and an ending piece as plain MPEG audio
// (the ending one between tags), one in a WAVE file and one in each kind of ADPCM.
struct FormRow {
    int row;
    SoundForm form;
};
constexpr FormRow kInternalForms[] = {
    {5, SoundForm::ALaw}, {12, SoundForm::ImaAdpcm}, {30, SoundForm::MuLaw}, {45, SoundForm::MsAdpcm}};
constexpr FormRow kMusicForms[] = {{3, SoundForm::Mpeg},
                                   {6, SoundForm::MpegInWave},
                                   {9, SoundForm::TaggedMpeg},
                                   {10, SoundForm::MsAdpcm},
                                   {12, SoundForm::ImaAdpcm}};
// Plenty for chords of a few hundred hertz in mono at 22050 Hz.
constexpr uint32_t kMpegKbps = 64;

constexpr double kLevel = 0.4;
constexpr uint32_t kEffectFrames = kSoundRate * 12 / 100; // 0.12 s
constexpr uint32_t kVoiceFrames = kSoundRate / 5;         // 0.2 s
constexpr uint32_t kChordFrames = kSoundRate * 2 / 5;     // 0.4 s a chord
// Ramps at both ends, so no sound starts or stops with a click.
constexpr uint32_t kRampFrames = kSoundRate / 200;

// Frames of delay an MPEG coder puts before the sound (the encoder's and the decoder's), with
// a margin, and the room its last frames may add after it.
constexpr uint32_t kMpegDelayFrames = 1800;
constexpr uint32_t kMpegTailFrames = kMpegDelayFrames + 2 * 576;
// A tone this much stronger than the same tone a semitone off is the one playing.
constexpr double kPitchMargin = 8.0;
// Decoded output far beyond any sound here means a decoder that does not end.
constexpr std::size_t kDecodedLimit = std::size_t{1} << 22;

double Semitones(double base, double steps) { return base * std::pow(2.0, steps / 12.0); }

// Envelope value of frame i of n: a linear ramp in and out.
double Envelope(uint32_t i, uint32_t n)
{
    const uint32_t fromEdge = std::min(i, n - 1 - i);
    return fromEdge >= kRampFrames ? 1.0 : static_cast<double>(fromEdge) / kRampFrames;
}

// A sum of sines (each an equal share of the level) over the span, ramped at both ends; the
// span's glide bends the pitch over its length, which makes a voice line a chirp.
void AddTones(SynthesisedSound& sound, const ToneSpan& span)
{
    const uint32_t n = span.frames;
    std::vector<double> phase(span.hz.size(), 0.0);
    for (uint32_t i = 0; i < n; ++i) {
        const double bend = std::pow(2.0, span.glide * i / n / 12.0);
        double v = 0;
        for (std::size_t t = 0; t < span.hz.size(); ++t) {
            v += std::sin(phase[t]);
            phase[t] += 2 * std::numbers::pi * span.hz[t] * bend / kSoundRate;
        }
        v *= kLevel * Envelope(i, n) / static_cast<double>(span.hz.size());
        sound.samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0)));
    }
    sound.spans.push_back(span);
}

template <std::size_t N>
SoundForm FormOf(int row, const FormRow (&forms)[N])
{
    for (const FormRow& form : forms)
        if (form.row == row)
            return form.form;
    return row % kEightBitEvery == kEightBitEvery - 1 ? SoundForm::Pcm8 : SoundForm::Pcm16;
}

// The music table's row names a piece; its chords step up from a root the row sets.
std::vector<double> Chord(double root, int chord)
{
    constexpr int kProgression[4] = {0, 5, 7, 3};
    const double base = Semitones(root, kProgression[chord]);
    return {base, Semitones(base, 4), Semitones(base, 7)};
}

// 8-bit files keep only the high byte: the synthesis is cut the same way, so the decoded
// bytes are still the synthesis exactly.
std::string EightBitPcm(const std::vector<int16_t>& samples) { return Writers::PcmBytes(samples, 8); }
std::string SixteenBitPcm(const std::vector<int16_t>& samples) { return Writers::PcmBytes(samples, 16); }

Writers::Mp3Spec MpegSpec(const SynthesisedSound& sound)
{
    Writers::Mp3Spec spec;
    spec.rate = kSoundRate;
    spec.channels = 1;
    spec.kbps = kMpegKbps;
    spec.samples = sound.samples;
    if (sound.form == SoundForm::TaggedMpeg) {
        spec.id3v2Version = 4;
        spec.id3v2Footer = true;
        spec.id3v1 = true;
    }
    return spec;
}

// The power of one frequency over samples [from, to) (Goertzel's recurrence).
double PowerAt(const std::vector<int16_t>& samples, std::size_t from, std::size_t to, double hz)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kSoundRate);
    double previous = 0, before = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double current = samples[i] + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    return previous * previous + before * before - coefficient * previous * before;
}

// One row's file below a voice folder, the same in every voice folder.
struct VoiceFile {
    std::string path;
    SynthesisedSound sound;
};

// Every row of both tables, synthesised once for all the voice folders.
std::vector<VoiceFile> VoiceFiles()
{
    std::vector<VoiceFile> files;
    for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row)
        files.push_back({std::string("/Internal/") + SoundBank::InternalSoundTable[row].name, InternalSound(row)});
    for (int row = 0; SoundBank::StreamSoundTable[row].name; ++row)
        files.push_back({std::string("/Stream/") + SoundBank::StreamSoundTable[row].name, MusicPiece(row)});
    return files;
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

std::string DecodeAll(IAudioDecoder& decoder)
{
    std::string decoded;
    char chunk[16384];
    while (decoded.size() < kDecodedLimit) {
        const uint32_t read = decoder.Read(chunk, sizeof chunk);
        if (read == 0 || read > sizeof chunk)
            break;
        decoded.append(chunk, read);
    }
    return decoded;
}

std::vector<int16_t> Samples16(const std::string& pcm)
{
    std::vector<int16_t> samples(pcm.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(pcm[2 * i]) | static_cast<uint8_t>(pcm[2 * i + 1]) << 8);
    return samples;
}

// MPEG audio keeps the length (give or take the coder's delay and last frames) and the pitch.
bool SoundsLike(const std::string& decoded, const SynthesisedSound& sound, std::string& why)
{
    const std::vector<int16_t> samples = Samples16(decoded);
    if (samples.size() < sound.samples.size() || samples.size() > sound.samples.size() + kMpegTailFrames) {
        why =
            std::to_string(samples.size()) + " frames where the synthesis has " + std::to_string(sound.samples.size());
        return false;
    }
    return PlaysTheTones(samples, sound, why);
}

// One decoder's output: plain mono PCM of the generator's rate holding the synthesis.
bool DecodesTo(IAudioDecoder& decoder, const SynthesisedSound& sound, std::string& why)
{
    const Platform::WaveFormat& format = decoder.GetFormat();
    if (format.formatTag != Platform::kWaveFormatPcm || format.channels != 1 || format.samplesPerSec != kSoundRate ||
        format.bitsPerSample != DecodedBits(sound.form)) {
        why = "not mono PCM of the generator's rate and sample width";
        return false;
    }
    const std::string decoded = DecodeAll(decoder);
    if (!DecodesExactly(sound.form))
        return SoundsLike(decoded, sound, why);
    if (decoded != SoundPcm(sound)) {
        why = "does not decode to its synthesis";
        return false;
    }
    return true;
}

// Through the readers the game opens it with; compressed forms also through the compression
// stand-in, which takes them when the file lies in an archive.
int CheckSound(const std::string& path, const SynthesisedSound& sound, std::string& error)
{
    std::string why = "opens through no reader";
    AudioDecoderPtr decoder = CAudioReaderFactory::Default()->Open(path);
    bool good = decoder && DecodesTo(*decoder, sound, why);
    if (good && sound.form != SoundForm::Pcm16 && sound.form != SoundForm::Pcm8) {
        CAcmDecoder acm;
        why = "does not open through the compression stand-in";
        good = acm.Open(path) && DecodesTo(acm, sound, why);
    }
    if (!good)
        error = path + ": " + why;
    return good ? 0 : 2;
}

int CheckVoiceFolder(const std::string& voice, const std::vector<VoiceFile>& files, std::string& error)
{
    for (const VoiceFile& file : files)
        if (int result = CheckSound(voice + file.path, file.sound, error); result != 0)
            return result;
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
    SynthesisedSound sound;
    sound.form = FormOf(row, kInternalForms);
    if (row < kFirstVoiceRow)
        AddTones(sound, {kEffectFrames, {Semitones(220.0, row / 2.0)}, 0});
    else
        AddTones(sound, {kVoiceFrames, {Semitones(220.0, (row - kFirstVoiceRow) / 4.0)}, 5});
    return sound;
}

// Four chords over a root a semitone higher for each row; looping pieces loop on the chords.
SynthesisedSound MusicPiece(int row)
{
    SynthesisedSound sound;
    sound.form = FormOf(row, kMusicForms);
    const double root = Semitones(110.0, row);
    for (int chord = 0; chord < 4; ++chord)
        AddTones(sound, {kChordFrames, Chord(root, chord), 0});
    return sound;
}

std::string SoundFile(const SynthesisedSound& sound)
{
    switch (sound.form) {
    case SoundForm::Pcm8: return Writers::PcmWave(8, 1, kSoundRate, EightBitPcm(sound.samples));
    case SoundForm::ImaAdpcm: return Writers::ImaAdpcmWave(1, kSoundRate, sound.samples);
    case SoundForm::MsAdpcm: return Writers::MsAdpcmWave(1, kSoundRate, sound.samples);
    case SoundForm::MuLaw: return Writers::MuLawWave(1, kSoundRate, sound.samples);
    case SoundForm::ALaw: return Writers::ALawWave(1, kSoundRate, sound.samples);
    case SoundForm::Mpeg:
    case SoundForm::TaggedMpeg: return Writers::Mp3File(MpegSpec(sound));
    case SoundForm::MpegInWave: return Writers::Mp3InWave(MpegSpec(sound));
    case SoundForm::Pcm16: break;
    }
    return Writers::PcmWave(16, 1, kSoundRate, SixteenBitPcm(sound.samples));
}

bool DecodesExactly(SoundForm form)
{
    return form != SoundForm::Mpeg && form != SoundForm::TaggedMpeg && form != SoundForm::MpegInWave;
}

uint16_t DecodedBits(SoundForm form) { return form == SoundForm::Pcm8 ? 8 : 16; }

std::string SoundPcm(const SynthesisedSound& sound)
{
    switch (sound.form) {
    case SoundForm::Pcm8: return EightBitPcm(sound.samples);
    case SoundForm::ImaAdpcm: return SixteenBitPcm(Writers::ImaAdpcmDecoded(1, sound.samples));
    case SoundForm::MsAdpcm: return SixteenBitPcm(Writers::MsAdpcmDecoded(1, sound.samples));
    case SoundForm::MuLaw: return SixteenBitPcm(Writers::MuLawDecoded(sound.samples));
    case SoundForm::ALaw: return SixteenBitPcm(Writers::ALawDecoded(sound.samples));
    default: return SixteenBitPcm(sound.samples);
    }
}

bool PlaysTheTones(const std::vector<int16_t>& decoded, const SynthesisedSound& sound, std::string& why)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < sound.spans.size(); ++i) {
        const ToneSpan& span = sound.spans[i];
        // Past the delay, so that the window lies inside the span in the decoded sound too.
        const std::size_t from = start + kMpegDelayFrames, to = start + span.frames;
        start = to;
        if (from >= to || to > decoded.size() || to > sound.samples.size()) {
            why = "span " + std::to_string(i) + " is cut short";
            return false;
        }
        double wanted = 0, synthesised = 0, below = 0, above = 0;
        for (double hz : span.hz) {
            wanted += PowerAt(decoded, from, to, hz);
            synthesised += PowerAt(sound.samples, from, to, hz);
            below += PowerAt(decoded, from, to, Semitones(hz, -1));
            above += PowerAt(decoded, from, to, Semitones(hz, 1));
        }
        if (wanted < synthesised / 2 || below * kPitchMargin > wanted || above * kPitchMargin > wanted) {
            why = "span " + std::to_string(i) + " does not play its tones";
            return false;
        }
    }
    return true;
}

int WriteVoiceFolders(CDataFolder& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const VoiceFile& file : VoiceFiles()) {
        files.emplace_back(file.path, SoundFile(file.sound));
        if (files.back().second.empty())
            return 2;
    }
    bool ok = true;
    for (const std::string& voice : VoiceFolders()) {
        ok = ok && folder.Put(voice + "/dummy.txt", "voice folder\n");
        for (const auto& [path, bytes] : files)
            ok = ok && folder.Put(voice + path, bytes);
    }
    return ok ? 0 : 2;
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
    const std::vector<VoiceFile> files = VoiceFiles();
    for (const std::string& voice : VoiceFolders())
        if (int result = CheckVoiceFolder(voice, files, error); result != 0)
            return result;
    return CheckTestMovie(error);
}

} // namespace Datagen
