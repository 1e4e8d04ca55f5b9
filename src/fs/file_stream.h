#pragma once
#include "fs/memory_file.h"
#include "fs/path.h"
#include "fs/stream.h"

// A stream over a plain file, a member of a packed archive standing in for one of the name's
// folders, or a published memory block ("!<address>,<size>", see memory_file.h).
//
// Load results: 0 ok, -1 empty name, 1 not found (or an unpublished memory block), 2 size not
// measurable, 3 out of memory, 4 the contents could not be read or decoded (a file shorter
// than its directory says, a truncated LZSS member), 5 closing the file failed, 6 malformed
// memory name. Save results: 0 ok, 1 cannot create, 2 write, flush or replace failed, 3 close
// failed; a save replaces the target only once the new contents are on the disk.
class CFileStream : public CStream {
public:
    CFileStream() = default;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    int Open(const String& name, const char* mode) override;
    int SaveBuffer(const String& name, const void* data, uint32_t size) override;
    int WriteString(const String& text) override;
    int Close() override;
    int Skip(int bytes) override;
    int Tell() override;
    Platform::File* GetFile() override { return file_.get(); }
    int Load(const String& name) override { return LoadWhole(name); }
    String GetPath() override { return path_; }
    String GetFileName() override { return PathGetFileName(path_); }
    String GetExtension() override { return PathGetExtension(path_); }
    const uint8_t* GetData() override { return header_ && data_ ? data_ + 4 : data_; }
    uint32_t GetSize() override { return header_ ? size_ - 4 : size_; }
    int ReadLine(String& line) override;
    int ReadLine(char* buffer, int capacity) override;
    int ReadQuoted(char* out, int size) override;
    const uint8_t* Rewind() override;
    int Read(void* out, unsigned bytes) override;
    int SaveAs(const String& name) override { return SaveBuffer(name, GetData(), GetSize()); }
    int Scramble() override;
    int DeleteFile(const String& name) override;
    int MakeRealFile() override;
    int LoadInto(const String& name, std::vector<uint8_t>& out) override;
    int WriteLines(const String& name, const std::vector<String>& lines) override;
    int SaveVector(const String& name, const std::vector<uint8_t>& data) override;
    ~CFileStream() override;

private:
    struct LineSpan {
        std::size_t length;  // bytes of the line taken
        std::size_t advance; // bytes the cursor moves (the line end included)
        bool complete;       // the line ended within the limit
    };

    int OpenPath(const String& name, const char* mode);
    int OpenMemory(const String& name);
    int LoadWhole(const String& name);
    int ReadContents();
    int UnscrambleContents();
    void Drop();
    LineSpan ScanLine(std::size_t limit) const;
    const uint8_t* End() const { return data_ + size_; }

    Platform::FileHandle file_;
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    const uint8_t* cursor_ = nullptr;
    String path_;
    bool header_ = false;
    bool deleteOnClose_ = false;
    bool packMember_ = false;
    bool memoryBlock_ = false;
    uint32_t storedSize_ = 0;
    uint32_t memberOffset_ = 0;
};
