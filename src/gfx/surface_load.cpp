#include <cstring>
#include <utility>

#include "fs/file_stream.h"
#include "fs/path.h"
#include "gfx/blit/copy_blitters.h"
#include "gfx/image32.h"
#include "gfx/picture_decoder.h"
#include "gfx/surface.h"
#include "gfx/surface_store.h"

// LoadFile results: 0 loaded; 1 the file cannot be loaded (or an image without pixels);
// 2 no decoder opens it; 3 its size is not available; 4 the surface cannot be made; 5 no
// drawing context; 6 drawing failed; 7 the decoder cannot be closed. The 32-bit image's
// own load codes pass through unchanged.

int CSurface::LoadFile(const std::string& name, uint8_t)
{
    if (name == kNotDefinedPicture)
        return 0;
    // What every way of loading answers for a file that is not there.
    if (SurfaceStore::IsMissing(name))
        return 1;
    std::string extension = PathGetExtension(name);
    PathMakeLower(extension);
    if (extension == "vlm") {
        const int result = LoadAlphaFile(name);
        if (result == 0) {
            SetColorKeyAt(0, 0);
            hasAlpha_ = 1;
        }
        return result;
    }
    if (forceAlpha)
        return LoadThroughImage(name, true);
    if (CurrentDisplayFormat() == kPixelPal8) {
        const int result = LoadThroughImage(name, false);
        if (result == 0)
            loadedViaImage_ = 1;
        return result;
    }
    return LoadThroughDecoder(name);
}

namespace {

// Loads a picture into a 32-bit image built as a device-independent picture; 0 or the
// image's load code, with the size.
int LoadIntoImage(CImage32& image, const std::string& name, int32_t& width, int32_t& height)
{
    if (!image.Impl())
        return 1;
    image.Impl()->SetUseDib(true);
    const int loaded = image.Load(name, 0);
    image.GetSize(width, height);
    if (loaded == 0)
        SurfaceStore::CountDecode();
    return loaded;
}

} // namespace

int CSurface::LoadThroughImage(const std::string& name, bool alpha)
{
    if (LoadFromStore(name, alpha) != 0) {
        CImage32 image;
        int32_t width = 0, height = 0;
        if (const int loaded = LoadIntoImage(image, name, width, height); loaded != 0)
            return loaded;
        if (Create(width, height, alpha, false) != 0)
            return 4;
        BltFromImage32(image, 0, 0, nullptr, nullptr, nullptr);
        KeepDecoded(name, alpha);
    }
    hasAlpha_ = alpha ? 1 : 0;
    ApplyColorKey();
    return 0;
}

int CSurface::LoadFromStore(const std::string& name, bool alpha)
{
    const SurfaceStore::Picture* kept = SurfaceStore::Find(name, {CurrentDisplayFormat(), alpha});
    if (!kept || CreateUncleared(kept->width, kept->height, alpha) != 0)
        return 1;
    // Every byte of every row is copied in, so the new pixels need no clearing. A surface that
    // cannot take the copy is left cleared, as it was always left.
    if (format_ != kept->format || Lock() != 0) {
        Create(kept->width, kept->height, alpha, false);
        return 1;
    }
    const size_t rowBytes = kept->rows.size() / static_cast<size_t>(kept->height);
    for (int32_t y = 0; y < height_; ++y)
        std::memcpy(view_.Row(y), kept->rows.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
    Unlock();
    return 0;
}

void CSurface::KeepDecoded(const std::string& name, bool alpha)
{
    if (!SurfaceStore::IsKeeping() || Lock() != 0)
        return;
    SurfaceStore::Picture kept{width_, height_, format_, {}};
    const size_t rowBytes = static_cast<size_t>(width_) * static_cast<size_t>(BytesPerPixel(format_));
    kept.rows.resize(rowBytes * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y)
        std::memcpy(kept.rows.data() + static_cast<size_t>(y) * rowBytes, view_.Row(y), rowBytes);
    Unlock();
    SurfaceStore::KeepIfAsked(name, {CurrentDisplayFormat(), alpha}, std::move(kept));
}

int CSurface::LoadThroughDecoder(const std::string& name)
{
    if (LoadFromStore(name, false) != 0) {
        if (const int decoded = DecodeIntoSurface(name); decoded != 0)
            return decoded;
        KeepDecoded(name, false);
    }
    hasAlpha_ = 0;
    ApplyColorKey();
    return 0;
}

int CSurface::DecodeIntoSurface(const std::string& name)
{
    CFileStream stream;
    if (const int loaded = stream.Load(name); loaded != 0) {
        SurfaceStore::KeepIfMissing(name, loaded);
        return 1;
    }
    const std::unique_ptr<PictureDecoder> decoder = NewPictureDecoder();
    if (!decoder || decoder->Open(stream) != 0)
        return 2;
    int32_t width = 0, height = 0;
    if (decoder->GetSize(width, height) != 0)
        return 3;
    // A decoder that stores every pixel is drawn into a surface left uncleared: clearing a
    // full-screen surface first cost a load more than a tenth of a JPEG's decode. Should the
    // drawing not happen, the surface is cleared as it would have been made.
    const bool everyPixel = decoder->DrawsEveryPixel();
    if ((everyPixel ? CreateUncleared(width, height, false) : Create(width, height, false, false)) != 0)
        return 4;
    Platform::DrawContext* dc = GetDC();
    const int drawn = dc ? decoder->Draw(dc) : 1;
    if (dc)
        ReleaseDC();
    if (drawn != 0 && everyPixel)
        Fill(nullptr);
    if (!dc)
        return 5;
    if (drawn != 0)
        return 6;
    if (decoder->Close() != 0)
        return 7;
    // Drawing leaves a 32-bit pixel's unused byte zero: no pass over the surface clears it.
    SurfaceStore::CountDecode();
    return 0;
}

int CSurface::LoadAlphaFile(const std::string& name)
{
    if (LoadFromStore(name, true) == 0)
        return 0;
    CImage32 image;
    int32_t width = 0, height = 0;
    if (const int loaded = LoadIntoImage(image, name, width, height); loaded != 0)
        return loaded;
    Create(width, height, true, false);
    if (Lock() != 0)
        return 1;
    const PixelView& pixels = image.Impl()->View();
    // The image's alpha goes into the surface's alpha format, pixel for pixel.
    if (pixels.valid)
        CopyBlitters::BltFromImage32(view_, format_, pixels, true, {0, 0, nullptr, nullptr, nullptr});
    Unlock();
    if (!pixels.valid)
        return 1;
    KeepDecoded(name, true);
    return 0;
}
