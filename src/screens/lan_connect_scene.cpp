#include "screens/lan_connect_scene.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/action_map.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "app/thread_context.h"
#include "core/cos_table.h"
#include "game/game_root.h"
#include "game/scene_stage.h"
#include "gfx/surface.h"
#include "net/lan_link.h"
#include "net/net_duel.h"
#include "platform/peer_session.h"
#include "platform/user.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_data.h"
#include "screens/duel/lan_words.h"
#include "sound/sound_bank.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kEveryLevel = std::numeric_limits<int32_t>::max();
constexpr const char* kSettingsKey = "system";
constexpr const char* kLayoutFile = "lan_duel/connect.txt";
constexpr const char* kNameless = "Nameless";
// A session name is converted into at most this many bytes.
constexpr size_t kSessionNameBytes = 260 - 1;
constexpr uint32_t kHighestPort = 65535;

enum Entry : int32_t {
    kBackground = 0,
    kPanel = 1,
    kNameHint = 3,
    kNameBoxPlace = 4,
    kNameBoxSize = 5,
    kConfirm = 6,
    kPanelChoice = 7,
    kChoiceHint = 8,
    kHostButton = 9,
    kJoinButton = 10,
    kPanelSession = 11,
    kWaiting = 12,
    kNoHost = 13,
    kHostListPlace = 14,
};

// The confirm button's strip shown while nothing has been confirmed.
constexpr int32_t kIdleStrip = 4;

} // namespace

CLanHostItem::CLanHostItem() { LanWords::SetStyle(picture.Style()); }

void CLanHostItem::SetName(const String& text)
{
    if (text == name)
        return;
    name = text;
    picture.Style().SetText(name);
    picture.Render();
}

CLanConnectScene::CLanConnectScene() : makeSession_([](CLanLink& link) { return link.Create(); })
{
    LanWords::SetStyle(reason_.Style());
}

CLanConnectScene::~CLanConnectScene() { layout_.ReleaseAllUpTo(kEveryLevel); }

CLanLink* CLanConnectScene::Link() const { return game ? &game->lan : GlobalLanLink(); }

ScreenPoint CLanConnectScene::Place(int32_t entry) const
{
    const int32_t level = layout_.GetLevel(entry);
    return {level / 1000, level % 1000};
}

int32_t CLanConnectScene::Ease(int32_t t, int32_t start, int32_t end)
{
    const int64_t c = CosTable[(t * 8) & (kCosTableSize - 1)];
    return start + static_cast<int32_t>(((65536 - c) * (static_cast<int64_t>(end) - start)) >> 17);
}

void CLanConnectScene::Enter()
{
    ClearInputForFrame();
    CResourceList::LoadFromData(layout_, kLayoutFile);
    state_ = kStart;
    direction_ = 0;
    counter_ = 0;
    selected_ = -1;
    choice_ = kNoChoice;
    nextScene_ = -1;
    reasonShown_ = false;
    panelOffset_ = PanelY(kPanel);
    LoadSettings();
    CSaveData* save = GetSaveData();
    if (save && save->IsForeign() && game) {
        const String& folder = game->DuelRecord().TrunkFolder();
        const size_t slash = folder.rfind('/');
        const String owner = slash == String::npos ? folder : folder.substr(slash + 1);
        // A folder named with a trailing slash names nobody; the stored name stays.
        if (!owner.empty())
            playerName_ = owner;
    }
    const ScreenPoint at = Place(kNameBoxPlace);
    const int32_t size = layout_.GetLevel(kNameBoxSize);
    nameBox_.SetRect(at.x, at.y, at.x + size / 1000, at.y + size % 1000);
    nameBox_.SetColour(kNameColour);
    nameBox_.SetText(playerName_);
    // Typing goes on from the end of the name shown, and Backspace takes its last letter.
    nameBox_.SetCaret(static_cast<int32_t>(nameBox_.Text().size()));
    SoundBank::Play(kMusic, kMusicFade);
}

