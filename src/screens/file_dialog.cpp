#include "screens/file_dialog.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "fs/file_finder.h"
#include "game/game_root.h"
#include "platform/scan_codes.h"
#include "screens/warning_dialog.h"
#include "sound/sound_bank.h"
#include "ui/text/text_style.h"
#include "ui/widgets/dialog_manager.h"
#include "ui/widgets/message_dialogs.h"

namespace {

// The registry may hold a long folder: it is read whole up to this size.
constexpr uint32_t kLongestFolder = 32768;

struct ModeLayouts {
    const char* frame;
    const char* ok;
    const char* cancel;
    const char* bar;
};

constexpr ModeLayouts kLayouts[] = {
    {"deck_c/import.txt", "deck_c/dlg_import_Ok_?.txt", "deck_c/dlg_import_Cancel_?.txt", "deck_c/bar_import.txt"},
    {"deck_c/export.txt", "deck_c/dlg_export_Ok_?.txt", "deck_c/dlg_export_Cancel_?.txt", "deck_c/bar_export.txt"},
    {"deck_c/overwrite.txt", "deck_c/dlg_ow_Ok.txt", "deck_c/dlg_ow_Cancel.txt", "deck_c/bar_overwrite.txt"},
    {"deck_c/replay_load.txt", "deck_c/dlg_replay_load_?.txt", "deck_c/dlg_replay_cancel_?.txt",
     "deck_c/bar_import.txt"},
    {"deck_c/replay_save.txt", "deck_c/dlg_replay_save_?.txt", "deck_c/dlg_replay_cancel_?.txt",
     "deck_c/bar_export.txt"},
    {"deck_c/replay_load.txt", "deck_c/dlg_replay_load_?.txt", "deck_c/dlg_replay_cancel_?.txt",
     "deck_c/bar_import.txt"},
};

IFileDialogDeckEditor* g_deckEditor = nullptr;

// The save folder the settings name, or "." while they name none.
String SaveFolder()
{
    String out = ".";
    if (!RegistryStore)
        return out;
    String value;
    int rc = Platform::kRegistryMoreData;
    for (uint32_t size = kRegistryStringBuffer; rc == Platform::kRegistryMoreData && size <= kLongestFolder; size *= 4)
        rc = RegistryStore->QueryString(kRegistrySystemKey, kValueCommonDir, value, size);
    if (rc == 0 && !value.empty())
        out = value;
    return out;
}

bool EqualIgnoringCase(const String& a, const String& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

void FileDialogDeckEditor::Set(IFileDialogDeckEditor* editor) { g_deckEditor = editor; }
IFileDialogDeckEditor* FileDialogDeckEditor::Get() { return g_deckEditor; }

namespace {

// What lies after the last separator.
String StripFolder(const String& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == String::npos ? path : path.substr(separator + 1);
}

} // namespace

String StripFolderAndExtension(const String& path)
{
    const String name = StripFolder(path);
    return name.substr(0, name.find_last_of('.'));
}

int CFileListScrollBar::Draw(CCanvas* target)
{
    if (!target || !shown)
        return 0;
    const int32_t px = x + dx, py = y + dy;
    int result = 0;
    if (pressedPart == kPartFirstArrow)
        if (CSurface* up = pictures.GetPicture(2))
            result |= target->BltKeyed(up, px, py, nullptr, nullptr, nullptr);
    if (pressedPart == kPartSecondArrow)
        if (CSurface* down = pictures.GetPicture(3))
            result |= target->BltKeyed(down, px, py + trackLength + arrowLength, nullptr, nullptr, nullptr);
    if (CSurface* thumb = pictures.GetPicture(0))
        result |= target->BltKeyed(thumb, px, py + arrowLength + ThumbOffset(), nullptr, nullptr, nullptr);
    return result;
}

CFileDialog::CFileDialog(const WidgetInput& input) : CDialog(input), scrollBar(input) {}

CFileDialog::~CFileDialog()
{
    question.Release();
    choice.Release();
    warning.Release();
    // The references go before the buttons they name.
    buttons.clear();
}

CFileDialog* OpenFileDialog(const WidgetInput& input, int32_t mode, const String& mask, const String& folder)
{
    auto* dialog = new CFileDialog(input);
    // Before the set-up, which gives the buttons the priority after it.
    dialog->priority = CDialogManager::kFileDialogPriority;
    dialog->Setup(mode, mask, folder, CFileDialog::kScreenCentreX, CFileDialog::kScreenCentreY);
    dialog->counter = 0;
    dialog->state = CDialog::kOpening;
    return dialog;
}

void CFileDialog::Setup(int32_t newMode, const String& mask, const String& listedFolder, int32_t cx, int32_t cy)
{
    mode = newMode;
    const ModeLayouts* files = mode >= 0 && size_t(mode) < std::size(kLayouts) ? &kLayouts[mode] : nullptr;
    if (files)
        CResourceList::LoadFromData(frames, files->frame);
    int32_t w = 0, h = 0;
    PictureSizeOf(frames.GetPicture(0), w, h);
    body.Recreate(std::max(w, 1), std::max(h, 1), false);
    x = bodyX = cx - w / 2;
    y = bodyY = cy - h / 2;

    buttons.clear();
    if (files) {
        ImageButton::Load(okButton, files->ok, Input());
        ImageButton::Load(cancelButton, files->cancel, Input());
    }
    for (CImageButton* button : {&okButton, &cancelButton}) {
        button->priority = priority + 1;
        // The dialog updates and draws its buttons itself.
        button->enabled = 0;
        AddButton(button);
    }
    PlaceButtons();

    if (files)
        CResourceList::LoadFromData(scrollBar.pictures, files->bar);
    int32_t thumbW = 0, thumbH = 0, arrowW = 0, arrowH = 0;
    PictureSizeOf(scrollBar.pictures.GetPicture(0), thumbW, thumbH);
    PictureSizeOf(scrollBar.pictures.GetPicture(2), arrowW, arrowH);
    scrollBar.thickness = std::max(thumbW, arrowW);
    scrollBar.thumbLength = thumbH;
    scrollBar.arrowLength = arrowH;
    scrollBar.trackLength = kTrackLength;
    scrollBar.page = kVisibleRows;
    scrollBar.horizontal = 0;
    scrollBar.shown = 1;
    scrollBar.pressedPart = CScrollBar::kPartNone;
    scrollBar.SetPosition(bodyX + kBarX, bodyY + kBarY);

    folder = listedFolder == "." ? SaveFolder() : listedFolder;
    nameField.SetRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom);
    nameField.SetColour(kFieldColour);
    nameField.SetText("");
    ListFolder(mask);
    LayOutList();
    scrollBar.minimum = 0;
    scrollBar.maximum = std::max<int32_t>(int32_t(names.size()) - kVisibleRows, 0);
    scrollBar.value = 0;
    scrollBar.shown = names.size() > size_t(kVisibleRows) ? 1 : 0;

    SetFocus(kFocusList, false);
    WarpToRow(selected);
}

void CFileDialog::ListFolder(const String& mask)
{
    names.clear();
    nameWidths.clear();
    listText = "<FONT color=\"#ffff00\">";
    CFileFinder finder;
    finder.SetPattern(mask);
    finder.SetFolder(folder);
    finder.SetRecurse(false);
    finder.SetListFolders(mode == kFileFolder);
    String found;
    while (finder.Next(found) == 0) {
        // A folder is named whole: "My.Replays" is no file with an extension.
        const String name = mode == kFileFolder ? StripFolder(found) : StripFolderAndExtension(found);
        if (mode == kFileFolder && (!finder.LastIsFolder() || name.empty() || name[0] == '.'))
            continue;
        if (mode != kFileFolder && finder.LastIsFolder())
            continue;
        // Longer names do not fit the row; angle brackets would be read as markup in the list.
        if (name.empty() || name.size() > kMaxNameLength || name.find_first_of("<>") != String::npos)
            continue;
        names.push_back(name);
        nameWidths.push_back(MeasureName(name));
        listText += name + "<BR>";
    }
    listText += "<HR>";
}

int32_t CFileDialog::MeasureName(const String& name)
{
    CTextStyle style;
    style.SetFace(LanguageVariant(1));
    style.SetSize(kTextSize);
    style.SetText(name);
    int32_t w = 0, h = 0;
    style.Measure(w, h);
    return w;
}

void CFileDialog::LayOutList()
{
    // One name per row of the list; the FONT tag gives the names their colour.
    LayOutMenuText(listBox, listText, kListLayoutWidth, 0xFFFFFF, kRowHeight);
}

String CFileDialog::GetSelectedPath(const String& name) const { return folder + "/" + name; }

int CFileDialog::FindTypedName() const
{
    const String& typed = nameField.Text();
    if (typed.empty())
        return 2;
    // The names are listed as they are chosen: stripping them again would cut "my.old" (from
    // "my.old.vdr") to "my", and an export over it would not ask first.
    for (const String& name : names)
        if (EqualIgnoringCase(name, typed))
            return 1;
    return 0;
}

void CFileDialog::PlaceButtons()
{
    for (CImageButton* button : {&okButton, &cancelButton}) {
        int32_t ox = 0, oy = 0;
        ImageButton::LayoutOffset(*button, ox, oy);
        button->SetPosition(bodyX + ox, bodyY + oy);
    }
}

void CFileDialog::WarpToRow(int32_t row)
{
    int32_t w = 0, h = 0;
    PictureSizeOf(frames.GetPicture(1), w, h);
    GlideCursorTo(bodyX - w / 2 + kListX, bodyY + kRowHeight * (row - scrollBar.value) + kListY + kRowHeight);
}

void CFileDialog::WarpToButton(const CImageButton& button)
{
    int32_t x = 0, y = 0;
    ImageButton::Centre(const_cast<CImageButton&>(button), x, y);
    GlideCursorTo(x, y);
}

void CFileDialog::SetFocus(int32_t newFocus, bool byMouse)
{
    focus = newFocus;
    nameField.SetActive(focus == kFocusName);
    if (byMouse) {
        int32_t cx = 0, cy = 0;
        ReadCursor(cx, cy);
        if (focus == kFocusList) {
            const int32_t row = RowUnderCursor();
            if (row >= 0) {
                selected = row;
                nameField.SetText(names[size_t(row)]);
            }
        } else if (focus == kFocusName) {
            nameField.CaretFromX(cx - bodyX);
        }
        return;
    }
    switch (focus) {
    case kFocusList: WarpToRow(selected); break;
    case kFocusName:
        GlideCursorTo(bodyX + (kFieldLeft + kFieldRight) / 2, bodyY + (kFieldTop + kFieldBottom) / 2);
        break;
    case kFocusOk: WarpToButton(okButton); break;
    case kFocusCancel: WarpToButton(cancelButton); break;
    default: break;
    }
}

int32_t CFileDialog::RowUnderCursor() const
{
    int32_t cx = 0, cy = 0;
    ReadCursor(cx, cy);
    const int32_t row = scrollBar.value + (cy - bodyY - kListY) / kRowHeight;
    return std::min(row, int32_t(names.size()) - 1);
}

int32_t CFileDialog::HitTest() const
{
    int32_t cx = 0, cy = 0;
    ReadCursor(cx, cy);
    if (bodyX + kListX < cx && cx < bodyX + kListRight && bodyY + kListY < cy && cy < bodyY + kListBottom)
        return kHitList;
    if (bodyX + kFieldLeft < cx && cx < bodyX + kFieldRight && bodyY + kFieldTop < cy && cy < bodyY + kFieldBottom)
        return kHitName;
    return kHitNone;
}

void CFileDialog::UpdateScroll()
{
    const int32_t count = int32_t(names.size());
    if (count > kVisibleRows) {
        scrollBar.shown = 1;
        scrollBar.minimum = 0;
        scrollBar.maximum = count - kVisibleRows;
    } else {
        scrollBar.shown = 0;
        scrollBar.pressedPart = CScrollBar::kPartNone;
        scrollBar.value = 0;
    }
    CGameMouse* mouse = GetInput();
    int32_t w = 0, h = 0;
    PictureSizeOf(frames.GetPicture(0), w, h);
    int32_t cx = 0, cy = 0;
    ReadCursor(cx, cy);
    if (mouse && scrollBar.shown && bodyX <= cx && cx < bodyX + w && bodyY <= cy && cy < bodyY + h) {
        // Notches away from the player scroll up.
        const int32_t notches = mouse->WheelDelta();
        if (notches != 0) {
            scrollBar.value = std::clamp(scrollBar.value - notches, scrollBar.minimum, scrollBar.maximum);
            mouse->ConsumeWheel();
        }
    }
    scrollBar.Update();
}

void CFileDialog::MoveSelection(int32_t step)
{
    const int32_t count = int32_t(names.size());
    if (count == 0)
        return;
    selected = std::clamp(selected + step, 0, count - 1);
    // The view follows the selection so that it stays on the visible rows.
    if (selected < scrollBar.value)
        scrollBar.value = selected;
    else if (selected >= scrollBar.value + kVisibleRows)
        scrollBar.value = selected - kVisibleRows + 1;
    scrollBar.value = std::clamp(scrollBar.value, scrollBar.minimum, std::max(scrollBar.maximum, scrollBar.minimum));
    nameField.SetText(names[size_t(selected)]);
    WarpToRow(selected);
}

void CFileDialog::HandleListKeys()
{
    CActionMap* actions = Input().actions;
    if (!actions)
        return;
    const int32_t moves[4][2] = {
        {kActionUp, -1}, {kActionDown, 1}, {kActionRight, kVisibleRows}, {kActionLeft, -kVisibleRows}};
    bool anyHeld = false;
    for (const auto& [action, step] : moves)
        anyHeld = anyHeld || actions->IsDown(action);
    repeatCounter = static_cast<uint8_t>(anyHeld ? std::min(repeatCounter + 1, 255) : 0);
    for (const auto& [action, step] : moves)
        if (actions->IsTriggered(action) || (actions->IsDown(action) && repeatCounter > kRepeatFrames))
            MoveSelection(step);
}

void CFileDialog::RequestOk()
{
    if (nameField.Text().empty()) {
        SoundBank::Play(kRefusedCue, 0);
        return;
    }
    if (confirmState == 0)
        confirmState = 1;
    SoundBank::Play(kDecideCue, 0);
}

void CFileDialog::RequestCancel()
{
    CloseCancelled();
    SoundBank::Play(kCancelCue, 0);
}

void CFileDialog::CloseConfirmed()
{
    counter = 0;
    state = kClosingChosen;
    GlideCursorTo(homeX, homeY);
    confirmState = 0;
}

void CFileDialog::Update()
{
    StepConfirm();
    GetScreenPos(bodyX, bodyY);
    if (HasSubDialog())
        return;
    scrollBar.SetPosition(bodyX + kBarX, bodyY + kBarY);
    UpdateScroll();
    PlaceButtons();
    const bool open = state == kOpen;
    const bool okClicked = okButton.UpdateButton() != 0;
    const bool cancelClicked = cancelButton.UpdateButton() != 0;

    CGameMouse* mouse = GetInput();
    CActionMap* actions = Input().actions;
    const int32_t hit = HitTest();
    if (open) {
        auto* devices = dynamic_cast<CDeviceActionMap*>(actions);
        if (devices && devices->Keyboard().IsTriggered(ScanCode::kTab)) {
            const bool back = actions->IsDown(kActionShift);
            SetFocus((focus + (back ? 3 : 1)) % 4, false);
        }
        if (mouse && mouse->IsLeftPressed() && hit != kHitNone)
            SetFocus(hit, true);
        nameField.HandleKeys();
    }
    if (open && !IsAnimating() && actions) {
        switch (focus) {
        case kFocusList: HandleListKeys(); break;
        case kFocusName:
            if (actions->IsTriggered(kActionRight))
                FocusNextButton();
            if (actions->IsTriggered(kActionLeft))
                FocusPrevButton();
            break;
        case kFocusOk:
        case kFocusCancel:
            if (actions->IsTriggered(kActionRight) || actions->IsTriggered(kActionLeft)) {
                focus = focus == kFocusOk ? kFocusCancel : kFocusOk;
                WarpToButton(focus == kFocusOk ? okButton : cancelButton);
            }
            break;
        default: break;
        }
    }
    if (open) {
        const bool enter =
            actions && actions->IsTriggered(kActionEnter) && (focus == kFocusList || focus == kFocusName);
        if (okClicked || (doubleClick && hit == kHitList) || enter)
            RequestOk();
        const bool escape = actions && actions->IsTriggered(kActionEscape);
        if (cancelClicked || (mouse && mouse->IsRightPressed()) || escape)
            RequestCancel();
    }
    UpdateDialog();
}

void CFileDialog::DrawBody()
{
    if (CSurface* frame = frames.GetPicture(0))
        body.Blt(frame, 0, 0, nullptr, nullptr, nullptr);
    scrollBar.SetOffset(kBarX - scrollBar.x, kBarY - scrollBar.y);
    scrollBar.Draw(&body);
    scrollBar.SetOffset(0, 0);

    if (CSurface* list = listBox.GetCanvas()) {
        int32_t w = 0, h = 0;
        list->GetSize(w, h);
        const int32_t top = kRowHeight * scrollBar.value;
        const Rect source{0, top, std::min(w, kListClipWidth), std::min(h, top + kRowHeight * kVisibleRows)};
        if (source.right > source.left && source.bottom > source.top)
            body.DrawAuto(list, kListX, kListY, &source, nullptr, nullptr);
    }

    const int32_t row = selected - scrollBar.value;
    if (selected >= 0 && row >= 0 && row < kVisibleRows) {
        CSurface* bar = frames.GetPicture(focus == kFocusList ? 1 : 2);
        int32_t w = 0, h = 0;
        PictureSizeOf(bar, w, h);
        const int32_t by = kRowHeight * row + kListY - 1;
        if (bar && w > 0) {
            const Rect left{0, 0, w / 2, h};
            body.BltKeyed(bar, 57 - w / 2, by, &left, nullptr, nullptr);
            const int32_t nameWidth = nameWidths[size_t(selected)];
            if (nameWidth <= kListClipWidth + 2) {
                const Rect right{w / 2, 0, w, h};
                body.BltKeyed(bar, kListX + 1 + nameWidth, by, &right, nullptr, nullptr);
            }
        }
    }

    nameField.Draw(&body);
    for (CImageButton* button : {&okButton, &cancelButton}) {
        button->SetOffset(-bodyX, -bodyY);
        button->Draw(&body);
        button->SetOffset(0, 0);
    }
}

void CFileDialog::Draw(CCanvas* target)
{
    // Nothing shows before it opens or once it has closed.
    if (!target || state == kMade || state == kClosed)
        return;
    DrawBody();
    DrawFrame(target, &body);
}
