#include "gfx/picture_load.h"

#include <cstring>

#include "core/byte_order.h"
#include "core/owning.h"
#include "fs/file_stream.h"
#include "fs/lzss.h"
#include "fs/path.h"
#include "fs/scramble.h"
#include "gfx/picture_decoder.h"
#include "gfx/surface_store.h"

namespace {

constexpr size_t kVlmHeaderBytes = 24;

// The vlm header: six little-endian 32-bit fields, of which four are used.
struct VlmHeader {
    int32_t width;
    int32_t height;
    uint32_t compressed;
    uint32_t dataLength;
};

VlmHeader ReadVlmHeader(const uint8_t* p)
{
    return {int32_t(ByteOrder::LoadLe32(p + 4)), int32_t(ByteOrder::LoadLe32(p + 8)), ByteOrder::LoadLe32(p + 12),
            ByteOrder::LoadLe32(p + 16)};
}

// Where a decoded picture goes: 32-bit rows that a 24-bit bitmap is read into directly (null
// when the target does not take them), and the drawing context everything else is drawn into.
struct DecodeTarget {
    uint8_t* bits32 = nullptr;
    Platform::DrawContext dc;
};

// Decodes a file into a target that make(width, height, cleared, target) creates at the
// picture's size, its pixels cleared only when `cleared` (the decoder would not write them
// all). 0; 1 no decoder opens it; 2 no usable size; 3 no target; 4 drawing failed, the target
// then cleared. Drawn into a 32-bit context or read, the pixels' fourth byte is zero.
template <class Make>
int DecodeFile(const std::string& name, Make&& make)
{
    CFileStream stream;
    SurfaceStore::KeepIfMissing(name, stream.Load(name));
    const std::unique_ptr<PictureDecoder> decoder = NewPictureDecoder();
    if (!decoder || decoder->Open(stream) != 0)
        return 1;
    int32_t width = 0, height = 0;
    if (decoder->GetSize(width, height) != 0)
        return 2;
    DecodeTarget target;
    const bool everyPixel = decoder->DrawsEveryPixel();
    if (!make(width, height, !everyPixel, target))
        return 3;
    if (target.bits32 && decoder->ReadPixels32(target.bits32, width * 4) == 0)
        return 0;
    if (decoder->Draw(&target.dc) == 0)
        return 0;
    // A picture cut short leaves no memory it never wrote behind.
    if (everyPixel)
        std::memset(target.dc.bits, 0, size_t(target.dc.pitch) * size_t(target.dc.height));
    return 4;
}

} // namespace

namespace {

// The header checked against the data that follow it: 0; 2 no usable size; 3 data that
// cannot fill the picture as they say: a length beyond the file, a raw length beyond the
// picture (it would write past it), or compressed data too short to fill it.
int CheckVlm(const VlmHeader& h, uint64_t available)
{
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxPictureSide || h.height > kMaxPictureSide)
        return 2;
    const uint64_t pixelBytes = uint64_t(h.width) * uint64_t(h.height) * 4;
    const bool cannotFill = h.compressed && pixelBytes > LzssMaxOutput(h.dataLength);
    const bool refused = h.dataLength > available || (!h.compressed && h.dataLength > pixelBytes) || cannotFill;
    return refused ? 3 : 0;
}

// Makes the picture of a checked header; data that write every pixel need no clearing.
int MakeVlmPicture(CImage32Impl& image, const VlmHeader& h)
{
    const bool whole = h.compressed || uint64_t{h.dataLength} == uint64_t(h.width) * uint64_t(h.height) * 4;
    return (whole ? image.Allocate(h.width, h.height) : image.Create(h.width, h.height)) != 0 ? 2 : 0;
}

constexpr int kNotPlainRaw = -1;

