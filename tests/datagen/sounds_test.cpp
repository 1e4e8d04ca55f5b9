// The generated voice folders and movie: every row of the sound tables decodes to its synthesis
// through the game's readers (MPEG audio to its length and pitch), a damaged file is caught by
// name, the bank plays every row on the mixer, the pitch tells the rows apart, and the movie
// opens as it was written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "datagen/content.h"
#include "datagen/sounds.h"
#include "fs/path.h"
#include "platform/headless/headless_sound.h"
#include "sound/audio_decoder.h"
#include "sound/reader_factory.h"
#include "sound/sound_bank.h"
#include "support/open_sound_bank.h"
#include "support/temp_dir.h"
#include "writers/sound_writers.h"

namespace {

namespace fs = std::filesystem;
using Datagen::SoundForm;

// The sounds area written once into a temporary folder, which is the working and base folder
// of each test as the data folder is for the game and the check. A test that damages a file
// puts it back.
class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TestSupport::TempDir;
        Datagen::CDataFolder folder(dir_->Path(), false);
        EXPECT_EQ(Datagen::WriteSounds(folder, {}), 0) << folder.Error();
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    GeneratedSounds() : oldWorking_(fs::current_path()), oldBase_(BaseDir::Get())
    {
        fs::current_path(dir_->Path());
        BaseDir::Set(dir_->Path() + "/");
    }
    ~GeneratedSounds() override
    {
        SoundBank::Shutdown();
        BaseDir::Set(oldBase_);
        fs::current_path(oldWorking_);
    }

    static TestSupport::TempDir* dir_;
    fs::path oldWorking_;
    String oldBase_;
};
TestSupport::TempDir* GeneratedSounds::dir_ = nullptr;

constexpr const char* kVoice = "Voice/Dunri/Japanese/";

int SignChanges(const std::vector<int16_t>& samples, std::size_t stride = 1)
{
    int n = 0;
    for (std::size_t i = stride; i < samples.size(); i += stride)
        n += (samples[i - stride] < 0) != (samples[i] < 0);
    return n;
}

std::vector<int16_t> DecodeAll(IAudioDecoder& decoder)
{
    std::vector<int16_t> samples;
    int16_t chunk[4096];
    while (samples.size() < (1u << 22)) {
        const uint32_t read = decoder.Read(chunk, sizeof chunk);
        if (read == 0)
            break;
        samples.insert(samples.end(), chunk, chunk + read / 2);
    }
    return samples;
}

uint16_t FormatTag(const std::string& file)
{
    return static_cast<uint16_t>(uint8_t(file[20]) | uint8_t(file[21]) << 8);
}

TEST_F(GeneratedSounds, EveryFileDecodesToItsSynthesis)
{
    std::string error;
    EXPECT_EQ(Datagen::CheckSounds(error), 0) << error;
    EXPECT_TRUE(fs::exists("Voice/Dunri/Spanish/dummy.txt"));
    EXPECT_GT(fs::file_size("test.avi"), 0u);
}

