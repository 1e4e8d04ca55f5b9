/* Preloaded into a program, it ends the program when its constructor runs: by then the
   dynamic loader has loaded and relocated every library, and main has not begun. It writes the
   monotonic clock in nanoseconds and the number of objects loaded to its standard output, then
   exits. */
#define _GNU_SOURCE
#include <link.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

static int CountObject(struct dl_phdr_info* info, size_t size, void* data)
{
    (void)info;
    (void)size;
    ++*(int*)data;
    return 0;
}

__attribute__((constructor)) static void StartupProbe(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    int objects = 0;
    dl_iterate_phdr(CountObject, &objects);
    char line[64];
    const int n = snprintf(line, sizeof line, "%lld %d\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, objects);
    if (n > 0 && write(1, line, (size_t)n) < 0)
        _exit(2);
    _exit(0);
}
