#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "gfx/block_ref.h"
#include "gfx/canvas_factory.h"
#include "gfx/image32.h"

namespace {

class CImageFactory : public CCanvasFactory {
public:
    int made = 0;
    CCanvas* Create() override
    {
        ++made;
        return new CImage32(2);
    }
};

// Registers a factory for one test and empties the holder again afterwards.
struct FactoryScope {
    CImageFactory* factory = new CImageFactory;
    FactoryScope() { CanvasFactoryHolder().Init(factory, true); }
    ~FactoryScope() { CanvasFactoryHolder().Release(); }
};

TEST(CanvasFactory, NothingWithoutAFactoryOrAScreen)
{
    EXPECT_EQ(CurrentDrawTargetKind(), kDrawTargetNone);
    EXPECT_EQ(CreateCanvas(), nullptr);
}

TEST(CanvasFactory, TheRegisteredFactoryMakesThePicture)
{
    FactoryScope scope;
    CCanvas* canvas = CreateCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Kind(), kDrawTargetImage);
    EXPECT_EQ(scope.factory->made, 1);
    delete canvas;
}

TEST(Snapshot, WithoutACanvasTheHolderIsEmpty)
{
    CImage32 image(2);
    ASSERT_EQ(image.Recreate(3, 2, false), 0);
    COwnerHolder<CCanvas> copy = image.Snapshot();
    EXPECT_FALSE(copy);
}

TEST(Snapshot, CopiesThePixelsIntoAPictureWithoutAlpha)
{
    FactoryScope scope;
    CImage32 image(2);
    ASSERT_EQ(image.Recreate(3, 2, false), 0);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            image.Impl()->Row(y)[x] = 0x80000000u | uint32_t(y * 3 + x);
    image.Impl()->HasAlphaFlag() = 1;
    COwnerHolder<CCanvas> copy = image.Snapshot();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy.IsOwner());
    EXPECT_FALSE(copy->HasAlpha());
    int32_t w = 0, h = 0;
    copy->GetSize(w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    auto* pixels = dynamic_cast<CImage32*>(copy.Get());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Impl()->PixelAt(2, 1), 0x80000005u);
}

TEST(BlockRef, TheLastOwnerFreesTheBlock)
{
    void* block = MemAlloc(64);
    {
        CBlockRef first(block, true);
        CBlockRef second(first);
        first.Release();
        EXPECT_EQ(first.Block(), nullptr);
        std::memset(second.Block(), 0xAB, 64); // still alive: second co-owns it
    } // second frees it here; the sanitizer would report a leak or a double free otherwise
}

TEST(BlockRef, ANonOwningReferenceNeverFrees)
{
    void* block = MemAlloc(16);
    {
        CBlockRef ref(block, false);
        CBlockRef copy(ref);
        EXPECT_EQ(copy.Block(), block);
    }
    std::memset(block, 0, 16);
    MemFree(block);
}

} // namespace