// Each form the decoders take lies in the folder as that form, so each decoder runs.
TEST_F(GeneratedSounds, EachFormLiesInItsFile)
{
    struct Case {
        const char* file;
        SoundForm form;
    };
    const Case cases[] = {{"Internal/cursor.wav", SoundForm::Pcm16},     {"Internal/ombrix_b.wav", SoundForm::Pcm8},
                          {"Internal/ikenie.wav", SoundForm::ImaAdpcm},  {"Internal/chain.wav", SoundForm::MuLaw},
                          {"Internal/turn_change.wav", SoundForm::ALaw}, {"Internal/Dunri_09.wav", SoundForm::MsAdpcm},
                          {"Stream/m_kaban.wav", SoundForm::Mpeg},       {"Stream/m_duel1.wav", SoundForm::MpegInWave},
                          {"Stream/m_win.wav", SoundForm::TaggedMpeg},   {"Stream/m_sum.wav", SoundForm::ImaAdpcm},
                          {"Stream/m_lose.wav", SoundForm::MsAdpcm}};
    std::set<SoundForm> seen;
    for (const Case& c : cases) {
        const std::string file = TestSupport::ReadFile(std::string(kVoice) + c.file);
        ASSERT_GT(file.size(), 128u) << c.file;
        seen.insert(c.form);
        const bool riff = file.compare(0, 4, "RIFF") == 0;
        switch (c.form) {
        case SoundForm::Pcm16:
        case SoundForm::Pcm8:
            EXPECT_TRUE(riff && FormatTag(file) == 1 && file[34] == (c.form == SoundForm::Pcm8 ? 8 : 16)) << c.file;
            break;
        case SoundForm::ImaAdpcm: EXPECT_TRUE(riff && FormatTag(file) == 0x11) << c.file; break;
        case SoundForm::MsAdpcm: EXPECT_TRUE(riff && FormatTag(file) == 2) << c.file; break;
        case SoundForm::MuLaw: EXPECT_TRUE(riff && FormatTag(file) == 7) << c.file; break;
        case SoundForm::ALaw: EXPECT_TRUE(riff && FormatTag(file) == 6) << c.file; break;
        case SoundForm::MpegInWave: EXPECT_TRUE(riff && FormatTag(file) == 0x55) << c.file; break;
        case SoundForm::Mpeg:
            EXPECT_TRUE(uint8_t(file[0]) == 0xFF && (uint8_t(file[1]) & 0xE0) == 0xE0) << c.file;
            break;
        case SoundForm::TaggedMpeg:
            EXPECT_TRUE(file.compare(0, 3, "ID3") == 0 && file.compare(file.size() - 128, 3, "TAG") == 0) << c.file;
            break;
        }
    }
    EXPECT_EQ(seen.size(), 9u) << "every form";
}

// A file replaced by one of the same form but other content is named by the check: a
// neighbour's sound, ADPCM, A-law and mu-law of the next row (or one sample off), MPEG audio a
// semitone higher, and the
// piece as MPEG audio cut short, silent, a second longer, or with each chord detuned by a
// semitone as loud as itself.
TEST_F(GeneratedSounds, ADamagedFileIsCaughtByName)
{
    const auto piece = [](int row, SoundForm form) {
        Datagen::SynthesisedSound sound = Datagen::MusicPiece(row);
        sound.form = form;
        return Datagen::SoundFile(sound);
    };
    // A row's file in its own form, of changed samples.
    const auto changed = [](Datagen::SynthesisedSound sound, auto change) {
        change(sound.samples);
        return Datagen::SoundFile(sound);
    };
    // m_kaban.wav (row 3) as MPEG audio, turn_change.wav (row 5) as A-law.
    const auto kabanWith = [&](auto change) { return changed(Datagen::MusicPiece(3), change); };
    const auto alawWith = [&](auto change) { return changed(Datagen::InternalSound(5), change); };
    const std::vector<int16_t> higher = Datagen::MusicPiece(4).samples;
    const std::string kaban = TestSupport::ReadFile(std::string(kVoice) + "Stream/m_kaban.wav");
    struct Case {
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"Internal/decide.wav", TestSupport::ReadFile(std::string(kVoice) + "Internal/cursor.wav")},
        {"Internal/ikenie.wav", Writers::ImaAdpcmWave(1, Datagen::kSoundRate, Datagen::InternalSound(13).samples)},
        {"Internal/chain.wav", Writers::MuLawWave(1, Datagen::kSoundRate, Datagen::InternalSound(31).samples)},
        {"Internal/turn_change.wav", Writers::ALawWave(1, Datagen::kSoundRate, Datagen::InternalSound(6).samples)},
        {"Internal/turn_change.wav",
         alawWith([](std::vector<int16_t>& s) { s[s.size() / 2] = static_cast<int16_t>(s[s.size() / 2] + 2000); })},
        {"Internal/Dunri_09.wav", Writers::MsAdpcmWave(1, Datagen::kSoundRate, Datagen::InternalSound(46).samples)},
        {"Stream/m_lose.wav", piece(11, SoundForm::MsAdpcm)},
        {"Stream/m_duel1.wav", piece(7, SoundForm::MpegInWave)},
        {"Stream/m_kaban.wav", kaban.substr(0, kaban.size() / 2)},
        {"Stream/m_kaban.wav", kabanWith([](std::vector<int16_t>& s) { std::fill(s.begin(), s.end(), 0); })},
        {"Stream/m_kaban.wav", kabanWith([](std::vector<int16_t>& s) { s.resize(s.size() + Datagen::kSoundRate); })},
        {"Stream/m_kaban.wav", kabanWith([&](std::vector<int16_t>& s) {
             for (std::size_t i = 0; i < s.size(); ++i)
                 s[i] = static_cast<int16_t>(s[i] + higher[i]);
         })},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = std::string(kVoice) + cases[i].file;
        const std::string original = TestSupport::ReadFile(path);
        ASSERT_NE(cases[i].bytes, original) << "case " << i;
        TestSupport::WriteFile(path, cases[i].bytes);
        std::string error;
        EXPECT_EQ(Datagen::CheckSounds(error), 2) << "case " << i;
        EXPECT_NE(error.find(path), std::string::npos) << "case " << i << ": " << error;
        TestSupport::WriteFile(path, original);
    }
}

