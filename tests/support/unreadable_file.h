#pragma once
#include <string>

namespace TestSupport {

// Takes the right to read a file away for the scope, as a permission does for an ordinary
// user, and gives it back at the end (so its bytes can be checked and the folder removed).
// Root reads any file whatever its permissions, so for a test run as root the scope also
// drops, for the calling thread, the power to bypass them.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // False when the file can still be read here (a file system without permissions): the
    // test should skip.
    bool Holds() const;

private:
    std::string path_;
    unsigned mode_ = 0;
};

// Takes the right to create, rename or remove files in a folder away for the scope, in the same
// way; its files can still be read and written in place.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when files can still be made in it here: the test should skip.
    bool Holds() const;

private:
    std::string path_;
    unsigned mode_ = 0;
};

} // namespace TestSupport
