// A whole generation of the demo data folder into a temporary folder, beside copying the
// folder it writes (the same files and bytes) in the same run: "anchor / ours" tells how much
// of the generation is the generating rather than the writing. The wall-clock time of one
// generation is what the first start of the game waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "bench_summary.h"
#include "datagen/generate.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder()
{
    std::random_device random;
    return fs::temp_directory_path() / ("varkel-bench-datagen-" + std::to_string(random()));
}

uintmax_t FolderBytes(const fs::path& folder)
{
    uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

void Generate(const fs::path& out, bool packed)
{
    Datagen::Options options;
    options.packed = packed;
    std::string error;
    if (Datagen::Generate(out.string(), options, error) != 0)
        std::fprintf(stderr, "generation failed: %s\n", error.c_str());
}

void BM_GenerateAgainstCopy(benchmark::State& state)
{
    const bool packed = state.range(0) != 0;
    const fs::path work = FreshFolder();
    const fs::path source = work / "source";
    Generate(source, packed);
    const uintmax_t bytes = FolderBytes(source);
    int round = 0;
    auto generate = [&] {
        const fs::path out = work / ("gen" + std::to_string(round++));
        Generate(out, packed);
        fs::remove_all(out);
    };
    auto copy = [&] {
        const fs::path out = work / ("copy" + std::to_string(round++));
        fs::copy(source, out, fs::copy_options::recursive);
        fs::remove_all(out);
    };
    const auto wallStart = std::chrono::steady_clock::now();
    generate();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    for (auto _ : state) {
        const BenchSummary::PairTimes times = BenchSummary::TimePair(generate, copy, 0.0);
        state.counters["generate_s"] = times.ours;
        state.counters["copy_s"] = times.anchor;
        state.counters["copy_over_generate"] = times.anchor / times.ours;
        state.counters["wall_s"] = wall;
        BenchSummary::Add({packed ? "generate, packed" : "generate, plain", std::to_string(bytes >> 10) + " KiB",
                           times.ours, "copy", times.anchor});
    }
    fs::remove_all(work);
}
BENCHMARK(BM_GenerateAgainstCopy)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
