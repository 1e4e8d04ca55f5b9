#include "fs/path.h"

#include "fs_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct PathCase {
    const char* input;
    const char* expected;
    int result;
};

class PathTest : public ::testing::Test {
protected:
    void TearDown() override { PathSetCodePage(0); }
};

TEST_F(PathTest, MakeAbsoluteConsumesLeadingSegmentsAgainstTheBase)
{
    BaseDir::Set("C:\\a\\b\\");
    const PathCase cases[] = {
        {"..\\x.txt", "C:\\a\\x.txt", 0},     {"./x/y.txt", "C:\\a\\b\\x\\y.txt", 0},
        {".\\..\\x", "C:\\a\\x", 0},          {"../../../../x", "C:\\x", 0}, // the drive root cannot be left
        {"..\\\\x", "C:\\a\\x", 0},          // a separator after a consumed segment is dropped too
        {"x\\.\\y", "C:\\a\\b\\x\\.\\y", 0}, // only leading segments are consumed
        {"...\\x", "C:\\a\\b\\...\\x", 0},    {"", "C:\\a\\b\\", 0},
        {"C:/x.txt", "C:\\x.txt", 0},         {"D:rel/x", "D:rel\\x", 0},
        {"\\\\srv\\s/f", "\\\\srv\\s\\f", 0}, {"/usr/share/x", "\\usr\\share\\x", 0}, // a POSIX root is absolute
        {"\\usr\\x", "\\usr\\x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathMakeAbsolute(c.input), c.expected) << c.input;
}

TEST_F(PathTest, MakeAbsoluteIsIdempotentOnPosixBases)
{
    BaseDir::Set("/work/game");
    for (const char* name : {"x.txt", "../x", "./data/J/a.txt", "/etc/x", "data\\..\\y"}) {
        String once = PathMakeAbsolute(name);
        EXPECT_EQ(once[0], '\\') << name;
        EXPECT_EQ(PathMakeAbsolute(once), once) << name;
    }
    EXPECT_EQ(PathMakeAbsolute("../x"), "\\work\\x");
}

TEST_F(PathTest, RemoveLastComponent)
{
    const PathCase cases[] = {
        {"data\\J\\", "data\\", 0},
        {"data\\", "data\\", 1},
        {"file", "file\\", 0},
        {"a\\b\\c", "a\\b\\", 0},
        {"a\\b\\c\\", "a\\b\\", 0},
        {"a/b/c", "a/b/", 0},
        {"C:\\", "C:\\", 1},
        {"\\", "\\", 1},
        {"", "", 1},
        {"\\\\srv\\share\\dir\\", "\\\\srv\\share\\", 0},
        {"\\\\srv\\share\\", "\\\\srv\\share\\", 1},
        {"\\\\srv\\", "\\\\srv\\", 1},
    };
    for (const auto& c : cases) {
        String path = c.input;
        EXPECT_EQ(PathRemoveLastComponent(path), c.result) << c.input;
        EXPECT_EQ(path, c.expected) << c.input;
    }
}

TEST_F(PathTest, FileNameExtensionAndLower)
{
    const PathCase names[] = {
        {"a\\b\\c.txt", "c.txt", 0}, {"a/b", "b", 0}, {"c.txt", "c.txt", 0}, {"a\\", "", 0}, {"", "", 0},
    };
    for (const auto& c : names)
        EXPECT_EQ(PathGetFileName(c.input), c.expected) << c.input;
    const PathCase extensions[] = {
        {"dir\\f.VDC", "VDC", 0}, {"x.tar.gz", "gz", 0}, {"a.b\\c", "", 0}, {"noext", "", 0}, {".hidden", "hidden", 0},
    };
    for (const auto& c : extensions)
        EXPECT_EQ(PathGetExtension(c.input), c.expected) << c.input;
    String mixed = "Data\\J\\Duel.DAT";
    PathMakeLower(mixed);
    EXPECT_EQ(mixed, "data\\j\\duel.dat");
}

// 0x95 0x5C is one Shift-JIS character whose trail byte equals '\'; 0x83 0x41 one whose
// trail byte is 'A'.
TEST_F(PathTest, CodePage932KeepsDoubleByteCharactersWhole)
{
    const String table = "dir\\\x95\x5C.txt";
    const String katakana = "\x83\x41"
                            "B";
    struct Expect {
        unsigned codePage;
        const char* fileName;
        const char* stripped;
        const char* native;
        const char* lower;
    };
    const Expect expectations[] = {
        {932, "\x95\x5C.txt", "dir\\", "dir/\x95\x5C.txt",
         "\x83\x41"
         "b"},
        {0, ".txt", "dir\\\x95\\", "dir/\x95/.txt",
         "\x83\x61"
         "b"},
    };
    for (const auto& e : expectations) {
        PathSetCodePage(e.codePage);
        EXPECT_EQ(PathGetFileName(table), e.fileName) << e.codePage;
        String path = table;
        PathRemoveLastComponent(path);
        EXPECT_EQ(path, e.stripped) << e.codePage;
        EXPECT_EQ(PathToNative(table), e.native) << e.codePage;
        String lower = katakana;
        PathMakeLower(lower);
        EXPECT_EQ(lower, e.lower) << e.codePage;
    }
    PathSetCodePage(932);
    EXPECT_TRUE(PathIsLeadByte(0x81));
    EXPECT_TRUE(PathIsLeadByte(0xFC));
    EXPECT_FALSE(PathIsLeadByte(0xA0));
    EXPECT_FALSE(PathIsLeadByte('\\'));
    BaseDir::Set("C:\\");
    EXPECT_EQ(PathMakeAbsolute("\x95\x5C/x"), "C:\\\x95\x5C\\x");
}

TEST_F(PathTest, BaseDirectoryEndsWithASeparator)
{
    BaseDir::Set("C:\\game");
    EXPECT_EQ(BaseDir::Get(), "C:\\game\\");
    BaseDir::Set("/srv/game/");
    EXPECT_EQ(BaseDir::Get(), "/srv/game/");
    BaseDir::Set("");
    EXPECT_EQ(BaseDir::Get(), "/srv/game/");
    BaseDir::SetFromCurrentDirectory();
    String expected = std::filesystem::current_path().string();
    for (char& c : expected)
        if (c == '/')
            c = '\\';
    if (expected.back() != '\\')
        expected += '\\';
    EXPECT_EQ(BaseDir::Get(), expected);
}

TEST_F(PathTest, TempFileNamesAreNewEmptyFilesInTheTempFolder)
{
    ScopedTempFolder tmp;
    String first, second;
    ASSERT_EQ(MakeTempFileName(first), 0);
    ASSERT_EQ(MakeTempFileName(second), 0);
    EXPECT_NE(first, second);
    for (const String& name : {first, second}) {
        EXPECT_EQ(PathGetFileName(name).rfind("VNE", 0), 0u) << name;
        EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(tmp.Path()));
        EXPECT_TRUE(std::filesystem::is_regular_file(name));
        EXPECT_EQ(std::filesystem::file_size(name), 0u);
    }
}

} // namespace
