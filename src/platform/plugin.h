#pragma once
#include <string>

// Shared libraries loaded at run time and the exports the game looks up in them.
namespace Platform {

using PluginHandle = void*;

// Null when the library cannot be loaded; `nativePath` is a path of this system.
PluginHandle LoadPluginLibrary(const std::string& nativePath);
// Null when the library has no export of that name.
void* FindPluginExport(PluginHandle library, const char* name);
void FreePluginLibrary(PluginHandle library);

} // namespace Platform
