// Start-up over every condition the player's files can be in: what is on disk afterwards and
// what was reported. Nothing the player had may be lost, whether it could be read or not.
#include "save_fixture.h"

#include <filesystem>
#include <optional>

#include "save/startup.h"
#include "save/startup_files.h"
#include "support/unreadable_file.h"

namespace {

using TestSupport::SaveImage;
namespace fs = std::filesystem;

// How a file stands before start-up.
enum class Kind { Missing, Empty, Damaged, Unsealed, Unreadable, Folder, Good };

// What stands in its place afterwards.
enum class After {
    Kept,    // the same bytes (or the same folder, contents and all)
    Fresh,   // a new file: a fresh save, or the starter deck
    Missing, // nothing
};

class StartupTest : public SaveTest {
protected:
    StartupTest()
    {
        SetStartupReporter([this](const String& line) { reports_.push_back(line); });
    }
    ~StartupTest() override { SetStartupReporter(nullptr); }

    static std::vector<uint16_t> DeckCards()
    {
        std::vector<uint16_t> ids;
        for (uint16_t id = 100; id < 140; ++id)
            ids.push_back(id);
        return ids;
    }
    // A save that owns one copy of each card of the good deck, and has a reward count of 11.
    static std::string GoodSave()
    {
        SaveImage image;
        for (uint16_t id : DeckCards())
            image.OwnWord(Idx(id), 1);
        return TestSupport::SaveFileBytes(image.U8(4333, 11).Seal());
    }
    static std::string GoodDeck() { return TestSupport::DeckFileBytes({DeckCards(), {}, {}}); }

    // The bytes of a file of this kind ("" for the kinds that are no plain file).
    static std::string Bytes(Kind kind, bool save)
    {
        switch (kind) {
        case Kind::Damaged: {
            std::string bytes = save ? GoodSave() : GoodDeck();
            if (save)
                bytes[8] = static_cast<char>(bytes[8] ^ 4); // the encoding no longer decodes
            else
                bytes.resize(bytes.size() - 3); // the lists run past the end
            return bytes;
        }
        case Kind::Unsealed: return TestSupport::SaveFileBytes(SaveImage());
        case Kind::Unreadable:
        case Kind::Good: return save ? GoodSave() : GoodDeck();
        default: return "";
        }
    }

    void Make(const std::string& path, Kind kind, bool save)
    {
        if (kind == Kind::Missing)
            return;
        if (kind == Kind::Folder) {
            TestSupport::WriteFile(path + "/inside.txt", "contents");
            return;
        }
        TestSupport::WriteFile(path, Bytes(kind, save));
        if (kind == Kind::Unreadable)
            locks_.push_back(std::make_unique<TestSupport::UnreadableFile>(path));
    }

    bool ReportedAbout(const std::string& name) const
    {
        for (const String& line : reports_)
            if (line.find(name) != String::npos)
                return true;
        return false;
    }

