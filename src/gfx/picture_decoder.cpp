#include "gfx/picture_decoder.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

#include "core/byte_order.h"
#include "fs/path.h"
#include "platform/bitmap_draw.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kMinBitmapBytes = 54;
constexpr uint32_t kPluginMinBytes = 2048;
constexpr uint32_t kPluginMemoryInput = 1;

uint64_t RowStride(int32_t width, uint32_t bitCount) { return (uint64_t(uint32_t(width)) * bitCount + 31) / 32 * 4; }

// The lengths of a bitmap's info block and pixel rows, from its header alone; false when
// they cannot be worked out.
bool BitmapBlockSizes(const uint8_t* info, size_t& infoLen, size_t& bitsLen)
{
    const uint32_t headerSize = ByteOrder::LoadLe32(info);
    const int32_t width = int32_t(ByteOrder::LoadLe32(info + 4));
    const int32_t height = int32_t(ByteOrder::LoadLe32(info + 8));
    const uint16_t bitCount = ByteOrder::LoadLe16(info + 14);
    const uint32_t compression = ByteOrder::LoadLe32(info + 16);
    const uint32_t colorsUsed = ByteOrder::LoadLe32(info + 32);
    if (headerSize < 40 || width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    infoLen = headerSize;
    if (bitCount <= 8)
        infoLen += size_t(colorsUsed ? colorsUsed : 1u << bitCount) * 4;
    if (compression == Platform::kBitmapBitfields && headerSize < 52)
        infoLen += 12;
    const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
    const bool rle = compression == Platform::kBitmapRle8 || compression == Platform::kBitmapRle4;
    const uint64_t bytes = rle ? ByteOrder::LoadLe32(info + 20) : RowStride(width, bitCount) * rows;
    if (bytes > (uint64_t(1) << 31) || colorsUsed > 256)
        return false;
    bitsLen = size_t(bytes);
    return true;
}

std::map<std::string, PluginExports>& Builtins();

} // namespace

// ---------------------------------------------------------------------------------------
// Built-in plug-ins.

extern const PluginExports kPngPluginExports;

namespace {
std::map<std::string, PluginExports>& Builtins()
{
    static std::map<std::string, PluginExports> builtins{{"png", kPngPluginExports}};
    return builtins;
}
} // namespace

