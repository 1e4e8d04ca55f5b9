#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sound files for the sound tests: RIFF WAVE files of any shape (PCM, IMA and MS ADPCM, A-law
// and mu-law data, extra and damaged chunks) and MPEG audio files of real Layer III frames encoded with
// libmp3lame, with the ID3 tags players meet.
namespace Writers {

// Interleaved 16-bit samples of a sine tone: `level` of full scale (0..1).
std::vector<int16_t> ToneSamples(uint32_t rate, uint16_t channels, double hz, double level, uint32_t frames);
// The same tone as PCM bytes of 8 (unsigned) or 16 (signed, little-endian) bits.
std::string PcmBytes(const std::vector<int16_t>& samples, uint16_t bits);

struct WaveChunk {
    std::string id;   // four characters
    std::string body; // followed by a pad byte when odd
    // A size field other than the body's length, for damaged files.
    int64_t statedSize = -1;
};

// "RIFF", the size of what follows, "WAVE" and the chunks in order.
std::string RiffWave(const std::vector<WaveChunk>& chunks);
// A "fmt " body: the 16 common bytes, then cbSize and the extra bytes unless `withCbSize` is false.
std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t avgBytesPerSec, uint16_t blockAlign,
                    uint16_t bits, const std::string& extra = {}, bool withCbSize = true);
// A plain PCM file: "fmt " (16 bytes, as most writers make it) then "data".
std::string PcmWave(uint16_t bits, uint16_t channels, uint32_t rate, const std::string& pcm);
// A PCM file of a tone.
std::string ToneWave(uint16_t bits, uint16_t channels, uint32_t rate, double hz, double level, uint32_t frames);
// IMA ADPCM (tag 0x11) of the samples, in blocks of `blockAlign` bytes.
std::string ImaAdpcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                         uint16_t blockAlign = 512);
// Frames per channel in one such block.
uint32_t ImaAdpcmBlockFrames(uint16_t channels, uint16_t blockAlign = 512);
// The samples a decoder makes of ImaAdpcmWave's data: every block whole, so the last one ends
// in what its silent filling decodes to.
std::vector<int16_t> ImaAdpcmDecoded(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign = 512);
// MS ADPCM (tag 2) of the samples, in blocks of `blockAlign` bytes; each block and channel
// takes whichever of the seven standard predictors follows the samples most closely.
std::string MsAdpcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                        uint16_t blockAlign = 512);
// Frames per channel in one such block.
uint32_t MsAdpcmBlockFrames(uint16_t channels, uint16_t blockAlign = 512);
// The samples a decoder makes of MsAdpcmWave's data, every block whole (as ImaAdpcmDecoded).
std::vector<int16_t> MsAdpcmDecoded(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign = 512);
// G.711 mu-law (tag 7) and A-law (tag 6) of the samples, and the samples a decoder makes of them.
std::string MuLawWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);
std::vector<int16_t> MuLawDecoded(const std::vector<int16_t>& samples);
std::string ALawWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);
std::vector<int16_t> ALawDecoded(const std::vector<int16_t>& samples);

struct Mp3Spec {
    uint32_t rate = 44100; // 32000..48000: MPEG-1; 16000..24000: MPEG-2
    uint16_t channels = 2;
    uint32_t kbps = 128;
    double hz = 1000;
    double level = 0.5;
    uint32_t frames = 44100; // samples per channel
    int id3v2Version = 0;    // 0 none, else 3 or 4
    bool id3v2Footer = false;
    uint32_t id3v2Body = 100; // bytes of the tag after its header
    bool id3v1 = false;
    std::vector<int16_t> samples; // when not empty: encoded instead of the tone (interleaved)
};

// Layer III frames of interleaved samples, constant bitrate, no tags and no header frame;
// empty when the encoder refuses the shape. The bytes stay the same for one encoder version.
std::string Mp3Frames(const std::vector<int16_t>& samples, uint32_t rate, uint16_t channels, uint32_t kbps);
// The encoder library's version.
std::string Mp3EncoderVersion();
// Layer III frames of the tone (or the samples), with the tags asked for; empty when the
// encoder refuses the description (as Mp3InWave).
std::string Mp3File(const Mp3Spec& spec);
// The length of the ID3v2 tag Mp3File writes for a description (header, body and footer).
uint32_t Mp3Id3v2Length(const Mp3Spec& spec);
// The same frames inside a RIFF WAVE file with an MPEG Layer III format block (tag 0x55).
std::string Mp3InWave(const Mp3Spec& spec);
// A frame header: MPEG-1 or 2, layer 1..3, the bitrate and rate indices, mono or stereo.
std::string Mp3FrameHeader(bool mpeg1, int layer, int bitrateIndex, int rateIndex, bool mono);

} // namespace Writers
