#include "writers/card_db_writer.h"

#include "writers/files.h"
#include "writers/pack_writer.h"
#include "writers/text_files.h"

namespace Writers {

namespace {

constexpr int kCount = 1116;
const char* const kCodes[6] = {"JPN", "ENG", "GER", "FRA", "ITA", "SPA"};

void PutU16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

template <class T>
std::string U16Table(const std::vector<T>& v)
{
    std::string out;
    out.reserve(v.size() * 2);
    for (T x : v)
        PutU16(out, x);
    return out;
}

// A text file and its offset table: texts[i] at offsets[i]; missing ids point at an empty
// string at offset 0.
void TextTable(const std::vector<std::string>& texts, std::string& index, std::string& text)
{
    text.assign(1, '\0');
    for (const std::string& t : texts) {
        if (t.empty()) {
            PutU32(index, 0);
            continue;
        }
        PutU32(index, static_cast<uint32_t>(text.size()));
        text += t;
        text.push_back('\0');
    }
}

} // namespace

CardDbContent CardDbContent::Default()
{
    CardDbContent c;
    for (int i = 0; i < kCount; ++i) {
        c.ids.push_back(static_cast<uint16_t>(i));
        c.props.push_back(0);
        c.packs.push_back(1);
        c.sortKeys.push_back(static_cast<uint16_t>(kCount - i));
        c.names.push_back("Card " + std::to_string(i));
        c.descriptions.push_back("Text of card " + std::to_string(i));
    }
    return c;
}

void CardDbContent::SetCard(uint16_t index, uint16_t id, uint32_t prop)
{
    ids.at(index) = id;
    props.at(index) = prop;
}

uint32_t MonsterProp(int type, int level, int attribute, int atk, int def, int frame)
{
    return static_cast<uint32_t>(def / 10) | static_cast<uint32_t>(atk / 10) << 9 | static_cast<uint32_t>(frame) << 18 |
           static_cast<uint32_t>(type) << 20 | static_cast<uint32_t>(level) << 25 |
           static_cast<uint32_t>(attribute) << 29;
}

uint32_t TypeProp(int type) { return static_cast<uint32_t>(type) << 20; }
uint32_t SpellProp(int magicKind) { return TypeProp(22) | static_cast<uint32_t>(magicKind) << 17; }
uint32_t TrapProp(int magicKind) { return TypeProp(21) | static_cast<uint32_t>(magicKind) << 17; }

CardDbFiles WriteCardDbFiles(const CardDbContent& c, int language)
{
    const std::string dir = "data/bin#/";
    const std::string code = language >= 0 && language < 6 ? kCodes[language] : "";
    CardDbFiles files;

    // Reserved whole: grown by doubling, the table would pass through a buffer twice its size,
    // and the tests write these files again for every card they make.
    std::string names;
    names.reserve(c.names.size() * 64);
    for (const std::string& n : c.names) {
        std::string record = n.substr(0, 63);
        record.resize(64, '\0');
        names += record;
    }
    files[dir + "CARD_Name" + code + ".bin"] = names;

    std::string indx, desc;
    TextTable(c.descriptions, indx, desc);
    files[dir + "CARD_Indx" + code + ".bin"] = indx;
    files[dir + "CARD_Desc" + code + ".bin"] = desc;
    files[dir + "CARD_Sort" + code + ".bin"] = U16Table(c.sortKeys);

    std::vector<std::string> dialog(c.dialog.empty() ? 0 : c.dialog.rbegin()->first + 1);
    for (const auto& [id, text] : c.dialog)
        dialog[id] = text;
    std::string dlgIndx, dlgText;
    TextTable(dialog, dlgIndx, dlgText);
    files[dir + "DLG_Indx" + code + ".bin"] = dlgIndx;
    files[dir + "DLG_Text" + code + ".bin"] = dlgText;

    files[dir + "CARD_ID.bin"] = U16Table(c.ids);
    std::vector<uint16_t> intIds = c.intIds;
    if (intIds.empty()) {
        intIds.assign(2000, 0);
        for (size_t i = 0; i < c.ids.size(); ++i)
            if (c.ids[i] < 2000)
                intIds[c.ids[i]] = static_cast<uint16_t>(i);
    }
    files[dir + "CARD_IntID.bin"] = U16Table(intIds);
    files[dir + "CARD_Pack.bin"] = U16Table(c.packs);
    std::string props;
    props.reserve(c.props.size() * 4);
    for (uint32_t p : c.props)
        PutU32(props, p);
    files[dir + "CARD_Prop.bin"] = props;
    return files;
}

void WriteCardDbFolder(const CardDbFiles& files, const std::string& root, CardDbStorage storage)
{
    if (storage != CardDbStorage::Packed) {
        for (const auto& [name, bytes] : files)
            WriteFile(root + "/" + name, storage == CardDbStorage::Vpk1 ? Vpk1Image(bytes) : bytes);
        return;
    }
    const std::string folder = "data/bin#/";
    std::vector<PackMemberSpec> members;
    for (const auto& [name, bytes] : files)
        members.push_back({name.substr(folder.size()), bytes, members.size() % 2 == 1});
    WriteFile(root + "/data/bin#.dat", PackImage(std::move(members)));
}

} // namespace Writers
