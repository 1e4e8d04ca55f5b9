// Any bytes as a text style: the first byte chooses the code page (bit 0), vertical drawing
// (bit 1), italic (bit 2), underline and strike-out (bit 3) and the quality code (bits 4-6);
// the second the face index and the height; the rest is the text. The style is measured,
// drawn into a picture of its measured size and rendered horizontally or vertically.
#include <string>

#include "app/language.h"
#include "ui/text/text_style.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 2048)
        return 0;
    SetLanguageIndex(data[0] & 1 ? 0 : 1);
    CTextImage image;
    CTextStyle& style = image.Style();
    style.SetText(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    style.SetItalic(data[0] >> 2 & 1);
    style.SetUnderline(data[0] >> 3 & 1);
    style.SetStrikeOut(data[0] >> 3 & 1);
    style.SetQuality(data[0] >> 4 & 7);
    style.SetFace(data[1] & 7);
    style.SetSize((data[1] >> 3) * 2 - 8); // -8 .. 54
    style.SetShadowOffset(data[1] & 3, -(data[1] >> 2 & 3));
    style.SetBackColour(data[1] & 0x40 ? 0x102030 : kNoColor);
    int32_t width = 0, height = 0;
    style.Measure(width, height);
    image.SetVertical(data[0] >> 1 & 1);
    image.SetOffset(data[1] & 7, data[1] >> 5);
    image.Render();
    return 0;
}
