#include "writers/sound_writers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

#include <lame/lame.h>

namespace Writers {

namespace {

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

constexpr int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                               25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                               88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                               307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                               1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                               3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                               12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The encoder follows the decoder the project links (libavcodec), which expands a code as
// (2 x magnitude + 1) x step / 8 in one product rather than summing the step's shifted parts;
// the two differ by a few units, and only the decoder's own values keep the predictors equal.
struct ImaState {
    int predictor = 0;
    int index = 0;
    uint8_t Encode(int sample)
    {
        const int step = kImaSteps[index];
        int diff = sample - predictor;
        uint8_t code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        if (diff >= step) {
            code |= 4;
            diff -= step;
        }
        if (diff >= step >> 1) {
            code |= 2;
            diff -= step >> 1;
        }
        if (diff >= step >> 2)
            code |= 1;
        const int delta = ((2 * (code & 7) + 1) * step) >> 3;
        predictor = std::clamp(predictor + ((code & 8) ? -delta : delta), -32768, 32767);
        index = std::clamp(index + kImaIndex[code], 0, 88);
        return code;
    }
};

// The seven predictors of MS ADPCM, in 256ths of the last and the one before; the decoder
// divides their sum by 256 rounding towards zero.
constexpr int kMsCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
constexpr int kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
constexpr int kMsMinDelta = 16;
// The decoder's ceiling on the step, which keeps its products inside an int.
constexpr int kMsMaxDelta = INT_MAX / 768;

// The encoder follows the decoder's arithmetic (libavcodec's) step for step, so that its
// values are the decoded samples.
struct MsAdpcmState {
    int coefficient1, coefficient2;
    int sample1, sample2; // the last value and the one before
    int delta;

