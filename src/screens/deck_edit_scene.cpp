#include "screens/deck_edit_scene.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "app/action_map.h"
#include "app/byte_stream.h"
#include "app/game_mouse.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"
#include "save/save_hooks.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_outcome.h"
#include "ui/base/resource_list.h"
#include "ui/cursor_layer.h"

namespace {

constexpr int32_t kReleaseAll = 0x7FFFFFFF;
constexpr char kButtonFiles[3][24] = {"deck_c/btn_Save.txt", "deck_c/btn_Load.txt", "deck_c/btn_back.txt"};
constexpr int32_t kPanelOpenAdjust = -100;
constexpr int32_t kMarkFieldMax = 3;

// The deck file's lists as they are stored, before the reader takes away what breaks the
// rules (a copy limit set since, a card no longer owned): the player sees the deck that was
// kept and decides what leaves it. The deck marks count the lists as they stand. False, and
// nothing changed, when the file does not read.
bool TakeStoredDeckAsItIs(const String& path)
{
    CByteStream stream;
    if (stream.LoadFile(LoadPathOf(path)) != 0)
        return false;
    stream.BeginRead();
    SaveHooks::Identity identity = SaveHooks::GetIdentity();
    stream.XferBytes(identity.data(), identity.size());
    DeckList deck = DeckSlot(0);
    if (stream.ReadPastEnd() || CDuelRecord::SerializeDeck(stream, deck) != 0)
        return false;
    DeckSlot(0) = deck;
    SaveBlock& block = GlobalSaveBlock();
    for (uint16_t& word : block.CardOwn)
        word = static_cast<uint16_t>(word & ~kDeckMarksMask);
    const std::tuple<const uint16_t*, uint16_t, int> lists[] = {{deck.main, deck.mainCount, kMainMarkShift},
                                                                {deck.side, deck.sideCount, kSideMarkShift},
                                                                {deck.extra, deck.extraCount, kExtraMarkShift}};
    for (const auto& [entries, count, shift] : lists)
        for (uint16_t i = 0; i < count; ++i) {
            const auto card = static_cast<uint16_t>(entries[i] & CDeckEditor::kEntryCardMask);
            if (card >= kCardOwnWordCount)
                continue;
            uint16_t& word = block.CardOwn[card];
            if (((word >> shift) & kMarkFieldMax) < kMarkFieldMax)
                word = static_cast<uint16_t>(word + (1 << shift));
        }
    return true;
}

} // namespace

int StoreEditedDeck(const String& deckPath)
{
    CDuelRecord* record = GetDuelRecord();
    if (!record)
        return 1;
    // The deck file first: when it cannot be replaced nothing else changes. Its old bytes go
    // back should the save file then refuse, so that the two files still agree.
    CByteStream previous;
    const bool hadDeck = previous.LoadFile(LoadPathOf(deckPath)) == 0;
    if (const int written = record->WriteFile(kDeckFileOwn, deckPath); written != 0)
        return written;
    std::array<uint16_t, kCardOwnWordCount> edited{};
    std::copy_n(GlobalSaveBlock().CardOwn, kCardOwnWordCount, edited.begin());
    const int stored = SaveLock::ChangeSave([&edited] {
        SaveBlock& block = GlobalSaveBlock();
        for (int32_t i = 0; i < kCardOwnWordCount; ++i) {
            const uint16_t mine = edited[static_cast<std::size_t>(i)];
            // The deck marks follow the deck just written; the looked-at marks only add up.
            block.CardOwn[i] = static_cast<uint16_t>((block.CardOwn[i] & ~kDeckMarksMask) | (mine & kDeckMarksMask) |
                                                     (mine & kCardSeenBit));
        }
    });
    if (stored != 0 && hadDeck)
        previous.SaveFile(deckPath);
    return stored;
}

CDeckSceneBase::CDeckSceneBase(const DuelSceneShell& shell)
    : detail(WidgetInput{shell.mouse, shell.input, shell.cursor}),
      editor(WidgetInput{shell.mouse, shell.input, shell.cursor}),
      dialogs(WidgetInput{shell.mouse, shell.input, shell.cursor}), shell_(shell)
{
    CardFaceLayouts::Acquire();
    editor.dialogs = &dialogs;
    editor.host = this;
}

