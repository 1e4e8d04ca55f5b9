#pragma once
#include <string>

#include "sound/sound_bank.h"
#include "ui/sound_list.h"

namespace TestSupport {

// Opens the sound bank on a voice folder as the game does: its rows in the toolkit's sound list.
inline bool OpenSoundBank(const std::string& folder)
{
    SoundBank::SetRowsMaker(&CSoundListRows::Make);
    return SoundBank::Init(folder.c_str());
}

} // namespace TestSupport
