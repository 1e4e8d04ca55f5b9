#include "writers/picture_writers.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "writers/lzss_encoder.h"

namespace Writers {

namespace {

void Le32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(v >> (8 * i)));
}
void Le16(std::string& out, uint16_t v)
{
    out.push_back(char(v));
    out.push_back(char(v >> 8));
}
void Be32(std::string& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(char(v >> (8 * i)));
}

uint32_t PackByMask(uint32_t xrgb, const uint32_t masks[3])
{
    uint32_t p = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t mask = masks[c];
        if (!mask)
            continue;
        const int shift = __builtin_ctz(mask), bits = __builtin_popcount(mask);
        const uint32_t c8 = (xrgb >> (16 - 8 * c)) & 0xFF;
        p |= (bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits)) << shift;
    }
    return p;
}

// Appends row y, padded to four bytes, to `row`.
void BitmapRow(const BitmapPicture& p, int32_t y, std::string& row)
{
    const size_t start = row.size();
    const int32_t w = p.width;
    if (p.bitCount <= 8) {
        uint32_t acc = 0;
        int filled = 0;
        for (int32_t x = 0; x < w; ++x) {
            acc = acc << p.bitCount | p.indices[size_t(y) * w + x];
            filled += p.bitCount;
            if (filled == 8)
                row.push_back(char(acc)), acc = 0, filled = 0;
        }
        if (filled)
            row.push_back(char(acc << (8 - filled)));
    } else {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t xrgb = p.pixels[size_t(y) * w + x];
            if (p.compression == 3) {
                const uint32_t v = PackByMask(xrgb, p.masks);
                p.bitCount == 16 ? Le16(row, uint16_t(v)) : Le32(row, v);
            } else if (p.bitCount == 16) {
                static const uint32_t k555[3] = {0x7C00, 0x03E0, 0x001F};
                Le16(row, uint16_t(PackByMask(xrgb, k555)));
            } else if (p.bitCount == 24) {
                row.push_back(char(xrgb)), row.push_back(char(xrgb >> 8)), row.push_back(char(xrgb >> 16));
            } else {
                Le32(row, xrgb & 0xFFFFFF);
            }
        }
    }
    while ((row.size() - start) % 4)
        row.push_back('\0');
}

// One row of RLE: runs of equal indices, and literal groups of three or more where the
// indices keep changing.
void RleRow(const BitmapPicture& p, int32_t y, std::string& out)
{
    const bool four = p.compression == 2;
    const uint8_t* idx = &p.indices[size_t(y) * p.width];
    int32_t x = 0;
    while (x < p.width) {
        int32_t run = 1;
        while (x + run < p.width && run < 255 && idx[x + run] == idx[x])
            ++run;
        if (run == 1) {
            int32_t lit = 1;
            while (x + lit < p.width && lit < 255 && (x + lit + 1 >= p.width || idx[x + lit] != idx[x + lit + 1]))
                ++lit;
            if (lit >= 3) {
                out.push_back(0), out.push_back(char(lit));
                std::string bytes;
                for (int32_t k = 0; k < lit; ++k) {
                    if (!four)
                        bytes.push_back(char(idx[x + k]));
                    else if (k % 2 == 0)
                        bytes.push_back(char(idx[x + k] << 4));
                    else
                        bytes.back() = char(bytes.back() | idx[x + k]);
                }
                if (bytes.size() % 2)
                    bytes.push_back('\0');
                out += bytes;
                x += lit;
                continue;
            }
        }
        out.push_back(char(run));
        out.push_back(char(four ? (idx[x] << 4 | idx[x]) : idx[x]));
        x += run;
    }
    out.push_back(0), out.push_back(0);
}

std::string PngChunk(const char* type, const std::string& data)
{
    std::string chunk;
    Be32(chunk, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    chunk += body;
    Be32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return chunk;
}

// Pads a PNG to at least `minBytes` with a text chunk after the header chunk (8-byte
// signature, 25-byte IHDR).
void PadPng(std::string& png, size_t minBytes)
{
    if (png.size() >= minBytes)
        return;
    const std::string text = "Comment" + std::string(1, '\0') + std::string(minBytes - png.size(), 'x');
    png.insert(33, PngChunk("tEXt", text));
}

struct JpegJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};
extern "C" void JpegWriterError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegJump*>(info->err)->jump, 1); }

extern "C" int GifWrite(GifFileType* gif, const GifByteType* data, int count)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(count));
    return count;
}

} // namespace

