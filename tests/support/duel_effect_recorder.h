#pragma once
#include <cstdint>
#include <vector>

#include "screens/duel/duel_effect_link.h"

namespace TestSupport {

// Stands in for the duel scene's effects: records every effect the board asks for, installed
// for the life of the object.
class RecordingEffectStarter final : public IDuelEffectStarter {
public:
    struct Exclusion {
        int32_t card;
        uint16_t location;
    };

    RecordingEffectStarter() : previous_(DuelEffectLink::Get()) { DuelEffectLink::Set(this); }
    ~RecordingEffectStarter() override { DuelEffectLink::Set(previous_); }
    RecordingEffectStarter(const RecordingEffectStarter&) = delete;
    RecordingEffectStarter& operator=(const RecordingEffectStarter&) = delete;

    void StartExclusion(int32_t card, uint16_t location) override { exclusions.push_back({card, location}); }

    std::vector<Exclusion> exclusions;

private:
    IDuelEffectStarter* previous_;
};

} // namespace TestSupport