// A raw picture in a plain file, its pixel bytes read straight into the picture: a
// full-screen picture would otherwise pass through a whole-file buffer and a copy, both in
// fresh memory. kNotPlainRaw for anything else (no plain file of that name, a scrambled
// file, compressed data), which the stream loads.
int LoadPlainRaw(CImage32Impl& image, const std::string& name)
{
    if (name.empty() || name[0] == '!')
        return kNotPlainRaw;
    Platform::FileHandle file = Platform::FileOpen(PathToNative(name), "rb");
    if (!file)
        return kNotPlainRaw;
    const int64_t size = Platform::FileSize(file.get());
    uint8_t head[kVlmHeaderBytes];
    if (size < int64_t{kVlmHeaderBytes} || Platform::FileRead(file.get(), head, kVlmHeaderBytes) != kVlmHeaderBytes)
        return kNotPlainRaw;
    const VlmHeader h = ReadVlmHeader(head);
    if (Vpk1::HasMagic(head, kVlmHeaderBytes) || h.compressed)
        return kNotPlainRaw;
    if (const int checked = CheckVlm(h, uint64_t(size) - kVlmHeaderBytes); checked != 0)
        return checked;
    if (MakeVlmPicture(image, h) != 0)
        return 2;
    // A file cut short while it is read is a file that could not be read.
    return Platform::FileRead(file.get(), image.Bits(), h.dataLength) == h.dataLength ? 0 : 1;
}

} // namespace

int LoadOwnImage(CImage32Impl& image, const std::string& name)
{
    if (const int plain = LoadPlainRaw(image, name); plain != kNotPlainRaw)
        return plain;
    CFileStream stream;
    const int loaded = stream.Load(name);
    SurfaceStore::KeepIfMissing(name, loaded);
    if (loaded != 0 || stream.GetSize() < kVlmHeaderBytes)
        return 1;
    const uint8_t* data = stream.GetData();
    const VlmHeader h = ReadVlmHeader(data);
    if (const int checked = CheckVlm(h, stream.GetSize() - kVlmHeaderBytes); checked != 0)
        return checked;
    if (MakeVlmPicture(image, h) != 0)
        return 2;
    auto* out = reinterpret_cast<uint8_t*>(image.Bits());
    if (h.compressed)
        return LzssDecode(data + kVlmHeaderBytes, h.dataLength, &out, uint32_t(uint64_t(h.width) * h.height * 4),
                          false) == 0
                   ? 0
                   : 3;
    std::memcpy(out, data + kVlmHeaderBytes, h.dataLength);
    return 0;
}

int LoadDecodedPicture(CDibSection& dib, const std::string& name, int32_t bitsPerPixel)
{
    return DecodeFile(name, [&](int32_t width, int32_t height, bool cleared, DecodeTarget& target) {
        if ((cleared ? dib.Create(width, height, bitsPerPixel) : dib.Allocate(width, height, bitsPerPixel)) != 0)
            return false;
        target = {bitsPerPixel == 32 ? dib.Bits() : nullptr, Platform::ContextForDib(*dib.Handle())};
        return true;
    });
}

int CImage32Impl::Load(const std::string& name)
{
    Release();
    std::string extension = PathGetExtension(name);
    PathMakeLower(extension);
    if (extension == "vlm") {
        const int result = LoadOwnImage(*this, name);
        if (result != 0) {
            Release(); // a picture cut short holds no pixels worth drawing
            return result;
        }
        SetColorKeyAt(0, 0);
        loaded_ = 1;
        hasAlpha_ = 1;
        return 0;
    }
    const int result = LoadDecodedIntoImage(name);
    // A plain image that failed holds nothing, as before it was asked; its callers know
    // a failed load by 1 alone.
    if (result != 0 && !useDib_) {
        Release();
        return 1;
    }
    return result;
}

int CImage32Impl::LoadDecodedIntoImage(const std::string& name)
{
    const int result = DecodeFile(name, [&](int32_t width, int32_t height, bool cleared, DecodeTarget& target) {
        if ((cleared ? Create(width, height) : Allocate(width, height)) != 0)
            return false;
        // Decoded straight into the image's own rows: a second picture-sized block and
        // a copy out of it would cost a load more than the decode of a JPEG does.
        auto* bits = reinterpret_cast<uint8_t*>(bits_);
        target = {bits, {bits, width, height, pitch_, Platform::kModeXrgb32}};
        return true;
    });
    if (result != 0)
        return result;
    SetColorKeyAt(0, 0);
    loaded_ = 1;
    return 0;
}
