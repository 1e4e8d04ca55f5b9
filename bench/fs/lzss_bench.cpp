// LZSS decoding and archive member loading, each beside memcpy of the same output size
// measured in the same run; "memcpy_ratio" is how many times faster memcpy moves the bytes.
// The decoder's anchor is LZ4's safe decoder on the same text, when the build found liblz4:
// "vs_lz4" is our throughput over LZ4's (1.0 = as fast). The summary at the end gives processor
// time per output: the decoder beside LZ4, the member loads beside memcpy.
#include "core/memory.h"
#include "fs/file_stream.h"
#include "fs/lzss.h"
#include "support/lzss_encoder.h"
#include "support/pack_writer.h"
#include "support/temp_dir.h"

#include "bench_summary.h"

#include <benchmark/benchmark.h>

#if VARKEL_BENCH_LZ4
#include <lz4.h>
#endif

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kOutputSize = 4 << 20;

// Text-like data: words from a small vocabulary, so the encoder finds real back-references.
const std::string& Plain()
{
    static const std::string text = [] {
        static const char* words[] = {"card ",   "attack ",    "defense ", "spell ", "trap ", "monster ", "fusion ",
                                      "ritual ", "graveyard ", "deck ",    "\r\n",   "1200 ", "ATK ",     "DEF "};
        std::mt19937 rng(7);
        std::string s;
        while (s.size() < kOutputSize)
            s += words[rng() % (sizeof words / sizeof *words)];
        s.resize(kOutputSize);
        return s;
    }();
    return text;
}

const std::string& Packed()
{
    static const std::string packed = TestSupport::LzssEncode(Plain());
    return packed;
}

double MemcpyBytesPerSecond(std::size_t bytes)
{
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    std::size_t rounds = 0;
    do {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++rounds;
    } while (Clock::now() - start < std::chrono::milliseconds(200));
    return static_cast<double>(bytes * rounds) / std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs `body` per iteration, reporting output throughput and its ratio to memcpy.
template <typename Body>
void Measure(benchmark::State& state, std::size_t outputBytes, Body body)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state)
        body();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double rate = static_cast<double>(outputBytes * state.iterations()) / seconds;
    state.SetBytesProcessed(static_cast<int64_t>(outputBytes * state.iterations()));
    state.counters["memcpy_ratio"] = MemcpyBytesPerSecond(outputBytes) / rate;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> to(kOutputSize);
    Measure(state, kOutputSize, [&] {
        std::memcpy(to.data(), Plain().data(), kOutputSize);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

void BM_LzssDecode(benchmark::State& state)
{
    std::vector<uint8_t> out(kOutputSize);
    const auto* src = reinterpret_cast<const uint8_t*>(Packed().data());
    state.counters["compression"] = static_cast<double>(Packed().size()) / kOutputSize;
    auto decode = [&] {
        uint8_t* into = out.data();
        benchmark::DoNotOptimize(LzssDecode(src, Packed().size(), &into, kOutputSize, false));
        benchmark::ClobberMemory();
    };
    Measure(state, kOutputSize, decode);
    const std::string size = std::to_string(kOutputSize >> 20) + " MiB text";
#if VARKEL_BENCH_LZ4
    std::string lz4(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(kOutputSize))), '\0');
    lz4.resize(static_cast<std::size_t>(
        LZ4_compress_default(Plain().data(), lz4.data(), static_cast<int>(kOutputSize), static_cast<int>(lz4.size()))));
    const BenchSummary::PairTimes t = BenchSummary::TimePair(
        decode,
        [&] {
            benchmark::DoNotOptimize(LZ4_decompress_safe(lz4.data(), reinterpret_cast<char*>(out.data()),
                                                         static_cast<int>(lz4.size()), static_cast<int>(kOutputSize)));
        },
        0.2);
    state.counters["vs_lz4"] = t.anchor / t.ours;
    state.counters["lz4_compression"] = static_cast<double>(lz4.size()) / kOutputSize;
    BenchSummary::Add({"LzssDecode", size, t.ours, "LZ4 safe", t.anchor});
#else
    BenchSummary::Add({"LzssDecode", size, BenchSummary::SecondsPerCall(decode, 0.2), "LZ4 (none)", 0});
#endif
}

// Whole-member loads from an archive on disk (page cache warm): arg 0 raw, 1 LZSS.
void BM_ArchiveMemberLoad(benchmark::State& state)
{
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir.File("data.dat"),
                           TestSupport::PackImage({{"raw.txt", Plain(), false}, {"lzss.txt", Plain(), true}}));
    BaseDir::Set(dir.Path());
    String name = PathMakeAbsolute(state.range(0) ? "data\\lzss.txt" : "data\\raw.txt");
    CFileStream stream;
    const auto load = [&] {
        if (stream.Load(name) != 0)
            state.SkipWithError("member did not load");
        benchmark::DoNotOptimize(stream.GetData());
    };
    Measure(state, kOutputSize, load);
    std::vector<uint8_t> to(kOutputSize);
    const BenchSummary::PairTimes t = BenchSummary::TimePair(
        load, [&] { std::memcpy(to.data(), Plain().data(), kOutputSize); }, 0.2);
    BenchSummary::Add({state.range(0) ? "ArchiveMemberLoad LZSS" : "ArchiveMemberLoad raw",
                       std::to_string(kOutputSize >> 20) + " MiB text", t.ours, "memcpy", t.anchor});
}

} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveMemberLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
