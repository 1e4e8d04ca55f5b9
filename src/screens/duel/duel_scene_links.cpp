#include "screens/duel/duel_scene_links.h"

#include "app/task.h"
#include "net/lan_link.h"
#include "net/net_duel.h"

namespace {

// The game's own LAN play.
class CGameLanLink final : public IDuelLanLink {
public:
    bool PeerLeft() override { return NetDuel::PeerLeft() != 0; }
    bool IsWaiting() override { return NetDuel::IsWaiting(); }
    void LanClose() override { ::LanClose(); }
};

// Runs in no pass and never holds a wait up, yet stays alive (its enabled byte stays set) for
// as long as its holder keeps it.
class CInertTask final : public CTask {
public:
    CInertTask() : CTask(0) {}
    bool IsEnabled() const override { return false; }
};

class CInertOverlays final : public IDuelOverlays {
public:
    CTask* MakeTutorialOverlay() override { return new CInertTask(); }
    CTask* MakeMessageBalloons() override { return new CInertTask(); }
    int HasText(int) override { return 0; }
    void ShowText(int, const char*) override {}
};

CGameLanLink g_gameLan;
IDuelLanLink* g_lan = &g_gameLan;
CInertOverlays g_inertOverlays;
IDuelOverlays* g_overlays = &g_inertOverlays;

} // namespace

namespace DuelLanLink {
void Set(IDuelLanLink* link) { g_lan = link ? link : &g_gameLan; }
IDuelLanLink& Get() { return *g_lan; }
} // namespace DuelLanLink

namespace DuelOverlays {
void Set(IDuelOverlays* overlays) { g_overlays = overlays ? overlays : &g_inertOverlays; }
IDuelOverlays& Get() { return *g_overlays; }
} // namespace DuelOverlays

namespace {
DuelGuideRecord* g_guide = nullptr;
} // namespace

namespace DuelGuide {
DuelGuideRecord* Current() { return g_guide; }
void Set(DuelGuideRecord* record) { g_guide = record; }
} // namespace DuelGuide

namespace DuelGuide {
void Aim(DuelGuideRecord& record, int32_t mode, int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight)
{
    record.x = x;
    record.y = y;
    record.halfWidth = halfWidth;
    record.halfHeight = halfHeight;
    if (record.busy)
        return;
    record.active = 1;
    record.mode = mode;
    record.lengthFrames = kAimFrames;
}
} // namespace DuelGuide

namespace {

class CNoTutorial final : public IDuelTutorial {
public:
    void ShowBustup(int) override {}
    void HideBustup() override {}
    void ShowPopup(int, int, const char*, int, bool) override {}
    void HidePopup() override {}
    void PointAt(int x, int y, int size) override
    {
        if (DuelGuideRecord* guide = DuelGuide::Current())
            DuelGuide::Aim(*guide, DuelGuide::kModePoint, x, y, size, size);
    }
    void PointRect(int x, int y, int halfWidth, int halfHeight) override
    {
        if (DuelGuideRecord* guide = DuelGuide::Current())
            DuelGuide::Aim(*guide, DuelGuide::kModeRect, x, y, halfWidth, halfHeight);
    }
    void HideGuide() override {}
    void SetExpectedPick(int, uint16_t) override {}
    void PostAckToken(uint32_t) override {}
    uint32_t AckToken() override { return 0; }
    void SetBackground(int) override {}
    int BackgroundCount() override { return 0; }
    bool IsIdle() override { return true; }
};

CNoTutorial g_noTutorial;
IDuelTutorial* g_tutorial = &g_noTutorial;

} // namespace

namespace DuelTutorial {
void Set(IDuelTutorial* tutorial) { g_tutorial = tutorial ? tutorial : &g_noTutorial; }
IDuelTutorial& Get() { return *g_tutorial; }
} // namespace DuelTutorial
namespace {

class CClosedDialog final : public IDuelMenuDialog {
public:
    bool IsClosed() override { return true; }
    bool IsCancelled() override { return true; }
    std::string SelectedPath() override { return {}; }
};

class CNoMenuDialogs final : public IDuelMenuDialogs {
public:
    std::unique_ptr<IDuelMenuDialog> OpenFileDialog(int32_t, const char*, const char*) override
    {
        return std::make_unique<CClosedDialog>();
    }
    std::unique_ptr<IDuelMenuDialog> OpenWarning(uint32_t) override { return std::make_unique<CClosedDialog>(); }
};

CNoMenuDialogs g_noMenuDialogs;
IDuelMenuDialogs* g_menuDialogs = &g_noMenuDialogs;

} // namespace

namespace DuelMenuDialogs {
void Set(IDuelMenuDialogs* dialogs) { g_menuDialogs = dialogs ? dialogs : &g_noMenuDialogs; }
IDuelMenuDialogs& Get() { return *g_menuDialogs; }
} // namespace DuelMenuDialogs
