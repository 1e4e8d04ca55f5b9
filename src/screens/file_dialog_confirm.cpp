// What happens once the player has confirmed a name: reading or writing a deck file, the
// overwrite question and the notices, and accepting a replay or folder name. It runs one step
// per update, waiting for its sub-dialogs to close.
#include "duel/rules/state/card_db.h"
#include "save/duel_record.h"
#include "screens/file_dialog.h"
#include "screens/warning_dialog.h"
#include "sound/sound_bank.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kEditorReloadLists = 10;
constexpr int32_t kEditorCardsRemoved = 1;
constexpr int32_t kQuestionOverwrite = 0;
constexpr int32_t kNoticeExportDone = 0;

} // namespace

String CFileDialog::DeckPath() const { return folder + "\\" + nameField.Text() + ".vdc"; }

bool CFileDialog::SubDialogClosed(const COwnerHolder<CDialog>& holder) const
{
    return holder && holder->state == kClosed;
}

void CFileDialog::OpenWarning(uint32_t textId, int32_t nextState)
{
    const char* text = DialogText(textId);
    warning.Init(new CWarningDialog(text ? text : "", Input(), kScreenCentreX, kScreenCentreY), true);
    confirmState = nextState;
}

void CFileDialog::OpenOverwriteQuestion()
{
    int32_t cx = 0, cy = 0;
    GetFrameCentre(cx, cy);
    question.Init(new CQuestionDialog(kQuestionOverwrite, Input(), cx, cy), true);
    confirmState = 2;
}

int CFileDialog::WriteDeck()
{
    if (IFileDialogDeckEditor* editor = FileDialogDeckEditor::Get())
        editor->CommitLists();
    CDuelRecord* record = GetDuelRecord();
    return record ? record->WriteFile(kDeckFileOwn, DeckPath()) : 1;
}

void CFileDialog::StepConfirm()
{
    IFileDialogDeckEditor* editor = FileDialogDeckEditor::Get();
    switch (confirmState) {
    case 1:
        switch (mode) {
        case kFileDeckImport: {
            if (FindTypedName() == 0) {
                confirmState = 0;
                break;
            }
            CDuelRecord* record = GetDuelRecord();
            const int read = record ? record->ReadFile(kDeckFileOwn, DeckPath()) : 1;
            if (editor)
                editor->ClearPendingInteraction();
            if (read == 0) {
                CloseConfirmed();
                if (editor)
                    editor->SetAnimationState(kEditorReloadLists);
            } else if (read == kDeckBreaksRules) {
                OpenWarning(kCardsRemovedText, 4);
            } else {
                OpenWarning(kImportFailedText, 3);
            }
            break;
        }
        case kFileDeckExport:
            if (FindTypedName() != 0) {
                OpenOverwriteQuestion();
                break;
            }
            // A write that failed is not reported as done: the player may try another name.
            if (WriteDeck() != 0) {
                SoundBank::Play(kRefusedCue, 0);
                confirmState = 0;
                break;
            }
            choice.Init(new CNoticeDialog(Input(), kNoticeExportDone, kScreenCentreX, kScreenCentreY), true);
            confirmState = 3;
            break;
        case kFileReplayLoad:
        case kFileFolder:
            if (FindTypedName() == 0) {
                confirmState = 0;
                break;
            }
            result = 0;
            CloseConfirmed();
            break;
        case kFileReplaySave:
            if (FindTypedName() == 0)
                confirmState = 3;
            else
                OpenOverwriteQuestion();
            break;
        default: break;
        }
        break;
    case 2: {
        if (!SubDialogClosed(question))
            break;
        const bool first = static_cast<const CMessageDialog*>(question.Get())->answer == 0;
        question.Release();
        if (mode == kFileDeckExport) {
            if (!first) {
                confirmState = 0;
            } else if (WriteDeck() == 0) {
                choice.Init(new CNoticeDialog(Input(), kNoticeExportDone, kScreenCentreX, kScreenCentreY), true);
                confirmState = 3;
            } else {
                // Nothing was written: back to the list rather than a flow that cannot go on.
                SoundBank::Play(kRefusedCue, 0);
                confirmState = 0;
            }
        } else if (mode == kFileReplaySave) {
            confirmState = first ? 3 : 0;
        }
        break;
    }
    case 3:
        if (mode == kFileDeckImport && SubDialogClosed(warning)) {
            warning.Release();
            confirmState = 0;
        } else if (mode == kFileDeckExport && SubDialogClosed(choice)) {
            CloseConfirmed();
            choice.Release();
        } else if (mode == kFileReplaySave) {
            result = 0;
            CloseConfirmed();
        }
        break;
    case 4:
        if (mode == kFileDeckImport && SubDialogClosed(warning)) {
            warning.Release();
            if (editor)
                editor->SetAnimationState(kEditorCardsRemoved);
            CloseConfirmed();
        }
        break;
    default: break;
    }
}
