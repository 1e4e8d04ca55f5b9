#include "save/startup_files.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_folder.h"
#include "save/save_data.h"

namespace {

StartupReporter g_reporter;

String FolderOf(const String& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == String::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

String NameOf(const String& native)
{
    const std::size_t slash = native.rfind('/');
    return slash == String::npos ? native : native.substr(slash + 1);
}

// What the folder lists under exactly this name (the path's letter case already resolved):
// missing, a folder, or a file (Readable, not yet tried). A folder that cannot be listed may
// still let a file in it be opened: such a file counts as there.
FileCondition ListedCondition(const String& native)
{
    Platform::FolderListingHandle listing = Platform::FolderOpen(FolderOf(native));
    if (!listing)
        return Platform::FileOpen(native, "rb") ? FileCondition::Readable : FileCondition::Missing;
    const String name = NameOf(native);
    Platform::FolderEntry entry;
    while (Platform::FolderNext(listing.get(), entry))
        if (entry.name == name)
            return entry.isFolder ? FileCondition::Folder : FileCondition::Readable;
    return FileCondition::Missing;
}

// The native path a logical name stands for, its letter case resolved against the disk.
String NativeOf(const String& name) { return Platform::ResolvePath(PathToNative(LoadPathOf(name))); }

String BadCopyName(const String& native, int number)
{
    return number == 1 ? native + ".bad" : native + ".bad." + std::to_string(number);
}

} // namespace

FileCondition ProbeFile(const String& name)
{
    const String native = NativeOf(name);
    const FileCondition listed = ListedCondition(native);
    if (listed != FileCondition::Readable)
        return listed;
    return Platform::FileOpen(native, "rb") ? FileCondition::Readable : FileCondition::Unreadable;
}

void SetStartupReporter(StartupReporter reporter) { g_reporter = std::move(reporter); }

void ReportFile(const String& name, const String& why)
{
    const String line = PathToNative(LoadPathOf(name)) + ": " + why;
    if (g_reporter)
        g_reporter(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

const char* LeftAloneReason(FileCondition condition)
{
    return condition == FileCondition::Folder ? "a folder stands where the file should be; left as it is"
                                              : "the file cannot be read; left as it is for this run";
}

const char* WriteFailureReason(int saveResult)
{
    switch (saveResult) {
    case 1: return "not saved: no file can be created in its folder; the old file is kept";
    case 3: return "not saved: closing the new file failed; the old file is kept";
    default: return "not saved: writing it failed (a full disk?); the old file is kept";
    }
}

bool FileHolds(const String& native, const std::vector<uint8_t>& bytes)
{
    Platform::FileHandle file = Platform::FileOpen(native, "rb");
    if (!file || Platform::FileSize(file.get()) != static_cast<int64_t>(bytes.size()))
        return false;
    std::vector<uint8_t> read(bytes.size());
    return Platform::FileRead(file.get(), read.data(), read.size()) == read.size() && read == bytes;
}

bool RestoreBadCopy(const String& name, const String& keptAs)
{
    return keptAs.empty() || Platform::FileRename(keptAs, NativeOf(name));
}

bool KeepAsBadCopy(const String& name, String* keptAs, const BadCopyFilter& mayGo)
{
    if (keptAs)
        keptAs->clear();
    const String native = NativeOf(name);
    const FileCondition condition = ListedCondition(native);
    if (condition == FileCondition::Missing)
        return true;
    if (condition == FileCondition::Folder)
        return false;
    // The copies in the order they were made: the next one goes after the newest, never into
    // a gap an older one left.
    std::vector<int> taken;
    for (int n = 1; n <= kBadCopiesKept; ++n)
        if (ListedCondition(BadCopyName(native, n)) != FileCondition::Missing)
            taken.push_back(n);
    int next = taken.empty() ? 1 : taken.back() + 1;
    if (next > kBadCopiesKept) {
        const auto victim =
            std::find_if(taken.begin(), taken.end(), [&](int n) { return !mayGo || mayGo(BadCopyName(native, n)); });
        if (victim == taken.end() || !Platform::FileDelete(BadCopyName(native, *victim)))
            return false;
        taken.erase(victim);
        next = 1;
        for (std::size_t i = 0; i < taken.size(); ++i, ++next)
            if (taken[i] != next && !Platform::FileRename(BadCopyName(native, taken[i]), BadCopyName(native, next)))
                return false;
    }
    const String copy = BadCopyName(native, next);
    if (!Platform::FileRename(native, copy))
        return false;
    if (keptAs)
        *keptAs = copy;
    return true;
}
