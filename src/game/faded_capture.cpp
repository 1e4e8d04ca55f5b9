#include "game/faded_capture.h"

#include "game/scene_stage.h"
#include "gfx/surface.h"

namespace {
constexpr int32_t kHalfHeight = 300;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
} // namespace

int DrawFadedCapture(CSurface* destination, CSceneStage& stage, CSurface* picture, int32_t level, uint8_t secondHalf)
{
    auto* display = dynamic_cast<CSurface*>(stage.LayerSurface(1));
    auto* work = dynamic_cast<CSurface*>(stage.LayerSurface(2));
    if (!destination || !display || !work)
        return 1;
    if (level <= 0) {
        if (secondHalf)
            display->Fill(nullptr);
        return destination->Fill(nullptr);
    }
    if (level >= 256) {
        if (secondHalf)
            display->Blt(picture, 0, 0, nullptr, nullptr, nullptr);
        return destination->Blt(picture, 0, 0, nullptr, nullptr, nullptr);
    }
    if (!secondHalf) {
        const Rect upper{0, 0, kWidth, kHalfHeight};
        work->Blt(picture, 0, 0, nullptr, nullptr, nullptr);
        work->Dim(level, &upper);
    } else {
        const Rect lower{0, kHalfHeight, kWidth, kHeight};
        work->Dim(level, &lower);
        display->Blt(work, 0, 0, nullptr, nullptr, nullptr);
    }
    return destination->Blt(display, 0, 0, nullptr, nullptr, nullptr);
}
