#include "platform/named_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

using Platform::NamedMutex;
using TestSupport::ChildProcess;
using TestSupport::ChildRole;
using TestSupport::Env;
using TestSupport::ScopedEnv;
using TestSupport::TempDir;
using TestSupport::WaitForFile;

namespace {

constexpr const char* kName = "Varkel! Tidemarch!!";

void Touch(const std::string& path) { TestSupport::WriteFile(path, "x"); }

class NamedMutexTest : public ::testing::Test {
protected:
    TempDir runtime;
    ScopedEnv env{"XDG_RUNTIME_DIR", runtime.Path()};
};

} // namespace

// Child side of the two-process tests.
TEST(NamedMutexChild, Role)
{
    const std::string role = ChildRole();
    if (role.empty())
        GTEST_SKIP() << "runs only as the second process of a two-process test";
    const std::string marks = Env("VARKEL_MARKS");
    NamedMutex mutex;
    if (role == "wait") {
        EXPECT_EQ(mutex.Create(kName), 1);
        Touch(marks + "/opened");
        EXPECT_EQ(mutex.Wait(), 0);
        Touch(marks + "/acquired");
        EXPECT_EQ(mutex.Release(), 0);
    } else if (role == "hold") {
        ASSERT_EQ(mutex.Create(kName), 0);
        Touch(marks + "/held");
        // Held until the parent kills this process.
        std::this_thread::sleep_for(std::chrono::seconds(30));
    }
}

TEST_F(NamedMutexTest, SecondProcessBlocksUntilTheFirstReleases)
{
    TempDir marks;
    NamedMutex mine;
    ASSERT_EQ(mine.Create(kName), 0);
    ChildProcess child("NamedMutexChild.Role", "wait",
                       {{"XDG_RUNTIME_DIR", runtime.Path()}, {"VARKEL_MARKS", marks.Path()}});
    ASSERT_TRUE(WaitForFile(marks.File("opened"), 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(child.Running());
    EXPECT_FALSE(std::filesystem::exists(marks.File("acquired")));
    EXPECT_EQ(mine.Release(), 0);
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(marks.File("acquired")));
}

TEST_F(NamedMutexTest, HeldNameReportsExistedAndDiesWithItsProcess)
{
    TempDir marks;
    ChildProcess child("NamedMutexChild.Role", "hold",
                       {{"XDG_RUNTIME_DIR", runtime.Path()}, {"VARKEL_MARKS", marks.Path()}});
    ASSERT_TRUE(WaitForFile(marks.File("held"), 10000));
    NamedMutex mine;
    EXPECT_EQ(mine.Create(kName), 1);
    EXPECT_TRUE(mine.IsOpen());
    child.Kill();
    TestSupport::Watchdog watchdog(5000);
    EXPECT_EQ(mine.Wait(), 0);
    EXPECT_EQ(mine.Release(), 0);
}

TEST_F(NamedMutexTest, OwningThreadTakesItsNameAgain)
{
    NamedMutex first, nested;
    ASSERT_EQ(first.Create(kName), 0);
    EXPECT_EQ(nested.Create(kName), 1) << "an open name ignores the request to own it";
    TestSupport::Watchdog watchdog(5000);
    EXPECT_EQ(nested.Wait(), 0);
    EXPECT_EQ(nested.Release(), 0);
    EXPECT_EQ(first.Release(), 0);
    EXPECT_EQ(first.Release(), 1) << "no ownership left";
}

TEST_F(NamedMutexTest, OtherThreadWaitsForTheOwner)
{
    NamedMutex owner;
    ASSERT_EQ(owner.Create(kName), 0);
    std::atomic<bool> acquired{false};
    std::thread other([&acquired] {
        NamedMutex m;
        EXPECT_EQ(m.Create(kName), 1);
        EXPECT_EQ(m.Wait(), 0);
        acquired = true;
        EXPECT_EQ(m.Release(), 0);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(acquired);
    EXPECT_EQ(owner.Release(), 0);
    other.join();
    EXPECT_TRUE(acquired);
    EXPECT_EQ(owner.Release(), 1) << "a thread that does not own the name cannot release it";
}

TEST_F(NamedMutexTest, ClosedNameCanBeTakenAfresh)
{
    {
        NamedMutex m;
        ASSERT_EQ(m.Create(kName), 0);
        m.Release();
    }
    NamedMutex again;
    EXPECT_EQ(again.Create(kName), 0);
    EXPECT_TRUE(std::filesystem::exists(runtime.File(Platform::MutexFileName(kName))));
}

TEST_F(NamedMutexTest, EmptyNamesAreSeparateLocks)
{
    NamedMutex a, b;
    EXPECT_EQ(a.Create(""), 0);
    EXPECT_EQ(b.Create(""), 0);
}

TEST(MutexFileName, EveryNameIsOneFileInOneFolder)
{
    const char* names[] = {"a/b", "a\\b", "a%2Fb", "a+b", "C:\\Games\\varkel.exe", "..", "/", "\n"};
    std::set<std::string> files;
    for (const char* name : names) {
        const std::string file = Platform::MutexFileName(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << name;
        EXPECT_NE(file, "..");
        files.insert(file);
    }
    EXPECT_EQ(files.size(), std::size(names));
}
