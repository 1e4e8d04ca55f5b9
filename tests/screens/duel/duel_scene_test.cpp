#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "duel/rules/engine/engine.h"
#include "duel/rules/state/card_db.h"
#include "duel_scene_fixture.h"
#include "gfx/surface_store.h"
#include "platform/scan_codes.h"
#include "platform/warm_heap.h"
#include "screens/duel/card_location.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_music_link.h"
#include "screens/duel/duel_pictures_ahead.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_scene_links.h"
#include "screens/duel/field_backdrop.h"
#include "support/page_faults.h"
#include "support/synthetic_cards.h"

namespace {

using CardLocation::Make;

// Counts the passes that ran it.
class PassCounter final : public CTask {
public:
    explicit PassCounter(TaskMask mask) : CTask(mask) {}
    void Update() override { ++updates; }
    int updates = 0;
};

// A modal that claims the pointer when told to.
class TestModal final : public CDuelPopup {
public:
    TestModal() : CDuelPopup(WidgetInput{}) {}
    void Draw(CCanvas*) override {}
    bool HandleMouse() override { return claims; }
    bool claims = false;
};

class TestLan final : public IDuelLanLink {
public:
    TestLan() { DuelLanLink::Set(this); }
    ~TestLan() override { DuelLanLink::Set(nullptr); }
    bool PeerLeft() override { return left; }
    bool IsWaiting() override { return false; }
    void LanClose() override { ++closes; }
    bool left = false;
    int closes = 0;
};

class DuelSceneTest : public DuelSceneFixture {
protected:
    // The duel decided before this frame: the engine reports it over.
    void EndTheDuel() { EngineWords::SetState(EngineState::Stopped); }
    // The card panel after the pointer rests on a point for a number of frames.
    uint32_t ShownAfter(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
        return static_cast<uint32_t>(scene->DetailPanel().RequestedCard());
    }
    // The point a sprite's hit test takes: the centre of its place.
    void PointAt(uint16_t location)
    {
        const ScreenPoint p = DuelZone::PointWithOffset(CardLocation::Side(location), CardLocation::Pile(location),
                                                        CardLocation::Index(location));
        MoveTo(p.x, p.y);
    }
    TestSupport::SyntheticCards cards_;
};

TEST_F(DuelSceneTest, TheRulesPresentThroughTheSceneAndReadItsInputWhileItLives)
{
    IDuelScreen* before = &DuelScreen::Get();
    IDuelInput* inputBefore = &DuelInput::Get();
    Start(kSetupSingle);
    EXPECT_EQ(&DuelScreen::Get(), &scene->Screen());
    EXPECT_NE(&DuelInput::Get(), inputBefore);
    EXPECT_EQ(CDuelScene::Current(), scene.get());
    EXPECT_EQ(DuelEffects::Installed(), &scene->EffectTasks());
    EXPECT_EQ(PresentationStage::Get(), scene.get());
    EXPECT_EQ(DuelMusicLink::Installed(), &PlayDuelMusicForLife);
    // The attack effect's damage counts off on the scene's own life counters.
    CAttackEffect::ShowDamage(500, 0, 0, 0);
    scene->Attack().Update();
    EXPECT_TRUE(scene->Life().counters[0].IsBusy());
    // The rules' cursor calls reach the scene's cursor layer.
    DuelScreen::Get().SetCursorShape(4);
    EXPECT_EQ(cursor.pictureOverride, 4);
    DuelScreen::Get().SetCursorShape(0);
    EXPECT_EQ(cursor.pictureOverride, 0);
    EXPECT_EQ(DuelScreen::Get().CursorWarpEnabled(), 1);
    cursor.warpActive = 1;
    EXPECT_EQ(DuelScreen::Get().CursorWarpActive(), 1);
    cursor.warpActive = 0;
    EXPECT_EQ(DuelScreen::Get().CursorWarpActive(), 0);
    // The rules read the game's pointer through the scene's input.
    MoveTo(321, 123);
    Input();
    EXPECT_EQ(DuelInput::Get().MousePosition().x, 321);
    EXPECT_EQ(DuelInput::Get().MousePosition().y, 123);
    scene.reset();
    EXPECT_EQ(&DuelScreen::Get(), before);
    EXPECT_EQ(&DuelInput::Get(), inputBefore);
    EXPECT_EQ(CDuelScene::Current(), nullptr);
    EXPECT_EQ(DuelEffects::Installed(), nullptr);
    EXPECT_EQ(PresentationStage::Get(), nullptr);
    EXPECT_EQ(DuelMusicLink::Installed(), nullptr);
}

TEST_F(DuelSceneTest, EnterStartsTheDuelAfreshAndAddsTheExtrasOfItsKind)
{
    SetLastDuelResult(2);
    Start(kSetupTutorial);
    EXPECT_EQ(GetLastDuelResult(), 0);
    EXPECT_EQ(scene->PassMask(), 1u);
    EXPECT_EQ(scene->RestCounter(), 0);
    EXPECT_NE(scene->TutorialOverlay(), nullptr);
    EXPECT_EQ(scene->EffectTasks().Size(), 0u);
    EXPECT_TRUE(actions.IsDisabled()) << "the click that started the duel is not read again";

    Start(kSetupLan);
    EXPECT_EQ(scene->TutorialOverlay(), nullptr);
    ASSERT_EQ(scene->EffectTasks().Size(), 1u) << "the message balloons";
    EXPECT_FALSE(IsAnyDuelEffectAlive()) << "the balloons never hold the presentation up";
}

TEST_F(DuelSceneTest, ResumingDisablesTheInputForOneFrame)
{
    Start(kSetupSingle);
    Input();
    scene->Resume(kSceneTitleMenu);
    EXPECT_TRUE(actions.IsDisabled());
    EXPECT_TRUE(mouse.IsDisabledThisFrame());
}

TEST_F(DuelSceneTest, TheCardPanelFollowsThePointerRestingOnACard)
{
    const uint16_t card = cards_.Plain({.atk = 1000, .def = 1000});
    struct Case {
        const char* what;
        uint16_t location;
        bool pile;  // a deck of the side instead of a sprite
        bool shown; // the panel shows the card
    };
    const Case cases[] = {
        {"own face-down monster", Make(0, 2, 0, true, false), false, true},
        {"own face-up monster", Make(0, 1, 0, false, true), false, true},
        {"other side's face-down monster", Make(1, 3, 0, true, false), false, false},
        {"other side's face-up monster", Make(1, 3, 0, false, true), false, true},
        {"own deck", Make(0, 13, 0, false, false), true, false},
        {"own deck with its face shown", Make(0, 13, 0, false, true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(kSetupSingle);
        EndTheDuel(); // the rules stay out of the board
        if (c.pile) {
            CCardPile& deck = *scene->Board().PileAt(0, 13);
            deck.count = 10;
            deck.SetCard(card);
            deck.location = c.location;
        } else {
            ASSERT_NE(scene->Board().CreateSprite(card, c.location), nullptr);
        }
        PointAt(c.location);
        EXPECT_EQ(ShownAfter(4), 0u) << "four frames on the card are not yet a rest";
        EXPECT_EQ(ShownAfter(1), c.shown ? card : 0u);
        EXPECT_NE(CardSpriteHover::Sprite(), nullptr);
        // The panel drew it in the same frame: the card's own text, or none.
        const CDuelDetailPanel& panel = scene->DetailPanel();
        ASSERT_STRNE(CardNameFromIndex(card), "");
        EXPECT_EQ(panel.ShownCard(), c.shown ? int32_t(card) : 0);
        EXPECT_EQ(panel.Markup().find(CardNameFromIndex(card)) != String::npos, c.shown) << panel.Markup();
    }
}

TEST_F(DuelSceneTest, APointerMoveRestartsTheRestAndAnOpenModalTakesThePointer)
{
    const uint16_t card = cards_.Plain({.atk = 1000, .def = 1000});
    Start(kSetupSingle);
    EndTheDuel();
    const uint16_t at = Make(0, 1, 0, false, true);
    ASSERT_NE(scene->Board().CreateSprite(card, at), nullptr);
    PointAt(at);
    ShownAfter(4);
    MoveTo(px + 1, py); // one pixel
    EXPECT_EQ(ShownAfter(1), 0u);
    EXPECT_EQ(scene->RestCounter(), 0);
    EXPECT_EQ(ShownAfter(3), 0u);
    EXPECT_EQ(ShownAfter(1), card);

    auto* modal = new TestModal();
    modal->claims = true;
    DuelModal::Open(modal);
    EXPECT_EQ(DuelModal::IsOpen(), 1);
    Frame();
    EXPECT_EQ(CardSpriteHover::Sprite(), nullptr) << "the field ignores a pointer over the modal";
    modal->claims = false;
    Frame();
    EXPECT_NE(CardSpriteHover::Sprite(), nullptr);

    // A modal that has disabled itself is let go by the next frame.
    modal->enabled = 0;
    EXPECT_EQ(DuelModal::IsOpen(), 0);
    Frame();
    EXPECT_EQ(DuelModal::Current(), nullptr);

    // The selection window restarts the rest when it scrolls under a resting pointer.
    ShownAfter(2);
    ASSERT_GT(scene->RestCounter(), 0);
    ResetDuelHoverDelay();
    EXPECT_EQ(scene->RestCounter(), 0);
}

TEST_F(DuelSceneTest, ACardThatComesUnderARestingPointerIsShownAfterItsOwnRest)
{
    // A drawn card sliding into the hand, or the hand closing up, puts another card under a
    // pointer that has not moved: the panel follows the card, not the pointer's stillness.
    const uint16_t first = cards_.Plain({.atk = 1000, .def = 1000});
    const uint16_t next = cards_.Plain({.atk = 1500, .def = 500});
    struct Case {
        const char* what;
        int emptyFrames; // frames with no card under the pointer between the two
    };
    const Case cases[] = {{"the next card takes the place at once", 0}, {"the place stays empty a while", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(kSetupSingle);
        EndTheDuel();
        const uint16_t at = Make(0, 1, 0, false, true);
        ASSERT_NE(scene->Board().CreateSprite(first, at), nullptr);
        PointAt(at);
        ASSERT_EQ(ShownAfter(30), first);
        scene->Board().RemoveSprite(at);
        EXPECT_EQ(ShownAfter(c.emptyFrames), first) << "nothing under the pointer leaves the panel alone";
        ASSERT_NE(scene->Board().CreateSprite(next, at), nullptr);
        EXPECT_EQ(ShownAfter(4), first) << "the new card rests four frames, as after a move";
        EXPECT_EQ(ShownAfter(1), next);
        EXPECT_EQ(scene->DetailPanel().ShownCard(), int32_t(next));
    }
}

TEST_F(DuelSceneTest, TheRulesRestWhileTheTransitionMovesAndRunAloneWhileItCovers)
{
    Start(kSetupSingle);
    PassCounter field(1), covered(2);
    CDuelTransition& t = scene->Transition();
    t.shownDirection = t.requestedDirection = true;
    t.level = 128;
    const uint64_t before = Duel().Hash();
    Frame();
    EXPECT_EQ(Duel().Hash(), before) << "no rules frame while the transition moves";
    EXPECT_EQ(field.updates + covered.updates, 0);

    t.level = CDuelTransition::kClosed;
    Frame();
    EXPECT_NE(Duel().Hash(), before) << "the rules run on under the covered screen";
    EXPECT_EQ(field.updates, 0);
    EXPECT_EQ(covered.updates, 1);

    t.shownDirection = t.requestedDirection = false;
    t.level = 0;
    Frame();
    EXPECT_EQ(field.updates, 1);
    EXPECT_EQ(covered.updates, 1);
    scene->SetPassMask(8); // the tutorial's background pass
    Frame();
    EXPECT_EQ(field.updates, 1);
}

TEST_F(DuelSceneTest, TheEndOfTheDuelGoesWhereItsKindLeads)
{
    TestLan lan;
    struct Case {
        int kind;
        bool peerLeft;
        int32_t next;
        bool transition;
        bool dimmed;
        int closes;
    };
    const Case cases[] = {
        {kSetupSingle, false, kSceneDuelResult, false, false, 0},
        {kSetupMatch, false, kSceneDuelResult, false, false, 0},
        {kSetupNextGame, false, kSceneDuelResult, false, false, 0},
        {kSetupLan, false, kSceneDuelResult, false, false, 1},
        {kSetupLan, true, kSceneDuelResult, true, true, 1},
        {kSetupReplay, false, kSceneTitleMenu, true, false, 0},
        {kSetupReplay5, false, kSceneTitleMenu, true, false, 0},
        {kSetupTutorial, false, kSceneTutorialMenu, true, false, 0},
        {kSetupCpuVsCpu, false, kSceneTitleMenu, true, false, 0},
        {8, false, kSceneDuelResult, false, false, 0},
        {-1, false, kSceneDuelResult, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.peerLeft ? ", the peer left" : ""));
        manager.changes.clear();
        stage.active = 0;
        lan.closes = 0;
        lan.left = c.peerLeft;
        Start(c.kind);
        // The screen shows something to copy and dim.
        screen.SetFillColor(MakeColorRef(200, 100, 50));
        screen.Fill(nullptr);
        CSurface* layer2 = dynamic_cast<CSurface*>(stage.LayerSurface(2));
        ASSERT_NE(layer2, nullptr);
        layer2->SetFillColor(0);
        layer2->Fill(nullptr);
        EndTheDuel();
        EXPECT_NE(Frame(), 0);
        EXPECT_EQ(manager.changes, std::vector<int32_t>{c.next});
        EXPECT_EQ(stage.active != 0, c.transition);
        if (c.transition) {
            EXPECT_EQ(stage.effect, CDuelScene::kEndTransitionEffect);
            EXPECT_EQ(stage.progress.step, CDuelScene::kEndTransitionStep);
        }
        EXPECT_EQ(lan.closes, c.closes);
        const uint32_t shown = TestSupport::SurfacePixelAt(screen, 10, 10) & 0xFFFFFF;
        const uint32_t kept = TestSupport::SurfacePixelAt(*layer2, 10, 10) & 0xFFFFFF;
        if (c.dimmed) {
            EXPECT_EQ(TestSupport::SurfacePixelAt(*dynamic_cast<CSurface*>(stage.LayerSurface(1)), 10, 10) & 0xFFFFFF,
                      shown);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(kept >> shift & 0xFF, (shown >> shift & 0xFF) / 2, 1) << shift;
        } else {
            EXPECT_EQ(kept, 0u) << "no dimmed snapshot";
        }
    }
}

TEST_F(DuelSceneTest, AReplayLeavesOnEscapeAndADemonstrationOnAnyInput)
{
    struct Case {
        int kind;
        const char* input; // "esc", "space", "left", "right", "none"
        bool leaves;
    };
    const Case cases[] = {
        {kSetupReplay, "esc", true},      {kSetupReplay, "space", false},  {kSetupReplay, "left", false},
        {kSetupReplay5, "space", true},   {kSetupReplay5, "right", true},  {kSetupCpuVsCpu, "left", true},
        {kSetupCpuVsCpu, "esc", true},    {kSetupCpuVsCpu, "none", false}, {kSetupSingle, "esc", false},
        {kSetupTutorial, "space", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.input);
        manager.changes.clear();
        stage.active = 0;
        Start(c.kind);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Frame(), 0);
        ASSERT_TRUE(manager.changes.empty());
        const std::string what = c.input;
        if (what == "esc")
            Press(uint8_t(ScanCode::kEscape));
        else if (what == "space")
            Press(uint8_t(ScanCode::kSpace));
        else if (what == "left")
            windows.Inject(WM_LBUTTONDOWN, MK_LBUTTON, WindowParam::PackPoint(px, py));
        else if (what == "right")
            windows.Inject(WM_RBUTTONDOWN, MK_RBUTTON, WindowParam::PackPoint(px, py));
        Frame();
        if (c.leaves) {
            EXPECT_EQ(manager.changes, std::vector<int32_t>{kSceneTitleMenu});
            EXPECT_NE(stage.active, 0);
            EXPECT_EQ(stage.effect, CDuelScene::kEndTransitionEffect);
        } else {
            EXPECT_TRUE(manager.changes.empty());
        }
        input.ReleaseKey(uint8_t(ScanCode::kEscape));
        input.ReleaseKey(uint8_t(ScanCode::kSpace));
        windows.Inject(WM_LBUTTONUP, 0, WindowParam::PackPoint(px, py));
        windows.Inject(WM_RBUTTONUP, 0, WindowParam::PackPoint(px, py));
        Pump();
        Input();
    }
}

} // namespace

// Every picture an effect, a portrait or a card of the duel can show is decoded as the scene
// is made: with the data's pictures gone afterwards, each loads as it loaded before, none in a
// frame.
TEST_F(DuelSceneTest, TheDuelsPicturesAreDecodedAsItsSceneIsMade)
{
    Start(kSetupSingle);
    EXPECT_GT(SurfaceStore::Count(), 0u) << "the scene's own pictures, decoded as it was made";
    // The fixture's duel starts with empty decks: a few cards are dealt, then decoded again as
    // the scene does.
    DuelPlayerState& player = Duel().players[0];
    for (uint16_t k = 1; k <= 3; ++k)
        player.deck[player.deckCount++] = k;
    DuelPicturesAhead::Decode();
    const std::vector<int32_t> cards = DuelPicturesAhead::DuelCards();
    ASSERT_EQ(cards, (std::vector<int32_t>{0, 1, 2, 3}));
    // The size of every picture of the lists and of the cards' faces.
    const auto sizes = [&] {
        std::vector<std::pair<int32_t, int32_t>> out;
        const auto add = [&out](CFolderPictureList& list, int32_t k) {
            int32_t w = 0, h = 0;
            if (CSurface* p = list.GetPicture(k))
                p->GetSize(w, h);
            out.emplace_back(w, h);
        };
        for (const char* name : {"duel/effect/summon.txt", "duel/effect/sp_summon.txt", "duel/effect/set.txt"}) {
            CFolderPictureList list;
            if (CResourceList::LoadFromData(list, name) == 0)
                for (int32_t k = 0; k < list.GetCount(); ++k)
                    add(list, k);
        }
        CFolderPictureList faces;
        CResourceList::LoadFromData(faces, CardFaceLayouts::kMiniListName);
        for (const int32_t card : cards)
            add(faces, card);
        return out;
    };
    const auto before = sizes();
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](const auto& s) { return s.first > 0; }), 5);
    int removed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (entry.is_regular_file() && entry.path().extension() != ".txt")
            removed += std::filesystem::remove(entry.path()) ? 1 : 0;
    ASSERT_GT(removed, 0);
    EXPECT_EQ(sizes(), before);
}

