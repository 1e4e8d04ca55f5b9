#include "core/byte_order.h"
#include "fs/memory_file.h"
#include "sound/audio_source.h"
#include "sound/error_trace.h"
#include "support/pack_writer.h"
#include "support/sound_writers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace TestSupport;

namespace {

class SourceTest : public ::testing::Test {
protected:
    SourceTest() { BaseDir::Set(dir_.Path() + "/"); }
    void Put(const std::string& name, const std::string& bytes) const { WriteFile(dir_.File(name), bytes); }

    TempDir dir_;
};

std::string Fmt16() { return FmtBody(1, 1, 8000, 16000, 2, 16, {}, false); }

TEST_F(SourceTest, WaveChunkWalk)
{
    struct Case {
        const char* what;
        std::string file;
        uint32_t dataSize; // 0: refused
        std::size_t formatBytes = 18;
    };
    const std::string data(64, 'd');
    std::string bigFmt = FmtBody(1, 1, 8000, 16000, 2, 16, std::string(ovMmioFile::kMaxFormatBytes, 'x'));
    std::string notRiff = RiffWave({{"fmt ", Fmt16()}, {"data", data}});
    notRiff[0] = 'X';
    std::string notWave = RiffWave({{"fmt ", Fmt16()}, {"data", data}});
    notWave[8] = 'X';
    const Case cases[] = {
        {"plain", RiffWave({{"fmt ", Fmt16()}, {"data", data}}), 64},
        {"LIST before fmt", RiffWave({{"LIST", std::string(8, 'l')}, {"fmt ", Fmt16()}, {"data", data}}), 64},
        // The walk does not step over pad bytes; the files the game reads have none.
        {"odd chunk and its pad byte", RiffWave({{"LIST", std::string(7, 'l')}, {"fmt ", Fmt16()}, {"data", data}}), 0},
        {"fmt with extra bytes",
         RiffWave({{"fmt ", FmtBody(2, 1, 8000, 4096, 256, 4, std::string(32, 'c'))}, {"data", data}}), 64, 50},
        {"chunks after the data", RiffWave({{"fmt ", Fmt16()}, {"data", data}, {"LIST", "trail"}}), 64},
        {"not RIFF", notRiff, 0},
        {"not WAVE", notWave, 0},
        {"no fmt", RiffWave({{"data", data}}), 0},
        {"empty data", RiffWave({{"fmt ", Fmt16()}, {"data", ""}}), 0},
        {"no data", RiffWave({{"fmt ", Fmt16()}}), 0},
        {"fmt beyond the file", RiffWave({{"fmt ", Fmt16(), 0x7FFFFFF0}, {"data", data}}), 0},
        {"data beyond the file", RiffWave({{"fmt ", Fmt16()}, {"data", data, 65}}), 0},
        {"other chunk beyond the file", RiffWave({{"LIST", "x", 0xFFFFFFFF}, {"fmt ", Fmt16()}, {"data", data}}), 0},
        {"fmt above the cap", RiffWave({{"fmt ", bigFmt}, {"data", data}}), 0},
        {"truncated header", std::string("RIFF\4\0\0\0WA"), 0},
    };
    for (const Case& c : cases) {
        Put("case.wav", c.file);
        ovMmioFile source;
        ASSERT_EQ(source.Open("case.wav"), c.dataSize != 0) << c.what;
        if (c.dataSize == 0)
            continue;
        EXPECT_EQ(source.GetSize(), c.dataSize) << c.what;
        EXPECT_EQ(source.GetFormat().block.size(), c.formatBytes) << c.what;
        std::string read(200, '\0');
        EXPECT_EQ(source.Read(read.data(), 200), static_cast<int>(c.dataSize)) << c.what;
        EXPECT_EQ(read.substr(0, c.dataSize), data) << c.what;
    }
}

TEST_F(SourceTest, SixteenByteFormatGivesAnEighteenByteBlock)
{
    Put("a.wav", RiffWave({{"fmt ", FmtBody(1, 2, 44100, 176400, 4, 16, {}, false)}, {"data", std::string(8, 'd')}}));
    ovMmioFile source;
    ASSERT_TRUE(source.Open("a.wav"));
    const AudioFormat& f = source.GetFormat();
    ASSERT_EQ(f.block.size(), 18u);
    EXPECT_EQ(f.block[16], 0);
    EXPECT_EQ(f.block[17], 0);
    EXPECT_EQ(f.wave.channels, 2);
    EXPECT_EQ(f.wave.samplesPerSec, 44100u);
    EXPECT_EQ(f.wave.avgBytesPerSec, 176400u);
    EXPECT_EQ(f.wave.blockAlign, 4);
    EXPECT_EQ(f.wave.bitsPerSample, 16);
}

TEST_F(SourceTest, WaveSkipRewindAndPosition)
{
    std::string data;
    for (int i = 0; i < 100; ++i)
        data.push_back(static_cast<char>(i));
    Put("a.wav", RiffWave({{"LIST", "abcd"}, {"fmt ", Fmt16()}, {"data", data}, {"junk", "zz"}}));
    ovMmioFile source;
    ASSERT_TRUE(source.Open("a.wav"));
    char b = 0;
    ASSERT_EQ(source.Skip(40), 0);
    EXPECT_EQ(source.GetPosition(), 40);
    ASSERT_EQ(source.Read(&b, 1), 1);
    EXPECT_EQ(b, 40);
    ASSERT_EQ(source.Skip(-11), 0);
    ASSERT_EQ(source.Read(&b, 1), 1);
    EXPECT_EQ(b, 30);
    // Kept inside the data both ways.
    source.Skip(-1000);
    EXPECT_EQ(source.GetPosition(), 0);
    source.Skip(1000);
    EXPECT_EQ(source.Read(&b, 1), 0);
    source.Rewind();
    ASSERT_EQ(source.Read(&b, 1), 1);
    EXPECT_EQ(b, 0);
    source.Close();
    EXPECT_EQ(source.Skip(1), -1);
    EXPECT_EQ(source.Read(&b, 1), 0);
}

TEST_F(SourceTest, WaveOpensFromMemoryAndFromArchives)
{
    const std::string wave = ToneWave(8, 1, 8000, 500, 0.5, 800);
    String name = MemoryFile::Publish(wave.data(), static_cast<uint32_t>(wave.size()));
    {
        ovMmioFile source;
        ASSERT_TRUE(source.Open(name));
        EXPECT_EQ(source.GetSize(), 800u);
        std::string pcm(800, '\0');
        EXPECT_EQ(source.Read(pcm.data(), 900), 800);
        EXPECT_EQ(pcm, wave.substr(wave.size() - 800));
        source.Rewind();
        source.Skip(799);
        EXPECT_EQ(source.Read(pcm.data(), 10), 1);
    }
    MemoryFile::Withdraw(wave.data());

    const std::string mp3 = Mp3File({});
    Put("snd.dat", PackImage({{"a.wav", wave}, {"b.mp3", mp3}}));
    Put("plain.mp3", mp3);
    EXPECT_NE(OpenAudioSource("snd\\a.wav"), nullptr);
    EXPECT_EQ(OpenAudioSource("snd\\b.mp3"), nullptr);
    auto plain = OpenAudioSource("plain.mp3");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFormat().wave.formatTag, 85);
}

