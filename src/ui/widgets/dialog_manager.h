#pragma once
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"
#include "fs/path.h"
#include "ui/widgets/dialog.h"

// What the deck and replay file dialog is made with: its mode, the input, the centre, the
// file mask and the folder it lists.
struct FileDialogSetup {
    int32_t mode = 0;
    WidgetInput input;
    int32_t cx = 0, cy = 0;
    String mask;
    String folder;
};

// The file and sort dialogs belong to the menus, which this library does not link: the menus
// register their makers here. Until they do, those kinds open nothing.
namespace DialogMakers {
using FileDialogMaker = CDialog* (*)(const FileDialogSetup& setup);
using SortDialogMaker = CDialog* (*)(const WidgetInput& input, int32_t cx, int32_t cy);
void SetFileDialogMaker(FileDialogMaker maker);
void SetSortDialogMaker(SortDialogMaker maker);
FileDialogMaker GetFileDialogMaker();
SortDialogMaker GetSortDialogMaker();
} // namespace DialogMakers

// The open dialogs of a screen, in opening order. The owner calls RemoveClosed once a frame.
class CDialogManager {
public:
    // Dialog kinds of OpenDialog.
    enum Kind : int32_t {
        kFileOpen = 1,
        kFileSave = 2,
        kNoticeDeckError = 3,
        kNoticeSwapDeckError = 4,
        kSort = 5,
        kNoticeChangeError = 6,
        kFileMode3 = 7,
        kFileMode4 = 8,
        kQuestionReplay = 9,
        kNoticeBanned1 = 10,
        kNoticeBanned2 = 11,
        // A card taken into the deck beyond the copies it may have there.
        kNoticeCopyLimit = 12,
    };
    static constexpr int32_t kFileDialogPriority = 3002;
    static constexpr int32_t kScreenCentreX = 400;
    static constexpr int32_t kScreenCentreY = 300;

    explicit CDialogManager(const WidgetInput& input) : input_(input) {}
    CDialogManager(const CDialogManager&) = delete;
    CDialogManager& operator=(const CDialogManager&) = delete;

    // The dialog of the kind centred on (cx, cy) (file dialogs on the screen's centre),
    // appended and returned; null, with nothing added, for another kind or a kind whose
    // maker is not registered.
    CDialog* OpenDialog(int32_t kind, int32_t cx, int32_t cy);
    // Deletes every closed dialog (state 4), keeping the others in order.
    void RemoveClosed();

    std::size_t Count() const { return dialogs_.size(); }
    CDialog* At(std::size_t index) const { return index < dialogs_.size() ? dialogs_[index].Get() : nullptr; }

private:
    // The file dialog of a mode, set up as the deck screens open it.
    CDialog* MakeFileDialog(int32_t mode);

    WidgetInput input_;
    std::vector<COwnerHolder<CDialog>> dialogs_;
};
