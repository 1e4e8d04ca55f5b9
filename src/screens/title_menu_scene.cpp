#include "screens/title_menu_scene.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/app.h"
#include "app/frame_counter.h"
#include "app/game_mouse.h"
#include "app/thread_context.h"
#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/scene_stage.h"
#include "game/startup.h"
#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
#include "save/save_block.h"
#include "save/save_data.h"
#include "screens/duel/duel_outcome.h"
#include "sound/sound_bank.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/dialog_manager.h"
#include "ui/widgets/message_dialogs.h"

namespace {

// Picture indices of the title list.
constexpr int32_t kBackdrop = 0;
constexpr int32_t kIntroBackdrop = 5;
constexpr int32_t kLogo = 6;
constexpr int32_t kMainPagePicture = 7;
constexpr int32_t kDuelPagePicture = 14;
constexpr int32_t kLogoPartA = 21;
constexpr int32_t kLogoPartB = 24;
constexpr int32_t kLevelMark = 27;
constexpr int32_t kLevelSpacing = 28;
constexpr int32_t kRisingMark = 28;
constexpr int32_t kDroppingMark = 30;
constexpr int32_t kLevelDownLabel = 32;
constexpr int32_t kLevelUpLabel = 33;
constexpr int32_t kLanOwnDeck = 35;
constexpr int32_t kLanOtherCollection = 36;
constexpr int32_t kRows = 5;
constexpr int32_t kMaxMarks = 9;
constexpr int32_t kLevelAnimFrames = 64;
// The glow of the hovered row, one step every 3 frames.
constexpr int32_t kGlow[10] = {3, 3, 3, 3, 3, 2, 1, 0, 1, 2};

constexpr int32_t kEffectDeckEdit = 30;
constexpr int32_t kEffectScene = 32;
constexpr int32_t kEffectReplay = 19;

constexpr const char* kAnyReplay = "*.vdr";
constexpr const char* kAnything = "*";

void PositionOf(const CFolderPictureList& list, int32_t index, int32_t& x, int32_t& y)
{
    const int32_t level = list.GetLevel(index);
    x = level / 1000;
    y = level % 1000;
}

class CGameTitleMenuLinks final : public ITitleMenuLinks {
public:
    int PrepareDuel(int kind, const String& path) override { return ::PrepareDuel(kind, path.c_str()); }
    String OpponentDeckPath() override { return ChooseOpponentDeckPath(); }
    int LoadDeckChecked(const String& path) override
    {
        CDuelRecord* record = GetDuelRecord();
        return record ? record->LoadDeckChecked(path) : 1;
    }
    int LoadTrunkFrom(const String& folder) override
    {
        CDuelRecord* record = GetDuelRecord();
        return record ? record->LoadTrunkFrom(folder.c_str()) : 1;
    }
    bool HasCardsOnlyFromEarlierEditions() override { return ::HasCardsOnlyFromEarlierEditions() != 0; }
    void SetDisplayMode(int32_t depth) override
    {
        if (GameRoot)
            GameRoot->SetDisplayMode(depth);
    }
    int32_t CurrentDepth() override { return std::max(GetStartupOptions().colourDepth, 0); }
    void OpenVoiceBank() override { OpenRivalVoiceBank(); }
    void Quit() override
    {
        if (CApp* app = CurrentApp())
            app->Close();
    }
};

} // namespace

ITitleMenuLinks& TitleMenuLinks::Game()
{
    static CGameTitleMenuLinks links;
    return links;
}

void CTitleMenuScrollBar::Setup(CFolderPictureList& options, int32_t position)
{
    pictures = &options;
    int32_t knobW = 0, knobH = 0;
    PictureSizeOf(options.GetPicture(kKnob), knobW, knobH);
    int32_t startX = 0, startY = 0;
    PositionOf(options, kKnob, startX, startY);
    stepWidth = options.GetLevel(kStep);
    horizontal = 1;
    thickness = knobH;
    thumbLength = knobW;
    arrowLength = knobW;
    trackLength = CTitleMenuScene::kSliderMax * stepWidth + knobW;
    minimum = 0;
    maximum = CTitleMenuScene::kSliderMax;
    page = 1;
    value = std::clamp(position, minimum, maximum);
    shown = 1;
    pressedPart = kPartNone;
    SetPosition(startX - arrowLength, startY);
}

