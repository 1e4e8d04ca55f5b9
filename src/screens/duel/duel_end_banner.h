#pragma once
#include <cstdint>

#include "app/task.h"
#include "ui/picture_list.h"

// The result of the game just played, fading out from the screen's centre when the result scene
// arms it; it ends itself once faded.
class CDuelEndBanner : public CTask {
public:
    static constexpr TaskMask kMask = 1;
    static constexpr int32_t kStep = 16;
    static constexpr int32_t kPeerGoneEntry = 3;

    CDuelEndBanner();

    bool IsEnabled() const override { return enabled != 0 && armed != 0; }
    void Draw(CCanvas* canvas) override;
    void Arm() { armed = 1; }
    // Faded out (or never had anything to show) after being armed.
    bool HasFaded() const { return armed != 0 && enabled == 0; }
    // The entry shown: the game's result code less one, or kPeerGoneEntry; -1 shows nothing.
    static int32_t Entry();

    int32_t progress = 0;
    uint8_t armed = 0;

private:
    CFolderPictureList pictures_;
};
