#include "platform/plugin.h"

#include <dlfcn.h>

namespace Platform {

void PluginLibraryCloser::operator()(void* library) const
{
    if (library)
        dlclose(library);
}

PluginLibrary LoadPluginLibrary(const std::string& nativePath)
{
    return PluginLibrary(dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* FindPluginExport(const PluginLibrary& library, const char* name)
{
    return library ? dlsym(library.get(), name) : nullptr;
}

} // namespace Platform
