#include "save/save_hooks.h"

#include <chrono>

namespace SaveHooks {

namespace {

// Fixed until the game root gives its own value.
Identity g_identity = {'T', 'I', 'D', 'E', 'M', 'R', 'C', 'H'};
std::function<int()> g_lanIsHost;
PlayFunction g_play;
std::function<uint32_t()> g_clock;

} // namespace

const Identity& GetIdentity() { return g_identity; }
void SetIdentity(const Identity& identity) { g_identity = identity; }

int EditionIndex() { return 2; }
int EditionRecordVersion() { return (EditionIndex() + 11) * 100; }

int LanIsHost() { return g_lanIsHost ? g_lanIsHost() : 0; }
void SetLanIsHost(std::function<int()> query) { g_lanIsHost = std::move(query); }

void SetSoundPlay(PlayFunction play) { g_play = std::move(play); }
void PlaySound(uint32_t cue, int arg)
{
    if (g_play)
        g_play(cue, arg);
}

uint32_t CalendarSeconds()
{
    if (g_clock)
        return g_clock();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}
void SetCalendarClock(std::function<uint32_t()> clock) { g_clock = std::move(clock); }

} // namespace SaveHooks