TEST_F(GeneratedSounds, AMovieCutShortIsCaught)
{
    const std::string whole = TestSupport::ReadFile("test.avi");
    TestSupport::WriteFile("test.avi", whole.substr(0, whole.size() / 2));
    std::string error;
    EXPECT_EQ(Datagen::CheckSounds(error), 2);
    EXPECT_NE(error.find("test.avi"), std::string::npos) << error;
    TestSupport::WriteFile("test.avi", whole);
}

// The decoded MPEG piece holds its own chords and not those of the rows a semitone either side.
TEST_F(GeneratedSounds, MpegPitchTellsTheNeighbouringRowsApart)
{
    for (const char* file : {"Stream/m_kaban.wav", "Stream/m_duel1.wav", "Stream/m_win.wav"}) {
        AudioDecoderPtr decoder = CAudioReaderFactory::Default()->Open(std::string(kVoice) + file);
        ASSERT_NE(decoder, nullptr) << file;
        const std::vector<int16_t> decoded = DecodeAll(*decoder);
        int row = 0;
        while (std::string("Stream/") + SoundBank::StreamSoundTable[row].name != file)
            ++row;
        std::string why;
        EXPECT_TRUE(Datagen::PlaysTheTones(decoded, Datagen::MusicPiece(row), why)) << file << ": " << why;
        EXPECT_FALSE(Datagen::PlaysTheTones(decoded, Datagen::MusicPiece(row - 1), why)) << file;
        EXPECT_FALSE(Datagen::PlaysTheTones(decoded, Datagen::MusicPiece(row + 1), why)) << file;
    }
}

// The left channel of the mixer's output, and its sign changes per second.
double CrossingsPerSecond(const std::vector<int16_t>& stereo, uint32_t rate)
{
    return SignChanges(stereo, 2) * static_cast<double>(rate) / static_cast<double>(stereo.size() / 2);
}

int Loud(const std::vector<int16_t>& samples)
{
    int loud = 0;
    for (int16_t sample : samples)
        loud += sample > 1000 || sample < -1000;
    return loud;
}

