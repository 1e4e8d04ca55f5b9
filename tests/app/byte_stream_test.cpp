#include "app/byte_stream.h"

#include <gtest/gtest.h>

#include "fs/memory_file.h"
#include "support/temp_dir.h"

using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

} // namespace

TEST(CByteStream, WriteSaveLoadReadRoundTrip)
{
    TempDir dir;
    const std::string path = dir.File("record.bin");
    CByteStream out;
    uint16_t a = 0x0102;
    uint32_t b = 258;
    uint8_t id[3] = {'V', 'T', 'Q'};
    out.XferU16(a).XferU32(b).XferBytes(id, 3);
    ASSERT_EQ(out.SaveFile(path), 0);
    EXPECT_EQ(ReadFile(path), std::string("\x02\x01\x02\x01\x00\x00VTQ", 9));
    EXPECT_EQ(out.Bytes().size(), 9u) << "saving leaves the buffer alone";

    CByteStream in;
    ASSERT_EQ(in.LoadFile(path), 0);
    EXPECT_TRUE(in.IsWriting()) << "loading leaves the mode alone";
    in.BeginRead();
    uint16_t a2 = 0;
    uint32_t b2 = 0;
    uint8_t id2[3] = {};
    in.XferU16(a2).XferU32(b2).XferBytes(id2, 3);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(std::string(id2, id2 + 3), "VTQ");
    EXPECT_FALSE(in.ReadPastEnd());
}

TEST(CByteStream, EmptyBufferMakesAnEmptyFileAndLoadsBackEmpty)
{
    TempDir dir;
    const std::string path = dir.File("empty.bin");
    WriteFile(path, "old contents");
    CByteStream s;
    EXPECT_EQ(s.SaveFile(path), 0);
    EXPECT_EQ(ReadFile(path), "");
    s.SetBytes(Bytes("stale"));
    EXPECT_EQ(s.LoadFile(path), 0);
    EXPECT_TRUE(s.Bytes().empty());
}

TEST(CByteStream, FailedLoadKeepsTheBufferAndFailedSaveReportsIt)
{
    TempDir dir;
    CByteStream s;
    s.SetBytes(Bytes("kept"));
    EXPECT_NE(s.LoadFile(dir.File("missing.bin")), 0);
    EXPECT_EQ(s.Bytes(), Bytes("kept"));
    EXPECT_NE(s.SaveFile(dir.File("no/such/folder/x.bin")), 0);
}

TEST(CByteStream, LoadDoesNotRewindThePosition)
{
    TempDir dir;
    const std::string path = dir.File("two.bin");
    WriteFile(path, std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    CByteStream s;
    ASSERT_EQ(s.LoadFile(path), 0);
    s.BeginRead();
    uint32_t v = 0;
    s.XferU32(v);
    ASSERT_EQ(s.LoadFile(path), 0);
    s.XferU32(v);
    EXPECT_EQ(v, 2u) << "a reader that skips BeginRead reads from the stale position";
}

TEST(CByteStream, LoadsMemoryPseudoFiles)
{
    const uint8_t block[] = {0xAA, 0xBB, 0xCC};
    const String name = MemoryFile::Publish(block, sizeof block);
    CByteStream s;
    EXPECT_EQ(s.LoadFile(name), 0);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC}));
    MemoryFile::Withdraw(block);
}
