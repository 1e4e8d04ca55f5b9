#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "fs/memory_file.h"
#include "support/base_folder_scope.h"
#include "support/layout_writer.h"
#include "support/recording_resource_list.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::LayoutFileWriter;
using TestSupport::RecordingResourceList;
using Rows = std::vector<std::pair<std::string, int32_t>>;

// Loads bytes through a memory pseudo-file, as the list would read a file.
int LoadBytes(CResourceList& list, const std::string& bytes)
{
    const String name = MemoryFile::Publish(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const int result = list.Load(name);
    MemoryFile::Withdraw(bytes.data());
    return result;
}

// A test name from a case's description.
template <class Info>
std::string CaseName(const Info& info)
{
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

struct LayoutCase {
    const char* what;
    std::string bytes;
    Rows rows; // the parsed table up to its terminator
    int count;
};

class LayoutParsing : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutParsing, GivesTheTableAndCount)
{
    const LayoutCase& c = GetParam();
    RecordingResourceList list;
    ASSERT_EQ(LoadBytes(list, c.bytes), 0);
    ASSERT_EQ(list.tables.size(), 1u);
    EXPECT_EQ(list.tables[0], c.rows);
    EXPECT_EQ(list.GetCount(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LayoutParsing,
    testing::Values(
        LayoutCase{"empty file", "", {}, 0},
        LayoutCase{"comments and empty lines", LayoutFileWriter().Comment("a").Empty().Comment("").Bytes(), {}, 0},
        LayoutCase{"levels",
                   LayoutFileWriter().Entry("a.bmp", -3).Line("b.bmp +7").Entry("c.bmp").Bytes(),
                   {{"a.bmp", -3}, {"b.bmp", 7}, {"c.bmp", 0}},
                   3},
        LayoutCase{"a word after the name",
                   LayoutFileWriter().Line("a.bmp big 5").Line("b.bmp 5 x").Bytes(),
                   {{"a.bmp", 0}, {"b.bmp", 5}},
                   2},
        LayoutCase{"leading blank ends the table",
                   LayoutFileWriter().Entry("a.bmp", 1).Line(" b.bmp 2").Entry("c.bmp", 3).Bytes(),
                   {{"a.bmp", 1}, {"", 0}, {"c.bmp", 3}},
                   1},
        LayoutCase{"indented comment is an empty name",
                   LayoutFileWriter().Entry("a").Line("  //x").Entry("b").Bytes(),
                   {{"a", 0}, {"", 0}, {"b", 0}},
                   1},
        LayoutCase{
            "comment only in the first two bytes", LayoutFileWriter().Line("/x.bmp 4").Bytes(), {{"/x.bmp", 4}}, 1},
        LayoutCase{
            "no final line end", LayoutFileWriter().Entry("a", 1).Entry("b", 2).Bytes(false), {{"a", 1}, {"b", 2}}, 2},
        LayoutCase{"lone LF is a blank inside the line", "a\n3\r\nc\r\n", {{"a", 3}, {"c", 0}}, 2},
        LayoutCase{"lone LF at the start is an empty name", "\nb\r\n", {{"", 0}}, 0},
        LayoutCase{"zero byte ends the line", std::string("a\0 9 tail\r\nb 2\r\n", 16), {{"a", 0}, {"b", 2}}, 2},
        LayoutCase{"zero byte first skips the line", std::string("\0a 1\r\nb 2\r\n", 11), {{"b", 2}}, 1},
        LayoutCase{"lone CR is a blank", "a\r1\r\n", {{"a", 1}}, 1},
        LayoutCase{"254-byte line", LayoutFileWriter().LongLine(254).Bytes(), {{std::string(254, 'x'), 0}}, 1}),
    CaseName<testing::TestParamInfo<LayoutCase>>);

TEST(LayoutLoad, CodePage932NameKeepsABlankTrailByte)
{
    const unsigned saved = PathGetCodePage();
    PathSetCodePage(932);
    RecordingResourceList list;
    ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry(TestSupport::kCp932NameWithBlankTrail, 4).Bytes()), 0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.tables[0], (Rows{{TestSupport::kCp932NameWithBlankTrail, 4}}));
    // In a single-byte code page the same bytes end the name at the blank.
    PathSetCodePage(1252);
    ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry(TestSupport::kCp932NameWithBlankTrail, 4).Bytes()), 0);
    EXPECT_EQ(list.tables[1][0].first, "pic\x81");
    PathSetCodePage(saved);
}

