// JPEG, GIF and PNG through their libraries. Every library error is turned into a result
// here, at the C boundary, and every picture's size is checked against kMaxPictureSide from
// its header before pixel memory is allocated.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include "core/byte_order.h"
#include "gfx/picture_decoder.h"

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

// Neither function below keeps an object with a destructor in its frame between setjmp and
// the jump. Reads the header and starts decoding into Xrgb rows; on failure nothing is left.
int StartJpeg(jpeg_decompress_struct& cinfo, JpegError& error, const uint8_t* data, size_t size, int32_t& width,
              int32_t& height)
{
    cinfo.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.emit_message = JpegSilence;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    width = int32_t(cinfo.output_width);
    height = int32_t(cinfo.output_height);
    return 0;
}

// Decodes the started picture's rows straight into `pixels`, then ends the decoder.
int ReadJpegRows(jpeg_decompress_struct& cinfo, JpegError& error, uint32_t* pixels)
{
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(cinfo.output_scanline) * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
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

// The picture as a bottom-up 32-bit bitmap: a 40-byte header and the rows.
extern "C" int PngGetPicture(const void* data, int32_t size, uint32_t, void** info, void** bits, void*, int32_t)
{
    if (!data || size <= 0 || !info || !bits)
        return 1;
    png_image image;
    if (!BeginPngRead(data, size, image))
        return 1;
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return 1;
    }
    image.format = PNG_FORMAT_BGRA;
    // 16-bit samples without gamma information are sRGB, as other decoders read them; libpng
    // would take them for linear light. A gAMA or sRGB chunk still rules.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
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

int DecodeJpeg(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return 1;
    jpeg_decompress_struct cinfo;
    JpegError error;
    int32_t w = 0, h = 0;
    if (StartJpeg(cinfo, error, data, size, w, h) != 0)
        return 2;
    // Decoded into a picture of its own, handed over only when whole.
    std::vector<uint32_t> decoded;
    if (!FillPixels(decoded, size_t(w) * size_t(h), 0)) {
        jpeg_destroy_decompress(&cinfo);
        return 2;
    }
    if (ReadJpegRows(cinfo, error, decoded.data()) != 0)
        return 2;
    pixels.swap(decoded);
    width = w;
    height = h;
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
