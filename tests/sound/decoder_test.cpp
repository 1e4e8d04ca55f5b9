#include "sound/media_stream.h"
#include "sound/reader_factory.h"
#include "sound/sound.h"
#include "sound_fixture.h"
#include "support/pack_writer.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <typeinfo>

using namespace SoundTest;
using namespace TestSupport;

namespace {

// Not kRate: a unity build compiles the folder's files as one, where a file-local kRate would
// silently hide SoundTest::kRate in the stream tests after this file.
constexpr uint32_t kFileRate = 22050;

// Interleaved 16-bit samples of a whole decode.
std::vector<int16_t> DecodeAll(IAudioDecoder& decoder, std::size_t cap = 1 << 24)
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(3000);
    while (bytes.size() < cap) {
        uint32_t got = decoder.Read(chunk.data(), static_cast<uint32_t>(chunk.size()));
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

double ChannelRms(const std::vector<int16_t>& s, int channels, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i * channels]) * s[i * channels];
    return std::sqrt(sum / double(to - from));
}

int Crossings(const std::vector<int16_t>& s, int channels, std::size_t from, std::size_t to)
{
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[(i - 1) * channels] < 0) != (s[i * channels] < 0))
            ++n;
    return n;
}

class DecoderTest : public HeadlessSound {
protected:
    DecoderTest()
    {
        BaseDir::Set(dir_.Path() + "/");
        const auto tone = ToneSamples(kFileRate, 1, 1000, 0.5, kFileRate);
        Mp3Spec mp3;
        mp3.rate = kFileRate;
        mp3.channels = 1;
        mp3.kbps = 64;
        mp3.frames = kFileRate;
        files_ = {
            {"pcm.wav", ToneWave(16, 1, kFileRate, 1000, 0.5, kFileRate)},
            {"ima.wav", ImaAdpcmWave(1, kFileRate, tone)},
            {"mulaw.wav", MuLawWave(1, kFileRate, tone)},
            {"mp3wave.wav", Mp3InWave(mp3)},
            {"tone.mp3", Mp3File(mp3)},
            {"noise.bin", std::string(5000, '\x17')},
        };
        std::vector<PackMemberSpec> members;
        for (const auto& [name, bytes] : files_) {
            WriteFile(dir_.File("disk/" + name), bytes);
            members.push_back({name, bytes});
        }
        WriteFile(dir_.File("pack.dat"), PackImage(members));
    }
    ~DecoderTest() override
    {
        MediaStream::InstallCreator({});
        for (const char* p : {AUDIO_PLUGIN_FULL, AUDIO_PLUGIN_NOEXPORT, AUDIO_PLUGIN_NULLOBJECT, "missing_plugin.so"})
            factory_.RemovePlugin(p);
    }
    static void NoStreaming()
    {
        MediaStream::InstallCreator([] { return std::unique_ptr<IMediaStream>(); });
    }

    TempDir dir_;
    std::vector<std::pair<std::string, std::string>> files_;
    CAudioReaderFactory factory_;
};

enum class Kind { None, Wave, Streaming, Acm, Plugin };

Kind KindOf(const AudioDecoderPtr& d)
{
    if (!d)
        return Kind::None;
    if (dynamic_cast<CWaveDecoder*>(d.get()))
        return Kind::Wave;
    if (dynamic_cast<CDirectShowAudioDecoder*>(d.get()))
        return Kind::Streaming;
    if (dynamic_cast<CAcmDecoder*>(d.get()))
        return Kind::Acm;
    return Kind::Plugin;
}

TEST_F(DecoderTest, FactoryOrder)
{
    struct Case {
        const char* name;
        Kind withStreaming;
        Kind withoutStreaming;
    };
    const Case cases[] = {
        {"disk\\pcm.wav", Kind::Wave, Kind::Wave},       {"disk\\ima.wav", Kind::Streaming, Kind::Acm},
        {"disk\\mulaw.wav", Kind::Streaming, Kind::Acm}, {"disk\\mp3wave.wav", Kind::Streaming, Kind::Acm},
        {"disk\\tone.mp3", Kind::Streaming, Kind::Acm},  {"disk\\noise.bin", Kind::None, Kind::None},
        {"disk\\missing.wav", Kind::None, Kind::None},   {"pack\\pcm.wav", Kind::Wave, Kind::Wave},
        {"pack\\ima.wav", Kind::Acm, Kind::Acm},         {"pack\\mp3wave.wav", Kind::Acm, Kind::Acm},
        {"pack\\tone.mp3", Kind::None, Kind::None},
    };
    for (bool streaming : {true, false}) {
        if (!streaming)
            NoStreaming();
        for (const Case& c : cases)
            EXPECT_EQ(KindOf(factory_.Open(c.name)), streaming ? c.withStreaming : c.withoutStreaming)
                << c.name << (streaming ? " with streaming" : " without streaming");
    }
}

