#include "ui/picture_list.h"

#include <climits>

#include "app/language.h"

namespace {

// The position of the first '?' of a path, which stands for a language letter.
std::size_t LetterPosition(const String& path) { return path.find('?'); }

} // namespace

CPictureList::~CPictureList()
{
    ReleaseAllUpTo(INT32_MAX);
    pictures_.Clear();
}

CSurface* CPictureList::GetPicture(int32_t index)
{
    NotifyAccess(index);
    if (!IsValidIndex(index))
        return nullptr;
    // Acquire of a loaded entry without a level changes nothing; this runs for every sprite
    // every frame, so the call is saved.
    if (!IsLoaded(index))
        Acquire(index, -1);
    ResetAge(index);
    return pictures_[static_cast<std::size_t>(index)].Get();
}

void CPictureList::SetColourKey(uint32_t red, uint32_t green, uint32_t blue)
{
    keyRed_ = red;
    keyGreen_ = green;
    keyBlue_ = blue;
    colourKeySet_ = 1;
}

void CPictureList::OnRelease(int32_t index) { pictures_[static_cast<std::size_t>(index)] = {}; }

CSurface& CPictureList::NewSurface(int32_t index)
{
    auto* surface = new CSurface;
    pictures_[static_cast<std::size_t>(index)] = OwningPair<CSurface>(surface, true);
    return *surface;
}

void CPictureList::ApplyColourKey(CSurface& surface) const
{
    if (colourKeySet_)
        surface.SetColorKeyRgb(static_cast<uint8_t>(keyRed_), static_cast<uint8_t>(keyGreen_),
                               static_cast<uint8_t>(keyBlue_));
}

// Pictures are loaded with their names kept, so that a display change rebuilds them from
// their files instead of leaving them blank.
int CPictureList::OnLoad(int32_t index)
{
    CSurface& surface = NewSurface(index);
    const int result = surface.Load(EntryName(index), 0);
    if (result != 0)
        ReportMissing(EntryName(index), AskedByList());
    ApplyColourKey(surface);
    return result;
}

void CPictureList::ResizeStorage() { pictures_.resize(static_cast<std::size_t>(GetCount())); }

void CPictureList::ClearStorage()
{
    ReleaseAllUpTo(INT32_MAX);
    pictures_.Clear();
}

int CFolderPictureList::Load(const String& path)
{
    // A list that keeps its entries keeps the folder they are named against too.
    if (!IsReloadable() && HasEntries())
        return 0;
    folder_ = path;
    const std::size_t letter = LetterPosition(folder_);
    if (letter != String::npos)
        folder_[letter] = GetLanguageLetter();
    int result = ReadListFile(folder_);
    if (letter != String::npos && result != 0) {
        folder_[letter] = GetFallbackLetter();
        result = ReadListFile(folder_);
    }
    if (result != 0)
        ReportMissing(folder_, ScreenOf(folder_));
    PathRemoveLastComponent(folder_);
    return result;
}

int CFolderPictureList::OnLoad(int32_t index)
{
    CSurface& surface = NewSurface(index);
    const String name = EntryName(index);
    String path = folder_ + name;
    const std::size_t letter = LetterPosition(path);
    if (letter != String::npos)
        path[letter] = GetLanguageLetter();
    int result = surface.Load(path, 0);
    if (letter != String::npos && result != 0) {
        path[letter] = GetFallbackLetter();
        result = surface.Load(path, 0);
    }
    if (result != 0)
        result = surface.Load(name, 0);
    if (result != 0)
        ReportMissing(path, AskedByList());
    ApplyColourKey(surface);
    return result;
}
