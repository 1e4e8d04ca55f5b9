#include "screens/duel/duel_result_scene.h"

#include <cstdio>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "gfx/canvas.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "screens/duel/card_get_screen.h"
#include "screens/duel/duel_outcome.h"
#include "screens/duel/lan_words.h"
#include "screens/duel/match_tally.h"
#include "sound/sound_bank.h"
#include "ui/widgets/message_dialogs.h"

CDuelResultScene::CDuelResultScene(const DuelSceneShell& shell) : shell_(shell) {}

CDuelResultScene::~CDuelResultScene() = default;

CQuestionDialog* CDuelResultScene::Question() const { return static_cast<CQuestionDialog*>(question_.Get()); }

WidgetInput CDuelResultScene::Widgets() const { return {shell_.mouse, shell_.input, shell_.cursor}; }

bool CDuelResultScene::Clicked() const
{
    return (shell_.mouse && shell_.mouse->IsLeftPressed()) || (shell_.input && shell_.input->IsTriggered(kActionEnter));
}

bool CDuelResultScene::AnyTaskAlive() const
{
    for (std::size_t i = 0; i < tasks_.Size(); ++i)
        if (tasks_[i].Get() && tasks_[i]->enabled)
            return true;
    return false;
}

void CDuelResultScene::GoTo(State state)
{
    state_ = state;
    stateFrames_ = -1; // the step's own count makes the next frame the state's first
}

void CDuelResultScene::Step()
{
    const bool first = stateFrames_ == 0;
    switch (state_) {
    case kCheckPeer:
        if (DuelLanLink::Get().PeerLeft()) {
            SayPeerGone();
            GoTo(kPeerGone);
        } else {
            GoTo(kRecord);
        }
        break;
    case kRecord:
        if (RecordDuelOutcome() != 0)
            SoundBank::Play(kRefusedCue, 0);
        GoTo(DuelEndedByLifeZero() ? kTally : kAskReplay);
        break;
    case kAskReplay: {
        if (first)
            question_ =
                COwnerHolder<CTask>(new CQuestionDialog(kQuestionMode, Widgets(), kQuestionX, kQuestionY), true);
        const CQuestionDialog* question = Question();
        if (question && question->state != CDialog::kClosed)
            break;
        const bool yes = question && question->answer == 0;
        question_.Release();
        GoTo(yes ? kChooseFile : kTally);
        break;
    }
    case kChooseFile: {
        if (first)
            fileDialog_ = DuelMenuDialogs::Get().OpenFileDialog(kReplayFileMode, ".", "*.vdr");
        if (fileDialog_ && !fileDialog_->IsClosed())
            break;
        State next = kTally;
        if (fileDialog_ && !fileDialog_->IsCancelled()) {
            CDuelRecord* record = GetDuelRecord();
            if (!record || record->WriteReplay(fileDialog_->SelectedPath() + ".vdr") != 0)
                next = kWriteFailed;
        }
        fileDialog_.reset();
        GoTo(next);
        break;
    }
    case kWriteFailed:
        if (first)
            warning_ = DuelMenuDialogs::Get().OpenWarning(kWriteFailedMessage);
        if (warning_ && !warning_->IsClosed())
            break;
        warning_.reset();
        GoTo(kChooseFile);
        break;
    case kTally:
        if (first && IsMatchDuel()) {
            banner_.Arm();
            tasks_.AppendOwned(new CMatchTally(Widgets()));
        }
        if (!AnyTaskAlive())
            GoTo(kRewards);
        break;
    case kRewards:
        if (DuelEndedByLifeZero() || GetLastDuelResult() != 1 || IsLanDuel()) {
            GoTo(kLeave);
            break;
        }
        if (first)
            banner_.Arm();
        if (!rewardsJoined_) {
            if (banner_.HasFaded()) {
                tasks_.AppendOwned(new CCardGetScreen(Widgets(), IsMatchDuel() != 0));
                rewardsJoined_ = 1;
            }
            break;
        }
        if (!AnyTaskAlive())
            GoTo(kLeave);
        break;
    case kPeerGone:
        if (Clicked())
            GoTo(kLeave);
        break;
    case kLeave: break;
    }
    ++stateFrames_;
}

void CDuelResultScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    Step();
    if (tasksRun_)
        TaskRegistry::UpdateAll(1);
    if (surface && shell_.stage)
        if (CCanvas* backdrop = shell_.stage->LayerSurface(2))
            surface->Blt(backdrop, 0, 0, nullptr, nullptr, nullptr);
    TaskRegistry::DrawAll(surface, 1);
    if (state_ == kPeerGone)
        LanWords::DrawCentred(surface, peerGoneWords_, kPeerGoneX, kPeerGoneY);
    if (state_ == kLeave)
        Leave(surface);
}

void CDuelResultScene::SayPeerGone()
{
    // The dimmed last frame alone does not tell a player why the duel stopped.
    std::fprintf(stderr, "LAN duel: %s\n", kPeerGoneText);
    LanWords::SetStyle(peerGoneWords_.Style());
    peerGoneWords_.Style().SetText(kPeerGoneWords);
    peerGoneWords_.Render();
}

void CDuelResultScene::Leave(CCanvas* surface)
{
    left_ = 1;
    DuelLanLink::Get().LanClose();
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(kTransitionEffect, kTransitionStep, 0, 256);
    }
    int kind = DuelSetupKind();
    // The next game of a match ends as a match game when prepared as one, else as a single duel;
    // a kind that never leads here goes to the title menu rather than leaving the scene stuck.
    if (kind == kSetupNextGame)
        kind = IsMatchDuel() ? kSetupMatch : kSetupSingle;
    int32_t next = kSceneTitleMenu;
    if (kind == kSetupMatch && GetLastDuelResult() == 0) {
        next = kSceneDeckSwap;
    } else if (kind == kSetupSingle || kind == kSetupMatch) {
        InterludeKind = 1;
        InterludeNextScene = kSceneTitleMenu;
        next = kSceneBustup;
    }
    if (manager)
        manager->PostChange(next);
}
