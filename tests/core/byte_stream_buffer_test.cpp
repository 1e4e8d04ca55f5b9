#include "core/byte_stream_buffer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CByteStreamBuffer, WritesLittleEndianAndReadsBack)
{
    CByteStreamBuffer s;
    uint32_t v = 258;
    s.XferU32(v);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0x02, 0x01, 0x00, 0x00}));
    s.BeginRead();
    uint32_t back = 0;
    s.XferU32(back);
    EXPECT_EQ(back, 258u);
    EXPECT_EQ(s.Position(), 4);
    EXPECT_FALSE(s.ReadPastEnd());
}

TEST(CByteStreamBuffer, OneRoutineForBothDirections)
{
    struct Record {
        uint16_t a;
        uint16_t b;
        uint32_t c;
        uint8_t id[8];
        uint8_t tail;
        void Transfer(CByteStreamBuffer& s) { s.XferU16(a).XferU16(b).XferU32(c).XferBytes(id, 8).XferU8(tail); }
    };
    Record out{0xBEEF, 0x0102, 0xDEADBEEF, {1, 2, 3, 4, 5, 6, 7, 8}, 0x7F};
    CByteStreamBuffer s;
    out.Transfer(s);
    EXPECT_EQ(s.Bytes(),
              (std::vector<uint8_t>{0xEF, 0xBE, 0x02, 0x01, 0xEF, 0xBE, 0xAD, 0xDE, 1, 2, 3, 4, 5, 6, 7, 8, 0x7F}));
    s.BeginRead();
    Record in{};
    in.Transfer(s);
    EXPECT_EQ(in.a, out.a);
    EXPECT_EQ(in.b, out.b);
    EXPECT_EQ(in.c, out.c);
    EXPECT_EQ(std::vector<uint8_t>(in.id, in.id + 8), std::vector<uint8_t>(out.id, out.id + 8));
    EXPECT_EQ(in.tail, out.tail);
    EXPECT_FALSE(s.ReadPastEnd());
}

TEST(CByteStreamBuffer, DifferentWidthsShiftLaterFieldsSilently)
{
    CByteStreamBuffer s;
    uint16_t a = 1, b = 2;
    uint32_t c = 3;
    s.XferU16(a).XferU16(b).XferU32(c);
    s.BeginRead();
    uint32_t wide = 0;
    uint16_t x = 0, y = 0;
    s.XferU32(wide).XferU16(x).XferU16(y);
    EXPECT_EQ(wide, 0x00020001u);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    EXPECT_FALSE(s.ReadPastEnd());
}

TEST(CByteStreamBuffer, ReadingPastTheEndYieldsZerosAndSetsTheFlag)
{
    CByteStreamBuffer s;
    uint8_t one = 0xAA, two = 0xBB;
    s.XferU8(one).XferU8(two);
    s.BeginRead();
    uint8_t first = 0;
    uint32_t across = 0xFFFFFFFF;
    s.XferU8(first).XferU32(across);
    EXPECT_EQ(first, 0xAA);
    EXPECT_EQ(across, 0u);
    EXPECT_TRUE(s.ReadPastEnd());
    EXPECT_EQ(s.Position(), 2) << "the position never passes the end";
    uint16_t later = 0x1234;
    uint8_t run[4] = {9, 9, 9, 9};
    s.XferU16(later).XferBytes(run, 4);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(std::vector<uint8_t>(run, run + 4), std::vector<uint8_t>(4, 0));
    s.BeginRead();
    EXPECT_FALSE(s.ReadPastEnd()) << "a new read starts clean";
}

TEST(CByteStreamBuffer, EmptyBufferReadsZeros)
{
    CByteStreamBuffer s;
    s.BeginRead();
    uint32_t v = 7;
    s.XferU32(v);
    EXPECT_EQ(v, 0u);
    EXPECT_TRUE(s.ReadPastEnd());
}

TEST(CByteStreamBuffer, BeginWriteFromReadModeEmpties)
{
    CByteStreamBuffer s;
    uint32_t v = 5;
    s.XferU32(v);
    s.BeginRead();
    s.XferU32(v);
    s.BeginWrite();
    EXPECT_TRUE(s.IsWriting());
    EXPECT_TRUE(s.Bytes().empty());
    EXPECT_EQ(s.Position(), 0);
}
