#include "sound/music_channel.h"

#include <algorithm>
#include <cstdlib>

#include "app/timing.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kStopRampMs = 25;
constexpr int32_t kEndWindowMs = 100;

} // namespace

CMusicChannel::CMusicChannel()
    : stream_(std::make_unique<CStreamSound>()), factory_(CAudioReaderFactory::Default(), false)
{
    stream_->SetReaderFactory(factory_);
}

CMusicChannel::~CMusicChannel() { Unload(); }

int CMusicChannel::Load(const String& name)
{
    Stop();
    const bool opened = stream_->Open(name, loop_ != 0);
    name_ = name;
    SetPosition(0);
    return opened ? 0 : 1;
}

int CMusicChannel::Unload()
{
    Stop();
    name_.clear();
    stream_->Close();
    return 0;
}

int CMusicChannel::StartStream()
{
    playing_ = stream_->Play() ? 1 : 0;
    stream_->SetVolume(volume_);
    paused_ = 0;
    pausePosition_ = 0;
    return playing_ ? 0 : 1;
}

int CMusicChannel::Play()
{
    if (name_.empty())
        return 1;
    if (paused_)
        return Resume();
    if (playing_)
        Stop();
    // A piece that played to its end (its start position left there) starts over.
    const int32_t duration = stream_->GetDuration();
    if (stream_->GetStartPosition() >= duration || stream_->GetPosition() == duration)
        stream_->SetStartPosition(0);
    return StartStream();
}

int CMusicChannel::Resume()
{
    if (playing_ || !paused_)
        return 0;
    stream_->Stop();
    stream_->SetStartPosition(pausePosition_);
    return StartStream();
}

int CMusicChannel::Stop()
{
    const int32_t start = stream_->GetVolume();
    if (stream_->IsPlaying()) {
        // A short fade instead of a hard cut, which clicks.
        CStopwatch watch;
        for (int32_t t = watch.Elapsed(); t >= 0 && t < kStopRampMs; t = watch.Elapsed()) {
            stream_->SetVolume(start - (start + 10000) / kStopRampMs * t);
            Platform::SleepMs(1);
        }
        stream_->SetVolume(-10000);
    }
    stream_->Stop();
    stream_->SetVolume(start);
    playing_ = 0;
    paused_ = 0;
    stream_->SetStartPosition(0);
    return 0;
}

int CMusicChannel::Pause()
{
    if (!playing_ || paused_)
        return 0;
    pausePosition_ = stream_->GetPosition();
    stream_->Stop();
    stream_->SetStartPosition(pausePosition_);
    playing_ = 0;
    paused_ = 1;
    return 0;
}

bool CMusicChannel::IsPlaying()
{
    if (loop_)
        return playing_ != 0;
    if (!playing_)
        return false;
    const int32_t duration = stream_->GetDuration();
    if (std::abs(duration - stream_->GetPosition()) <= kEndWindowMs) {
        Stop();
        stream_->SetStartPosition(duration);
        return false;
    }
    return playing_ != 0;
}

int CMusicChannel::SetLoop(bool loop)
{
    loop_ = loop ? 1 : 0;
    stream_->SetLoop(loop);
    return 0;
}

int32_t CMusicChannel::GetPosition()
{
    if (playing_)
        return stream_->GetPosition();
    if (paused_)
        return pausePosition_;
    return stream_->GetStartPosition();
}

int CMusicChannel::SetPosition(int32_t ms)
{
    ms = std::clamp(ms, 0, std::max(stream_->GetDuration(), 0));
    if (paused_) {
        pausePosition_ = ms;
        return 0;
    }
    const bool wasPlaying = playing_ != 0;
    Stop();
    stream_->SetStartPosition(ms);
    if (wasPlaying)
        return Play();
    return 0;
}

int CMusicChannel::SetVolume(int32_t hundredths)
{
    volume_ = hundredths;
    return stream_->SetVolume(hundredths);
}

void CMusicChannel::SetReaderFactory(const COwnerHolder<CAudioReaderFactory>& factory)
{
    factory_ = factory;
    stream_->SetReaderFactory(factory_);
}
