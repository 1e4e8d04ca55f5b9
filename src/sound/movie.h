#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/task.h"
#include "core/owning.h"
#include "gfx/geometry.h"
#include "gfx/image32.h"
#include "gfx/poly/polygon.h"
#include "gfx/surface.h"
#include "platform/thread.h"
#include "sound/media.h"

class CCanvas;
class IMediaStream;
namespace Platform {
class CSoundBuffer;
}

// Set when a movie player was last made with the multimedia streaming service available;
// CMovie plays nothing while it is clear.
extern bool MultimediaStreamingAvailable;

// The media operations of a movie, followed by the nine that draw it.
class CMovieMedia : public CMedia {
public:
    virtual int SetDrawOffset(int32_t x, int32_t y) = 0;
    virtual Point GetDrawOffset() = 0;
    // Shows the frame that is due and stops the movie at the end of its streams; the task
    // that draws the current frame.
    virtual CTask* Update() = 0;
    // The picture holding the current frame (null when nothing is shown).
    virtual CImage32* RenderFrame() = 0;
    // A width or height <= 0 keeps the old one.
    virtual int SetTargetSize(int32_t width, int32_t height, bool stretch) = 0;
    virtual bool& KeepAspect() = 0;
    virtual bool& Centre() = 0;
    virtual bool GetStretch() = 0;
    virtual bool GetCentre() = 0;
};

// Where a frame goes: the part of the video (src) and the rectangle of the canvas it fills
// (dst, stretched when the sizes differ). Empty when nothing is drawn.
struct MovieDrawPlacement {
    Rect src;
    Rect dst;
};

struct MovieDrawRules {
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    bool stretch = false;
    bool keepAspect = false;
    bool centre = false;
};

// The target of W x H sits at the draw offset. Stretched, the frame fills it, or keeping its
// aspect takes the full height when the width w x H / h fits and else the full width with
// W x h / w; centred, the rest is shared on both sides. Unstretched, the frame is copied as
// it is, centred in the target when it fits and centre is on, else at the offset and cut to
// the target.
MovieDrawPlacement PlaceMovieFrame(int32_t videoWidth, int32_t videoHeight, const MovieDrawRules& rules);

// A do-nothing movie, used when the streaming service is missing: queries give -1, the volume
// -10000, actions 0.
class CNullMovie final : public CMovieMedia {
public:
    int Load(const String&) override { return 0; }
    int Unload() override { return 0; }
    int Play() override { return 0; }
    int Resume() override { return 0; }
    int Stop() override { return 0; }
    int Pause() override { return 0; }
    bool IsPlaying() override { return false; }
    bool GetLoop() override { return false; }
    int SetLoop(bool) override { return 0; }
    int32_t GetPosition() override { return -1; }
    int SetPosition(int32_t) override { return 0; }
    int32_t GetDuration() override { return -1; }
    int SetVolume(int32_t) override { return 0; }
    int32_t GetVolume() override { return -10000; }
    int SetDrawOffset(int32_t, int32_t) override { return 0; }
    Point GetDrawOffset() override { return {}; }
    CTask* Update() override { return nullptr; }
    CImage32* RenderFrame() override { return nullptr; }
    int SetTargetSize(int32_t, int32_t, bool) override { return 0; }
    bool& KeepAspect() override { return keepAspect_; }
    bool& Centre() override { return centre_; }
    bool GetStretch() override { return false; }
    bool GetCentre() override { return false; }

private:
    bool keepAspect_ = false;
    bool centre_ = false;
};

// A movie file played on the multimedia streaming service: its pictures converted into a
// picture of the video size and drawn by a task, its sound through one looping buffer of the
// sound device that a thread of the player keeps filled. The clock is the sound played when
// there is sound, else the millisecond clock. Main thread only, apart from the feeding thread.
class CMoviePlayer final : public CMovieMedia {
public:
    // The ring the sound is written into, and how often the feeding thread looks at it.
    static constexpr uint32_t kRingMs = 2000;
    static constexpr uint32_t kFeedIntervalMs = 10;
    // Frames decoded in one Update at most, so that a long jump never stalls a frame.
    static constexpr int kMaxDecodesPerUpdate = 8;

    CMoviePlayer();
    ~CMoviePlayer() override;
    CMoviePlayer(const CMoviePlayer&) = delete;
    CMoviePlayer& operator=(const CMoviePlayer&) = delete;

    // 0 opened, -1 when the file cannot be played (the player stays closed).
    int Load(const String& name) override;
    int Unload() override;
    int Play() override;
    int Resume() override;
    int Stop() override;
    int Pause() override;
    bool IsPlaying() override;
    bool GetLoop() override { return loop_; }
    int SetLoop(bool loop) override;
    int32_t GetPosition() override;
    int SetPosition(int32_t ms) override;
    int32_t GetDuration() override;
    // -1 without sound.
    int SetVolume(int32_t hundredths) override;
    int32_t GetVolume() override;
    int SetDrawOffset(int32_t x, int32_t y) override;
    Point GetDrawOffset() override { return {offsetX_, offsetY_}; }
    CTask* Update() override;
    CImage32* RenderFrame() override;
    int SetTargetSize(int32_t width, int32_t height, bool stretch) override;
    bool& KeepAspect() override { return keepAspect_; }
    bool& Centre() override { return centre_; }
    bool GetStretch() override { return stretch_; }
    bool GetCentre() override { return centre_; }

