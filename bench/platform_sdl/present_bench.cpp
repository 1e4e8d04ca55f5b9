// Presenting one 800 x 600 frame in each emulated format (3 to 8), in its three parts: the
// screen's copy of the work surface into the primary, the conversion into the texture's
// layout (XRGB8888; zero where the renderer takes the format itself) and the texture upload
// with the render, then all three together. Each reports memcpy of the frame's bytes, timed
// in the same run, and the ratio to it. SDL runs on whatever video driver is there: set
// SDL_VIDEODRIVER=dummy with SDL_RENDER_DRIVER=software for the CI figures, or run under
// Xvfb or on a desktop for the real renderer's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "gfx/blit/copy_blitters.h"
#include "gfx/pixel_format.h"
#include "gfx/screen.h"
#include "platform/headless/headless_display.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

Platform::SurfaceFormat FormatOf(PixelFormat code)
{
    switch (code) {
    case kPixelRgb565: return Platform::kModeRgb565;
    case kPixelRgb555: return Platform::kModeRgb555;
    case kPixelRgb24: return Platform::kModeRgb24;
    case kPixelBgr24: return Platform::kModeBgr24;
    case kPixelXbgr32: return Platform::kModeXbgr32;
    default: return Platform::kModeXrgb32;
    }
}

// Microseconds of one memcpy of the frame's bytes, the best of a few runs.
double MemcpyMicroseconds(size_t bytes)
{
    std::vector<uint8_t> a(bytes, 1), b(bytes);
    double best = 1e30;
    for (int run = 0; run < 20; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, us);
    }
    return best;
}

void Report(benchmark::State& state, PixelFormat code, double totalSeconds)
{
    const size_t bytes = size_t(kWidth) * kHeight * size_t(BytesPerPixel(code));
    const double memcpyUs = MemcpyMicroseconds(bytes);
    const double perFrameUs = state.iterations() ? totalSeconds * 1e6 / double(state.iterations()) : 0;
    state.counters["memcpy_us"] = memcpyUs;
    state.counters["x_memcpy"] = memcpyUs > 0 ? perFrameUs / memcpyUs : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

template <class Body>
double Timed(benchmark::State& state, Body&& body)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

// The screen's whole-frame copy of the work surface into the primary (headless display).
void WorkToPrimary(benchmark::State& state)
{
    const PixelFormat code = PixelFormat(state.range(0));
    Platform::CHeadlessDisplay display(FormatOf(code));
    display.SetDesktop(kWidth, kHeight, FormatOf(code));
    Platform::InstallDisplay(&display);
    {
        CScreen screen;
        screen.SetMode(false, kWidth, kHeight, 0);
        screen.work.SetFillColor(MakeColorRef(10, 200, 30));
        screen.work.Fill(nullptr);
        Report(state, code, Timed(state, [&] { screen.Present(nullptr, false); }));
    }
    Platform::InstallDisplay(nullptr);
}

// The conversion of a frame into XRGB8888 rows by the copy members.
void ConvertToTexture(benchmark::State& state)
{
    const PixelFormat code = PixelFormat(state.range(0));
    const int32_t bpp = BytesPerPixel(code);
    std::vector<uint8_t> src(size_t(kWidth) * kHeight * size_t(bpp), 0x5A), dst(size_t(kWidth) * kHeight * 4);
    const PixelView from{1, src.data(), kWidth * bpp, {0, 0, kWidth, kHeight}};
    const PixelView to{1, dst.data(), kWidth * 4, {0, 0, kWidth, kHeight}};
    Report(state, code, Timed(state, [&] {
               CopyBlitters::Blt(to, kPixelXrgb32, from, code, {});
               benchmark::DoNotOptimize(dst.data());
           }));
}

// A commit of the SDL backend: conversion where needed, texture upload and render.
void Upload(benchmark::State& state, bool forceConversion)
{
    const PixelFormat code = PixelFormat(state.range(0));
    const bool alternate = code == kPixelRgb555 || code == kPixelBgr24 || code == kPixelXbgr32;
    const int32_t bits = BytesPerPixel(code) * 8 == 16 ? 16 : BytesPerPixel(code) * 8;
    auto backend = Platform::NewSdlBackend(
        {alternate ? Platform::EmulatedLayout::kAlternate : Platform::EmulatedLayout::kPrimary, forceConversion});
    if (!backend) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    auto window = backend->CreateWindow({"bench", "bench", kWidth, kHeight, false});
    if (!window || backend->SetDisplayMode(window.get(), {kWidth, kHeight, true, bits}) != Platform::kDisplayOk) {
        state.SkipWithError("no window");
        return;
    }
    auto primary = backend->CreatePrimary(false, kWidth, kHeight);
    state.SetLabel(backend->Converts() ? "converted" : "native");
    Report(state, code, Timed(state, [&] { backend->Commit(primary.get()); }));
    primary.reset();
    window.reset();
}

void UploadNative(benchmark::State& state) { Upload(state, false); }
void UploadConverted(benchmark::State& state) { Upload(state, true); }

void AllFormats(benchmark::internal::Benchmark* b)
{
    for (PixelFormat code : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelBgr24, kPixelXrgb32, kPixelXbgr32})
        b->Arg(code);
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(WorkToPrimary)->Apply(AllFormats);
BENCHMARK(ConvertToTexture)->Apply(AllFormats);
BENCHMARK(UploadNative)->Apply(AllFormats);
BENCHMARK(UploadConverted)->Apply(AllFormats);

} // namespace
