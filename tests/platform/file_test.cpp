#include "platform/file.h"
#include "platform/file_folder.h"

#include "support/child_process.h"
#include "support/temp_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

namespace stdfs = std::filesystem;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

class PlatformFile : public ::testing::Test {
protected:
    std::string P(const std::string& relative) const { return dir_.File(relative); }
    TempDir dir_;
};

TEST_F(PlatformFile, ResolvesEachComponentIgnoringCase)
{
    WriteFile(P("Data/Cards/Deck.TXT"), "x");
    WriteFile(P("Data/lower.txt"), "y");
    struct Case {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"Data/Cards/Deck.TXT", "Data/Cards/Deck.TXT"},
        {"data/cards/deck.txt", "Data/Cards/Deck.TXT"},
        {"DATA/CARDS/", "Data/Cards/"},
        {"data//lower.txt", "Data/lower.txt"},
        {"data/new/file.txt", "Data/new/file.txt"}, // what does not exist keeps its case
        {"data/cards/New.txt", "Data/Cards/New.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::ResolvePath(P(c.asked)), P(c.found)) << c.asked;
}

TEST_F(PlatformFile, ReadWriteSeekAndSize)
{
    WriteFile(P("Save.DAT"), "0123456789");
    Platform::FileHandle f = Platform::FileOpen(P("save.dat"), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Platform::FileSize(f.get()), 10);
    EXPECT_EQ(Platform::FileSeek(f.get(), 4, Platform::SeekFrom::Start), 0);
    char buffer[16] = {};
    EXPECT_EQ(Platform::FileRead(f.get(), buffer, sizeof buffer), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(Platform::FileTell(f.get()), 10);
    EXPECT_EQ(Platform::FileSeek(f.get(), -3, Platform::SeekFrom::End), 0);
    EXPECT_EQ(Platform::FileTell(f.get()), 7);
    EXPECT_EQ(Platform::FileClose(std::move(f)), 0);

    // Writing to a name that exists in other case writes that file.
    f = Platform::FileOpen(P("SAVE.dat"), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Platform::FileWrite(f.get(), "new", 3), 3u);
    EXPECT_EQ(Platform::FileSize(f.get()), 3);
    EXPECT_EQ(Platform::FileFlush(f.get()), 0);
    EXPECT_EQ(Platform::FileClose(std::move(f)), 0);
    EXPECT_EQ(ReadFile(P("Save.DAT")), "new");
    EXPECT_FALSE(stdfs::exists(P("SAVE.dat")));

    EXPECT_EQ(Platform::FileOpen(P("missing.txt"), "rb"), nullptr);
    stdfs::create_directory(P("folder"));
    EXPECT_EQ(Platform::FileOpen(P("folder"), "rb"), nullptr) << "folders are not files";
}

TEST_F(PlatformFile, RenameReplacesAndDeleteRemoves)
{
    WriteFile(P("a.tmp"), "new");
    WriteFile(P("Target.txt"), "old");
    EXPECT_TRUE(Platform::FileRename(P("a.tmp"), P("target.txt")));
    EXPECT_EQ(ReadFile(P("Target.txt")), "new");
    EXPECT_FALSE(stdfs::exists(P("a.tmp")));
    EXPECT_FALSE(Platform::FileRename(P("a.tmp"), P("b.txt")));
    EXPECT_TRUE(Platform::FileDelete(P("TARGET.TXT")));
    EXPECT_FALSE(Platform::FileDelete(P("target.txt")));
}

TEST_F(PlatformFile, FoldersListCreateAndTemporaryNames)
{
    WriteFile(P("list/file.txt"), "");
    EXPECT_TRUE(Platform::FolderCreate(P("LIST/Sub")));
    EXPECT_FALSE(Platform::FolderCreate(P("list/sub")));
    Platform::FolderListingHandle listing = Platform::FolderOpen(P("List"));
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> seen;
    Platform::FolderEntry e;
    while (Platform::FolderNext(listing.get(), e))
        seen.push_back(e.name + (e.isFolder ? "/" : ""));
    listing.reset();
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"../", "./", "Sub/", "file.txt"}));
    EXPECT_EQ(Platform::FolderOpen(P("nothing")), nullptr);

    std::string a, b;
    ASSERT_EQ(Platform::CreateUniqueFile(P("list"), "VNE", a), 0);
    ASSERT_EQ(Platform::CreateUniqueFile(P("list"), "VNE", b), 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(stdfs::path(a).filename().string().rfind("VNE", 0), 0u);
    EXPECT_EQ(stdfs::file_size(a), 0u);
    EXPECT_EQ(Platform::CreateUniqueFile(P("nothing"), "VNE", a), 2);

    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    ::setenv("TMPDIR", (dir_.Path() + "//").c_str(), 1);
    EXPECT_EQ(Platform::TempFolder(), dir_.Path());
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(Platform::CurrentFolder(), stdfs::current_path().string());
}

TEST_F(PlatformFile, TempFolderFollowsTmpdirWhenSetAndNotEmpty)
{
    struct Case {
        const char* tmpdir; // null: unset
        std::string folder;
    };
    const Case cases[] = {
        {nullptr, "/tmp"},
        {"", "/tmp"},
        {"/var/scratch", "/var/scratch"},
        {"/var/scratch///", "/var/scratch"},
        {"/", "/"},
        {"relative/tmp/", "relative/tmp"},
    };
    for (const Case& c : cases) {
        // Puts the variable back as it was, set or unset, after each row.
        TestSupport::ScopedEnv restore("TMPDIR", "");
        if (c.tmpdir)
            ::setenv("TMPDIR", c.tmpdir, 1);
        else
            ::unsetenv("TMPDIR");
        EXPECT_EQ(Platform::TempFolder(), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST_F(PlatformFile, UniqueFilesTakeTheirModeFromTheUmask)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    const Case cases[] = {{022, 0644}, {077, 0600}, {0, 0666}, {027, 0640}};
    for (const Case& c : cases) {
        const mode_t old = ::umask(c.umask);
        std::string path;
        const int rc = Platform::CreateUniqueFile(dir_.Path(), "VNE", path);
        ::umask(old);
        ASSERT_EQ(rc, 0);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << "umask " << c.umask;
    }
}

} // namespace
