#pragma once
#include <cstdint>

#include "fs/path.h"

// The playable-media interface of sounds, the music channel and movies. Results are 0 for
// success unless an operation says otherwise; volumes are attenuations in hundredths of a
// decibel (-10000..0).
class CMedia {
public:
    virtual ~CMedia() = default;
    // Opens or loads the named media, releasing the previous one first.
    virtual int Load(const String& name) = 0;
    virtual int Unload() = 0;
    // From the beginning, restarting when already playing.
    virtual int Play() = 0;
    // Ends one pause; pauses nest.
    virtual int Resume() = 0;
    // Stops and rewinds.
    virtual int Stop() = 0;
    // Stops and keeps the position.
    virtual int Pause() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool GetLoop() = 0;
    // The loop flag used by the next Play.
    virtual int SetLoop(bool loop) = 0;
    virtual int32_t GetPosition() = 0;
    virtual int SetPosition(int32_t ms) = 0;
    virtual int32_t GetDuration() = 0;
    virtual int SetVolume(int32_t hundredths) = 0;
    virtual int32_t GetVolume() = 0;
    // Splits a non-negative count into hours, minutes, seconds and milliseconds; -1 when negative.
    virtual int MsToClock(int32_t ms, int32_t& hours, int32_t& minutes, int32_t& seconds, int32_t& millis);
    // Joins the parts; -1 when any is negative.
    virtual int ClockToMs(int32_t& ms, int32_t hours, int32_t minutes, int32_t seconds, int32_t millis);
};
