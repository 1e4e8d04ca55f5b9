#pragma once
#include "game/scene.h"
#include "sound/movie.h"

// The movie (scene 1): "test.avi" over the whole 800 x 600 frame, aspect kept and centred;
// when it has ended (at once when it cannot be played) the title menu follows.
class CMovieScene : public CScene {
public:
    static constexpr int32_t kTransitionEffect = 19;

    CMovieScene() = default;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    CMovie& Movie() { return movie_; }
    bool HasLeft() const { return left_; }

private:
    CMovie movie_;
    bool left_ = false;
};
