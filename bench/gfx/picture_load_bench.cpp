// Picture loads as the game pays for them: a full-screen 800x600 picture file on disk loaded
// into a new 32-bit image through CImage32::Load (the file read, the decode and every pass
// into the image's Xrgb pixels), and into a new surface of a 32-bit Xrgb display through
// CSurface::Load, beside the libraries' own load of the same file in the same run: JPEG
// (quality 90, 4:2:0 as encoders write it by default) beside libjpeg-turbo decoding the
// file's bytes from memory straight to BGRX, PNG (RGBA) beside libpng's simplified API to
// BGRA, BMP beside SDL_LoadBMP (when SDL2 is found). Every call reads the file and makes new
// pixels, ours and the anchors alike: a load always does. Goals: JPEG and PNG within 1.3x of
// their anchors (ratio 0.77 or more), 24-bit BMP at least as fast as SDL_LoadBMP (ratio 1 or
// more). SDL_LoadBMP keeps an 8-bit bitmap's indices as they are, where ours makes 32-bit
// pixels of them: that line has no goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <random>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "gfx/image32.h"
#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

#if VARKEL_BENCH_SDL
#include <SDL.h>
#endif

namespace {

using namespace TestSupport;

constexpr int32_t kWidth = 800, kHeight = 600; // the game's screen

// A photograph-like picture: smooth gradients with noise, so that the compressors work. The
// top byte is an alpha that varies, so that the PNG is a true RGBA one.
std::vector<uint32_t> Pixels()
{
    std::mt19937 rng(7);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint32_t n = rng() & 15;
            pixels[size_t(y) * kWidth + x] = uint32_t(0xC0 + (x & 63)) << 24 | (uint32_t(x * 255 / kWidth) + n) << 16 |
                                             (uint32_t(y * 255 / kHeight) + n) << 8 | ((x ^ y) & 0xFF);
        }
    return pixels;
}

void LoadImage(const std::string& path)
{
    CImage32 image;
    if (image.Load(path, 0) != 0)
        std::abort();
}

void LoadSurface(const std::string& path)
{
    CSurface surface;
    if (surface.Load(path, 0) != 0)
        std::abort();
}

// The whole file in memory, read at once as a program holding its pictures' bytes would.
std::vector<uint8_t> ReadWhole(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        std::abort();
    std::fseek(file, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        std::abort();
    std::fclose(file);
    return bytes;
}

void JpegAnchor(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadWhole(path);
    std::vector<uint8_t> out;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    out.resize(size_t(cinfo.output_width) * cinfo.output_height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

void PngAnchor(const std::string& path)
{
    std::vector<uint8_t> out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        std::abort();
    image.format = PNG_FORMAT_BGRA;
    out.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
}

void Compare(const char* operation, const std::string& path, const char* anchorName, void (*anchor)(const std::string&),
             void (*ours)(const std::string&) = LoadImage)
{
    const BenchSummary::PairTimes t = BenchSummary::TimePair([&] { ours(path); }, [&] { anchor(path); }, 0.2);
    std::printf("%-18s ours %.2f ms  %s %.2f ms  ratio %.2f\n", operation, t.ours * 1e3, anchorName, t.anchor * 1e3,
                t.anchor / t.ours);
    BenchSummary::Add({operation, "800x600", t.ours, anchorName, t.anchor});
}

#if VARKEL_BENCH_SDL
void BmpAnchor(const std::string& path)
{
    SDL_Surface* s = SDL_LoadBMP(path.c_str());
    if (!s)
        std::abort();
    SDL_FreeSurface(s);
}
#endif

void CompareLoads(benchmark::State& state)
{
    TempDir dir;
    const std::vector<uint32_t> pixels = Pixels();
    WriteFile(dir.File("p.jpg"), JpegFile(kWidth, kHeight, pixels, 90));
    WriteFile(dir.File("p.png"), PngFile(kWidth, kHeight, pixels));
    BitmapPicture bmp;
    bmp.width = kWidth, bmp.height = kHeight, bmp.pixels = pixels;
    WriteFile(dir.File("p24.bmp"), BitmapFile(bmp));
    bmp.bitCount = 8;
    bmp.indices.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i)
        bmp.indices[i] = uint8_t(pixels[i]);
    for (uint32_t i = 0; i < 256; ++i)
        bmp.palette.push_back(i * 0x010101u);
    WriteFile(dir.File("p8.bmp"), BitmapFile(bmp));
    TestSupport::HeadlessDisplayScope display(kPixelXrgb32);
    for (auto _ : state) {
        Compare("jpeg load", dir.File("p.jpg"), "libjpeg-turbo", JpegAnchor);
        Compare("png load", dir.File("p.png"), "libpng", PngAnchor);
#if VARKEL_BENCH_SDL
        Compare("bmp 24-bit load", dir.File("p24.bmp"), "SDL_LoadBMP", BmpAnchor);
        Compare("bmp 8-bit load", dir.File("p8.bmp"), "SDL_LoadBMP", BmpAnchor);
#endif
        Compare("jpeg surface", dir.File("p.jpg"), "libjpeg-turbo", JpegAnchor, LoadSurface);
        Compare("png surface", dir.File("p.png"), "libpng", PngAnchor, LoadSurface);
#if VARKEL_BENCH_SDL
        Compare("bmp 24-bit surface", dir.File("p24.bmp"), "SDL_LoadBMP", BmpAnchor, LoadSurface);
#endif
    }
}

BENCHMARK(CompareLoads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
