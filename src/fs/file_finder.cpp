#include "fs/file_finder.h"

#include "fs/pack.h"
#include "fs/path.h"

#include <cctype>

namespace {

bool SameLetter(char a, char b)
{
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool Match(const char* a, const char* b);

// A star before `rest` against every suffix of `other`, the empty one included; `starInB`
// keeps the two texts on their sides.
bool MatchStar(const char* rest, const char* other, bool starInB)
{
    for (;; ++other) {
        if (starInB ? Match(other, rest) : Match(rest, other)) return true;
        if (!*other) return false;
    }
}

bool Match(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (*a == '*') return MatchStar(a + 1, b, false);
        if (*b == '*') return MatchStar(b + 1, a, true);
        if (!*a || !*b) return !*a && !*b;
        if (*a != '?' && *b != '?' && !SameLetter(*a, *b)) return false;
    }
}

} // namespace

bool WildcardMatch(const String& a, const String& b) { return Match(a.c_str(), b.c_str()); }

CFileFinder::~CFileFinder() { Close(); }

void CFileFinder::SetPattern(const String& pattern)
{
    Close();
    pattern_ = pattern;
}

void CFileFinder::SetFolder(const String& folder)
{
    folder_ = folder;
    if (!folder_.empty() && (folder_.back() == '/' || folder_.back() == '\\')) folder_.pop_back();
    finished_ = false;
}

void CFileFinder::Close()
{
    if (listing_) Platform::FolderClose(listing_);
    listing_ = nullptr;
    ClosePack();
    nested_.reset();
    finished_ = false;
}

void CFileFinder::ClosePack()
{
    if (pack_) Platform::FileClose(pack_);
    pack_ = nullptr;
    packEntriesLeft_ = 0;
}

bool CFileFinder::FileExists(const String& name)
{
    Platform::File* file = Platform::FileOpen(PathToNative(name), "rb");
    if (!file) return false;
    Platform::FileClose(file);
    return true;
}

int CFileFinder::Next(String& out)
{
    for (;;) {
        if (nested_) {
            if (nested_->Next(out) == 0) return 0;
            nested_.reset();
        }
        if (pack_ && NextPackMember(out)) return 0;
        if (finished_) return 1;
        if (!listing_) listing_ = Platform::FolderOpen(PathToNative(folder_));
        Platform::FolderEntry entry;
        if (!listing_ || !Platform::FolderNext(listing_, entry)) {
            Close();
            finished_ = true;
            return 1;
        }
        if (entry.isFolder && !listFolders_) {
            if (recurse_ && entry.name != "." && entry.name != "..") {
                nested_ = std::make_unique<CFileFinder>();
                nested_->recurse_ = recurse_;
                nested_->listPacks_ = listPacks_;
                nested_->pattern_ = pattern_;
                nested_->folder_ = folder_ + "\\" + entry.name;
            }
            continue;
        }
        if (listPacks_ && recurse_ && WildcardMatch(entry.name, "*.dat") && OpenPack(entry.name)) continue;
        if (WildcardMatch(entry.name, pattern_)) {
            out = folder_ + "\\" + entry.name;
            lastIsFolder_ = entry.isFolder;
            return 0;
        }
    }
}

bool CFileFinder::OpenPack(const String& name)
{
    pack_ = Platform::FileOpen(PathToNative(folder_ + "\\" + name), "rb");
    if (!pack_) return false;
    uint8_t header[kPackHeaderSize];
    int64_t fileSize = Platform::FileSize(pack_);
    if (fileSize < 0 || Platform::FileRead(pack_, header, sizeof header) != sizeof header ||
        !PackParseHeader(header, static_cast<uint64_t>(fileSize), packEntriesLeft_)) {
        ClosePack();
        return false;
    }
    prefix_ = folder_ + "\\" + name.substr(0, name.size() - 4) + "\\";
    return true;
}

bool CFileFinder::NextPackMember(String& out)
{
    while (packEntriesLeft_ > 0) {
        --packEntriesLeft_;
        uint8_t record[kPackEntrySize];
        PackEntry entry;
        if (Platform::FileRead(pack_, record, sizeof record) != sizeof record) break;
        if (!PackReadEntry(record, entry) || !WildcardMatch(entry.name, pattern_)) continue;
        String full = prefix_ + entry.name;
        if (FileExists(full)) continue;
        out = full;
        lastIsFolder_ = false;
        return true;
    }
    ClosePack();
    return false;
}