int CTitleMenuScrollBar::Draw(CCanvas* target)
{
    if (!target || !pictures || !shown)
        return 0;
    CSurface* knob = pictures->GetPicture(kKnob);
    if (!knob)
        return 0;
    return target->BltKeyed(knob, x + dx + arrowLength + value * stepWidth, y + dy, nullptr, nullptr, nullptr);
}

CTitleMenuScene::CTitleMenuScene(const DuelSceneShell& shell, ITitleMenuLinks& links)
    : slider(WidgetInput{shell.mouse, shell.input, shell.cursor}), shell_(shell), links_(links)
{
}

CTitleMenuScene::~CTitleMenuScene()
{
    warning.Release();
    fileDialog.Release();
    titlePictures.ReleaseAllUpTo(0x7fffffff);
    optionPictures.ReleaseAllUpTo(0x7fffffff);
}

WidgetInput CTitleMenuScene::Widgets() const { return {shell_.mouse, shell_.input, shell_.cursor}; }

void CTitleMenuScene::Enter()
{
    if (shell_.input)
        shell_.input->DisableForFrame();
    if (shell_.mouse)
        shell_.mouse->Reset();
    state = kIntro;
    target = 0;
    counter = -kCounterStep;
    focusCounter = 0;
    hovered = -1;
    CResourceList::LoadFromData(titlePictures, "title/title.txt");
    CResourceList::LoadFromData(optionPictures, "title/option.txt");
    slider.Setup(optionPictures, GlobalSaveBlock().SoundVolume >> 4);
    sliderPosition = slider.value;
    if (shell_.mouse)
        shell_.mouse->GetPosition(lastPointerX_, lastPointerY_);
    FrameCounter = 0;
    SoundBank::FadeOutMusic(16);
}

void CTitleMenuScene::SetState(int32_t next)
{
    state = next;
    counter = 0;
}

bool CTitleMenuScene::Decided() const
{
    return (shell_.input && shell_.input->IsTriggered(kActionEnter)) || (shell_.mouse && shell_.mouse->IsLeftPressed());
}

bool CTitleMenuScene::Back() const
{
    return (shell_.input && shell_.input->IsTriggered(kActionCancel)) ||
           (shell_.mouse && shell_.mouse->IsRightPressed());
}

bool CTitleMenuScene::OptionItemExists(int32_t item)
{
    return item >= 0 && item <= 9 && (item != 7 || links_.HasCardsOnlyFromEarlierEditions());
}

bool CTitleMenuScene::ItemRect(int32_t item, Rect& rect)
{
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (item >= 0 && item < 10) {
        const int32_t strip = item < kRows ? kMainPagePicture + 1 : kDuelPagePicture + 1;
        const int32_t row = item % kRows;
        PictureSizeOf(titlePictures.GetPicture(strip), w, h);
        PositionOf(titlePictures, strip, x, y);
        rect = {x, y + h * row / kRows, x + w, y + h * (row + 1) / kRows};
        return w > 0 && h > 0;
    }
    if (item == 10 || item == 11) {
        const int32_t picture = item == 10 ? kLanOwnDeck : kLanOtherCollection;
        PictureSizeOf(titlePictures.GetPicture(picture), w, h);
        PositionOf(titlePictures, picture, x, y);
        rect = {x, y, x + w, y + h};
        return w > 0 && h > 0;
    }
    return false;
}

bool CTitleMenuScene::ItemCentre(int32_t item, int32_t& cx, int32_t& cy)
{
    Rect rect{};
    if (state == kOptionsPage) {
        if (item == 0 || item == 1) {
            const int32_t along =
                item == 0 ? slider.arrowLength / 2 : slider.arrowLength + slider.trackLength + slider.arrowLength / 2;
            cx = slider.x + along;
            cy = slider.y + slider.thickness / 2;
            return true;
        }
        int32_t x = 0, y = 0, w = 0, h = 0;
        PictureSizeOf(optionPictures.GetPicture(item - 1), w, h);
        PositionOf(optionPictures, item - 1, x, y);
        rect = {x, y, x + w, y + h};
    } else if (!ItemRect(item, rect)) {
        return false;
    }
    cx = (rect.left + rect.right) / 2;
    cy = (rect.top + rect.bottom) / 2;
    return true;
}