std::string VlmHeader(int32_t width, int32_t height, uint32_t compressed, uint32_t dataLength)
{
    std::string out;
    Le32(out, 0);
    Le32(out, uint32_t(width));
    Le32(out, uint32_t(height));
    Le32(out, compressed);
    Le32(out, dataLength);
    Le32(out, 0);
    return out;
}

std::string VlmFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, bool lzss)
{
    std::string raw;
    raw.reserve(pixels.size() * 4);
    for (uint32_t p : pixels)
        Le32(raw, p);
    const std::string data = lzss ? LzssEncode(raw) : raw;
    return VlmHeader(width, height, lzss ? 1 : 0, uint32_t(data.size())) + data;
}

std::string BitmapFile(const BitmapPicture& p)
{
    std::string info;
    const bool rle = p.compression == 1 || p.compression == 2;
    std::string bits;
    // The rows reserved whole: grown by doubling, a large picture passes through buffers of
    // twice its size, and the tests write many.
    if (!rle && p.width > 0 && p.height > 0)
        bits.reserve((size_t(p.width) * p.bitCount / 8 + 4) * size_t(p.height));
    for (int32_t row = 0; row < p.height; ++row) {
        const int32_t y = p.topDown ? row : p.height - 1 - row;
        if (rle)
            RleRow(p, y, bits);
        else
            BitmapRow(p, y, bits);
    }
    if (rle)
        bits.push_back(0), bits.push_back(1);
    Le32(info, 40);
    Le32(info, uint32_t(p.width));
    Le32(info, uint32_t(p.topDown ? -p.height : p.height));
    Le16(info, 1);
    Le16(info, p.bitCount);
    Le32(info, p.compression);
    Le32(info, uint32_t(bits.size()));
    Le32(info, 2835), Le32(info, 2835);
    Le32(info, p.bitCount <= 8 ? uint32_t(p.palette.size()) : 0);
    Le32(info, 0);
    if (p.compression == 3)
        for (uint32_t m : p.masks)
            Le32(info, m);
    for (uint32_t c : p.palette)
        Le32(info, c & 0xFFFFFF);
    std::string file = "BM";
    file.reserve(14 + info.size() + bits.size());
    Le32(file, uint32_t(14 + info.size() + bits.size()));
    Le32(file, 0);
    Le32(file, uint32_t(14 + info.size()));
    file += info;
    file += bits;
    return file;
}

std::string PngFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, size_t minBytes)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = PNG_FORMAT_BGRA;
    size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width * 4, nullptr);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), width * 4, nullptr))
        return {};
    out.resize(size);
    PadPng(out, minBytes);
    return out;
}

std::string PngGray16File(int32_t width, int32_t height, const std::vector<uint16_t>& samples, uint32_t gamma,
                          size_t minBytes)
{
    std::string header;
    Be32(header, uint32_t(width));
    Be32(header, uint32_t(height));
    header += std::string("\x10\x00\x00\x00\x00", 5); // 16 bits, grey, deflate, no filter, not interlaced
    std::string raw;
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back('\0'); // the row's filter: none
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t v = samples[size_t(y) * size_t(width) + size_t(x)];
            raw.push_back(char(v >> 8)), raw.push_back(char(v));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        return {};
    packed.resize(packedSize);
    std::string out = "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header);
    if (gamma) {
        std::string value;
        Be32(value, gamma);
        out += PngChunk("gAMA", value);
    }
    out += PngChunk("IDAT", packed) + PngChunk("IEND", "");
    PadPng(out, minBytes);
    return out;
}

std::string JpegFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, int quality)
{
    jpeg_compress_struct cinfo;
    JpegJump error;
    cinfo.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegWriterError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(pixels.data()) + size_t(cinfo.next_scanline) * width);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string GifFile(int32_t width, int32_t height, const std::vector<uint32_t>& pixels, bool interlaced)
{
    std::map<uint32_t, int> index;
    std::vector<GifColorType> colors;
    for (uint32_t p : pixels)
        if (index.emplace(p & 0xFFFFFF, int(colors.size())).second)
            colors.push_back({GifByteType(p >> 16), GifByteType(p >> 8), GifByteType(p)});
    if (colors.size() > 256)
        return {};
    int bits = 1;
    while ((1 << bits) < int(colors.size()))
        ++bits;
    colors.resize(size_t(1) << bits);
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    EGifPutScreenDesc(gif, width, height, bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? kStart[pass] : 0; y < height; y += interlaced ? kStep[pass] : 1) {
            for (int32_t x = 0; x < width; ++x)
                line[size_t(x)] = GifPixelType(index[pixels[size_t(y) * width + x] & 0xFFFFFF]);
            EGifPutLine(gif, line.data(), width);
        }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

} // namespace Writers
