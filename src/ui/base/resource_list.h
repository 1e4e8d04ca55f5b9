#pragma once
#include <cstdint>
#include <memory>

#include "core/owner_holder.h"
#include "fs/path.h"

// One row of an entry table; a row whose name is null or empty ends the table.
struct ResourceEntry {
    const char* name;
    int32_t level;
};

// Asked before a list hands out an entry; it may send the caller to another entry.
class CResourceAccessHook {
public:
    virtual void OnAccess(int32_t* index) = 0;
    virtual ~CResourceAccessHook() = default;
};

// The hook every list starts with: it leaves the index alone.
class CDefaultAccessHook final : public CResourceAccessHook {
public:
    void OnAccess(int32_t*) override {}
};

// A layout file's parsed table, shared by the lists that read the file while a
// `LayoutFiles::Scope` is open.
struct ParsedLayout;

// Layout files read while a screen runs. While at least one scope is open, each file is read
// and parsed once: the lists that load it again share its table, and a file that could not be
// read answers so again without being looked for. Everything kept goes with the last scope (a
// list keeps its own table for as long as it uses it).
namespace LayoutFiles {

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace LayoutFiles

// A table of named resources, each loaded on first use and released by level or by idle age.
// What a resource is comes from the derived lists (pictures, sounds). Indices outside the
// table are ignored: getters give nothing, Acquire answers 1, releases do nothing.
class CResourceList {
public:
    CResourceList();
    CResourceList(const CResourceList&) = delete;
    CResourceList& operator=(const CResourceList&) = delete;

    // Reads a layout file (one "name [level]" per line, "//" comments); 0, or 1 when the
    // file cannot be read or a line is longer than 254 bytes, the list then unchanged.
    virtual int Load(const String& path);
    // Takes the caller's table, which must outlive the list or the next table; 0.
    virtual int SetEntries(const ResourceEntry* table);
    // Loads the entry unless it is loaded; a level other than -1 becomes its level and makes
    // it young again. A load that fails still marks the entry loaded, so it is not retried
    // until released. 0, or the load's result.
    virtual int Acquire(int32_t index, int32_t level);
    virtual void Release(int32_t index);
    // Releases the entries in [first, end) (all) whose level is at most `level`.
    virtual void ReleaseRangeUpTo(int32_t first, int32_t end, int32_t level);
    virtual void ReleaseAllUpTo(int32_t level);
    // Releases the entries in [first, end) (all) that have been idle for at least `age` ticks.
    virtual void ReleaseRangeIdle(int32_t first, int32_t end, int32_t age);
    virtual void ReleaseAllIdle(int32_t age);
    // One tick older, every entry.
    virtual void Tick();
    virtual int GetCount() { return count_; }
    // The entry's level number; 0 for an index outside the list.
    int32_t GetLevel(int32_t index) const { return IsValidIndex(index) ? level_[index] : 0; }
    // The list leaves its old hook (deleted by its last holder) and shares the given one.
    virtual void SetAccessHook(const COwnerHolder<CResourceAccessHook>& hook);
    virtual COwnerHolder<CResourceAccessHook> GetAccessHook() { return hook_; }
    // A list that is not reloadable keeps its first entries: Load and SetEntries do nothing.
    virtual void SetReloadable(bool flag) { reloadable_ = flag ? 1 : 0; }
    virtual ~CResourceList();
    // Releases everything, then makes n fresh entries, none loaded.
    virtual void Resize(int32_t n);

    // Loads "data/J/" + name into the list.
    static int LoadFromData(CResourceList& list, const String& name);

protected:
    // Reads a layout file as Load does, without naming a file it cannot read.
    int ReadListFile(const String& path);
    // Names a list or picture that cannot be opened, once (see missing_files.h).
    static void ReportMissing(const String& file, const String& askedBy);
    // Who asks for a list file: the screen, known by the folder of its lists.
    static String ScreenOf(const String& listPath);
    // Who asks for an entry's file: the list file read last.
    String AskedByList() const;

    virtual void OnRelease(int32_t index) = 0;
    virtual int OnLoad(int32_t index) = 0;
    // The derived per-entry storage: count empty slots; everything released and freed.
    virtual void ResizeStorage() = 0;
    virtual void ClearStorage() = 0;

    bool IsValidIndex(int32_t index) const { return index >= 0 && index < count_; }
    bool IsLoaded(int32_t index) const { return loaded_[index] != 0; }
    bool IsReloadable() const { return reloadable_ != 0; }
    bool HasEntries() const { return count_ != 0; }
    const char* EntryName(int32_t index) const { return entries_[index].name; }
    void ResetAge(int32_t index) { age_[index] = 0; }
    // Lets the hook rewrite the index an entry is asked for by.
    void NotifyAccess(int32_t& index)
    {
        if (hookGiven_ && hook_)
            hook_->OnAccess(&index);
    }

private:
    int32_t count_ = 0;
    const ResourceEntry* entries_ = nullptr;
    std::unique_ptr<uint8_t[]> loaded_;
    std::unique_ptr<int32_t[]> level_;
    std::unique_ptr<int32_t[]> age_;
    std::shared_ptr<const ParsedLayout> parsed_;
    String listPath_; // the layout file read last, empty for a caller's table
    uint8_t reloadable_ = 1;
    // Set once the list shares a hook given to it; until then its own hook does nothing and
    // need not be asked.
    uint8_t hookGiven_ = 0;
    COwnerHolder<CResourceAccessHook> hook_;
};