int32_t CTitleMenuScene::HitTest(int32_t pageState)
{
    int32_t px = 0, py = 0;
    if (shell_.mouse)
        shell_.mouse->GetPosition(px, py);
    const auto inside = [&](const Rect& r) { return r.left <= px && px < r.right && r.top <= py && py < r.bottom; };
    if (pageState == kOptionsPage) {
        if (slider.LeftArrowPressed())
            return 0;
        if (slider.RightArrowPressed())
            return 1;
        for (int32_t item = 2; item <= 9; ++item) {
            if (!OptionItemExists(item))
                continue;
            int32_t x = 0, y = 0, w = 0, h = 0;
            PictureSizeOf(optionPictures.GetPicture(item - 1), w, h);
            PositionOf(optionPictures, item - 1, x, y);
            if (inside({x, y, x + w, y + h}))
                return item;
        }
        return -1;
    }
    int32_t first = 0, last = -1;
    switch (pageState) {
    case kMainPage: first = 0, last = 4; break;
    case kDuelPage: first = 5, last = 9; break;
    case kLanPage: first = 10, last = 11; break;
    default: break;
    }
    if (pageState == kMainPage || pageState == kDuelPage) {
        // The rows split the first glow strip's height in five.
        const int32_t strip = pageState == kMainPage ? kMainPagePicture + 1 : kDuelPagePicture + 1;
        int32_t x = 0, y = 0, w = 0, h = 0;
        PictureSizeOf(titlePictures.GetPicture(strip), w, h);
        PositionOf(titlePictures, strip, x, y);
        if (h <= 0 || !inside({x, y, x + w, y + h}))
            return -1;
        return first + std::min((py - y) * kRows / h, kRows - 1);
    }
    for (int32_t item = first; item <= last; ++item) {
        Rect rect{};
        if (ItemRect(item, rect) && inside(rect))
            return item;
    }
    return -1;
}

void CTitleMenuScene::FocusItem(int32_t item)
{
    if (item != hovered)
        focusCounter = 0;
    hovered = item;
    int32_t cx = 0, cy = 0;
    if (shell_.cursor && ItemCentre(item, cx, cy))
        shell_.cursor->MoveCursorTo(cx, cy);
}

void CTitleMenuScene::TrackPointer(int32_t pageState)
{
    int32_t px = 0, py = 0;
    if (shell_.mouse)
        shell_.mouse->GetPosition(px, py);
    // The pointer names the item when it moved, when the slider holds it, or when it clicks: a
    // focus the keyboard set stays while the pointer glides there or rests elsewhere, but a
    // click acts where it lands, whether or not the pointer moved before it.
    const bool moved = px != lastPointerX_ || py != lastPointerY_;
    lastPointerX_ = px;
    lastPointerY_ = py;
    const bool gliding = shell_.cursor && shell_.cursor->warpActive;
    const bool sliderHeld = pageState == kOptionsPage && (slider.LeftArrowPressed() || slider.RightArrowPressed());
    const bool clicked = shell_.mouse && shell_.mouse->IsLeftPressed();
    if ((moved && !gliding) || sliderHeld || clicked) {
        const int32_t item = HitTest(pageState);
        if (item != hovered)
            focusCounter = 0;
        hovered = item;
    }
}

void CTitleMenuScene::MoveFocus(int32_t pageState)
{
    CInputManager* input = shell_.input;
    if (!input)
        return;
    const bool up = input->IsTriggered(kActionUp), down = input->IsTriggered(kActionDown);
    const bool left = input->IsTriggered(kActionLeft), right = input->IsTriggered(kActionRight);
    switch (pageState) {
    case kMainPage:
    case kDuelPage: {
        if (!up && !down)
            return;
        const int32_t first = pageState == kMainPage ? 0 : 5;
        const int32_t row = hovered >= first && hovered < first + kRows ? hovered - first : (up ? 1 : -1);
        FocusItem(first + std::clamp(row + (down ? 1 : -1), 0, kRows - 1));
        break;
    }
    case kLanPage:
        if (left)
            FocusItem(10);
        else if (right)
            FocusItem(11);
        break;
    case kOptionsPage: {
        const int32_t step = (down || right) ? 1 : (up || left) ? -1 : 0;
        if (step == 0)
            return;
        if (hovered < 0 || hovered > 9) {
            FocusItem(9);
            return;
        }
        int32_t item = std::clamp(hovered + step, 0, 9);
        if (!OptionItemExists(item))
            item = std::clamp(item + step, 0, 9);
        if (OptionItemExists(item))
            FocusItem(item);
        break;
    }
    default: break;
    }
}

