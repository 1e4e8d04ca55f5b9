#include "ui/base/resource_list.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>

#include "fs/file_stream.h"
#include "ui/base/missing_files.h"
#include "ui/base/text_scan.h"

struct ParsedLayout {
    int result = 1; // 0, or 1 when the file cannot be read or a line is too long
    std::unique_ptr<String[]> names;
    std::unique_ptr<ResourceEntry[]> table; // ends with a null name
};

namespace {

// A layout line holds at most 254 bytes before its CR LF; the buffer adds one byte to tell a
// line of 255 from one that fits, and the terminating zero.
constexpr int kLineBuffer = 256;

// Lines are read as zero-terminated text, so a zero byte ends the line where it stands.
bool IsEntryLine(const char* line) { return line[0] != '\0' && !(line[0] == '/' && line[1] == '/'); }

// Names that are empty in the parsed table point here.
const char kEmptyName[] = "";

// The lines of a layout file that hold entries; -1 when a line is too long.
int32_t CountEntryLines(CFileStream& stream)
{
    char line[kLineBuffer];
    int32_t lines = 0;
    for (;;) {
        const int read = stream.ReadLine(line, kLineBuffer);
        if (read == 2)
            return -1;
        if (read != 0)
            return lines;
        if (IsEntryLine(line))
            ++lines;
    }
}

std::shared_ptr<const ParsedLayout> ParseLayoutFile(const String& path)
{
    auto parsed = std::make_shared<ParsedLayout>();
    CFileStream stream;
    if (stream.Load(path) != 0)
        return parsed;
    const int32_t lines = CountEntryLines(stream);
    if (lines < 0)
        return parsed;

    auto names = std::make_unique<String[]>(static_cast<std::size_t>(lines));
    auto table = std::make_unique<ResourceEntry[]>(static_cast<std::size_t>(lines) + 1);
    stream.Rewind();
    char line[kLineBuffer];
    int32_t row = 0;
    while (row < lines && stream.ReadLine(line, kLineBuffer) == 0) {
        if (!IsEntryLine(line))
            continue;
        const char* cursor = line;
        names[row] = TextScan::ReadToken(cursor);
        int32_t level = 0;
        if (TextScan::ParseInt(cursor, level) != 0)
            level = 0;
        table[row] = {names[row].empty() ? kEmptyName : names[row].c_str(), level};
        ++row;
    }
    for (; row <= lines; ++row)
        table[row] = {nullptr, 0};
    parsed->result = 0;
    parsed->names = std::move(names);
    parsed->table = std::move(table);
    return parsed;
}

// The layout files kept while a scope is open, by name. Lists may be loaded off the main
// thread.
struct KeptLayouts {
    std::mutex guard;
    int scopes = 0;
    std::map<String, std::shared_ptr<const ParsedLayout>> files;
};

KeptLayouts& Kept()
{
    static KeptLayouts kept;
    return kept;
}

// A memory pseudo-file is named by its block's address, which a later block may take over.
bool IsKeepable(const String& path) { return !path.empty() && path[0] != '!'; }

std::shared_ptr<const ParsedLayout> FindKept(const String& path)
{
    KeptLayouts& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.guard);
    if (kept.scopes == 0)
        return nullptr;
    const auto it = kept.files.find(path);
    return it == kept.files.end() ? nullptr : it->second;
}

void KeepIfOpen(const String& path, const std::shared_ptr<const ParsedLayout>& parsed)
{
    KeptLayouts& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.guard);
    if (kept.scopes > 0 && IsKeepable(path))
        kept.files.emplace(path, parsed);
}

// The file's parsed table, read now unless a scope keeps it already.
std::shared_ptr<const ParsedLayout> ReadLayoutFile(const String& path)
{
    if (std::shared_ptr<const ParsedLayout> parsed = FindKept(path))
        return parsed;
    std::shared_ptr<const ParsedLayout> parsed = ParseLayoutFile(path);
    KeepIfOpen(path, parsed);
    return parsed;
}

} // namespace

