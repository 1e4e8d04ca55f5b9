#include "support/demo_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "datagen/card_catalogue.h"
#include "datagen/generate.h"
#include "duel/rules/state/card_db.h"
#include "support/base_folder_scope.h"
#include "support/temp_dir.h"

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

// The generated files of `from` (those its manifest names, the manifest and the stamp) copied to
// `to`: whatever a game or a test left beside them stays behind.
bool CopyGenerated(const std::string& from, const std::string& to)
{
    std::vector<Datagen::ManifestEntry> entries;
    if (!Datagen::ParseManifest(ReadFile(from + "/" + Datagen::kManifestName), entries) || entries.empty())
        return false;
    std::vector<std::string> paths{Datagen::kManifestName, Datagen::kStampName};
    for (const Datagen::ManifestEntry& entry : entries)
        paths.push_back(entry.path);
    std::error_code failed;
    for (const std::string& path : paths) {
        fs::create_directories(fs::path(to + "/" + path).parent_path(), failed);
        fs::copy_file(from + "/" + path, to + "/" + path, failed);
        if (failed) {
            ADD_FAILURE() << "copying " << from << "/" << path << ": " << failed.message();
            return false;
        }
    }
    return true;
}

} // namespace

const std::string& DemoFolder()
{
    static std::unique_ptr<TempDir> own;
    static const std::string folder = [] {
        own = std::make_unique<TempDir>();
        const std::string out = own->File("demo");
        const char* shared = std::getenv("VARKEL_DEMO_DATA");
        if (shared && fs::exists(fs::path(shared) / Datagen::kStampName) && CopyGenerated(shared, out))
            return out;
        fs::remove_all(out);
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

void ForEachDemoCard(const std::function<void(uint32_t index)>& visit)
{
    const BaseFolderScope scope(DemoFolder());
    EXPECT_EQ(CardDb::Load(1), 0);
    for (uint32_t index = 1; index < Datagen::kCardRecords; ++index)
        visit(index);
    CardDb::Unload();
}

} // namespace TestSupport
