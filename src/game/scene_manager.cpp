#include "game/scene_manager.h"

#include <cassert>

namespace {

CSceneFactory::CreateSceneFn g_createHook = nullptr;

// Scenes that keep changing to each other in their first frames would chain for ever; no
// screen of the game chains more than a few. Only the assertion reads it, which optimised
// builds leave out.
[[maybe_unused]] constexpr int kAbsurdChain = 1000;

} // namespace

void CSceneFactory::SetCreateHook(CreateSceneFn hook) { g_createHook = hook; }

CScene* CSceneFactory::CreateScene(int32_t id)
{
    CScene* scene = g_createHook ? g_createHook(id) : nullptr;
    if (scene)
        scene->game = game_;
    return scene;
}

CSceneManager::CSceneManager(const COwnerHolder<CSceneFactory>& factory) : factory_(factory) {}

CSceneManager::~CSceneManager()
{
    for (SceneEntry& entry : returnStack_)
        entry.scene.Release();
    returnStack_.clear();
    current_.Release();
    factory_.Release();
}

void CSceneManager::PostChange(int32_t id)
{
    requestKind_ = kSceneRequestChange;
    requestId_ = id;
}

void CSceneManager::PostChangeRemember(int32_t id)
{
    requestKind_ = kSceneRequestChangeRemember;
    requestId_ = id;
}

void CSceneManager::PostChangeSuspend(int32_t id)
{
    requestKind_ = kSceneRequestChangeSuspend;
    requestId_ = id;
}

void CSceneManager::PostReturn() { requestKind_ = kSceneRequestReturn; }

void CSceneManager::PostQuit() { requestKind_ = kSceneRequestQuit; }

void CSceneManager::PushReturnId(int32_t id) { returnStack_.push_back({{}, id}); }

int CSceneManager::RunFrame(CCanvas* canvas) { return Run(canvas, FrameKind::Whole); }

int CSceneManager::RunFrameDrawOnly(CCanvas* canvas) { return Run(canvas, FrameKind::DrawOnly); }

int CSceneManager::UpdateScene(CCanvas* canvas)
{
    if (CScene* scene = current_.Get())
        scene->Update(canvas);
    return 0;
}

bool CSceneManager::SceneIsFinished()
{
    CScene* scene = current_.Get();
    return scene && scene->IsFinished();
}

int CSceneManager::Run(CCanvas* canvas, FrameKind kind)
{
    for (int chain = 0;; ++chain) {
        assert(chain < kAbsurdChain && "scenes keep changing to each other");
        const int32_t request = requestKind_;
        requestKind_ = kSceneRequestNone;
        if (Apply(request))
            return 1;
        CScene* scene = current_.Get();
        // The scene that asked for the change has read this frame's input; the next one runs
        // in the same frame and must not act on the same key or click again.
        if (scene && chain > 0)
            scene->ClearInputForFrame();
        if (scene) {
            if (kind == FrameKind::Whole)
                scene->Frame(canvas);
            else
                scene->Draw(canvas);
        }
        if (requestKind_ == kSceneRequestNone)
            return 0;
    }
}

bool CSceneManager::Apply(int32_t kind)
{
    switch (kind) {
    case kSceneRequestChange:
        current_.Release();
        CreateScene(requestId_);
        return false;
    case kSceneRequestChangeRemember:
        current_.Release();
        returnStack_.push_back({{}, currentId_});
        CreateScene(requestId_);
        return false;
    case kSceneRequestChangeSuspend:
        returnStack_.push_back({current_, currentId_});
        CreateScene(requestId_);
        return false;
    case kSceneRequestReturn: Return(); return false;
    case kSceneRequestQuit: return true;
    default: return false;
    }
}

void CSceneManager::Return()
{
    const int32_t from = currentId_;
    current_.Release();
    if (returnStack_.empty())
        return;
    SceneEntry entry = std::move(returnStack_.back());
    returnStack_.pop_back();
    currentId_ = entry.id;
    if (entry.scene.Get())
        current_ = entry.scene;
    else
        CreateScene(currentId_);
    entry.scene.Release();
    if (CScene* scene = current_.Get())
        scene->Resume(from);
}

void CSceneManager::CreateScene(int32_t id)
{
    if (id == -1)
        return;
    CSceneFactory* factory = factory_.Get();
    CScene* scene = factory ? factory->CreateScene(id) : nullptr;
    current_.Release();
    if (!scene)
        return;
    current_.Init(scene, true);
    scene->manager = this;
    scene->Enter();
    currentId_ = id;
}
