#include "fs_fixture.h"

#include "support/child_process.h"
#include "support/file_open_recorder.h"
#include "support/text_fixtures.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

namespace stdfs = std::filesystem;

class StreamWrite : public GameFolder {
protected:
    // Names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Listing(const std::string& relative = "") const
    {
        std::vector<std::string> names;
        for (const auto& e : stdfs::directory_iterator(dir_.File(relative)))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StreamWrite, SaveBufferCreatesAndReplacesWholeFiles)
{
    CFileStream s;
    EXPECT_EQ(s.SaveBuffer("save.dat", "first version", 13), 0);
    EXPECT_EQ(Get("save.dat"), "first version");
    EXPECT_EQ(s.SaveBuffer("save.dat", "second", 6), 0);
    EXPECT_EQ(Get("save.dat"), "second");
    EXPECT_EQ(s.SaveBuffer("empty.dat", nullptr, 0), 0);
    EXPECT_TRUE(stdfs::exists(dir_.File("empty.dat")));
    EXPECT_EQ(Get("empty.dat"), "");
    EXPECT_EQ(s.SaveVector(".\\deck.ydk", {1, 0, 255}), 0);
    EXPECT_EQ(Get("deck.ydk"), std::string("\x01\x00\xFF", 3));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"deck.ydk", "empty.dat", "save.dat"}));
}

// Names up to the longest a folder holds save, and a killed save's temporary of such a target
// (named after as much of the target as leaves room for the tag, never half a character) is
// still cleared by the next save.
TEST_F(StreamWrite, LongestNamesSaveAndClearTheirTemporaries)
{
    const std::string accented = "\xC3\xA9"; // two bytes, one character
    struct Case {
        std::string name;
        size_t prefixBytes; // of the name, in its temporaries
    } cases[] = {
        {std::string(235, 'n'), 235},
        {std::string(246, 'n'), 235},
        {std::string(255, 'n'), 235},
        {std::string(234, 'n') + accented + std::string(19, 'n'), 234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        CFileStream s;
        ASSERT_EQ(s.SaveBuffer(c.name, "first", 5), 0);
        EXPECT_EQ(Get(c.name), "first");
        EXPECT_EQ(Listing(), std::vector<std::string>{c.name});
        Put(c.name.substr(0, c.prefixBytes) + ".VNEabc123", "left by a killed save");
        ASSERT_EQ(s.SaveBuffer(c.name, "second", 6), 0);
        EXPECT_EQ(Get(c.name), "second");
        EXPECT_EQ(Listing(), std::vector<std::string>{c.name});
        stdfs::remove(dir_.File(c.name));
    }
}

TEST_F(StreamWrite, SavingKeepsTheExistingNameInOtherCase)
{
    Put("Decks/Main.DAT", "old");
    CFileStream s;
    EXPECT_EQ(s.SaveBuffer("decks\\main.dat", "new", 3), 0);
    EXPECT_EQ(Get("Decks/Main.DAT"), "new");
    EXPECT_EQ(Listing("Decks"), (std::vector<std::string>{"Main.DAT"}));
}

TEST_F(StreamWrite, FailedSavesLeaveTheOldFileAndNoTemporaryFile)
{
    Put("dir.dat/inside.txt", "x");
    Put("keep.dat", "old");
    CFileStream s;
    EXPECT_EQ(s.SaveBuffer("missing\\x.dat", "abc", 3), 1);
    EXPECT_EQ(s.SaveBuffer("", "abc", 3), 1);
    // The target is a folder: the replace step fails, which is a failed write.
    EXPECT_EQ(s.SaveBuffer("dir.dat", "abc", 3), 2);
    EXPECT_EQ(Get("keep.dat"), "old");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"dir.dat", "keep.dat"}));
}

