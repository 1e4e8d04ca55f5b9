#pragma once
#include <cstdint>
#include <vector>

#include "app/task.h"
#include "gfx/geometry.h"

class CCanvas;
class CFolderPictureList;
class CTaskHolderList;

// The ring and link number marking a card that added a link to the chain being built: it
// appears in 32 frames, rests while shown, and shrinks away in 16 once its link resolves.
class CChainMarker : public CTask {
public:
    CChainMarker(uint16_t location, int32_t linkNumber);
    ~CChainMarker() override;

    // Busy while appearing or disappearing, not while it rests.
    bool IsEnabled() const override;
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t progress = 0;
    int32_t linkNumber;
    uint8_t closing = 0;
    uint16_t location;
};

namespace ChainDisplay {
// The list the scene keeps the markers in (nullptr: no chain display, nothing is marked).
void Install(CTaskHolderList* list);
// False, and nothing else, when the link number is shown already or there is no display.
bool AddMarker(int side, int zone, int32_t linkNumber);
// The marker of a link number, or with number 0 the first at the side and place, is told to go.
void RemoveMarker(int side, int zone, int32_t linkNumber);
bool IsBusy();

// Where the digits of a link number go, units first: the source strip's tenth of each digit
// and the centre x it is drawn at around the place's x (one digit width apart, leftwards).
struct Digit {
    int32_t digit;
    int32_t centreX;
};
std::vector<Digit> DigitLayout(int32_t linkNumber, int32_t x, int32_t digitWidth);
} // namespace ChainDisplay
