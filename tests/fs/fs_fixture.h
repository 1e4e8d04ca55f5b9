#pragma once
#include "fs/file_stream.h"
#include "support/pack_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

// Points TMPDIR at a fresh folder for the life of the object, then restores it.
class ScopedTempFolder {
public:
    ScopedTempFolder()
    {
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        ::setenv("TMPDIR", dir_.Path().c_str(), 1);
    }
    ~ScopedTempFolder()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    const std::string& Path() const { return dir_.Path(); }

private:
    TestSupport::TempDir dir_;
    std::optional<std::string> old_;
};

// A temporary game folder that is also the base directory, with helpers to place files.
class GameFolder : public ::testing::Test {
protected:
    GameFolder() { BaseDir::Set(dir_.Path() + "/"); }

    // Writes a file at a path relative to the folder ('/' between levels).
    void Put(const std::string& relative, const std::string& bytes) const
    {
        TestSupport::WriteFile(dir_.File(relative), bytes);
    }
    void PutPack(const std::string& relative, std::vector<TestSupport::PackMemberSpec> members) const
    {
        Put(relative, TestSupport::PackImage(std::move(members)));
    }
    std::string Get(const std::string& relative) const { return TestSupport::ReadFile(dir_.File(relative)); }
    // The logical absolute name of a relative one.
    static String Name(const String& relative) { return PathMakeAbsolute(relative); }

    static std::string Contents(CFileStream& s)
    {
        return std::string(reinterpret_cast<const char*>(s.GetData()), s.GetSize());
    }

    TestSupport::TempDir dir_;
};
