#include <gtest/gtest.h>

#include <cstring>

#include "gfx/surface.h"
#include "support/picture_writers.h"
#include "support/surface_factory.h"
#include "support/temp_dir.h"

using namespace TestSupport;

namespace {

std::vector<uint32_t> Pixels(const CSurface& s)
{
    std::vector<uint32_t> out;
    const int bytes = BytesPerPixel(s.Format());
    for (int32_t y = 0; y < s.View().bounds.bottom; ++y)
        for (int32_t x = 0; x < s.View().bounds.right; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, s.View().Row(y) + x * bytes, size_t(bytes));
            out.push_back(p);
        }
    return out;
}

// Records the order in which surfaces finish their rebuild.
class CLoggingSurface : public CSurface {
public:
    CLoggingSurface(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
    int OnRestored() override
    {
        log_.push_back(id_);
        return 0;
    }

private:
    std::vector<std::string>& log_;
    std::string id_;
};

struct Fixture {
    TempDir dir;
    std::string bmp = dir.File("p.bmp");
    std::string vlm = dir.File("a.vlm");
    Fixture()
    {
        BitmapPicture p;
        p.width = 3, p.height = 2, p.bitCount = 24;
        p.pixels = {0xFFFFFF, 0x123456, 0x808080, 0x0000FF, 0xF80000, 0x00FC00};
        WriteFile(bmp, BitmapFile(p));
        WriteFile(vlm, VlmFile(2, 2, {0x80FF0000, 0xFF00FF00, 0x100000FF, 0}, false));
    }
};

TEST(SurfaceRestore, AFormatChangeRebuildsEverySurface)
{
    Fixture f;
    HeadlessDisplayScope scope(kPixelRgb565);
    std::vector<std::string> log;
    CLoggingSurface named(log, "named"), alpha(log, "alpha"), blank(log, "blank"), kept(log, "kept"),
        early(log, "early");
    ASSERT_EQ(named.Load(f.bmp, 0), 0);
    ASSERT_EQ(alpha.Load(f.vlm, 0), 0);
    ASSERT_EQ(early.Load(f.bmp, 1), 0);
    ASSERT_EQ(blank.Create(3, 2, false, false), 0);
    ASSERT_EQ(kept.Create(2, 1, false, false), 0);
    kept.keepContents = 1;
    const uint16_t old[2] = {0xFFFF, 0x8410};
    std::memcpy(kept.View().bits, old, 4);
    std::memset(blank.View().bits, 0x5A, 6);
    kept.SetColorKeyRgb(255, 255, 255);

    scope.SetFormat(kPixelXrgb32);
    EXPECT_EQ(CSurface::RestoreAll(), 0);

    CSurface fresh, freshAlpha;
    ASSERT_EQ(fresh.Load(f.bmp, 0), 0);
    ASSERT_EQ(freshAlpha.Load(f.vlm, 0), 0);
    EXPECT_EQ(named.Format(), kPixelXrgb32);
    EXPECT_EQ(Pixels(named), Pixels(fresh));
    EXPECT_EQ(named.Name(), f.bmp);
    EXPECT_EQ(Pixels(early), Pixels(fresh));
    EXPECT_EQ(alpha.Format(), kPixelArgb32);
    EXPECT_EQ(Pixels(alpha), Pixels(freshAlpha));
    EXPECT_EQ(blank.Format(), kPixelXrgb32);
    EXPECT_EQ(Pixels(blank), std::vector<uint32_t>(6, 0));
    EXPECT_EQ(kept.Format(), kPixelXrgb32);
    EXPECT_EQ(Pixels(kept), (std::vector<uint32_t>{0xF8FCF8, 0x808080}));
    EXPECT_EQ(kept.GetColorKey(), 0xFFFFFFu);
    // The early surface first; the kept one never calls the hook.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "early");
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "early"), 1);
    EXPECT_EQ(log.size(), 4u);

    // Current surfaces are left alone.
    log.clear();
    EXPECT_EQ(CSurface::RestoreAll(), 0);
    EXPECT_TRUE(log.empty());
}

TEST(SurfaceRestore, LostSurfacesAreRebuiltTheSameWay)
{
    Fixture f;
    HeadlessDisplayScope scope(kPixelRgb24);
    std::vector<std::string> log;
    CLoggingSurface named(log, "named"), blank(log, "blank");
    ASSERT_EQ(named.Load(f.bmp, 0), 0);
    ASSERT_EQ(blank.Create(2, 2, false, false), 0);
    blank.SetFillColor(MakeColorRef(1, 2, 3));
    const auto before = Pixels(named);
    std::memset(named.View().bits, 0, 3);
    scope.Display().MarkAllLost();
    EXPECT_TRUE(named.DirectDrawSurface()->IsLost());
    EXPECT_EQ(CSurface::RestoreAll(), 0);
    EXPECT_FALSE(named.DirectDrawSurface()->IsLost());
    EXPECT_EQ(Pixels(named), before);
    // Recreated in the fill colour it had.
    EXPECT_EQ(Pixels(blank), std::vector<uint32_t>(4, 0x010203));
    EXPECT_EQ(log.size(), 2u);
}

TEST(SurfaceRestore, CurrencyRulesPerDisplayFormat)
{
    Fixture f;
    HeadlessDisplayScope scope;
    struct Case {
        PixelFormat surface, display;
        bool rebuilt;
    };
    const Case cases[] = {
        {kPixelRgb565, kPixelRgb565, false},   {kPixelRgb565A4, kPixelRgb565, false},
        {kPixelRgb555, kPixelRgb565, true},    {kPixelRgb555, kPixelPal8, false},
        {kPixelRgb555A4, kPixelPal8, false},   {kPixelPal8, kPixelPal8, false},
        {kPixelRgb555A4, kPixelRgb555, false}, {kPixelArgb32, kPixelXrgb32, false},
        {kPixelArgb32, kPixelRgb24, false},    {kPixelAbgr32, kPixelXrgb32, true},
        {kPixelXrgb32, kPixelXbgr32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surface << " on " << c.display);
        std::vector<std::string> log;
        CLoggingSurface s(log, "s");
        ASSERT_EQ(MakeSurface(scope, s, c.surface, 2, 2), 0);
        scope.SetFormat(c.display);
        EXPECT_EQ(s.Restore(), 0);
        EXPECT_EQ(log.size(), c.rebuilt ? 1u : 0u);
    }
    // RGB555 built through an image on an 8-bit display is reloaded on a 16-bit one.
    scope.SetFormat(kPixelPal8);
    std::vector<std::string> log;
    CLoggingSurface viaImage(log, "v");
    ASSERT_EQ(viaImage.Load(f.bmp, 0), 0);
    ASSERT_TRUE(viaImage.LoadedViaImage());
    scope.SetFormat(kPixelRgb555);
    EXPECT_EQ(viaImage.Restore(), 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(viaImage.Format(), kPixelRgb555);
    EXPECT_FALSE(viaImage.LoadedViaImage());
}

} // namespace
