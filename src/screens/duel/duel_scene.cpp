#include "screens/duel/duel_scene.h"

#include "screens/duel/duel_music_link.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/surface.h"
#include "platform/warm_heap.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/card_location.h"
#include "screens/duel/chain_display.h"
#include "screens/duel/duel_banners.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_pictures_ahead.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_random.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/duel/field_geometry.h"
#include "screens/duel/rival_reaction.h"
#include "sound/sound_bank.h"
#include "ui/base/resource_list.h"

namespace {

CDuelScene* g_current = nullptr;

constexpr int kDeckPile = 13;
constexpr int32_t kHalfDim = 128;
constexpr int32_t kTransitionEnd = 256;
// What a whole duel with every effect on makes, once its scene is made, beyond what it frees
// again stayed under 2 MiB: the heap is warmed for eight times that.
constexpr std::size_t kDuelHeapWarmth = std::size_t{16} << 20;

// The prepared duel's kind; a kind no duel has ends like a single duel.
int SetupKind()
{
    const int kind = DuelSetupKind();
    return kind >= kSetupSingle && kind <= kSetupCpuVsCpu ? kind : kSetupSingle;
}

// The card the panel may show for a hovered sprite: the other side's cards and the decks only
// while their face is shown.
int32_t ShownCard(const CCardSprite& sprite)
{
    const uint16_t location = sprite.GetLocation();
    const bool hidden = CardLocation::Side(location) != (Duel().mode & 1) || CardLocation::Pile(location) == kDeckPile;
    if (hidden && !CardLocation::IsFaceUp(location))
        return 0;
    return sprite.card;
}

void ResetHoverOfCurrentScene()
{
    if (CDuelScene* scene = CDuelScene::Current())
        scene->ResetHoverDelay();
}

} // namespace

DuelSceneShell DuelSceneShell::FromGameRoot()
{
    if (!GameRoot)
        return {};
    return {&GameRoot->SceneStage(), &GameRoot->input, GameMouse, CursorLayer};
}

CDuelLifeDisplay::CDuelLifeDisplay()
{
    for (int side = 0; side < 2; ++side) {
        counters[side].SetSide(side);
        counters[side].SetOwner(this);
    }
    CResourceList::LoadFromData(panelPictures, "duel/life/lifepoint.txt");
    CResourceList::LoadFromData(matchPictures, "duel/life/match.txt");
}

Point CDuelLifeDisplay::ZonePoint(int32_t side, int32_t pile, int32_t index)
{
    const ScreenPoint p = DuelZone::Point(side, pile, index);
    return {p.x, p.y};
}

int32_t CDuelLifeDisplay::LocalSide() { return Duel().mode & 1; }

bool CDuelLifeDisplay::IsLanDuel() { return ::IsLanDuel() != 0; }

LifeMatchMarks CDuelLifeDisplay::MatchMarks()
{
    const MatchResults& match = CurrentMatch();
    LifeMatchMarks marks;
    marks.gamesPlayed = match.gameNumber;
    for (int i = 0; i < 3; ++i)
        marks.results[i] = match.gameResults[i];
    return marks;
}

CDuelScene::CDuelScene(const DuelSceneShell& shell)
    : shell_(shell), input_(shell.input, shell.mouse), detailPanel_({shell.mouse, shell.input, shell.cursor})
{
    // The rules read the player's input already while they start (a replay's Shift).
    DuelInput::Set(&input_);
    DuelScreen::Set(&screen_);
    PresentationStage::Set(this);
    DuelEffects::Install(&effectTasks_);
    ChainDisplay::Install(&chainDisplay_);
    PhaseIndicator::SetMouse(shell_.mouse);
    DuelModal::SetInput({shell_.mouse, shell_.input, shell_.cursor});
    DuelHoverDelay::SetReset(&ResetHoverOfCurrentScene);
    CAttackEffect::SetLifeCounters(&life_);
    DuelMusicLink::Set(&PlayDuelMusicForLife);

    const DuelSetupValues& setup = DuelSetup();
    DuelEngine::Init(setup.localSide, setup.firstPlayer, static_cast<int>(setup.duelSeed));
    // What the screen draws at random and what the rival remarked starts afresh with each duel,
    // so that a record shows the same each time it is played.
    DuelRandom::Seed(setup.duelSeed);
    FaceDownReactionTurn = kFaceDownReactionTurnStart;
    phaseIndicator_.side = setup.firstPlayer & 1;
    DuelPicturesAhead::Decode();
    detailPanel_.OpenFonts();
}

