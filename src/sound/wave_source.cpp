#include "sound/audio_source.h"

#include "core/byte_order.h"

using namespace ByteOrder;
#include "sound/error_trace.h"

#include <algorithm>
#include <cstring>

void ovMmioFile::Close()
{
    if (open_)
        stream_.Close();
    stream_.Close();
    open_ = false;
    format_ = AudioFormat{};
    dataSize_ = 0;
    dataStart_ = 0;
    fileSize_ = 0;
    raw_ = 0;
    position_ = 0;
}

uint32_t ovMmioFile::RawRead(void* out, uint32_t bytes)
{
    uint64_t left = raw_ < fileSize_ ? fileSize_ - raw_ : 0;
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(bytes, left));
    if (want == 0)
        return 0;
    uint32_t got = 0;
    if (stream_.GetFile()) {
        int n = stream_.Read(out, want);
        got = n > 0 ? static_cast<uint32_t>(n) : 0;
    } else if (const uint8_t* data = stream_.GetData()) {
        std::memcpy(out, data + raw_, want);
        got = want;
    }
    raw_ += got;
    return got;
}

bool ovMmioFile::RawSeek(uint64_t offset)
{
    if (offset > fileSize_)
        return false;
    if (stream_.GetFile() && stream_.Skip(static_cast<int>(static_cast<int64_t>(offset) - stream_.Tell())) != 0)
        return false;
    raw_ = offset;
    return true;
}

bool ovMmioFile::Open(const String& name)
{
    Close();
    if (stream_.Open(name, "rb") != 0) {
        SoundErrorTrace::Report("ovMmioFile::open " + name + SoundErrorTrace::kReadErrorText);
        return false;
    }
    open_ = true;
    name_ = name;
    fileSize_ = stream_.GetSize();
    if (!Walk()) {
        Close();
        return false;
    }
    return true;
}

bool ovMmioFile::Walk()
{
    uint8_t head[12];
    if (RawRead(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    for (;;) {
        uint8_t chunk[8];
        if (RawRead(chunk, 8) != 8)
            return false;
        const uint32_t size = LoadLe32(chunk + 4);
        // A chunk reaching past the end of the file is a damaged file, not a short read later.
        if (size > fileSize_ - raw_)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > kMaxFormatBytes)
                return false;
            std::vector<uint8_t> block(std::max<uint32_t>(size, AudioFormat::kHeaderBytes), 0);
            if (RawRead(block.data(), size) != size)
                return false;
            format_ = AudioFormat::FromBlock(std::move(block));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataSize_ = size;
            break;
        } else if (!RawSeek(raw_ + size)) {
            return false;
        }
    }
    dataStart_ = raw_;
    position_ = 0;
    return haveFormat && dataSize_ != 0;
}

int ovMmioFile::Read(void* buffer, uint32_t bytes)
{
    if (!open_)
        return 0;
    // Chunks after the data are not sound: reads end with the data chunk.
    uint32_t want = static_cast<uint32_t>(std::min<int64_t>(bytes, int64_t{dataSize_} - position_));
    uint32_t got = RawRead(buffer, want);
    position_ += got;
    return static_cast<int>(got);
}

void ovMmioFile::Rewind()
{
    if (open_ && RawSeek(dataStart_))
        position_ = 0;
}

int ovMmioFile::Skip(int32_t bytes)
{
    if (!open_)
        return -1;
    int64_t target = std::clamp<int64_t>(position_ + bytes, 0, dataSize_);
    if (!RawSeek(dataStart_ + static_cast<uint64_t>(target)))
        return -1;
    position_ = target;
    return 0;
}