// The bank opens on every folder; on one, every row plays on its own through the mixer, loud
// and at the pitch of its synthesis (music over its first chord).
TEST_F(GeneratedSounds, TheBankPlaysEveryRowOnTheMixer)
{
    for (const std::string& voice : Datagen::VoiceFolders()) {
        ASSERT_TRUE(TestSupport::OpenSoundBank(voice + "/")) << voice;
        for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row)
            EXPECT_GT(SoundBank::GetDurationMs(SoundBank::kInternalBase + row), 100) << voice << " row " << row;
        SoundBank::Shutdown();
    }
    ASSERT_TRUE(TestSupport::OpenSoundBank("Voice/Dunri/English/"));
    Platform::CHeadlessSoundDevice* device = Platform::CHeadlessSoundDevice::Live();
    ASSERT_NE(device, nullptr);
    const uint32_t rate = device->OutputRate();
    for (int row = 0; SoundBank::InternalSoundTable[row].name; ++row) {
        const SoundHandle handle = SoundBank::kInternalBase + row;
        ASSERT_NE(SoundBank::Play(handle, 0), 0) << "row " << row;
        device->ClearOutput();
        for (int frame = 0; frame < 15 && !SoundBank::IsFinished(handle); ++frame)
            device->Render(rate / 30);
        EXPECT_TRUE(SoundBank::IsFinished(handle)) << "row " << row;
        const Datagen::SynthesisedSound sound = Datagen::InternalSound(row);
        const double expected = SignChanges(sound.samples) * double{Datagen::kSoundRate} / sound.samples.size();
        const std::vector<int16_t> heard(device->Output().begin(),
                                         device->Output().begin() +
                                             2 * (sound.samples.size() * rate / Datagen::kSoundRate));
        EXPECT_GT(Loud(heard), static_cast<int>(heard.size() / 2)) << "row " << row;
        EXPECT_NEAR(CrossingsPerSecond(heard, rate), expected, expected * 0.05) << "row " << row;
        ASSERT_TRUE(SoundBank::Update());
    }
    for (int row = 0; SoundBank::StreamSoundTable[row].name; ++row) {
        const SoundHandle handle = SoundBank::kStreamBase + row;
        ASSERT_NE(SoundBank::Play(handle, 0), 0) << "music " << row;
        for (int frame = 0; frame < 8 && SoundBank::CurrentMusicHandle() != handle; ++frame) {
            ASSERT_TRUE(SoundBank::Update());
            device->Render(rate / 30);
        }
        ASSERT_EQ(SoundBank::CurrentMusicHandle(), handle) << "music " << row;
        // From 0.05 s on, past the delay MPEG audio puts before the piece, and within its first
        // chord.
        device->ClearOutput();
        device->Render(rate / 20);
        device->ClearOutput();
        device->Render(rate / 5);
        const Datagen::SynthesisedSound piece = Datagen::MusicPiece(row);
        const std::vector<int16_t> chord(piece.samples.begin() + Datagen::kSoundRate / 10,
                                         piece.samples.begin() + Datagen::kSoundRate * 3 / 10);
        const double expected = SignChanges(chord) * 5.0;
        EXPECT_GT(Loud(device->Output()), static_cast<int>(device->Output().size() / 2)) << "music " << row;
        EXPECT_NEAR(CrossingsPerSecond(device->Output(), rate), expected, expected * 0.1) << "music " << row;
    }
}

// An octave of rows apart the pitch doubles: effects step a quarter tone, voice lines (chirps
// of their own range) an eighth, music roots a semitone.
TEST(SynthesisedSounds, PitchTellsTheRow)
{
    struct Case {
        Datagen::SynthesisedSound low, high;
        const char* what;
    };
    const Case cases[] = {{Datagen::InternalSound(0), Datagen::InternalSound(24), "effects"},
                          {Datagen::InternalSound(40), Datagen::InternalSound(88), "voice lines"},
                          {Datagen::MusicPiece(1), Datagen::MusicPiece(13), "music"}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.low.samples.size(), c.high.samples.size()) << c.what;
        const double ratio = static_cast<double>(SignChanges(c.high.samples)) / SignChanges(c.low.samples);
        EXPECT_NEAR(ratio, 2.0, 0.1) << c.what;
    }
}

