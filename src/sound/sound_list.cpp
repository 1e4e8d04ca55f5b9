#include "sound/sound_list.h"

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
