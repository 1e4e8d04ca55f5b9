#pragma once
// A bounded run of the movie player once it has loaded: played into a small target picture by a
// fake clock, one update and draw a frame, a seek half way.
#include "gfx/image32.h"
#include "platform/headless/fake_clock.h"
#include "sound/movie.h"

namespace FuzzMovie {

inline void Run(CMoviePlayer& player, Platform::FakeClock& clock, int32_t width, int32_t height, int updates)
{
    player.SetTargetSize(width, height, true);
    player.KeepAspect() = true;
    player.Centre() = true;
    CImage32 target;
    target.Recreate(width, height, false);
    player.Play();
    for (int i = 0; i < updates && player.IsPlaying(); ++i) {
        clock.Advance(40);
        if (CTask* task = player.Update())
            task->Draw(&target);
        player.RenderFrame();
        if (i == updates / 2)
            player.SetPosition(player.GetDuration() / 2);
    }
    player.GetPosition();
}

} // namespace FuzzMovie
