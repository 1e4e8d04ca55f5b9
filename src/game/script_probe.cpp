#include "game/script_probe.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/task.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "net/lan_link.h"
#include "ui/picture_list.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/image_button.h"

namespace ScriptProbe {

namespace {

// The class name without its namespaces.
std::string ClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    const size_t colon = text.rfind("::");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

bool IsShown(const CDialog& dialog)
{
    return dialog.enabled && (dialog.state == CDialog::kOpening || dialog.state == CDialog::kOpen);
}

Dialog Describe(const CDialog& dialog)
{
    Dialog d;
    d.kind = ClassName(typeid(dialog));
    d.state = dialog.state;
    for (const auto& holder : dialog.buttons)
        if (CImageButton* button = holder.Get()) {
            int32_t w = 0, h = 0;
            PictureSizeOf(button->pictures.GetPicture(0), w, h);
            d.buttons.push_back({button->x + button->dx + w / 2, button->y + button->dy + h / 2});
        }
    return d;
}

} // namespace

std::string State::DialogKind() const { return dialogs.empty() ? "none" : dialogs.back().kind; }

State Read(CGame& game)
{
    State state;
    if (CSceneManager* manager = game.stage.Manager())
        state.scene = manager->CurrentId();
    if (const CLanLink* link = GlobalLanLink())
        state.lanPlayers = link->PlayerCount();
    for (const CTask* task : TaskRegistry::Live())
        if (const auto* dialog = dynamic_cast<const CDialog*>(task); dialog && IsShown(*dialog))
            state.dialogs.push_back(Describe(*dialog));
    return state;
}

bool EntryCentre(const std::string& list, int32_t entry, Point& centre)
{
    CFolderPictureList pictures;
    if (CResourceList::LoadFromData(pictures, list.c_str()) != 0 || entry < 0 || entry >= pictures.GetCount())
        return false;
    int32_t w = 0, h = 0;
    PictureSizeOf(pictures.GetPicture(entry), w, h);
    if (w <= 0 || h <= 0)
        return false;
    const int32_t level = pictures.GetLevel(entry);
    centre = {level / 1000 + w / 2, level % 1000 + h / 2};
    return true;
}

} // namespace ScriptProbe