void PicturePlugins::RegisterBuiltin(const std::string& extension, const PluginExports& exports)
{
    Builtins()[extension] = exports;
}
void PicturePlugins::UnregisterBuiltin(const std::string& extension) { Builtins().erase(extension); }
const PluginExports* PicturePlugins::FindBuiltin(const std::string& extension)
{
    auto it = Builtins().find(extension);
    return it == Builtins().end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------
// The decoder.

PictureDecoder::~PictureDecoder() { PictureDecoder::Close(); }

int PictureDecoder::Open(CStream& stream)
{
    if (OpenBitmap(stream) == 0)
        return 0;
    if (OpenOlePicture(stream) == 0)
        return 0;
    if (OpenPlugin(stream) == 0)
        return 0;
    return 1;
}

int PictureDecoder::OpenBitmap(CStream& stream)
{
    const uint8_t* data = stream.GetData();
    const uint32_t size = stream.GetSize();
    if (!data || size < kMinBitmapBytes || ByteOrder::LoadLe16(data) != 0x4D42)
        return 1;
    // Every size the headers state is checked against the file before it is believed.
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t pixelOffset = ByteOrder::LoadLe32(data + 10);
    size_t infoLen = 0, bitsLen = 0;
    if (!BitmapBlockSizes(info, infoLen, bitsLen))
        return 1;
    if (kFileHeaderBytes + infoLen > pixelOffset || pixelOffset > size || bitsLen > size - pixelOffset)
        return 1;
    data_ = data;
    size_ = size;
    bitmapInfo_ = info;
    bitmapInfoLen_ = pixelOffset - kFileHeaderBytes;
    bitmapBits_ = data + pixelOffset;
    bitmapBitsLen_ = size - pixelOffset;
    bitmap_ = {int32_t(ByteOrder::LoadLe32(info + 4)), int32_t(ByteOrder::LoadLe32(info + 8)),
               ByteOrder::LoadLe16(info + 14),         ByteOrder::LoadLe32(info + 16),
               ByteOrder::LoadLe32(info + 32),         ByteOrder::LoadLe32(info)};
    return 0;
}

int PictureDecoder::OpenOlePicture(CStream& stream)
{
    const uint8_t* data = stream.GetData();
    const uint32_t size = stream.GetSize();
    if (!data) {
        Close();
        return 1;
    }
    int result = OpenJpeg(data, size, jpeg_, pictureWidth_, pictureHeight_);
    if (result == 1)
        result = DecodeGif(data, size, picture_, pictureWidth_, pictureHeight_);
    if (result != 0) {
        Close();
        return 2;
    }
    data_ = data;
    size_ = size;
    hasPicture_ = true;
    return 0;
}

int PictureDecoder::OpenPlugin(CStream& stream)
{
    std::string extension = PathGetExtension(stream.GetPath());
    PathMakeLower(extension);
    if (const PluginExports* builtin = PicturePlugins::FindBuiltin(extension)) {
        builtin_ = builtin;
        plugin_ = *builtin;
    } else {
        const std::string name = PathToNative(PathMakeAbsolute("spi/if" + extension + ".spi"));
        library_ = Platform::LoadPluginLibrary(name);
        if (!library_)
            return 1;
        plugin_.isSupported = reinterpret_cast<PluginIsSupported>(Platform::FindPluginExport(library_, "IsSupported"));
        plugin_.getPictureInfo =
            reinterpret_cast<PluginGetPictureInfo>(Platform::FindPluginExport(library_, "GetPictureInfo"));
        plugin_.getPicture = reinterpret_cast<PluginGetPicture>(Platform::FindPluginExport(library_, "GetPicture"));
    }
    stream_ = &stream;
    // A library without all three entry points is of no use.
    if (!plugin_.isSupported || !plugin_.getPictureInfo || !plugin_.getPicture || stream.GetSize() < kPluginMinBytes ||
        !stream.GetData() || plugin_.isSupported(nullptr, stream.GetData()) == 0) {
        Close();
        return 1;
    }
    data_ = stream.GetData();
    size_ = stream.GetSize();
    hasPlugin_ = true;
    return 0;
}

int PictureDecoder::GetSize(int32_t& width, int32_t& height)
{
    if (bitmapInfo_) {
        // A top-down bitmap's negative height would reach the surface's size: refused here.
        if (bitmap_.height <= 0 || bitmap_.width > kMaxPictureSide || bitmap_.height > kMaxPictureSide)
            return 1;
        width = bitmap_.width;
        height = bitmap_.height;
        return 0;
    }
    if (hasPicture_) {
        width = pictureWidth_;
        height = pictureHeight_;
        return 0;
    }
    if (hasPlugin_) {
        PluginPictureInfo info;
        if (plugin_.getPictureInfo(data_, int32_t(size_), kPluginMemoryInput, &info) != 0)
            return 1;
        if (info.width <= 0 || info.height <= 0 || info.width > kMaxPictureSide || info.height > kMaxPictureSide)
            return 1;
        width = info.width;
        height = info.height;
        return 0;
    }
    return 1;
}

int PictureDecoder::Draw(Platform::DrawContext* dc)
{
    if (!dc)
        return 1;
    if (bitmapInfo_)
        return Platform::DrawBitmap(*dc, bitmapInfo_, bitmapInfoLen_, bitmapBits_, bitmapBitsLen_) > 0 ? 0 : 1;
    if (hasPicture_) {
        if (jpeg_)
            return DrawJpeg(*jpeg_, *dc) == 0 ? 0 : 1;
        Platform::DrawRows32(*dc, 0, 0, picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_);
        return 0;
    }
    if (!hasPlugin_)
        return 1;
    FreeBuffers();
    if (plugin_.getPicture == kPngPluginExports.getPicture) {
        // The built-in reader spares the bitmap blocks where it can write the context's rows.
        const int direct = DrawPngDirect(data_, int32_t(size_), *dc);
        if (direct == 2)
            Close();
        if (direct != 1)
            return direct == 0 ? 0 : 1;
    }
    if (plugin_.getPicture(data_, int32_t(size_), kPluginMemoryInput, &pluginInfo_, &pluginBits_, nullptr, 0) != 0 ||
        !pluginInfo_ || !pluginBits_) {
        Close();
        return 1;
    }
    size_t infoLen = 0, bitsLen = 0;
    const bool drawn = BitmapBlockSizes(static_cast<const uint8_t*>(pluginInfo_), infoLen, bitsLen) &&
                       Platform::DrawBitmap(*dc, static_cast<const uint8_t*>(pluginInfo_), infoLen,
                                            static_cast<const uint8_t*>(pluginBits_), bitsLen) > 0;
    FreeBuffers();
    if (!drawn)
        Close();
    return drawn ? 0 : 1;
}

int PictureDecoder::ReadPixels32(uint8_t* bits, int32_t pitch)
{
    if (!bitmapInfo_)
        return 1;
    if (bitmap_.compression != Platform::kBitmapRgb)
        return 2;
    if (bitmap_.bitCount != 24)
        return 3;
    if (bitmap_.height <= 0 || !bits)
        return 1;
    const uint64_t stride = RowStride(bitmap_.width, 24);
    for (int32_t y = 0; y < bitmap_.height; ++y) {
        const uint8_t* src = bitmapBits_ + stride * uint64_t(bitmap_.height - 1 - y);
        uint8_t* dst = bits + intptr_t(y) * pitch;
        for (int32_t x = 0; x < bitmap_.width; ++x) {
            const uint32_t p = ByteOrder::LoadLe24(src + x * 3);
            std::memcpy(dst + x * 4, &p, 4);
        }
    }
    return 0;
}

bool PictureDecoder::DrawsEveryPixel() const
{
    if (bitmapInfo_)
        return bitmap_.compression == Platform::kBitmapRgb || bitmap_.compression == Platform::kBitmapBitfields;
    if (hasPicture_)
        return true;
    return hasPlugin_ && plugin_.getPicture == kPngPluginExports.getPicture;
}

int PictureDecoder::BuildPalette(PaletteEntry* entries)
{
    if (!bitmapInfo_)
        return 1;
    if (bitmap_.bitCount > 8)
        return 2;
    for (int i = 0; i < 256; ++i)
        entries[i] = {};
    for (int i = 0; i < 256; i = i == 9 ? 246 : i + 1)
        entries[i] = {uint8_t(i), 0, 0, kPaletteExplicit};
    const uint32_t wanted = bitmap_.bitCount == 8 ? 236 : 1u << bitmap_.bitCount;
    // Only the colours the file holds are read; the others stay zero.
    const uint32_t inTable = bitmap_.colorsUsed ? bitmap_.colorsUsed : 1u << bitmap_.bitCount;
    const size_t fit = (bitmapInfoLen_ - bitmap_.headerSize) / 4;
    for (uint32_t i = 0; i < wanted && i < inTable && i < fit; ++i) {
        const uint8_t* quad = bitmapInfo_ + bitmap_.headerSize + i * 4;
        entries[10 + i] = {quad[2], quad[1], quad[0], kPaletteReserved | kPaletteNoCollapse};
    }
    return 0;
}

int PictureDecoder::Close()
{
    bitmapInfo_ = nullptr;
    bitmapBits_ = nullptr;
    bitmapInfoLen_ = bitmapBitsLen_ = 0;
    if (hasPicture_) {
        jpeg_.reset();
        picture_.clear();
        hasPicture_ = false;
        return 0;
    }
    library_.reset();
    builtin_ = nullptr;
    plugin_ = {};
    hasPlugin_ = false;
    FreeBuffers();
    return 0;
}

void PictureDecoder::FreeBuffers()
{
    std::free(pluginInfo_);
    std::free(pluginBits_);
    pluginInfo_ = pluginBits_ = nullptr;
}

PictureDecoder* CPictureDecoderFactory::Create() { return new (std::nothrow) PictureDecoder; }

COwnerHolder<CPictureDecoderFactory>& PictureDecoderFactory()
{
    static COwnerHolder<CPictureDecoderFactory> holder(new CPictureDecoderFactory, true);
    return holder;
}

std::unique_ptr<PictureDecoder> NewPictureDecoder()
{
    CPictureDecoderFactory* factory = PictureDecoderFactory().Get();
    return std::unique_ptr<PictureDecoder>(factory ? factory->Create() : nullptr);
}
