#include "ui/widgets/dialog_manager.h"

#include "save/duel_record.h"
#include "save/save_data.h"
#include "ui/widgets/message_dialogs.h"

namespace {

DialogMakers::FileDialogMaker fileDialogMaker = nullptr;
DialogMakers::SortDialogMaker sortDialogMaker = nullptr;

// The folder the file dialog lists: the working folder, or the folder of a collection loaded
// from elsewhere, whose decks belong with it.
String FileDialogFolder()
{
    const CSaveData* save = GetSaveData();
    const CDuelRecord* record = GetDuelRecord();
    if (save && save->IsForeign() && record)
        return record->TrunkFolder();
    return ".";
}

} // namespace

void DialogMakers::SetFileDialogMaker(FileDialogMaker maker) { fileDialogMaker = maker; }
void DialogMakers::SetSortDialogMaker(SortDialogMaker maker) { sortDialogMaker = maker; }
DialogMakers::FileDialogMaker DialogMakers::GetFileDialogMaker() { return fileDialogMaker; }
DialogMakers::SortDialogMaker DialogMakers::GetSortDialogMaker() { return sortDialogMaker; }

CDialog* CDialogManager::MakeFileDialog(int32_t mode)
{
    if (!fileDialogMaker)
        return nullptr;
    FileDialogSetup setup;
    setup.mode = mode;
    setup.input = input_;
    setup.cx = kScreenCentreX;
    setup.cy = kScreenCentreY;
    setup.mask = String("*") + ".vdc";
    setup.folder = FileDialogFolder();
    CDialog* dialog = fileDialogMaker(setup);
    if (!dialog)
        return nullptr;
    dialog->priority = kFileDialogPriority;
    dialog->counter = 0;
    dialog->state = CDialog::kOpening;
    return dialog;
}

CDialog* CDialogManager::OpenDialog(int32_t kind, int32_t cx, int32_t cy)
{
    CDialog* dialog = nullptr;
    switch (kind) {
    case kFileOpen: dialog = MakeFileDialog(0); break;
    case kFileSave: dialog = MakeFileDialog(1); break;
    case kFileMode3: dialog = MakeFileDialog(3); break;
    case kFileMode4: dialog = MakeFileDialog(4); break;
    case kSort: dialog = sortDialogMaker ? sortDialogMaker(input_, cx, cy) : nullptr; break;
    case kNoticeDeckError: dialog = new CNoticeDialog(input_, 1, cx, cy); break;
    case kNoticeSwapDeckError: dialog = new CNoticeDialog(input_, 2, cx, cy); break;
    case kNoticeChangeError: dialog = new CNoticeDialog(input_, 3, cx, cy); break;
    case kQuestionReplay: dialog = new CQuestionDialog(1, input_, cx, cy); break;
    case kNoticeBanned1: dialog = new CNoticeDialog(input_, 4, cx, cy); break;
    case kNoticeBanned2: dialog = new CNoticeDialog(input_, 5, cx, cy); break;
    case kNoticeCopyLimit: dialog = new CNoticeDialog(input_, 6, cx, cy); break;
    default: break;
    }
    if (dialog)
        dialogs_.emplace_back(dialog, true);
    return dialog;
}

void CDialogManager::RemoveClosed()
{
    std::erase_if(dialogs_, [](const COwnerHolder<CDialog>& d) { return d && d->state == CDialog::kClosed; });
}
