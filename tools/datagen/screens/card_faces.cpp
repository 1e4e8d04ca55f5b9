#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "duel/rules/state/card_db.h"
#include "screens/screen_content.h"
#include "screens/screen_list.h"

// The card faces, full and mini: one entry per card index (0 the back), each drawn from the
// card's own properties as the game reads them: frame colour by kind, name band, level stars,
// attribute, ATK and DEF.
namespace ScreenData {

namespace {

// The lines of the full face's text box: the block font's height and a pixel between.
constexpr int32_t kFaceLineHeight = ScreenPicture::kGlyphHeight + 1;

uint32_t FrameColour(int frameKind)
{
    switch (frameKind) {
    case 0: return 0xc8a040; // normal monster
    case 1: return 0xc06030; // effect monster
    case 2: return 0x4068c0; // ritual
    case 3: return 0x8048a8; // fusion
    case 7: return 0x209878; // spell
    case 8: return 0xa83078; // trap
    default: return 0x808890;
    }
}

uint32_t AttributeColour(int attribute)
{
    constexpr uint32_t kColours[10] = {0x909090, 0xf0f0f0, 0x303040, 0xe04020, 0x2080e0,
                                       0x40b040, 0xf0c020, 0xa060e0, 0x20a080, 0xa83078};
    return attribute >= 0 && attribute < 10 ? kColours[attribute] : 0x808080;
}

struct FaceFacts {
    int32_t index;
    std::string name;
    int frameKind;
    int level;
    int attribute;
    bool monster;
    int atk;
    int def;
    int type;
    std::string description;
};

FaceFacts Facts(int32_t index)
{
    const auto card = static_cast<uint32_t>(index);
    const char* name = CardNameFromIndex(card);
    const char* description = CardDescription(card);
    return {index,
            name ? name : "",
            CardFrameKind(card),
            CardLevel(card),
            CardAttribute(card),
            IsMonsterCard(card) != 0,
            CardAttack(card),
            CardDefense(card),
            CardTypeOf(card),
            description ? description : ""};
}

std::string KindWord(const FaceFacts& f)
{
    if (f.monster)
        return "MONSTER";
    return f.type == 22 ? "SPELL" : f.type == 21 ? "TRAP" : "CARD";
}

ScreenPicture Back(int32_t w, int32_t h)
{
    ScreenPicture p(w, h, 0x182858);
    p.Frame(1, 1, w - 2, h - 2, std::max(2, w / 30), 0xc0a040);
    for (int32_t d = 0; d < w / 2 - 6; d += 6)
        p.Frame(w / 2 - d, h / 2 - d * h / w, 2 * d, 2 * d * h / w, 1, 0x304890);
    p.CentredText("DUEL", w / 2, h / 2, w / 30, w - 10, 0xe0c060);
    return p;
}

void Stars(ScreenPicture& p, int level, int32_t right, int32_t y, int32_t r)
{
    for (int s = 0; s < level && s < 12; ++s)
        p.Disc(right - r - s * (2 * r + 2), y, r, 0xf0c020);
}

// As much of the name as the band holds left of the attribute's dot (its left edge at
// `right`), a pixel of the band's ground between them.
std::string NameInBand(const std::string& name, int32_t left, int32_t right)
{
    const int32_t glyphs = std::max(0, (right - left) / 6);
    return name.substr(0, static_cast<std::size_t>(glyphs));
}

// What the card does, as plain words: the description after its first line (the kind and
// level, which the face shows already), its mark-up left out.
std::string EffectWords(const std::string& description)
{
    const std::size_t line = description.find("<BR>");
    const std::string body = line == std::string::npos ? description : description.substr(line + 4);
    std::string words;
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (body[at] == '<') {
            const std::size_t end = body.find('>', at);
            if (end == std::string::npos)
                break;
            at = end;
            words += ' ';
            continue;
        }
        words += body[at];
    }
    return words;
}

// The words wrapped into at most `lines` lines of `columns` glyphs, broken between words (a
// word longer than a line is cut); when they do not all fit, the last line ends in "...".
std::vector<std::string> WrapWords(const std::string& text, std::size_t columns, std::size_t lines)
{
    std::vector<std::string> out;
    std::string current;
    std::size_t at = 0;
    bool more = false;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, std::min(end - start, columns));
        if (!current.empty() && current.size() + 1 + word.size() > columns) {
            if (out.size() + 1 == lines) {
                more = true;
                break;
            }
            out.push_back(current);
            current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
        at = end;
    }
    if (!current.empty())
        out.push_back(current);
    if (more && !out.empty()) {
        // Whole words give way to the dots; a single word too long is cut.
        std::string& last = out.back();
        while (last.size() + 3 > columns && last.find(' ') != std::string::npos)
            last.erase(last.rfind(' '));
        last = last.substr(0, std::min(last.size(), columns > 3 ? columns - 3 : 0)) + "...";
    }
    return out;
}

