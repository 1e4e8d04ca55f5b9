#pragma once
#include <cstdint>
#include <memory>

#include "sound/audio_format.h"

// Our stand-in for the system's audio compression manager: compressed WAVE data (MS and IMA
// ADPCM, A-law, mu-law, through libavcodec) and MPEG audio (through libmpg123) to 16-bit PCM.
namespace Acm {

// The PCM format a source converts to: tag 1, the source's channels and rate, 16 bits.
// 0, or 1 when no codec takes the source.
int FormatSuggest(const AudioFormat& source, Platform::WaveFormat& pcm);

class CStream {
public:
    virtual ~CStream() = default;
    // PCM bytes that `sourceBytes` source bytes convert to, in whole codec blocks (rounded up).
    virtual uint32_t SizeForSource(uint32_t sourceBytes) const = 0;
    // Source bytes that make `pcmBytes` PCM bytes, in whole codec blocks (rounded up).
    virtual uint32_t SizeForDestination(uint32_t pcmBytes) const = 0;
    // Converts as much as fits into `out`; source bytes are taken while the output is not full
    // and kept inside until a whole block has arrived. sourceUsed < sourceBytes only when the
    // output filled first: the rest goes back to the caller's source.
    virtual void Convert(const uint8_t* source, uint32_t sourceBytes, uint32_t& sourceUsed, uint8_t* out,
                         uint32_t outBytes, uint32_t& outUsed) = 0;
    // Forgets buffered input and output, for a jump in the source.
    virtual void Reset() = 0;
};

// 0 and the stream, or 1 when the conversion is not possible.
int StreamOpen(const AudioFormat& source, const Platform::WaveFormat& pcm, std::unique_ptr<CStream>& out);

} // namespace Acm
