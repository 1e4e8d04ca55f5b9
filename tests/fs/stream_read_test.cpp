#include "fs_fixture.h"

#include "support/text_fixtures.h"

#include <cstring>
#include <vector>

namespace {

using TestSupport::CrLfText;
using TestSupport::PackMemberSpec;
using TestSupport::Vpk1Image;

const std::vector<std::string> kLines = {"\"first\"", "\"two", "lines\"", "\"END\"", "tail"};
const std::string kText = CrLfText(kLines);

// The same contents reachable as a plain file, a VPK1 file, raw and LZSS members of packs
// at three folder levels, and memory blocks.
class ReadRoundTrip : public GameFolder {
protected:
    ReadRoundTrip()
    {
        Put("plain.txt", kText);
        Put("scrambled.txt", Vpk1Image(kText));
        PutPack("data/J.dat", {{"duel/only.txt", kText, true}, {"raw.txt", kText}, {"duel/a.txt", "outer"}});
        PutPack("data/J/duel.dat", {{"lzss.txt", kText, true}, {"a.txt", "inner", true}});
        PutPack("data.dat", {{"j/deep.txt", kText, true}});
        Put("data/J/keep.txt", "");
        plainBlock_ = kText;
        vpk1Block_ = Vpk1Image(kText);
        vpk1Original_ = vpk1Block_;
    }
    ~ReadRoundTrip() override
    {
        MemoryFile::Withdraw(plainBlock_.data());
        MemoryFile::Withdraw(vpk1Block_.data());
    }

    std::vector<String> Sources()
    {
        return {Name("plain.txt"),
                Name("scrambled.txt"),
                Name("data\\J\\raw.txt"),
                Name("data\\J\\duel\\only.txt"),
                Name("data\\J\\duel\\lzss.txt"),
                Name("data\\J\\deep.txt"),
                MemoryFile::Publish(plainBlock_.data(), static_cast<uint32_t>(plainBlock_.size())),
                MemoryFile::Publish(vpk1Block_.data(), static_cast<uint32_t>(vpk1Block_.size()))};
    }

    std::string plainBlock_;
    std::string vpk1Block_;
    std::string vpk1Original_;
};

TEST_F(ReadRoundTrip, EveryReaderSeesTheSameBytesFromEverySource)
{
    for (const String& name : Sources()) {
        SCOPED_TRACE(name);
        CFileStream s;
        // Twice: a second load of the same source (a memory VPK1 block included) must match.
        for (int pass = 0; pass < 2; ++pass) {
            ASSERT_EQ(s.Load(name), 0);
            EXPECT_EQ(Contents(s), kText);
            EXPECT_EQ(s.GetData()[s.GetSize()], 0) << "contents end with a zero byte";
        }
        std::vector<uint8_t> bytes{9};
        ASSERT_EQ(s.LoadInto(name, bytes), 0);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kText);

        String line;
        for (const auto& expected : kLines) {
            ASSERT_EQ(s.ReadLine(line), 0);
            EXPECT_EQ(line, expected);
        }
        EXPECT_EQ(s.ReadLine(line), 1);

        s.Rewind();
        char buffer[64];
        for (const auto& expected : kLines) {
            ASSERT_EQ(s.ReadLine(buffer, sizeof buffer), 0);
            EXPECT_STREQ(buffer, expected.c_str());
        }

        s.Rewind();
        char quoted[256];
        ASSERT_EQ(s.ReadQuoted(quoted, sizeof quoted), 0);
        EXPECT_STREQ(quoted, "first");
        ASSERT_EQ(s.ReadQuoted(quoted, sizeof quoted), 0);
        EXPECT_STREQ(quoted, "two\nlines");
        EXPECT_EQ(s.ReadQuoted(quoted, sizeof quoted), 1) << "END closes the list";
        ASSERT_EQ(s.ReadLine(line), 0);
        EXPECT_EQ(line, "tail");

        s.Rewind();
        std::string read;
        char chunk[7];
        for (std::size_t left = kText.size(); left >= sizeof chunk; left -= sizeof chunk) {
            ASSERT_EQ(s.Read(chunk, sizeof chunk), 0);
            read.append(chunk, sizeof chunk);
        }
        std::size_t rest = kText.size() - read.size();
        ASSERT_EQ(s.Read(chunk, static_cast<unsigned>(rest)), 0);
        read.append(chunk, rest);
        EXPECT_EQ(read, kText);
        EXPECT_EQ(s.Read(chunk, 1), 1);
    }
    EXPECT_EQ(vpk1Block_, vpk1Original_) << "the caller's VPK1 block is never unscrambled in place";
}

TEST_F(ReadRoundTrip, OpenReadSkipTellOnPlainFilesAndRawMembers)
{
    for (const String& name : {String("plain.txt"), String("data\\J\\raw.txt"), String("DATA\\j\\RAW.TXT")}) {
        SCOPED_TRACE(name);
        CFileStream s;
        ASSERT_EQ(s.Open(name, "rb"), 0);
        ASSERT_NE(s.GetFile(), nullptr);
        char buffer[64] = {};
        EXPECT_EQ(s.Read(buffer, 5), 5);
        EXPECT_EQ(std::string(buffer, 5), kText.substr(0, 5));
        EXPECT_EQ(s.Tell(), 5);
        EXPECT_EQ(s.Skip(3), 0);
        EXPECT_EQ(s.Tell(), 8);
        // Reads stop at the end of the member, not of the pack.
        EXPECT_EQ(s.Read(buffer, sizeof buffer), static_cast<int>(kText.size() - 8));
        EXPECT_EQ(std::string(buffer, kText.size() - 8), kText.substr(8));
        EXPECT_EQ(s.Read(buffer, sizeof buffer), 0);
        s.Rewind();
        EXPECT_EQ(s.Tell(), 0);
        EXPECT_EQ(s.Close(), 0);
        EXPECT_EQ(s.GetFile(), nullptr);
    }
}

