// Linked into every program of the sanitizer build. The defaults below change how
// AddressSanitizer hands memory back, never what it finds: a freed block's shadow is written
// rather than returned to the system page by page, and freed memory stays with the process.
// Returning it cost the tests a third of their time in page faults and system calls.
// ASAN_OPTIONS in the environment still sets any option, these included.
extern "C" const char* __asan_default_options()
{
    return "clear_shadow_mmap_threshold=1073741824:allocator_release_to_os_interval_ms=-1";
}
