#include "fs/file_stream.h"

#include "core/memory.h"
#include "fs/lzss.h"
#include "fs/pack.h"
#include "fs/scramble.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsReadOnlyMode(const char* mode) { return mode && mode[0] == 'r' && !std::strchr(mode, '+'); }

bool EndsWithQuote(const String& text) { return !text.empty() && text.back() == '"'; }

} // namespace

CFileStream::~CFileStream()
{
    // The first close ends an open file, the second drops loaded contents.
    Close();
    Close();
}

int CFileStream::Open(const String& name, const char* mode)
{
    // A memory name is not a path; making it absolute would only hide it.
    if (!name.empty() && name[0] == '!')
        return OpenPath(name, mode);
    return OpenPath(name.empty() ? name : PathMakeAbsolute(name), mode);
}

int CFileStream::OpenPath(const String& name, const char* mode)
{
    if (name.empty())
        return -1;
    // Closing first: a temporary copy due for deletion is named by the old path, and taking
    // the new name first would delete the file about to be opened instead.
    Drop();
    path_ = name;
    if (name[0] == '!')
        return OpenMemory(name);
    if (Platform::FileHandle file = Platform::FileOpen(PathToNative(name), mode)) {
        int64_t size = Platform::FileSize(file.get());
        // The contents are followed by a zero byte in memory, so the largest u32 is no size.
        if (size < 0 || size >= 0xFFFFFFFF || Platform::FileSeek(file.get(), 0, Platform::SeekFrom::Start) != 0)
            return 2;
        file_ = std::move(file);
        size_ = storedSize_ = static_cast<uint32_t>(size);
        memberOffset_ = 0;
        return 0;
    }
    // Packs are only read; a name opened for writing must not truncate one.
    PackMember member;
    if (!IsReadOnlyMode(mode) || PackLookup(PathMakeAbsolute(name), member) != 0)
        return 1;
    file_ = std::move(member.file);
    size_ = member.size;
    storedSize_ = member.storedSize;
    memberOffset_ = member.offset;
    packMember_ = true;
    return 0;
}

int CFileStream::OpenMemory(const String& name)
{
    const uint8_t* block = nullptr;
    uint32_t size = 0;
    int result = MemoryFile::Resolve(name, block, size);
    if (result != 0)
        return result;
    data_ = const_cast<uint8_t*>(block); // never written: see LoadWhole and Scramble
    size_ = storedSize_ = size;
    cursor_ = data_;
    memoryBlock_ = true;
    return 0;
}

int CFileStream::LoadWhole(const String& name)
{
    int result = OpenPath(name, "rb");
    if (result == 0 && !memoryBlock_)
        result = ReadContents();
    if (result == 0 && file_)
        result = Platform::FileClose(std::move(file_)) == 0 ? 0 : 5;
    if (result == 0 && Vpk1::HasMagic(data_, size_))
        result = UnscrambleContents();
    if (result != 0) {
        Drop();
        return result;
    }
    cursor_ = GetData();
    return 0;
}

// Reads the member or file at the file position into a new block of size + 1 bytes ending
// in a zero, expanding LZSS members.
int CFileStream::ReadContents()
{
    data_ = static_cast<uint8_t*>(MemAlloc(static_cast<std::size_t>(size_) + 1));
    if (!data_)
        return 3;
    data_[size_] = 0;
    if (storedSize_ == size_)
        return Platform::FileRead(file_.get(), data_, size_) == size_ ? 0 : 4;
    auto* packed = static_cast<uint8_t*>(MemAlloc(storedSize_ ? storedSize_ : 1));
    if (!packed)
        return 3;
    int result = 4;
    if (Platform::FileRead(file_.get(), packed, storedSize_) == storedSize_) {
        int decoded = LzssDecode(packed, storedSize_, &data_, size_, false);
        result = (decoded == 0 || decoded == 1) ? 0 : 4;
    }
    MemFree(packed);
    return result;
}

int CFileStream::UnscrambleContents()
{
    if (memoryBlock_) {
        // Unscrambling the caller's block in place would make a second load read garbage;
        // the stream takes its own copy instead.
        auto* copy = static_cast<uint8_t*>(MemAlloc(static_cast<std::size_t>(size_) + 1));
        if (!copy)
            return 3;
        std::memcpy(copy, data_, size_);
        copy[size_] = 0;
        data_ = copy;
        memoryBlock_ = false;
    }
    header_ = true;
    Vpk1::Unscramble(data_ + Vpk1::kMagicSize, size_ - Vpk1::kMagicSize);
    return 0;
}

int CFileStream::Close()
{
    if (file_)
        return Platform::FileClose(std::move(file_));
    if (!memoryBlock_ && data_)
        MemFree(data_);
    data_ = nullptr;
    cursor_ = nullptr;
    size_ = 0;
    header_ = false;
    memoryBlock_ = false;
    if (deleteOnClose_) {
        Platform::FileDelete(PathToNative(path_));
        deleteOnClose_ = false;
    }
    packMember_ = false;
    return 0;
}

