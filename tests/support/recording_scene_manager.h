#pragma once
#include <cstdint>
#include <vector>

#include "game/scene_manager.h"

// A scene manager that keeps the scenes asked for instead of making them.
class RecordingSceneManager final : public CSceneManager {
public:
    RecordingSceneManager() : CSceneManager(COwnerHolder<CSceneFactory>()) {}
    void PostChange(int32_t id) override { changes.push_back(id); }
    std::vector<int32_t> changes;
};
