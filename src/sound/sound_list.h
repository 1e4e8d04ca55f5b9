#pragma once
#include <cstdint>

#include "core/owning.h"
#include "sound/sound.h"
#include "ui/base/resource_list.h"

// A resource list whose entries are sounds, loaded by their entry names as they stand (the
// sound bank hands it a table of full paths).
class CSoundList : public CResourceList {
public:
    CSoundList() = default;
    ~CSoundList() override;

    // The entry's sound, loaded on first use; null for an index outside the list, and null once
    // when its load has just failed (later calls give the unloaded sound). No access hook.
    CSound* Get(int32_t index);

protected:
    void OnRelease(int32_t index) override;
    int OnLoad(int32_t index) override;
    void ResizeStorage() override;
    void ClearStorage() override;

private:
    OwnedPtrVector<CSound> sounds_;
};
