#include "app/task.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> trace;

// A task that records its calls, optionally runs an action on Update, and counts its
// deletions.
class Probe : public CTask {
public:
    Probe(std::string name, TaskMask mask, int32_t prio, int* deletions = nullptr)
        : CTask(mask), name(std::move(name)), deletions(deletions)
    {
        priority = prio;
    }
    ~Probe() override
    {
        if (deletions)
            ++*deletions;
    }
    void Update() override
    {
        trace.push_back(name);
        if (onUpdate)
            onUpdate();
    }
    void Draw(CCanvas* canvas) override
    {
        trace.push_back("draw " + name);
        lastCanvas = canvas;
    }

    std::string name;
    int* deletions;
    std::function<void()> onUpdate;
    CCanvas* lastCanvas = nullptr;
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
};

} // namespace

TEST_F(TaskTest, EqualPrioritiesRunInRegistrationOrder)
{
    // Made from the last slot of an array to the first, so their addresses fall as they are made.
    std::optional<Probe> slots[8];
    const char* names[] = {"p", "q", "r", "s", "t", "u", "v", "w"};
    for (int i = 0; i < 8; ++i)
        slots[7 - i].emplace(names[i], 1, 7);
    TaskRegistry::UpdateAll(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"p", "q", "r", "s", "t", "u", "v", "w"}));
}

TEST_F(TaskTest, PassesSelectByMaskAndRunByPriority)
{
    Probe a("a", 1, 10), b("b", 2, -5), c("c", 1 | 4, 3), d("d", 4, INT_MIN), e("e", 1, INT_MAX);
    struct Case {
        TaskMask mask;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"c", "a", "e"}}, {2, {"b"}}, {3, {"b", "c", "a", "e"}},
        {4, {"d", "c"}},      {0, {}},    {0xFFFFFFFFu, {"d", "b", "c", "a", "e"}},
    };
    for (const Case& cs : cases) {
        trace.clear();
        TaskRegistry::UpdateAll(cs.mask);
        EXPECT_EQ(trace, cs.order) << "mask " << cs.mask;
    }
}

TEST_F(TaskTest, DrawPassHandsTheCanvasOnAndSkipsDisabledTasks)
{
    Probe a("a", 1, 2), b("b", 1, 1);
    a.enabled = 0;
    auto* canvas = reinterpret_cast<CCanvas*>(&trace);
    TaskRegistry::DrawAll(canvas, 1);
    EXPECT_EQ(trace, std::vector<std::string>{"draw b"});
    EXPECT_EQ(b.lastCanvas, canvas);
}

TEST_F(TaskTest, TaskDisabledMidPassStillRunsThenIsDeletedOnceAtThePurge)
{
    int deleted = 0;
    CTaskHolderList list, other;
    auto* first = new Probe("first", 1, 0);
    auto* later = new Probe("later", 1, 5, &deleted);
    list.AppendOwned(first);
    list.AppendOwned(later);
    other.Append(list[1]); // a second owner in another list
    bool once = true;
    first->onUpdate = [&once, later] {
        if (once)
            later->enabled = 0;
        once = false;
    };

    TaskRegistry::UpdateAll(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "later"}));
    EXPECT_EQ(deleted, 0);

    CTaskHolderList::PurgeAll();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(other.Size(), 0u);
    EXPECT_EQ(list[0].Get(), first);

    trace.clear();
    TaskRegistry::UpdateAll(1);
    CTaskHolderList::PurgeAll();
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    EXPECT_EQ(deleted, 1);
}

TEST_F(TaskTest, TaskCreatedDuringAPassRunsFromTheNextPass)
{
    CTaskHolderList list;
    auto* maker = new Probe("maker", 1, 0);
    list.AppendOwned(maker);
    bool once = true;
    maker->onUpdate = [&list, &once] {
        if (once)
            list.AppendOwned(new Probe("made", 1, -100));
        once = false;
    };
    TaskRegistry::UpdateAll(1);
    EXPECT_EQ(trace, std::vector<std::string>{"maker"});
    trace.clear();
    TaskRegistry::UpdateAll(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"made", "maker"}));
}

TEST_F(TaskTest, PurgeKeepsOrderAndReenabledTasksLive)
{
    int deleted = 0;
    CTaskHolderList list;
    std::vector<Probe*> tasks;
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(new Probe(std::to_string(i), 1, i, &deleted));
        list.AppendOwned(tasks.back());
    }
    tasks[1]->enabled = 0;
    tasks[2]->enabled = 0; // two in a row: the walk must not skip the second
    tasks[5]->enabled = 0;
    tasks[3]->enabled = 0;
    tasks[3]->enabled = 1; // re-enabled before the purge
    list.Purge();
    EXPECT_EQ(deleted, 3);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[0].Get(), tasks[0]);
    EXPECT_EQ(list[1].Get(), tasks[3]);
    EXPECT_EQ(list[2].Get(), tasks[4]);
}

TEST_F(TaskTest, RegistryFollowsConstructionAndDestruction)
{
    const std::size_t before = TaskRegistry::Count();
    {
        CTaskHolderList list;
        list.AppendOwned(new Probe("x", 1, 0));
        list.AppendOwned(new Probe("y", 1, 0));
        EXPECT_EQ(TaskRegistry::Count(), before + 2);
    }
    EXPECT_EQ(TaskRegistry::Count(), before) << "destroying the list releases its tasks";
    CTask plain(1);
    EXPECT_EQ(plain.enabled, 1);
    EXPECT_EQ(plain.priority, 0);
    EXPECT_TRUE(plain.IsEnabled());
}

TEST_F(TaskTest, DestroyedListIsNoLongerPurged)
{
    auto* list = new CTaskHolderList;
    int deleted = 0;
    auto* task = new Probe("t", 1, 0, &deleted);
    CTaskHolder keep(task, true);
    list->Append(keep);
    delete list;
    task->enabled = 0;
    CTaskHolderList::PurgeAll(); // must not touch the deleted list
    EXPECT_EQ(deleted, 0);
    keep.Release();
    EXPECT_EQ(deleted, 1);
}