namespace LayoutFiles {

Scope::Scope()
{
    const std::lock_guard<std::mutex> lock(Kept().guard);
    ++Kept().scopes;
}

Scope::~Scope()
{
    const std::lock_guard<std::mutex> lock(Kept().guard);
    if (--Kept().scopes == 0)
        Kept().files.clear();
}

} // namespace LayoutFiles

CResourceList::CResourceList() { hook_.Init(new CDefaultAccessHook, true); }

CResourceList::~CResourceList() = default;

int CResourceList::LoadFromData(CResourceList& list, const String& name) { return list.Load("data/J/" + name); }

int CResourceList::Load(const String& path)
{
    if (!IsReloadable() && HasEntries())
        return 0;
    const int result = ReadListFile(path);
    if (result != 0)
        ReportMissing(path, ScreenOf(path));
    return result;
}

String CResourceList::ScreenOf(const String& listPath)
{
    String folder = listPath;
    PathRemoveLastComponent(folder);
    return "the screen whose lists lie in \"" + folder + "\"";
}

void CResourceList::ReportMissing(const String& file, const String& askedBy) { MissingFiles::Report(file, askedBy); }

String CResourceList::AskedByList() const
{
    return listPath_.empty() ? String("a built-in entry table") : "the list \"" + listPath_ + "\"";
}

int CResourceList::ReadListFile(const String& path)
{
    std::shared_ptr<const ParsedLayout> parsed = ReadLayoutFile(path);
    if (parsed->result != 0)
        return parsed->result;
    // The old table stays alive until the entries it named have been released.
    SetEntries(parsed->table.get());
    parsed_ = std::move(parsed);
    listPath_ = path;
    return 0;
}

int CResourceList::SetEntries(const ResourceEntry* table)
{
    if (!IsReloadable() && HasEntries())
        return 0;
    int32_t n = 0;
    while (table && table[n].name && table[n].name[0] != '\0' && n < INT32_MAX)
        ++n;
    Resize(n);
    entries_ = table;
    for (int32_t i = 0; i < count_; ++i) {
        level_[i] = table[i].level;
        age_[i] = 0;
    }
    return 0;
}

void CResourceList::Resize(int32_t n)
{
    ClearStorage();
    loaded_.reset();
    level_.reset();
    age_.reset();
    count_ = std::max(n, 0);
    if (count_ > 0) {
        const auto size = static_cast<std::size_t>(count_);
        loaded_ = std::make_unique<uint8_t[]>(size);
        level_ = std::make_unique<int32_t[]>(size);
        age_ = std::make_unique<int32_t[]>(size);
        ResizeStorage();
    }
}

int CResourceList::Acquire(int32_t index, int32_t level)
{
    if (!IsValidIndex(index))
        return 1;
    if (level != -1) {
        level_[index] = level;
        age_[index] = 0;
    }
    if (loaded_[index])
        return 0;
    loaded_[index] = 1;
    return OnLoad(index);
}

void CResourceList::Release(int32_t index)
{
    if (!IsValidIndex(index) || !loaded_[index])
        return;
    loaded_[index] = 0;
    age_[index] = 0;
    OnRelease(index);
}

void CResourceList::ReleaseRangeUpTo(int32_t first, int32_t end, int32_t level)
{
    // Bounds are taken again each turn: a derived OnRelease may resize the list.
    for (int32_t i = std::max(first, 0); i < end && i < count_; ++i)
        if (level_[i] <= level)
            Release(i);
}

void CResourceList::ReleaseAllUpTo(int32_t level) { ReleaseRangeUpTo(0, count_, level); }

void CResourceList::ReleaseRangeIdle(int32_t first, int32_t end, int32_t age)
{
    for (int32_t i = std::max(first, 0); i < end && i < count_; ++i)
        if (age_[i] >= age)
            Release(i);
}

void CResourceList::ReleaseAllIdle(int32_t age) { ReleaseRangeIdle(0, count_, age); }

void CResourceList::Tick()
{
    // An entry idle for years stays the oldest rather than turning young.
    for (int32_t i = 0; i < count_; ++i)
        if (age_[i] < INT32_MAX)
            ++age_[i];
}

void CResourceList::SetAccessHook(const COwnerHolder<CResourceAccessHook>& hook)
{
    hook_.Assign(hook);
    hookGiven_ = 1;
}