// The temporary file is made, then cannot be opened to be written: nothing was saved, and the
// save says so, keeping the old file and leaving no temporary behind.
TEST_F(StreamWrite, ASaveWhoseTemporaryCannotBeOpenedFails)
{
    Put("keep.dat", "old");
    CFileStream s;
    {
        TestSupport::FileWriteRefusal refusal("keep.dat.VNE");
        EXPECT_EQ(s.SaveBuffer("keep.dat", "new bytes", 9), 1);
        EXPECT_EQ(refusal.Refused(), 1) << "the temporary was made and its open refused";
        EXPECT_EQ(s.SaveBuffer("fresh.dat", "abc", 3), 0) << "other targets still save";
    }
    EXPECT_EQ(Get("keep.dat"), "old");
    EXPECT_EQ(Get("fresh.dat"), "abc");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"fresh.dat", "keep.dat"}));
    EXPECT_EQ(s.SaveBuffer("keep.dat", "new bytes", 9), 0);
    EXPECT_EQ(Get("keep.dat"), "new bytes");
}

TEST_F(StreamWrite, WritersOfOpenFilesAndLines)
{
    CFileStream s;
    EXPECT_EQ(s.WriteString("x"), -1);
    ASSERT_EQ(s.Open("out.txt", "wb"), 0);
    EXPECT_EQ(s.WriteString("one "), 0);
    EXPECT_EQ(s.WriteString(String("two\0three", 9)), 0); // "%s" stops at the zero
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(Get("out.txt"), "one two");

    EXPECT_EQ(s.WriteLines(Name("lines.txt"), {"a\r\n", "b", "c\r\n"}), 0);
    EXPECT_EQ(Get("lines.txt"), "a\r\nbc\r\n");
    EXPECT_EQ(s.WriteLines(Name("missing\\lines.txt"), {"a"}), 1);
}

TEST_F(StreamWrite, DeleteFile)
{
    Put("gone.txt", "x");
    CFileStream s;
    EXPECT_EQ(s.DeleteFile(""), -1);
    EXPECT_EQ(s.DeleteFile("GONE.TXT"), 0);
    EXPECT_FALSE(stdfs::exists(dir_.File("gone.txt")));
    EXPECT_EQ(s.DeleteFile("gone.txt"), 1);
}

TEST_F(StreamWrite, ScrambleMakesAVpk1ImageOnce)
{
    const std::string plain = "Card text\r\n\x12\xFF";
    Put("plain.txt", plain);
    CFileStream s;
    ASSERT_EQ(s.Load(Name("plain.txt")), 0);
    ASSERT_EQ(s.Scramble(), 0);
    std::string image = Contents(s);
    EXPECT_EQ(image, TestSupport::Vpk1Image(plain));
    EXPECT_EQ(static_cast<uint8_t>(image[4 + plain.size() - 2]), 0x1A) << "0x12: halves swapped, XOR 0x3B";
    EXPECT_EQ(s.Scramble(), 1);
    EXPECT_EQ(Contents(s), image);
    ASSERT_EQ(s.SaveAs("scrambled.txt"), 0);
    EXPECT_EQ(Get("scrambled.txt"), image);
    ASSERT_EQ(s.Load(Name("scrambled.txt")), 0);
    EXPECT_EQ(Contents(s), plain);
    EXPECT_EQ(s.Scramble(), 1) << "loaded VPK1 contents are scrambled already";

    std::string block = "memory";
    String name = MemoryFile::Publish(block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(s.Load(name), 0);
    ASSERT_EQ(s.Scramble(), 0);
    EXPECT_EQ(Contents(s), TestSupport::Vpk1Image("memory"));
    EXPECT_EQ(block, "memory");
    MemoryFile::Withdraw(block.data());
}

// Temporaries a killed save left behind: only those of the target being saved go, whatever
// else shares their folder or nearly shares their name.
TEST_F(StreamWrite, SavingRemovesOnlyTheStaleTemporariesOfItsTarget)
{
    struct Case {
        const char* what;
        String save;                    // name given to SaveBuffer
        std::vector<std::string> files; // planted before the save, relative to the game folder
        std::vector<std::string> left;  // files after the save
    };
    const Case cases[] = {
        {"new target",
         "save.dat",
         {"save.dat.VNEabc123", "save.dat.VNE0zz9qq", "other.dat.VNEabc123", "VNEabc123", "notes.txt"},
         {"VNEabc123", "notes.txt", "other.dat.VNEabc123", "save.dat"}},
        {"near misses of the name",
         "save.dat",
         {"save.dat", "save.dat.VNEabc12", "save.dat.VNEabc1234", "save.dat.VNEABC123", "save.dat.VNE-bc123",
          "xsave.dat.VNEabc123", "save.VNEabc123", "save.dat.bak"},
         {"save.VNEabc123", "save.dat", "save.dat.VNE-bc123", "save.dat.VNEABC123", "save.dat.VNEabc12",
          "save.dat.VNEabc1234", "save.dat.bak", "xsave.dat.VNEabc123"}},
        {"existing name in other case, in a sub-folder",
         "decks\\main.dat",
         {"Decks/Main.DAT", "Decks/Main.DAT.VNEq1w2e3", "Decks/Side.DAT.VNEq1w2e3", "Main.DAT.VNEq1w2e3"},
         {"Decks/Main.DAT", "Decks/Side.DAT.VNEq1w2e3", "Main.DAT.VNEq1w2e3"}},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir dir;
        BaseDir::Set(dir.Path() + "/");
        for (const std::string& f : c.files)
            TestSupport::WriteFile(dir.File(f), "stale");
        CFileStream s;
        ASSERT_EQ(s.SaveBuffer(c.save, "new", 3), 0) << c.what;
        std::vector<std::string> files;
        for (const auto& e : stdfs::recursive_directory_iterator(dir.Path())) {
            if (!e.is_directory())
                files.push_back(stdfs::relative(e.path(), dir.Path()).generic_string());
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.left) << c.what;
    }
}

TEST_F(StreamWrite, CleaningNeverEntersOrFollowsAFolder)
{
    TestSupport::TempDir outside;
    TestSupport::WriteFile(outside.File("kept.txt"), "outside");
    Put("save.dat.VNEfolder/inside.txt", "inside");
    stdfs::create_directory_symlink(outside.Path(), dir_.File("save.dat.VNElinkdr"));
    stdfs::create_symlink(outside.File("kept.txt"), dir_.File("save.dat.VNElinkfl"));
    CFileStream s;
    ASSERT_EQ(s.SaveBuffer("save.dat", "new", 3), 0);
    EXPECT_EQ(Get("save.dat"), "new");
    EXPECT_EQ(Get("save.dat.VNEfolder/inside.txt"), "inside");
    EXPECT_TRUE(stdfs::is_symlink(dir_.File("save.dat.VNElinkdr")));
    // A left link is removed as a link; what it pointed at stays.
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(dir_.File("save.dat.VNElinkfl"))));
    EXPECT_EQ(TestSupport::ReadFile(outside.File("kept.txt")), "outside");
}

