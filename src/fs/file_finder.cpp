#include "fs/file_finder.h"

#include "fs/pack.h"
#include "fs/path.h"

#include <cctype>
#include <vector>

namespace {

bool SameLetter(char a, char b)
{
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Either text may hold stars, and on POSIX a file name can: plain backtracking would take
// exponential time on names like "a*a*a*a*b", so each (position, position) pair is decided
// once.
class Matcher {
public:
    Matcher(const String& a, const String& b) : a_(a), b_(b), memo_((a.size() + 1) * (b.size() + 1), kUnknown) {}

    bool Match(std::size_t i, std::size_t j)
    {
        int8_t& known = memo_[i * (b_.size() + 1) + j];
        if (known == kUnknown)
            known = Decide(i, j) ? 1 : 0;
        return known == 1;
    }

private:
    static constexpr int8_t kUnknown = -1;

    bool Decide(std::size_t i, std::size_t j)
    {
        bool endA = i == a_.size(), endB = j == b_.size();
        // A star on either side takes any run of the other text, the empty one included.
        if (!endA && a_[i] == '*')
            return Match(i + 1, j) || (!endB && Match(i, j + 1));
        if (!endB && b_[j] == '*')
            return Match(i, j + 1) || (!endA && Match(i + 1, j));
        if (endA || endB)
            return endA && endB;
        if (a_[i] != '?' && b_[j] != '?' && !SameLetter(a_[i], b_[j]))
            return false;
        return Match(i + 1, j + 1);
    }

    const String& a_;
    const String& b_;
    std::vector<int8_t> memo_;
};

} // namespace

bool WildcardMatch(const String& a, const String& b) { return Matcher(a, b).Match(0, 0); }

CFileFinder::~CFileFinder() { Close(); }

void CFileFinder::SetPattern(const String& pattern)
{
    Close();
    pattern_ = pattern;
}

void CFileFinder::SetFolder(const String& folder)
{
    folder_ = folder;
    if (!folder_.empty() && (folder_.back() == '/' || folder_.back() == '\\'))
        folder_.pop_back();
    finished_ = false;
}

void CFileFinder::Close()
{
    listing_.reset();
    ClosePack();
    nested_.reset();
    finished_ = false;
}

void CFileFinder::ClosePack()
{
    pack_.reset();
    packEntriesLeft_ = 0;
}

bool CFileFinder::FileExists(const String& name) { return Platform::FileOpen(PathToNative(name), "rb") != nullptr; }

int CFileFinder::Next(String& out)
{
    for (;;) {
        if (nested_) {
            if (nested_->Next(out) == 0)
                return 0;
            nested_.reset();
        }
        if (pack_ && NextPackMember(out))
            return 0;
        if (finished_)
            return 1;
        if (!listing_)
            listing_ = Platform::FolderOpen(PathToNative(folder_));
        Platform::FolderEntry entry;
        if (!listing_ || !Platform::FolderNext(listing_.get(), entry)) {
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
        if (listPacks_ && recurse_ && WildcardMatch(entry.name, "*.dat") && OpenPack(entry.name))
            continue;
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
    if (!pack_)
        return false;
    uint8_t header[kPackHeaderSize];
    int64_t fileSize = Platform::FileSize(pack_.get());
    if (fileSize < 0 || Platform::FileRead(pack_.get(), header, sizeof header) != sizeof header ||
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
        if (Platform::FileRead(pack_.get(), record, sizeof record) != sizeof record)
            break;
        if (!PackReadEntry(record, entry) || !WildcardMatch(entry.name, pattern_))
            continue;
        String full = prefix_ + entry.name;
        if (FileExists(full))
            continue;
        out = full;
        lastIsFolder_ = false;
        return true;
    }
    ClosePack();
    return false;
}
