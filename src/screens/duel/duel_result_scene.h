#pragma once
#include <cstdint>
#include <memory>

#include "app/task.h"
#include "core/owner_holder.h"
#include "game/scene.h"
#include "screens/duel/duel_end_banner.h"
#include "screens/duel/duel_scene.h"
#include "screens/duel/duel_scene_links.h"
#include "ui/text/text_style.h"
#include "ui/widgets/widget_input.h"

class CQuestionDialog;

// The scene after a duel: it records the outcome in the save, offers to save the replay, shows
// the match tally in a match and the reward cards after a won duel, then leads on to the next
// game, the title menu or the end-of-duel portrait.
class CDuelResultScene : public CScene {
public:
    enum State : int32_t {
        kCheckPeer = 0,
        kRecord = 1,
        kAskReplay = 2,
        kChooseFile = 3,
        kWriteFailed = 4,
        kTally = 5,
        kRewards = 6,
        kPeerGone = 7,
        kLeave = 8,
    };
    static constexpr int32_t kQuestionMode = 1;
    static constexpr int32_t kQuestionX = 400;
    static constexpr int32_t kQuestionY = 460;
    static constexpr int32_t kReplayFileMode = 4;
    static constexpr uint32_t kWriteFailedMessage = 4140;
    static constexpr int32_t kTransitionEffect = 42;
    static constexpr int32_t kTransitionStep = 16;
    // What a LAN player reads once the other player has gone: on standard error, and on the
    // screen until the click that leads back to the title.
    static constexpr const char* kPeerGoneText = "The other player left the duel.";
    static constexpr const char* kPeerGoneWords = "The other player left the duel. Click to return to the title.";
    static constexpr int32_t kPeerGoneX = 400;
    static constexpr int32_t kPeerGoneY = 300;

    explicit CDuelResultScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CDuelResultScene() override;

    void Frame(CCanvas* surface) override;

    State CurrentState() const { return state_; }
    int32_t StateFrames() const { return stateFrames_; }
    CQuestionDialog* Question() const;
    CTaskHolderList& Tasks() { return tasks_; }
    CDuelEndBanner& Banner() { return banner_; }
    bool HasLeft() const { return left_ != 0; }
    // The words shown while the scene waits after the other player left.
    CTextSurface& PeerGoneWords() { return peerGoneWords_; }

private:
    void Step();
    void GoTo(State state);
    bool AnyTaskAlive() const;
    bool Clicked() const;
    void Leave(CCanvas* surface);
    void SayPeerGone();
    WidgetInput Widgets() const;

    DuelSceneShell shell_;
    State state_ = kCheckPeer;
    int32_t stateFrames_ = 0;
    CTaskHolderList tasks_;
    CDuelEndBanner banner_;
    COwnerHolder<CTask> question_;
    std::unique_ptr<IDuelMenuDialog> fileDialog_;
    std::unique_ptr<IDuelMenuDialog> warning_;
    CTextSurface peerGoneWords_;
    uint8_t tasksRun_ = 1;
    uint8_t rewardsJoined_ = 0;
    uint8_t left_ = 0;
};
