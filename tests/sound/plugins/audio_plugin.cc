// A reader plug-in for the factory's tests: it opens names ending in ".plug" and delivers one
// second of 8-bit mono silence at 8000 Hz.
#include "sound/audio_decoder.h"

#include <cstring>

namespace {

class CPluginDecoder final : public IAudioDecoder {
public:
    CPluginDecoder()
    {
        format_.formatTag = 1;
        format_.channels = 1;
        format_.samplesPerSec = 8000;
        format_.avgBytesPerSec = 8000;
        format_.blockAlign = 1;
        format_.bitsPerSample = 8;
    }
    bool Open(const String& name) override { return name.size() > 5 && name.compare(name.size() - 5, 5, ".plug") == 0; }
    uint32_t Read(void* buffer, uint32_t bytes) override
    {
        uint32_t n = bytes < 8000 - at_ ? bytes : 8000 - at_;
        std::memset(buffer, 0x80, n);
        at_ += n;
        return n;
    }
    uint32_t GetPositionMs() override { return BytesToMs(at_); }
    bool Seek(uint32_t position) override
    {
        at_ = position < 8000 ? position : 8000;
        return true;
    }
    const Platform::WaveFormat& GetFormat() override { return format_; }
    uint32_t GetSize() override { return 8000; }

private:
    Platform::WaveFormat format_;
    uint32_t at_ = 0;
};

} // namespace

#ifndef WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) int CreateInstance(void** result, void** again, const char* name)
{
    if (std::strcmp(name, "AudioReaderPlugin") != 0)
        return 1;
#ifdef NULL_OBJECT
    *result = nullptr;
#else
    *result = static_cast<IAudioDecoder*>(new CPluginDecoder());
#endif
    *again = *result;
    return 0;
}
#endif
