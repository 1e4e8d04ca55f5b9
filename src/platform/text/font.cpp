#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include "platform/text.h"
#include "platform/text/font_internal.h"

namespace Platform {

namespace {

// The faces the game names, onto the families Debian's font packages install. The two
// Japanese names arrive as their code-page-932 bytes.
struct FaceSubstitute {
    const char* name;
    const char* family;
};
constexpr FaceSubstitute kSubstitutes[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", "VL Gothic"},
    {"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "VL PGothic"},
    {"MS Gothic", "VL Gothic"},
    {"MS PGothic", "VL PGothic"},
    {"MS Mincho", "VL Gothic"},
    {"MS PMincho", "VL PGothic"},
};

bool SameFaceName(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Face names ignore the case of ASCII letters only; double-byte names compare as bytes.
        const auto lx = x >= 'A' && x <= 'Z' ? x + 32 : x;
        const auto ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly)
            return false;
    }
    return true;
}

struct FaceFile {
    std::string path;
    int index = 0;
    bool bold = false;   // the file's face is bold already
    bool italic = false; // the file's face is slanted already
};

using FontKey = std::tuple<int32_t, int32_t, uint8_t, uint8_t, uint8_t, bool, std::string>;

// Process-wide: the library, the faces opened so far (kept open for the process's life) and
// the fonts made from them. Made once and never destroyed, so that fonts still held at exit
// never outlive their faces.
struct FontSystem {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> faces;
    std::map<std::tuple<std::string, bool, bool>, FaceFile> matches;
    std::map<FontKey, FontRef> fonts;
};

FontSystem& System()
{
    static FontSystem* system = [] {
        auto* s = new FontSystem;
        FcInit();
        // Fontconfig's own caches are handed back at exit, so that leak checkers see none.
        std::atexit([] { FcFini(); });
        if (FT_Init_FreeType(&s->library) != 0)
            s->library = nullptr;
        return s;
    }();
    return *system;
}

bool MatchFace(const std::string& family, bool bold, bool italic, FaceFile& out)
{
    FontSystem& sys = System();
    const auto key = std::make_tuple(family, bold, italic);
    auto found = sys.matches.find(key);
    if (found != sys.matches.end()) {
        out = found->second;
        return !out.path.empty();
    }
    FaceFile file;
    if (FcPattern* pattern = FcPatternCreate()) {
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
                file.path = reinterpret_cast<const char*>(path);
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
                FcPatternGetInteger(match, FC_SLANT, 0, &slant);
                file.index = index;
                file.bold = weight >= FC_WEIGHT_DEMIBOLD;
                file.italic = slant != FC_SLANT_ROMAN;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    sys.matches[key] = file;
    out = file;
    return !file.path.empty();
}

FT_Face OpenFace(const FaceFile& file)
{
    FontSystem& sys = System();
    if (!sys.library)
        return nullptr;
    const auto key = std::make_pair(file.path, file.index);
    auto found = sys.faces.find(key);
    if (found != sys.faces.end())
        return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(sys.library, file.path.c_str(), file.index, &face) != 0)
        face = nullptr;
    if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    sys.faces[key] = face;
    return face;
}

// The full-width characters of a vertical face lie turned in their cell: everything but
// the one-byte characters of the game's code pages.
bool TurnsInVerticalFace(char16_t c) { return c >= 0x100 && !(c >= 0xFF61 && c <= 0xFF9F); }

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

} // namespace

std::string FontFamilyFor(const std::string& face)
{
    const std::string name = !face.empty() && face[0] == '@' ? face.substr(1) : face;
    for (const FaceSubstitute& s : kSubstitutes)
        if (SameFaceName(name, s.name))
            return s.family;
    return name;
}

CFont::~CFont()
{
    if (size_)
        FT_Done_Size(size_);
}

