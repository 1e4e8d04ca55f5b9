#pragma once
#include <string>

#include "writers/files.h"

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path of a file inside the folder ("a/b.txt" uses '/' between levels).
    std::string File(const std::string& relative) const;

private:
    std::string path_;
};

// The project's file writing, under the tests' own namespace.
using Writers::ReadFile;
using Writers::WriteFile;

} // namespace TestSupport