CDeckSceneBase::~CDeckSceneBase()
{
    wallpaper.ReleaseAllUpTo(kReleaseAll);
    if (shell_.cursor)
        shell_.cursor->ripplesOn = 1;
    CardFaceLayouts::Release();
}

void CDeckSceneBase::EnterCommon(int32_t detailPage)
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    CResourceList::LoadFromData(wallpaper, "deck_c/kabegami.txt");
    detail.SetPage(detailPage);
    detail.editorHoldsCard = [this] { return editor.heldSprite != nullptr; };
}

int32_t CDeckSceneBase::HoveredCardToShow() const
{
    const CDeckCardSprite* hovered = DeckSprites::Hovered;
    if (!hovered)
        return -1;
    bool any = false;
    for (int32_t list = 0; list < kDeckEditorLists; ++list)
        any = any || !editor.Sprites(list).empty();
    return any && hovered->card != detail.RequestedCard() ? hovered->card : -1;
}

void CDeckSceneBase::HoverDetail()
{
    int32_t x = 0, y = 0;
    editor.PointerPosition(x, y);
    if (editor.animationState == 0 && x == lastX_ && y == lastY_) {
        if (stillCounter_++ == kStillFramesBeforeDetail && DeckSprites::Hovered) {
            const int32_t card = HoveredCardToShow();
            if (card >= kFirstCard && card <= kLastCard && DeckSprites::Hovered->shown)
                detail.SetCard(card);
        }
    } else {
        stillCounter_ = 0;
    }
    lastX_ = x;
    lastY_ = y;
}

void CDeckSceneBase::PlayCue(SoundHandle cue) { DuelSoundLink::Play(cue); }

void CDeckSceneBase::DrawWallpaper(CCanvas* surface, int32_t width)
{
    if (wallpaper.GetCount() > 0)
        if (CSurface* picture = wallpaper.GetPicture(0)) {
            const Rect part{0, 0, width, 600};
            surface->DrawAuto(picture, kWallpaperX, 0, &part, nullptr, nullptr);
        }
}

bool CDeckSceneBase::RefuseInvalidDeck(int32_t notice)
{
    if (editor.IsDeckInvalid() == 0)
        return false;
    dialogs.OpenDialog(notice, kDialogX, kDialogY);
    PlayCue(kRefusedCue);
    return true;
}

void CDeckSceneBase::Leave(CCanvas* surface, int32_t scene)
{
    left_ = true;
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(kLeaveEffect, kSceneTransitionStep, 0, kSceneTransitionEnd);
    }
    // The press that leaves is this scene's: the next one starts without it.
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    if (manager)
        manager->PostChange(scene);
    if (shell_.cursor)
        shell_.cursor->ripplesOn = 1;
    PlayCue(kDecideCue);
}

CDeckEditScene::CDeckEditScene(const DuelSceneShell& shell) : CDeckSceneBase(shell) {}

CDeckEditScene::~CDeckEditScene()
{
    if (FileDialogDeckEditor::Get() == this)
        FileDialogDeckEditor::Set(nullptr);
    trunk_.reset();
}

void CDeckEditScene::Enter()
{
    EnterCommon(0);
    for (int32_t i = 0; i < 3; ++i)
        ImageButton::Load(buttons[i], kButtonFiles[i], Input());
    deckFileInvalid = 0;
    CSaveData* save = GetSaveData();
    if (save && !save->IsForeign()) {
        save->LoadAndRefresh();
        if (CDuelRecord* record = GetDuelRecord(); record && record->LoadDeckChecked(kPlayerDeckPath) > 0) {
            deckFileInvalid = 1;
            TakeStoredDeckAsItIs(kPlayerDeckPath);
        }
    }
    editor.LoadLists(0, true);
    // The cards the deck may not keep stand marked under the notice.
    if (deckFileInvalid)
        editor.MarkCardsTheFileRefuses();
    trunk_ = std::make_unique<CTrunkPanel>(editor, Input());
    editor.RefreshTrunkRows();
    FileDialogDeckEditor::Set(this);
    if (shell_.cursor)
        shell_.cursor->ripplesOn = 0;
    DuelSoundLink::PlayMusic(kMusic, kMusicFade);
}

