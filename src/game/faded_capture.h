#pragma once
#include <cstdint>

class CSceneStage;
class CSurface;

// A picture darkened by a level (0 black .. 256 unchanged) through two stage layers: layer 2
// is worked on, layer 1 shown. The darkening of the 800 x 600 work layer is split over two
// calls: without secondHalf the picture is copied in and its upper half dimmed while the
// destination gets the shown layer as the last call left it; with secondHalf the lower half is
// dimmed and the result shown. The result of the last operation on the destination.
int DrawFadedCapture(CSurface* destination, CSceneStage& stage, CSurface* picture, int32_t level, uint8_t secondHalf);