LanSettings ReadLanSettings(CRegistryStore* registry)
{
    LanSettings settings;
    if (!registry)
        return settings;
    settings.named = registry->QueryString(kSettingsKey, "PlayerName", settings.playerName) == 0;
    if (!settings.named)
        settings.playerName.clear();
    if (registry->QueryString(kSettingsKey, "HostName", settings.hostName) != 0)
        settings.hostName.clear();
    uint32_t port = 0;
    // A port no socket can take is not a setting.
    if (registry->QueryDword(kSettingsKey, "PortNo", port) == 0 && port >= 1 && port <= kHighestPort)
        settings.port = port;
    return settings;
}

void CLanConnectScene::LoadSettings()
{
    const LanSettings settings = ReadLanSettings(game ? &game->Registry() : RegistryStore);
    playerName_ = settings.playerName;
    hostName_ = settings.hostName;
    port_ = settings.port;
    if (!settings.named) {
        std::string user;
        playerName_ = Platform::UserName(user) && !user.empty() ? user : kNameless;
    }
}

void CLanConnectScene::SaveSettings()
{
    CRegistryStore* registry = game ? &game->Registry() : RegistryStore;
    if (!registry)
        return;
    registry->SetString(kSettingsKey, "PlayerName", playerName_);
    registry->SetString(kSettingsKey, "HostName", hostName_);
    registry->SetDword(kSettingsKey, "PortNo", port_);
}

void CLanConnectScene::GoTo(int32_t state, int32_t direction)
{
    state_ = state;
    direction_ = direction;
    counter_ = 0;
}

void CLanConnectScene::LeaveToTitle()
{
    nextScene_ = kSceneTitleMenu;
    SoundBank::Play(kCancelCue, 0);
}

bool CLanConnectScene::Triggered(int32_t action)
{
    CInputManager* input = Input();
    return input && input->IsTriggered(action);
}

bool CLanConnectScene::LeftClicked()
{
    CGameMouse* mouse = Mouse();
    return mouse && mouse->IsLeftPressed();
}

bool CLanConnectScene::RightClicked()
{
    CGameMouse* mouse = Mouse();
    return mouse && mouse->IsRightPressed();
}

bool CLanConnectScene::PointerIn(int32_t x, int32_t y, int32_t w, int32_t h) const
{
    return px_ >= x && px_ < x + w && py_ >= y && py_ < y + h;
}

bool CLanConnectScene::OverConfirm()
{
    int32_t w = 0, h = 0;
    PictureSizeOf(layout_.GetPicture(kConfirm), w, h);
    const ScreenPoint at = Place(kConfirm);
    return PointerIn(at.x, at.y, w, kConfirmStripTops[kIdleStrip + 1] - kConfirmStripTops[kIdleStrip]);
}

bool CLanConnectScene::OverButton(int32_t entry)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(layout_.GetPicture(entry), w, h);
    const ScreenPoint at = Place(entry);
    return PointerIn(at.x, at.y + panelOffset_, w, h);
}

int32_t CLanConnectScene::ItemHeight(int32_t index)
{
    int32_t w = 0, h = 0;
    items_[index]->picture.GetSize(w, h);
    return h;
}

ScreenPoint CLanConnectScene::FocusPoint(int32_t position)
{
    int32_t w = 0, h = 0;
    if (position == 0) {
        const ScreenPoint at = Place(kNameBoxPlace);
        const int32_t size = layout_.GetLevel(kNameBoxSize);
        return {at.x + size / 1000 / 2, at.y + size % 1000 / 2};
    }
    if (position == 1) {
        PictureSizeOf(layout_.GetPicture(kConfirm), w, h);
        const ScreenPoint at = Place(kConfirm);
        return {at.x + w / 2, at.y + (kConfirmStripTops[kIdleStrip + 1] - kConfirmStripTops[kIdleStrip]) / 2};
    }
    if (position == 2 || position == 3) {
        const int32_t entry = position == 2 ? kHostButton : kJoinButton;
        PictureSizeOf(layout_.GetPicture(entry), w, h);
        const ScreenPoint at = Place(entry);
        return {at.x + w / 2, at.y + panelOffset_ + h / 2};
    }
    const int32_t item = position - 4;
    const ScreenPoint origin = Place(kHostListPlace);
    int32_t y = origin.y;
    for (int32_t i = 0; i < item && i < static_cast<int32_t>(items_.size()); ++i)
        y += ItemHeight(i);
    if (item >= 0 && item < static_cast<int32_t>(items_.size())) {
        items_[item]->picture.GetSize(w, h);
        w = std::min(w, RowWidth(item));
    }
    return {origin.x + w / 2, y + h / 2};
}

