#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSound;

// The rows of the sound bank's effects and voice lines: one sound per file, loaded when asked
// and owned by the rows. The UI toolkit's sound list provides them, so that sound itself never
// reaches into the toolkit; the shell installs its maker before opening the bank.
class CSoundRows {
public:
    virtual ~CSoundRows() = default;
    // One row per path, each at the given release level.
    virtual void SetRows(const std::vector<std::string>& paths, int32_t level) = 0;
    // Loads the row unless it is loaded: 0, or the load's result.
    virtual int LoadRow(int32_t row) = 0;
    // The row's sound; null outside the rows and once after a failed load.
    virtual CSound* Row(int32_t row) = 0;
    // Releases every loaded row.
    virtual void ReleaseRows() = 0;
};

using SoundRowsMaker = std::unique_ptr<CSoundRows> (*)();