FontRef CreateFont(const FontSpec& spec)
{
    FontSystem& sys = System();
    const bool bold = spec.weight >= 600;
    const bool mono = spec.quality == kQualityNonAntialiased;
    const FontKey key{spec.height, spec.weight, spec.italic, spec.underline, spec.strikeOut, mono, spec.face};
    auto found = sys.fonts.find(key);
    if (found != sys.fonts.end())
        return found->second;

    FaceFile file;
    if (!MatchFace(FontFamilyFor(spec.face), bold, spec.italic != 0, file) &&
        !MatchFace(std::string(), bold, spec.italic != 0, file))
        return nullptr;
    FT_Face face = OpenFace(file);
    if (!face)
        return nullptr;

    auto font = std::make_shared<CFont>();
    font->face_ = face;
    font->spec_ = spec;
    font->mono_ = mono;
    font->vertical_ = !spec.face.empty() && spec.face[0] == '@';
    font->underline_ = spec.underline != 0;
    font->strikeOut_ = spec.strikeOut != 0;
    font->oblique_ = spec.italic != 0 && !file.italic;

    // The cell is the Windows ascent + descent of the face (its OS/2 table, else the
    // horizontal header's), scaled to the height asked for.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double ascent = face->ascender;
    double descent = -face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 0.8;
        descent = face->units_per_EM * 0.2;
    }
    const double units = ascent + descent;
    const double upem = face->units_per_EM;
    double cell = 16;
    if (spec.height > 0)
        cell = std::min<int32_t>(spec.height, kMaxFontCell);
    else if (spec.height < 0)
        cell = std::clamp(std::round(std::min<double>(-double(spec.height), kMaxFontCell) * units / upem), 1.0,
                          double(kMaxFontCell));
    const double scale = cell / units; // pixels per font unit
    font->cell_ = static_cast<int32_t>(cell);
    font->ascent_ = Round(ascent * scale);

    if (FT_New_Size(face, &font->size_) != 0) {
        font->size_ = nullptr;
        return nullptr;
    }
    FT_Activate_Size(font->size_);
    const auto charSize = static_cast<FT_F26Dot6>(std::max(1.0, std::round(scale * upem * 64)));
    if (FT_Set_Char_Size(face, 0, charSize, 72, 72) != 0)
        return nullptr;

    if (bold && !file.bold) {
        font->embolden_ = std::max<FT_Pos>(64, FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24);
        font->boldAdvance_ = static_cast<int32_t>((font->embolden_ + 32) >> 6);
    }

    double ulPos = face->underline_position;
    double ulThick = face->underline_thickness;
    if (ulThick <= 0) {
        ulPos = -upem / 10;
        ulThick = upem / 20;
    }
    font->underlineThick_ = std::max(1, Round(ulThick * scale));
    font->underlineTop_ = font->ascent_ - Round(ulPos * scale) - font->underlineThick_ / 2;
    double soPos = upem * 0.26;
    double soThick = ulThick;
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        soPos = os2->yStrikeoutPosition;
        soThick = os2->yStrikeoutSize;
    }
    font->strikeThick_ = std::max(1, Round(soThick * scale));
    font->strikeTop_ = font->ascent_ - Round(soPos * scale);

    // Callers create a font for every draw: keep them, and start afresh when too many sizes
    // pile up (fonts still selected somewhere stay alive through their holders).
    if (sys.fonts.size() >= 1024)
        sys.fonts.clear();
    sys.fonts[key] = font;
    return font;
}

FontRef CFont::Fallback(char16_t c)
{
    const bool wide = TurnsInVerticalFace(c);
    std::weak_ptr<CFont>& slot = wide ? fallbackWide_ : fallbackOther_;
    FontRef font = slot.lock();
    if (!font) {
        FontSpec spec = spec_;
        spec.face = std::string(vertical_ ? "@" : "") + (wide ? "VL PGothic" : "");
        font = CreateFont(spec);
        slot = font;
    }
    return font && font->face_ != face_ ? font : nullptr;
}

const CFont::Glyph& CFont::GetGlyph(char16_t c, bool withBitmap)
{
    Glyph& g = glyphs_[c];
    if (g.loaded && (g.rendered || !withBitmap))
        return g;
    FT_Activate_Size(size_);
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    if (index == 0 && c >= 0x80) {
        // A character the face lacks is drawn from another face, as the system's font
        // linking would, rather than as the missing-glyph box.
        if (const FontRef other = Fallback(c)) {
            g = other->GetGlyph(c, withBitmap);
            return g;
        }
        FT_Activate_Size(size_);
    }
    if (!g.loaded) {
        // Advances from the metrics, unhinted and rounded: measuring never runs the hinter,
        // and drawing steps by the same advances.
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face_, index, FT_LOAD_NO_HINTING, &advance) == 0)
            g.advance = static_cast<int32_t>((advance + 0x8000) >> 16) + boldAdvance_;
        g.loaded = true;
    }
    if (!withBitmap)
        return g;
    g.rendered = true;
    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face_, index, flags) != 0)
        return g;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (embolden_)
            FT_Outline_EmboldenXY(&slot->outline, embolden_, 0);
        if (oblique_) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bm = slot->bitmap;
    const int32_t w = static_cast<int32_t>(bm.width);
    const int32_t h = static_cast<int32_t>(bm.rows);
    std::vector<uint8_t> cov(size_t(w) * size_t(h));
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int32_t i = 0; i < w; ++i) {
            uint8_t v = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (row[i >> 3] & (0x80 >> (i & 7))) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                v = bm.num_grays > 1 ? static_cast<uint8_t>(row[i] * 255 / (bm.num_grays - 1)) : row[i];
            cov[size_t(r) * size_t(w) + size_t(i)] = v;
        }
    }
    int32_t left = slot->bitmap_left;
    int32_t top = ascent_ - slot->bitmap_top;
    if (vertical_ && TurnsInVerticalFace(c)) {
        // Turned a quarter counter-clockwise inside its advance-by-cell box, centred: the
        // picture's clockwise turn stands it upright again.
        std::vector<uint8_t> turned(cov.size());
        for (int32_t r = 0; r < h; ++r)
            for (int32_t i = 0; i < w; ++i)
                turned[size_t(w - 1 - i) * size_t(h) + size_t(r)] = cov[size_t(r) * size_t(w) + size_t(i)];
        const int32_t box = g.advance;
        const int32_t newLeft = top + (box - cell_) / 2;
        const int32_t newTop = box - (left + w) + (cell_ - box) / 2;
        cov.swap(turned);
        left = newLeft;
        top = newTop;
        g.width = h;
        g.height = w;
    } else {
        g.width = w;
        g.height = h;
    }
    g.left = left;
    g.top = top;
    g.coverage = std::move(cov);
    return g;
}

} // namespace Platform
