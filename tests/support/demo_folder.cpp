#include "support/demo_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "datagen/generate.h"
#include "support/temp_dir.h"

namespace TestSupport {

namespace fs = std::filesystem;

const std::string& DemoFolder()
{
    static std::unique_ptr<TestSupport::TempDir> own;
    static const std::string folder = [] {
        const char* shared = std::getenv("VARKEL_DEMO_DATA");
        if (shared && fs::exists(fs::path(shared) / Datagen::kStampName))
            return std::string(shared);
        own = std::make_unique<TestSupport::TempDir>();
        const std::string out = own->File("demo");
        std::string error;
        EXPECT_EQ(Datagen::Generate(out, {}, error), 0) << error;
        return out;
    }();
    return folder;
}

void CopyDemoFolder(const std::string& to)
{
    std::error_code failed;
    fs::copy(DemoFolder(), to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, failed);
    ASSERT_FALSE(failed) << "copying " << DemoFolder() << ": " << failed.message();
}

} // namespace TestSupport