    std::vector<String> reports_;
    std::vector<std::unique_ptr<TestSupport::UnreadableFile>> locks_;
};

std::optional<std::string> Contents(const std::string& path)
{
    if (!fs::is_regular_file(path))
        return std::nullopt;
    return TestSupport::ReadFile(path);
}

TEST_F(StartupTest, NoStartLosesASaveOrADeck)
{
    struct Case {
        Kind save, deck;
        After saveAfter, deckAfter;
        bool saveBad, deckBad; // a ".bad" copy holds the old bytes
        bool saveReported, deckReported;
        int result;
    } cases[] = {
        // A fresh start keeps a deck that reads as it is, and a damaged one as a copy.
        {Kind::Missing, Kind::Missing, After::Fresh, After::Fresh, false, false, false, false, 0},
        {Kind::Missing, Kind::Good, After::Fresh, After::Kept, false, false, false, false, 0},
        {Kind::Empty, Kind::Missing, After::Fresh, After::Fresh, true, false, true, false, 0},
        {Kind::Damaged, Kind::Good, After::Fresh, After::Kept, true, false, true, false, 0},
        {Kind::Unsealed, Kind::Damaged, After::Fresh, After::Fresh, true, true, true, true, 0},
        {Kind::Damaged, Kind::Unreadable, After::Fresh, After::Kept, true, false, true, true, 0},
        {Kind::Damaged, Kind::Folder, After::Fresh, After::Kept, true, false, true, true, 0},
        // A save that cannot be read, or a folder in its place, holds everything for the run.
        {Kind::Unreadable, Kind::Good, After::Kept, After::Kept, false, false, true, false, 1},
        {Kind::Unreadable, Kind::Missing, After::Kept, After::Missing, false, false, true, false, 1},
        {Kind::Folder, Kind::Good, After::Kept, After::Kept, false, false, true, false, 1},
        // A good save with each deck.
        {Kind::Good, Kind::Good, After::Fresh, After::Kept, false, false, false, false, 0},
        {Kind::Good, Kind::Missing, After::Fresh, After::Fresh, false, false, false, false, 0},
        {Kind::Good, Kind::Empty, After::Fresh, After::Fresh, false, true, false, true, 0},
        {Kind::Good, Kind::Damaged, After::Fresh, After::Fresh, false, true, false, true, 0},
        {Kind::Good, Kind::Unreadable, After::Fresh, After::Kept, false, false, false, true, 0},
        {Kind::Good, Kind::Folder, After::Fresh, After::Kept, false, false, false, true, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        TestSupport::TempDir dir;
        BaseDir::Set(dir.Path() + "/");
        const std::string common = dir.File("common");
        const std::string savePath = common + "/system.dat", deckPath = dir.File("deck.vdc");
        fs::create_directories(common);
        reports_.clear();
        Make(savePath, c.save, true);
        Make(deckPath, c.deck, false);
        if ((c.save == Kind::Unreadable && !locks_.front()->Holds()) ||
            (c.deck == Kind::Unreadable && !locks_.back()->Holds()))
            GTEST_SKIP() << "files cannot be made unreadable here";
        SetSaveDefaults();
        DeckSlot(0) = DeckList{};

        EXPECT_EQ(LoadSavesAtStartup(record_, common), c.result);
        locks_.clear();

        const std::string saveBefore = Bytes(c.save, true), deckBefore = Bytes(c.deck, false);
        auto check = [](const std::string& path, Kind kind, After after, const std::string& before) {
            if (kind == Kind::Folder) {
                EXPECT_EQ(TestSupport::ReadFile(path + "/inside.txt"), "contents") << path;
            } else if (after == After::Kept) {
                EXPECT_TRUE(Contents(path) == before) << path << " changed";
            } else if (after == After::Missing) {
                EXPECT_FALSE(fs::exists(path)) << path;
            } else {
                ASSERT_TRUE(Contents(path).has_value()) << path;
                EXPECT_TRUE(*Contents(path) != before) << path << " was not replaced";
            }
        };
        check(savePath, c.save, c.saveAfter, saveBefore);
        check(deckPath, c.deck, c.deckAfter, deckBefore);
        if (c.saveAfter == After::Fresh)
            EXPECT_EQ(Contents(savePath)->size(), 5062u);
        EXPECT_TRUE(Contents(savePath + ".bad") == (c.saveBad ? std::optional(saveBefore) : std::nullopt));
        EXPECT_TRUE(Contents(deckPath + ".bad") == (c.deckBad ? std::optional(deckBefore) : std::nullopt));
        EXPECT_FALSE(fs::exists(savePath + ".bad.2"));
        EXPECT_FALSE(fs::exists(deckPath + ".bad.2"));
        EXPECT_EQ(ReportedAbout("system.dat"), c.saveReported);
        EXPECT_EQ(ReportedAbout("deck.vdc"), c.deckReported);

        // The block in memory: the save's own, or defaults with the starter deck.
        EXPECT_EQ(GlobalSaveBlock().RewardMeter, c.save == Kind::Good ? 11 : 0);
        if (c.save != Kind::Good)
            EXPECT_GT(DeckSlot(0).mainCount, 0);
        // A held save stays held: a later save of the run writes nothing over it.
        if (c.result == 1) {
            EXPECT_EQ(record_.SaveData().SaveNow(), 1);
            check(savePath, c.save, After::Kept, saveBefore);
        }
    }
    BaseDir::Set(dir_.Path() + "/");
}

// Every bad start keeps its own copy; the oldest go once the bound is reached and the newest
// is always the last number.
TEST_F(StartupTest, BadCopiesAreNumberedAndBounded)
{
    const std::string common = Path("common");
    const std::string save = common + "/system.dat";
    const int starts = kBadCopiesKept + 2;
    for (int i = 0; i < starts; ++i) {
        TestSupport::WriteFile(save, "bad save " + std::to_string(i));
        EXPECT_EQ(LoadSavesAtStartup(record_, common), 0);
    }
    for (int n = 1; n <= kBadCopiesKept; ++n) {
        const std::string name = n == 1 ? save + ".bad" : save + ".bad." + std::to_string(n);
        EXPECT_EQ(Contents(name), "bad save " + std::to_string(starts - kBadCopiesKept + n - 1)) << name;
    }
    EXPECT_FALSE(fs::exists(save + ".bad." + std::to_string(kBadCopiesKept + 1)));
    // A gap an older copy left is not filled: the next copy still goes after the newest.
    fs::remove(save + ".bad");
    TestSupport::WriteFile(save, "after the gap");
    fs::remove(save + ".bad." + std::to_string(kBadCopiesKept));
    EXPECT_EQ(LoadSavesAtStartup(record_, common), 0);
    EXPECT_FALSE(fs::exists(save + ".bad"));
    EXPECT_EQ(Contents(save + ".bad." + std::to_string(kBadCopiesKept)), "after the gap");
}

// Starts that cannot write the save, or find it damaged each time, never touch the player's
// deck: after seven of them it is still "deck.vdc", and no copy of it was made or pushed out.
TEST_F(StartupTest, SevenFailedStartsKeepThePlayersDeck)
{
    enum class Fault { DamagedSave, FileForFolder, ReadOnlyFolder };
    for (Fault fault : {Fault::DamagedSave, Fault::FileForFolder, Fault::ReadOnlyFolder}) {
        SCOPED_TRACE("fault " + std::to_string(int(fault)));
        TestSupport::TempDir dir;
        BaseDir::Set(dir.Path() + "/");
        const std::string common = dir.File("common"), deck = dir.File("deck.vdc");
        TestSupport::WriteFile(deck, GoodDeck());
        if (fault == Fault::FileForFolder)
            TestSupport::WriteFile(common, "a file where the save folder should be");
        else
            fs::create_directories(common);
        std::unique_ptr<TestSupport::ReadOnlyFolder> readOnly;
        if (fault == Fault::ReadOnlyFolder) {
            readOnly = std::make_unique<TestSupport::ReadOnlyFolder>(common);
            if (!readOnly->Holds())
                GTEST_SKIP() << "folders cannot be made read-only here";
        }
        for (int start = 0; start < 7; ++start) {
            if (fault == Fault::DamagedSave)
                TestSupport::WriteFile(common + "/system.dat", "damaged " + std::to_string(start));
            reports_.clear();
            const int result = LoadSavesAtStartup(record_, common);
            EXPECT_EQ(result != 0, fault != Fault::DamagedSave) << "start " << start;
            EXPECT_EQ(ReportedAbout("system.dat"), true) << "start " << start;
            EXPECT_FALSE(ReportedAbout("deck.vdc")) << "start " << start;
            // This run plays the starter deck the fresh collection owns.
            EXPECT_GT(DeckSlot(0).mainCount, 0);
            EXPECT_EQ(RebuildDeckMarks(), 0);
        }
        readOnly.reset();
        EXPECT_EQ(Contents(deck), GoodDeck());
        EXPECT_FALSE(fs::exists(deck + ".bad"));
    }
    BaseDir::Set(dir_.Path() + "/");
}

// Room for a new copy of a damaged deck is made only by dropping the oldest copy of the
// starter deck; with the player's own decks in every slot the damaged deck stays where it is.
TEST_F(StartupTest, DeckCopiesOfThePlayersDecksAreNeverPushedOut)
{
    const std::string deck = Path("deck.vdc"), common = Path("common");
    TestSupport::WriteFile(common + "/system.dat", GoodSave());
    auto copy = [&](int n) { return n == 1 ? deck + ".bad" : deck + ".bad." + std::to_string(n); };
    auto own = [](int n) { return TestSupport::DeckFileBytes({{uint16_t(200 + n)}, {}, {}}); };
    // The starter deck's file as start-up writes it for a missing deck.
    ASSERT_EQ(LoadSavesAtStartup(record_, common), 0);
    const std::string starter = *Contents(deck);
    const std::string damaged = GoodDeck().substr(0, 20);

    const std::string before[] = {own(1), starter, own(3), starter, own(5)};
    for (int n = 1; n <= 5; ++n)
        TestSupport::WriteFile(copy(n), before[n - 1]);
    TestSupport::WriteFile(deck, damaged);
    EXPECT_EQ(LoadSavesAtStartup(record_, common), 0);
    const std::string after[] = {own(1), own(3), starter, own(5), damaged};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Contents(copy(n)), after[n - 1]) << copy(n);
    EXPECT_EQ(Contents(deck), starter);

    // Nothing left to drop: the damaged deck is reported and stays; this run plays the starter.
    for (int n = 1; n <= 5; ++n)
        TestSupport::WriteFile(copy(n), own(n));
    TestSupport::WriteFile(deck, damaged);
    reports_.clear();
    EXPECT_EQ(LoadSavesAtStartup(record_, common), 0);
    EXPECT_EQ(Contents(deck), damaged);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Contents(copy(n)), own(n)) << copy(n);
    EXPECT_TRUE(ReportedAbout("deck.vdc"));
    EXPECT_GT(DeckSlot(0).mainCount, 0);
}