TEST_F(ReadRoundTrip, NothingBeforeAMemberIsRead)
{
    CFileStream s;
    ASSERT_EQ(s.Open("data\\J\\raw.txt", "rb"), 0);
    EXPECT_EQ(s.Skip(-2), 0);
    EXPECT_EQ(s.Tell(), -2);
    char buffer[4];
    EXPECT_EQ(s.Read(buffer, sizeof buffer), 0);
}

TEST_F(ReadRoundTrip, MemoryBlocksAreUsedWithoutCopying)
{
    String name = MemoryFile::Publish(plainBlock_.data(), static_cast<uint32_t>(plainBlock_.size()));
    CFileStream s;
    ASSERT_EQ(s.Open(name, "rb"), 0);
    EXPECT_EQ(s.GetData(), reinterpret_cast<const uint8_t*>(plainBlock_.data()));
    char head[5];
    EXPECT_EQ(s.Read(head, 5), 0);
    EXPECT_EQ(std::string(head, 5), kText.substr(0, 5));
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(s.GetData(), nullptr);
    EXPECT_EQ(plainBlock_, kText);
}

class PackLookupTest : public GameFolder {};

TEST_F(PackLookupTest, NamesResolveThroughTheRightPack)
{
    PutPack("data/J.dat", {{"duel/a.txt", "outer"}, {"shadow.txt", "member"}, {"Mixed.TXT", "lower"}});
    PutPack("data/J/duel.dat", {{"a.txt", "inner", true}});
    Put("data/J/shadow.txt", "plain");
    Put("data/K.dat", "NOTAPACK" + std::string(300, '\0'));
    PutPack("data.dat", {{"k/x.txt", "beyond K"}, {"j/deep.txt", "from data.dat"}});
    PutPack("empty.dat", {});
    PutPack("one.dat", {{"only.txt", "single"}});
    PutPack("many.dat", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}, {"g", "7"}});

    struct Case {
        const char* name;
        int result;
        const char* contents;
    };
    const Case cases[] = {
        {"data\\J\\duel\\a.txt", 0, "inner"}, // the innermost pack first
        {"data\\J\\shadow.txt", 0, "plain"},  // a plain file wins over a member
        {"data\\J\\mixed.txt", 0, "lower"},   // names are stored lower-cased
        {"DATA\\J\\DUEL\\A.TXT", 0, "inner"}, // upper case finds lower-case members
        {"data/J/deep.txt", 0, "from data.dat"},
        {"data\\K\\x.txt", 0, "beyond K"}, // a .dat without the magic is skipped
        {"one\\only.txt", 0, "single"},
        {"one\\other.txt", 1, nullptr},
        {"empty\\x.txt", 1, nullptr},
        {"data\\J\\none.txt", 1, nullptr},
        {"many\\a", 0, "1"},
        {"many\\d", 0, "4"},
        {"many\\g", 0, "7"},
        {"many\\h", 1, nullptr},
    };
    for (const auto& c : cases) {
        CFileStream s;
        ASSERT_EQ(s.Load(Name(c.name)), c.result) << c.name;
        if (c.contents) {
            EXPECT_EQ(Contents(s), c.contents) << c.name;
        }
    }
}

TEST_F(PackLookupTest, EachDirectoryIsReadOnce)
{
    PutPack("cards.dat", {{"x.txt", "cached"}});
    CFileStream s;
    ASSERT_EQ(s.Load(Name("cards\\x.txt")), 0);
    // Spoil the magic on disk: the directory read before still serves the member.
    std::string image = Get("cards.dat");
    image.replace(0, 8, "SPOILED!");
    Put("cards.dat", image);
    ASSERT_EQ(s.Load(Name("cards\\x.txt")), 0);
    EXPECT_EQ(Contents(s), "cached");
    Put("fresh.dat", image);
    EXPECT_EQ(s.Load(Name("fresh\\x.txt")), 1);
}

TEST_F(PackLookupTest, OpeningForWritingNeverTouchesAPack)
{
    PutPack("data/J.dat", {{"duel/a.txt", "outer"}});
    std::string before = Get("data/J.dat");
    CFileStream s;
    EXPECT_EQ(s.Open("data\\J\\duel\\a.txt", "wb"), 1);
    EXPECT_EQ(s.Open("data\\J\\duel\\a.txt", "r+b"), 1);
    EXPECT_EQ(Get("data/J.dat"), before);
}

TEST_F(PackLookupTest, NoPackOutsideTheDataFolderIsTried)
{
    // The data folder is game/; packs beside it and above it belong to others.
    PutPack("game.dat", {{"x.txt", "beside the data folder"}});
    PutPack("other.dat", {{"y.txt", "another folder"}});
    PutPack("game/inner.dat", {{"z.txt", "inside"}});
    Put("game/plain.txt", "plain");
    BaseDir::Set(dir_.Path() + "/game/");
    const struct {
        const char* name;
        int result;
    } cases[] = {
        {"x.txt", 1},
        {"..\\other\\y.txt", 1},
        {"inner\\z.txt", 0},
        {"plain.txt", 0},
    };
    for (const auto& c : cases) {
        CFileStream s;
        EXPECT_EQ(s.Load(Name(c.name)), c.result) << c.name;
    }
}

} // namespace
