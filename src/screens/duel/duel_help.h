#pragma once
#include <cstdint>

#include "app/task.h"
#include "ui/picture_list.h"

// The help bubble of the duel screen: while the rules name a help topic, a click on one of the
// local side's cards (any card for the topic of picking a place) opens the topic's picture
// above the card. It stays while the pointer stays on that card and the rules keep naming the
// same topic, and opens from its middle line over four frames.
class CDuelHelp : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kPriority = 3840;
    static constexpr int32_t kOpened = 256;
    static constexpr int32_t kOpenStep = 4;
    static constexpr int32_t kNoTopic = -1;

    CDuelHelp();

    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t ShownTopic() const { return shownTopic_; }
    int32_t Progress() const { return progress_; }
    uint16_t Location() const { return location_; }

    // Where the bubble of a w x h picture goes for a card at its display location at an
    // opening progress: its rectangle's left, top, width and height.
    struct Placement {
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    static Placement Place(uint16_t location, int32_t w, int32_t h, int32_t progress);

private:
    int32_t shownTopic_ = kNoTopic;
    int32_t progress_ = 0;
    uint16_t location_ = 0;
    CFolderPictureList pictures_;
};
