#include "core/owner_holder.h"
#include "core/owning.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts deletions so each test can see exactly when (and how often) an object went.
struct Tracked {
    explicit Tracked(int* deletions) : deletions(deletions) {}
    virtual ~Tracked() { ++*deletions; }
    int* deletions;
};

using Holder = COwnerHolder<Tracked>;

} // namespace

TEST(COwnerHolder, LastOfThreeOwnersDeletes)
{
    int deleted = 0;
    Holder a(new Tracked(&deleted), true);
    Holder b(a);
    Holder c;
    c.Assign(b);
    a.Release();
    c.Release();
    EXPECT_EQ(deleted, 0);
    ASSERT_NE(b.Get(), nullptr);
    b.Release();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(b.Get(), nullptr);
    b.Release(); // releasing an empty holder does nothing
    EXPECT_EQ(deleted, 1);
}

TEST(COwnerHolder, SelfAssignmentKeepsTheRing)
{
    int deleted = 0;
    Holder a(new Tracked(&deleted), true);
    Holder b(a);
    b.Assign(b);
    Holder& same = b; // through a reference, as aliasing code reaches it
    b = same;
    EXPECT_EQ(deleted, 0);
    a.Release();
    EXPECT_EQ(deleted, 0);
    ASSERT_NE(b.Get(), nullptr);
    b.Release();
    EXPECT_EQ(deleted, 1);
}

TEST(COwnerHolder, PlainReferencesNeverDelete)
{
    int deleted = 0;
    auto* object = new Tracked(&deleted);
    {
        Holder owner(object, true);
        Holder reference(object, false);
        Holder copy(reference);
        EXPECT_FALSE(copy.IsOwner());
        EXPECT_EQ(copy.Get(), object);
        reference.Release();
        copy.Release();
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(COwnerHolder, AssignReleasesTheOldObject)
{
    int deletedA = 0, deletedB = 0;
    Holder a(new Tracked(&deletedA), true);
    Holder b(new Tracked(&deletedB), true);
    a.Assign(b);
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(a.Get(), b.Get());
    b.Release();
    EXPECT_EQ(deletedB, 0);
    a.Release();
    EXPECT_EQ(deletedB, 1);
}

TEST(COwnerHolder, RingSurvivesVectorGrowthAndErase)
{
    int deleted = 0;
    std::vector<Holder> holders;
    Holder first(new Tracked(&deleted), true);
    for (int i = 0; i < 50; ++i)
        holders.push_back(first); // reallocations move holders around the ring
    first.Release();
    holders.erase(holders.begin(), holders.begin() + 49);
    EXPECT_EQ(deleted, 0);
    holders.clear();
    EXPECT_EQ(deleted, 1);
}

TEST(OwningPair, MoveAssignmentByOwnership)
{
    // target owns?, source owns?, same pointer? -> deletions of target's and source's objects
    struct Case {
        bool targetOwns, sourceOwns, same;
        int targetDeletedOnMove, everDeleted;
    } cases[] = {
        {true, true, false, 1, 2}, {true, false, false, 1, 1}, {false, true, false, 0, 1}, {true, true, true, 0, 1},
        {true, false, true, 0, 1}, {false, true, true, 0, 1},  {false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        int deleted = 0;
        auto* t = new Tracked(&deleted);
        auto* s = c.same ? t : new Tracked(&deleted);
        {
            OwningPair<Tracked> target(t, c.targetOwns);
            OwningPair<Tracked> source(s, c.sourceOwns);
            target = std::move(source);
            EXPECT_EQ(deleted, c.targetDeletedOnMove);
            EXPECT_EQ(target.Get(), s);
            EXPECT_FALSE(source.Owns());
        }
        EXPECT_EQ(deleted, c.everDeleted) << c.targetOwns << c.sourceOwns << c.same;
        // Whatever nobody owned is the test's to free.
        if (!c.targetOwns && !c.sourceOwns)
            delete t;
        else if (!c.same && !c.sourceOwns)
            delete s;
        else if (!c.same && !c.targetOwns)
            delete t;
    }
}

TEST(OwnedPtrVector, ClearFreesOwnedEntriesOnly)
{
    int deleted = 0;
    Tracked kept(&deleted);
    OwnedPtrVector<Tracked> list;
    list.Add(new Tracked(&deleted), true);
    list.Add(&kept, false);
    list.Add(new Tracked(&deleted), true);
    list.Clear();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(list.empty());
}

TEST(OwningPair, FreeBlockReturnsMemAllocBlocks)
{
    const int before = MemPool::FreeCount();
    {
        OwnedPtrVector<unsigned char, FreeBlock> blocks;
        for (int i = 0; i < 3; ++i)
            blocks.Add(static_cast<unsigned char*>(MemAlloc(16)), true);
        EXPECT_EQ(MemPool::FreeCount(), before - 3);
    }
    EXPECT_EQ(MemPool::FreeCount(), before);
}

TEST(COwnedArray, ReleasesOnlyWhenOwned)
{
    int deleted = 0;
    struct Counted {
        int* deletions = nullptr;
        ~Counted()
        {
            if (deletions)
                ++*deletions;
        }
    };
    {
        auto* items = new Counted[3];
        for (int i = 0; i < 3; ++i)
            items[i].deletions = &deleted;
        COwnedArray<Counted> owned(items, true);
        Counted plain[2];
        COwnedArray<Counted> borrowed(plain, false);
    }
    EXPECT_EQ(deleted, 3);
}