TEST(LayoutLoad, TooLongLineOrMissingFileLeavesTheListUnchanged)
{
    RecordingResourceList list;
    ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry("keep.bmp", 5).Bytes()), 0);
    list.Acquire(0, -1);
    for (const std::string& bad :
         {LayoutFileWriter().Entry("a").LongLine(255).Bytes(), LayoutFileWriter().LongLine(300).Bytes(false)}) {
        EXPECT_EQ(LoadBytes(list, bad), 1);
    }
    EXPECT_EQ(list.Load("no\\such\\folder\\list.txt"), 1);
    EXPECT_EQ(list.tables.size(), 1u);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(list.EntryName(0), "keep.bmp");
    EXPECT_EQ(list.Releases(0), 0);
}

TEST(LayoutLoad, LoadFromDataReadsBelowDataJ)
{
    TestSupport::TempDir dir;
    TestSupport::BaseFolderScope base(dir.Path());
    LayoutFileWriter().Entry("one.bmp", 2).Write(dir.File("data/J/duel/effect/attack.txt"));
    RecordingResourceList list;
    EXPECT_EQ(CResourceList::LoadFromData(list, "duel/effect/attack.txt"), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(CResourceList::LoadFromData(list, "duel/effect/missing.txt"), 1);
}

// --- Layout files kept while a screen runs --------------------------------------------------

// The rows a list holds now.
Rows RowsOf(RecordingResourceList& list)
{
    Rows rows;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        rows.emplace_back(list.EntryName(i), list.GetLevel(i));
    return rows;
}

class KeptLayoutFiles : public testing::Test {
protected:
    void Write(const LayoutFileWriter& layout) { layout.Write(dir_.File("data/J/kept/list.txt")); }
    int Load(RecordingResourceList& list) { return CResourceList::LoadFromData(list, "kept/list.txt"); }

    TestSupport::TempDir dir_;
    TestSupport::BaseFolderScope base_{dir_.Path()};
};

// Inside a scope a file is read once: another list loading it gets the same table, even with the
// file changed or gone; once the last scope closes the file is read afresh.
TEST_F(KeptLayoutFiles, AFileIsReadOnceWhileAScopeIsOpen)
{
    Write(LayoutFileWriter().Entry("a.bmp", 1).Entry("b.bmp", 2));
    {
        const LayoutFiles::Scope outer;
        RecordingResourceList first;
        ASSERT_EQ(Load(first), 0);
        Write(LayoutFileWriter().Entry("c.bmp", 3));
        {
            const LayoutFiles::Scope inner;
            RecordingResourceList second;
            ASSERT_EQ(Load(second), 0);
            EXPECT_EQ(RowsOf(second), (Rows{{"a.bmp", 1}, {"b.bmp", 2}}));
            EXPECT_EQ(second.EntryName(0), first.EntryName(0)) << "one table, shared";
        }
        RecordingResourceList third;
        ASSERT_EQ(Load(third), 0);
        EXPECT_EQ(RowsOf(third), (Rows{{"a.bmp", 1}, {"b.bmp", 2}})) << "the outer scope still keeps it";
    }
    RecordingResourceList after;
    ASSERT_EQ(Load(after), 0);
    EXPECT_EQ(RowsOf(after), (Rows{{"c.bmp", 3}}));
}

// A list keeps the table it shares after the scope that kept it has closed.
TEST_F(KeptLayoutFiles, AListOutlivesTheScope)
{
    Write(LayoutFileWriter().Entry("a.bmp", 1));
    RecordingResourceList list;
    {
        const LayoutFiles::Scope scope;
        ASSERT_EQ(Load(list), 0);
    }
    EXPECT_EQ(RowsOf(list), (Rows{{"a.bmp", 1}}));
}

// A file that could not be read answers so again without being looked for, and a list that
// loads it stays as it was.
TEST_F(KeptLayoutFiles, AFileNotThereIsNotLookedForAgainWhileAScopeIsOpen)
{
    {
        const LayoutFiles::Scope scope;
        RecordingResourceList list;
        ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry("keep.bmp", 5).Bytes()), 0);
        EXPECT_EQ(Load(list), 1);
        Write(LayoutFileWriter().Entry("late.bmp"));
        EXPECT_EQ(Load(list), 1);
        EXPECT_EQ(RowsOf(list), (Rows{{"keep.bmp", 5}}));
    }
    RecordingResourceList after;
    EXPECT_EQ(Load(after), 0);
}

