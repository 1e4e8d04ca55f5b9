#include "sound/movie.h"

#include <algorithm>
#include <cstring>

#include "app/thread.h"
#include "fs/path.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"
#include "sound/media_stream.h"
#include "sound/sound.h"

bool MultimediaStreamingAvailable = false;

MovieDrawPlacement PlaceMovieFrame(int32_t videoWidth, int32_t videoHeight, const MovieDrawRules& rules)
{
    MovieDrawPlacement out;
    const int64_t w = videoWidth, h = videoHeight;
    const int64_t W = rules.targetWidth, H = rules.targetHeight;
    if (w < 1 || h < 1 || W < 1 || H < 1)
        return out;
    int64_t x = rules.offsetX, y = rules.offsetY;
    int64_t dw, dh;
    if (rules.stretch) {
        dw = W;
        dh = H;
        if (rules.keepAspect) {
            // The product first: (w / h) x H in integers turns 16:9 into 1:1.
            if (w * H / h <= W)
                dw = w * H / h;
            else
                dh = W * h / w;
        }
        if (rules.centre) {
            x += (W - dw) / 2;
            y += (H - dh) / 2;
        }
        out.src = {0, 0, videoWidth, videoHeight};
    } else if (W >= w && H >= h) {
        dw = w;
        dh = h;
        if (rules.centre) {
            x += (W - w) / 2;
            y += (H - h) / 2;
        }
        out.src = {0, 0, videoWidth, videoHeight};
    } else {
        dw = std::min(w, W);
        dh = std::min(h, H);
        out.src = {0, 0, static_cast<int32_t>(dw), static_cast<int32_t>(dh)};
    }
    if (dw < 1 || dh < 1) {
        out.src = {};
        return out;
    }
    out.dst = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + dw),
               static_cast<int32_t>(y + dh)};
    return out;
}

// The task a screen draws the movie with. It runs in no pass of its own (mask 0): the screen
// draws the task Update hands it.
class CMoviePlayer::CDrawTask final : public CTask {
public:
    explicit CDrawTask(CMoviePlayer* player) : CTask(0), player_(player) {}
    void Draw(CCanvas* canvas) override { player_->DrawFrame(canvas); }

private:
    CMoviePlayer* player_;
};

// The sound side: its stream, the looping device buffer and the cursors of the ring, all
// guarded by the player's ringLock_ while the feeding thread runs.
struct CMoviePlayer::AudioRing {
    std::unique_ptr<IMediaStream> stream;
    std::unique_ptr<Platform::CSoundBuffer> buffer;
    Platform::WaveFormat format;
    uint32_t size = 0;
    uint32_t writePos = 0;
    uint32_t lastPlay = 0;
    uint64_t played = 0;  // bytes played since the last start
    uint64_t written = 0; // bytes written since the last start
    int64_t dataEnd = -1; // where the stream's sound ended in `written`, -1 before its end
    uint64_t durationMs = 0;

    // Rewinds the ring and fills it from the stream.
    void Restart()
    {
        buffer->Stop();
        buffer->SetCurrentPosition(0);
        writePos = lastPlay = 0;
        played = written = 0;
        dataEnd = -1;
        Write(size);
    }

    // The sound (then silence) for `bytes` from the write position.
    void Write(uint32_t bytes)
    {
        void* regions[2] = {nullptr, nullptr};
        uint32_t lengths[2] = {0, 0};
        int locked = buffer->Lock(writePos, bytes, &regions[0], &lengths[0], &regions[1], &lengths[1]);
        if (locked == Platform::kSoundBufferLost && buffer->Restore() == Platform::kSoundOk)
            locked = buffer->Lock(writePos, bytes, &regions[0], &lengths[0], &regions[1], &lengths[1]);
        if (locked != Platform::kSoundOk)
            return;
        for (int i = 0; i < 2; ++i) {
            auto* out = static_cast<uint8_t*>(regions[i]);
            uint32_t got = 0;
            if (dataEnd < 0 && out) {
                const int read = stream->ReadAudio(out, lengths[i]);
                got = read > 0 ? static_cast<uint32_t>(read) : 0;
                if (got < lengths[i])
                    dataEnd = static_cast<int64_t>(written + got);
            }
            if (out && got < lengths[i])
                std::memset(out + got, 0, lengths[i] - got);
            written += lengths[i];
        }
        buffer->Unlock(regions[0], lengths[0], regions[1], lengths[1]);
        writePos = static_cast<uint32_t>((uint64_t{writePos} + bytes) % size);
    }
};

