#include "sound/audio_source.h"

#include "core/byte_order.h"

using namespace ByteOrder;

#include <algorithm>
#include <cstring>

namespace {

// Kilobits per second by bitrate index, as the MPEG audio standards list them.
constexpr uint16_t kBitratesMpeg1[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // layer III
};
constexpr uint16_t kBitratesMpeg2[3][16] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}, // layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // layer II
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},      // layer III
};
constexpr uint32_t kRatesMpeg1[3] = {44100, 48000, 32000};
constexpr uint32_t kRatesMpeg2[3] = {22050, 24000, 16000};

constexpr uint32_t kId3v1Bytes = 128;

} // namespace

uint32_t CMp3File::BitrateKbps(bool mpeg1, int layer, int index)
{
    if (layer < 1 || layer > 3 || index < 0 || index > 15)
        return 0;
    return (mpeg1 ? kBitratesMpeg1 : kBitratesMpeg2)[layer - 1][index];
}

uint32_t CMp3File::SampleRate(bool mpeg1, int index)
{
    if (index < 0 || index > 2)
        return 0;
    return (mpeg1 ? kRatesMpeg1 : kRatesMpeg2)[index];
}

void CMp3File::Close()
{
    file_.reset();
    open_ = false;
    format_ = AudioFormat{};
    dataSize_ = 0;
    left_ = 0;
    dataStart_ = 0;
}

bool CMp3File::Open(const String& name)
{
    Close();
    // Memory blocks and archive members are not files on the disk.
    if (name.empty() || name[0] == '!')
        return false;
    file_ = Platform::FileOpen(PathToNative(PathMakeAbsolute(name)), "rb");
    if (!file_)
        return false;
    const int64_t fileSize = Platform::FileSize(file_.get());
    if (fileSize <= static_cast<int64_t>(kId3v1Bytes) || fileSize > 0xFFFFFFFFll) {
        Close();
        return false;
    }
    uint64_t start = 0;
    uint64_t size = static_cast<uint64_t>(fileSize);
    uint8_t head[10];
    if (Platform::FileRead(file_.get(), head, 10) != 10) {
        Close();
        return false;
    }
    uint8_t frame[4];
    std::memcpy(frame, head, 4);
    if (head[0] == 'I') {
        if (std::memcmp(head, "ID3", 3) != 0) {
            Close();
            return false;
        }
        uint64_t tag = (uint64_t{head[6] & 0x7Fu} << 21) | (uint64_t{head[7] & 0x7Fu} << 14) |
                       (uint64_t{head[8] & 0x7Fu} << 7) | uint64_t{head[9] & 0x7Fu};
        tag += (head[3] > 3 && (head[5] & 0x10)) ? 20 : 10;
        if (tag + kId3v1Bytes >= size ||
            Platform::FileSeek(file_.get(), static_cast<int64_t>(tag), Platform::SeekFrom::Start) != 0 ||
            Platform::FileRead(file_.get(), frame, 4) != 4) {
            Close();
            return false;
        }
        start += tag;
        size -= tag;
    }
    if (frame[0] != 0xFF || ((frame[1] >> 1) & 3) == 0) {
        Close();
        return false;
    }
    const bool mpeg1 = (frame[1] & 0x08) != 0;
    const int layer = 4 - ((frame[1] >> 1) & 3);
    const uint32_t kbps = BitrateKbps(mpeg1, layer, frame[2] >> 4);
    const uint32_t rate = SampleRate(mpeg1, (frame[2] >> 2) & 3);
    // Free-format and forbidden bitrates and the reserved rate leave nothing to divide by.
    if (kbps == 0 || rate == 0) {
        Close();
        return false;
    }
    std::vector<uint8_t> block(kFormatBytes, 0);
    uint8_t* p = block.data();
    StoreLe16(p, kWaveFormatMpegLayer3);
    StoreLe16(p + 2, frame[3] >= 192 ? 1 : 2);
    StoreLe32(p + 4, rate);
    StoreLe32(p + 8, kbps * 1000 / 8);
    StoreLe16(p + 12, 1);
    StoreLe16(p + 14, 0);
    StoreLe16(p + 16, 12);
    StoreLe16(p + 18, 1);                                           // wID: MPEG
    StoreLe32(p + 20, 2);                                           // fdwFlags: padding off
    StoreLe16(p + 24, static_cast<uint16_t>(kbps * 144000 / rate)); // nBlockSize
    StoreLe16(p + 26, 1);                                           // nFramesPerBlock
    StoreLe16(p + 28, 1393);                                        // nCodecDelay
    format_ = AudioFormat::FromBlock(std::move(block));

    uint8_t tail[3];
    if (Platform::FileSeek(file_.get(), fileSize - kId3v1Bytes, Platform::SeekFrom::Start) == 0 &&
        Platform::FileRead(file_.get(), tail, 3) == 3 && std::memcmp(tail, "TAG", 3) == 0)
        size -= kId3v1Bytes;
    if (size <= 4) {
        Close();
        return false;
    }
    dataStart_ = start + 4;
    dataSize_ = static_cast<uint32_t>(size - 4);
    if (Platform::FileSeek(file_.get(), static_cast<int64_t>(dataStart_), Platform::SeekFrom::Start) != 0) {
        Close();
        return false;
    }
    left_ = dataSize_;
    open_ = true;
    return true;
}

int CMp3File::Read(void* buffer, uint32_t bytes)
{
    if (!open_)
        return 0;
    // A file that shrank under us reads short, and that is the end of the data.
    std::size_t got = Platform::FileRead(file_.get(), buffer, std::min(bytes, left_));
    left_ -= static_cast<uint32_t>(got);
    return static_cast<int>(got);
}

void CMp3File::Rewind()
{
    if (open_ && Platform::FileSeek(file_.get(), static_cast<int64_t>(dataStart_), Platform::SeekFrom::Start) == 0)
        left_ = dataSize_;
}

int CMp3File::Skip(int32_t bytes)
{
    if (!open_)
        return -1;
    if (bytes == 0)
        return 0;
    // Kept inside the data, so the count of bytes left stays true.
    int64_t position = int64_t{dataSize_} - left_;
    int64_t target = std::clamp<int64_t>(position + bytes, 0, dataSize_);
    if (Platform::FileSeek(file_.get(), static_cast<int64_t>(dataStart_) + target, Platform::SeekFrom::Start) != 0)
        return -1;
    left_ = static_cast<uint32_t>(dataSize_ - target);
    return 0;
}

int64_t CMp3File::GetPosition()
{
    if (!open_)
        return 0;
    return int64_t{dataSize_} - left_;
}

std::unique_ptr<IAudioSource> OpenAudioSource(const String& name)
{
    std::unique_ptr<IAudioSource> wave = std::make_unique<ovMmioFile>();
    if (wave->Open(name))
        return wave;
    std::unique_ptr<IAudioSource> mp3 = std::make_unique<CMp3File>();
    if (mp3->Open(name))
        return mp3;
    return nullptr;
}
