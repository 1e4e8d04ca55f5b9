// The mixer's cost per second of output audio with 1, 8 and 32 playing buffers, beside a
// plain loop that only sums and clamps the same samples and beside memcpy of the output; and
// the decoders' cost per second of audio on one tone. Counters: "us_per_audio_s" is CPU
// microseconds per second of audio, "x_sum_clamp" and "x_memcpy" how many times the plain
// loop's and memcpy's time the mixer takes.
#include "platform/headless/headless_sound.h"
#include "sound/audio_decoder.h"
#include "sound/media_stream.h"
#include "sound/stream_sound.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kFrames = kOutputRate; // one second of output per iteration

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// CPU seconds per run of `body`, over at least 0.2 s.
template <typename Body>
double CpuPerRun(Body body)
{
    int runs = 0;
    double start = CpuSeconds();
    do {
        body();
        ++runs;
    } while (CpuSeconds() - start < 0.2);
    return (CpuSeconds() - start) / runs;
}

enum Shape { kStereo16, kMono8, kStereo16Shifted, kMono8Shifted };

struct Sources {
    Platform::WaveFormat format;
    std::string bytes;
};

Sources SourceOf(Shape shape)
{
    const bool stereo = shape == kStereo16 || shape == kStereo16Shifted;
    Platform::WaveFormat f;
    f.formatTag = 1;
    f.channels = stereo ? 2 : 1;
    f.samplesPerSec = stereo ? 44100 : 22050;
    f.bitsPerSample = stereo ? 16 : 8;
    f.blockAlign = static_cast<uint16_t>(f.channels * f.bitsPerSample / 8);
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    auto samples = TestSupport::ToneSamples(f.samplesPerSec, f.channels, 440, 0.1, f.samplesPerSec);
    return {f, TestSupport::PcmBytes(samples, f.bitsPerSample)};
}

// The reference: sum n streams of interleaved 16-bit stereo and clamp, nothing else.
void SumClamp(const std::vector<std::vector<int16_t>>& streams, std::vector<int16_t>& out)
{
    std::vector<int32_t> accum(out.size(), 0);
    for (const auto& s : streams)
        for (std::size_t i = 0; i < out.size(); ++i)
            accum[i] += s[i];
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(accum[i], -32768, 32767));
    benchmark::DoNotOptimize(out.data());
}

void BM_Mix(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto shape = static_cast<Shape>(state.range(1));
    const bool shifted = shape == kStereo16Shifted || shape == kMono8Shifted;
    Platform::CHeadlessSoundDevice device(kOutputRate);
    Sources source = SourceOf(shape);
    std::vector<std::unique_ptr<Platform::CSoundBuffer>> buffers;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Platform::CSoundBuffer> b;
        device.CreateBuffer(Platform::kSoundCtrlVolume | Platform::kSoundCtrlFrequency | Platform::kSoundCtrlPan,
                            static_cast<uint32_t>(source.bytes.size()), source.format, b);
        void* p = nullptr;
        uint32_t n = 0;
        b->Lock(0, 0, &p, &n, nullptr, nullptr);
        std::memcpy(p, source.bytes.data(), n);
        b->Unlock(p, n, nullptr, 0);
        b->SetVolume(-600);
        if (shifted) {
            b->SetFrequency(source.format.samplesPerSec * 3 / 2 + static_cast<uint32_t>(i));
            b->SetPan(i % 2 ? 1500 : -1500);
        }
        b->Play(true);
        buffers.push_back(std::move(b));
    }
    std::vector<int16_t> out(std::size_t{kFrames} * 2);
    for (auto _ : state) {
        // The headless device keeps what it renders; mixing straight into one block is the cost.
        device.ClearOutput();
        device.Render(kFrames);
        benchmark::DoNotOptimize(device.Output().data());
    }
    const double mix = CpuPerRun([&] {
        device.ClearOutput();
        device.Render(kFrames);
    });
    std::vector<std::vector<int16_t>> streams(count, std::vector<int16_t>(out.size(), 1000));
    const double sum = CpuPerRun([&] { SumClamp(streams, out); });
    std::vector<int16_t> copy(out.size());
    const double copyTime = CpuPerRun([&] {
        std::memcpy(copy.data(), out.data(), out.size() * 2);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });
    state.counters["us_per_audio_s"] = mix * 1e6;
    state.counters["core_percent"] = mix * 100;
    state.counters["x_sum_clamp"] = mix / sum;
    state.counters["x_memcpy"] = mix / copyTime;
}

BENCHMARK(BM_Mix)
    ->ArgNames({"buffers", "shape"})
    ->ArgsProduct({{1, 8, 32}, {kStereo16, kMono8, kStereo16Shifted, kMono8Shifted}})
    ->Unit(benchmark::kMicrosecond);

// Decoders on a five-second 44100 Hz stereo tone: PCM WAVE, MPEG audio through the
// compression stand-in, and the same file through the streaming stand-in.
enum DecoderKind { kWave, kAcmMpeg, kStreamingMpeg };

