#pragma once
#include <cstdint>

// cos(i * pi / 256) in 16.16 fixed point, truncated toward zero; 512 angle steps per turn.
inline constexpr int kCosTableSize = 512;
extern int32_t CosTable[kCosTableSize];

// Fills the table once; later calls cost nothing. It also runs during static initialisation.
void InitCosTable();

inline int32_t Cos512(int32_t angle) { return CosTable[angle & (kCosTableSize - 1)]; }
inline int32_t Sin512(int32_t angle) { return CosTable[(angle - 128) & (kCosTableSize - 1)]; }
