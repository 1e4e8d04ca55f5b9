// JPEG, GIF and PNG through their libraries. Every library error is turned into a result
// here, at the C boundary, and every picture's size is checked against kMaxPictureSide from
// its header before pixel memory is allocated.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include "core/byte_order.h"
#include "gfx/picture_decoder.h"
#include "platform/bitmap_draw.h"

namespace {

bool SizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// ---------------------------------------------------------------------------------------
// JPEG: libjpeg reports errors by calling error_exit, which jumps back here.

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

extern "C" void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
extern "C" void JpegSilence(j_common_ptr, int) {}

} // namespace

// A JPEG between its opening and its drawing: the decompressor, started on the data.
struct JpegDecoding {
    jpeg_decompress_struct cinfo;
    JpegError error;
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool live = false;  // cinfo is made and not yet destroyed
    bool fresh = false; // started, and no row read yet
};

namespace {

void EndJpeg(JpegDecoding& jpeg)
{
    if (jpeg.live)
        jpeg_destroy_decompress(&jpeg.cinfo);
    jpeg.live = jpeg.fresh = false;
}

// Neither function below keeps an object with a destructor in its frame between setjmp and
// the jump. Reads the header and starts decoding into Xrgb rows; on failure nothing is left.
int StartJpeg(JpegDecoding& jpeg)
{
    jpeg_decompress_struct& cinfo = jpeg.cinfo;
    EndJpeg(jpeg);
    cinfo.err = jpeg_std_error(&jpeg.error.base);
    jpeg.error.base.error_exit = JpegErrorExit;
    jpeg.error.base.emit_message = JpegSilence;
    if (setjmp(jpeg.error.jump)) {
        EndJpeg(jpeg);
        return 2;
    }
    jpeg_create_decompress(&cinfo);
    jpeg.live = true;
    jpeg_mem_src(&cinfo, jpeg.data, static_cast<unsigned long>(jpeg.size));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        EndJpeg(jpeg);
        return 2;
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    jpeg.fresh = true;
    return 0;
}

// A decoded row stored into the context's row with its fourth byte cleared. The library
// writes rows at aligned addresses past the cache, so clearing the byte in the context's row
// afterwards fetched every row back from memory; the row is decoded into a line that stays
// in the cache instead and stored once, past the cache too where the target row is aligned:
// nothing reads a picture during its load.
void StoreJpegRow(uint32_t* out, const uint32_t* line, int32_t width)
{
    int32_t x = 0;
#if defined(__SSE2__)
    if (reinterpret_cast<uintptr_t>(out) % 16 == 0) {
        const __m128i used = _mm_set1_epi32(0x00FFFFFF);
        for (; x + 4 <= width; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(p, used));
        }
    }
#endif
    for (; x < width; ++x)
        out[x] = line[x] & 0x00FFFFFF;
}

// Decodes the started picture's rows through `line` (unaligned, see StoreJpegRow), each
// stored straight into the context's row where it takes them and drawn into it otherwise,
// then ends the decoder.
int ReadJpegRows(JpegDecoding& jpeg, const Platform::DrawContext& dc, uint32_t* line)
{
    jpeg_decompress_struct& cinfo = jpeg.cinfo;
    if (setjmp(jpeg.error.jump)) {
        EndJpeg(jpeg);
        return 2;
    }
    jpeg.fresh = false;
    const int32_t width = int32_t(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int32_t y = int32_t(cinfo.output_scanline);
        JSAMPROW row = reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (uint32_t* direct = Platform::DirectRow32(dc, y, width))
            StoreJpegRow(direct, line, width);
        else
            Platform::DrawRows32(dc, 0, y, line, width, 1, width);
    }
#if defined(__SSE2__)
    _mm_sfence(); // the rows stored past the cache are in memory before anyone reads them
#endif
    jpeg_finish_decompress(&cinfo);
    EndJpeg(jpeg);
    return 0;
}

// ---------------------------------------------------------------------------------------
// GIF: the first frame, read line by line so that no frame larger than the cap is ever
// allocated.

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

extern "C" int GifRead(GifFileType* gif, GifByteType* out, int count)
{
    auto* src = static_cast<GifSource*>(gif->UserData);
    const size_t left = src->size - src->at;
    const size_t n = count < 0 ? 0 : (size_t(count) < left ? size_t(count) : left);
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
    return int(n);
}