CMoviePlayer::CMoviePlayer() : task_(std::make_unique<CDrawTask>(this))
{
    com_ = ComInitAcquire() == 0;
    MultimediaStreamingAvailable = com_ && MediaStream::Create() != nullptr;
    SoundDevice::AddUser();
}

CMoviePlayer::~CMoviePlayer()
{
    Close();
    SoundDevice::RemoveUser();
    if (com_)
        ComInitRelease();
}

int CMoviePlayer::Load(const String& name)
{
    Close();
    const std::string native = PathToNative(PathMakeAbsolute(name));
    std::unique_ptr<IMediaStream> video = MediaStream::Create();
    const int hasVideo = video ? video->OpenVideoFile(native) : 1;
    if (hasVideo == 1) {
        Close();
        return -1;
    }
    if (std::unique_ptr<IMediaStream> sound = MediaStream::Create()) {
        sound->SetOutputChannels(2);
        Platform::CSoundDevice* device = SoundDevice::Get();
        if (device && sound->OpenFile(native) == 0 && Platform::IsPlayableFormat(sound->AudioFormat())) {
            auto ring = std::make_unique<AudioRing>();
            ring->format = sound->AudioFormat();
            const uint64_t bytes = uint64_t{ring->format.avgBytesPerSec} * kRingMs / 1000;
            ring->size = static_cast<uint32_t>(bytes - bytes % ring->format.blockAlign);
            ring->durationMs = sound->DurationMs();
            ring->stream = std::move(sound);
            if (device->CreateBuffer(Platform::kSoundCtrlVolume, ring->size, ring->format, ring->buffer) ==
                Platform::kSoundOk) {
                ring->buffer->SetVolume(volume_);
                audio_ = std::move(ring);
            }
        }
    }
    if (hasVideo != 0 && !audio_) {
        Close();
        return -1;
    }
    if (hasVideo == 0) {
        video_ = std::move(video);
        videoWidth_ = video_->VideoWidth();
        videoHeight_ = video_->VideoHeight();
        if (videoWidth_ >= 1 && videoHeight_ >= 1 && picture_.Recreate(videoWidth_, videoHeight_, false) == 0) {
            // Without a display the frame is drawn from the picture alone.
            surface_.Create(videoWidth_, videoHeight_, false, false);
            surfaceReady_ = true;
        }
    }
    name_ = name;
    opened_ = true;
    return 0;
}

int CMoviePlayer::Unload()
{
    Close();
    return 0;
}

void CMoviePlayer::Close()
{
    StopFeeding();
    if (audio_)
        audio_->buffer->Stop();
    audio_.reset();
    video_.reset();
    surface_.Release();
    picture_.Release();
    name_.clear();
    opened_ = surfaceReady_ = running_ = videoEnded_ = hasFrame_ = false;
    pauseCount_ = 0;
    savedMs_ = positionMs_ = 0;
    videoWidth_ = videoHeight_ = 0;
}

int64_t CMoviePlayer::ClockMs()
{
    if (!running_)
        return positionMs_;
    if (audio_) {
        std::lock_guard guard(ringLock_);
        CountPlayedLocked();
        return positionMs_ + static_cast<int64_t>(audio_->played * 1000 / audio_->format.avgBytesPerSec);
    }
    return positionMs_ + static_cast<uint32_t>(Platform::MonotonicMs() - runTick_);
}

void CMoviePlayer::Run()
{
    running_ = true;
    runTick_ = Platform::MonotonicMs();
    if (audio_) {
        audio_->Restart();
        audio_->buffer->Play(true);
        StartFeeding();
    }
}

void CMoviePlayer::Halt()
{
    if (!running_)
        return;
    positionMs_ = ClockMs();
    StopFeeding();
    if (audio_)
        audio_->buffer->Stop();
    running_ = false;
}

