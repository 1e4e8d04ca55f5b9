#pragma once
#include "fs/path.h"
#include "platform/file.h"

#include <cstdint>
#include <string>
#include <vector>

// The stream interface every loader and saver goes through. The order of the operations is
// part of the interface: classes deriving from a stream rely on it.
class CStream {
public:
    virtual int Open(const String& name, const char* mode) = 0;
    virtual int SaveBuffer(const String& name, const void* data, uint32_t size) = 0;
    virtual int WriteString(const String& text) = 0;
    virtual int Close() = 0;
    virtual int Skip(int bytes) = 0;
    virtual int Tell() = 0;
    virtual Platform::File* GetFile() = 0;
    virtual int Load(const String& name) = 0;
    virtual String GetPath() = 0;
    virtual String GetFileName() = 0;
    virtual String GetExtension() = 0;
    virtual const uint8_t* GetData() = 0;
    virtual uint32_t GetSize() = 0;
    virtual int ReadLine(String& line) = 0;
    virtual int ReadLine(char* buffer, int capacity) = 0;
    virtual int ReadQuoted(char* out, int size) = 0;
    virtual const uint8_t* Rewind() = 0;
    virtual int Read(void* out, unsigned bytes) = 0;
    virtual int SaveAs(const String& name) = 0;
    virtual int Scramble() = 0;
    virtual int DeleteFile(const String& name) = 0;
    virtual int MakeRealFile() = 0;
    virtual int LoadInto(const String& name, std::vector<uint8_t>& out) = 0;
    virtual int WriteLines(const String& name, const std::vector<String>& lines) = 0;
    virtual int SaveVector(const String& name, const std::vector<uint8_t>& data) = 0;
    virtual ~CStream() = default;
};
