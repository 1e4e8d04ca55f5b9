#pragma once
#include <cstdint>

#include "core/owner_holder.h"
#include "game/duel_transition.h"
#include "game/scene.h"
#include "gfx/surface_store.h"
#include "screens/duel/attack_effect.h"
#include "screens/duel/card_highlight.h"
#include "screens/duel/command_presentation.h"
#include "screens/duel/duel_detail_panel.h"
#include "screens/duel/duel_help.h"
#include "screens/duel/duel_scene_input.h"
#include "screens/duel/duel_screen.h"
#include "screens/duel/field_backdrop.h"
#include "screens/duel/field_board.h"
#include "screens/duel/phase_banner.h"
#include "screens/duel/position_effect.h"
#include "ui/base/resource_list.h"
#include "ui/number_counter.h"
#include "ui/picture_list.h"

class CActionMap;
class CCursorLayer;
class CGameMouse;
class CSceneStage;
class CSurface;

// What the duel scene uses of the game root: the scene stage its transitions draw into, the
// input action map, the game mouse and the cursor layer's click states. The factory passes the
// game root's; tests pass their own.
struct DuelSceneShell {
    CSceneStage* stage = nullptr;
    CInputManager* input = nullptr;
    CGameMouse* mouse = nullptr;
    CCursorLayer* cursor = nullptr;

    static DuelSceneShell FromGameRoot();
};

// The two life panels and their pictures. The counters count off only what they show; the
// block reports nothing back into the duel.
class CDuelLifeDisplay : public CLifeDisplayOwner, public IDuelLifeCounters {
public:
    CDuelLifeDisplay();

    CNumberCounter* LifeCounter(int side) override { return side == 0 || side == 1 ? &counters[side] : nullptr; }

    CPictureListBase* PanelList() override { return &panelPictures; }
    CPictureListBase* MatchList() override { return &matchPictures; }
    Point ZonePoint(int32_t side, int32_t pile, int32_t index) override;
    int32_t LocalSide() override;
    bool IsLanDuel() override;
    LifeMatchMarks MatchMarks() override;
    void OnLifeStep(int32_t, int32_t) override {}

    CNumberCounter counters[2];
    CFolderPictureList panelPictures;
    CFolderPictureList matchPictures;
};

// The scene of a duel: it owns every piece of the duel screen, runs the rules once a frame and
// presents their commands, routes the pointer to the card panel, and when the duel is over
// goes on to the scene the prepared duel's kind calls for. While it lives the rules present
// through its duel screen and read the game's input; both links are restored when it goes.
class CDuelScene : public CScene, public IPresentationStage {
public:
    // The rules' frame does not run while a transition animates; the pass mask while the
    // transition covers the screen.
    static constexpr TaskMask kCoveredPass = 2;
    static constexpr int32_t kEndTransitionEffect = 42;
    static constexpr int32_t kEndTransitionStep = 16;
    static constexpr int32_t kHoverRestFrames = 4;

    // Initialises the rules with the prepared duel's set-up and builds every piece.
    explicit CDuelScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CDuelScene() override;

    // One frame: 0 while the duel goes on; in the frame that asks for the next scene, what that
    // ending's last call answered (the sound fade's, where the ending fades the sounds).
    int FrameResult(CCanvas* surface);
    void Frame(CCanvas* surface) override { FrameResult(surface); }
    void Enter() override;
    // Becoming current again: the click that closed the other scene is not read here.
    void Resume(int32_t) override { DisableInputForFrame(); }

    // The running duel scene, set by Enter; null once it is gone.
    static CDuelScene* Current();

    void SetPassMask(TaskMask mask) { passMask_ = static_cast<int32_t>(mask); }
    TaskMask PassMask() const { return static_cast<TaskMask>(passMask_); }
    void ResetHoverDelay() { restCounter_ = 0; }
    int32_t RestCounter() const { return restCounter_; }

    CDuelTransition& Transition() { return transition_; }
    CDuelDetailPanel& DetailPanel() { return detailPanel_; }
    CFieldBoard& Board() { return board_; }
    CDuelLifeDisplay& Life() { return life_; }
    CPhaseIndicator& PhaseIndicatorTask() { return phaseIndicator_; }
    CTaskHolderList& EffectTasks() { return effectTasks_; }
    CAttackEffect& Attack() { return attack_; }
    const CCardHighlightOverlay& Highlight() const { return highlight_; }
    const CDuelHelp& Help() const { return help_; }
    CTask* TutorialOverlay() const { return tutorialOverlay_.Get(); }
    CAnimatedDuelScreen& Screen() { return screen_; }
    CCursorLayer* Cursor() const { return shell_.cursor; }

    // The presentation's view of the scene.
    void SetPhase(int side, int phase) override;
    bool PhaseIndicatorIsBusy() override;
    void StartAttack(int side) override;
    void StopAttack() override;
    void ShowDuelStart() override;
    void ShowDuelEnd(int result) override;
    void SetLifeCounter(int side, int value) override;

private:
    void DisableInputForFrame();
    // The card panel follows the pointer resting on a card sprite.
    void UpdatePointer();
    // The running frame: rules, hand, tasks, board, drawing.
    int RunDuelFrame(CCanvas* surface);
    void PrepareFirstFrame();
    // The endings; each returns what its last call answered.
    int EndDuel(CCanvas* surface);
    int LeaveEarly(CCanvas* surface);
    void CopyFrameToLayer(CCanvas* surface, int layer);
    void RequestEndTransition();
    void RequestScene(int32_t id);

    // Pictures decoded ahead stay for the scene's life, and so do the layout files read ahead,
    // which the effects load again each time they start; first in, so they are the last to go.
    SurfaceStore::Scope pictureStore_;
    LayoutFiles::Scope layoutFiles_;
    DuelSceneShell shell_;
    // The rules' links while the scene lives.
    CAnimatedDuelScreen screen_;
    CDuelSceneInput input_;

    CDuelTransition transition_;
    CDuelDetailPanel detailPanel_;
    CFieldBackdrop backdrop_;
    CFieldBoard board_;
    CCardHighlightOverlay highlight_;
    CDuelLifeDisplay life_;
    CPhaseIndicator phaseIndicator_{0};
    CAttackEffect attack_;
    CDuelHelp help_;
    CPositionEffectList effectList_;
    CTaskHolderList chainDisplay_;
    // The duel's modal holder (DuelModal) is the scene's: it goes at this member's place.
    struct ModalHolder {
        ~ModalHolder();
    } modal_;
    int32_t passMask_ = 1;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    int32_t restCounter_ = 0;
    int32_t restCard_ = 0; // the card the rest is counted for
    CTaskHolderList effectTasks_;
    COwnerHolder<CTask> tutorialOverlay_;
};

// The running scene's accessors, for the rules, the handlers and the other pieces; without a
// scene they do nothing. (The modal's are DuelModal's, the hover delay's ResetDuelHoverDelay.)
void PlayDuelMusicForLife();
void SetDuelPassMask(TaskMask mask);
