#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/scene_manager.h"
#include "screens/file_dialog.h"
#include "screens/title_menu_scene.h"

namespace TestSupport {

// The deck editor as the file dialog sees it: records what it was asked, installed for the life
// of the object.
class RecordingFileDialogEditor final : public IFileDialogDeckEditor {
public:
    RecordingFileDialogEditor() { FileDialogDeckEditor::Set(this); }
    ~RecordingFileDialogEditor() override { FileDialogDeckEditor::Set(nullptr); }
    RecordingFileDialogEditor(const RecordingFileDialogEditor&) = delete;
    RecordingFileDialogEditor& operator=(const RecordingFileDialogEditor&) = delete;

    void ClearPendingInteraction() override { ++cleared; }
    void SetAnimationState(int32_t state) override { animationStates.push_back(state); }
    void CommitLists() override { ++commits; }

    int cleared = 0;
    int commits = 0;
    std::vector<int32_t> animationStates;
};

// The title menu's services: answers set by the test, calls recorded.
class RecordingTitleMenuLinks final : public ITitleMenuLinks {
public:
    struct Prepared {
        int kind;
        std::string path;
        bool operator==(const Prepared&) const = default;
    };

    int PrepareDuel(int kind, const String& path) override
    {
        prepared.push_back({kind, path});
        return prepareResult;
    }
    String OpponentDeckPath() override { return "cpu.vdc"; }
    int LoadDeckChecked(const String& path) override
    {
        deckChecks.push_back(path);
        return deckResult;
    }
    int LoadTrunkFrom(const String& folder) override
    {
        trunks.push_back(folder);
        return trunkResult;
    }
    bool HasCardsOnlyFromEarlierEditions() override { return earlierEditions; }
    void SetDisplayMode(int32_t depth) override { depths.push_back(depth); }
    int32_t CurrentDepth() override { return depth; }
    void OpenVoiceBank() override { ++voiceBankOpens; }
    void Quit() override { ++quits; }

    int prepareResult = 0;
    int deckResult = 0;
    int trunkResult = 0;
    bool earlierEditions = true;
    int32_t depth = 0;
    std::vector<Prepared> prepared;
    std::vector<std::string> deckChecks;
    std::vector<std::string> trunks;
    std::vector<int32_t> depths;
    int voiceBankOpens = 0;
    int quits = 0;
};

// A scene manager that keeps the scenes asked for instead of making them.
class RecordingMenuSceneManager final : public CSceneManager {
public:
    RecordingMenuSceneManager() : CSceneManager(COwnerHolder<CSceneFactory>()) {}
    void PostChange(int32_t id) override { changes.push_back(id); }
    std::vector<int32_t> changes;
};

} // namespace TestSupport
