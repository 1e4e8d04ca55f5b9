#include "ui/base/missing_files.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace MissingFiles {
namespace {

thread_local int quietDepth = 0;

} // namespace

Quiet::Quiet() { ++quietDepth; }

Quiet::~Quiet() { --quietDepth; }

bool Report(const String& file, const String& askedBy)
{
    if (quietDepth > 0)
        return false;
    // Names differ in letter case and separators between callers; the file is the same.
    String key = file;
    PathMakeLower(key);
    for (char& c : key)
        c = c == '/' ? '\\' : c;
    // Lists may be loaded off the main thread.
    static std::mutex guard;
    static std::set<String> reported;
    const std::lock_guard<std::mutex> lock(guard);
    if (!reported.insert(key).second)
        return false;
    std::fprintf(stderr, "cannot open \"%s\" (asked for by %s)\n", file.c_str(), askedBy.c_str());
    return true;
}

} // namespace MissingFiles
