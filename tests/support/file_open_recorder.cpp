#include "support/file_open_recorder.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

namespace {

std::mutex g_lock;
std::vector<TestSupport::FileOpenRecord>* g_records = nullptr;

bool IsReadMode(const char* mode) { return mode && mode[0] == 'r' && !std::strchr(mode, '+'); }

using FopenFunction = std::FILE* (*)(const char*, const char*);
using RenameFunction = int (*)(const char*, const char*);

FopenFunction LibraryFopen()
{
    static const auto real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, "fopen"));
    return real;
}

RenameFunction LibraryRename()
{
    static const auto real = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
    return real;
}

void Record(const char* path, bool opened, bool write)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_records && path)
        g_records->push_back({path, opened, write});
}

} // namespace

// Stand in front of the C library's functions for the whole test executable.
extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    std::FILE* file = LibraryFopen()(path, mode);
    Record(path, file != nullptr, !IsReadMode(mode));
    return file;
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    const int result = LibraryRename()(from, to);
    Record(to, result == 0, true);
    return result;
}

namespace TestSupport {

FileOpenRecorder::FileOpenRecorder()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_records = new std::vector<FileOpenRecord>;
}

FileOpenRecorder::~FileOpenRecorder()
{
    std::lock_guard<std::mutex> hold(g_lock);
    delete g_records;
    g_records = nullptr;
}

std::vector<FileOpenRecord> FileOpenRecorder::Records() const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_records ? *g_records : std::vector<FileOpenRecord>{};
}

} // namespace TestSupport
