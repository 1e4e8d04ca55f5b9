#include "support/voice_folder.h"

#include "support/sound_writers.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace TestSupport {

std::string InternalName(int row)
{
    static const char* const kNamed[] = {"cursor.wav",
                                         "decide.wav",
                                         "return.wav",
                                         "unable.wav",
                                         "start.wav",
                                         "turn_change.wav",
                                         "attack.wav",
                                         "card_attacked_brake.wav",
                                         "card_normal_brake.wav",
                                         "damage.wav",
                                         "equip.wav",
                                         "tarnveil.wav",
                                         "ikenie.wav",
                                         "magic_active.wav",
                                         "reborn.wav",
                                         "card_move.wav",
                                         "card_open.wav",
                                         "battle_turn.wav",
                                         "scene_change.wav",
                                         "ombrix_a1.wav",
                                         "ombrix_a2.wav",
                                         "ombrix_a3.wav",
                                         "ombrix_a4.wav",
                                         "ombrix_a5.wav",
                                         "ombrix_b.wav",
                                         "ombrix_c.wav",
                                         "ombrix_d.wav",
                                         "ombrix_e.wav",
                                         "dice.wav",
                                         "coin.wav",
                                         "chain.wav",
                                         "life_up.wav",
                                         "fusion1.wav",
                                         "fusion2.wav",
                                         "quelth.wav",
                                         "quelth_all.wav",
                                         "ignore.wav"};
    constexpr int kNamedRows = static_cast<int>(sizeof kNamed / sizeof kNamed[0]);
    if (row < kNamedRows)
        return kNamed[row];
    const int line = row == 109 ? 74 : row - 36;
    char name[32];
    std::snprintf(name, sizeof name, "Dunri_%02d.wav", line);
    return name;
}

std::string DefaultInternalWave(int row, uint32_t rate)
{
    // Made once a program: every game folder a test writes holds all 110, five megabytes.
    static std::mutex guard;
    static std::map<std::pair<int, uint32_t>, std::string> made;
    const std::lock_guard<std::mutex> lock(guard);
    auto [at, fresh] = made.try_emplace({row, rate});
    if (fresh)
        at->second = ToneWave(16, 2, rate, 440, 0.25, rate / 100 * static_cast<uint32_t>(row + 1));
    return at->second;
}

int16_t Ramp(uint32_t frame) { return static_cast<int16_t>(static_cast<int32_t>(frame * 7 % 30000) - 15000); }

std::string RampWave(uint32_t rate, uint32_t frames)
{
    std::string pcm;
    pcm.reserve(size_t{frames} * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const int16_t left = Ramp(i);
        const int16_t right = static_cast<int16_t>(-left);
        for (int16_t v : {left, right}) {
            pcm.push_back(static_cast<char>(v & 0xFF));
            pcm.push_back(static_cast<char>((v >> 8) & 0xFF));
        }
    }
    return PcmWave(16, 2, rate, pcm);
}

void WriteVoiceFolder(const std::string& root, const VoiceFolderSpec& spec)
{
    for (int row = 0; row < 110; ++row) {
        const std::string name = InternalName(row);
        const auto replaced = spec.internalFiles.find(name);
        if (replaced == spec.internalFiles.end())
            WriteFile(root + "/Internal/" + name, DefaultInternalWave(row, spec.rate));
        else if (!replaced->second.empty())
            WriteFile(root + "/Internal/" + name, replaced->second);
    }
    for (const auto& [name, bytes] : spec.streamFiles)
        WriteFile(root + "/Stream/" + name, bytes);
}

} // namespace TestSupport
