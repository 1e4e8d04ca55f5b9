#pragma once
#include <cstdint>

// Frames completed since start, one more after each presented frame; screens time their
// animations by it. It wraps at 2^32.
extern uint32_t FrameCounter;
