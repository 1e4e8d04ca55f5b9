#pragma once
#include <cstdint>
#include <vector>

#include "duel/rules/links/trigger_hooks.h"

// What the continuous-effect watchers were asked, in order, with the number of commands then
// queued, so that tests can check that an action raises the right events at the right moment.
// The rules fixtures install a Recorder; with none installed nothing is recorded.
namespace HookRecord {

enum class Hook : uint8_t {
    GraveyardWatchers, // a = side, b = count
    DiscardWatch1038,  // a = side, b = count
    DiscardWatch1142,  // a = side
    DrawWatch1305,     // a = side
    LifeGainWatch1434, // a = side
    PerTurnDamage,     // a = side
};

struct Call {
    Hook hook;
    uint32_t a;
    uint32_t b;
    uint32_t c;
    int queued; // commands in the queue when the call was made
    bool operator==(const Call&) const = default;
};

const std::vector<Call>& Calls();
void Clear();

// The watchers for one scope: every call appended to Calls(), which starts empty.
class Recorder final : public WatcherLink::IEffectWatchers {
public:
    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void NotifyGraveyardWatchers(int side, int count) override;
    void Card1038DiscardWatch(int side, int count) override;
    void Card1142DiscardWatch(int side) override;
    void Card1305DrawWatch(int side) override;
    void Card1434LifeGainWatch(int side) override;
    void ApplyPerTurnDamageCard(int side) override;
};

} // namespace HookRecord