    uint8_t Encode(int sample)
    {
        const int predicted = Predicted();
        // The nearest code of the step size.
        const int diff = sample - predicted;
        const int code = std::clamp((diff + (diff < 0 ? -delta : delta) / 2) / delta, -8, 7);
        const uint8_t nibble = static_cast<uint8_t>(code & 0x0F);
        sample2 = sample1;
        sample1 = std::clamp(predicted + code * delta, -32768, 32767);
        delta = std::clamp(kMsAdaptation[nibble] * delta >> 8, kMsMinDelta, kMsMaxDelta);
        return nibble;
    }
    int Predicted() const { return (sample1 * coefficient1 + sample2 * coefficient2) / 256; }
};

// G.711 A-law of the top 13 bits: a segment (the highest bit above the lowest five) and four
// bits below it, even bits inverted, the sign bit set for positive values.
uint8_t ALaw(int16_t sample)
{
    int magnitude = sample >> 3;
    int mask = 0xD5;
    if (magnitude < 0) {
        mask = 0x55;
        magnitude = -magnitude - 1;
    }
    int segment = 0;
    while (segment < 7 && magnitude > (0x20 << segment) - 1)
        ++segment;
    const int quant = (segment < 2 ? magnitude >> 1 : magnitude >> segment) & 0x0F;
    return static_cast<uint8_t>((segment << 4 | quant) ^ mask);
}

uint8_t MuLaw(int16_t sample)
{
    constexpr int kBias = 0x84;
    int s = sample;
    int sign = s < 0 ? 0x80 : 0;
    if (s < 0)
        s = -s;
    s = std::min(s, 32635) + kBias;
    int exponent = 7;
    for (int mask = 0x4000; (s & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    int mantissa = (s >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

std::string Id3v2(const Mp3Spec& spec)
{
    if (spec.id3v2Version == 0)
        return {};
    std::string tag = "ID3";
    tag.push_back(static_cast<char>(spec.id3v2Version));
    tag.push_back(0);
    tag.push_back(static_cast<char>(spec.id3v2Footer ? 0x10 : 0));
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<char>((spec.id3v2Body >> shift) & 0x7F));
    // A text frame's worth of padding is enough for the reader, which only skips the tag.
    tag.append(spec.id3v2Body, '\0');
    // Footers exist from version 4 on; a version 3 tag only carries the flag bit.
    if (spec.id3v2Footer && spec.id3v2Version > 3) {
        std::string footer = tag.substr(0, 10);
        footer[0] = '3';
        footer[1] = 'D';
        footer[2] = 'I';
        tag += footer;
    }
    return tag;
}

} // namespace

std::vector<int16_t> ToneSamples(uint32_t rate, uint16_t channels, double hz, double level, uint32_t frames)
{
    std::vector<int16_t> out(std::size_t{frames} * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        double v = std::sin(2 * M_PI * hz * i / rate) * level * 32767.0;
        for (uint16_t c = 0; c < channels; ++c)
            out[std::size_t{i} * channels + c] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

std::string PcmBytes(const std::vector<int16_t>& samples, uint16_t bits)
{
    std::string out;
    out.reserve(samples.size() * (bits == 8 ? 1 : 2));
    for (int16_t s : samples) {
        if (bits == 8)
            out.push_back(static_cast<char>((s >> 8) + 128));
        else
            Put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

std::string RiffWave(const std::vector<WaveChunk>& chunks)
{
    size_t size = 4;
    for (const WaveChunk& c : chunks)
        size += 8 + c.body.size() + 1;
    std::string body;
    body.reserve(size);
    body = "WAVE";
    for (const WaveChunk& c : chunks) {
        body += c.id;
        Put32(body, c.statedSize >= 0 ? static_cast<uint32_t>(c.statedSize) : static_cast<uint32_t>(c.body.size()));
        body += c.body;
        if (c.body.size() % 2)
            body.push_back('\0');
    }
    std::string out;
    out.reserve(8 + body.size());
    out = "RIFF";
    Put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    return out;
}

std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t avgBytesPerSec, uint16_t blockAlign,
                    uint16_t bits, const std::string& extra, bool withCbSize)
{
    std::string out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, avgBytesPerSec);
    Put16(out, blockAlign);
    Put16(out, bits);
    if (withCbSize) {
        Put16(out, static_cast<uint16_t>(extra.size()));
        out += extra;
    }
    return out;
}

std::string PcmWave(uint16_t bits, uint16_t channels, uint32_t rate, const std::string& pcm)
{
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return RiffWave({{"fmt ", FmtBody(1, channels, rate, rate * align, align, bits, {}, false)}, {"data", pcm}});
}

std::string ToneWave(uint16_t bits, uint16_t channels, uint32_t rate, double hz, double level, uint32_t frames)
{
    return PcmWave(bits, channels, rate, PcmBytes(ToneSamples(rate, channels, hz, level, frames), bits));
}

namespace {

// Blocks of `perBlock` frames, each made by `encodeBlock`(first frame, input, keep) and padded
// to `blockAlign` bytes; frames past the end read as silence. `decoded` (when given) receives
// what a decoder makes of every block whole: the encoders track the decoder's state and keep
// its values, so those are the decoded samples exactly.
template <typename EncodeBlock>
std::string AdpcmBlocks(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign, uint32_t perBlock,
                        std::vector<int16_t>* decoded, EncodeBlock encodeBlock)
{
    if (channels == 0)
        return {};
    const std::size_t frames = samples.size() / channels;
    const std::size_t blocks = (frames + perBlock - 1) / perBlock;
    if (decoded)
        decoded->assign(blocks * perBlock * channels, 0);
    const auto in = [&](std::size_t frame, uint16_t c) -> int {
        return frame < frames ? samples[frame * channels + c] : 0;
    };
    const auto keep = [&](std::size_t frame, uint16_t c, int value) {
        if (decoded)
            (*decoded)[frame * channels + c] = static_cast<int16_t>(value);
    };
    std::string data;
    for (std::size_t start = 0; start < frames; start += perBlock) {
        std::string block = encodeBlock(start, in, keep);
        block.resize(blockAlign, '\0');
        data += block;
    }
    return data;
}

// Frames per channel in a block: those its header holds and two per byte after it; a block no
// larger than its headers holds the headers' frames only.
uint32_t AdpcmBlockFrames(uint16_t channels, uint16_t blockAlign, uint32_t headerBytes, uint32_t headerFrames)
{
    return channels != 0 && blockAlign > headerBytes * channels
               ? (blockAlign - headerBytes * channels) * 2 / channels + headerFrames
               : headerFrames;
}

// An ADPCM file: the format block with the frames per block first in its extra bytes, an empty
// "fact" and the blocks.
std::string AdpcmWave(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint32_t perBlock,
                      const std::string& moreExtra, const std::string& data)
{
    std::string extra;
    Put16(extra, static_cast<uint16_t>(perBlock));
    extra += moreExtra;
    const uint32_t avg = static_cast<uint32_t>(uint64_t{rate} * blockAlign / perBlock);
    return RiffWave({{"fmt ", FmtBody(tag, channels, rate, avg, blockAlign, 4, extra)},
                     {"fact", std::string(4, '\0')},
                     {"data", data}});
}

std::string ImaAdpcmBlocks(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign,
                           std::vector<int16_t>* decoded)
{
    const uint32_t perBlock = ImaAdpcmBlockFrames(channels, blockAlign);
    return AdpcmBlocks(channels, samples, blockAlign, perBlock, decoded,
                       [&](std::size_t start, const auto& at, const auto& keep) {
                           std::vector<ImaState> state(channels);
                           std::string block;
                           for (uint16_t c = 0; c < channels; ++c) {
                               state[c].predictor = at(start, c);
                               keep(start, c, state[c].predictor);
                               Put16(block, static_cast<uint16_t>(state[c].predictor));
                               block.push_back(static_cast<char>(state[c].index));
                               block.push_back(0);
                           }
                           // Groups of 8 samples per channel, 4 bytes each, low nibble first.
                           for (uint32_t i = 1; i < perBlock; i += 8) {
                               for (uint16_t c = 0; c < channels; ++c) {
                                   for (int b = 0; b < 4; ++b) {
                                       const std::size_t frame = start + i + 2 * b;
                                       uint8_t lo = state[c].Encode(at(frame, c));
                                       keep(frame, c, state[c].predictor);
                                       uint8_t hi = state[c].Encode(at(frame + 1, c));
                                       keep(frame + 1, c, state[c].predictor);
                                       block.push_back(static_cast<char>(lo | hi << 4));
                                   }
                               }
                           }
                           return block;
                       });
}

// One channel of one MS ADPCM block under one predictor: the header's predictor and delta, the
// decoded values from the block's first frame on, the codes from its third, the squared error
// and the delta the next block starts from.
struct MsChannelBlock {
    uint8_t predictor = 0;
    int delta = 0;
    std::vector<int> values;
    std::vector<uint8_t> codes;
    uint64_t error = 0;
    int endDelta = 0;
};

MsChannelBlock MsEncodeChannel(uint8_t predictor, int delta, const std::vector<int>& input)
{
    MsChannelBlock out;
    out.predictor = predictor;
    out.delta = delta;
    out.values = {input[0], input[1]};
    MsAdpcmState state{kMsCoefficients[predictor][0], kMsCoefficients[predictor][1], input[1], input[0], delta};
    for (std::size_t i = 2; i < input.size(); ++i) {
        out.codes.push_back(state.Encode(input[i]));
        out.values.push_back(state.sample1);
        const int64_t miss = input[i] - state.sample1;
        out.error += static_cast<uint64_t>(miss * miss);
    }
    out.endDelta = state.delta;
    return out;
}

// The predictor that follows this channel's frames of the block most closely.
MsChannelBlock MsBestChannel(int delta, const std::vector<int>& input)
{
    MsChannelBlock best = MsEncodeChannel(0, delta, input);
    for (uint8_t p = 1; p < std::size(kMsCoefficients); ++p)
        if (MsChannelBlock tried = MsEncodeChannel(p, delta, input); tried.error < best.error)
            best = std::move(tried);
    return best;
}

std::string MsAdpcmBlocks(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign,
                          std::vector<int16_t>* decoded)
{
    const uint32_t perBlock = MsAdpcmBlockFrames(channels, blockAlign);
    // Each channel's step size runs on from block to block, within what a header can state.
    std::vector<int> delta(channels, kMsMinDelta);
    return AdpcmBlocks(channels, samples, blockAlign, perBlock, decoded,
                       [&](std::size_t start, const auto& at, const auto& keep) {
                           std::vector<MsChannelBlock> chosen;
                           for (uint16_t c = 0; c < channels; ++c) {
                               std::vector<int> input(perBlock);
                               for (uint32_t i = 0; i < perBlock; ++i)
                                   input[i] = at(start + i, c);
                               chosen.push_back(MsBestChannel(delta[c], input));
                               delta[c] = std::min(chosen.back().endDelta, 32767);
                               for (uint32_t i = 0; i < perBlock; ++i)
                                   keep(start + i, c, chosen.back().values[i]);
                           }
                           // Predictors, deltas, second frames, first frames; then the codes frame
                           // by frame and channel by channel, high nibble first.
                           std::string block;
                           for (const MsChannelBlock& b : chosen)
                               block.push_back(static_cast<char>(b.predictor));
                           for (const MsChannelBlock& b : chosen)
                               Put16(block, static_cast<uint16_t>(b.delta));
                           for (int frame : {1, 0})
                               for (const MsChannelBlock& b : chosen)
                                   Put16(block, static_cast<uint16_t>(b.values[static_cast<std::size_t>(frame)]));
                           std::vector<uint8_t> codes;
                           for (uint32_t i = 0; i + 2 < perBlock; ++i)
                               for (const MsChannelBlock& b : chosen)
                                   codes.push_back(b.codes[i]);
                           for (std::size_t i = 0; i + 1 < codes.size(); i += 2)
                               block.push_back(static_cast<char>(codes[i] << 4 | codes[i + 1]));
                           return block;
                       });
}

int MuLawExpanded(uint8_t code)
{
    const int u = static_cast<uint8_t>(~code);
    const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return u & 0x80 ? 0x84 - magnitude : magnitude - 0x84;
}

// As the decoder expands a code: the middle of its step, positive when the sign bit is set.
int ALawExpanded(uint8_t code)
{
    const int a = code ^ 0x55;
    const int quant = a & 0x0F, segment = (a & 0x70) >> 4;
    const int magnitude = segment ? (2 * quant + 33) << (segment + 2) : (2 * quant + 1) << 3;
    return a & 0x80 ? magnitude : -magnitude;
}

// A G.711 file: one byte a sample, in one block a frame.
std::string G711Wave(uint16_t tag, uint8_t (*compress)(int16_t), uint16_t channels, uint32_t rate,
                     const std::vector<int16_t>& samples)
{
    std::string data;
    for (int16_t s : samples)
        data.push_back(static_cast<char>(compress(s)));
    return RiffWave({{"fmt ", FmtBody(tag, channels, rate, rate * channels, channels, 8)}, {"data", data}});
}

std::vector<int16_t> G711Decoded(uint8_t (*compress)(int16_t), int (*expand)(uint8_t),
                                 const std::vector<int16_t>& samples)
{
    std::vector<int16_t> decoded;
    decoded.reserve(samples.size());
    for (int16_t s : samples)
        decoded.push_back(static_cast<int16_t>(expand(compress(s))));
    return decoded;
}

} // namespace

uint32_t ImaAdpcmBlockFrames(uint16_t channels, uint16_t blockAlign)
{
    return AdpcmBlockFrames(channels, blockAlign, 4, 1);
}

std::string ImaAdpcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples, uint16_t blockAlign)
{
    return AdpcmWave(0x11, channels, rate, blockAlign, ImaAdpcmBlockFrames(channels, blockAlign), {},
                     ImaAdpcmBlocks(channels, samples, blockAlign, nullptr));
}

std::vector<int16_t> ImaAdpcmDecoded(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign)
{
    std::vector<int16_t> decoded;
    ImaAdpcmBlocks(channels, samples, blockAlign, &decoded);
    return decoded;
}

uint32_t MsAdpcmBlockFrames(uint16_t channels, uint16_t blockAlign)
{
    return AdpcmBlockFrames(channels, blockAlign, 7, 2);
}

std::string MsAdpcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples, uint16_t blockAlign)
{
    // The predictor table as the format block states it, in 256ths.
    std::string coefficients;
    Put16(coefficients, static_cast<uint16_t>(std::size(kMsCoefficients)));
    for (const auto& pair : kMsCoefficients)
        for (int coefficient : pair)
            Put16(coefficients, static_cast<uint16_t>(coefficient));
    return AdpcmWave(2, channels, rate, blockAlign, MsAdpcmBlockFrames(channels, blockAlign), coefficients,
                     MsAdpcmBlocks(channels, samples, blockAlign, nullptr));
}

std::vector<int16_t> MsAdpcmDecoded(uint16_t channels, const std::vector<int16_t>& samples, uint16_t blockAlign)
{
    std::vector<int16_t> decoded;
    MsAdpcmBlocks(channels, samples, blockAlign, &decoded);
    return decoded;
}

std::string MuLawWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    return G711Wave(7, MuLaw, channels, rate, samples);
}

std::vector<int16_t> MuLawDecoded(const std::vector<int16_t>& samples)
{
    return G711Decoded(MuLaw, MuLawExpanded, samples);
}

std::string ALawWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    return G711Wave(6, ALaw, channels, rate, samples);
}

std::vector<int16_t> ALawDecoded(const std::vector<int16_t>& samples)
{
    return G711Decoded(ALaw, ALawExpanded, samples);
}

namespace {

// The samples an MP3 description asks for: its own, else its tone.
std::vector<int16_t> SpecSamples(const Mp3Spec& spec)
{
    return spec.samples.empty() ? ToneSamples(spec.rate, spec.channels, spec.hz, spec.level, spec.frames)
                                : spec.samples;
}

std::string LameFrames(const Mp3Spec& spec)
{
    return Mp3Frames(SpecSamples(spec), spec.rate, spec.channels, spec.kbps);
}

} // namespace

std::string Mp3Frames(const std::vector<int16_t>& samples, uint32_t rate, uint16_t channels, uint32_t kbps)
{
    if (channels < 1 || channels > 2)
        return {};
    lame_global_flags* lame = lame_init();
    if (!lame)
        return {};
    lame_set_in_samplerate(lame, static_cast<int>(rate));
    lame_set_out_samplerate(lame, static_cast<int>(rate));
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, static_cast<int>(kbps));
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    lame_set_quality(lame, 7);
    const std::size_t frames = samples.size() / channels;
    std::vector<int16_t> left(frames), right(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = samples[i * channels];
        right[i] = samples[i * channels + channels - 1];
    }
    // The library's own bound for one call, and room for the flush.
    std::vector<unsigned char> out(frames * 5 / 4 + 7200 + 16384);
    int n = -1, tail = -1;
    if (lame_init_params(lame) >= 0 && frames <= INT32_MAX / 2) {
        n = lame_encode_buffer(lame, left.data(), right.data(), static_cast<int>(frames), out.data(),
                               static_cast<int>(out.size()));
        if (n >= 0)
            tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    }
    lame_close(lame);
    if (n < 0 || tail < 0)
        return {};
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n + tail));
}

