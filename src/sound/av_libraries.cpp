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

constexpr const char* kFiles[kLibraryCount] = {
    VARKEL_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    VARKEL_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    VARKEL_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
    VARKEL_AV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
    VARKEL_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
};

struct Loader {
    // In the order of kFiles.
    Platform::PluginLibrary avutil, avcodec, avformat, swresample, swscale;
    Functions functions;

    bool Open()
    {
        Platform::PluginLibrary* handles[kLibraryCount] = {&avutil, &avcodec, &avformat, &swresample, &swscale};
        for (int i = 0; i < kLibraryCount; ++i)
            if (!(*handles[i] = Platform::LoadPluginLibrary(kFiles[i])))
                return false;
        bool found = true;
#define VARKEL_AV_FIND(library, name)                                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(Platform::FindPluginExport(library, #name));           \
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

const char* const* LibraryFiles() { return kFiles; }

const Functions& Loaded()
{
    const Functions* functions = Load();
    assert(functions && "FFmpeg called before its libraries were loaded");
    return *functions;
}

} // namespace AvLibraries
