#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/base/resource_list.h"

namespace TestSupport {

// A resource list whose resources are nothing: it records which entries it was asked to load
// and release, and answers each load with the result set for that entry name (0 otherwise).
class RecordingResourceList : public CResourceList {
public:
    struct Call {
        char kind; // 'L' load, 'R' release
        int32_t index;
        std::string name;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;
    std::string failingName; // OnLoad of an entry of this name answers 2
    int storageResizes = 0;
    int storageClears = 0;

    // Every table handed to SetEntries, as rows up to its terminating null name.
    std::vector<std::vector<std::pair<std::string, int32_t>>> tables;

    int SetEntries(const ResourceEntry* table) override
    {
        auto& rows = tables.emplace_back();
        for (int i = 0; table && table[i].name; ++i)
            rows.emplace_back(table[i].name, table[i].level);
        return CResourceList::SetEntries(table);
    }
    using CResourceList::EntryName;

    ~RecordingResourceList() override { ReleaseAllUpTo(0x7fffffff); }

    int Loads(int32_t index) const { return Count('L', index); }
    int Releases(int32_t index) const { return Count('R', index); }

protected:
    void OnRelease(int32_t index) override { calls.push_back({'R', index, EntryName(index)}); }
    int OnLoad(int32_t index) override
    {
        calls.push_back({'L', index, EntryName(index)});
        return !failingName.empty() && failingName == EntryName(index) ? 2 : 0;
    }
    void ResizeStorage() override { ++storageResizes; }
    void ClearStorage() override
    {
        ReleaseAllUpTo(0x7fffffff);
        ++storageClears;
    }

private:
    int Count(char kind, int32_t index) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.kind == kind && c.index == index;
        return n;
    }
};

} // namespace TestSupport