void CTitleMenuScene::Frame(CCanvas* surface)
{
    if (left_)
        return;
    counter += kCounterStep;
    ++focusCounter;
    TaskRegistry::UpdateAll(CDialog::kMask);
    switch (state) {
    case kIntro: StepIntro(surface); break;
    case kMainPage: StepMainPage(surface); break;
    case kDuelPage: StepDuelPage(surface); break;
    case kLanPage: StepLanPage(surface); break;
    case kFadeMainDuel:
    case kFadeDuelLan: StepCrossFade(surface); break;
    case kFadeOptions: StepOptionsFade(surface); break;
    case kOptionsPage: StepOptionsPage(surface); break;
    case kChosen: StepChosen(surface); break;
    default: break;
    }
    TaskRegistry::DrawAll(surface, CDialog::kMask);
    if (leaving_)
        FinishLeaving(surface);
}

void CTitleMenuScene::StepIntro(CCanvas* surface)
{
    if (counter == 8)
        SoundBank::Play(kTitleMusic, 0);
    if (counter == 192)
        counter = 256;
    DrawPicture(surface, titlePictures, kBackdrop, 256);
    if (counter < 256) {
        DrawPicture(surface, titlePictures, kIntroBackdrop, 256);
        if (counter < 128) {
            // A light sweeps across both logo parts, seen through each part's mask.
            for (int32_t part : {kLogoPartA, kLogoPartB}) {
                DrawPicture(surface, titlePictures, part, std::min(counter * 2 + 4, 256));
                int32_t w = 0, h = 0;
                PictureSizeOf(titlePictures.GetPicture(part), w, h);
                int32_t sx = 0, sy = 0;
                PictureSizeOf(titlePictures.GetPicture(part + 1), sx, sy);
                const int32_t travel = (w + sx) * counter / 128 - sx;
                const Rect visible{std::max(0, -travel), 0, std::min(sx, w - travel), sy};
                if (visible.right > visible.left) {
                    int32_t x = 0, y = 0;
                    PositionOf(titlePictures, part, x, y);
                    if (CSurface* sweep = titlePictures.GetPicture(part + 1); sweep && surface)
                        surface->DrawBlendAuto(sweep, x + travel + visible.left, y, 256, &visible, nullptr, nullptr);
                }
            }
        } else {
            DrawPicture(surface, titlePictures, kLogo, std::min(4 * counter - 512, 256));
        }
        return;
    }
    DrawPicture(surface, titlePictures, kLogo, 256);
    DrawPicture(surface, titlePictures, kMainPagePicture, std::clamp(4 * counter - 1024, 0, 256));
    if (counter >= 316) {
        titlePictures.Release(kIntroBackdrop);
        SetState(kMainPage);
        hovered = 0;
        focusCounter = 0;
    }
}

void CTitleMenuScene::DrawTitle(CCanvas* surface)
{
    DrawPicture(surface, titlePictures, kBackdrop, 256);
    DrawPicture(surface, titlePictures, kLogo, 256);
}

void CTitleMenuScene::StepMainPage(CCanvas* surface)
{
    TrackPointer(kMainPage);
    MoveFocus(kMainPage);
    DrawTitle(surface);
    DrawPage(surface, kMainPage, 256, true);
    const uint32_t inputIdle = shell_.input ? shell_.input->IdleFrames() : 0;
    const uint32_t mouseIdle = shell_.mouse ? shell_.mouse->IdleFrames() : 0;
    if (inputIdle > kDemoIdleFrames && mouseIdle > kDemoIdleFrames && counter > kDemoCounter) {
        // Dropped first, so that a demonstration that cannot start is tried again later, not
        // every frame.
        counter -= kDemoDrop;
        if (links_.PrepareDuel(kSetupCpuVsCpu, links_.OpponentDeckPath()) == 0) {
            Leave(kEffectScene, kSceneDuel);
            return;
        }
    }
    int32_t choice = -1;
    if (Decided() && hovered >= 0 && hovered < kRows)
        choice = hovered;
    else if (shell_.input && shell_.input->IsTriggered(kActionEscape))
        choice = 4;
    if (choice >= 0) {
        SoundBank::Play(kDecideCue, 0);
        hovered = choice;
        chosen_ = choice;
        SetState(kChosen);
    }
}

