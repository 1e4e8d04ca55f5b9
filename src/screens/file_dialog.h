#pragma once
#include <cstdint>
#include <vector>

#include "core/owner_holder.h"
#include "fs/path.h"
#include "gfx/surface.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/text_input.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/scroll_bar.h"

// What the file dialog is asked to choose.
enum FileDialogMode : int32_t {
    kFileDeckImport = 0,
    kFileDeckExport = 1,
    kFileDeckOverwrite = 2,
    kFileReplayLoad = 3,
    kFileReplaySave = 4,
    kFileFolder = 5,
};

// What a deck import or export asks of the deck editor that opened the dialog. The deck
// construction scene installs its editor here; without one these do nothing.
class IFileDialogDeckEditor {
public:
    virtual ~IFileDialogDeckEditor() = default;
    // Drops whatever the pointer was doing in the editor (a drag, a pick, a hover).
    virtual void ClearPendingInteraction() = 0;
    // The editor's animation state: 10 reloads the lists from the deck, 1 after removed cards.
    virtual void SetAnimationState(int32_t state) = 0;
    // Puts the editor's lists into the global deck before it is written.
    virtual void CommitLists() = 0;
};

namespace FileDialogDeckEditor {
void Set(IFileDialogDeckEditor* editor); // nullptr: none
IFileDialogDeckEditor* Get();
} // namespace FileDialogDeckEditor

// The file list's scroll bar: its pictures come from a layout (0 the thumb, 2 and 3 the
// pressed arrows); it is drawn into the dialog's body at its position plus the drawing offset.
class CFileListScrollBar : public CPictureScrollBar {
public:
    explicit CFileListScrollBar(const WidgetInput& input) : CPictureScrollBar(input) {}
    int Draw(CCanvas* target) override;
};

// The popup in which the player picks or types the name of a deck file, a replay file or a
// folder. The opener reads `result` and the name field once the dialog has closed (state 4):
// 1 cancelled, 0 a name confirmed (replay and folder modes).
class CFileDialog : public CDialog {
public:
    static constexpr int32_t kVisibleRows = 6;
    static constexpr int32_t kRowHeight = 17;
    static constexpr size_t kMaxNameLength = 20;
    static constexpr int32_t kTextSize = 14;
    static constexpr int32_t kListLayoutWidth = 229;
    static constexpr int32_t kListClipWidth = 228;
    static constexpr int32_t kListX = 60, kListY = 76;
    static constexpr int32_t kListRight = 288, kListBottom = 178;
    static constexpr int32_t kFieldLeft = 60, kFieldTop = 191, kFieldRight = 409, kFieldBottom = 205;
    static constexpr int32_t kBarX = 277, kBarY = 73;
    static constexpr int32_t kTrackLength = 79;
    static constexpr int32_t kRepeatFrames = 10;
    static constexpr ColorRef kFieldColour = 0xFFFFFF;
    // Texts of the warnings an import shows.
    static constexpr uint32_t kImportFailedText = 4137;
    static constexpr uint32_t kCardsRemovedText = 4138;
    static constexpr int32_t kScreenCentreX = 400, kScreenCentreY = 300;

    enum Focus : int32_t { kFocusList = 0, kFocusName = 1, kFocusOk = 2, kFocusCancel = 3 };
    enum Hit : int32_t { kHitNone = -1, kHitList = 0, kHitName = 1 };

    explicit CFileDialog(const WidgetInput& input);
    ~CFileDialog() override;

    // Builds the dialog of a mode over a folder ("." is the save folder) listing the names that
    // match the mask, its body centred on (cx, cy). Once, right after construction.
    void Setup(int32_t mode, const String& mask, const String& folder, int32_t cx, int32_t cy);
    void Update() override;
    void Draw(CCanvas* target) override;
    // The body: frame picture, scroll bar, names, selection bar, name field and buttons.
    void DrawBody();

    // The listed folder + "/" + name.
    String GetSelectedPath(const String& name) const;
    // 2 for an empty name field, 1 when it names a listed entry (any letter case), else 0.
    int FindTypedName() const;
    // One step of what OK started (see file_dialog_confirm.cpp).
    void StepConfirm();
    void SetFocus(int32_t newFocus, bool byMouse);
    int32_t RowUnderCursor() const;
    int32_t MeasureName(const String& name);
    // Whether a question, choice or warning of the confirm flow is open.
    bool HasSubDialog() const { return question || choice || warning; }
    // The name field's text.
    const String& TypedName() const { return nameField.Text(); }

    int32_t bodyX = 0, bodyY = 0;
    CSurface body;
    int32_t mode = kFileDeckImport;
    int32_t confirmState = 0;
    int32_t selected = -1;
    std::vector<int32_t> nameWidths;
    String folder;
    CTextInput nameField;
    CFileListScrollBar scrollBar;
    std::vector<String> names;
    String listText;
    CLocalizedTextBoxRef listBox;
    CImageButton okButton;
    CImageButton cancelButton;
    COwnerHolder<CDialog> question;
    COwnerHolder<CDialog> choice;
    COwnerHolder<CDialog> warning;
    int32_t result = 1;
    int32_t focus = kFocusList;
    uint8_t repeatCounter = 0;

    // Lists the folder's entries of the mode's kind that match the mask into `names`, their
    // widths and the list's text; names that would not fit or read as markup are left out.
    void ListFolder(const String& mask);

private:
    void LayOutList();
    void UpdateScroll();
    int32_t HitTest() const;
    void MoveSelection(int32_t step);
    void HandleListKeys();
    void RequestOk();
    void RequestCancel();
    void WarpToRow(int32_t row);
    void WarpToButton(const CImageButton& button);
    void PlaceButtons();
    // The file dialog's own close after a confirmed name: state 3 and the pointer back.
    void CloseConfirmed();
    String DeckPath() const;
    void OpenWarning(uint32_t textId, int32_t nextState);
    bool SubDialogClosed(const COwnerHolder<CDialog>& holder) const;
    void OpenOverwriteQuestion();
    // Commits the editor's lists and writes the deck file: 0 written.
    int WriteDeck();
};

// Keeps what lies between the last '/' or '\' and the last '.' after it.
String StripFolderAndExtension(const String& path);

// A file dialog set up and opening, with the task priority the menus give it.
CFileDialog* OpenFileDialog(const WidgetInput& input, int32_t mode, const String& mask, const String& folder);
