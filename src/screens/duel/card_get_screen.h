#pragma once
#include <cstdint>

#include "app/task.h"
#include "core/random.h"
#include "ui/picture_list.h"
#include "ui/text/text_style.h"
#include "ui/widgets/widget_input.h"

// The cards given after a won duel: up to three drawn from this edition's pack, favouring cards
// not owned yet, and the reward meter that, when it overflows without a new card, offers one
// redraw.
struct RewardDraw {
    static constexpr int kMaxCards = 3;
    static constexpr int kMeterMax = 19;
    static constexpr int kMeterAfterNewCard = 17;

    int32_t offered = 1; // 1 for a single duel, 3 for a match
    int32_t drawn = 0;   // fewer than offered only when the pack has fewer cards
    uint16_t cards[kMaxCards] = {};
    uint8_t isNew[kMaxCards] = {};
    int32_t tries = 0;
    int32_t meter = 0;
    uint8_t offer = 0; // the player may draw again once
};

namespace CardRewards {
// A draw over the save block in memory and the card database. With the offer already set
// (the redraw) the meter empties and the offer is gone.
void Pick(RewardDraw& draw, bool match, CRandom& random);
// The CardIndex of the r-th card (from 0) of this edition's pack, 0 when there is none.
uint16_t NthPackCard(int32_t r);
} // namespace CardRewards

// The reward screen: the banner assembles, the cards turn over, new cards sparkle and get a
// label; a click then takes the cards (or, with the offer, shows the redraw panel), and the
// collection is stored under the save lock.
class CCardGetScreen : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kCounterStep = 8;
    static constexpr uint32_t kMusic = 0x2000000d;
    static constexpr int32_t kSparklePriority = 1793;

    enum Stage : int32_t { kShowing, kPanelIn, kDropping, kDone };

    CCardGetScreen(const WidgetInput& input, bool match, CRandom& random = SharedRandom());
    ~CCardGetScreen() override;

    void PickRewards();
    // Adds the cards and stores the meter in the system save; the screen ends.
    void Commit();

    void Update() override;
    void Draw(CCanvas* canvas) override;

    const RewardDraw& Rewards() const { return draw_; }
    int32_t Counter() const { return counter_; }
    int32_t EndCounter() const { return (draw_.offered + 4) * 256; }
    Stage CurrentStage() const { return stage_; }
    int32_t LiveSparkles() const;
    // The name picture of drawn card i, null in English (where the face carries the name) or
    // when none could be made.
    CSurface* NamePicture(int32_t i);

private:
    void ReadInput();
    void UpdateSparkles();
    void DrawBanner(CCanvas* canvas, int32_t raise);
    void DrawCard(CCanvas* canvas, int32_t i, int32_t lift);
    void DrawPanel(CCanvas* canvas);
    void PrepareNames();
    int32_t PanelButtonHovered() const;
    int32_t CardX(int32_t i) const;

    WidgetInput input_;
    bool match_;
    CRandom& random_;
    CFolderPictureList pictures_;
    RewardDraw draw_;
    Stage stage_ = kShowing;
    int32_t counter_ = 0;
    int32_t stageFrames_ = 0;
    int32_t panel_ = 0; // 0..256 as the offer panel slides in
    CTaskHolderList sparkles_;
    CTextSurface names_[RewardDraw::kMaxCards];
    uint8_t namesReady_[RewardDraw::kMaxCards] = {};
};
