#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound.h"
#include "sound/sound_rows.h"

namespace TestSupport {

// The sound bank's rows for the bank's own tests, which link no UI toolkit: one sound per path,
// loaded when asked.
class CSoundRowsStandIn final : public CSoundRows {
public:
    static std::unique_ptr<CSoundRows> Make() { return std::make_unique<CSoundRowsStandIn>(); }

    void SetRows(const std::vector<std::string>& paths, int32_t) override
    {
        paths_ = paths;
        ReleaseRows();
    }
    int LoadRow(int32_t row) override
    {
        if (!Valid(row))
            return 1;
        std::unique_ptr<CSound>& sound = sounds_[static_cast<std::size_t>(row)];
        if (sound)
            return 0;
        sound = std::make_unique<CSound>();
        return sound->Load(paths_[static_cast<std::size_t>(row)].c_str());
    }
    CSound* Row(int32_t row) override { return Valid(row) ? sounds_[static_cast<std::size_t>(row)].get() : nullptr; }
    void ReleaseRows() override
    {
        sounds_.clear();
        sounds_.resize(paths_.size());
    }

private:
    bool Valid(int32_t row) const { return row >= 0 && static_cast<std::size_t>(row) < paths_.size(); }

    std::vector<std::string> paths_;
    std::vector<std::unique_ptr<CSound>> sounds_;
};

} // namespace TestSupport