std::string Mp3EncoderVersion() { return get_lame_version(); }

uint32_t Mp3Id3v2Length(const Mp3Spec& spec) { return static_cast<uint32_t>(Id3v2(spec).size()); }

std::string Mp3File(const Mp3Spec& spec)
{
    const std::string frames = LameFrames(spec);
    if (frames.empty())
        return {};
    std::string out = Id3v2(spec) + frames;
    if (spec.id3v1) {
        std::string tag = "TAG";
        tag.resize(128, '\0');
        out += tag;
    }
    return out;
}

std::string Mp3InWave(const Mp3Spec& spec)
{
    const std::string frames = LameFrames(spec);
    if (frames.empty())
        return {};
    const bool mpeg1 = spec.rate >= 32000;
    std::string extra;
    Put16(extra, 1);
    Put32(extra, 2);
    Put16(extra, static_cast<uint16_t>(spec.kbps * (mpeg1 ? 144000 : 72000) / spec.rate));
    Put16(extra, 1);
    Put16(extra, 1393);
    return RiffWave(
        {{"fmt ", FmtBody(0x55, spec.channels, spec.rate, spec.kbps * 1000 / 8, 1, 0, extra)}, {"data", frames}});
}

std::string Mp3FrameHeader(bool mpeg1, int layer, int bitrateIndex, int rateIndex, bool mono)
{
    std::string h(4, '\0');
    h[0] = static_cast<char>(0xFF);
    h[1] = static_cast<char>(0xE0 | (mpeg1 ? 0x18 : 0x10) | ((4 - layer) & 3) << 1 | 1);
    h[2] = static_cast<char>(bitrateIndex << 4 | rateIndex << 2);
    h[3] = static_cast<char>(mono ? 0xC0 : 0x00);
    return h;
}

} // namespace Writers
