// The surface store: pictures decoded while it is asked to keep them load again without
// their file, in the display format they were kept in, for as long as a scope is open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx/surface.h"
#include "gfx/surface_store.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

using namespace TestSupport;

namespace {

std::vector<uint8_t> Rows(const CSurface& s)
{
    std::vector<uint8_t> out;
    const size_t bytes = static_cast<size_t>(s.View().bounds.right) * static_cast<size_t>(BytesPerPixel(s.Format()));
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        out.insert(out.end(), s.View().Row(y), s.View().Row(y) + bytes);
    return out;
}

// An odd width, so that rows with padding in the surface are packed in the store.
struct SurfaceStoreTest : ::testing::Test {
    TempDir dir;
    HeadlessDisplayScope display{kPixelXrgb32};
    std::string file = dir.File("p.bmp");
    std::string alphaFile = dir.File("p.vlm");

    SurfaceStoreTest() { WritePictures(); }
    void WritePictures()
    {
        BitmapPicture p;
        p.width = 3, p.height = 2, p.bitCount = 24;
        p.pixels = {0x102030, 0x123456, 0x808080, 0x0000FF, 0xF80000, 0x00FC00};
        WriteFile(file, BitmapFile(p));
        // The corner pixel, the colour key, is transparent; the others at several alphas.
        WriteFile(alphaFile,
                  VlmFile(3, 2, {0x00000000, 0x80123456, 0xFF808080, 0x400000FF, 0xC0F80000, 0x0100FC00}, false));
    }
    void RemoveFile() { ASSERT_EQ(std::remove(file.c_str()), 0); }
    void RemoveFiles()
    {
        RemoveFile();
        ASSERT_EQ(std::remove(alphaFile.c_str()), 0);
    }
};

// How a picture is loaded: from a plain picture file, a vlm file (alpha), or a plain file into
// a surface that always asks for alpha.
struct LoadCase {
    const char* what;
    bool vlm;
    bool forceAlpha;
};
constexpr LoadCase kLoadCases[] = {{"plain", false, false}, {"vlm", true, false}, {"forced alpha", false, true}};

} // namespace

TEST_F(SurfaceStoreTest, AKeptPictureLoadsAgainWithoutItsFileInEveryDisplayFormat)
{
    // Copies go into surfaces made without clearing: a pixel the copy left would show.
    display.Display().FillUncleared(0x5A);
    for (const LoadCase& c : kLoadCases) {
        for (const PixelFormat format :
             {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelXrgb32, kPixelXbgr32, kPixelPal8}) {
            SCOPED_TRACE(testing::Message() << c.what << " in format " << format);
            display.SetFormat(format);
            const std::string& name = c.vlm ? alphaFile : file;
            SurfaceStore::Scope scope;
            CSurface decoded;
            decoded.forceAlpha = c.forceAlpha ? 1 : 0;
            const uint64_t decodesBefore = SurfaceStore::Decodes();
            {
                const SurfaceStore::Keeping keeping;
                ASSERT_EQ(decoded.Load(name, 0), 0);
            }
            EXPECT_EQ(SurfaceStore::Count(), 1u);
            EXPECT_EQ(SurfaceStore::Decodes(), decodesBefore + 1);
            RemoveFiles();
            CSurface copied;
            copied.forceAlpha = decoded.forceAlpha;
            ASSERT_EQ(copied.Load(name, 0), 0);
            EXPECT_EQ(SurfaceStore::Decodes(), decodesBefore + 1) << "copied, not decoded";
            EXPECT_EQ(copied.Format(), decoded.Format());
            EXPECT_EQ(Rows(copied), Rows(decoded));
            EXPECT_EQ(copied.GetColorKey(), decoded.GetColorKey());
            EXPECT_EQ(copied.HasAlpha(), c.vlm || c.forceAlpha);
            EXPECT_EQ(copied.LoadedViaImage(), decoded.LoadedViaImage());
            if (copied.DirectDrawSurface()) // alpha and palette-display pictures live in plain memory
                EXPECT_TRUE(Platform::HeadlessGuardsIntact(copied.DirectDrawSurface()));
            WritePictures(); // for the next format
        }
    }
}

