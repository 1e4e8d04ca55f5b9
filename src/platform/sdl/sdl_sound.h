#pragma once

// The sound device that plays: our mixer feeding one SDL audio stream.
namespace Platform {

// Makes OpenSoundDevice open SDL audio from now on.
void InstallSdlSoundDevice();

} // namespace Platform