// The field's boards decoded ahead are those of the terrains the duel can reach: the bare
// field's and each field card's that a side holds. Another terrain's board is decoded when the
// field first shows it.
TEST_F(DuelSceneTest, OnlyTheBoardsOfTerrainsTheDuelCanReachAreDecodedAhead)
{
    Start(kSetupSingle);
    DuelPlayerState& rival = Duel().players[1];
    rival.deck[rival.deckCount++] = cards_.Spell(330); // sets terrain 2
    DuelPicturesAhead::Decode();
    const auto width = [](int32_t entry) {
        CFolderPictureList list;
        int32_t w = 0, h = 0;
        if (CResourceList::LoadFromData(list, FieldListEntries::kListName) == 0)
            if (CSurface* p = list.GetPicture(entry))
                p->GetSize(w, h);
        return w;
    };
    using FieldListEntries::Board;
    using FieldListEntries::Caption;
    ASSERT_GT(width(Board(1)), 0) << "the data have terrain 1";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (entry.is_regular_file() && entry.path().extension() != ".txt")
            std::filesystem::remove(entry.path());
    EXPECT_GT(width(Board(0)), 0);
    EXPECT_GT(width(Board(2)), 0);
    EXPECT_GT(width(Caption(2)), 0);
    EXPECT_EQ(width(Board(1)), 0) << "no side holds its field card";
}