bool CDeckEditScene::ButtonCentre(int32_t button, int32_t& x, int32_t& y)
{
    if (button < 0 || button > 2)
        return false;
    ImageButton::Centre(buttons[button], x, y);
    return true;
}

void CDeckEditScene::ClearPendingInteraction()
{
    editor.ClearMarks();
    DeckSprites::Dragging = 0;
    DeckSprites::Hovered = nullptr;
    editor.ReleaseHeldCollectionCard();
    editor.dragArmed = 0;
}

void CDeckEditScene::DialogsAndButtons()
{
    if (dialogs.Count() != 0) {
        for (CImageButton& b : buttons)
            b.active = 0;
        return;
    }
    editor.Update();
    // While the lists are being replaced the deck on screen is not yet the one just read: a
    // save then would write the old one.
    const bool idle = editor.animationState == 0;
    const bool save = idle && (buttons[kSave].clicked || (shell_.input && shell_.input->IsTriggered(kActionButton9)));
    const bool load =
        idle && !save && (buttons[kLoad].clicked || (shell_.input && shell_.input->IsTriggered(kActionButton11)));
    if (save || load) {
        buttons[kSave].clicked = buttons[kLoad].clicked = 0;
        dialogs.OpenDialog(save ? CDialogManager::kFileSave : CDialogManager::kFileOpen, kDialogX, kDialogY);
        PlayCue(kDecideCue);
    }
    if (idle)
        for (CImageButton& b : buttons)
            b.active = 1;
}

void CDeckEditScene::FollowPanelToggle()
{
    if (!trunk_ || !trunk_->toggled)
        return;
    const int32_t adjust = trunk_->direction == CTrunkPanel::kOpening ? kPanelOpenAdjust : 0;
    for (int32_t list = kMainList; list <= kExtraList; ++list)
        editor.rectAdjust[list][2] = adjust;
    editor.LayoutDeckLists();
    trunk_->toggled = 0;
}

void CDeckEditScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    HoverDetail();
    DialogsAndButtons();
    TaskRegistry::UpdateAll(1);
    editor.PlaceBadges();
    FollowPanelToggle();
    dialogs.RemoveClosed();
    Draw(surface);
    if (buttons[kBack].clicked) {
        buttons[kBack].clicked = 0;
        Back(surface);
        if (left_)
            return;
    }
    if (deckFileInvalid) {
        deckFileInvalid = 0;
        dialogs.OpenDialog(CDialogManager::kNoticeBanned2, kDialogX, kDialogY);
    }
}

void CDeckEditScene::Draw(CCanvas* surface)
{
    if (!surface)
        return;
    DrawWallpaper(surface, kWallpaperWidth + TrunkView::PanelOffset);
    TaskRegistry::DrawAll(surface, 1);
}

void CDeckEditScene::Back(CCanvas* surface)
{
    if (RefuseInvalidDeck(CDialogManager::kNoticeDeckError))
        return;
    // A card the deck file would not keep is never dropped on the way out: the player is
    // shown which and takes them out.
    editor.ClearMarks();
    if (editor.MarkCardsTheFileRefuses() > 0) {
        dialogs.OpenDialog(CDialogManager::kNoticeBanned2, kDialogX, kDialogY);
        PlayCue(kRefusedCue);
        return;
    }
    editor.CommitDeck();
    const CSaveData* save = GetSaveData();
    if (!(save && save->IsForeign()) && StoreEditedDeck(kPlayerDeckPath) != 0) {
        // Nothing was kept: the player stays with the edited lists and may try again.
        PlayCue(kRefusedCue);
        return;
    }
    Leave(surface, DeckEditReturnScene);
}
