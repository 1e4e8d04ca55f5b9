#pragma once
#include "fs/path.h"
#include "fs/scramble.h"
#include "platform/file.h"
#include "platform/file_folder.h"

#include <cstdint>
#include <memory>
#include <string>

// Whether two names match, either of which may hold wildcards ('*' any run, '?' one
// character), ignoring letter case.
bool WildcardMatch(const String& a, const String& b);

// Walks a folder and returns, one call at a time, the names matching a pattern: plain files,
// the contents of subfolders, and on request the members of packs as if they were files in
// a folder named after the pack. Names come back with the folder in front.
class CFileFinder {
public:
    CFileFinder() = default;
    CFileFinder(const CFileFinder&) = delete;
    CFileFinder& operator=(const CFileFinder&) = delete;
    virtual ~CFileFinder();

    void SetPattern(const String& pattern);
    // Drops one trailing separator.
    void SetFolder(const String& folder);
    // Descend into subfolders (on by default); packs are opened only while this is set.
    void SetRecurse(bool recurse) { recurse_ = recurse; }
    // Report subfolders as entries instead of descending into them (off by default).
    void SetListFolders(bool listFolders) { listFolders_ = listFolders; }
    // List the members of ".dat" packs (off by default).
    void SetListPacks(bool listPacks) { listPacks_ = listPacks; }
    bool LastIsFolder() const { return lastIsFolder_; }

    void Close();
    // Whether the name opens for reading as a plain file.
    static bool FileExists(const String& name);
    // 0 with the next matching name in `out`, 1 when the walk is over.
    int Next(String& out);

private:
    bool NextPackMember(String& out);
    bool OpenPack(const String& name);
    void ClosePack();

    String pattern_ = "*.*";
    String folder_;
    Platform::FolderListingHandle listing_;
    bool finished_ = false;
    bool recurse_ = true;
    bool listPacks_ = false;
    std::unique_ptr<CFileFinder> nested_;
    bool listFolders_ = false;
    bool lastIsFolder_ = false;
    Platform::FileHandle pack_;
    uint32_t packEntriesLeft_ = 0;
    String prefix_;
};
