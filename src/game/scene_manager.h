#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"
#include "game/scene.h"

class CCanvas;

// Makes the scene of an id. The game's factory reaches the screens through a hook that the
// program installs, as the screens are built above the game root.
class CSceneFactory {
public:
    using CreateSceneFn = CScene* (*)(int32_t id);

    explicit CSceneFactory(CGame* game) : game_(game) {}
    virtual ~CSceneFactory() = default;
    // A new scene with its game pointer set, or null for an id no scene has.
    virtual CScene* CreateScene(int32_t id);

    // The screens' factory; null makes no scene.
    static void SetCreateHook(CreateSceneFn hook);

private:
    CGame* game_;
};

// What a scene asks of the manager; applied at its next frame.
enum SceneRequest : int32_t {
    kSceneRequestNone = 0,
    kSceneRequestChange = 1,
    kSceneRequestChangeRemember = 2,
    kSceneRequestChangeSuspend = 3,
    kSceneRequestReturn = 4,
    kSceneRequestQuit = 5,
};

// One element of the return stack: a suspended scene (empty for a remembered id) and its id.
struct SceneEntry {
    COwnerHolder<CScene> scene;
    int32_t id = -1;
};

// Owns the current scene, runs its frame and carries out the changes scenes ask for: change,
// change with a way back, change keeping the scene alive, return, quit.
class CSceneManager {
public:
    static constexpr size_t kContextWords = 16; // 64 bytes

    explicit CSceneManager(const COwnerHolder<CSceneFactory>& factory);
    virtual ~CSceneManager();
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    // One pending request; a second post before it is applied replaces it.
    virtual void PostChange(int32_t id);
    virtual void PostChangeRemember(int32_t id);
    virtual void PostChangeSuspend(int32_t id);
    virtual void PostReturn();
    virtual void PostQuit();
    // Puts {no scene, id} on the return stack at once.
    virtual void PushReturnId(int32_t id);
    // Applies the requests and runs the current scene's frame, again while the frame posts new
    // requests; 1 when a quit was asked (no frame then runs), else 0.
    virtual int RunFrame(CCanvas* canvas);
    virtual int UpdateScene(CCanvas* canvas);
    // As RunFrame with the scene's Draw in place of its Frame.
    virtual int RunFrameDrawOnly(CCanvas* canvas);
    virtual bool HasNoScene() { return current_.Get() == nullptr; }
    virtual bool SceneIsFinished();
    virtual int32_t CurrentId() { return currentId_; }
    virtual CScene* CurrentScene() { return current_.Get(); }
    // Makes and enters the scene of the id; -1 does nothing, an unknown id leaves no scene.
    virtual void CreateScene(int32_t id);

    uint32_t* Context() { return context_; }
    int32_t PendingRequest() const { return requestKind_; }
    size_t ReturnDepth() const { return returnStack_.size(); }

private:
    enum class FrameKind { Whole, DrawOnly };
    int Run(CCanvas* canvas, FrameKind kind);
    // Carries out one request; true for a quit.
    bool Apply(int32_t kind);
    void Return();

    COwnerHolder<CSceneFactory> factory_;
    int32_t requestKind_ = kSceneRequestNone;
    int32_t requestId_ = -1;
    COwnerHolder<CScene> current_;
    int32_t currentId_ = -1;
    std::vector<SceneEntry> returnStack_;
    uint32_t context_[kContextWords] = {};
};