void CLanConnectScene::Focus(int32_t position)
{
    if (CCursorLayer* cursor = Cursor()) {
        const ScreenPoint at = FocusPoint(position);
        cursor->FocusMoveTo(at.x, at.y);
    }
}

void CLanConnectScene::Frame(CCanvas* surface)
{
    if (CGameMouse* mouse = Mouse())
        mouse->GetPosition(px_, py_);
    if (!exited_)
        Step();
    Draw(surface);
    if (!exited_ && nextScene_ >= 0)
        Exit(surface);
}

void CLanConnectScene::Step()
{
    switch (state_) {
    case kStart:
        GoTo(kNameEntry);
        nameBox_.SetActive(true);
        Focus(0);
        break;
    case kNameEntry: StepNameEntry(); break;
    case kSlideToChoice:
        panelOffset_ = Ease(counter_, PanelY(kPanel), PanelY(kPanelChoice));
        if (++counter_ >= kSlideFrames) {
            panelOffset_ = PanelY(kPanelChoice);
            GoTo(kChoice);
        }
        break;
    case kChoice: StepChoice(); break;
    case kSlideToSession: {
        const bool forwards = direction_ >= 0;
        const int32_t from = forwards ? PanelY(kPanelChoice) : PanelY(kPanelSession);
        const int32_t to = forwards ? PanelY(kPanelSession) : PanelY(kPanelChoice);
        panelOffset_ = Ease(counter_, from, to);
        if (++counter_ >= kSlideFrames) {
            panelOffset_ = to;
            if (forwards) {
                GoTo(kOpenSession);
            } else {
                // Back at the choice, the session is made anew on its first frame.
                GoTo(kChoice);
            }
        }
        break;
    }
    case kOpenSession: StepOpenSession(); break;
    case kHostList: StepHostList(); break;
    case kStartExchange: StepStartExchange(); break;
    case kPeerGone:
        LanClose();
        nextScene_ = kSceneDuelResult;
        break;
    default: break;
    }
}

void CLanConnectScene::StepNameEntry()
{
    nameBox_.HandleKeys();
    // Shift types capitals here: nothing else in this frame takes it as its own key (the
    // frame-rate display would turn off with every capital).
    const bool shiftTyped = Triggered(kActionShift);
    if (Triggered(kActionUp))
        Focus(0);
    if (Triggered(kActionDown))
        Focus(1);
    const bool left = LeftClicked();
    const ScreenPoint at = Place(kNameBoxPlace);
    const int32_t size = layout_.GetLevel(kNameBoxSize);
    if (left && PointerIn(at.x, at.y, size / 1000, size % 1000))
        nameBox_.CaretFromX(px_);
    const bool confirm = (left && OverConfirm()) || Triggered(kActionEnter);
    if (confirm && !nameBox_.Text().empty()) {
        playerName_ = nameBox_.Text();
        nameBox_.SetActive(false);
        SoundBank::Play(kDecideCue, 0);
        GoTo(kSlideToChoice);
        return;
    }
    if (RightClicked() || Triggered(kActionCancel))
        LeaveToTitle();
    if (shiftTyped)
        if (CInputManager* input = Input())
            input->DisableForFrame();
}

void CLanConnectScene::ShowBox(const char* text)
{
    // The system's box needs the system's pointer while it is open.
    CApp* app = CurrentApp();
    if (app)
        app->window.SetCursorHidden(false);
    MessageBoxOk(text);
    if (app)
        app->window.SetCursorHidden(true);
}

