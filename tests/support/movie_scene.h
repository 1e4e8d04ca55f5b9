#pragma once
#include "game/scene.h"
#include "sound/movie.h"

// The movie screen as the menus will have it, standing in until they do: it plays "test.avi"
// from the base folder into the whole 800 x 600 frame, aspect kept and centred, and asks for
// the title menu once the movie has ended (at once when the file cannot be played).
namespace TestSupport {

class CMovieSceneStandIn final : public CScene {
public:
    void Enter() override;
    void Frame(CCanvas* surface) override;

    CMovie& Movie() { return movie_; }
    // Whether the scene has asked for the title menu (also without a manager).
    bool HasEnded() const { return ended_; }

private:
    CMovie movie_;
    bool ended_ = false;
};

} // namespace TestSupport