TEST_F(SourceTest, MissingWaveIsReportedToTheTrace)
{
    ovMmioFile source;
    EXPECT_FALSE(source.Open("none.wav"));
    EXPECT_EQ(SoundErrorTrace::Last(), std::string("ovMmioFile::open none.wav") + SoundErrorTrace::kReadErrorText);
}

// The bytes of an MPEG audio file made of one header and filler.
std::string HeaderFile(const std::string& header, std::size_t bytes = 1000)
{
    return header + std::string(bytes - header.size(), '\x55');
}

TEST_F(SourceTest, Mp3HeaderTables)
{
    struct Case {
        bool mpeg1;
        int layer, bitrateIndex, rateIndex;
        bool mono;
        uint32_t kbps, rate; // 0: refused
    };
    const Case cases[] = {
        {true, 3, 9, 0, false, 128, 44100},  {true, 3, 1, 1, true, 32, 48000},     {true, 3, 14, 2, false, 320, 32000},
        {true, 2, 14, 0, false, 384, 44100}, {true, 1, 14, 0, false, 448, 44100},  {true, 1, 1, 0, true, 32, 44100},
        {false, 3, 8, 0, false, 64, 22050},  {false, 3, 1, 1, true, 8, 24000},     {false, 3, 14, 2, false, 160, 16000},
        {false, 2, 5, 0, true, 40, 22050},   {false, 1, 14, 0, false, 256, 22050}, {false, 1, 9, 1, false, 144, 24000},
        {true, 3, 0, 0, false, 0, 0},        {true, 3, 15, 0, false, 0, 0},        {false, 3, 9, 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mpeg1 " << c.mpeg1 << " layer " << c.layer << " index " << c.bitrateIndex
                                        << " rate " << c.rateIndex);
        Put("h.mp3", HeaderFile(Mp3FrameHeader(c.mpeg1, c.layer, c.bitrateIndex, c.rateIndex, c.mono)));
        CMp3File source;
        ASSERT_EQ(source.Open("h.mp3"), c.kbps != 0);
        if (c.kbps == 0)
            continue;
        const AudioFormat& f = source.GetFormat();
        ASSERT_EQ(f.block.size(), 30u);
        EXPECT_EQ(f.wave.formatTag, 85);
        EXPECT_EQ(f.wave.channels, c.mono ? 1 : 2);
        EXPECT_EQ(f.wave.samplesPerSec, c.rate);
        EXPECT_EQ(f.wave.avgBytesPerSec, c.kbps * 1000 / 8);
        EXPECT_EQ(f.wave.blockAlign, 1);
        EXPECT_EQ(f.wave.bitsPerSample, 0);
        EXPECT_EQ(f.wave.cbSize, 12);
        const uint8_t* extra = f.block.data() + 18;
        EXPECT_EQ(ByteOrder::LoadLe16(extra), 1);
        EXPECT_EQ(ByteOrder::LoadLe32(extra + 2), 2u);
        EXPECT_EQ(ByteOrder::LoadLe16(extra + 6), c.kbps * 144000 / c.rate);
        EXPECT_EQ(ByteOrder::LoadLe16(extra + 8), 1);
        EXPECT_EQ(ByteOrder::LoadLe16(extra + 10), 1393);
        EXPECT_EQ(source.GetSize(), 996u);
    }
}

