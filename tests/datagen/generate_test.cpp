// The generator as a whole: the same seed gives the same bytes, another seed other content in
// the same files, and its check reads back what it wrote, plain and packed.
#include <gtest/gtest.h>

#include <filesystem>

#include "datagen/check.h"
#include "datagen/generate.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Datagen::Options;
using TestSupport::CopyDemoFolder;
using TestSupport::DemoFolder;

std::string Generated(const TestSupport::TempDir& dir, const std::string& name, const Options& options)
{
    const std::string out = dir.File(name);
    std::string error;
    EXPECT_EQ(Datagen::Generate(out, options, error), 0) << error;
    return out;
}

std::vector<Datagen::ManifestEntry> ManifestOf(const std::string& folder)
{
    std::vector<Datagen::ManifestEntry> entries;
    EXPECT_TRUE(Datagen::ParseManifest(TestSupport::ReadFile(folder + "/" + Datagen::kManifestName), entries));
    return entries;
}

TEST(DatagenTest, OneSeedGivesTheSameBytesAnotherSeedOtherContentInTheSameFiles)
{
    TestSupport::TempDir dir;
    const std::string& first = DemoFolder();
    const std::string again = Generated(dir, "b", {});
    const std::string other = Generated(dir, "c", Options{7});
    EXPECT_EQ(TestSupport::ReadFile(first + "/" + Datagen::kManifestName),
              TestSupport::ReadFile(again + "/" + Datagen::kManifestName));

    const auto base = ManifestOf(first);
    const auto reseeded = ManifestOf(other);
    ASSERT_EQ(base.size(), reseeded.size());
    int changed = 0;
    for (size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(base[i].path, reseeded[i].path);
        changed += base[i].hash != reseeded[i].hash;
    }
    EXPECT_GT(changed, 0);
    for (const char* area : {"data/bin#/CARD_Prop.bin", "data/bin#/CARD_NameENG.bin", "data/J/file/CPU_000.vdc"}) {
        EXPECT_NE(TestSupport::ReadFile(first + "/" + area), TestSupport::ReadFile(other + "/" + area)) << area;
    }
}

TEST(DatagenTest, TheCheckPassesOnAFreshFolderPlainAndPacked)
{
    TestSupport::TempDir dir;
    for (bool packed : {false, true}) {
        Options options;
        options.packed = packed;
        const std::string out = packed ? Generated(dir, "packed", options) : DemoFolder();
        std::string error;
        EXPECT_EQ(Datagen::CheckFolder(out, error), 0) << (packed ? "packed: " : "plain: ") << error;
        EXPECT_EQ(fs::exists(out + "/data/bin#.dat"), packed);
    }
}

TEST(DatagenTest, TheCheckFailsOnAFileThatChangedOrIsGone)
{
    TestSupport::TempDir dir;
    const std::string out = dir.File("folder");
    CopyDemoFolder(out);
    std::string error;
    std::string bytes = TestSupport::ReadFile(out + "/data/bin#/CARD_Prop.bin");
    bytes[100] = static_cast<char>(bytes[100] ^ 1);
    TestSupport::WriteFile(out + "/data/bin#/CARD_Prop.bin", bytes);
    EXPECT_NE(Datagen::CheckFolder(out, error), 0);
    EXPECT_NE(error.find("CARD_Prop.bin"), std::string::npos) << error;

    const std::string fresh = dir.File("fresh");
    CopyDemoFolder(fresh);
    fs::remove(fresh + "/Region.dat");
    EXPECT_NE(Datagen::CheckFolder(fresh, error), 0);
}

// A folder the generator did not write is never touched; its own folder is replaced whole,
// and files the game put there (the player's save) are carried over.
TEST(DatagenTest, ReplacesOnlyItsOwnFoldersAndKeepsThePlayersFiles)
{
    TestSupport::TempDir dir;
    const std::string foreign = dir.File("foreign");
    TestSupport::WriteFile(foreign + "/notes.txt", "mine");
    std::string error;
    EXPECT_EQ(Datagen::Generate(foreign, {}, error), 2);
    EXPECT_EQ(TestSupport::ReadFile(foreign + "/notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(foreign + "/data"));

    const std::string own = dir.File("own");
    CopyDemoFolder(own);
    TestSupport::WriteFile(own + "/system.dat", "the player's save");
    TestSupport::WriteFile(own + "/Region.dat", "changed by hand");
    Options french;
    french.language = 3;
    EXPECT_EQ(Datagen::Generate(own, french, error), 0) << error;
    EXPECT_EQ(TestSupport::ReadFile(own + "/system.dat"), "the player's save");
    EXPECT_EQ(TestSupport::ReadFile(own + "/Region.dat"), std::string(1, '\x30'));
    EXPECT_EQ(Datagen::CheckFolder(own, error), 0) << error;
    int siblings = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        siblings += entry.path().filename().string().rfind("own", 0) == 0;
    EXPECT_EQ(siblings, 1) << "no temporary or old folder is left beside it";
}

} // namespace
