#pragma once
#include <string>
#include <vector>

#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/script_probe.h"
#include "screens/duel/duel_dialogs.h"
#include "screens/lan_connect_scene.h"

// The test hook's view of the screens above the game root: the duel's dialogs with their
// messages and buttons, and the LAN connect screen's host list. A scripted run installs them;
// the game never reads them.
namespace ScriptReaders {

inline ScriptProbe::Label DuelButtonLabel(const CDuelDialogButton& button)
{
    // The OK, yes and no buttons say their answer in their resting picture.
    CFolderPictureList* pictures = CDuelDialogButton::Pictures();
    return {std::string(),
            ScriptProbe::Ink(pictures ? pictures->GetPicture(4 * button.kind + CDuelDialogButton::kRest) : nullptr)};
}

inline void AddDuelButton(const CDuelDialogButton& button, ScriptProbe::Label label, bool withWords,
                          ScriptProbe::Dialog& d)
{
    const ScreenPoint c = button.Centre();
    d.buttons.push_back({c.x, c.y});
    if (withWords)
        d.labels.push_back(std::move(label));
}

// A duel dialog from its first frame until it starts to close.
inline bool ReadDuelDialog(const CTask& task, bool withWords, ScriptProbe::Dialog& d)
{
    const auto* dialog = dynamic_cast<const CDuelDialog*>(&task);
    if (!dialog || !dialog->IsEnabled() || dialog->answered || dialog->fade < 0)
        return false;
    d.state = dialog->fade;
    if (withWords)
        d.text.words = dialog->text;
    if (const auto* message = dynamic_cast<const CDuelMessageDialog*>(dialog)) {
        AddDuelButton(message->ok, withWords ? DuelButtonLabel(message->ok) : ScriptProbe::Label{}, withWords, d);
    } else if (const auto* question = dynamic_cast<const CDuelYesNoDialog*>(dialog)) {
        for (const CDuelDialogButton* button : {&question->yes, &question->no})
            AddDuelButton(*button, withWords ? DuelButtonLabel(*button) : ScriptProbe::Label{}, withWords, d);
    } else if (const auto* choice = dynamic_cast<const CDuelChoiceDialog*>(dialog)) {
        // A bar lies over its option, one of the message's last lines.
        const std::vector<std::string> lines = ScriptProbe::PlainLines(dialog->text);
        for (int32_t i = 0; i < choice->optionCount; ++i) {
            const CDuelDialogButton* bar = choice->Bar(i);
            const int32_t line = int32_t(lines.size()) - choice->optionCount + i;
            if (bar)
                AddDuelButton(*bar, {line >= 0 ? lines[size_t(line)] : std::string(), -1}, withWords, d);
        }
    }
    return true;
}

// The hosts the search found, while the joiner picks one.
inline void ReadLanHosts(CGame& game, ScriptProbe::State& state)
{
    CSceneManager* manager = game.stage.Manager();
    const auto* scene = manager ? dynamic_cast<const CLanConnectScene*>(manager->CurrentScene()) : nullptr;
    if (!scene || scene->CurrentState() != CLanConnectScene::kHostList)
        return;
    state.hostList = true;
    for (const auto& item : scene->HostItems())
        if (item && item->key != 0)
            state.hostRows.push_back(item->name);
}

inline void Install() { ScriptProbe::InstallReaders(&ReadDuelDialog, &ReadLanHosts); }

} // namespace ScriptReaders
