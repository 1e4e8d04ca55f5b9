#pragma once
#include <cstddef>
#include <cstdint>

// The keyed byte codec of the system save: four check bytes, then every plain byte raised
// to the encode exponent modulo 341 and packed as a 9-bit value, eight values to nine bytes.
class CByteCodec {
public:
    static constexpr uint32_t kEncodeExponent = 7;
    static constexpr uint32_t kDecodeExponent = 43;
    static constexpr uint32_t kModulus = 341;

    virtual ~CByteCodec() = default;
    // dst receives EncodedSize(n) bytes.
    virtual void Encode(const uint8_t* src, std::size_t n, uint8_t* dst);
    // src holds EncodedSize(n) bytes. 0 success; 1 the check bytes do not match (dst untouched).
    virtual int Decode(const uint8_t* src, std::size_t n, uint8_t* dst);
};

constexpr std::size_t EncodedSize(std::size_t n) { return (n + 7) / 8 * 9 + 4; }

// base^exponent modulo modulus, each argument taken as 16 bits, square-and-multiply from the
// highest set bit of the exponent in unsigned 32-bit arithmetic; the base is not reduced first.
uint32_t ModExp(uint32_t base, uint32_t exponent, uint32_t modulus);

// The codec the save data uses: the one the game root published, else a built-in one.
CByteCodec& GetByteCodec();
void SetByteCodec(CByteCodec* codec);