ScreenPicture FullFace(const FaceFacts& f, int32_t w, int32_t h)
{
    constexpr int32_t kNameX = 8, kDotRadius = 6;
    const int32_t dotX = w - 14;
    const uint32_t frame = FrameColour(f.frameKind);
    ScreenPicture p(w, h, frame);
    p.Frame(1, 1, w - 2, h - 2, 2, Lighter(frame));
    p.Fill(6, 6, w - 12, 16, 0xf4f0dc).Text(NameInBand(f.name, kNameX, dotX - kDotRadius), kNameX, 10, 1, 0x202020);
    p.Disc(dotX, 14, kDotRadius, AttributeColour(f.attribute));
    Stars(p, f.level, w - 8, 30, 4);
    const int32_t artH = h * 45 / 100;
    p.Fill(10, 38, w - 20, artH, Tone(0x2c, f.index)).Frame(10, 38, w - 20, artH, 1, 0x202020);
    p.CentredText(std::to_string(f.index), w / 2, 38 + artH / 2 - 6, 3, w - 24, 0xffffff);
    p.CentredText(KindWord(f), w / 2, 38 + artH - 10, 1, w - 24, 0xe0e0e0);
    // The text box holds as much of what the card does as fits; the card panels show it whole.
    const int32_t boxY = 42 + artH, boxH = h - 64 - artH;
    p.Fill(8, boxY, w - 16, boxH, 0xf4f0dc);
    const auto columns = static_cast<std::size_t>(std::max(1, (w - 20 + 1) / 6));
    const auto rows = static_cast<std::size_t>(std::max(1, (boxH - 2) / kFaceLineHeight));
    int32_t y = boxY + 2;
    for (const std::string& line : WrapWords(EffectWords(f.description), columns, rows)) {
        p.Text(line, 10, y, 1, 0x303030);
        y += kFaceLineHeight;
    }
    if (f.monster)
        p.Text("ATK" + std::to_string(f.atk) + " DEF" + std::to_string(f.def), 10, h - 16, 1, 0xffffff);
    return p;
}

ScreenPicture MiniFace(const FaceFacts& f, int32_t w, int32_t h)
{
    const uint32_t frame = FrameColour(f.frameKind);
    ScreenPicture p(w, h, frame);
    p.Frame(1, 1, w - 2, h - 2, 1, Lighter(frame));
    p.Fill(4, 4, w - 8, h / 2, Tone(0x2c, f.index));
    p.CentredText(std::to_string(f.index), w / 2, 4 + h / 4, 1, w - 8, 0xffffff);
    Stars(p, f.level, w - 4, h / 2 + 8, 2);
    if (f.monster) {
        p.Text(std::to_string(f.atk), 4, h - 22, 1, 0xffffff);
        p.Text(std::to_string(f.def), 4, h - 12, 1, 0xe0e0e0);
    } else {
        p.CentredText(KindWord(f), w / 2, h - 14, 1, w - 6, 0xffffff);
    }
    return p;
}

// Serves the card database files from memory while the faces are drawn, so the faces read
// the cards through the game's own accessors.
class CardDbFromMemory {
public:
    explicit CardDbFromMemory(const Writers::CardDbContent& cards) : files_(Writers::WriteCardDbFiles(cards, 1))
    {
        CardDb::SetFileReader([this](const String& name, std::vector<uint8_t>& out) {
            const auto found = files_.find(name);
            if (found == files_.end())
                return 1;
            out.assign(found->second.begin(), found->second.end());
            return 0;
        });
        loaded_ = CardDb::Load(1) == 0;
    }
    ~CardDbFromMemory()
    {
        CardDb::Unload();
        CardDb::SetFileReader({});
    }
    CardDbFromMemory(const CardDbFromMemory&) = delete;
    CardDbFromMemory& operator=(const CardDbFromMemory&) = delete;
    bool Loaded() const { return loaded_; }

private:
    Writers::CardDbFiles files_;
    bool loaded_ = false;
};

} // namespace

bool WriteCardFaces(Datagen::CDataFolder& out, const Writers::CardDbContent& cards, const CardFaceSize& size)
{
    const CardDbFromMemory database(cards);
    if (!database.Loaded())
        return false;
    ScreenList full(out, J("cata/card/list_card.txt"), PictureFormat::kVlmLzss);
    // The mini faces are small enough to stay raw, which keeps the generation quick.
    ScreenList mini(out, J("cata/mini/list_card.txt"), PictureFormat::kVlm);
    full.Add("back", Back(size.fullWidth, size.fullHeight));
    mini.Add("back", Back(size.miniWidth, size.miniHeight));
    for (int32_t index = 1; index < kCardCount; ++index) {
        const FaceFacts facts = Facts(index);
        const std::string stem = "card" + std::to_string(index);
        full.Add(stem, FullFace(facts, size.fullWidth, size.fullHeight));
        mini.Add(stem, MiniFace(facts, size.miniWidth, size.miniHeight));
    }
    const bool fullWritten = full.Write();
    return mini.Write() && fullWritten;
}

} // namespace ScreenData