TEST_F(DecoderTest, PluginsComeFirstAndBrokenOnesAreSkipped)
{
    WriteFile(dir_.File("disk/pcm.plug"), files_[0].second);
    EXPECT_EQ(KindOf(factory_.Open("disk\\pcm.plug")), Kind::Wave);
    for (const char* broken : {AUDIO_PLUGIN_NOEXPORT, AUDIO_PLUGIN_NULLOBJECT, "missing_plugin.so"})
        factory_.AddPlugin(broken);
    EXPECT_EQ(KindOf(factory_.Open("disk\\pcm.plug")), Kind::Wave);
    factory_.AddPlugin(AUDIO_PLUGIN_FULL);
    AudioDecoderPtr decoder = factory_.Open("disk\\pcm.plug");
    ASSERT_EQ(KindOf(decoder), Kind::Plugin);
    EXPECT_EQ(decoder->GetSize(), 8000u);
    EXPECT_EQ(decoder->GetDurationMs(), 1000u);
    // A name the plug-in does not take goes on to the built-in decoders.
    EXPECT_EQ(KindOf(factory_.Open("disk\\pcm.wav")), Kind::Wave);
    decoder.reset();
    factory_.RemovePlugin(AUDIO_PLUGIN_FULL);
    EXPECT_EQ(KindOf(factory_.Open("disk\\pcm.plug")), Kind::Wave);
}

TEST_F(DecoderTest, EveryPathDecodesTheTone)
{
    struct Case {
        const char* name;
        bool streaming;
        Kind kind;
        double rmsTolerance;
    };
    const Case cases[] = {
        {"disk\\pcm.wav", true, Kind::Wave, 0.01},        {"disk\\ima.wav", true, Kind::Streaming, 0.05},
        {"disk\\ima.wav", false, Kind::Acm, 0.05},        {"disk\\mulaw.wav", false, Kind::Acm, 0.03},
        {"disk\\mulaw.wav", true, Kind::Streaming, 0.03}, {"disk\\mp3wave.wav", false, Kind::Acm, 0.1},
        {"disk\\tone.mp3", false, Kind::Acm, 0.1},        {"disk\\tone.mp3", true, Kind::Streaming, 0.1},
    };
    const double expectedRms = 0.5 * 32767 / std::sqrt(2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.streaming ? " streaming" : " no streaming"));
        if (!c.streaming)
            NoStreaming();
        else
            MediaStream::InstallCreator({});
        AudioDecoderPtr d = factory_.Open(c.name);
        ASSERT_EQ(KindOf(d), c.kind);
        const Platform::WaveFormat& f = d->GetFormat();
        EXPECT_EQ(f.formatTag, 1);
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.samplesPerSec, kFileRate);
        EXPECT_EQ(f.bitsPerSample, 16);
        // MPEG audio adds the encoder's delay and fills its last frame: up to a tenth more.
        const bool mpeg = std::string(c.name).find("mp3") != std::string::npos;
        const double slack = mpeg ? 0.12 : 0.06;
        EXPECT_NEAR(d->GetDurationMs(), 1000, 1000 * slack);
        std::vector<int16_t> s = DecodeAll(*d);
        // About one second, and never far more than the announced size.
        EXPECT_NEAR(double(s.size()), kFileRate, kFileRate * slack);
        EXPECT_LE(s.size() * 2, std::size_t{d->GetSize()} + 4608);
        // Away from the edges, where codecs prime and pad.
        const std::size_t from = 3000, to = 18000;
        ASSERT_GT(s.size(), to);
        EXPECT_NEAR(ChannelRms(s, 1, from, to), expectedRms, expectedRms * c.rmsTolerance);
        EXPECT_NEAR(Crossings(s, 1, from, to), 2.0 * 1000 * (to - from) / kFileRate, 4);
    }
}

