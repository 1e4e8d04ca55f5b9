#pragma once
#include <cstdint>
#include <map>
#include <string>

// A voice folder as the sound bank opens it: "Internal/" with a WAVE file for every effect and
// voice row, "Stream/" with the music pieces asked for. Rows default to a short tone whose length
// tells them apart; tests replace or leave out single files.
namespace TestSupport {

struct VoiceFolderSpec {
    uint32_t rate = 44100; // the headless device's rate, so output samples match the sources
    // Internal rows by file name: bytes to write instead of the default tone; an empty string
    // leaves the file out.
    std::map<std::string, std::string> internalFiles;
    // Music files by name ("m_menu.wav" and the like) and their bytes.
    std::map<std::string, std::string> streamFiles;
};

// The file name of internal row n (0..109), as the game ships the table: the tests' own copy.
std::string InternalName(int row);
// The default file of internal row n: a 16-bit stereo tone of (n + 1) x 10 ms.
std::string DefaultInternalWave(int row, uint32_t rate = 44100);
// 16-bit stereo PCM whose every sample is known: frame i holds Ramp(i) left and -Ramp(i) right.
int16_t Ramp(uint32_t frame);
std::string RampWave(uint32_t rate, uint32_t frames);

// Writes the folder under root (root/Internal/..., root/Stream/...).
void WriteVoiceFolder(const std::string& root, const VoiceFolderSpec& spec);

} // namespace TestSupport