// The two versions the killed writer alternates between: sizes and bytes differ, so any mix
// of them, or a cut-off copy, is told from both.
std::string Version(int which) { return which == 0 ? std::string(2 << 20, 'a') : std::string(3 << 20, 'b'); }

// Child side of the kill test: saves big.dat over and over until it is killed.
TEST(StreamWriteChild, Role)
{
    if (TestSupport::ChildRole() != "save")
        GTEST_SKIP() << "runs only as the writer the kill test kills";
    BaseDir::Set(TestSupport::Env("VARKEL_SAVE_FOLDER") + "/");
    const std::string versions[] = {Version(0), Version(1)};
    CFileStream s;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 1; std::chrono::steady_clock::now() < deadline; ++i) {
        const std::string& v = versions[i % 2];
        ASSERT_EQ(s.SaveBuffer("big.dat", v.data(), static_cast<uint32_t>(v.size())), 0);
        if (i == 1)
            TestSupport::WriteFile(TestSupport::Env("VARKEL_MARKS") + "/saving", "x");
    }
}

// A save killed at any moment leaves the old or the new file whole, and the next save of the
// same file clears whatever temporary the killed one left.
TEST_F(StreamWrite, KilledSavesLeaveAWholeFileAndTheNextSaveNoTemporary)
{
    TestSupport::Watchdog watchdog(30000);
    const std::string old = Version(0);
    Put("big.dat", old);
    std::mt19937 seeded(20261212);
    // Most kills land while a temporary is being written, not all: kill until two have left
    // one, so that the cleaning is surely tried, within a bound.
    int leavingOne = 0;
    for (int kill = 0; kill < 8 && leavingOne < 2; ++kill) {
        TestSupport::TempDir marks;
        {
            TestSupport::ChildProcess writer("StreamWriteChild.Role", "save",
                                             {{"VARKEL_SAVE_FOLDER", dir_.Path()}, {"VARKEL_MARKS", marks.Path()}});
            ASSERT_TRUE(writer.Started());
            ASSERT_TRUE(TestSupport::WaitForFile(marks.File("saving"), 10000));
            std::this_thread::sleep_for(std::chrono::milliseconds(seeded() % 40));
            writer.Kill();
            writer.Wait();
        }
        const std::string now = Get("big.dat");
        EXPECT_TRUE(now == Version(0) || now == Version(1)) << "kill " << kill << ": " << now.size() << " bytes";
        const std::vector<std::string> names = Listing();
        leavingOne += names.size() > 1;
        for (const std::string& name : names) {
            if (name != "big.dat")
                EXPECT_EQ(name.rfind("big.dat.VNE", 0), 0u) << "a temporary is named after its target: " << name;
        }
        CFileStream s;
        ASSERT_EQ(s.SaveBuffer("big.dat", "after", 5), 0);
        EXPECT_EQ(Get("big.dat"), "after");
        EXPECT_EQ(Listing(), std::vector<std::string>{"big.dat"}) << "kill " << kill;
        Put("big.dat", old);
    }
    EXPECT_GT(leavingOne, 0);
}