void CLanConnectScene::StepChoice()
{
    if (counter_++ == 0) {
        CLanLink* link = Link();
        if (!link || makeSession_(*link) != 0) {
            ShowBox(kNoSessionText);
            LeaveToTitle();
            return;
        }
        Focus(2);
    }
    if (Triggered(kActionLeft))
        Focus(2);
    if (Triggered(kActionRight))
        Focus(3);
    if (OverButton(kHostButton))
        choice_ = kHost;
    else if (OverButton(kJoinButton))
        choice_ = kJoin;
    const bool onButton = OverButton(kHostButton) || OverButton(kJoinButton);
    if (onButton && (LeftClicked() || Triggered(kActionEnter))) {
        reasonShown_ = false;
        SoundBank::Play(kDecideCue, 0);
        GoTo(kSlideToSession, 0);
        return;
    }
    if (RightClicked() || Triggered(kActionCancel)) {
        // The session made on entering the choice goes with the screen.
        LanClose();
        LeaveToTitle();
    }
}

void CLanConnectScene::StepOpenSession()
{
    CLanLink* link = Link();
    if (!link) {
        GoTo(kSlideToSession, -1);
        return;
    }
    if (choice_ == kHost) {
        if (link->Host(playerName_, static_cast<int>(port_)) == 0)
            return GoTo(kStartExchange);
    } else if (link->EnumHosts(hostName_, static_cast<int>(port_)) == 0) {
        return GoTo(kHostList);
    }
    // The panel going back alone does not say why: a port another program holds is the
    // player's to free.
    char text[128];
    std::snprintf(text, sizeof text, choice_ == kHost ? kHostFailedText : kSearchFailedText, unsigned(port_));
    std::fprintf(stderr, "LAN duel: %s\n", text);
    SetReason(text);
    GoTo(kSlideToSession, -1);
}

void CLanConnectScene::SetReason(const char* text)
{
    // On the screen itself: the system's box does not show everywhere (a bare X server has no
    // fonts for it), and a box would stop the frames while it is open.
    reason_.Style().SetText(text);
    reasonShown_ = reason_.Render() == 0;
}

void CLanConnectScene::UpdateHostItems()
{
    CLanLink* link = Link();
    if (!link)
        return;
    const HostList* list = link->LockHostList();
    if (list) {
        for (size_t i = 0; i < list->size(); ++i) {
            const HostListEntry& entry = (*list)[i];
            if (items_.size() <= i)
                items_.push_back(std::make_unique<CLanHostItem>());
            CLanHostItem& item = *items_[i];
            item.key = entry.valid ? entry.key : 0;
            if (entry.valid)
                item.SetName(entry.answer.sessionName.substr(0, kSessionNameBytes));
        }
    }
    link->UnlockHostList();
    // A host that has gone cannot stay picked.
    if (selected_ >= 0 && (selected_ >= static_cast<int32_t>(items_.size()) || items_[selected_]->key == 0))
        selected_ = -1;
    // Until the pointer picks one, the first host listed is the one OK joins: the focus put on
    // the list's first row when it opened found the list still empty.
    for (size_t i = 0; selected_ < 0 && i < items_.size(); ++i)
        if (items_[i]->key != 0)
            selected_ = static_cast<int32_t>(i);
}

int32_t CLanConnectScene::RowWidth(int32_t index)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(layout_.GetPicture(kHostListPlace), w, h);
    if (w > 0)
        return w;
    items_[index]->picture.GetSize(w, h);
    return w;
}

int32_t CLanConnectScene::ItemAtPointer()
{
    const ScreenPoint origin = Place(kHostListPlace);
    int32_t y = origin.y;
    for (int32_t i = 0; i < static_cast<int32_t>(items_.size()); ++i) {
        const int32_t rowHeight = ItemHeight(i);
        if (items_[i]->key != 0 && PointerIn(origin.x, y, RowWidth(i), rowHeight))
            return i;
        y += rowHeight;
    }
    return -1;
}

