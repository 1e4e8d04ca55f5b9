#pragma once
#include <cstdint>

class CCanvas;
class CPictureListBase;
class CSceneStage;
class CSurface;

// The duel screen's own picture transition: it freezes the screen in two layers of the scene
// stage, moves a level between 0 (open, the normal picture) and 256 (closed, dimmed or
// replaced) by one of seven kinds of drawing, and back. The duel screen owns one and calls Step
// once per frame after its own drawing; presentations start and end it through Current().
class CDuelTransition {
public:
    enum Kind : int32_t {
        kCentreDimmed = 0,  // a centre-open wipe to the screen dimmed to half
        kCentre = 1,        // the same, undimmed
        kDimmedAtOnce = 2,  // the dimmed screen at once; the screen draws its presentation
        kFrozenAtOnce = 3,  // the frozen screen at once
        kSpotCircle = 4,    // dimmed but for a circle about the centre
        kSpotBox = 5,       // dimmed but for a box about the centre
        kCentrePicture = 6, // a centre-open wipe to the picture list's current picture
    };
    static constexpr int32_t kClosed = 256;
    static constexpr int32_t kDefaultStep = 32;

    CDuelTransition();
    virtual ~CDuelTransition();
    CDuelTransition(const CDuelTransition&) = delete;
    CDuelTransition& operator=(const CDuelTransition&) = delete;

    // The one the duel screen owns, or null.
    static CDuelTransition* Current();

    void Step(CCanvas* screen);

    // Starters: a close begins only from the open side (shown direction 0).
    void StartClosing(int32_t kind, CPictureListBase* list = nullptr);
    // The tutorial guide's spotlights: a point with a radius, a rectangle by its half sizes.
    void SpotlightCircle(int32_t x, int32_t y, int32_t radius);
    void SpotlightBox(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
    void StartOpening() { requestedDirection = false; }

    bool IsFullyOpen() const { return !shownDirection && level == 0; }
    bool IsFullyClosed() const { return shownDirection && level == kClosed; }

    bool shownDirection = false;
    bool requestedDirection = false;
    int32_t kind = 0;
    int32_t level = 0;
    int32_t step = kDefaultStep;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t size = 0;
    int32_t height = 0;
    CSceneStage* stage = nullptr;
    CPictureListBase* pictureList = nullptr;

private:
    // The first frame of a close: the screen frozen by kind.
    void Freeze(CSurface* screen, CSurface* layer1, CSurface* layer2);
    void DrawFrame(CSurface* screen, CSurface* layer1, CSurface* layer2);
};
