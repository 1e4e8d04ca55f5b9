#include "platform/plugin.h"

#include <dlfcn.h>

namespace Platform {

PluginHandle LoadPluginLibrary(const std::string& nativePath)
{
    return dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindPluginExport(PluginHandle library, const char* name) { return library ? dlsym(library, name) : nullptr; }

void FreePluginLibrary(PluginHandle library)
{
    if (library)
        dlclose(library);
}

} // namespace Platform
