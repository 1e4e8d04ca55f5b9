#include "support/file_open_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace {

std::mutex g_lock;
std::vector<TestSupport::FileOpenRecord>* g_records = nullptr;
std::string* g_refusedPrefix = nullptr;
int g_refused = 0;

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

bool Refuses(const char* path, const char* mode)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_refusedPrefix || !path || IsReadMode(mode))
        return false;
    const char* slash = std::strrchr(path, '/');
    const std::string name = slash ? slash + 1 : path;
    if (name.rfind(*g_refusedPrefix, 0) != 0)
        return false;
    ++g_refused;
    return true;
}

} // namespace

// Stand in front of the C library's functions for the whole test executable.
extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    if (Refuses(path, mode)) {
        Record(path, false, true);
        errno = EACCES;
        return nullptr;
    }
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

FileWriteRefusal::FileWriteRefusal(std::string namePrefix)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_refusedPrefix = new std::string(std::move(namePrefix));
    g_refused = 0;
}

FileWriteRefusal::~FileWriteRefusal()
{
    std::lock_guard<std::mutex> hold(g_lock);
    delete g_refusedPrefix;
    g_refusedPrefix = nullptr;
}

int FileWriteRefusal::Refused() const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_refused;
}

} // namespace TestSupport