TEST_F(KeptLayoutFiles, NothingIsKeptOutsideAScope)
{
    Write(LayoutFileWriter().Entry("a.bmp"));
    RecordingResourceList first;
    ASSERT_EQ(Load(first), 0);
    Write(LayoutFileWriter().Entry("b.bmp"));
    RecordingResourceList second;
    ASSERT_EQ(Load(second), 0);
    EXPECT_EQ(RowsOf(second), (Rows{{"b.bmp", 0}}));
}

// A memory pseudo-file is named by its block's address and size, which a later block can have.
TEST_F(KeptLayoutFiles, AMemoryBlockIsReadEachTime)
{
    const LayoutFiles::Scope scope;
    std::string bytes = LayoutFileWriter().Entry("a.bmp").Bytes();
    RecordingResourceList first;
    ASSERT_EQ(LoadBytes(first, bytes), 0);
    bytes[0] = 'b';
    RecordingResourceList second;
    ASSERT_EQ(LoadBytes(second, bytes), 0);
    EXPECT_EQ(RowsOf(second), (Rows{{"b.bmp", 0}}));
}

// --- Entry life cycle -------------------------------------------------------------------

const ResourceEntry kTable[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"", 9}, {"e", 4}, {nullptr, 0}};

struct LifeCase {
    const char* what;
    void (*run)(RecordingResourceList& list);
    std::vector<RecordingResourceList::Call> calls;
};

using Call = RecordingResourceList::Call;

class EntryLifeCycle : public testing::TestWithParam<LifeCase> {};

TEST_P(EntryLifeCycle, CallsOnLoadAndOnReleaseAsExpected)
{
    RecordingResourceList list;
    list.failingName = "c";
    list.SetEntries(kTable);
    ASSERT_EQ(list.GetCount(), 4);
    GetParam().run(list);
    EXPECT_EQ(list.calls, GetParam().calls);
}

void AcquireAll(RecordingResourceList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        list.Acquire(i, -1);
    list.calls.clear();
}