CDuelScene::~CDuelScene()
{
    // The rules must not reach anything of the scene while its pieces go. They go back to
    // their own presentation and released input, never to whatever was installed before: that
    // may be gone by now.
    if (&DuelScreen::Get() == &screen_)
        DuelScreen::Set(nullptr);
    if (&DuelInput::Get() == &input_)
        DuelInput::Set(nullptr);
    if (PresentationStage::Get() == this)
        PresentationStage::Set(nullptr);
    if (DuelEffects::Installed() == &effectTasks_)
        DuelEffects::Install(nullptr);
    ChainDisplay::Install(nullptr);
    CAttackEffect::SetLifeCounters(nullptr);
    DuelMusicLink::Set(nullptr);
    PhaseIndicator::SetMouse(nullptr);
    DuelModal::ClearInput();
    DuelHoverDelay::SetReset(nullptr);
    // Nothing may reach a scene that is gone through the current-scene pointer.
    if (g_current == this)
        g_current = nullptr;
}

CDuelScene::ModalHolder::~ModalHolder() { DuelModal::Release(); }

CDuelScene* CDuelScene::Current() { return g_current; }

void CDuelScene::DisableInputForFrame()
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
}

void CDuelScene::Enter()
{
    DisableInputForFrame();
    g_current = this;
    passMask_ = 1;
    SetLastDuelResult(0);
    restCounter_ = 0;
    transition_.stage = shell_.stage;
    const int kind = SetupKind();
    if (kind == kSetupTutorial)
        tutorialOverlay_.Init(DuelOverlays::Get().MakeTutorialOverlay(), true);
    if (kind == kSetupLan)
        if (CTask* balloons = DuelOverlays::Get().MakeMessageBalloons())
            effectTasks_.AppendOwned(balloons);
    FieldGeometry::Reset();
    board_.SyncPiles();
    PrepareFirstFrame();
    PlayDuelMusicByLife();
}

void CDuelScene::PrepareFirstFrame()
{
    // The board and the transition's layers are made now rather than inside the first frame.
    backdrop_.LoadBoard();
    if (shell_.stage) {
        shell_.stage->LayerSurface(1);
        shell_.stage->LayerSurface(2);
    }
    // Last, so that what the scene keeps is already placed: the effects' pictures and buffers
    // made and freed during the duel then land on touched pages.
    Platform::WarmHeap(kDuelHeapWarmth);
}

void CDuelScene::UpdatePointer()
{
    CardSpriteHover::Set(nullptr, false);
    int32_t x = -1, y = -1;
    if (shell_.mouse)
        shell_.mouse->GetPosition(x, y);
    if (!(DuelModal::Current() && DuelModal::HandleMouse()))
        board_.HoverTest(x, y);
    const CCardSprite* hovered = CardSpriteHover::Sprite();
    if (!hovered)
        return;
    // The rest belongs to the card as much as to the point: a drawn card sliding in, or the hand
    // closing up, brings another card under a pointer that has not moved, and it rests anew.
    const int32_t card = ShownCard(*hovered);
    if (x == lastX_ && y == lastY_ && card == restCard_) {
        if (restCounter_++ == kHoverRestFrames - 1)
            detailPanel_.SetCard(card);
    } else {
        restCounter_ = 0;
    }
    lastX_ = x;
    lastY_ = y;
    restCard_ = card;
}

int CDuelScene::RunDuelFrame(CCanvas* surface)
{
    UpdatePointer();
    const int r = DuelEngine::Update();
    DuelHand::Ease();
    TaskRegistry::UpdateAll(PassMask());
    board_.Update();
    TaskRegistry::DrawAll(surface, PassMask());
    return r;
}

