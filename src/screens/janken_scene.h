#pragma once
#include <cstdint>

#include "game/scene.h"
#include "gfx/geometry.h"
#include "ui/picture_list.h"
#include "ui/text/text_style.h"

class CSurface;

// The rock-paper-scissors screen (scene 7) before a duel against the computer or over the
// LAN: both sides pick a hand on a scrolling reel, a tie picks again, the winner chooses who
// plays first, and the duel (scene 3) follows. In the later games of a match the loser of the
// game before simply chooses. Against the computer its side answers every message at once.
class CJankenScene : public CScene {
public:
    enum State : int32_t {
        kIntro = 0,  // the reels speed up; the ready message
        kPick = 1,   // the player picks a hand
        kStop = 2,   // both reels ease onto the picked cells
        kReveal = 3, // the hands grow into view (or fade back after a tie)
        kResult = 4, // the outcome is shown
        kPanel = 5,  // the choice panel slides in
        kChoose = 6, // the winner chooses who plays first
        kDone = 7,   // the chosen row glides to the centre; the done messages
    };
    // The exchange needs a few messages at most in a frame; a flooding peer gets no more time.
    static constexpr int32_t kMessagesPerFrame = 4;
    // The peer's readiness, a growing set of bits.
    static constexpr int32_t kPeerReady = 1;
    static constexpr int32_t kReelsStopped = 3;
    static constexpr int32_t kPeerDone = 7;
    // Outcomes.
    static constexpr int32_t kTie = 0;
    static constexpr int32_t kPlayerWon = 1;
    static constexpr int32_t kRivalWon = 2;
    // Reels: 0 the rival's, 1 the player's; positions and speeds in 8.8 fixed point of pixels.
    static constexpr int kRival = 0;
    static constexpr int kPlayer = 1;
    static constexpr int32_t kReelCells = 768;
    static constexpr int32_t kReelTop[2] = {150, 350};
    static constexpr int32_t kReelCentreX = 400;
    static constexpr int32_t kStartCell = 5;
    static constexpr int32_t kPresetCell = 7;
    static constexpr int32_t kMaxSpeed = 512;
    static constexpr int32_t kSpeedStep = 16;
    static constexpr int32_t kIntroFrames = 32;
    static constexpr int32_t kEaseSteps = 16;
    static constexpr int32_t kRevealStep = 16;
    static constexpr int32_t kRevealEnd = 256;
    static constexpr int32_t kTieHold = 8;
    static constexpr int32_t kDimFrame = 8;
    static constexpr int32_t kResultFrames = 32;
    static constexpr int32_t kPanelFrames = 16;
    static constexpr int32_t kDoneStep = 8;
    static constexpr int32_t kDoneAt = 384;
    static constexpr int32_t kLoserDim = 160;
    static constexpr int32_t kPeerGoneDim = 128;
    // The choice buttons; the second is also the band of the player's reel.
    static constexpr Rect kFirstButton{200, 50, 600, 250};
    static constexpr Rect kSecondButton{200, 350, 600, 550};
    static constexpr int32_t kTransitionEffect = 42;
    static constexpr uint32_t kMusic = 0x20000002;
    static constexpr int kMusicFadeFrames = 15;
    static constexpr uint32_t kCursorSound = 0x10000000;
    static constexpr int32_t kNameHeight = 18;
    // Pictures of "janken/janken.txt".
    static constexpr int32_t kTitlePicture = 7;
    static constexpr int32_t kTitleGlowPicture = 8;
    static constexpr int32_t kHandPicture = 10; // + 5 x hand; + 1 hovered, + 2 pressed, + 3 large
    static constexpr int32_t kCellPicture = 25;
    static constexpr int32_t kFirstLabel = 29;  // + 1 while selected
    static constexpr int32_t kSecondLabel = 31; // + 1 while selected
    static constexpr int32_t kTileFirst = 33;
    static constexpr int32_t kTileCount = 6;
    static constexpr int32_t kPanelLeftPicture = 41;
    static constexpr int32_t kPanelRightPicture = 42;

