#pragma once
#include <cstdint>

class CCanvas;
class CCursorLayer;
class CGame;
class CGameMouse;
class CInputManager;
class CSceneManager;
class CSceneStage;

// The screens of the game by number; any other value names no scene.
enum SceneId : int32_t {
    kSceneTitleLogo = 0,
    kSceneMovie = 1,
    kSceneTitleMenu = 2,
    kSceneDuel = 3,
    kSceneDuelResult = 4,
    kSceneList = 5,
    kSceneBustup = 6,
    kSceneJanken = 7,
    kSceneDeckEdit = 8,
    kSceneTutorialMenu = 9,
    kSceneDeckSwap = 10,
    kSceneLanConnect = 11,
    kSceneEnding = 12,
};

// Flow globals: set by the scene that requests the portrait interlude, read by the interlude.
// The scene the interlude changes to when it ends.
extern int32_t InterludeNextScene;
// Which portrait the interlude shows: 0 the duel's start, 1 the duel's end, 2 the trial title.
extern int32_t InterludeKind;
// The scene deck construction changes to when it is left: the title menu (2) or the LAN
// connect screen (11); set by the scene that opens deck construction.
extern int32_t DeckEditReturnScene;

// A transition between two scenes takes 16 frames: progress 0 to 256 in steps of 16.
inline constexpr int32_t kSceneTransitionStep = 16;
inline constexpr int32_t kSceneTransitionEnd = 256;

// One screen of the game. The scene manager owns it, runs its frame once per main-loop pass
// and replaces it when it asks for another scene. Scenes load their files in Enter, not in the
// constructor.
class CScene {
public:
    CScene() = default;
    virtual ~CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // The whole frame: Update, then Draw; every scene overrides it.
    virtual void Frame(CCanvas* surface)
    {
        Update(surface);
        Draw(surface);
    }
    virtual void Update(CCanvas*) {}
    virtual void Draw(CCanvas*) {}
    // Once, right after the manager has installed the scene.
    virtual void Enter() {}
    // When a return makes this scene current again, with the id of the scene left.
    virtual void Resume(int32_t) {}
    virtual bool IsFinished() { return finished != 0; }
    // The manager's 64-byte block that scenes share.
    virtual uint32_t* GetManagerContext();

    // A new screen does not take the click or key that opened it: the actions answer nothing
    // until the next poll, the mouse's button edges are closed until its next update, the
    // frame's typed character is gone, the presses of the same burst (the second click of a
    // double click, a key tapped twice within a frame) that the devices still owe to the next
    // frames are dropped, and a mouse button still held is not seen, down or let go, until it
    // has been released. A key held on needs nothing more: it triggers only on a new press.
    void ClearInputForFrame() const;

    CSceneManager* manager = nullptr;
    uint8_t finished = 0;
    CGame* game = nullptr;

protected:
    // The game root's parts, reached through the game pointer; null without a game root.
    CSceneStage* Stage() const;
    CInputManager* Input() const;
    CGameMouse* Mouse() const;
    CCursorLayer* Cursor() const;
    // The first half of leaving, once the last frame is drawn: the frame becomes the stage's
    // layer 1 and the 16-frame transition of the effect starts. The layer, or null without a
    // stage (then nothing is done).
    CCanvas* StartTransition(CCanvas* frame, int32_t effect);
    // The last step of leaving: the change to the next scene, which destroys this one.
    void RequestChange(int32_t next);
};