void CMoviePlayer::SeekTo(int64_t ms)
{
    ms = std::max<int64_t>(ms, 0);
    if (video_) {
        video_->Seek(static_cast<uint64_t>(ms));
        videoEnded_ = false;
    }
    if (audio_)
        audio_->stream->Seek(static_cast<uint64_t>(ms));
    positionMs_ = ms;
}

int CMoviePlayer::Play()
{
    if (!opened_)
        return 0;
    Halt();
    SeekTo(0);
    Run();
    pauseCount_ = 0;
    return 0;
}

int CMoviePlayer::Stop() { return Pause(); }

int CMoviePlayer::Pause()
{
    if (!opened_)
        return 0;
    if (pauseCount_ > 0)
        ++pauseCount_;
    if (running_) {
        pauseCount_ = 1;
        savedMs_ = ClockMs();
        Halt();
    }
    return 0;
}

int CMoviePlayer::Resume()
{
    if (!opened_ || pauseCount_ == 0)
        return 0;
    if (--pauseCount_ == 0 && !running_) {
        SeekTo(savedMs_);
        Run();
    }
    return 0;
}

bool CMoviePlayer::IsPlaying() { return opened_ && running_; }

int CMoviePlayer::SetLoop(bool loop)
{
    loop_ = loop;
    return 0;
}

int32_t CMoviePlayer::GetPosition()
{
    if (!opened_)
        return -1;
    return static_cast<int32_t>(std::min<int64_t>(ClockMs(), INT32_MAX));
}

int CMoviePlayer::SetPosition(int32_t ms)
{
    if (!opened_)
        return 1;
    const bool wasRunning = running_;
    Halt();
    SeekTo(ms);
    savedMs_ = positionMs_;
    if (wasRunning)
        Run();
    return 0;
}

int32_t CMoviePlayer::GetDuration()
{
    if (!opened_)
        return -1;
    uint64_t ms = video_ ? video_->DurationMs() : 0;
    if (audio_)
        ms = std::max(ms, audio_->durationMs);
    return static_cast<int32_t>(std::min<uint64_t>(ms, INT32_MAX));
}

int CMoviePlayer::SetVolume(int32_t hundredths)
{
    if (!audio_)
        return -1;
    const int result = audio_->buffer->SetVolume(hundredths);
    if (result == Platform::kSoundOk)
        volume_ = hundredths;
    return result;
}

int32_t CMoviePlayer::GetVolume()
{
    if (!audio_)
        return -1;
    int32_t volume = 0;
    return audio_->buffer->GetVolume(volume) == Platform::kSoundOk ? volume : -1;
}

int CMoviePlayer::SetDrawOffset(int32_t x, int32_t y)
{
    offsetX_ = x;
    offsetY_ = y;
    return 0;
}

int CMoviePlayer::SetTargetSize(int32_t width, int32_t height, bool stretch)
{
    if (width > 0)
        targetWidth_ = width;
    if (height > 0)
        targetHeight_ = height;
    stretch_ = stretch;
    return 0;
}

bool CMoviePlayer::AudioPlayedOut()
{
    if (!audio_)
        return true;
    std::lock_guard guard(ringLock_);
    CountPlayedLocked();
    return audio_->dataEnd >= 0 && audio_->played >= static_cast<uint64_t>(audio_->dataEnd);
}

CTask* CMoviePlayer::Update()
{
    if (!opened_ || !running_)
        return task_.get();
    if (audio_ && !feeder_.IsStarted()) {
        std::lock_guard guard(ringLock_);
        FeedLocked();
    }
    const int64_t now = ClockMs();
    bool took = false;
    if (video_ && !videoEnded_) {
        // The latest frame that is due; those it passes are dropped without being converted.
        for (int i = 0; i < kMaxDecodesPerUpdate; ++i) {
            int64_t at = 0;
            if (video_->PeekVideoFrame(at) == 0) {
                videoEnded_ = true;
                break;
            }
            if (at > now)
                break;
            took = video_->TakeVideoFrame() || took;
        }
        if (took && surfaceReady_) {
            const PixelView& view = picture_.Impl()->View();
            if (view.valid && video_->ConvertVideoFrame(view.bits, view.pitch)) {
                ++frameSerial_;
                hasFrame_ = true;
            }
        }
    }
    // The end shows in the first update after the last picture, so that picture stays on
    // screen for a frame at least; a movie without pictures ends with its sound.
    if ((!video_ || (videoEnded_ && !took)) && AudioPlayedOut()) {
        Halt();
        pauseCount_ = 0;
        if (loop_) {
            SeekTo(0);
            Run();
        }
    }
    return task_.get();
}

