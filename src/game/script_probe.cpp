#include "game/script_probe.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "app/task.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "gfx/frame_image.h"
#include "gfx/surface.h"
#include "net/lan_link.h"
#include "ui/picture_list.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/image_button.h"

namespace ScriptProbe {

namespace {

DialogReader g_dialogReader = nullptr;
SceneReader g_sceneReader = nullptr;

// A pixel stands out from the face when a channel differs by more than this: anti-aliased
// edges of a word count, the grain of a gradient face does not.
constexpr int32_t kInkStep = 48;

int32_t ChannelStep(uint32_t a, uint32_t b)
{
    int32_t most = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        most = std::max(most, std::abs(int32_t(a >> shift & 0xFF) - int32_t(b >> shift & 0xFF)));
    return most;
}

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

// The menus' dialogs carry their words in pictures: the frame says the message, each button's
// picture (the one under the pointer, also the one it is hit by) its answer.
Dialog Describe(CDialog& dialog, bool withWords)
{
    Dialog d;
    d.kind = ClassName(typeid(dialog));
    d.state = dialog.state;
    if (withWords)
        d.text.ink = Ink(dialog.frames.GetPicture(dialog.page));
    for (const auto& holder : dialog.buttons)
        if (CImageButton* button = holder.Get()) {
            int32_t w = 0, h = 0;
            PictureSizeOf(button->pictures.GetPicture(0), w, h);
            d.buttons.push_back({button->x + button->dx + w / 2, button->y + button->dy + h / 2});
            if (withWords)
                d.labels.push_back({std::string(), Ink(button->pictures.GetPicture(0))});
        }
    return d;
}

} // namespace

std::string State::DialogKind() const { return dialogs.empty() ? "none" : dialogs.back().kind; }

void InstallReaders(DialogReader dialogs, SceneReader scenes)
{
    g_dialogReader = dialogs;
    g_sceneReader = scenes;
}

State Read(CGame& game, bool withWords)
{
    State state;
    if (CSceneManager* manager = game.stage.Manager())
        state.scene = manager->CurrentId();
    if (const CLanLink* link = GlobalLanLink())
        state.lanPlayers = link->PlayerCount();
    for (const CTask* task : TaskRegistry::Live()) {
        // Looking at a picture's pixels takes a lock; nothing of the dialog changes.
        if (auto* dialog = dynamic_cast<CDialog*>(const_cast<CTask*>(task)); dialog && IsShown(*dialog)) {
            state.dialogs.push_back(Describe(*dialog, withWords));
            continue;
        }
        Dialog d;
        if (g_dialogReader && g_dialogReader(*task, withWords, d)) {
            d.kind = ClassName(typeid(*task));
            state.dialogs.push_back(std::move(d));
        }
    }
    if (withWords && g_sceneReader)
        g_sceneReader(game, state);
    return state;
}

namespace {

// A picture's pixels, read under its lock; empty without one.
FrameImage ReadPicture(CSurface* picture)
{
    if (!picture || picture->Lock() != 0)
        return {};
    FrameImage image = ReadFrameImage(*picture);
    picture->Unlock();
    return image;
}

// The ink of an image whose pixels of colour key are no part of it.
int32_t InkOf(const FrameImage& image, uint32_t key)
{
    if (image.width <= 0 || image.height <= 0)
        return 0;
    // The middle: a frame's or a button's edges are no words.
    const int32_t insetX = std::max(image.width / 6, 3), insetY = std::max(image.height / 6, 3);
    std::map<uint32_t, int32_t> counts;
    for (int32_t y = insetY; y < image.height - insetY; ++y)
        for (int32_t x = insetX; x < image.width - insetX; ++x)
            if (const uint32_t c = image.pixels[size_t(y) * size_t(image.width) + size_t(x)]; c != key)
                ++counts[c];
    if (counts.empty())
        return 0;
    const uint32_t face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    int32_t ink = 0;
    for (const auto& [colour, count] : counts)
        if (ChannelStep(colour, face) > kInkStep)
            ink += count;
    return ink;
}

} // namespace

int32_t Ink(CSurface* picture)
{
    const FrameImage image = ReadPicture(picture);
    return image.pixels.empty() ? 0 : InkOf(image, image.pixels[0]);
}

int32_t InkBeyond(CSurface* picture, Point hotSpot, CSurface* plain, Point plainHotSpot)
{
    const FrameImage image = ReadPicture(picture);
    if (image.pixels.empty())
        return 0;
    const uint32_t key = image.pixels[0];
    const FrameImage pointer = ReadPicture(plain);
    // What the plain pointer shows at a pixel of the picture; the key outside it.
    const auto pointerAt = [&](int32_t x, int32_t y) {
        x += plainHotSpot.x - hotSpot.x;
        y += plainHotSpot.y - hotSpot.y;
        if (x < 0 || y < 0 || x >= pointer.width || y >= pointer.height)
            return key;
        const uint32_t c = pointer.pixels[size_t(y) * size_t(pointer.width) + size_t(x)];
        return c == pointer.pixels[0] ? key : c;
    };
    // The added pixels, cut to the rectangle they fill, so that the middle Ink looks at is the
    // added part's (a word's box has its edges as a button has).
    int32_t left = image.width, top = image.height, right = -1, bottom = -1;
    FrameImage added = image;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t& c = added.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            if (c == key || c == pointerAt(x, y)) {
                c = key;
                continue;
            }
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0)
        return 0;
    FrameImage cut;
    cut.width = right - left + 1;
    cut.height = bottom - top + 1;
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x)
            cut.pixels.push_back(added.pixels[size_t(y) * size_t(image.width) + size_t(x)]);
    return InkOf(cut, key);
}

std::vector<std::string> PlainLines(const std::string& marked)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < marked.size(); ++i) {
        const char c = marked[i];
        if (c == '<') {
            const size_t end = marked.find('>', i);
            if (end == std::string::npos)
                break;
            std::string tag = marked.substr(i + 1, end - i - 1);
            std::transform(tag.begin(), tag.end(), tag.begin(), [](char t) { return char(std::toupper(uint8_t(t))); });
            if (tag == "BR")
                lines.emplace_back();
            i = end;
        } else if (c == '\n') {
            lines.emplace_back();
        } else if (std::isspace(uint8_t(c))) {
            if (!lines.back().empty() && lines.back().back() != ' ')
                lines.back() += ' ';
        } else {
            lines.back() += c;
        }
    }
    for (std::string& line : lines)
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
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
