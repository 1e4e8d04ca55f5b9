#pragma once
#include <string>

#include "core/byte_stream_buffer.h"

using String = std::string;

// The byte stream of the deck, trunk and replay files: the transfer buffer plus loading
// and saving the whole buffer through the file system.
class CByteStream : public CByteStreamBuffer {
};