void CTitleMenuScene::AcknowledgeLevel()
{
    const int stored = SaveLock::ChangeSave([] {
        SaveBlock& block = GlobalSaveBlock();
        block.RivalLevelSeen = block.RivalLevel;
    });
    if (stored != 0)
        SoundBank::Play(kRefusedCue, 0);
}

void CTitleMenuScene::StepDuelPage(CCanvas* surface)
{
    TrackPointer(kDuelPage);
    MoveFocus(kDuelPage);
    DrawTitle(surface);
    DrawPage(surface, kDuelPage, 256, true);
    DrawLevelMarks(surface, true);
    if (Back()) {
        SoundBank::Play(kCancelCue, 0);
        target = kMainPage;
        SetState(kFadeMainDuel);
        return;
    }
    if (Decided() && hovered >= 5 && hovered <= 9 && hovered != 7) {
        SoundBank::Play(kDecideCue, 0);
        const SaveBlock& block = GlobalSaveBlock();
        if (block.RivalLevelSeen != block.RivalLevel)
            AcknowledgeLevel();
        chosen_ = hovered;
        SetState(kChosen);
    }
}

void CTitleMenuScene::StepLanPage(CCanvas* surface)
{
    TrackPointer(kLanPage);
    MoveFocus(kLanPage);
    DrawTitle(surface);
    DrawPage(surface, kLanPage, 256, true);
    if (Back()) {
        SoundBank::Play(kCancelCue, 0);
        target = kDuelPage;
        SetState(kFadeDuelLan);
        return;
    }
    if (Decided() && (hovered == 10 || hovered == 11)) {
        SoundBank::Play(kDecideCue, 0);
        chosen_ = hovered;
        SetState(kChosen);
    }
}

void CTitleMenuScene::StepCrossFade(CCanvas* surface)
{
    const bool mainDuel = state == kFadeMainDuel;
    const int32_t from =
        mainDuel ? (target == kDuelPage ? kMainPage : kDuelPage) : (target == kLanPage ? kDuelPage : kLanPage);
    DrawTitle(surface);
    DrawPage(surface, from, std::max(256 - 8 * counter, 0), false);
    DrawPage(surface, target, std::min(8 * counter, 256), false);
    if (counter >= 8 * kCounterStep) {
        SetState(target);
        hovered = target == kMainPage ? 0 : target == kDuelPage ? 5 : 10;
        focusCounter = 0;
    }
}

void CTitleMenuScene::StepOptionsFade(CCanvas* surface)
{
    const int32_t in = std::min(8 * counter, 256);
    const int32_t panel = target == kOptionsPage ? in : 256 - in;
    DrawTitle(surface);
    DrawPage(surface, kMainPage, 256 - panel, false);
    DrawOptions(surface, panel);
    if (counter >= 8 * kCounterStep) {
        SetState(target);
        hovered = target == kOptionsPage ? -1 : 3;
        focusCounter = 0;
    }
}

void CTitleMenuScene::StepOptionsPage(CCanvas* surface)
{
    SaveBlock& block = GlobalSaveBlock();
    // The page's first frame: the counter has made its first step.
    if (counter == kCounterStep) {
        if (CSaveData* save = GetSaveData())
            save->LoadAndRefresh();
        slider.value = std::clamp(block.SoundVolume >> 4, sliderMinimum, sliderMaximum);
        sliderPosition = slider.value;
    }
    slider.Update();
    TrackPointer(kOptionsPage);
    MoveFocus(kOptionsPage);
    if (Decided() && OptionItemExists(hovered)) {
        SoundBank::Play(kDecideCue, 0);
        ApplyOption(hovered);
    }
    if (slider.value != sliderPosition) {
        if (block.SoundVolume == 0) {
            block.SoundVolume = 1;
            links_.OpenVoiceBank();
            SoundBank::SetVolumeLevel(0);
            SoundBank::Play(kTitleMusic, 0);
        }
        sliderPosition = slider.value;
        SoundBank::SetVolumeLevel(sliderPosition);
    }
    DrawTitle(surface);
    DrawOptions(surface, 256);
    if (Back())
        LeaveOptions();
}

