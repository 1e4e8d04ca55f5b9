#pragma once
#include <cstdint>

#include "core/owning.h"
#include "gfx/surface.h"
#include "ui/base/resource_list.h"

// A resource list whose entries are pictures.
class CPictureListBase : public CResourceList {
public:
    // The entry's picture, loaded on first use; null for an index outside the list.
    virtual CSurface* GetPicture(int32_t index) = 0;
    // The colour key of pictures loaded from now on.
    virtual void SetColourKey(uint32_t red, uint32_t green, uint32_t blue) = 0;
};

// Pictures loaded by their entry names as they stand.
class CPictureList : public CPictureListBase {
public:
    CPictureList() = default;
    ~CPictureList() override;

    // Asks the access hook first, which may send the call to another entry. A picture whose
    // file failed to load is an empty surface, valid until the entry is released.
    CSurface* GetPicture(int32_t index) override;
    void SetColourKey(uint32_t red, uint32_t green, uint32_t blue) override;

protected:
    void OnRelease(int32_t index) override;
    int OnLoad(int32_t index) override;
    void ResizeStorage() override;
    void ClearStorage() override;

    // Puts a new, empty surface owned by the entry's slot in place of its old one.
    CSurface& NewSurface(int32_t index);
    void ApplyColourKey(CSurface& surface) const;

private:
    OwnedPtrVector<CSurface> pictures_;
    uint8_t colourKeySet_ = 0;
    uint32_t keyRed_ = 0;
    uint32_t keyGreen_ = 0;
    uint32_t keyBlue_ = 0;
};

// Pictures named relative to the folder of the layout file, in the current language: the
// first '?' of a path stands for the language letter, then for the fallback letter.
class CFolderPictureList : public CPictureList {
public:
    CFolderPictureList() = default;

    // Tries the path with the language letter, then with the fallback letter; the folder of
    // the path is kept for the entries whatever the result. 0, or the last load's result.
    int Load(const String& path) override;
    const String& Folder() const { return folder_; }

protected:
    // Tries folder + name with the language letter, with the fallback letter, then the bare
    // name as it stands.
    int OnLoad(int32_t index) override;

private:
    String folder_;
};
