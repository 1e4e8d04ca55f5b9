#pragma once
#include <memory>
#include <string>

// Folders: listing for the file finder, creation, the current folder and temporary names.
// Paths are native, with letter case resolved as in file.h.
namespace Platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

struct FolderListing;
struct FolderListingCloser {
    void operator()(FolderListing* listing) const;
};
using FolderListingHandle = std::unique_ptr<FolderListing, FolderListingCloser>;

// Starts listing every entry of a folder ("." and ".." included). Null when it cannot be read.
FolderListingHandle FolderOpen(const std::string& path);
// false when the listing is over.
bool FolderNext(FolderListing* listing, FolderEntry& entry);

// true when the folder was created.
bool FolderCreate(const std::string& path);
// The process's current folder, without a trailing separator unless it is the root.
std::string CurrentFolder();
// The system's folder for temporary files, without a trailing separator.
std::string TempFolder();
// Creates a new empty file named prefix + a unique suffix in the folder and gives its path;
// 0 on success, 2 when no file could be created.
int CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path);
// true when name has the form CreateUniqueFile gives with this prefix, so that left-over files
// can be told from any other file.
bool IsUniqueFileName(const std::string& name, const std::string& prefix);

} // namespace Platform
