#include "ui/widgets/message_dialogs.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "sound/sound_bank.h"

const MessageDialogFiles CQuestionDialog::kModes[kModeCount] = {
    {"deck_c/overwrite.txt", {"deck_c/dlg_ow_ok.txt", "deck_c/dlg_ow_cancel.txt"}},
    {"deck_c/replay_quest.txt", {"deck_c/dlg_replayq_yes.txt", "deck_c/dlg_replayq_no.txt"}},
};

const MessageDialogFiles CNoticeDialog::kModes[kModeCount] = {
    {"deck_c/success.txt", {"deck_c/dlg_ok_ok_export.txt", nullptr}},
    {"deck_c/deckerror.txt", {"deck_c/dlg_ok_ok_derr.txt", nullptr}},
    {"deck_c/swapdeckerror.txt", {"deck_c/dlg_ok_ok_cerr.txt", nullptr}},
    {"deck_c/15deckerror.txt", {"deck_c/dlg_ok_ok_chgerr.txt", nullptr}},
    {"deck_c/banned1.txt", {"deck_c/dlg_ok_ok_ban1.txt", nullptr}},
    {"deck_c/banned2.txt", {"deck_c/dlg_ok_ok_ban2.txt", nullptr}},
    {"deck_c/copylimit.txt", {"deck_c/dlg_ok_ok_copy.txt", nullptr}},
};

namespace {

template <std::size_t N>
const MessageDialogFiles* ModeFiles(const MessageDialogFiles (&table)[N], int32_t mode)
{
    return mode >= 0 && std::size_t(mode) < N ? &table[mode] : nullptr;
}

} // namespace

CMessageDialog::CMessageDialog(const WidgetInput& input, int32_t dialogMode, const MessageDialogFiles* files,
                               bool greenKey, int32_t cx, int32_t cy)
    : CDialog(input), mode(dialogMode), files_(files), greenKey_(greenKey ? 1 : 0)
{
    if (files_)
        CResourceList::LoadFromData(frames, files_->dialog);
    priority = kPriority;
    int32_t w = 0, h = 0;
    PictureSizeOf(PageFrame(), w, h);
    x = cx - w / 2;
    y = cy - h / 2;
    SetupButtons();
    answer = -1;
    counter = 0;
    state = kOpening;
}

CMessageDialog::~CMessageDialog()
{
    // The references go before the buttons they name.
    buttons.clear();
    owned_.clear();
}

void CMessageDialog::SetupButtons()
{
    buttons.clear();
    owned_.clear();
    if (!files_)
        return;
    for (const char* file : files_->buttons) {
        if (!file)
            break;
        auto button = std::make_unique<CImageButton>();
        ImageButton::Load(*button, file, Input());
        button->SetPosition(x + button->x, y + button->y);
        button->priority = kButtonPriority;
        button->active = 1;
        AddButton(button.get());
        // The dialog updates and draws its buttons itself.
        button->enabled = 0;
        owned_.push_back(std::move(button));
    }
    if (!owned_.empty()) {
        int32_t x = 0, y = 0;
        ImageButton::Centre(*owned_.front(), x, y);
        GlideCursorTo(x, y);
    }
}

void CMessageDialog::Update()
{
    GetScreenPos(x, y);
    CActionMap* actions = Input().actions;
    CGameMouse* mouse = Input().mouse;
    const bool cancel = (actions && actions->IsTriggered(kActionCancel)) || (mouse && mouse->IsRightPressed());
    if (cancel) {
        // A cancel while the dialog zooms, or in the update it first shows, only sounds.
        if (state == kOpen && !firstFrame && !IsAnimating()) {
            counter = 0;
            state = kClosingCancelled;
            GlideCursorTo(homeX, homeY);
        }
        SoundBank::Play(kCancelCue, 0);
    }
    if (state == kOpen) {
        int32_t chosen = -1;
        for (std::size_t i = 0; i < owned_.size(); ++i) {
            CImageButton& button = *owned_[i];
            int32_t ox = 0, oy = 0;
            ImageButton::LayoutOffset(button, ox, oy);
            button.SetPosition(x + ox, y + oy);
            if (button.UpdateButton() && chosen < 0)
                chosen = int32_t(i);
        }
        if (chosen >= 0) {
            answer = chosen;
            counter = 0;
            state = kClosingChosen;
            GlideCursorTo(homeX, homeY);
            SoundBank::Play(kDecideCue, 0);
        }
    }
    if (actions && actions->IsTriggered(kActionRight))
        FocusNextButton();
    if (actions && actions->IsTriggered(kActionLeft))
        FocusPrevButton();
    UpdateDialog();
}

void CMessageDialog::Draw(CCanvas* target)
{
    if (page == 1 || !target)
        return;
    CSurface* frame = PageFrame();
    if (frame && greenKey_)
        frame->SetColorKeyRgb(0, 255, 0);
    if (IsAnimating()) {
        Point offset{};
        Rect source{};
        Size size{};
        int32_t opacity = 0;
        GetAnimFrame(offset, source, size, opacity);
        if (frame)
            target->DrawBlendKeyed(frame, x + offset.x, y + offset.y, opacity, &source, &size, nullptr);
        return;
    }
    if (state != kOpen)
        return;
    if (frame)
        target->BltKeyed(frame, x, y, nullptr, nullptr, nullptr);
    for (auto& button : owned_)
        button->Draw(target);
}

void CMessageDialog::OnClosed()
{
    page = 1;
    enabled = 0;
}

CQuestionDialog::CQuestionDialog(int32_t dialogMode, const WidgetInput& input, int32_t cx, int32_t cy)
    : CMessageDialog(input, dialogMode, ModeFiles(kModes, dialogMode), true, cx, cy)
{
}

CNoticeDialog::CNoticeDialog(const WidgetInput& input, int32_t dialogMode, int32_t cx, int32_t cy)
    : CMessageDialog(input, dialogMode, ModeFiles(kModes, dialogMode), false, cx, cy)
{
}