    // Stops and releases the streams, the sound buffer and the pictures.
    void Close();
    // Puts the current frame on the canvas by the drawing rules (the drawing task's Draw).
    void DrawFrame(CCanvas* canvas);

    bool IsOpened() const { return opened_; }
    bool IsSurfaceReady() const { return surfaceReady_; }
    bool IsAudioAvailable() const { return audio_ != nullptr; }
    int32_t VideoWidth() const { return videoWidth_; }
    int32_t VideoHeight() const { return videoHeight_; }
    // How often the feeding thread has looked at the sound buffer, so a test can let it catch up.
    uint32_t FeedCount() const { return feeds_.load(); }

private:
    class CDrawTask;
    struct AudioRing;

    // The time in ms since the start of the movie.
    int64_t ClockMs();
    // Starts the streams at positionMs_.
    void Run();
    // Keeps the time in positionMs_ and halts the sound.
    void Halt();
    // Positions the streams at ms (the sound restarts there with the next Run).
    void SeekTo(int64_t ms);
    bool AudioPlayedOut();
    void StartFeeding();
    void StopFeeding();
    static void FeedEntry(void* self);
    void FeedLoop();
    // Counts what the buffer's cursor has played since the last look. Under ringLock_.
    void CountPlayedLocked();
    // The feeding thread's look: counts, then writes the next sound over what was played.
    // Under ringLock_; the main thread only counts, so it never waits on decoding.
    void FeedLocked();

    std::unique_ptr<CDrawTask> task_;
    CSurface surface_;
    CImage32 picture_;
    std::unique_ptr<IMediaStream> video_;
    std::unique_ptr<AudioRing> audio_;
    String name_;
    bool com_ = false;
    bool opened_ = false;
    bool surfaceReady_ = false;
    bool running_ = false;
    bool videoEnded_ = false;
    bool loop_ = false;
    bool stretch_ = false;
    bool keepAspect_ = false;
    bool centre_ = false;
    int32_t pauseCount_ = 0;
    int64_t savedMs_ = 0;
    int64_t positionMs_ = 0; // the time at the last start, or while halted
    uint32_t runTick_ = 0;   // the millisecond clock at the last start (no sound)
    int32_t volume_ = 0;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t videoWidth_ = 0;
    int32_t videoHeight_ = 0;
    int32_t targetWidth_ = 0;
    int32_t targetHeight_ = 0;
    uint32_t frameSerial_ = 0;   // counts the frames put into the picture
    uint32_t surfaceSerial_ = 0; // the frame the surface holds
    bool hasFrame_ = false;

    std::mutex ringLock_;
    Platform::Thread feeder_;
    Platform::Event wake_;
    std::atomic<bool> stopFeeding_{false};
    std::atomic<uint32_t> feeds_{0};
};

// The movie object a screen holds: a player, or the null movie when the streaming service is
// not available. Every operation goes to it.
class CMovie final : public CMovieMedia {
public:
    CMovie();

    int Load(const String& name) override { return impl_->Load(name); }
    int Unload() override { return impl_->Unload(); }
    int Play() override { return impl_->Play(); }
    int Resume() override { return impl_->Resume(); }
    int Stop() override { return impl_->Stop(); }
    int Pause() override { return impl_->Pause(); }
    bool IsPlaying() override { return impl_->IsPlaying(); }
    bool GetLoop() override { return impl_->GetLoop(); }
    int SetLoop(bool loop) override { return impl_->SetLoop(loop); }
    int32_t GetPosition() override { return impl_->GetPosition(); }
    int SetPosition(int32_t ms) override { return impl_->SetPosition(ms); }
    int32_t GetDuration() override { return impl_->GetDuration(); }
    int SetVolume(int32_t hundredths) override { return impl_->SetVolume(hundredths); }
    int32_t GetVolume() override { return impl_->GetVolume(); }
    int MsToClock(int32_t ms, int32_t& hours, int32_t& minutes, int32_t& seconds, int32_t& millis) override
    {
        return impl_->MsToClock(ms, hours, minutes, seconds, millis);
    }
    int ClockToMs(int32_t& ms, int32_t hours, int32_t minutes, int32_t seconds, int32_t millis) override
    {
        return impl_->ClockToMs(ms, hours, minutes, seconds, millis);
    }
    int SetDrawOffset(int32_t x, int32_t y) override { return impl_->SetDrawOffset(x, y); }
    Point GetDrawOffset() override { return impl_->GetDrawOffset(); }
    CTask* Update() override { return impl_->Update(); }
    CImage32* RenderFrame() override { return impl_->RenderFrame(); }
    int SetTargetSize(int32_t width, int32_t height, bool stretch) override
    {
        return impl_->SetTargetSize(width, height, stretch);
    }
    bool& KeepAspect() override { return impl_->KeepAspect(); }
    bool& Centre() override { return impl_->Centre(); }
    bool GetStretch() override { return impl_->GetStretch(); }
    bool GetCentre() override { return impl_->GetCentre(); }

    CMovieMedia* Impl() const { return impl_.Get(); }

private:
    OwningPair<CMovieMedia> impl_;
};
