#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The in-memory half of the byte stream: a buffer that every record format goes through
// with one transfer routine for both directions. In write mode a transfer appends the
// variable little-endian; in read mode it fills the variable from the read position.
// (The file half, CByteStream in app/, adds loading and saving through the file system.)
class CByteStreamBuffer {
public:
    CByteStreamBuffer() { BeginWrite(); }
    virtual ~CByteStreamBuffer() = default;

    // Empties the buffer and switches to write mode.
    void BeginWrite();
    // Switches to read mode at position 0; the buffer is kept.
    void BeginRead();

    CByteStreamBuffer& XferU8(uint8_t& value);
    CByteStreamBuffer& XferU16(uint16_t& value);
    CByteStreamBuffer& XferU32(uint32_t& value);
    // A run of n opaque bytes, byte 0 first.
    CByteStreamBuffer& XferBytes(void* bytes, std::size_t n);

    bool IsWriting() const { return writing_ != 0; }
    int32_t Position() const { return position_; }
    // Set when a read transfer wanted more bytes than were left. Such a transfer yields
    // zeros and never touches memory outside the buffer; readers of counted lists test
    // this after their transfers. Cleared by BeginRead and BeginWrite.
    bool ReadPastEnd() const { return readPastEnd_; }

    const std::vector<uint8_t>& Bytes() const { return buffer_; }
    // Replaces the bytes; mode and position are untouched.
    void SetBytes(std::vector<uint8_t> bytes) { buffer_ = std::move(bytes); }

private:
    // Moves n bytes between the variable's little-endian image and the buffer.
    void Transfer(uint8_t* image, std::size_t n);

    std::vector<uint8_t> buffer_;
    uint8_t writing_ = 1;
    int32_t position_ = 0;
    bool readPastEnd_ = false;
};

// A record whose state goes through a byte stream in both directions.
class CTransferable {
public:
    virtual ~CTransferable() = default;
    virtual void Transfer(CByteStreamBuffer& stream) = 0;
};
