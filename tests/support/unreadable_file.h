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

} // namespace TestSupport
