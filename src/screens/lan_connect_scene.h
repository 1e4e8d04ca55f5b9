#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "duel/rules/links/duel_screen_link.h"
#include "fs/path.h"
#include "game/scene.h"
#include "ui/picture_list.h"
#include "ui/text/text_style.h"
#include "ui/text_input.h"

class CLanLink;
class CRegistryStore;
class CSurface;

// One host found by the search, as the connect screen lists it: the list entry's key (0 while
// the entry is not valid), the session's name and its rendered picture (a display surface: the
// screen draws it with a keyed copy, as it draws the name box). The screen writes its other
// words in the same style.
struct CLanHostItem {
    CLanHostItem();
    // Stores the name and renders it again when it changed.
    void SetName(const String& name);

    uint32_t key = 0;
    String name;
    CTextSurface picture;
};

// The connect screen's settings as stored: the player name (named when one is stored), the
// host name to search for, and the port (the default when missing or outside 1..65535).
inline constexpr uint32_t kLanDefaultPort = 2573;
struct LanSettings {
    String playerName;
    bool named = false;
    String hostName;
    uint32_t port = kLanDefaultPort;
};
// Reads them from the registry; the defaults without one.
LanSettings ReadLanSettings(CRegistryStore* registry);

// The LAN connect screen (scene 11): the player types a name, hosts or joins, a joining player
// picks a host from those found, and once both are in the session the start exchange runs and
// the game goes on to rock-paper-scissors. It keeps the player name, the host name to search
// for and the port in the registry.
//
// "lan_duel/connect.txt": 0 background, 1 the sliding panel, 3 the name hint, 4 the name box's
// top-left and 5 its size (width * 1000 + height), 6 the confirm button (five strips), 7 and 11
// the panel's later places, 8 the host-or-join hint, 9 host, 10 join, 12 waiting for the
// opponent, 13 no host found, 14 the host list's origin and its highlight.
class CLanConnectScene : public CScene {
public:
    enum State : int32_t {
        kStart = 0,
        kNameEntry = 1,
        kSlideToChoice = 2,
        kChoice = 3,
        kSlideToSession = 4,
        kOpenSession = 5,
        kHostList = 6,
        kStartExchange = 7,
        kPeerGone = 8,
    };
    enum Choice : int32_t { kNoChoice = -1, kJoin = 0, kHost = 1 };

    static constexpr uint32_t kMusic = 0x20000003;
    static constexpr int32_t kMusicFade = 15;
    static constexpr uint32_t kDefaultPort = kLanDefaultPort;
    static constexpr int32_t kSlideFrames = 32;
    static constexpr int32_t kTransitionEffect = 32;
    static constexpr int32_t kPeerGoneDim = 128;
    // Ten seconds for the decks and the seed once both players are in.
    static constexpr int32_t kExchangeTimeoutFrames = 600;
    static constexpr ColorRef kNameColour = 255;
    // Tops of the confirm button's strips, and the bottom of the last.
    static constexpr int32_t kConfirmStripTops[6] = {0, 36, 64, 88, 108, 149};
    static constexpr const char* kNoSessionText = "Please Install DirectX9";
    // What the player is told, in the hint's place, when hosting or the search could not start
    // (the port is taken or cannot be opened); the port is filled in.
    static constexpr const char* kHostFailedText = "Cannot host a duel: port %u is in use or cannot be opened.";
    static constexpr const char* kSearchFailedText = "Cannot look for hosts on port %u.";

    // Makes the link's session; 0 on success. The default is CLanLink::Create.
    using SessionMaker = std::function<int(CLanLink&)>;

    CLanConnectScene();
    ~CLanConnectScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    void SetSessionMaker(SessionMaker maker) { makeSession_ = std::move(maker); }

    int32_t CurrentState() const { return state_; }
    int32_t Counter() const { return counter_; }
    int32_t PanelOffset() const { return panelOffset_; }
    int32_t NextScene() const { return nextScene_; }
    int32_t ChoiceMade() const { return choice_; }
    int32_t SelectedHost() const { return selected_; }
    const String& PlayerName() const { return playerName_; }
    const String& HostName() const { return hostName_; }
    uint32_t Port() const { return port_; }
    CTextInput& NameBox() { return nameBox_; }
    const std::vector<std::unique_ptr<CLanHostItem>>& HostItems() const { return items_; }
    // Where the keyboard focus puts the pointer: 0 the name box, 1 the confirm button, 2 host,
    // 3 join, 4 and up the host items.
    ScreenPoint FocusPoint(int32_t position);
    // The offset of the slide's frame t from start to end.
    static int32_t Ease(int32_t t, int32_t start, int32_t end);

private:
    CLanLink* Link() const;
    ScreenPoint Place(int32_t entry) const;
    int32_t PanelY(int32_t entry) const { return -Place(entry).y; }
    void GoTo(int32_t state, int32_t direction = 0);
    void Focus(int32_t position);
    void LeaveToTitle();
    bool Triggered(int32_t action);
    bool LeftClicked();
    bool RightClicked();
    bool PointerIn(int32_t x, int32_t y, int32_t w, int32_t h) const;
    bool OverConfirm();
    bool OverButton(int32_t entry);
    int32_t ItemHeight(int32_t index);
    // The width of a host's row: the highlight's, or the item's own without one.
    int32_t RowWidth(int32_t index);
    int32_t ItemAtPointer();

    void LoadSettings();
    void SaveSettings();
    void Step();
    void StepNameEntry();
    void StepChoice();
    void StepOpenSession();
    void StepHostList();
    void StepStartExchange();
    void StepExchange();
    // Closes the session and slides back to the host-or-join choice.
    void BackToChoice();
    // The join ended without a seat: the host turned it down, or it could not be made.
    bool JoinFailed() const;
    void UpdateHostItems();
    // The system's message box, with the system's pointer shown while it is open.
    void ShowBox(const char* text);
    // Why hosting or the search failed, kept in the hint's place until the next choice.
    void SetReason(const char* text);
    void Draw(CCanvas* surface) override;
    void DrawReason(CCanvas* surface);
    void DrawHostList(CCanvas* surface);
    void Exit(CCanvas* surface);

    CFolderPictureList layout_;
    int32_t state_ = kStart;
    int32_t direction_ = 0;
    int32_t counter_ = 0;
    String playerName_;
    uint32_t port_ = kDefaultPort;
    String hostName_;
    int32_t panelOffset_ = 0;
    int32_t selected_ = -1;
    int32_t choice_ = kNoChoice;
    int32_t nextScene_ = -1;
    bool exited_ = false;
    int32_t exchangeFrames_ = 0;
    int32_t px_ = -1;
    int32_t py_ = -1;
    CTextInput nameBox_;
    std::vector<std::unique_ptr<CLanHostItem>> items_;
    CTextSurface reason_;
    bool reasonShown_ = false;
    SessionMaker makeSession_;
};
