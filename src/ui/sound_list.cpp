#include "ui/sound_list.h"

#include <climits>

CSoundList::~CSoundList()
{
    ReleaseAllUpTo(INT32_MAX);
    sounds_.Clear();
}

CSound* CSoundList::Get(int32_t index)
{
    if (!IsValidIndex(index))
        return nullptr;
    if (Acquire(index, -1) != 0)
        return nullptr;
    ResetAge(index);
    return sounds_[static_cast<std::size_t>(index)].Get();
}

void CSoundList::OnRelease(int32_t index) { sounds_[static_cast<std::size_t>(index)] = {}; }

int CSoundList::OnLoad(int32_t index)
{
    auto* sound = new CSound;
    sounds_[static_cast<std::size_t>(index)] = OwningPair<CSound>(sound, true);
    return sound->Load(EntryName(index));
}

void CSoundList::ResizeStorage() { sounds_.resize(static_cast<std::size_t>(GetCount())); }

void CSoundList::ClearStorage()
{
    ReleaseAllUpTo(INT32_MAX);
    sounds_.Clear();
}

std::unique_ptr<CSoundRows> CSoundListRows::Make() { return std::make_unique<CSoundListRows>(); }

void CSoundListRows::SetRows(const std::vector<std::string>& paths, int32_t level)
{
    paths_ = paths;
    entries_.clear();
    for (const std::string& path : paths_)
        entries_.push_back({path.c_str(), level});
    entries_.push_back({nullptr, 0});
    list_.SetEntries(entries_.data());
}

void CSoundListRows::ReleaseRows() { list_.ReleaseAllUpTo(INT32_MAX); }
