#pragma once
#include <cstdint>
#include <memory>

#include "game/scene.h"
#include "gfx/surface.h"
#include "screens/deck/deck_detail_panel.h"
#include "screens/deck/deck_editor.h"
#include "screens/deck/trunk_panel.h"
#include "screens/duel/duel_scene.h"
#include "screens/file_dialog.h"
#include "ui/picture_list.h"
#include "ui/widgets/dialog_manager.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/message_dialogs.h"

// Writes the deck construction's result: the looked-at marks of the collection and the deck
// marks of the committed deck into the shared save file (under the save lock, over whatever
// another program stored meanwhile), then the deck into its file. 0 written; a failure leaves
// the files it had not yet replaced as they were.
int StoreEditedDeck(const String& deckPath);

// What the deck screens share: the hover detail that follows a resting pointer, the card
// pictures kept for the scene's life, the scene's dialogs and the transition out.
class CDeckSceneBase : public CScene, public IDeckEditorHost {
public:
    static constexpr SoundHandle kMusic = 0x20000003;
    static constexpr int32_t kMusicFade = 15;
    static constexpr int32_t kLeaveEffect = 19;
    static constexpr int32_t kStillFramesBeforeDetail = 3;
    static constexpr int32_t kFirstCard = 1, kLastCard = 1114;
    static constexpr int32_t kDialogX = 400, kDialogY = 300;
    static constexpr int32_t kWallpaperX = 217;
    static constexpr int32_t kWallpaperWidth = 467;

    explicit CDeckSceneBase(const DuelSceneShell& shell);
    ~CDeckSceneBase() override;

    // The card of the sprite under the pointer when the detail panel shows another, else -1.
    int32_t HoveredCardToShow() const;
    bool HasLeft() const { return left_; }

    void ShowCard(int32_t card) override { detail.SetCard(card); }
    void SetStillCounter(int32_t value) override { stillCounter_ = value; }

    CFolderPictureList wallpaper;
    CDeckDetailPanel detail;
    CDeckEditor editor;
    CDialogManager dialogs;

protected:
    WidgetInput Input() const { return {shell_.mouse, shell_.input, shell_.cursor}; }
    void EnterCommon(int32_t detailPage);
    void HoverDetail();
    // The frame as it stands becomes the transition's first picture; then the change.
    void Leave(CCanvas* surface, int32_t scene);
    void PlayCue(SoundHandle cue);
    // The wallpaper's picture 0 cut to width pixels at the left of the deck area.
    void DrawWallpaper(CCanvas* surface, int32_t width);
    // Back with a deck the editor does not accept: the notice kind of the dialog manager
    // opens with the refusal's cue. True when it did.
    bool RefuseInvalidDeck(int32_t notice);

    DuelSceneShell shell_;
    int32_t stillCounter_ = 0;
    int32_t lastX_ = -1, lastY_ = -1;
    bool left_ = false;
};

// Deck construction (scene 8): the deck editor with the collection panel and the detail panel,
// and the Back, Save and Load buttons. Back keeps a legal deck (written to "deck.vdc") and
// returns where the editor was opened from; Save and Load open the deck file dialogs, whose
// deck import reloads this editor.
class CDeckEditScene : public CDeckSceneBase, public IFileDialogDeckEditor {
public:
    enum Button : int32_t { kSave = 0, kLoad = 1, kBack = 2 };

    explicit CDeckEditScene(const DuelSceneShell& shell = DuelSceneShell::FromGameRoot());
    ~CDeckEditScene() override;

    void Enter() override;
    void Frame(CCanvas* surface) override;

    bool ButtonCentre(int32_t button, int32_t& x, int32_t& y) override;
    void ClearPendingInteraction() override;
    void SetAnimationState(int32_t state) override { editor.StartReload(state); }
    void CommitLists() override { editor.CommitDeck(); }

    CTrunkPanel& Trunk() { return *trunk_; }
    CImageButton buttons[3];
    uint8_t deckFileInvalid = 0;

private:
    void DialogsAndButtons();
    void FollowPanelToggle();
    void Draw(CCanvas* surface) override;
    void Back(CCanvas* surface);

    std::unique_ptr<CTrunkPanel> trunk_;
};
