#include "screens/movie_scene.h"

#include "sound/sound_bank.h"

namespace {
// The bank's shortest fade: the music is gone before the movie's sound starts.
constexpr int kMusicFadeFrames = 5;
} // namespace

void CMovieScene::Enter()
{
    ClearInputForFrame();
    SoundBank::FadeOutMusic(kMusicFadeFrames);
    movie_.Load("test.avi");
    movie_.SetTargetSize(800, 600, true);
    movie_.SetDrawOffset(0, 0);
    movie_.KeepAspect() = true;
    movie_.Centre() = true;
    movie_.Play();
}

void CMovieScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    CTask* task = movie_.Update();
    if (movie_.IsPlaying()) {
        if (task)
            task->Draw(surface);
        return;
    }
    left_ = true;
    StartTransition(surface, kTransitionEffect);
    RequestChange(kSceneTitleMenu);
}
