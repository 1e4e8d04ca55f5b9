#pragma once
// Pages the calling thread has faulted in so far: a block the heap hands out again faults in
// none, a block of fresh memory one per page it writes.
#include <sys/resource.h>

namespace TestSupport {

inline long ThreadMinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace TestSupport
