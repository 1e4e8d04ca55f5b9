#include "screens/duel/duel_scene_links.h"

#include "app/task.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"

namespace {

class CNoPeer final : public IDuelLanLink {
public:
    bool PeerLeft() override { return (Duel().net.flags & kNetPeerGone) != 0; }
    bool IsWaiting() override { return false; }
    void LanClose() override {}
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

CNoPeer g_noPeer;
IDuelLanLink* g_lan = &g_noPeer;
CInertOverlays g_inertOverlays;
IDuelOverlays* g_overlays = &g_inertOverlays;

} // namespace

namespace DuelLanLink {
void Set(IDuelLanLink* link) { g_lan = link ? link : &g_noPeer; }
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
