#include "save/byte_codec.h"

#include <algorithm>
#include <cstring>

#include "core/byte_order.h"

namespace {

constexpr uint8_t kCheckSeeds[4] = {0x7D, 0x13, 0x8A, 0xBB};

CByteCodec g_builtIn;
CByteCodec* g_codec = &g_builtIn;

// The check sums over the encoded bytes at 4 + k + 4i below the plain length n (not the
// encoded length: the tail of the encoding is not covered).
void CheckSums(const uint8_t* encoded, std::size_t n, uint8_t sums[4])
{
    for (std::size_t k = 0; k < 4; ++k) {
        uint8_t s = kCheckSeeds[k];
        for (std::size_t at = 4 + k; at < n; at += 4)
            s = static_cast<uint8_t>(s + encoded[at]);
        sums[k] = s;
    }
}

std::size_t ValuesInGroup(std::size_t n, std::size_t g) { return std::min<std::size_t>(8, n - 8 * g); }

} // namespace

uint32_t ModExp(uint32_t base, uint32_t exponent, uint32_t modulus)
{
    base &= 0xFFFF;
    exponent &= 0xFFFF;
    modulus &= 0xFFFF;
    if (exponent == 0)
        return 1;
    if (modulus == 0)
        return 0; // no residues: the callers' modulus is a constant, this only keeps it defined
    int top = 15;
    while (!(exponent >> top & 1))
        --top;
    uint32_t r = 1;
    for (int bit = top; bit >= 0; --bit)
        r = r * r * ((exponent >> bit & 1) ? base : 1) % modulus;
    return r;
}

void CByteCodec::Encode(const uint8_t* src, std::size_t n, uint8_t* dst)
{
    for (std::size_t g = 0; 8 * g < n; ++g) {
        uint8_t* group = dst + 4 + 9 * g;
        std::memset(group, 0, 9);
        for (std::size_t j = 0; j < ValuesInGroup(n, g); ++j) {
            const uint32_t v = ModExp(src[8 * g + j], kEncodeExponent, kModulus) << j;
            ByteOrder::StoreLe16(group + j, static_cast<uint16_t>(ByteOrder::LoadLe16(group + j) | v));
        }
    }
    uint8_t sums[4];
    CheckSums(dst, n, sums);
    for (int k = 0; k < 4; ++k)
        dst[k] = static_cast<uint8_t>(256 - sums[k]);
}

int CByteCodec::Decode(const uint8_t* src, std::size_t n, uint8_t* dst)
{
    uint8_t sums[4];
    CheckSums(src, n, sums);
    for (int k = 0; k < 4; ++k)
        if (static_cast<uint8_t>(src[k] + sums[k]) != 0)
            return 1;
    for (std::size_t g = 0; 8 * g < n; ++g) {
        const uint8_t* group = src + 4 + 9 * g;
        for (std::size_t j = 0; j < ValuesInGroup(n, g); ++j) {
            const uint32_t w = ByteOrder::LoadLe16(group + j);
            const uint32_t v = (w & (0x1FFu << j)) >> j;
            dst[8 * g + j] = static_cast<uint8_t>(ModExp(v, kDecodeExponent, kModulus));
        }
    }
    return 0;
}

CByteCodec& GetByteCodec() { return *g_codec; }
void SetByteCodec(CByteCodec* codec) { g_codec = codec ? codec : &g_builtIn; }