void CTitleMenuScene::ApplyOption(int32_t item)
{
    SaveBlock& block = GlobalSaveBlock();
    switch (item) {
    case 0: slider.value = std::max(slider.value - 1, sliderMinimum); break;
    case 1: slider.value = std::min(slider.value + 1, sliderMaximum); break;
    case 2: links_.SetDisplayMode(0); break;
    case 3:
    case 4: links_.SetDisplayMode(16); break;
    case 5: links_.SetDisplayMode(24); break;
    case 6: links_.SetDisplayMode(32); break;
    case 7: block.EarlierEditionsOption = 1; break;
    case 8: block.EarlierEditionsOption = 0; break;
    case 9: block.CopyLimitOption = block.CopyLimitOption ? 0 : 1; break;
    default: break;
    }
}

void CTitleMenuScene::LeaveOptions()
{
    SoundBank::Play(kCancelCue, 0);
    const int32_t position = sliderPosition;
    const int32_t depth = links_.CurrentDepth();
    // The options in memory are what the player chose: they go into the save reloaded under the
    // lock, so that what another program stored meanwhile is kept.
    const SaveBlock chosen = GlobalSaveBlock();
    const int stored = SaveLock::ChangeSave([&] {
        SaveBlock& block = GlobalSaveBlock();
        block.SoundVolume = static_cast<uint16_t>(position * 16);
        block.DisplayDepth = static_cast<uint16_t>(depth);
        block.EarlierEditionsOption = chosen.EarlierEditionsOption;
        block.CopyLimitOption = chosen.CopyLimitOption;
    });
    if (stored != 0)
        SoundBank::Play(kRefusedCue, 0);
    if (position == 0)
        SoundBank::Shutdown();
    if (links_.LoadDeckChecked(kPlayerDeckPath) != 0) {
        DeckEditReturnScene = kSceneTitleMenu;
        Leave(kEffectDeckEdit, kSceneDeckEdit);
        return;
    }
    target = kMainPage;
    SetState(kFadeOptions);
}

void CTitleMenuScene::StartDuelAgainstComputer(int kind)
{
    if (links_.PrepareDuel(kind, links_.OpponentDeckPath()) == 0) {
        InterludeKind = 0;
        InterludeNextScene = kSceneJanken;
        Leave(kEffectScene, kSceneBustup);
        return;
    }
    // The own deck is not legal: the player mends it first.
    DeckEditReturnScene = kSceneTitleMenu;
    Leave(kEffectScene, kSceneDeckEdit);
}

void CTitleMenuScene::RunItem(int32_t item)
{
    switch (item) {
    case 0:
        target = kDuelPage;
        SetState(kFadeMainDuel);
        break;
    case 1:
        DeckEditReturnScene = kSceneTitleMenu;
        Leave(kEffectDeckEdit, kSceneDeckEdit);
        break;
    case 2: Leave(kEffectScene, kSceneList); break;
    case 3:
        target = kOptionsPage;
        SetState(kFadeOptions);
        break;
    case 4:
        links_.Quit();
        SetState(kMainPage);
        break;
    case 5: StartDuelAgainstComputer(kSetupSingle); break;
    case 6: StartDuelAgainstComputer(kSetupMatch); break;
    case 8:
        fileDialog.Init(OpenFileDialog(Widgets(), kFileReplayLoad, kAnyReplay, "."), true);
        hovered = kWaitReplayDialog;
        break;
    case 9:
        target = kLanPage;
        SetState(kFadeDuelLan);
        break;
    case 10:
        if (links_.LoadDeckChecked(kPlayerDeckPath) != 0) {
            DeckEditReturnScene = kSceneLanConnect;
            Leave(kEffectScene, kSceneDeckEdit);
        } else {
            Leave(kEffectScene, kSceneLanConnect);
        }
        break;
    case 11:
        fileDialog.Init(OpenFileDialog(Widgets(), kFileFolder, kAnything, "."), true);
        hovered = kWaitFolderDialog;
        break;
    default: SetState(kDuelPage); break;
    }
}