void BM_Decode(benchmark::State& state)
{
    static TestSupport::TempDir dir;
    static const bool written = [] {
        TestSupport::WriteFile(dir.File("tone.wav"), TestSupport::ToneWave(16, 2, 44100, 440, 0.5, 44100 * 5));
        TestSupport::Mp3Spec mp3;
        mp3.frames = 44100 * 5;
        TestSupport::WriteFile(dir.File("tone.mp3"), TestSupport::Mp3File(mp3));
        return true;
    }();
    (void)written;
    const auto kind = static_cast<DecoderKind>(state.range(0));
    const std::string name = dir.File(kind == kWave ? "tone.wav" : "tone.mp3");
    std::vector<uint8_t> buffer(1 << 16);
    double audioSeconds = 0;
    auto run = [&] {
        AudioDecoderPtr d;
        if (kind == kWave)
            d.reset(new CWaveDecoder());
        else if (kind == kAcmMpeg)
            d.reset(new CAcmDecoder());
        else
            d.reset(new CDirectShowAudioDecoder());
        if (!d->Open(name))
            return;
        uint64_t bytes = 0;
        while (uint32_t got = d->Read(buffer.data(), static_cast<uint32_t>(buffer.size())))
            bytes += got;
        audioSeconds = static_cast<double>(bytes) / d->GetFormat().avgBytesPerSec;
    };
    for (auto _ : state)
        run();
    const double perRun = CpuPerRun(run);
    if (audioSeconds > 0)
        state.counters["us_per_audio_s"] = perRun * 1e6 / audioSeconds;
}

BENCHMARK(BM_Decode)->ArgName("decoder")->DenseRange(kWave, kStreamingMpeg)->Unit(benchmark::kMillisecond);

// The streamed sound's refill thread on twenty seconds of music, for each decoder: the refill
// thread's own CPU time while the headless device renders the piece in 100 ms steps (each step
// waiting for the thread to look at the cursors), per second of audio
// ("refill_us_per_audio_s"); beside it the decoder alone reading the same file
// into a flat buffer ("decoder_us_per_audio_s"), and the refills per second of audio, which
// should be two.
class OneDecoderFactory final : public CAudioReaderFactory {
public:
    explicit OneDecoderFactory(DecoderKind kind) : kind_(kind) {}
    AudioDecoderPtr Open(const String& name) override
    {
        AudioDecoderPtr d(MakeDecoder());
        return d->Open(name) ? std::move(d) : nullptr;
    }
    IAudioDecoder* MakeDecoder() const
    {
        if (kind_ == kWave)
            return new CWaveDecoder();
        if (kind_ == kAcmMpeg)
            return new CAcmDecoder();
        return new CDirectShowAudioDecoder();
    }

private:
    DecoderKind kind_;
};

void BM_StreamRefill(benchmark::State& state)
{
    constexpr uint32_t kSeconds = 20;
    static TestSupport::TempDir dir;
    static const bool written = [] {
        TestSupport::WriteFile(dir.File("piece.wav"),
                               TestSupport::ToneWave(16, 2, kOutputRate, 440, 0.5, kOutputRate * kSeconds));
        TestSupport::Mp3Spec mp3;
        mp3.frames = kOutputRate * kSeconds;
        TestSupport::WriteFile(dir.File("piece.mp3"), TestSupport::Mp3File(mp3));
        return true;
    }();
    (void)written;
    const auto kind = static_cast<DecoderKind>(state.range(0));
    const std::string name = dir.File(kind == kWave ? "piece.wav" : "piece.mp3");
    OneDecoderFactory factory(kind);
    const uint32_t step = kOutputRate / 10;
    double refillCpu = 0;
    uint32_t looks = 0;
    uint32_t refills = 0;
    for (auto _ : state) {
        CStreamSound stream;
        stream.SetReaderFactory(COwnerHolder<CAudioReaderFactory>(&factory, false));
        if (!stream.Open(name, false)) {
            state.SkipWithError("the piece did not open");
            return;
        }
        auto* device = Platform::CHeadlessSoundDevice::Live();
        stream.Play();
        for (uint32_t done = 0; done < kOutputRate * kSeconds; done += step) {
            device->Render(step);
            const uint32_t seen = stream.LookCount();
            while (stream.LookCount() < seen + 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stream.Stop();
        refillCpu = static_cast<double>(stream.RefillCpuNs()) / 1e9;
        refills = stream.RefillCount();
        looks = stream.LookCount();
        device->ClearOutput();
    }
    std::vector<uint8_t> buffer(1 << 16);
    const double decodeCpu = CpuPerRun([&] {
        OneDecoderFactory own(kind);
        AudioDecoderPtr d(own.MakeDecoder());
        if (d->Open(name))
            while (d->Read(buffer.data(), static_cast<uint32_t>(buffer.size())) != 0) {
            }
    });
    state.counters["refill_us_per_audio_s"] = refillCpu / kSeconds * 1e6;
    state.counters["decoder_us_per_audio_s"] = decodeCpu / kSeconds * 1e6;
    state.counters["refills_per_audio_s"] = static_cast<double>(refills) / kSeconds;
    state.counters["looks_per_audio_s"] = static_cast<double>(looks) / kSeconds;
}
BENCHMARK(BM_StreamRefill)
    ->ArgName("decoder")
    ->DenseRange(kWave, kStreamingMpeg)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
