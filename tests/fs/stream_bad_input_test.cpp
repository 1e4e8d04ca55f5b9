#include "fs_fixture.h"

#include "support/lzss_encoder.h"
#include "support/text_fixtures.h"

#include <cstring>
#include <functional>

namespace {

using TestSupport::PackEntryAt;
using TestSupport::PutLe32;

class BadInput : public GameFolder {};

// Each archive lies in one way; loading through it is a plain failure and never a read
// outside the file or a buffer.
TEST_F(BadInput, LyingArchives)
{
    const std::string text(100, 't');
    const std::string good = TestSupport::PackImage({{"a.txt", text}, {"z.txt", text, true}});
    const std::size_t zEntry = PackEntryAt(1);
    struct Case {
        const char* pack;
        std::function<void(std::string&)> spoil;
        const char* member;
        int result;
    };
    const Case cases[] = {
        {"count", [](std::string& p) { PutLe32(p, 8, 0x01000000); }, "a.txt", 1},
        {"countbyone",
         [](std::string& p) {
             PutLe32(p, 8, 3);
             p.resize(PackEntryAt(3) - 1);
         },
         "a.txt", 1},
        {"noname", [](std::string& p) { std::memset(&p[PackEntryAt(0)], 'q', 256); }, "z.txt", 1},
        {"offset", [&](std::string& p) { PutLe32(p, PackEntryAt(0) + 256, static_cast<uint32_t>(p.size() - 50)); },
         "a.txt", 1},
        {"hugesize", [&](std::string& p) { PutLe32(p, PackEntryAt(0) + 260, 0xFFFFFFFF); }, "a.txt", 1},
        {"hugestored", [&](std::string& p) { PutLe32(p, PackEntryAt(0) + 264, 0xFFFFFFFF); }, "a.txt", 1},
        {"bomb", [&](std::string& p) { PutLe32(p, zEntry + 260, 0x7FFFFFFF); }, "z.txt", 1},
        // A member cut short inside the file: the directory is honest about the bytes there,
        // but they do not decode to the unpacked size.
        {"truncated", [&](std::string& p) { PutLe32(p, zEntry + 264, 12); }, "z.txt", 4},
        {"short", [](std::string& p) { p.resize(10); }, "a.txt", 1},
    };
    for (const auto& c : cases) {
        std::string image = good;
        c.spoil(image);
        Put(std::string(c.pack) + ".dat", image);
        CFileStream s;
        EXPECT_EQ(s.Load(Name(std::string(c.pack) + "\\" + c.member)), c.result) << c.pack;
        EXPECT_EQ(s.GetData(), nullptr) << c.pack;
        EXPECT_EQ(s.GetSize(), 0u) << c.pack;
    }
    Put("good.dat", good);
    CFileStream s;
    EXPECT_EQ(s.Load(Name("good\\z.txt")), 0);
}

TEST_F(BadInput, MemoryNames)
{
    std::string block = "0123456789abcdef";
    String published = MemoryFile::Publish(block.data(), static_cast<uint32_t>(block.size()));
    char inside[48], past[48];
    std::snprintf(inside, sizeof inside, "!%llx,4",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block.data() + 10)));
    std::snprintf(past, sizeof past, "!%llx,8",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block.data() + 10)));
    // Upper-case digits: an address ending in F (an offset into a wider block picked so that
    // it does) and lengths of A, B and F.
    const std::string wide = "ghijklmnopqrstuvwxyzGHIJKLMNOPQR";
    MemoryFile::Publish(wide.data(), static_cast<uint32_t>(wide.size()));
    const uintptr_t base = reinterpret_cast<uintptr_t>(block.data());
    const uintptr_t wideBase = reinterpret_cast<uintptr_t>(wide.data());
    const std::size_t toF = (0xF - wideBase % 16) % 16;
    char upperA[48], upperF[48], upperPast[48];
    std::snprintf(upperA, sizeof upperA, "!%llX,A", static_cast<unsigned long long>(wideBase + toF));
    std::snprintf(upperF, sizeof upperF, "!%llX,F", static_cast<unsigned long long>(base));
    std::snprintf(upperPast, sizeof upperPast, "!%llX,B", static_cast<unsigned long long>(base + 6));
    struct Case {
        String name;
        int result;
    };
    const Case cases[] = {
        {"", -1},
        {"!1000", 6},
        {"!", 6},
        {"!zz,10", 6},
        {"!1000,", 6},
        {"!1000;10", 6},
        {"!11112222333344445,10", 6}, // more than 64 bits of address
        {"!1000,10", 1},              // well formed but never published
        {published, 0},
        {inside, 0},
        {past, 1},
        {upperA, 0},
        {upperF, 0},
        {upperPast, 1},
    };
    for (const auto& c : cases) {
        CFileStream s;
        EXPECT_EQ(s.Load(c.name), c.result) << c.name;
        EXPECT_EQ(s.Open(c.name, "rb"), c.result) << c.name;
    }
    CFileStream s;
    ASSERT_EQ(s.Load(inside), 0);
    EXPECT_EQ(Contents(s), "abcd");
    ASSERT_EQ(s.Load(upperA), 0);
    EXPECT_EQ(Contents(s), wide.substr(toF, 10));
    ASSERT_EQ(s.Load(upperF), 0);
    EXPECT_EQ(Contents(s), block.substr(0, 15));
    MemoryFile::Withdraw(wide.data());
    MemoryFile::Withdraw(block.data());
    EXPECT_EQ(s.Load(published), 1);
}