void CLanConnectScene::StepHostList()
{
    CLanLink* link = Link();
    if (counter_++ == 0)
        Focus(4);
    UpdateHostItems();
    if (RightClicked() || Triggered(kActionCancel)) {
        if (link)
            link->StopSearch();
        SoundBank::Play(kCancelCue, 0);
        return BackToChoice();
    }
    if (const int32_t item = ItemAtPointer(); item >= 0)
        selected_ = item;
    const int32_t count = static_cast<int32_t>(items_.size());
    if (count > 0 && Triggered(kActionDown))
        Focus(4 + std::min(std::max(selected_, -1) + 1, count - 1));
    if (count > 0 && Triggered(kActionUp))
        Focus(4 + std::max(selected_ - 1, 0));
    if (selected_ >= 0 && (LeftClicked() || Triggered(kActionEnter)) && link &&
        link->Connect(playerName_, items_[selected_]->key) == 0) {
        SoundBank::Play(kDecideCue, 0);
        GoTo(kStartExchange);
    }
}

void CLanConnectScene::BackToChoice()
{
    if (CLanLink* link = Link())
        link->Close();
    items_.clear();
    selected_ = -1;
    GoTo(kSlideToSession, -1);
}

bool CLanConnectScene::JoinFailed() const
{
    const CLanLink* link = Link();
    if (choice_ != kJoin || !link)
        return false;
    const int result = link->JoinResult();
    return result != kLanJoinPending && result != Platform::kPeerOk;
}

void CLanConnectScene::StepStartExchange()
{
    switch (counter_) {
    case 0:
        NetDuel::Reset();
        counter_ = 1;
        break;
    case 1:
        if (RightClicked() || Triggered(kActionCancel)) {
            SoundBank::Play(kCancelCue, 0);
            BackToChoice();
        } else if (JoinFailed()) {
            BackToChoice();
        } else if (LanIsConnected()) {
            counter_ = 2;
        }
        break;
    case 2: {
        SetPlayerName(0, playerName_);
        CLanLink* link = Link();
        SetPlayerName(1, link ? link->GetPlayerName(1) : String());
        // A deck that cannot be played is mended in deck construction, which comes back here;
        // the duel must not start with whatever deck was left from before.
        if (PrepareDuel(kSetupLan, nullptr) != 0) {
            LanClose();
            DeckEditReturnScene = kSceneLanConnect;
            nextScene_ = kSceneDeckEdit;
            return;
        }
        counter_ = 3;
        exchangeFrames_ = 0;
        break;
    }
    case 3: StepExchange(); break;
    default: nextScene_ = kSceneJanken; break;
    }
}

void CLanConnectScene::StepExchange()
{
    if (RightClicked() || Triggered(kActionCancel)) {
        SoundBank::Play(kCancelCue, 0);
        BackToChoice();
        return;
    }
    if (NetDuel::PumpStart() == 1) {
        if (NetDuel::PeerLeft()) {
            LanClose();
            GoTo(kPeerGone);
        } else {
            counter_ = 4;
        }
        return;
    }
    // A peer that joined and then says nothing is no opponent.
    if (++exchangeFrames_ >= kExchangeTimeoutFrames) {
        std::fprintf(stderr, "LAN duel: the other player sent nothing in the start exchange; the duel ends\n");
        NetDuel::SetPeerLeft();
        LanClose();
        GoTo(kPeerGone);
    }
}

void CLanConnectScene::DrawHostList(CCanvas* surface)
{
    const ScreenPoint origin = Place(kHostListPlace);
    if (selected_ >= 0 && selected_ < static_cast<int32_t>(items_.size()) &&
        (state_ == kHostList || (FrameCounter & 2))) {
        int32_t y = origin.y;
        for (int32_t i = 0; i < selected_; ++i)
            y += ItemHeight(i);
        if (CSurface* lit = layout_.GetPicture(kHostListPlace))
            surface->DrawAuto(lit, origin.x, y, nullptr, nullptr, nullptr);
    }
    bool any = false;
    int32_t y = origin.y;
    for (int32_t i = 0; i < static_cast<int32_t>(items_.size()); ++i) {
        int32_t w = 0, h = 0;
        items_[i]->picture.GetSize(w, h);
        if (items_[i]->key != 0) {
            any = true;
            // Centred on its row's left part; a name longer than the row is cut at the row's end.
            const Rect part{0, 0, std::min(w, RowWidth(i)), h};
            surface->DrawAuto(&items_[i]->picture, origin.x, y, &part, nullptr, nullptr);
        }
        y += h;
    }
    if (!any)
        if (CSurface* none = layout_.GetPicture(kNoHost)) {
            const ScreenPoint at = Place(kNoHost);
            surface->DrawAuto(none, at.x, at.y, nullptr, nullptr, nullptr);
        }
}