int CDuelScene::FrameResult(CCanvas* surface)
{
    DuelModal::ReleaseClosed();
    int r = 0;
    if (transition_.IsFullyOpen()) {
        r = RunDuelFrame(surface);
    } else if (transition_.IsFullyClosed()) {
        r = DuelEngine::Update();
        TaskRegistry::UpdateAll(kCoveredPass);
        TaskRegistry::DrawAll(surface, kCoveredPass);
    }
    transition_.Step(surface);
    if (r != 0)
        return EndDuel(surface);
    const int kind = SetupKind();
    if (kind == kSetupReplay && shell_.input && shell_.input->IsTriggered(kActionEscape))
        return LeaveEarly(surface);
    if (IsDuelKind5Or7()) {
        const bool input = shell_.input && shell_.input->IdleFrames() == 0;
        const bool click = shell_.mouse && (shell_.mouse->IsLeftPressed() || shell_.mouse->IsRightPressed());
        if (input || click)
            return LeaveEarly(surface);
    }
    return 0;
}

void CDuelScene::CopyFrameToLayer(CCanvas* surface, int layer)
{
    if (!shell_.stage || !surface)
        return;
    if (CCanvas* target = shell_.stage->LayerSurface(layer))
        target->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
}

void CDuelScene::RequestEndTransition()
{
    if (shell_.stage)
        shell_.stage->RequestTransition(kEndTransitionEffect, kEndTransitionStep, 0, kTransitionEnd);
}

void CDuelScene::RequestScene(int32_t id)
{
    if (manager)
        manager->PostChange(id);
}

int CDuelScene::EndDuel(CCanvas* surface)
{
    switch (SetupKind()) {
    case kSetupLan:
        if (DuelLanLink::Get().PeerLeft()) {
            CopyFrameToLayer(surface, 1);
            CopyFrameToLayer(surface, 2);
            if (shell_.stage)
                if (auto* dimmed = dynamic_cast<CSurface*>(shell_.stage->LayerSurface(2)))
                    dimmed->Dim(kHalfDim);
            RequestEndTransition();
        }
        DuelLanLink::Get().LanClose();
        RequestScene(kSceneDuelResult);
        return 1;
    case kSetupReplay:
    case kSetupReplay5:
    case kSetupCpuVsCpu:
    case kSetupTutorial:
        CopyFrameToLayer(surface, 1);
        RequestEndTransition();
        RequestScene(SetupKind() == kSetupTutorial ? kSceneTutorialMenu : kSceneTitleMenu);
        return 1;
    default: RequestScene(kSceneDuelResult); return 1;
    }
}

int CDuelScene::LeaveEarly(CCanvas* surface)
{
    CopyFrameToLayer(surface, 1);
    RequestEndTransition();
    RequestScene(kSceneTitleMenu);
    return SoundBank::FadeOutEffects(0) ? 1 : 0;
}

void CDuelScene::SetPhase(int side, int phase) { PhaseIndicator::SetPhase(side, phase); }

bool CDuelScene::PhaseIndicatorIsBusy() { return phaseIndicator_.IsBusy(); }

void CDuelScene::StartAttack(int side) { CAttackEffect::Start(side); }

void CDuelScene::StopAttack() { CAttackEffect::Stop(); }

void CDuelScene::ShowDuelStart()
{
    DuelBanners::ShowStart(SetupKind(), [] { return DuelLanLink::Get().IsWaiting(); });
}

void CDuelScene::ShowDuelEnd(int result) { DuelBanners::ShowEnd(result); }

void CDuelScene::SetLifeCounter(int side, int value) { life_.counters[side & 1].SetValue(value); }

void PlayDuelMusicForLife() { PlayDuelMusicByLife(); }

void SetDuelPassMask(TaskMask mask)
{
    if (CDuelScene* scene = CDuelScene::Current())
        scene->SetPassMask(mask);
}
