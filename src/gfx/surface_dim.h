#pragma once
#include <cstdint>

class CSurface;

// dst becomes src darkened by level, pixel for pixel as dst.Blt(src, 0, 0) and then
// dst.Dim(level) would leave it; plainCopy, when given, becomes what plainCopy->Blt(src, 0, 0)
// would make of it. Pictures of one format and size take one pass over src for both; any
// other take those calls. 0, or the copy's or the dim's failure.
int DimFrom(CSurface& dst, CSurface* src, int32_t level, CSurface* plainCopy = nullptr);