void CLanConnectScene::Draw(CCanvas* surface)
{
    if (!surface)
        return;
    auto drawAt = [&](int32_t entry, int32_t dy) {
        if (CSurface* picture = layout_.GetPicture(entry)) {
            const ScreenPoint at = Place(entry);
            surface->DrawAuto(picture, at.x, at.y + dy, nullptr, nullptr, nullptr);
        }
    };
    if (CSurface* background = layout_.GetPicture(kBackground))
        surface->DrawAuto(background, 0, 0, nullptr, nullptr, nullptr);
    if (CSurface* panel = layout_.GetPicture(kPanel))
        surface->DrawAuto(panel, Place(kPanel).x, panelOffset_, nullptr, nullptr, nullptr);
    if (auto* target = dynamic_cast<CSurface*>(surface))
        nameBox_.Draw(target);
    if (CSurface* confirm = layout_.GetPicture(kConfirm)) {
        int32_t strip = 0;
        if (state_ < kSlideToChoice)
            strip = kIdleStrip;
        else if (state_ == kSlideToChoice)
            strip = 3 - std::min(counter_ / 2, 3);
        int32_t w = 0, h = 0;
        PictureSizeOf(confirm, w, h);
        const Rect part{0, kConfirmStripTops[strip], w, kConfirmStripTops[strip + 1]};
        const ScreenPoint at = Place(kConfirm);
        surface->DrawAuto(confirm, at.x, at.y, &part, nullptr, nullptr);
    }
    if (choice_ == kHost)
        drawAt(kHostButton, panelOffset_);
    else if (choice_ == kJoin)
        drawAt(kJoinButton, panelOffset_);
    if (state_ > kSlideToSession) {
        if (choice_ == kJoin)
            DrawHostList(surface);
        else if (choice_ == kHost && state_ == kStartExchange)
            drawAt(kWaiting, 0);
    }
    if (state_ == kNameEntry)
        drawAt(kNameHint, 0);
    if (reasonShown_)
        DrawReason(surface);
    else if (state_ == kChoice)
        drawAt(kChoiceHint, 0);
}

void CLanConnectScene::DrawReason(CCanvas* surface)
{
    int32_t hintW = 0, hintH = 0, w = 0, h = 0, screenW = 0, screenH = 0;
    PictureSizeOf(layout_.GetPicture(kChoiceHint), hintW, hintH);
    reason_.GetSize(w, h);
    surface->GetSize(screenW, screenH);
    const ScreenPoint hint = Place(kChoiceHint);
    // Centred on the hint; a reason wider than the hint still keeps to the screen.
    const int32_t x = std::clamp(hint.x + (hintW - w) / 2, 0, std::max(screenW - w, 0));
    surface->DrawAuto(&reason_, x, hint.y + (hintH - h) / 2, nullptr, nullptr, nullptr);
}

void CLanConnectScene::Exit(CCanvas* surface)
{
    exited_ = true;
    StartTransition(surface, kTransitionEffect);
    // The result screen fades from the plain picture to the dimmed one it draws behind it.
    if (nextScene_ == kSceneDuelResult && Stage() && surface)
        if (auto* dimmed = dynamic_cast<CSurface*>(Stage()->LayerSurface(2))) {
            dimmed->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
            dimmed->Dim(kPeerGoneDim);
        }
    RequestChange(nextScene_);
    CSaveData* save = GetSaveData();
    if (!save || !save->IsForeign())
        SaveSettings();
    if (save)
        save->LoadAndRefresh();
}
