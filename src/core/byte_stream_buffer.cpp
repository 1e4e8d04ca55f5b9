#include "core/byte_stream_buffer.h"
#include "core/byte_order.h"

#include <cstring>

void CByteStreamBuffer::BeginWrite()
{
    buffer_.clear();
    writing_ = 1;
    position_ = 0;
    readPastEnd_ = false;
}

void CByteStreamBuffer::BeginRead()
{
    writing_ = 0;
    position_ = 0;
    readPastEnd_ = false;
}

void CByteStreamBuffer::Transfer(uint8_t* image, std::size_t n)
{
    if (writing_) {
        buffer_.insert(buffer_.end(), image, image + n);
        return;
    }
    const std::size_t size = buffer_.size();
    const std::size_t pos = static_cast<std::size_t>(position_);
    if (pos > size || n > size - pos) {
        std::memset(image, 0, n);
        position_ = static_cast<int32_t>(size);
        readPastEnd_ = true;
        return;
    }
    if (n)
        std::memcpy(image, buffer_.data() + pos, n);
    position_ = static_cast<int32_t>(pos + n);
}

CByteStreamBuffer& CByteStreamBuffer::XferU8(uint8_t& value)
{
    Transfer(&value, 1);
    return *this;
}

CByteStreamBuffer& CByteStreamBuffer::XferU16(uint16_t& value)
{
    uint8_t image[2];
    ByteOrder::StoreLe16(image, value);
    Transfer(image, 2);
    value = ByteOrder::LoadLe16(image);
    return *this;
}

CByteStreamBuffer& CByteStreamBuffer::XferU32(uint32_t& value)
{
    uint8_t image[4];
    ByteOrder::StoreLe32(image, value);
    Transfer(image, 4);
    value = ByteOrder::LoadLe32(image);
    return *this;
}

CByteStreamBuffer& CByteStreamBuffer::XferBytes(void* bytes, std::size_t n)
{
    Transfer(static_cast<uint8_t*>(bytes), n);
    return *this;
}
