#include <gtest/gtest.h>

#include <vector>

#include "game/duel_transition.h"
#include "game/scene_stage.h"
#include "gfx/canvas_factory.h"
#include "gfx/surface.h"
#include "support/surface_factory.h"
#include "ui/picture_list.h"

namespace {

using TestSupport::SurfaceBytes;
using TestSupport::SurfacePixelAt;

class SurfaceMaker final : public CCanvasFactory {
public:
    CCanvas* Create() override { return new CSurface; }
};

// A picture list of one picture that counts what the transition asks of it.
class OnePicture final : public CPictureListBase {
public:
    explicit OnePicture(CSurface* picture) : picture_(picture) {}
    CSurface* GetPicture(int32_t index) override
    {
        asked.push_back(index);
        return picture_;
    }
    void SetColourKey(uint32_t, uint32_t, uint32_t) override {}
    void Release(int32_t index) override { released.push_back(index); }
    std::vector<int32_t> asked, released;

protected:
    void OnRelease(int32_t) override {}
    int OnLoad(int32_t) override { return 0; }
    void ResizeStorage() override {}
    void ClearStorage() override {}

private:
    CSurface* picture_;
};

class DuelTransitionTest : public ::testing::Test {
protected:
    DuelTransitionTest() : display_(kPixelXrgb32)
    {
        CanvasFactoryHolder().Init(new SurfaceMaker, true);
        EXPECT_EQ(TestSupport::MakeSurface(display_, screen_, kPixelXrgb32, 800, 600), 0);
        TestSupport::ScribbleSurface(screen_, 11);
        transition_.stage = &stage_;
    }
    ~DuelTransitionTest() override { CanvasFactoryHolder().Release(); }

    CSurface& Layer(int i) { return *dynamic_cast<CSurface*>(stage_.LayerSurface(i)); }
    // One frame: the level after it and whether the screen changed.
    std::pair<int32_t, bool> Frame()
    {
        const std::vector<uint8_t> before = SurfaceBytes(screen_);
        transition_.Step(&screen_);
        return {transition_.level, SurfaceBytes(screen_) != before};
    }
    std::vector<uint8_t> DimmedScreen()
    {
        CSurface copy;
        EXPECT_EQ(TestSupport::MakeSurface(display_, copy, kPixelXrgb32, 800, 600), 0);
        copy.Blt(&screen_, 0, 0, nullptr, nullptr, nullptr);
        copy.Dim(128);
        return SurfaceBytes(copy);
    }

    TestSupport::HeadlessDisplayScope display_;
    CSurface screen_;
    CSceneStage stage_;
    CDuelTransition transition_;
};

TEST_F(DuelTransitionTest, CentreWipeClosesInEightFramesAfterTheFreeze)
{
    EXPECT_EQ(CDuelTransition::Current(), &transition_);
    const std::vector<uint8_t> dimmed = DimmedScreen();
    const std::vector<uint8_t> frozen = SurfaceBytes(screen_);
    TestSupport::ScribbleSurface(Layer(1), 5);
    TestSupport::ScribbleSurface(Layer(2), 6);
    transition_.StartClosing(CDuelTransition::kCentreDimmed);
    EXPECT_EQ(Frame(), std::make_pair(16, false)) << "the first frame only freezes";
    EXPECT_EQ(SurfaceBytes(Layer(2)), dimmed);
    EXPECT_EQ(SurfaceBytes(Layer(1)), frozen);
    for (int32_t drawn = 16; drawn <= 240; drawn += 32)
        EXPECT_EQ(Frame(), std::make_pair(drawn + 32 > 256 ? 256 : drawn + 32, true)) << drawn;
    EXPECT_EQ(transition_.level, 256);
    EXPECT_TRUE(transition_.IsFullyClosed());
    EXPECT_EQ(Frame(), std::make_pair(256, false));
    // A close asked while closed changes nothing.
    transition_.StartClosing(CDuelTransition::kDimmedAtOnce);
    EXPECT_EQ(transition_.kind, CDuelTransition::kCentreDimmed);
}

TEST_F(DuelTransitionTest, AtOnceKindsDrawNothing)
{
    for (int32_t kind : {CDuelTransition::kDimmedAtOnce, CDuelTransition::kFrozenAtOnce}) {
        transition_.StartClosing(kind);
        EXPECT_EQ(Frame(), std::make_pair(256, false)) << kind;
        EXPECT_EQ(SurfaceBytes(Layer(2)),
                  kind == CDuelTransition::kDimmedAtOnce ? DimmedScreen() : SurfaceBytes(screen_));
        transition_.StartOpening();
        EXPECT_EQ(Frame(), std::make_pair(0, false)) << kind;
        EXPECT_TRUE(transition_.IsFullyOpen());
    }
}

TEST_F(DuelTransitionTest, UndimmedKindLeavesLayerTwoAsTheScreen)
{
    transition_.StartClosing(CDuelTransition::kCentre);
    Frame();
    EXPECT_EQ(SurfaceBytes(Layer(2)), SurfaceBytes(screen_));
    EXPECT_EQ(SurfaceBytes(Layer(1)), SurfaceBytes(screen_));
}

// Reversed while closing at 112: the next frames draw 112, 80, 48, 16 and stop at 0.
TEST_F(DuelTransitionTest, ReversalMovesFromTheCurrentLevel)
{
    transition_.StartClosing(CDuelTransition::kCentreDimmed);
    Frame();
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(transition_.level, 112);
    transition_.StartOpening();
    std::vector<int32_t> levels;
    for (int i = 0; i < 5; ++i) {
        const auto [level, drew] = Frame();
        levels.push_back(level);
        EXPECT_EQ(drew, i < 4) << i;
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{80, 48, 16, 0, 0}));
}