// Closes whatever the stream holds, an open file and loaded contents alike.
void CFileStream::Drop()
{
    Close();
    Close();
}

int CFileStream::Skip(int bytes)
{
    if (!file_)
        return 0;
    return Platform::FileSeek(file_.get(), bytes, Platform::SeekFrom::Current);
}

int CFileStream::Tell()
{
    if (!file_)
        return 0;
    return static_cast<int>(Platform::FileTell(file_.get()) - memberOffset_);
}

const uint8_t* CFileStream::Rewind()
{
    if (file_)
        Platform::FileSeek(file_.get(), memberOffset_, Platform::SeekFrom::Start);
    cursor_ = GetData();
    return cursor_;
}

int CFileStream::Read(void* out, unsigned bytes)
{
    if (file_) {
        // A position skipped outside the member reads nothing rather than its neighbours.
        int64_t at = Tell();
        int64_t left = at < 0 ? 0 : static_cast<int64_t>(storedSize_) - at;
        std::size_t want = left <= 0 ? 0 : std::min<std::size_t>(bytes, static_cast<std::size_t>(left));
        return static_cast<int>(Platform::FileRead(file_.get(), out, want));
    }
    if (!cursor_)
        return 2;
    if (cursor_ >= End())
        return 1;
    // Asking for more than remains copies nothing rather than reading past the contents.
    if (bytes > static_cast<std::size_t>(End() - cursor_))
        return 1;
    if (bytes)
        std::memcpy(out, cursor_, bytes);
    cursor_ += bytes;
    return 0;
}

CFileStream::LineSpan CFileStream::ScanLine(std::size_t limit) const
{
    const uint8_t* end = End();
    for (std::size_t n = 0;; ++n) {
        if (n == limit)
            return {n, n, false};
        if (cursor_ + n == end)
            return {n, n, true};
        if (cursor_[n] == '\r' && cursor_ + n + 1 < end && cursor_[n + 1] == '\n')
            return {n, n + 2, true};
    }
}

int CFileStream::ReadLine(char* buffer, int capacity)
{
    if (!cursor_)
        return 3;
    if (cursor_ >= End())
        return 1;
    if (!buffer || capacity < 1)
        return 2;
    LineSpan line = ScanLine(static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, cursor_, line.length);
    buffer[line.length] = '\0';
    cursor_ += line.advance;
    return line.complete ? 0 : 2;
}

int CFileStream::ReadLine(String& text)
{
    if (!cursor_)
        return 3;
    if (cursor_ >= End())
        return 1;
    LineSpan line = ScanLine(static_cast<std::size_t>(-1));
    text.assign(reinterpret_cast<const char*>(cursor_), line.length);
    cursor_ += line.advance;
    return 0;
}

int CFileStream::ReadQuoted(char* out, int size)
{
    // Lines are read 255 characters at a time whatever `size` is: a caller's small buffer
    // only limits the joined text, which must fit with its terminating zero.
    constexpr int kLineCapacity = 256;
    char line[kLineCapacity];
    if (ReadLine(line, kLineCapacity) != 0 || std::strcmp(line, "\"END\"") == 0)
        return 1;
    String text = line[0] ? line + 1 : "";
    while (!EndsWithQuote(text)) {
        if (ReadLine(line, kLineCapacity) != 0)
            return 1;
        text += '\n';
        text += line;
    }
    text.pop_back();
    if (!out || size < 1 || text.size() >= static_cast<std::size_t>(size)) {
        if (out && size >= 1)
            out[0] = '\0';
        return 2;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

int CFileStream::Scramble()
{
    if (header_ || Vpk1::HasMagic(data_, size_))
        return 1;
    if (size_ > 0xFFFFFFFFu - 5)
        return 2;
    auto* block = static_cast<uint8_t*>(MemAlloc(static_cast<std::size_t>(size_) + 5));
    if (!block)
        return 2;
    std::memcpy(block, Vpk1::kMagic, Vpk1::kMagicSize);
    if (size_)
        std::memcpy(block + Vpk1::kMagicSize, data_, size_);
    Vpk1::Scramble(block + Vpk1::kMagicSize, size_);
    block[size_ + 4] = 0;
    if (!memoryBlock_ && data_)
        MemFree(data_);
    memoryBlock_ = false;
    data_ = block;
    cursor_ = block;
    size_ += 4;
    header_ = false;
    return 0;
}

int CFileStream::LoadInto(const String& name, std::vector<uint8_t>& out)
{
    int result = Load(name);
    if (result != 0)
        return result;
    out.assign(GetData(), GetData() + GetSize());
    return 0;
}
