// Layout-file parsing and the picture lookup every sprite makes every frame, each beside a
// plain reference measured in the same run: splitting the same file into lines with memchr,
// and indexing a std::vector of the same surfaces. "vs_reference" is how many times longer
// ours takes (1.0 = as fast).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "fs/memory_file.h"
#include "support/layout_writer.h"
#include "support/recording_resource_list.h"
#include "support/surface_factory.h"
#include "ui/picture_list.h"

namespace {

constexpr int kLines = 500;
constexpr int kLookups = 10000;

const std::string& LayoutBytes()
{
    static const std::string bytes = [] {
        TestSupport::LayoutFileWriter writer;
        writer.Comment(" five hundred pictures");
        for (int i = 0; i < kLines; ++i)
            writer.Entry("duel/effect/picture_" + std::to_string(i) + "_?.bmp", i % 7 - 3);
        return writer.Bytes();
    }();
    return bytes;
}

std::size_t SplitLines(const std::string& bytes)
{
    std::size_t lines = 0;
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at < end) {
        const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        at = lf ? static_cast<const char*>(lf) + 1 : end;
        ++lines;
    }
    return lines;
}

void BM_LayoutParse500(benchmark::State& state)
{
    const std::string& bytes = LayoutBytes();
    const String name = MemoryFile::Publish(bytes.data(), static_cast<uint32_t>(bytes.size()));
    TestSupport::RecordingResourceList list;
    for (auto _ : state) {
        list.tables.clear();
        benchmark::DoNotOptimize(list.Load(name));
    }
    const double reference = SecondsPerCall([&] { benchmark::DoNotOptimize(SplitLines(bytes)); });
    const double ours = SecondsPerCall([&] {
        list.tables.clear();
        list.Load(name);
    });
    state.counters["vs_reference"] = ours / reference;
    MemoryFile::Withdraw(bytes.data());
}
BENCHMARK(BM_LayoutParse500);

void BM_GetPicture10k(benchmark::State& state)
{
    TestSupport::HeadlessDisplayScope display;
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("#notdefined#");
    std::vector<ResourceEntry> table;
    for (const std::string& n : names)
        table.push_back({n.c_str(), 0});
    table.push_back({nullptr, 0});
    CPictureList list;
    list.SetEntries(table.data());
    std::vector<CSurface*> plain;
    for (int i = 0; i < 64; ++i)
        plain.push_back(list.GetPicture(i));

    auto ours = [&] {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(list.GetPicture(i & 63));
    };
    auto reference = [&] {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(plain[static_cast<std::size_t>(i & 63)]);
    };
    for (auto _ : state)
        ours();
    state.counters["vs_reference"] = SecondsPerCall(ours) / SecondsPerCall(reference);
}
BENCHMARK(BM_GetPicture10k);

} // namespace
