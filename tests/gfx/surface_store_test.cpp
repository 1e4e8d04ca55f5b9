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

    SurfaceStoreTest() { WritePicture(); }
    void WritePicture()
    {
        BitmapPicture p;
        p.width = 3, p.height = 2, p.bitCount = 24;
        p.pixels = {0x102030, 0x123456, 0x808080, 0x0000FF, 0xF80000, 0x00FC00};
        WriteFile(file, BitmapFile(p));
    }
    void RemoveFile() { ASSERT_EQ(std::remove(file.c_str()), 0); }
};

} // namespace

TEST_F(SurfaceStoreTest, AKeptPictureLoadsAgainWithoutItsFileInEveryDisplayFormat)
{
    for (const PixelFormat format : {kPixelRgb565, kPixelRgb555, kPixelRgb24, kPixelXrgb32, kPixelXbgr32}) {
        SCOPED_TRACE(format);
        display.SetFormat(format);
        SurfaceStore::Scope scope;
        CSurface decoded;
        {
            const SurfaceStore::Keeping keeping;
            ASSERT_EQ(decoded.Load(file, 0), 0);
        }
        EXPECT_EQ(SurfaceStore::Count(), 1u);
        RemoveFile();
        CSurface copied;
        ASSERT_EQ(copied.Load(file, 0), 0);
        EXPECT_EQ(copied.Format(), decoded.Format());
        EXPECT_EQ(Rows(copied), Rows(decoded));
        EXPECT_EQ(copied.GetColorKey(), decoded.GetColorKey());
        EXPECT_FALSE(copied.HasAlpha());
        EXPECT_TRUE(Platform::HeadlessGuardsIntact(copied.DirectDrawSurface()));
        WritePicture(); // for the next format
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
