#pragma once
#include "core/byte_stream_buffer.h"
#include "fs/path.h"

// The byte stream of the deck, trunk and replay files: the transfer buffer plus loading
// and saving the whole buffer through the file system (plain folders, packed archives and
// memory blocks alike).
class CByteStream : public CByteStreamBuffer {
public:
    // Replaces the buffer with the file's bytes (mode and position untouched): 0, or the
    // file system's load error with the buffer left as it was.
    int LoadFile(String path);
    // Writes the buffer as the whole file: 0, 1 cannot open or create, 2 write failed,
    // 3 close failed.
    int SaveFile(String path);
};
