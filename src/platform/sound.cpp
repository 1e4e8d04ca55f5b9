#include "platform/sound.h"

#include "platform/headless/headless_sound.h"

#include <mutex>

namespace Platform {

namespace {

std::mutex g_openerLock;
SoundDeviceOpener g_opener;

} // namespace

void InstallSoundDeviceOpener(SoundDeviceOpener opener)
{
    std::lock_guard guard(g_openerLock);
    g_opener = std::move(opener);
}

int OpenSoundDevice(std::unique_ptr<CSoundDevice>& out)
{
    SoundDeviceOpener opener;
    {
        std::lock_guard guard(g_openerLock);
        opener = g_opener;
    }
    return opener ? opener(out) : OpenHeadlessSoundDevice(out);
}

} // namespace Platform
