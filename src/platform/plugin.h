#pragma once
#include <memory>
#include <string>

// Shared libraries loaded at run time and the exports the game looks up in them.
namespace Platform {

// Unloads the library when its owner lets go of it.
struct PluginLibraryCloser {
    void operator()(void* library) const;
};
using PluginLibrary = std::unique_ptr<void, PluginLibraryCloser>;

// Null when the library cannot be loaded; `nativePath` is a path of this system.
PluginLibrary LoadPluginLibrary(const std::string& nativePath);
// Null when the library has no export of that name (or there is no library).
void* FindPluginExport(const PluginLibrary& library, const char* name);

} // namespace Platform