// A name that opens but holds no plain file (a device) has no size to read by: that is its
// own answer, not a want of memory and not a missing file, however it is opened.
TEST_F(BadInput, AFileWithoutASizeIsUnmeasurable)
{
    for (const char* device : {"/dev/zero", "/dev/null"}) {
        CFileStream s;
        EXPECT_EQ(s.Open(device, "rb"), 2) << device;
        EXPECT_EQ(s.Load(device), 2) << device;
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_EQ(s.LoadInto(device, out), 2) << device;
    }
}

TEST_F(BadInput, ShortVpk1AndShortReads)
{
    Put("vp.txt", "VP");
    Put("magic.txt", "VPK1");
    CFileStream s;
    ASSERT_EQ(s.Load(Name("vp.txt")), 0);
    EXPECT_EQ(Contents(s), "VP");
    ASSERT_EQ(s.Load(Name("magic.txt")), 0);
    EXPECT_EQ(s.GetSize(), 0u);
    char line[8];
    EXPECT_EQ(s.ReadLine(line, sizeof line), 1);

    Put("ten.txt", "0123456789");
    ASSERT_EQ(s.Load(Name("ten.txt")), 0);
    char out[16];
    std::memset(out, '#', sizeof out);
    ASSERT_EQ(s.Read(out, 4), 0);
    EXPECT_EQ(s.Read(out, 7), 1) << "only six bytes remain";
    EXPECT_EQ(out[0], '0') << "nothing was copied";
    ASSERT_EQ(s.Read(out, 6), 0);
    EXPECT_EQ(std::string(out, 6), "456789");
    EXPECT_EQ(s.Read(out, 1), 1);

    CFileStream empty;
    EXPECT_EQ(empty.Read(out, 1), 2);
    EXPECT_EQ(empty.ReadLine(line, sizeof line), 3);
    String text;
    EXPECT_EQ(empty.ReadLine(text), 3);
    EXPECT_EQ(empty.Load(""), -1);
    EXPECT_EQ(empty.Open("", "rb"), -1);
    EXPECT_EQ(empty.Load(Name("missing.txt")), 1);
    std::vector<uint8_t> kept{1, 2, 3};
    EXPECT_EQ(empty.LoadInto(Name("missing.txt"), kept), 1);
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(BadInput, ReadLineLimits)
{
    struct Case {
        std::string contents;
        int capacity;
        std::vector<std::pair<int, std::string>> reads; // result and text of each call
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrst\r\n", 8, {{2, "abcdefg"}, {2, "hijklmn"}, {0, "opqrst"}, {1, ""}}},
        {"abcdefg\r\nx", 8, {{2, "abcdefg"}, {0, ""}, {0, "x"}, {1, ""}}},
        {"abcdef\r\n", 8, {{0, "abcdef"}, {1, ""}}},
        {"no line end", 64, {{0, "no line end"}, {1, ""}}},
        {"a\rb\nc\r\n\r\n", 64, {{0, "a\rb\nc"}, {0, ""}, {1, ""}}},
        {"x\r", 64, {{0, "x\r"}, {1, ""}}},
        {"abc", 1, {{2, ""}, {2, ""}}},
    };
    for (const auto& c : cases) {
        Put("lines.txt", c.contents);
        CFileStream s;
        ASSERT_EQ(s.Load(Name("lines.txt")), 0);
        std::vector<char> buffer(static_cast<std::size_t>(c.capacity));
        for (const auto& [result, text] : c.reads) {
            ASSERT_EQ(s.ReadLine(buffer.data(), c.capacity), result) << c.contents;
            if (result != 1) {
                EXPECT_EQ(std::string(buffer.data()), text) << c.contents;
            }
        }
    }
}

TEST_F(BadInput, ReadQuotedNeverWritesPastItsBuffer)
{
    const std::string longLine = "\"" + std::string(300, 'x') + "\"";
    struct Case {
        std::string contents;
        int size;
        int result;
        const char* text;
    };
    const Case cases[] = {
        {"\"abcdef\"\r\n", 4, 2, ""}, // does not fit: a clear failure
        {"\"abc\"\r\n", 4, 0, "abc"}, // exactly fits with its zero
        {"\"ab\r\ncd\"\r\n", 6, 0, "ab\ncd"},
        {"\"ab\r\ncd\"\r\n", 5, 2, ""},
        {"\"\r\nx\"\r\n", 16, 0, "\nx"}, // an empty remainder is no closing quote
        {"\"\"\r\n", 16, 0, ""},
        {"\r\n\"x\"\r\n", 16, 0, "\n\"x"}, // an empty first line
        {"\"open\r\n", 16, 1, nullptr},    // the list ends before the quote closes
        {"\"END\"\r\n", 16, 1, nullptr},
        {longLine, 512, 1, nullptr}, // 255 characters or more in a line
        {"", 16, 1, nullptr},
    };
    for (const auto& c : cases) {
        Put("quoted.txt", c.contents);
        CFileStream s;
        ASSERT_EQ(s.Load(Name("quoted.txt")), 0);
        std::vector<char> out(static_cast<std::size_t>(c.size), '#');
        EXPECT_EQ(s.ReadQuoted(out.data(), c.size), c.result) << c.contents;
        if (c.text) {
            EXPECT_STREQ(out.data(), c.text) << c.contents;
        }
    }
}

} // namespace
