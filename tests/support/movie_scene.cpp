#include "support/movie_scene.h"

#include "game/scene_manager.h"
#include "sound/sound_bank.h"

namespace TestSupport {

void CMovieSceneStandIn::Enter()
{
    // The bank's shortest fade: the music is gone before the movie's sound starts.
    SoundBank::FadeOutMusic(5);
    movie_.Load("test.avi");
    movie_.SetTargetSize(800, 600, true);
    movie_.SetDrawOffset(0, 0);
    movie_.KeepAspect() = true;
    movie_.Centre() = true;
    movie_.Play();
}

void CMovieSceneStandIn::Frame(CCanvas* surface)
{
    CTask* task = movie_.Update();
    if (movie_.IsPlaying()) {
        if (task)
            task->Draw(surface);
        return;
    }
    if (!ended_ && manager)
        manager->PostChange(kSceneTitleMenu);
    ended_ = true;
}

} // namespace TestSupport