    CJankenScene() = default;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    State CurrentState() const { return state_; }
    int32_t Counter() const { return counter_; }
    int32_t Readiness() const { return readiness_; }
    int32_t Outcome() const { return outcome_; }
    int32_t Choice() const { return choice_; }
    int32_t Picks() const { return picks_; }
    int32_t PlayerHand() const { return playerHand_; }
    int32_t RivalHand() const { return rivalHand_; }
    // The computer's last drawn hand (0..2, -1 none yet).
    int32_t RivalDraw() const { return rivalDraw_; }
    int32_t PlayerSpeed() const { return speed_[kPlayer]; }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }
    // The cell at the reel's centre (0..767).
    int32_t CentreCell(int reel) const;
    // The cell of the player's reel under screen column x.
    int32_t PlayerCellAt(int32_t x) const;
    bool HasLeft() const { return left_; }
    CFolderPictureList& Pictures() { return pictures_; }

private:
    struct Ease {
        int64_t target = 0;
        int32_t step = 0; // steps taken, kEaseSteps once arrived
        bool active = false;
    };

    // The two kinds of rival: the LAN peer gets the message, the computer answers at once.
    void Send(uint16_t code, uint16_t value = 0);
    void ComputerAnswers(uint16_t code);
    void Apply(uint16_t code, uint16_t value);
    // Every frame of a LAN duel until the peer's done message: false when the peer has gone
    // and the scene has left for the result scene.
    bool PollLan(CCanvas* surface);
    // The peer's messages of this frame, a few at most; false when it sent what no peer of
    // this game sends (too long, or past the link's bound).
    bool TakeLanMessages();
    bool LeaveForPeerGone(CCanvas* surface);
    // Without its pictures the screen would be black with nothing to pick: back to the title.
    void LeaveWithoutPictures(CCanvas* surface);

    void Step();
    void GoTo(State state);
    void StepIntro();
    void StepPick();
    void StepStop();
    void StepReveal();
    void StepResult();
    void StepPanel();
    void StepChoose();
    void StepDone();

    void Scroll(int reel);
    void StartEase(int reel, int32_t cell);
    // One step of the reel's ease; true once it has arrived.
    bool StepEase(int reel);
    void PlaceAt(int reel, int32_t cell);
    int64_t CellPosition(int32_t cell) const;
    int64_t ReelLength() const;
    // The unwrapped cell of the reel under screen column x.
    int64_t CellUnder(int reel, int32_t x) const;
    bool PointerOverReel(int32_t& x, int32_t& y) const;
    bool DecidePressed() const;
    void WarpCursor(int32_t x, int32_t y) const;
    // The button under the pointer: 0 first, 1 second, -1 none.
    int32_t ButtonUnderPointer() const;
    int32_t ChoiceOfButton(int32_t button) const;
    int32_t HighlightedButton() const;
    void PlaySound(uint32_t handle) const;

    void Draw(CCanvas* canvas) override;
    void DrawTiles(CSurface& surface, int reel);
    void DrawReel(CSurface& surface, int reel);
    void DrawTitle(CSurface& surface);
    void DrawPanel(CSurface& surface);
    void DrawPanelRow(CSurface& surface, int32_t row, int32_t top, int32_t level);
    void DrawNames(CSurface& surface);
    int32_t RevealLevel() const;

    CFolderPictureList pictures_;
    CTextSurface names_[2];
    State state_ = kIntro;
    int32_t counter_ = 0;
    int32_t readiness_ = 0;
    int64_t reel_[2] = {};
    int32_t speed_[2] = {};
    Ease ease_[2];
    int32_t cellWidth_ = 1;
    int32_t cellHeight_ = 1;
    int32_t playerHand_ = -1;
    int32_t rivalHand_ = -1;
    // The peer's hand for the pick after a tie, come while this round's was still held.
    int32_t nextRivalHand_ = -1;
    int32_t rivalDraw_ = -1;
    int32_t outcome_ = kTie;
    int32_t choice_ = -1;
    int32_t selected_ = -1;
    int32_t picks_ = 0;
    uint32_t frames_ = 0;
    bool lan_ = false;
    bool doneSent_ = false;
    bool doneReceived_ = false;
    bool left_ = false;
    bool picturesMissing_ = false;
};