CImage32* CMoviePlayer::RenderFrame() { return surfaceReady_ ? &picture_ : nullptr; }

void CMoviePlayer::DrawFrame(CCanvas* canvas)
{
    if (!canvas || !surfaceReady_ || !hasFrame_)
        return;
    MovieDrawRules rules;
    rules.targetWidth = targetWidth_;
    rules.targetHeight = targetHeight_;
    rules.offsetX = offsetX_;
    rules.offsetY = offsetY_;
    rules.stretch = stretch_;
    rules.keepAspect = keepAspect_;
    rules.centre = centre_;
    const MovieDrawPlacement place = PlaceMovieFrame(videoWidth_, videoHeight_, rules);
    if (place.dst.IsEmpty())
        return;
    const Size size{place.dst.Width(), place.dst.Height()};
    CCanvas* source = &picture_;
    if (canvas->Kind() == kDrawTargetSurface) {
        // Converted once into the display format, then stretched format to format.
        if (surface_.View().valid && surface_.Format() != CurrentDisplayFormat()) {
            surface_.Create(videoWidth_, videoHeight_, false, false);
            surfaceSerial_ = frameSerial_ - 1;
        }
        if (surface_.View().valid) {
            if (surfaceSerial_ != frameSerial_ &&
                surface_.BltFromImage32(picture_, 0, 0, nullptr, nullptr, nullptr) == kBlitDone)
                surfaceSerial_ = frameSerial_;
            if (surfaceSerial_ == frameSerial_)
                source = &surface_;
        }
    }
    canvas->Blt(source, place.dst.left, place.dst.top, &place.src, &size, nullptr);
}

void CMoviePlayer::StartFeeding()
{
    stopFeeding_ = false;
    if (feeder_.Start(&CMoviePlayer::FeedEntry, this) != 0)
        stopFeeding_ = true; // Update feeds the buffer itself then
}

void CMoviePlayer::StopFeeding()
{
    stopFeeding_ = true;
    wake_.Set();
    feeder_.Join();
}

void CMoviePlayer::FeedEntry(void* self) { static_cast<CMoviePlayer*>(self)->FeedLoop(); }

void CMoviePlayer::FeedLoop()
{
    while (!stopFeeding_.load()) {
        {
            std::lock_guard guard(ringLock_);
            FeedLocked();
        }
        feeds_.fetch_add(1);
        wake_.Wait(kFeedIntervalMs);
    }
}

void CMoviePlayer::CountPlayedLocked()
{
    AudioRing& ring = *audio_;
    uint32_t play = 0, write = 0;
    if (ring.buffer->GetCurrentPosition(&play, &write) != Platform::kSoundOk || play >= ring.size)
        return;
    ring.played += (uint64_t{play} + ring.size - ring.lastPlay) % ring.size;
    ring.lastPlay = play;
}

void CMoviePlayer::FeedLocked()
{
    CountPlayedLocked();
    AudioRing& ring = *audio_;
    const uint32_t play = ring.lastPlay;
    if (ring.played > ring.written) {
        // The cursor overtook the sound written: go on from where it plays now.
        ring.written = ring.played;
        ring.writePos = play;
    }
    uint64_t room = ring.size - (ring.written - ring.played);
    room -= room % ring.format.blockAlign;
    if (room > 0)
        ring.Write(static_cast<uint32_t>(room));
}

CMovie::CMovie()
{
    auto player = std::make_unique<CMoviePlayer>();
    if (MultimediaStreamingAvailable)
        impl_ = OwningPair<CMovieMedia>(player.release(), true);
    else
        impl_ = OwningPair<CMovieMedia>(new CNullMovie, true);
}
