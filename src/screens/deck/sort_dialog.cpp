#include "screens/deck/sort_dialog.h"

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "screens/deck/deck_editor.h"
#include "sound/sound_bank.h"
#include "ui/widgets/message_dialogs.h"

const char* const CSortDialog::kButtonFiles[kButtons] = {
    "deck_c/filters_btn_nam.txt", "deck_c/filters_btn_atk.txt", "deck_c/filters_btn_def.txt",
    "deck_c/filters_btn_typ.txt", "deck_c/filters_btn_atr.txt", "deck_c/filters_btn_lev.txt",
    "deck_c/filters_btn_lev.txt",
};

CSortDialog::CSortDialog(const WidgetInput& input, int32_t cx, int32_t cy) : CDialog(input)
{
    for (auto& button : buttons_) {
        button = std::make_unique<CImageButton>();
        button->enabled = 0; // the dialog runs its buttons itself
    }
    CResourceList::LoadFromData(frames, "deck_c/filter.txt");
    priority = kPriority;
    for (int32_t i = 0; i < kButtons; ++i)
        ImageButton::Load(*buttons_[i], kButtonFiles[i], Input());
    choice = -1;
    int32_t w = 0, h = 0;
    PictureSizeOf(PageFrame(), w, h);
    x = cx - w / 2;
    y = cy - h / 2;
    LayoutPage();
    counter = 0;
    state = kOpening;
    int32_t bw = 0, bh = 0;
    CImageButton& first = *buttons_[0];
    PictureSizeOf(first.pictures.GetPicture(0), bw, bh);
    GlideCursorTo(first.x + bw / 2, first.y + bh / 2);
}

CSortDialog::~CSortDialog()
{
    // The references go before the buttons they name.
    buttons.clear();
}

CDialog* CSortDialog::Make(const WidgetInput& input, int32_t cx, int32_t cy) { return new CSortDialog(input, cx, cy); }

void CSortDialog::LayoutPage()
{
    buttons.clear();
    for (int32_t i = 0; i < kChoices; ++i) {
        CImageButton& button = *buttons_[i];
        ImageButton::Load(button, kButtonFiles[i], Input());
        int32_t ox = 0, oy = 0;
        ImageButton::LayoutOffset(button, ox, oy);
        button.SetPosition(x + ox, y + oy);
        button.priority = kButtonPriority;
        button.active = 1;
        AddButton(&button);
    }
    choice = -1;
}

void CSortDialog::Update()
{
    GetScreenPos(x, y);
    if (state == kOpen && CancelPressed()) {
        CloseCancelled();
        SoundBank::Play(kCancelCue, 0);
    }
    CActionMap* actions = Input().actions;
    if (state == kOpen) {
        for (int32_t i = 0; i < kChoices; ++i) {
            CImageButton& button = *buttons_[i];
            int32_t ox = 0, oy = 0;
            ImageButton::LayoutOffset(button, ox, oy);
            button.SetPosition(x + ox, y + oy);
            if (button.UpdateButton() && state == kOpen) {
                choice = i;
                counter = 0;
                state = kClosingChosen;
                GlideCursorTo(homeX, homeY);
                SoundBank::Play(kDecideCue, 0);
            }
        }
    }
    if (actions && (actions->IsTriggered(kActionDown) || actions->IsTriggered(kActionRight)))
        FocusNextButton();
    if (actions && (actions->IsTriggered(kActionUp) || actions->IsTriggered(kActionLeft)))
        FocusPrevButton();
    UpdateDialog();
    if (CDeckEditor* editor = CDeckEditor::Current())
        editor->ApplySortDialog();
}

void CSortDialog::Draw(CCanvas* target)
{
    if (page == 1 || !target)
        return;
    DrawFrame(target, PageFrame());
    if (state != kOpen || IsAnimating())
        return;
    for (int32_t i = 0; i < kChoices; ++i)
        buttons_[i]->Draw(target);
}

void CSortDialog::OnClosed() { page = 1; }