void CTitleMenuScene::WaitForDialogs()
{
    switch (hovered) {
    case kWaitReplayDialog:
    case kWaitFolderDialog: {
        CFileDialog* dialog = fileDialog.Get();
        if (dialog && dialog->state != CDialog::kClosed)
            return;
        const bool replay = hovered == kWaitReplayDialog;
        const bool cancelled = !dialog || dialog->result != 0;
        const String path = cancelled ? String() : dialog->GetSelectedPath(dialog->TypedName());
        fileDialog.Release();
        if (cancelled) {
            SetState(replay ? kDuelPage : kLanPage);
            hovered = replay ? 8 : 11;
            return;
        }
        if (replay) {
            const int prepared = links_.PrepareDuel(kSetupReplay, path + ".vdr");
            if (prepared == 0) {
                Leave(kEffectReplay, kSceneDuel);
                return;
            }
            const uint32_t text = prepared == kReplayNewerVersion ? kReplayVersionText : kReplayFailedText;
            const char* message = DialogText(text);
            warning.Init(new CWarningDialog(message ? message : "", Widgets(), CFileDialog::kScreenCentreX,
                                            CFileDialog::kScreenCentreY),
                         true);
            hovered = kWaitReplayWarning;
            return;
        }
        if (links_.LoadTrunkFrom(path) != 0) {
            const char* message = DialogText(kTrunkFailedText);
            warning.Init(new CWarningDialog(message ? message : "", Widgets(), CFileDialog::kScreenCentreX,
                                            CFileDialog::kScreenCentreY),
                         true);
            hovered = kWaitTrunkWarning;
            return;
        }
        GlobalSaveBlock().CopyLimitOption = 0;
        DeckEditReturnScene = kSceneLanConnect;
        Leave(kEffectScene, kSceneDeckEdit);
        return;
    }
    case kWaitReplayWarning:
    case kWaitTrunkWarning: {
        if (warning && warning->state != CDialog::kClosed)
            return;
        warning.Release();
        if (hovered == kWaitReplayWarning) {
            SetState(kDuelPage);
            hovered = 8;
        } else {
            target = kDuelPage;
            SetState(kFadeDuelLan);
        }
        return;
    }
    default: break;
    }
}

void CTitleMenuScene::StepChosen(CCanvas* surface)
{
    const int32_t page = chosen_ < kRows ? kMainPage : chosen_ < 10 ? kDuelPage : kLanPage;
    DrawTitle(surface);
    const bool waiting = hovered >= kWaitReplayDialog;
    DrawPage(surface, page, waiting ? 256 : 255, !waiting);
    if (page == kDuelPage)
        DrawLevelMarks(surface, false);
    if (waiting) {
        WaitForDialogs();
    } else if (counter >= 16 * kCounterStep) {
        RunItem(chosen_);
    }
}

void CTitleMenuScene::DrawPicture(CCanvas* surface, CFolderPictureList& list, int32_t index, int32_t opacity,
                                  const Rect* source, int32_t dy)
{
    if (!surface || opacity <= 0)
        return;
    CSurface* picture = list.GetPicture(index);
    if (!picture)
        return;
    int32_t x = 0, y = 0;
    PositionOf(list, index, x, y);
    if (source) {
        x += source->left;
        y += source->top;
    }
    surface->DrawBlendAuto(picture, x, y + dy, std::min(opacity, 256), source, nullptr, nullptr);
}

void CTitleMenuScene::DrawPage(CCanvas* surface, int32_t pageState, int32_t opacity, bool highlight)
{
    if (pageState == kLanPage) {
        for (int32_t item : {10, 11}) {
            const int32_t picture = item == 10 ? kLanOwnDeck : kLanOtherCollection;
            const bool lit = highlight && (hovered == item || (state == kChosen && chosen_ == item));
            DrawPicture(surface, titlePictures, picture, lit ? opacity : opacity / 2);
        }
        return;
    }
    const int32_t page = pageState == kMainPage ? kMainPagePicture : kDuelPagePicture;
    const int32_t first = pageState == kMainPage ? 0 : 5;
    DrawPicture(surface, titlePictures, page, opacity);
    if (!highlight)
        return;
    int32_t row = -1;
    int32_t strip = 0;
    if (state == kChosen) {
        const int32_t frame = counter / kCounterStep;
        // The chosen row flashes: shown in every other pair of frames.
        if (chosen_ >= first && chosen_ < first + kRows && (frame / 2) % 2 == 0) {
            row = chosen_ - first;
            strip = page + 5 + (frame / 4) % 2;
        }
    } else if (hovered >= first && hovered < first + kRows) {
        row = hovered - first;
        strip = page + 1 + kGlow[(focusCounter / 3) % 10];
    }
    if (row < 0)
        return;
    int32_t w = 0, h = 0;
    PictureSizeOf(titlePictures.GetPicture(strip), w, h);
    const Rect source{0, h * row / kRows, w, h * (row + 1) / kRows};
    DrawPicture(surface, titlePictures, strip, 256, &source);
}