TEST_F(SourceTest, Mp3TagsAndRefusals)
{
    struct Case {
        const char* what;
        std::string file;
        int64_t dataSize; // -1: refused
    };
    auto withTags = [](int version, bool footer, bool id3v1) {
        Mp3Spec spec;
        spec.frames = 4410;
        spec.id3v2Version = version;
        spec.id3v2Footer = footer;
        spec.id3v1 = id3v1;
        return spec;
    };
    std::vector<Case> cases;
    for (auto spec : {withTags(0, false, false), withTags(3, false, true), withTags(4, true, true),
                      withTags(3, true, true), withTags(4, false, false)}) {
        std::string file = Mp3File(spec);
        uint32_t tag = Mp3Id3v2Length(spec);
        cases.push_back({"tags", file, int64_t(file.size()) - tag - (spec.id3v1 ? 128 : 0) - 4});
    }
    const std::string header = Mp3FrameHeader(true, 3, 9, 0, false);
    cases.push_back({"128 bytes", HeaderFile(header, 128), -1});
    cases.push_back({"129 bytes", HeaderFile(header, 129), 125});
    cases.push_back({"I but not ID3", HeaderFile(std::string("IDX\3\0\0\0\0\0\0", 10), 500), -1});
    cases.push_back({"no sync", HeaderFile(std::string("\xFE\xFB\x90\x00", 4), 500), -1});
    cases.push_back({"layer bits 0", HeaderFile(std::string("\xFF\xF9\x90\x00", 4), 500), -1});
    cases.push_back({"tag reaching the end", HeaderFile(std::string("ID3\3\0\0\0\0\x03\x00", 10) + header, 500), -1});
    cases.push_back({"tag then header", HeaderFile(std::string("ID3\3\0\0\0\0\0\0", 10) + header, 500), 486});
    cases.push_back({"tag then no header", HeaderFile(std::string("ID3\3\0\0\0\0\0\0abcd", 14), 500), -1});
    for (const Case& c : cases) {
        Put("t.mp3", c.file);
        CMp3File source;
        ASSERT_EQ(source.Open("t.mp3"), c.dataSize >= 0) << c.what;
        if (c.dataSize >= 0) {
            EXPECT_EQ(source.GetSize(), c.dataSize) << c.what;
            std::string all(c.file.size(), '\0');
            EXPECT_EQ(source.Read(all.data(), static_cast<uint32_t>(all.size())), c.dataSize) << c.what;
        }
    }
}

TEST_F(SourceTest, Mp3ReadsStopWhereTheFileEnds)
{
    // Larger than the file layer's read-ahead, so that the shrinking is seen.
    Put("s.mp3", HeaderFile(Mp3FrameHeader(true, 3, 9, 0, false), 65536));
    CMp3File source;
    ASSERT_TRUE(source.Open("s.mp3"));
    std::string buffer(65536, '\0');
    std::filesystem::resize_file(dir_.File("s.mp3"), 1000);
    // What the file layer read ahead may still come; then the data ends, well before its size.
    int64_t total = 0;
    for (int got; (got = source.Read(buffer.data(), 4000)) > 0;)
        total += got;
    EXPECT_LT(total, 8192);
    EXPECT_EQ(source.GetPosition(), total);
    source.Rewind();
    EXPECT_EQ(source.GetPosition(), 0);
    EXPECT_EQ(source.Skip(0), 0);
    EXPECT_EQ(source.Skip(50), 0);
    EXPECT_EQ(source.GetPosition(), 50);
    source.Close();
    EXPECT_EQ(source.Skip(1), -1);
}

} // namespace
