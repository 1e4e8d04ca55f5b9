#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/owning.h"
#include "sound/sound.h"
#include "sound/sound_rows.h"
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

// The sound bank's rows kept in a sound list: the bank's table of paths becomes the list's
// entries.
class CSoundListRows final : public CSoundRows {
public:
    // The maker the shell installs into the sound bank.
    static std::unique_ptr<CSoundRows> Make();

    void SetRows(const std::vector<std::string>& paths, int32_t level) override;
    int LoadRow(int32_t row) override { return list_.Acquire(row, -1); }
    CSound* Row(int32_t row) override { return list_.Get(row); }
    void ReleaseRows() override;

private:
    std::vector<std::string> paths_;
    std::vector<ResourceEntry> entries_;
    CSoundList list_;
};
