#pragma once
// What the text box targets share: the input's first two bytes choose the language (bit 0:
// Japanese), the layout width, alignment and font size; the rest is the text.
#include <cstdint>
#include <string>

#include "app/language.h"
#include "platform/headless/headless_display.h"
#include "ui/text/text_layout.h"

namespace TextBoxFuzz {

struct Input {
    std::string text;
    CTextLayout layout;
};

inline bool Read(const uint8_t* data, size_t size, Input& in)
{
    if (size < 2 || size > 2048)
        return false;
    static Platform::CHeadlessDisplay display;
    Platform::InstallDisplay(&display);
    display.SetMode(Platform::kModeXrgb32);
    SetLanguageIndex(data[0] & 1 ? 0 : 1);
    in.text.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    in.layout.wordSpacing = 0;
    in.layout.face = data[0] & 1 ? 2 : 0;
    in.layout.width = (data[0] >> 1) * 8 - 16; // -16 .. 1000
    in.layout.alignment = data[1] & 3;
    in.layout.verticalAlignment = (data[1] >> 2) & 3;
    in.layout.SetFontSize((data[1] >> 4) * 3 - 4); // -4 .. 41
    in.layout.SetAnchor(in.text.c_str());
    return true;
}

inline void Done() { Platform::InstallDisplay(nullptr); }

} // namespace TextBoxFuzz
