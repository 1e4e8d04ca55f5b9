#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/owner_holder.h"
#include "fs/stream.h"
#include "platform/display.h"
#include "platform/plugin.h"

// The largest width or height of a picture any reader accepts, checked before its pixel memory
// is made. The game draws on an 800x600 screen; the cap, well above that, keeps what a tiny
// hostile file can make a loader allocate to 16 MB.
inline constexpr int32_t kMaxPictureSide = 2048;

// An opened JPEG (see OpenJpeg below).
struct JpegDecoding;
struct JpegDecodingCloser {
    void operator()(JpegDecoding* jpeg) const;
};
using JpegDecodingHandle = std::unique_ptr<JpegDecoding, JpegDecodingCloser>;

// One entry of a logical palette, as BuildPalette fills it.
struct PaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
inline constexpr uint8_t kPaletteReserved = 0x01;
inline constexpr uint8_t kPaletteExplicit = 0x02; // red and green hold a system palette index
inline constexpr uint8_t kPaletteNoCollapse = 0x04;

// The picture-reader plug-in interface: three exports of a shared library named
// "spi/if" + extension + ".spi", or a built-in reader registered for an extension. The two
// blocks GetPicture returns (the bitmap info with its colour table, and the pixel rows) are
// allocated with std::malloc and freed by the decoder.
struct PluginPictureInfo {
    int32_t left = 0, top = 0;
    int32_t width = 0, height = 0;
    uint16_t xDensity = 0, yDensity = 0;
    int16_t colorDepth = 0;
    void* text = nullptr;
};
extern "C" {
using PluginIsSupported = int (*)(const char* name, const void* data);
using PluginGetPictureInfo = int (*)(const void* data, int32_t size, uint32_t flag, PluginPictureInfo* info);
using PluginGetPicture = int (*)(const void* data, int32_t size, uint32_t flag, void** info, void** bits,
                                 void* progress, int32_t user);
}
struct PluginExports {
    PluginIsSupported isSupported = nullptr;
    PluginGetPictureInfo getPictureInfo = nullptr;
    PluginGetPicture getPicture = nullptr;
};

namespace PicturePlugins {
// Registers a reader built into the program for a lower-case extension; it is found before
// any shared library of the same name. "png" is registered from the start.
void RegisterBuiltin(const std::string& extension, const PluginExports& exports);
void UnregisterBuiltin(const std::string& extension);
const PluginExports* FindBuiltin(const std::string& extension);
} // namespace PicturePlugins

// Reads one picture file held whole in a stream: Windows bitmaps itself, JPEG and GIF (the
// first frame) in place of the system's picture loader, anything else through a plug-in
// chosen by the extension. Every operation returns 0 for success.
class PictureDecoder {
public:
    PictureDecoder() = default;
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    virtual ~PictureDecoder();

    // The bitmap reader, then the picture loader, then a plug-in; 1 when none takes the file.
    virtual int Open(CStream& stream);
    // 1 when no picture is open or its size is unusable (zero or negative height included).
    virtual int GetSize(int32_t& width, int32_t& height);
    virtual int Draw(Platform::DrawContext* dc);
    // Uncompressed 24-bit bitmaps only: rows top-down into width x height 32-bit pixels.
    virtual int ReadPixels32(uint8_t* bits, int32_t pitch);
    virtual int Close();
    virtual int BuildPalette(PaletteEntry* entries);
    virtual int OpenBitmap(CStream& stream);
    virtual int OpenOlePicture(CStream& stream);
    virtual int OpenPlugin(CStream& stream);
    virtual void FreeBuffers();
    // Whether a Draw that succeeds into a context of the picture's size stores every one of
    // its pixels, so that the target needs no clearing first: uncompressed bitmaps, JPEG, GIF
    // and the built-in PNG reader do; RLE bitmaps skip pixels, and an outside plug-in's
    // picture may be smaller than the size it reported.
    virtual bool DrawsEveryPixel() const;

private:
    struct BitmapInfo {
        int32_t width = 0, height = 0;
        uint16_t bitCount = 0;
        uint32_t compression = 0;
        uint32_t colorsUsed = 0;
        uint32_t headerSize = 0;
    };

    const uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    // The bitmap: its info block (header and colour table) and pixel rows inside data_.
    const uint8_t* bitmapInfo_ = nullptr;
    size_t bitmapInfoLen_ = 0;
    const uint8_t* bitmapBits_ = nullptr;
    size_t bitmapBitsLen_ = 0;
    BitmapInfo bitmap_;
    // The opened JPEG, or the decoded GIF picture (top-down Xrgb rows).
    JpegDecodingHandle jpeg_;
    std::vector<uint32_t> picture_;
    int32_t pictureWidth_ = 0, pictureHeight_ = 0;
    bool hasPicture_ = false;
    // The plug-in and the two blocks of its last GetPicture.
    Platform::PluginLibrary library_;
    const PluginExports* builtin_ = nullptr;
    PluginExports plugin_;
    bool hasPlugin_ = false;
    CStream* stream_ = nullptr;
    void* pluginInfo_ = nullptr;
    void* pluginBits_ = nullptr;
};

// The process-wide source of decoders: every non-vlm load asks it for one. Create hands the
// new decoder (made with new) to its caller.
class CPictureDecoderFactory {
public:
    virtual ~CPictureDecoderFactory() = default;
    virtual PictureDecoder* Create();
};
COwnerHolder<CPictureDecoderFactory>& PictureDecoderFactory();
// A new decoder from the registered factory; null when there is none.
std::unique_ptr<PictureDecoder> NewPictureDecoder();

// Decoders of the formats that stand in for the system's picture loader: 0, 1 when the data
// are not of the format, 2 when they are broken or too large. A GIF is decoded whole into
// top-down Xrgb pixels. A JPEG is opened (its header read, decoding started) and decoded when
// drawn at (0, 0) of a context, row by row through one line of its own, each row stored
// straight into the context where it takes them: no picture-sized memory besides the
// target's. Its data must outlive it.
int OpenJpeg(const uint8_t* data, size_t size, JpegDecodingHandle& jpeg, int32_t& width, int32_t& height);
int DrawJpeg(JpegDecoding& jpeg, const Platform::DrawContext& dc);
int DecodeGif(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);

// The built-in PNG reader straight into a context that takes the whole picture's 32-bit rows
// itself (see Platform::DirectRow32): 0 drawn, 1 the context does not take them (draw
// through GetPicture instead), 2 the data are broken.
int DrawPngDirect(const void* data, int32_t size, const Platform::DrawContext& dc);
