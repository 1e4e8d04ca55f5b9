#include "fs_fixture.h"

#include "support/text_fixtures.h"

#include <filesystem>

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
