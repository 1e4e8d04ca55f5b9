#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound.h"

// A wave format block as a file or a codec states it: the common fields and the whole block
// (at least the 18 bytes of the common fields, little-endian), whose bytes after those fields
// are the codec's own.
struct AudioFormat {
    static constexpr std::size_t kHeaderBytes = 18;

    Platform::WaveFormat wave;
    std::vector<uint8_t> block;

    // Reads the common fields from a block, padding it with zeros to 18 bytes first.
    static AudioFormat FromBlock(std::vector<uint8_t> block);
    // The codec's bytes: those after the common fields, as many as cbSize says and the block holds.
    std::vector<uint8_t> Extra() const;
};

inline constexpr uint16_t kWaveFormatMsAdpcm = 0x0002;
inline constexpr uint16_t kWaveFormatALaw = 0x0006;
inline constexpr uint16_t kWaveFormatMuLaw = 0x0007;
inline constexpr uint16_t kWaveFormatImaAdpcm = 0x0011;
inline constexpr uint16_t kWaveFormatMpeg = 0x0050;
inline constexpr uint16_t kWaveFormatMpegLayer3 = 0x0055;
