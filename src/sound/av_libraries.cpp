#include "sound/av_libraries.h"

#include <cassert>
#include <string>

#include "platform/plugin.h"

namespace AvLibraries {

namespace {

// The libraries by the names their packages install, the major version the headers were
// written for: a library of another major version has another interface.
#define VARKEL_AV_TEXT(x) #x
#define VARKEL_AV_SONAME(name, major) "lib" name ".so." VARKEL_AV_TEXT(major)

struct Library {
    const char* file;
    Platform::PluginLibrary handle;
};

struct Loader {
    Library avutil{VARKEL_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), nullptr};
    Library avcodec{VARKEL_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), nullptr};
    Library avformat{VARKEL_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), nullptr};
    Library swresample{VARKEL_AV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR), nullptr};
    Library swscale{VARKEL_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), nullptr};
    Functions functions;

    bool Open()
    {
        for (Library* library : {&avutil, &avcodec, &avformat, &swresample, &swscale})
            if (!(library->handle = Platform::LoadPluginLibrary(library->file)))
                return false;
        bool found = true;
#define VARKEL_AV_FIND(library, name)                                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(Platform::FindPluginExport(library.handle, #name));    \
    found = found && functions.name;
        VARKEL_AV_FUNCTIONS(VARKEL_AV_FIND)
#undef VARKEL_AV_FIND
        return found;
    }
};

// Loaded once and kept for the rest of the process: the libraries keep state of their own
// (registered codecs, the log level) that no unloading should cut short.
const Functions* LoadOnce()
{
    auto* loader = new Loader;
    if (!loader->Open()) {
        delete loader;
        return nullptr;
    }
    loader->functions.av_log_set_level(AV_LOG_QUIET);
    return &loader->functions;
}

} // namespace

const Functions* Load()
{
    static const Functions* const functions = LoadOnce();
    return functions;
}

const Functions& Loaded()
{
    const Functions* functions = Load();
    assert(functions && "FFmpeg called before its libraries were loaded");
    return *functions;
}

} // namespace AvLibraries
