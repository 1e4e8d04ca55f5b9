#include "app/byte_stream.h"

#include <vector>

#include "fs/file_stream.h"

int CByteStream::LoadFile(String path)
{
    std::vector<uint8_t> bytes;
    CFileStream file;
    const int rc = file.LoadInto(path, bytes);
    if (rc != 0)
        return rc;
    SetBytes(std::move(bytes));
    return 0;
}

int CByteStream::SaveFile(String path)
{
    CFileStream file;
    return file.SaveVector(path, Bytes());
}
