// The voice folders as the generator makes them (every sound synthesised, encoded and written)
// beside writing the same files with as many bytes of silence in the same run: "anchor / ours"
// tells how much of the sounds' share of a generation is making them rather than writing them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_summary.h"
#include "datagen/data_folder.h"
#include "datagen/sounds.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder()
{
    std::random_device random;
    return fs::temp_directory_path() / ("varkel-bench-sounds-" + std::to_string(random()));
}

void BM_VoiceFoldersAgainstSilence(benchmark::State& state)
{
    const fs::path work = FreshFolder();
    std::vector<Datagen::ManifestEntry> files;
    {
        Datagen::CDataFolder source((work / "source").string(), false);
        if (Datagen::WriteVoiceFolders(source) != 0)
            state.SkipWithError("the voice folders were not written");
        files = source.Manifest();
    }
    uint64_t bytes = 0;
    for (const Datagen::ManifestEntry& file : files)
        bytes += file.size;
    int round = 0;
    auto synthesise = [&] {
        const fs::path out = work / ("sounds" + std::to_string(round++));
        Datagen::CDataFolder folder(out.string(), false);
        Datagen::WriteVoiceFolders(folder);
        fs::remove_all(out);
    };
    auto silence = [&] {
        const fs::path out = work / ("silence" + std::to_string(round++));
        Datagen::CDataFolder folder(out.string(), false);
        for (const Datagen::ManifestEntry& file : files)
            folder.Put(file.path, std::string(file.size, '\0'));
        fs::remove_all(out);
    };
    for (auto _ : state) {
        const BenchSummary::PairTimes times = BenchSummary::TimePair(synthesise, silence, 0.0);
        state.counters["sounds_s"] = times.ours;
        state.counters["silence_s"] = times.anchor;
        state.counters["silence_over_sounds"] = times.anchor / times.ours;
        BenchSummary::Add({"voice folders",
                           std::to_string(files.size()) + " files, " + std::to_string(bytes >> 10) + " KiB", times.ours,
                           "silence", times.anchor});
    }
    fs::remove_all(work);
}
BENCHMARK(BM_VoiceFoldersAgainstSilence)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
