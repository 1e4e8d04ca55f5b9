#include "app/frame_counter.h"

uint32_t FrameCounter = 0;