// The copy writes every pixel, so its surface is not cleared first; any other surface is.
TEST_F(SurfaceStoreTest, ACopyFromTheStoreIsMadeWithoutClearing)
{
    SurfaceStore::Scope scope;
    {
        const SurfaceStore::Keeping keeping;
        CSurface decoded;
        ASSERT_EQ(decoded.Load(file, 0), 0);
    }
    const int before = display.Display().UnclearedCount();
    CSurface copied;
    ASSERT_EQ(copied.Load(file, 0), 0);
    EXPECT_EQ(display.Display().UnclearedCount(), before + 1);
    CSurface made;
    ASSERT_EQ(made.Create(3, 2, false, false), 0);
    EXPECT_EQ(display.Display().UnclearedCount(), before + 1);
}

// A file kept as it was made with alpha is not given to a surface that wants it without, nor
// the other way round.
TEST_F(SurfaceStoreTest, AFileKeptWithAlphaIsNotGivenWithoutIt)
{
    for (const bool keptWithAlpha : {false, true}) {
        SCOPED_TRACE(keptWithAlpha);
        SurfaceStore::Scope scope;
        {
            const SurfaceStore::Keeping keeping;
            CSurface s;
            s.forceAlpha = keptWithAlpha ? 1 : 0;
            ASSERT_EQ(s.Load(file, 0), 0);
        }
        RemoveFile();
        CSurface other;
        other.forceAlpha = keptWithAlpha ? 0 : 1;
        EXPECT_NE(other.Load(file, 0), 0);
        WritePictures();
    }
}

TEST_F(SurfaceStoreTest, OnlyWhatIsDecodedWhileAskedIsKept)
{
    SurfaceStore::Scope scope;
    CSurface s;
    ASSERT_EQ(s.Load(file, 0), 0);
    EXPECT_EQ(SurfaceStore::Count(), 0u);
    RemoveFile();
    EXPECT_NE(CSurface().Load(file, 0), 0);
}

TEST_F(SurfaceStoreTest, NothingIsKeptOutsideAScope)
{
    {
        const SurfaceStore::Keeping keeping;
        CSurface s;
        ASSERT_EQ(s.Load(file, 0), 0);
    }
    EXPECT_EQ(SurfaceStore::Count(), 0u);
}

TEST_F(SurfaceStoreTest, TheStoreEmptiesWhenTheLastScopeCloses)
{
    {
        SurfaceStore::Scope outer;
        {
            SurfaceStore::Scope inner;
            const SurfaceStore::Keeping keeping;
            CSurface s;
            ASSERT_EQ(s.Load(file, 0), 0);
        }
        RemoveFile();
        EXPECT_EQ(CSurface().Load(file, 0), 0) << "kept while the outer scope is open";
    }
    EXPECT_EQ(SurfaceStore::Count(), 0u);
    EXPECT_NE(CSurface().Load(file, 0), 0);
}

TEST_F(SurfaceStoreTest, APictureKeptInOneDisplayFormatIsNotGivenInAnother)
{
    SurfaceStore::Scope scope;
    {
        const SurfaceStore::Keeping keeping;
        CSurface s;
        ASSERT_EQ(s.Load(file, 0), 0);
    }
    RemoveFile();
    display.SetFormat(kPixelRgb565);
    EXPECT_NE(CSurface().Load(file, 0), 0);
}

// A file looked for in vain while the store keeps is answered as not there, in every way of
// loading, without being looked for again until the last scope closes; a miss while the store
// does not keep is not remembered.
TEST_F(SurfaceStoreTest, AFileNotThereWhileKeepingIsNotLookedForAgain)
{
    for (const LoadCase& c : kLoadCases) {
        for (const PixelFormat format : {kPixelXrgb32, kPixelRgb565, kPixelPal8}) {
            SCOPED_TRACE(testing::Message() << c.what << " in format " << format);
            display.SetFormat(format);
            const std::string& name = c.vlm ? alphaFile : file;
            const auto load = [&] {
                CSurface s;
                s.forceAlpha = c.forceAlpha ? 1 : 0;
                return s.Load(name, 0);
            };
            RemoveFiles();
            const int notThere = load();
            ASSERT_NE(notThere, 0);
            {
                SurfaceStore::Scope scope;
                EXPECT_EQ(load(), notThere);
                WritePictures();
                EXPECT_EQ(load(), 0) << "a miss while not keeping is looked for again";
                RemoveFiles();
                {
                    const SurfaceStore::Keeping keeping;
                    EXPECT_EQ(load(), notThere);
                }
                WritePictures();
                EXPECT_EQ(load(), notThere) << "not looked for again";
                EXPECT_EQ(SurfaceStore::Count(), 0u);
            }
            EXPECT_EQ(load(), 0);
        }
    }
}