TEST_F(DecoderTest, DamagedCompressedDataGivesSilenceThenTheEnd)
{
    NoStreaming();
    Mp3Spec spec;
    std::string mp3 = Mp3InWave(spec);
    // Everything after the format block: no frame sync anywhere.
    std::size_t data = mp3.find("data") + 8;
    std::fill(mp3.begin() + static_cast<std::ptrdiff_t>(data), mp3.end(), '\0');
    WriteFile(dir_.File("bad_mp3.wav"), mp3);
    std::string ima = ImaAdpcmWave(1, kFileRate, ToneSamples(kFileRate, 1, 440, 0.5, 5000));
    // Step indices far out of range in every block header.
    for (std::size_t at = ima.find("data") + 8 + 2; at < ima.size(); at += 512)
        ima[at] = '\x7F';
    WriteFile(dir_.File("bad_ima.wav"), ima);
    for (const char* name : {"bad_mp3.wav", "bad_ima.wav"}) {
        AudioDecoderPtr d = factory_.Open(name);
        ASSERT_EQ(KindOf(d), Kind::Acm) << name;
        std::vector<int16_t> s = DecodeAll(*d, 1 << 22);
        EXPECT_LE(s.size() * 2, std::size_t{d->GetSize()} + 8192) << name;
        if (std::string(name) == "bad_mp3.wav") {
            EXPECT_GT(s.size(), 0u);
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 0; })) << name;
        }
    }
}

TEST_F(DecoderTest, LoopingContinuesFromTheStart)
{
    for (bool streaming : {true, false}) {
        if (!streaming)
            NoStreaming();
        for (const char* name : {"disk\\pcm.wav", "disk\\ima.wav", "disk\\tone.mp3"}) {
            AudioDecoderPtr d = factory_.Open(name);
            ASSERT_NE(d, nullptr) << name;
            EXPECT_FALSE(d->SetLoop(true));
            EXPECT_TRUE(d->SetLoop(true));
            std::vector<uint8_t> buffer(d->GetSize() * 3);
            uint32_t total = 0;
            for (int i = 0; i < 100 && total < buffer.size(); ++i)
                total += d->Read(buffer.data() + total, std::min<uint32_t>(7000, uint32_t(buffer.size()) - total));
            EXPECT_EQ(total, buffer.size()) << name << (streaming ? " streaming" : "");
        }
    }
}

TEST_F(DecoderTest, SeekAndByteHelpers)
{
    AudioDecoderPtr d = factory_.Open("disk\\pcm.wav");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->MsToBytes(1999), d->MsToBytes(1000));
    EXPECT_EQ(d->MsToBytes(1000), kFileRate * 2);
    EXPECT_EQ(d->BytesToMs(kFileRate), 500u);
    EXPECT_EQ(d->BytesForSeconds(2), kFileRate * 4);
    ASSERT_TRUE(d->Seek(kFileRate));
    EXPECT_EQ(d->GetPositionMs(), 500u);
    std::vector<int16_t> rest = DecodeAll(*d);
    EXPECT_EQ(rest.size(), kFileRate / 2);

    NoStreaming();
    AudioDecoderPtr acm = factory_.Open("disk\\ima.wav");
    ASSERT_EQ(KindOf(acm), Kind::Acm);
    ASSERT_TRUE(acm->Seek(kFileRate));
    std::vector<int16_t> tail = DecodeAll(*acm);
    EXPECT_NEAR(double(tail.size()), kFileRate / 2.0, 1100);
}

// A decoder over a format with no rate never divides by it.
class ZeroRateDecoder final : public IAudioDecoder {
public:
    bool Open(const String&) override { return true; }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t GetPositionMs() override { return BytesToMs(10); }
    bool Seek(uint32_t) override { return true; }
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override { return 1000; }

private:
    Platform::WaveFormat format_;
};

TEST(DecoderHelpers, ZeroRatesGiveZero)
{
    ZeroRateDecoder d;
    EXPECT_EQ(d.GetDurationMs(), 0u);
    EXPECT_EQ(d.GetPositionMs(), 0u);
    EXPECT_EQ(d.MsToBytes(5000), 0u);
    EXPECT_EQ(d.BytesForSeconds(3), 0u);
}

TEST_F(DecoderTest, CompressedSoundsLoadAndPlay)
{
    for (const char* name : {"disk\\ima.wav", "disk\\tone.mp3", "pack\\mp3wave.wav"}) {
        CSound sound;
        ASSERT_EQ(sound.Load(name), 0) << name;
        EXPECT_NEAR(sound.GetDuration(), 1000, 120) << name;
        ASSERT_EQ(sound.Play(), 0);
        auto* device = Platform::CHeadlessSoundDevice::Live();
        device->ClearOutput();
        device->Render(44100 / 2);
        EXPECT_NEAR(Rms(device->Output(), 0, 4000, 20000), 0.5 * 32767 / std::sqrt(2.0), 0.5 * 32767 * 0.1) << name;
    }
}

} // namespace
