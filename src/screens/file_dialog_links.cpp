#include "screens/file_dialog_links.h"

#include "duel/rules/state/card_db.h"
#include "screens/duel/duel_scene.h"
#include "screens/file_dialog.h"
#include "screens/warning_dialog.h"
#include "ui/widgets/dialog_manager.h"

namespace {

class CFileDialogHandle final : public IDuelMenuDialog {
public:
    explicit CFileDialogHandle(CFileDialog* dialog) : dialog_(dialog, true) {}
    bool IsClosed() override { return dialog_->state == CDialog::kClosed; }
    bool IsCancelled() override { return dialog_->result != 0; }
    std::string SelectedPath() override
    {
        return dialog_->result == 0 ? dialog_->GetSelectedPath(dialog_->TypedName()) : std::string();
    }

private:
    COwnerHolder<CFileDialog> dialog_;
};

class CWarningHandle final : public IDuelMenuDialog {
public:
    explicit CWarningHandle(CWarningDialog* dialog) : dialog_(dialog, true) {}
    bool IsClosed() override { return dialog_->state == CDialog::kClosed; }
    bool IsCancelled() override { return dialog_->answer < 0; }
    std::string SelectedPath() override { return {}; }

private:
    COwnerHolder<CWarningDialog> dialog_;
};

CDialog* MakeFileDialog(const FileDialogSetup& setup)
{
    auto* dialog = new CFileDialog(setup.input);
    dialog->priority = CDialogManager::kFileDialogPriority;
    dialog->Setup(setup.mode, setup.mask, setup.folder, setup.cx, setup.cy);
    return dialog;
}

CMenuDialogs g_menuDialogs;

} // namespace

WidgetInput CMenuDialogs::Input() const
{
    if (input_)
        return *input_;
    const DuelSceneShell shell = DuelSceneShell::FromGameRoot();
    return {shell.mouse, shell.input, shell.cursor};
}

std::unique_ptr<IDuelMenuDialog> CMenuDialogs::OpenFileDialog(int32_t mode, const char* folder, const char* mask)
{
    return std::make_unique<CFileDialogHandle>(
        ::OpenFileDialog(Input(), mode, mask ? mask : "*", folder ? folder : "."));
}

std::unique_ptr<IDuelMenuDialog> CMenuDialogs::OpenWarning(uint32_t messageId)
{
    const char* text = DialogText(messageId);
    return std::make_unique<CWarningHandle>(
        new CWarningDialog(text ? text : "", Input(), CFileDialog::kScreenCentreX, CFileDialog::kScreenCentreY));
}

void MenuDialogs::Install()
{
    DuelMenuDialogs::Set(&g_menuDialogs);
    DialogMakers::SetFileDialogMaker(&MakeFileDialog);
}
