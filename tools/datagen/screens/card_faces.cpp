#include <map>

#include "duel/rules/state/card_db.h"
#include "screens/screen_content.h"
#include "screens/screen_list.h"

// The card faces, full and mini: one entry per card index (0 the back), each drawn from the
// card's own properties as the game reads them: frame colour by kind, name band, level stars,
// attribute, ATK and DEF.
namespace ScreenData {

namespace {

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
};

FaceFacts Facts(int32_t index)
{
    const auto card = static_cast<uint32_t>(index);
    const char* name = CardNameFromIndex(card);
    return {index,
            name ? name : "",
            CardFrameKind(card),
            CardLevel(card),
            CardAttribute(card),
            IsMonsterCard(card) != 0,
            CardAttack(card),
            CardDefense(card),
            CardTypeOf(card)};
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
    p.Fill(8, 42 + artH, w - 16, h - 64 - artH, 0xf4f0dc);
    p.Text("#" + std::to_string(f.index), 12, 46 + artH, 1, 0x606060);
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
