// The movie player over arbitrary bytes: its open, then a bounded run of frame updates and
// draws, with the container and its streams read from memory. The libraries are fuzzed
// upstream; this guards what the player and the streaming module do with what they return.
#include <cstring>

#include "movie_run.h"
#include "sound/media_stream.h"

namespace {

// Sides above this give no picture here, so one input stays quick.
constexpr int32_t kFuzzMaxSide = 640;
constexpr int kUpdates = 24;

const uint8_t* g_data = nullptr;
size_t g_size = 0;

// The real stream, reading the input instead of the named file.
class CMemoryStream final : public IMediaStream {
public:
    void SetOutputChannels(uint16_t channels) override { inner_->SetOutputChannels(channels); }
    int OpenFile(const std::string&) override { return inner_->OpenAudioMemory(g_data, g_size); }
    int OpenVideoFile(const std::string&) override { return inner_->OpenVideoMemory(g_data, g_size); }
    int OpenAudioMemory(const uint8_t* data, std::size_t size) override { return inner_->OpenAudioMemory(data, size); }
    int OpenVideoMemory(const uint8_t* data, std::size_t size) override { return inner_->OpenVideoMemory(data, size); }
    const Platform::WaveFormat& AudioFormat() const override { return inner_->AudioFormat(); }
    uint64_t DurationMs() const override { return inner_->DurationMs(); }
    int ReadAudio(void* buffer, uint32_t bytes) override { return inner_->ReadAudio(buffer, bytes); }
    int Seek(uint64_t ms) override { return inner_->Seek(ms); }
    int32_t VideoWidth() const override { return Capped() ? inner_->VideoWidth() : 0; }
    int32_t VideoHeight() const override { return Capped() ? inner_->VideoHeight() : 0; }
    int PeekVideoFrame(int64_t& timeMs) override { return inner_->PeekVideoFrame(timeMs); }
    bool TakeVideoFrame() override { return inner_->TakeVideoFrame(); }
    bool ConvertVideoFrame(uint8_t* pixels, int32_t pitch) override
    {
        return Capped() && inner_->ConvertVideoFrame(pixels, pitch);
    }

private:
    bool Capped() const { return inner_->VideoWidth() <= kFuzzMaxSide && inner_->VideoHeight() <= kFuzzMaxSide; }
    std::unique_ptr<IMediaStream> inner_ = MediaStream::CreateDefault();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    g_data = data;
    g_size = size;
    MediaStream::InstallCreator([] { return std::unique_ptr<IMediaStream>(std::make_unique<CMemoryStream>()); });
    {
        Platform::FakeClock clock;
        CMoviePlayer player;
        if (player.Load("fuzz.avi") == 0)
            FuzzMovie::Run(player, clock, 160, 120, kUpdates);
    }
    MediaStream::InstallCreator({});
    return 0;
}
