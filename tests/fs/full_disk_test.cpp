// A save onto a full file system returns its error and leaves the old file byte for byte, with
// no temporary behind. The file system is a small one mounted for the test, in a mount
// namespace of a child process so that nothing outlives it; where the machine allows no such
// mount the test is skipped with the reason.
#include "fs_fixture.h"
#include "support/child_process.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace stdfs = std::filesystem;

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : stdfs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Child side: mounts a 64 KB file system over a fresh folder, fills it and saves onto it.
TEST(FullDiskChild, Role)
{
    if (TestSupport::ChildRole() != "full-disk")
        GTEST_SKIP() << "runs only as the child of the full disk test";
    const std::string marks = TestSupport::Env("VARKEL_MARKS");
    TestSupport::TempDir mountPoint;
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
        TestSupport::WriteFile(marks + "/skipped",
                               std::string("no small file system can be mounted here: ") + std::strerror(errno));
        return;
    }
    BaseDir::Set(mountPoint.Path() + "/");
    const std::string old(20000, 'o');
    CFileStream s;
    ASSERT_EQ(s.SaveBuffer("save.dat", old.data(), static_cast<uint32_t>(old.size())), 0);
    // Fill what is left.
    {
        std::FILE* filler = std::fopen((mountPoint.Path() + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    for (const size_t size : {size_t(30000), size_t(1)}) {
        const std::string replacement(size, 'n');
        const int result = s.SaveBuffer("save.dat", replacement.data(), static_cast<uint32_t>(replacement.size()));
        // One byte may still fit in what the filler left; anything larger cannot.
        if (size > 1 || result != 0) {
            EXPECT_NE(result, 0) << size;
            EXPECT_EQ(TestSupport::ReadFile(mountPoint.Path() + "/save.dat"), old) << size;
        }
        EXPECT_EQ(Names(mountPoint.Path()), (std::vector<std::string>{"filler", "save.dat"})) << size;
        if (size == 1)
            break;
    }
    const std::vector<String> lines{"a line\n", std::string(30000, 'l') + "\n"};
    EXPECT_NE(s.WriteLines(BaseDir::Get() + "save.dat", lines), 0);
    EXPECT_EQ(TestSupport::ReadFile(mountPoint.Path() + "/save.dat"), old);
    EXPECT_EQ(Names(mountPoint.Path()), (std::vector<std::string>{"filler", "save.dat"}));
    TestSupport::WriteFile(marks + "/ran", "x");
}

TEST(FullDisk, SaveFailsAndKeepsTheOldFile)
{
    TestSupport::Watchdog watchdog(30000);
    TestSupport::TempDir marks;
    TestSupport::ChildProcess child("FullDiskChild.Role", "full-disk", {{"VARKEL_MARKS", marks.Path()}});
    ASSERT_TRUE(child.Started());
    const int code = child.Wait();
    if (stdfs::exists(marks.File("skipped")))
        GTEST_SKIP() << TestSupport::ReadFile(marks.File("skipped"));
    EXPECT_EQ(code, 0) << "the child's checks failed";
    EXPECT_TRUE(stdfs::exists(marks.File("ran")));
}

} // namespace