// Finds the first frame and reads its descriptor; false when there is none or it is too large.
bool ReadGifFrameDesc(GifFileType* gif)
{
    GifRecordType record;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR)
                return false;
            while (ext)
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
                    return false;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR)
        return false;
    const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    return map && SizeAllowed(gif->Image.Width, gif->Image.Height);
}

// The frame's colour indices, row by row (interlaced frames deliver their rows in four
// passes); false when its data are damaged or cut short.
bool ReadGifIndices(GifFileType* gif, std::vector<GifPixelType>& indices)
{
    const GifImageDesc& desc = gif->Image;
    try {
        indices.assign(size_t(desc.Width) * size_t(desc.Height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
        for (int row = start; row < desc.Height; row += step)
            if (DGifGetLine(gif, indices.data() + size_t(row) * size_t(desc.Width), desc.Width) == GIF_ERROR)
                return false;
    }
    return true;
}

// Paints the frame's indices through its palette onto the canvas, clipped to it.
void PaintGifFrame(const GifFileType* gif, const std::vector<GifPixelType>& indices, std::vector<uint32_t>& pixels,
                   int32_t width, int32_t height)
{
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    uint32_t palette[256] = {};
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        palette[i] = uint32_t(map->Colors[i].Red) << 16 | uint32_t(map->Colors[i].Green) << 8 | map->Colors[i].Blue;
    for (int row = 0; row < desc.Height; ++row) {
        const int64_t y = int64_t(desc.Top) + row;
        if (y < 0 || y >= height)
            continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int64_t px = int64_t(desc.Left) + x;
            if (px >= 0 && px < width)
                pixels[size_t(y) * size_t(width) + size_t(px)] =
                    palette[indices[size_t(row) * size_t(desc.Width) + size_t(x)]];
        }
    }
}

// ---------------------------------------------------------------------------------------
// PNG, the built-in plug-in: libpng's simplified reader keeps its jumps to itself.

bool IsPng(const void* data) { return png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0; }

extern "C" int PngIsSupported(const char*, const void* data) { return data && IsPng(data) ? 1 : 0; }

// Starts libpng's simplified reader on a picture in memory; false when it is no PNG.
bool BeginPngRead(const void* data, int32_t size, png_image& image)
{
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_memory(&image, data, size_t(size)) != 0;
}

extern "C" int PngGetPictureInfo(const void* data, int32_t size, uint32_t, PluginPictureInfo* info)
{
    if (!data || size <= 0 || !info)
        return 1;
    png_image image;
    if (!BeginPngRead(data, size, image))
        return 1;
    *info = {};
    info->width = int32_t(image.width);
    info->height = int32_t(image.height);
    info->colorDepth = 32;
    png_image_free(&image);
    return 0;
}

// Starts the reader and sets the pixels it delivers: 8-bit B, G, R, A; false when the data
// are no PNG or the picture is too large, with nothing left to free.
bool BeginPngDecode(const void* data, int32_t size, png_image& image)
{
    if (!BeginPngRead(data, size, image))
        return false;
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    // 16-bit samples without gamma information are sRGB, as other decoders read them; libpng
    // would take them for linear light. A gAMA or sRGB chunk still rules.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    return true;
}

// The picture as a bottom-up 32-bit bitmap: a 40-byte header and the rows.
extern "C" int PngGetPicture(const void* data, int32_t size, uint32_t, void** info, void** bits, void*, int32_t)
{
    if (!data || size <= 0 || !info || !bits)
        return 1;
    png_image image;
    if (!BeginPngDecode(data, size, image))
        return 1;
    const size_t stride = size_t(image.width) * 4;
    auto* rows = static_cast<uint8_t*>(std::malloc(stride * image.height));
    auto* header = static_cast<uint8_t*>(std::calloc(1, 40));
    // A negative row stride makes libpng write the rows bottom-up.
    if (!rows || !header || !png_image_finish_read(&image, nullptr, rows, -png_int_32(stride), nullptr)) {
        png_image_free(&image);
        std::free(rows);
        std::free(header);
        return 1;
    }
    ByteOrder::StoreLe32(header, 40);
    ByteOrder::StoreLe32(header + 4, image.width);
    ByteOrder::StoreLe32(header + 8, image.height);
    header[12] = 1;
    header[14] = 32;
    *info = header;
    *bits = rows;
    return 0;
}

// Pixel memory for a decoded picture; false when there is none (no exception leaves here).
bool FillPixels(std::vector<uint32_t>& pixels, size_t count, uint32_t value)
{
    try {
        pixels.assign(count, value);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

extern const PluginExports kPngPluginExports{PngIsSupported, PngGetPictureInfo, PngGetPicture};

void JpegDecodingCloser::operator()(JpegDecoding* jpeg) const
{
    EndJpeg(*jpeg);
    delete jpeg;
}

int OpenJpeg(const uint8_t* data, size_t size, JpegDecodingHandle& jpeg, int32_t& width, int32_t& height)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return 1;
    JpegDecodingHandle opened(new (std::nothrow) JpegDecoding);
    if (!opened)
        return 2;
    opened->data = data;
    opened->size = size;
    if (StartJpeg(*opened) != 0)
        return 2;
    width = int32_t(opened->cinfo.output_width);
    height = int32_t(opened->cinfo.output_height);
    jpeg = std::move(opened);
    return 0;
}

int DrawJpeg(JpegDecoding& jpeg, const Platform::DrawContext& dc)
{
    // A picture drawn before is decoded again from its data.
    if (!jpeg.fresh && StartJpeg(jpeg) != 0)
        return 2;
    std::vector<uint32_t> line;
    try {
        line.resize(size_t(jpeg.cinfo.output_width) + 1);
    } catch (const std::bad_alloc&) {
        EndJpeg(jpeg);
        return 2;
    }
    // Off the 16-byte alignment, so that the library's stores into the line stay cached.
    const bool aligned = reinterpret_cast<uintptr_t>(line.data()) % 16 == 0;
    return ReadJpegRows(jpeg, dc, line.data() + (aligned ? 1 : 0));
}

int DrawPngDirect(const void* data, int32_t size, const Platform::DrawContext& dc)
{
    png_image image;
    if (!data || size <= 0 || !BeginPngDecode(data, size, image))
        return 2;
    const auto width = int32_t(image.width), height = int32_t(image.height);
    // Every row must be one the decoder may write itself: the first and the last tell, as the
    // pitch keeps them all aligned alike.
    if (height > dc.height || dc.pitch % 4 != 0 || int64_t(dc.pitch) < int64_t(width) * 4 ||
        !Platform::DirectRow32(dc, 0, width) || !Platform::DirectRow32(dc, height - 1, width)) {
        png_image_free(&image);
        return 1;
    }
    if (!png_image_finish_read(&image, nullptr, dc.bits, dc.pitch, nullptr)) {
        png_image_free(&image);
        return 2;
    }
    for (int32_t y = 0; y < height; ++y)
        Platform::ClearUnusedBytes(Platform::DirectRow32(dc, y, width), width);
    return 0;
}

int DecodeGif(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height)
{
    if (size < 6 || std::memcmp(data, "GIF", 3) != 0)
        return 1;
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (!gif)
        return 2;
    // The frame is read and checked before the canvas it is painted on is made, so that a
    // large logical screen costs nothing unless a frame that decodes comes with it.
    int result = 2;
    std::vector<GifPixelType> indices;
    if (SizeAllowed(gif->SWidth, gif->SHeight) && ReadGifFrameDesc(gif) && ReadGifIndices(gif, indices)) {
        width = gif->SWidth;
        height = gif->SHeight;
        const ColorMapObject* map = gif->SColorMap;
        const int bg = gif->SBackGroundColor;
        const uint32_t background =
            map && bg >= 0 && bg < map->ColorCount
                ? uint32_t(map->Colors[bg].Red) << 16 | uint32_t(map->Colors[bg].Green) << 8 | map->Colors[bg].Blue
                : 0;
        if (FillPixels(pixels, size_t(width) * size_t(height), background)) {
            PaintGifFrame(gif, indices, pixels, width, height);
            result = 0;
        }
    }
    DGifCloseFile(gif, &error);
    if (result != 0)
        pixels.clear();
    return result;
}