class RealFile : public StreamWrite {
protected:
    ScopedTempFolder tmp_;
};

TEST_F(RealFile, PackMembersAndMemoryBlocksBecomeTemporaryFiles)
{
    PutPack("sound.dat", {{"voice.wav", "RIFF....WAVE", true}});
    std::string block = "movie bytes";
    String memory = MemoryFile::Publish(block.data(), static_cast<uint32_t>(block.size()));
    struct Case {
        String name;
        bool load;
        std::string contents;
    };
    const Case cases[] = {
        {Name("sound\\voice.wav"), true, "RIFF....WAVE"},
        {Name("sound\\voice.wav"), false, "RIFF....WAVE"}, // only opened: loaded first
        {memory, true, "movie bytes"},
    };
    for (const auto& c : cases) {
        CFileStream s;
        ASSERT_EQ(c.load ? s.Load(c.name) : s.Open(c.name, "rb"), 0) << c.name;
        ASSERT_EQ(s.MakeRealFile(), 0) << c.name;
        String path = s.GetPath();
        EXPECT_EQ(PathGetFileName(path).rfind("VNE", 0), 0u) << path;
        EXPECT_EQ(stdfs::path(path).parent_path(), stdfs::path(tmp_.Path()));
        EXPECT_EQ(TestSupport::ReadFile(path), c.contents);
        EXPECT_EQ(s.Close(), 0);
        EXPECT_FALSE(stdfs::exists(path)) << "closing removes the temporary copy";
    }
    MemoryFile::Withdraw(block.data());
    EXPECT_TRUE(stdfs::is_empty(tmp_.Path()));
}

TEST_F(RealFile, OpeningAnotherNameRemovesTheCopyNotTheNewFile)
{
    PutPack("sound.dat", {{"voice.wav", "wave"}});
    Put("next.txt", "keep me");
    CFileStream s;
    ASSERT_EQ(s.Load(Name("sound\\voice.wav")), 0);
    ASSERT_EQ(s.MakeRealFile(), 0);
    String copy = s.GetPath();
    ASSERT_EQ(s.Load(Name("next.txt")), 0);
    EXPECT_EQ(Contents(s), "keep me");
    EXPECT_EQ(Get("next.txt"), "keep me");
    EXPECT_FALSE(stdfs::exists(copy));
}

TEST_F(RealFile, PlainFilesKeepTheirPath)
{
    Put("movie.mpg", "frames");
    CFileStream s;
    EXPECT_EQ(s.MakeRealFile(), 1);
    ASSERT_EQ(s.Open("movie.mpg", "rb"), 0);
    ASSERT_EQ(s.MakeRealFile(), 0);
    EXPECT_EQ(s.GetPath(), Name("movie.mpg"));
    EXPECT_EQ(s.GetFile(), nullptr);
    EXPECT_EQ(s.GetFileName(), "movie.mpg");
    EXPECT_EQ(s.GetExtension(), "mpg");
    s.Close();
    EXPECT_EQ(Get("movie.mpg"), "frames");
}

} // namespace