// The fixture's data set lacks lists the duel only may ask for (the tutorial's, most effects'):
// reading ahead names none of them (that the duel still names one when it asks is the missing
// files' own test).
TEST_F(DuelSceneTest, ListsReadAheadThatAreNotThereAreNotNamed)
{
    Start(kSetupTutorial);
    testing::internal::CaptureStderr();
    DuelPicturesAhead::Decode();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Once the scene is made, the surfaces its effects make and free during the duel (a portrait,
// card faces, a whole frame) land on pages the heap has touched: a fresh page faults in the
// middle of a frame, which on some virtual machines costs tens of microseconds a page. Where
// a block lands depends on every block the process made before, so it runs both after the
// folder's other tests (the free space they left, some of it write-protected by the forks of
// the save-lock tests) and in a process of its own (the heap's growth; CTest's
// duelscreen_heap_alone).
TEST_F(DuelSceneTest, SurfacesMadeDuringTheDuelFaultInNoNewPage)
{
    if (!Platform::HeapWarmable())
        GTEST_SKIP() << "this build's allocator is not the C library's";
    Start(kSetupSingle);
    const long before = TestSupport::ThreadMinorFaults();
    for (int round = 0; round < 2; ++round) {
        CSurface portrait, frame, faces[4];
        ASSERT_EQ(portrait.Create(335, 360, false, false), 0);
        ASSERT_EQ(frame.Create(800, 600, false, false), 0);
        for (CSurface& face : faces)
            ASSERT_EQ(face.Create(88, 122, false, false), 0);
    }
    EXPECT_EQ(TestSupport::ThreadMinorFaults() - before, 0);
}