void Ticks(RecordingResourceList& list, int n)
{
    while (n-- > 0)
        list.Tick();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryLifeCycle,
    testing::Values(LifeCase{"acquire twice loads once",
                             [](auto& l) {
                                 EXPECT_EQ(l.Acquire(1, -1), 0);
                                 EXPECT_EQ(l.Acquire(1, -1), 0);
                             },
                             {{'L', 1, "b"}}},
                    LifeCase{"failed load is not retried",
                             [](auto& l) {
                                 EXPECT_EQ(l.Acquire(2, -1), 2);
                                 EXPECT_EQ(l.Acquire(2, -1), 0);
                             },
                             {{'L', 2, "c"}}},
                    LifeCase{"failed load is retried after release",
                             [](auto& l) {
                                 EXPECT_EQ(l.Acquire(2, -1), 2);
                                 l.Release(2);
                                 EXPECT_EQ(l.Acquire(2, -1), 2);
                             },
                             {{'L', 2, "c"}, {'R', 2, "c"}, {'L', 2, "c"}}},
                    LifeCase{"release of an unloaded entry does nothing", [](auto& l) { l.Release(0); }, {}},
                    LifeCase{"release everything",
                             [](auto& l) { AcquireAll(l), l.ReleaseAllUpTo(0x7fffffff); },
                             {{'R', 0, "a"}, {'R', 1, "b"}, {'R', 2, "c"}, {'R', 3, "d"}}},
                    LifeCase{"release all idle 0",
                             [](auto& l) { AcquireAll(l), l.ReleaseAllIdle(0); },
                             {{'R', 0, "a"}, {'R', 1, "b"}, {'R', 2, "c"}, {'R', 3, "d"}}},
                    LifeCase{"release by level",
                             [](auto& l) { AcquireAll(l), l.ReleaseAllUpTo(1); },
                             {{'R', 0, "a"}, {'R', 1, "b"}}},
                    LifeCase{"acquire with a level sets it",
                             [](auto& l) {
                                 AcquireAll(l);
                                 l.Acquire(3, 0);
                                 l.Acquire(0, 5);
                                 l.ReleaseAllUpTo(1);
                             },
                             {{'R', 1, "b"}, {'R', 3, "d"}}},
                    LifeCase{"range release by level stays in range",
                             [](auto& l) { AcquireAll(l), l.ReleaseRangeUpTo(1, 3, 0x7fffffff); },
                             {{'R', 1, "b"}, {'R', 2, "c"}}},
                    LifeCase{"range releases stop at the list's ends",
                             [](auto& l) {
                                 AcquireAll(l);
                                 l.ReleaseRangeUpTo(-5, 2, 0x7fffffff);
                                 l.ReleaseRangeIdle(3, 100, 0);
                             },
                             {{'R', 0, "a"}, {'R', 1, "b"}, {'R', 3, "d"}}},
                    LifeCase{"idle release by age",
                             [](auto& l) {
                                 AcquireAll(l);
                                 Ticks(l, 3);
                                 l.Acquire(1, 7);  // a level makes it young again
                                 l.Acquire(2, -1); // without one it does not
                                 Ticks(l, 1);
                                 l.ReleaseAllIdle(2);
                             },
                             {{'R', 0, "a"}, {'R', 2, "c"}, {'R', 3, "d"}}},
                    LifeCase{"range idle release",
                             [](auto& l) {
                                 AcquireAll(l);
                                 Ticks(l, 2);
                                 l.ReleaseRangeIdle(2, 4, 2);
                                 l.ReleaseRangeIdle(0, 4, 3);
                             },
                             {{'R', 2, "c"}, {'R', 3, "d"}}},
                    LifeCase{"release resets the age only of a loaded entry",
                             [](auto& l) {
                                 l.Acquire(0, -1);
                                 Ticks(l, 5);
                                 l.Release(0); // age 0
                                 l.Release(1); // not loaded: keeps age 5
                                 l.Acquire(0, -1);
                                 l.Acquire(1, -1);
                                 l.calls.clear();
                                 l.ReleaseAllIdle(5);
                             },
                             {{'R', 1, "b"}}},
                    LifeCase{"indices outside the list",
                             [](auto& l) {
                                 EXPECT_EQ(l.Acquire(-1, 0), 1);
                                 EXPECT_EQ(l.Acquire(4, 0), 1);
                                 EXPECT_EQ(l.Acquire(5, 0), 1);
                                 l.Release(-1);
                                 l.Release(4);
                             },
                             {}},
                    LifeCase{"new entries release every loaded one first",
                             [](auto& l) {
                                 l.Acquire(0, -1);
                                 l.Acquire(3, -1);
                                 l.SetEntries(kTable + 1);
                                 EXPECT_EQ(l.GetCount(), 3);
                                 l.Acquire(0, -1);
                             },
                             {{'L', 0, "a"}, {'L', 3, "d"}, {'R', 0, "a"}, {'R', 3, "d"}, {'L', 0, "b"}}}),
    CaseName<testing::TestParamInfo<LifeCase>>);