void CTitleMenuScene::DrawLevelMarks(CCanvas* surface, bool animate)
{
    const SaveBlock& block = GlobalSaveBlock();
    const int32_t e = 2 * block.EarlierEditionsOption;
    const int32_t level = block.RivalLevel + e;
    const int32_t seen = block.RivalLevelSeen + e;
    const int32_t settled = std::max(std::min(level, kMaxMarks) - (level > seen ? 1 : 0), 0);
    const int32_t spacing = titlePictures.GetLevel(kLevelSpacing);
    // Each mark is drawn at the row's start plus its place's spacing.
    const auto drawMark = [&](int32_t picture, int32_t place, int32_t dy, int32_t opacity) {
        CSurface* mark = titlePictures.GetPicture(picture);
        if (!surface || !mark || opacity <= 0)
            return;
        int32_t x = 0, y = 0;
        PositionOf(titlePictures, kLevelMark, x, y);
        surface->DrawBlendAuto(mark, x + place * spacing, y + dy, std::min(opacity, 256), nullptr, nullptr, nullptr);
    };
    for (int32_t place = 0; place < settled; ++place)
        drawMark(kLevelMark, place, 0, 256);
    const int32_t frame = counter / kCounterStep;
    const bool running = animate && state == kDuelPage && frame < kLevelAnimFrames;
    const int32_t ease = running ? Cos512(frame * 256 / kLevelAnimFrames) : 0; // 0x10000 at the start
    const int32_t fade = running ? frame * 256 / kLevelAnimFrames : 256;
    if (level > seen && settled < kMaxMarks) {
        const int32_t picture = running ? kDroppingMark + (frame / 4) % 2 : kLevelMark;
        drawMark(picture, settled, -int32_t((int64_t(ease) * 32) >> 16), fade);
        DrawPicture(surface, titlePictures, kLevelUpLabel, fade);
    } else if (level < seen && running) {
        drawMark(kRisingMark + (frame / 4) % 2, settled, -int32_t(((0x10000 - int64_t(ease)) * 32) >> 16), 256 - fade);
        DrawPicture(surface, titlePictures, kLevelDownLabel, 256 - fade);
    }
}

void CTitleMenuScene::DrawOptions(CCanvas* surface, int32_t opacity)
{
    DrawPicture(surface, optionPictures, 0, opacity);
    if (opacity < 256)
        return;
    const SaveBlock& block = GlobalSaveBlock();
    const int32_t depth = links_.CurrentDepth();
    bool active[9] = {};
    active[1] = depth == 0;
    active[2] = depth != 0;
    active[3] = depth == 16;
    active[4] = depth == 24;
    active[5] = depth == 32;
    active[6] = block.EarlierEditionsOption == 1 && links_.HasCardsOnlyFromEarlierEditions();
    active[7] = block.EarlierEditionsOption == 0;
    active[8] = block.CopyLimitOption != 0;
    for (int32_t picture = 1; picture <= 8; ++picture)
        if (active[picture])
            DrawPicture(surface, optionPictures, picture, 256);
    if (hovered >= 2 && hovered <= 9 && OptionItemExists(hovered))
        DrawPicture(surface, optionPictures, hovered - 1, 128);
    slider.Draw(surface);
}

void CTitleMenuScene::Leave(int32_t effect, int32_t scene)
{
    leaveEffect_ = effect;
    leaveScene_ = scene;
    leaving_ = 1;
}

void CTitleMenuScene::FinishLeaving(CCanvas* surface)
{
    left_ = 1;
    if (shell_.stage) {
        if (CCanvas* layer = shell_.stage->LayerSurface(1); layer && surface)
            layer->Blt(surface, 0, 0, nullptr, nullptr, nullptr);
        shell_.stage->RequestTransition(leaveEffect_, kTransitionStep, 0, kTransitionEnd);
    }
    if (manager)
        manager->PostChange(leaveScene_);
}
