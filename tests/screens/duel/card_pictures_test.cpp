#include "screens/duel/card_pictures.h"

#include "duel_screen_fixture.h"
#include "support/layout_writer.h"
#include "ui/picture_list.h"

namespace {

using TestSupport::DuelDataWriter;
using TestSupport::SurfacePixelAt;

class CardPicturesTest : public DuelScreenTest {};

int Width(CSurface* s)
{
    int32_t w = 0, h = 0;
    s->GetSize(w, h);
    return w;
}
int Height(CSurface* s)
{
    int32_t w = 0, h = 0;
    s->GetSize(w, h);
    return h;
}

TEST_F(CardPicturesTest, SizesComeFromTheBackOfEachList)
{
    const CardFaceSizes& s = CardFaceLayouts::Sizes();
    EXPECT_EQ(s.fullWidth, 120);
    EXPECT_EQ(s.fullHeight, 176);
    EXPECT_EQ(s.miniWidth, 56);
    EXPECT_EQ(s.miniHeight, 80);
    EXPECT_EQ(CardFaceLayouts::Users(), 1);
}

TEST_F(CardPicturesTest, QuarterTurnsSwapTheSizeAndZeroIsTheListsOwnPicture)
{
    CCardPictureCache cache;
    cache.SetCard(3);
    CSurface* mini0 = cache.MiniPicture(0);
    EXPECT_EQ(mini0, CardFaceLayouts::MiniList()->GetPicture(3));
    for (int angle : {90, 270}) {
        CSurface* turned = cache.MiniPicture(angle);
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(Width(turned), 80) << angle;
        EXPECT_EQ(Height(turned), 56) << angle;
    }
    CSurface* upsideDown = cache.MiniPicture(180);
    ASSERT_NE(upsideDown, nullptr);
    // The dark bar marks the card's top: at 180 degrees it stands at the bottom.
    EXPECT_EQ(SurfacePixelAt(*mini0, 28, 5) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(SurfacePixelAt(*upsideDown, 28, 80 - 6) & 0xFFFFFF, 0x202020u);
    EXPECT_EQ(SurfacePixelAt(*upsideDown, 28, 5) & 0xFFFFFF, DuelDataWriter::CardColour(3));
}

TEST_F(CardPicturesTest, FullPicturesExistOnlyUprightAndUpsideDownAtHalfSize)
{
    CCardPictureCache cache;
    cache.SetCard(2);
    CSurface* full0 = cache.FullPicture(0);
    ASSERT_NE(full0, nullptr);
    EXPECT_EQ(Width(full0), 60);
    EXPECT_EQ(Height(full0), 88);
    EXPECT_EQ(cache.FullPicture(90), full0);
    EXPECT_EQ(cache.FullPicture(270), full0);
    CSurface* full180 = cache.FullPicture(180);
    EXPECT_NE(full180, full0);
    EXPECT_EQ(Width(full180), 60);
}

TEST_F(CardPicturesTest, PicturesAreMadeOnceAndTheSameCardReleasesNothing)
{
    CCardPictureCache cache;
    cache.SetCard(5);
    CSurface* turned = cache.MiniPicture(90);
    CSurface* listPicture = cache.MiniPicture(0);
    const uint64_t renders = CRotatedCardPicture::RenderCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.MiniPicture(90), turned);
    cache.SetCard(5);
    EXPECT_EQ(cache.MiniPicture(90), turned);
    EXPECT_EQ(cache.MiniPicture(0), listPicture);
    EXPECT_EQ(CRotatedCardPicture::RenderCount(), renders);
    cache.SetCard(6);
    ASSERT_NE(cache.MiniPicture(90), nullptr);
    EXPECT_EQ(CRotatedCardPicture::RenderCount(), renders + 1);
}

TEST_F(CardPicturesTest, ADisplayRebuildRendersAgainOnNextUse)
{
    CCardPictureCache cache;
    cache.SetCard(4);
    CSurface* turned = cache.MiniPicture(270);
    ASSERT_NE(turned, nullptr);
    const uint64_t renders = CRotatedCardPicture::RenderCount();
    display_.SetFormat(kPixelRgb565);
    CSurface::RestoreAll();
    EXPECT_EQ(CRotatedCardPicture::RenderCount(), renders);
    CSurface* again = cache.MiniPicture(270);
    EXPECT_EQ(again, turned);
    EXPECT_EQ(CRotatedCardPicture::RenderCount(), renders + 1);
    EXPECT_EQ(again->Format(), kPixelRgb565);
    // The face colour comes back, not an empty surface.
    const uint32_t rgb = DuelDataWriter::CardColour(4);
    const uint32_t r = rgb >> 19 & 0x1F, g = rgb >> 10 & 0x3F, b = rgb >> 3 & 0x1F;
    EXPECT_EQ(SurfacePixelAt(*again, 40, 8), r << 11 | g << 5 | b);
    cache.MiniPicture(270);
    EXPECT_EQ(CRotatedCardPicture::RenderCount(), renders + 1);
}

TEST_F(CardPicturesTest, CardsOutsideTheListShowTheBack)
{
    CCardPictureCache cache;
    cache.SetCard(999);
    EXPECT_EQ(cache.MiniPicture(0), CardFaceLayouts::MiniList()->GetPicture(0));
    CSurface* turned = cache.MiniPicture(180);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(SurfacePixelAt(*turned, 28, 40) & 0xFFFFFF, DuelDataWriter::kBackColour);
}

TEST_F(CardPicturesTest, ListsAreDeletedWithTheirLastUser)
{
    {
        CCardPictureCache a;
        CCardPictureCache b;
        EXPECT_EQ(CardFaceLayouts::Users(), 3);
    }
    EXPECT_EQ(CardFaceLayouts::Users(), 1);
    CardFaceLayouts::Release();
    EXPECT_EQ(CardFaceLayouts::FullList(), nullptr);
    CardFaceLayouts::Acquire();
    EXPECT_NE(CardFaceLayouts::FullList(), nullptr);
}

TEST_F(CardPicturesTest, ABackOfNoSizeRefusesTheListsAndDrawsNothing)
{
    CardFaceLayouts::Release();
    // Entry 0 names a file that is not there.
    TestSupport::LayoutFileWriter()
        .Entry("missing.bmp")
        .Entry("face1.bmp")
        .Write(dir_.File("data/J/cata/mini/list_card.txt"));
    CardFaceLayouts::Acquire();
    EXPECT_EQ(CardFaceLayouts::MiniList(), nullptr);
    EXPECT_EQ(CardFaceLayouts::Sizes().fullHeight, 0);
    CCardPictureCache cache;
    cache.SetCard(1);
    EXPECT_EQ(cache.MiniPicture(0), nullptr);
    EXPECT_EQ(cache.MiniPicture(90), nullptr);
    EXPECT_EQ(cache.FullPicture(0), nullptr);
    EXPECT_EQ(CCardSprite::HandScaleRatio(), CCardSprite::kUnitScale);
}

} // namespace
