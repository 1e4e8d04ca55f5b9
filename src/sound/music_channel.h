#pragma once
#include <cstdint>
#include <memory>

#include "core/owner_holder.h"
#include "sound/media.h"
#include "sound/reader_factory.h"
#include "sound/stream_sound.h"

// A streamed piece behind the media interface, so that music is handled with the calls of
// effects: it remembers its volume across starts, pauses at a position, restarts a piece that
// has played to its end and notices that end by position.
class CMusicChannel : public CMedia {
public:
    CMusicChannel();
    ~CMusicChannel() override;
    CMusicChannel(const CMusicChannel&) = delete;
    CMusicChannel& operator=(const CMusicChannel&) = delete;

    // 0 opened, 1 not.
    int Load(const String& name) override;
    int Unload() override;
    // 0 started; 1 with nothing loaded or when the stream did not start.
    int Play() override;
    int Resume() override;
    int Stop() override;
    int Pause() override;
    bool IsPlaying() override;
    bool GetLoop() override { return loop_ != 0; }
    int SetLoop(bool loop) override;
    int32_t GetPosition() override;
    int SetPosition(int32_t ms) override;
    int32_t GetDuration() override { return stream_->GetDuration(); }
    int SetVolume(int32_t hundredths) override;
    int32_t GetVolume() override { return stream_->GetVolume(); }
    bool IsPaused() const { return paused_ != 0; }
    void SetReaderFactory(const COwnerHolder<CAudioReaderFactory>& factory);

    CStreamSound& Stream() { return *stream_; }

private:
    // Starts the stream at its start position with the remembered volume.
    int StartStream();

    std::unique_ptr<CStreamSound> stream_;
    COwnerHolder<CAudioReaderFactory> factory_;
    String name_;
    uint32_t loop_ = 0;
    uint8_t playing_ = 0;
    uint8_t paused_ = 0;
    int32_t pausePosition_ = 0;
    int32_t volume_ = 0;
};