// Moving a file aside reports what happened to the name: a missing file or one moved away
// leaves the name free; a folder in its place is never moved, and saying it was would let the
// caller write where the folder stands.
TEST_F(StartupTest, OnlyAFileIsMovedAside)
{
    struct Case {
        Kind kind;
        bool freed;
        bool copied;
    };
    const Case cases[] = {
        {Kind::Missing, true, false},
        {Kind::Damaged, true, true},
        {Kind::Folder, false, false},
    };
    for (const Case& c : cases) {
        const std::string native = Path("deck.vdc");
        fs::remove_all(native);
        fs::remove_all(native + ".bad");
        Make(native, c.kind, false);
        String keptAs = "stale";
        EXPECT_EQ(KeepAsBadCopy(kPlayerDeckPath, &keptAs), c.freed) << int(c.kind);
        EXPECT_EQ(fs::exists(native), !c.freed) << int(c.kind);
        EXPECT_EQ(fs::exists(native + ".bad"), c.copied) << int(c.kind);
        EXPECT_EQ(keptAs.empty(), !c.copied) << int(c.kind);
        if (c.copied)
            EXPECT_EQ(Contents(native + ".bad"), Bytes(c.kind, false));
        if (c.kind == Kind::Folder)
            EXPECT_EQ(Contents(native + "/inside.txt"), "contents");
    }
}

} // namespace
