#pragma once

// The processor level new images choose their arithmetic by (1..4, as the processor-level
// detection reports it).
int Image32CpuLevel();