// Opening a closed centre wipe: the first frame takes the screen again into layer 2.
TEST_F(DuelTransitionTest, OpeningFreezesTheScreenAgain)
{
    transition_.StartClosing(CDuelTransition::kCentreDimmed);
    for (int i = 0; i < 10; ++i)
        Frame();
    TestSupport::ScribbleSurface(screen_, 42);
    transition_.StartOpening();
    EXPECT_EQ(Frame(), std::make_pair(240, false));
    EXPECT_EQ(SurfaceBytes(Layer(2)), SurfaceBytes(screen_));
}

TEST_F(DuelTransitionTest, SpotlightCircleKeepsTheFinishedPicture)
{
    const uint32_t centre = SurfacePixelAt(screen_, 400, 300);
    const uint32_t corner = SurfacePixelAt(screen_, 5, 5);
    const std::vector<uint8_t> dimmed = DimmedScreen(); // the frames draw over the screen
    transition_.SpotlightCircle(400, 300, 50);
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_EQ(transition_.level, 256);
    EXPECT_EQ(SurfacePixelAt(Layer(2), 400, 300), centre) << "undimmed inside the circle";
    uint32_t dimmedCorner = 0;
    std::memcpy(&dimmedCorner, dimmed.data() + (5 * 800 + 5) * 4, 4);
    EXPECT_EQ(SurfacePixelAt(Layer(2), 5, 5), dimmedCorner);
    EXPECT_NE(dimmedCorner, corner);
}

TEST_F(DuelTransitionTest, PictureKindDrawsTheListsEntryIntoLayerTwo)
{
    CSurface picture;
    ASSERT_EQ(TestSupport::MakeSurface(display_, picture, kPixelXrgb32, 800, 600), 0);
    TestSupport::ScribbleSurface(picture, 99);
    OnePicture list(&picture);
    transition_.StartClosing(CDuelTransition::kCentrePicture, &list);
    Frame();
    EXPECT_EQ(list.asked, std::vector<int32_t>{0});
    EXPECT_EQ(list.released, std::vector<int32_t>{0});
    EXPECT_EQ(SurfaceBytes(Layer(2)), SurfaceBytes(picture));
}

TEST_F(DuelTransitionTest, UnknownKindNeverLeavesTheEnds)
{
    transition_.StartClosing(9);
    EXPECT_EQ(Frame(), std::make_pair(0, false));
    EXPECT_EQ(Frame(), std::make_pair(0, false));
    transition_.stage = nullptr;
    EXPECT_EQ(Frame(), std::make_pair(0, false));
}

TEST(DuelTransitionPointer, ClearedWithTheObject)
{
    {
        CDuelTransition t;
        EXPECT_EQ(CDuelTransition::Current(), &t);
    }
    EXPECT_EQ(CDuelTransition::Current(), nullptr);
}

} // namespace
