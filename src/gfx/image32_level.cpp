#include "gfx/image32_level.h"

// Every x86-64 processor has MMX and conditional moves (level 4); until the core's
// processor detection is linked in, other processors take the plain arithmetic.
int Image32CpuLevel() {
#if defined(__x86_64__)
  return 4;
#else
  return 1;
#endif
}