// What the writers say a decoder makes of their ADPCM, A-law and mu-law is what the game's
// decoders make of it, sample for sample, in both channel counts and for blocks of two sizes;
// a file cut inside a block decodes that block whole.
TEST(SoundWriters, CompressedFormsDecodeToWhatTheWritersSay)
{
    TestSupport::TempDir dir;
    const String oldBase = BaseDir::Get();
    BaseDir::Set(dir.Path() + "/");
    enum class Codec { Ima, Ms, MuLaw, ALaw };
    struct Case {
        const char* name;
        Codec codec;
        uint16_t channels;
        uint16_t blockAlign; // ADPCM only
    };
    const Case cases[] = {{"ima_mono.wav", Codec::Ima, 1, 512},   {"ima_stereo.wav", Codec::Ima, 2, 512},
                          {"ima_small.wav", Codec::Ima, 2, 256},  {"ms_mono.wav", Codec::Ms, 1, 512},
                          {"ms_stereo.wav", Codec::Ms, 2, 512},   {"ms_small.wav", Codec::Ms, 2, 256},
                          {"ms_odd.wav", Codec::Ms, 1, 130},      {"mulaw_stereo.wav", Codec::MuLaw, 2, 0},
                          {"alaw_stereo.wav", Codec::ALaw, 2, 0}, {"alaw_mono.wav", Codec::ALaw, 1, 0}};
    for (const Case& c : cases) {
        std::vector<int16_t> samples = Writers::ToneSamples(22050, c.channels, 523.0, 0.7, 3000);
        for (std::size_t i = 1; i < samples.size(); i += 2)
            samples[i] = static_cast<int16_t>(samples[i] / 3 - 2000); // the channels apart
        // Full scale both ways and silence, where companding and prediction meet their ends.
        samples[600] = 32767;
        samples[602] = -32768;
        samples[604] = 0;
        std::string file;
        std::vector<int16_t> expected;
        uint32_t perBlock = 1;
        switch (c.codec) {
        case Codec::Ima:
            file = Writers::ImaAdpcmWave(c.channels, 22050, samples, c.blockAlign);
            expected = Writers::ImaAdpcmDecoded(c.channels, samples, c.blockAlign);
            perBlock = Writers::ImaAdpcmBlockFrames(c.channels, c.blockAlign);
            break;
        case Codec::Ms:
            file = Writers::MsAdpcmWave(c.channels, 22050, samples, c.blockAlign);
            expected = Writers::MsAdpcmDecoded(c.channels, samples, c.blockAlign);
            perBlock = Writers::MsAdpcmBlockFrames(c.channels, c.blockAlign);
            break;
        case Codec::MuLaw:
            file = Writers::MuLawWave(c.channels, 22050, samples);
            expected = Writers::MuLawDecoded(samples);
            break;
        case Codec::ALaw:
            file = Writers::ALawWave(c.channels, 22050, samples);
            expected = Writers::ALawDecoded(samples);
            break;
        }
        TestSupport::WriteFile(dir.File(c.name), file);
        EXPECT_EQ(expected.size(), (3000 + perBlock - 1) / perBlock * perBlock * c.channels) << c.name;
        CAcmDecoder acm;
        ASSERT_TRUE(acm.Open(dir.File(c.name))) << c.name;
        AudioDecoderPtr chosen = CAudioReaderFactory::Default()->Open(dir.File(c.name));
        ASSERT_NE(chosen, nullptr) << c.name;
        EXPECT_EQ(DecodeAll(acm), expected) << c.name;
        EXPECT_EQ(DecodeAll(*chosen), expected) << c.name;
    }
    BaseDir::Set(oldBase);
}

// The companding and prediction keep the tone: what is lost is a small part of its power (the
// writers' decoded values are held against the game's decoders above).
TEST(SoundWriters, CompressedFormsKeepTheTone)
{
    const std::vector<int16_t> tone = Writers::ToneSamples(22050, 1, 440.0, 0.6, 4000);
    struct Case {
        const char* what;
        std::vector<int16_t> decoded;
        double lossBelow; // of the tone's power
    };
    const Case cases[] = {{"ima", Writers::ImaAdpcmDecoded(1, tone), 0.01},
                          {"ms", Writers::MsAdpcmDecoded(1, tone), 0.001},
                          {"mu-law", Writers::MuLawDecoded(tone), 0.001},
                          {"a-law", Writers::ALawDecoded(tone), 0.001}};
    double power = 0;
    for (int16_t s : tone)
        power += static_cast<double>(s) * s;
    for (const Case& c : cases) {
        ASSERT_GE(c.decoded.size(), tone.size()) << c.what;
        double loss = 0;
        for (std::size_t i = 0; i < tone.size(); ++i)
            loss += std::pow(static_cast<double>(c.decoded[i]) - tone[i], 2);
        EXPECT_LT(loss, power * c.lossBelow) << c.what;
        EXPECT_GT(loss, 0) << c.what << " is lossy";
    }
}

} // namespace