TEST(EntryLifeCycle, LoadOnAReloadableListReleasesEveryLoadedEntryFirst)
{
    RecordingResourceList list;
    ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry("a").Entry("b").Bytes()), 0);
    list.Acquire(1, -1);
    ASSERT_EQ(LoadBytes(list, LayoutFileWriter().Entry("x").Bytes()), 0);
    list.Acquire(0, -1);
    EXPECT_EQ(list.calls, (std::vector<Call>{{'L', 1, "b"}, {'R', 1, "b"}, {'L', 0, "x"}}));
}

TEST(EntryLifeCycle, NotReloadableListIgnoresNewEntriesOnceItHasSome)
{
    RecordingResourceList list;
    list.SetReloadable(false);
    // Without entries yet it still takes the first table.
    ASSERT_EQ(list.SetEntries(kTable), 0);
    ASSERT_EQ(list.GetCount(), 4);
    list.Acquire(0, -1);
    EXPECT_EQ(list.SetEntries(kTable + 1), 0);
    EXPECT_EQ(LoadBytes(list, LayoutFileWriter().Entry("x").Bytes()), 0);
    EXPECT_EQ(list.Load("no\\such\\file.txt"), 0);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_STREQ(list.EntryName(0), "a");
    EXPECT_EQ(list.Releases(0), 0);
    list.SetReloadable(true);
    EXPECT_EQ(LoadBytes(list, LayoutFileWriter().Entry("x").Bytes()), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(EntryLifeCycle, EmptyOrNullTableGivesNoEntries)
{
    const ResourceEntry empty[] = {{nullptr, 0}};
    RecordingResourceList list;
    list.SetEntries(kTable);
    EXPECT_EQ(list.SetEntries(empty), 0);
    EXPECT_EQ(list.GetCount(), 0);
    list.SetEntries(kTable);
    EXPECT_EQ(list.SetEntries(nullptr), 0);
    EXPECT_EQ(list.GetCount(), 0);
    list.Tick();
    list.ReleaseAllIdle(0);
    EXPECT_EQ(list.Acquire(0, -1), 1);
}

// --- Access hooks -----------------------------------------------------------------------

class ShiftHook : public CResourceAccessHook {
public:
    explicit ShiftHook(int* deleted) : deleted_(deleted) {}
    ~ShiftHook() override { ++*deleted_; }
    void OnAccess(int32_t* index) override { *index += 1; }

private:
    int* deleted_;
};

TEST(AccessHook, ListsShareAHookThatTheLastHolderDeletes)
{
    int deleted = 0;
    {
        RecordingResourceList first;
        {
            RecordingResourceList second;
            COwnerHolder<CResourceAccessHook> hook(new ShiftHook(&deleted), true);
            first.SetAccessHook(hook);
            second.SetAccessHook(first.GetAccessHook());
            EXPECT_EQ(second.GetAccessHook().Get(), hook.Get());
        }
        EXPECT_EQ(deleted, 0);
        int32_t index = 3;
        first.GetAccessHook()->OnAccess(&index);
        EXPECT_EQ(index, 4);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(AccessHook, DefaultHookLeavesTheIndexAlone)
{
    RecordingResourceList list;
    COwnerHolder<CResourceAccessHook> hook = list.GetAccessHook();
    ASSERT_TRUE(hook);
    int32_t index = 7;
    hook->OnAccess(&index);
    EXPECT_EQ(index, 7);
}

} // namespace
