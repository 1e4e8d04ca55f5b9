#pragma once
#include <string>
#include <vector>

// Every file the program asks the C library to open while a recorder lives, with whether it
// was there and whether it was opened to be written; a file renamed into place counts as
// written under its new name. The file layer's opens end in fopen and its replacements in
// rename, which this test support stands in front of (the test executable's own functions
// pass each call on to the C library's).
namespace TestSupport {

struct FileOpenRecord {
    std::string path; // as the program named it, native
    bool opened = false;
    bool write = false; // any mode but plain reading
};

class FileOpenRecorder {
public:
    FileOpenRecorder();
    ~FileOpenRecorder();
    FileOpenRecorder(const FileOpenRecorder&) = delete;
    FileOpenRecorder& operator=(const FileOpenRecorder&) = delete;

    // The opens so far, in order.
    std::vector<FileOpenRecord> Records() const;
};

// While one lives, an open for writing of any file whose name (after the last '/') starts
// with namePrefix fails as a refused permission would, for files the program just created
// as much as for any other.
class FileWriteRefusal {
public:
    explicit FileWriteRefusal(std::string namePrefix);
    ~FileWriteRefusal();
    FileWriteRefusal(const FileWriteRefusal&) = delete;
    FileWriteRefusal& operator=(const FileWriteRefusal&) = delete;

    // The opens refused so far.
    int Refused() const;
};

} // namespace TestSupport
