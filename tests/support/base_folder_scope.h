#pragma once
#include <filesystem>
#include <string>

#include "fs/path.h"

namespace TestSupport {

// Makes a folder the game's base folder for the life of the object: both the file system's
// base directory and the process's current folder, which relative names are opened against.
class BaseFolderScope {
public:
    explicit BaseFolderScope(const std::string& folder)
        : savedBase_(BaseDir::Get()), savedCurrent_(std::filesystem::current_path())
    {
        BaseDir::Set(folder + "/");
        std::filesystem::current_path(folder);
    }
    ~BaseFolderScope()
    {
        std::filesystem::current_path(savedCurrent_);
        BaseDir::Set(savedBase_);
    }
    BaseFolderScope(const BaseFolderScope&) = delete;
    BaseFolderScope& operator=(const BaseFolderScope&) = delete;

private:
    String savedBase_;
    std::filesystem::path savedCurrent_;
};

} // namespace TestSupport
