#include "duel/rules/state/card_db.h"
#include "duel/rules/state/card_db_results.h"

#include <array>
#include <utility>

#include "core/byte_order.h"
#include "fs/file_stream.h"
#include "fs/path.h"

namespace {

struct FileSpec {
    const char* base;
    int minSize; // bytes the accessors read by record
    bool text;   // must end with a terminating zero
};

constexpr std::array<FileSpec, kCardFileCount> kFiles = {{
    {"CARD_Name", kCardCount* kCardNameSize, true},
    {"CARD_Indx", kCardCount * 4, false},
    {"CARD_Desc", 1, true},
    {"CARD_Sort", kCardCount * 2, false},
    {"DLG_Indx", 0, false},
    {"DLG_Text", 1, true},
    {"CARD_ID", kCardCount * 2, false},
    {"CARD_IntID", kCardIdBaseCount * 2, false},
    {"CARD_Pack", kCardCount * 2, false},
    {"CARD_Prop", kCardCount * 4, false},
}};

constexpr std::array<const char*, 6> kLanguageCodes = {"JPN", "ENG", "GER", "FRA", "ITA", "SPA"};

struct LoadedFile {
    std::vector<uint8_t> bytes;
};

std::array<LoadedFile, kCardFileCount> g_files;
std::array<int, kCardFileCount> g_results{};
int g_language = -1;

using CardDb::Detail::g_decoded;
using CardDb::Detail::g_tried;
using CardDb::Detail::kPropIndexMask;

// The game reads its files through the file system's stream, so a plain file, a member of
// a packed archive standing in for the folder and a scrambled file all load alike.
int ReadWithFileStream(const String& name, std::vector<uint8_t>& out)
{
    CFileStream stream;
    return stream.LoadInto(PathMakeAbsolute(name), out);
}

CardDb::FileReader g_reader = ReadWithFileStream;

void Decode(CardFile file);

int LoadFile(CardFile file, int language)
{
    LoadedFile& slot = g_files[static_cast<int>(file)];
    slot.bytes.clear();
    g_tried[static_cast<int>(file)] = true;
    std::vector<uint8_t> bytes;
    int result = g_reader(CardDb::FileName(file, language), bytes);
    if (result == 0)
        result = CardDb::CheckFile(file, bytes);
    if (result == 0)
        slot.bytes = std::move(bytes);
    g_results[static_cast<int>(file)] = result;
    Decode(file);
    return result;
}

std::span<const uint8_t> Bytes(CardFile file)
{
    LoadedFile& slot = g_files[static_cast<int>(file)];
    if (!g_tried[static_cast<int>(file)] && static_cast<int>(file) >= kLanguageFileCount)
        LoadFile(file, -1);
    return slot.bytes;
}

uint32_t EntryCount(CardFile file, int width) { return static_cast<uint32_t>(Bytes(file).size()) / width; }

uint16_t U16At(CardFile file, uint32_t i)
{
    std::span<const uint8_t> b = Bytes(file);
    if (i >= b.size() / 2)
        return 0;
    return ByteOrder::LoadLe16(&b[i * 2]);
}

uint32_t U32At(CardFile file, uint32_t i)
{
    std::span<const uint8_t> b = Bytes(file);
    if (i >= b.size() / 4)
        return 0;
    return ByteOrder::LoadLe32(&b[i * 4]);
}

// Entries past a file's end read as 0, as U16At and U32At read them; a missing id table reads
// as no card at all.
void Decode(CardFile file)
{
    switch (file) {
    case CardFile::Id: {
        const bool none = Bytes(file).empty();
        for (uint32_t i = 0; i < g_decoded.id.size(); ++i)
            g_decoded.id[i] = none ? 0xFFFF : U16At(file, i);
        ++CardDb::Detail::g_idGeneration;
        break;
    }
    case CardFile::IntId:
        for (uint32_t i = 0; i < g_decoded.intId.size(); ++i)
            g_decoded.intId[i] = U16At(file, i);
        break;
    case CardFile::Prop:
        for (uint32_t i = 0; i < g_decoded.prop.size(); ++i)
            g_decoded.prop[i] = U32At(file, i);
        break;
    default: break;
    }
}

// A text file ends with a zero byte (checked at load), so any offset inside it starts a
// terminated string within the file.
const char* TextAt(CardFile file, uint32_t offset)
{
    std::span<const uint8_t> b = Bytes(file);
    if (offset >= b.size())
        return "";
    return reinterpret_cast<const char*>(b.data() + offset);
}

bool IsNonMonsterKind(int type) { return type >= 21 && type <= 23; }

// Fields of a property word: DEF and ATK in tenths, the magic kind of a spell or trap (which
// shares its bits with the frame of a monster), the type, the level and the attribute.
struct PropField {
    int shift;
    uint32_t mask;
};
constexpr PropField kPropDefense{0, 0x1FF};
constexpr PropField kPropAttack{9, 0x1FF};
constexpr PropField kPropMagicKind{17, 0x7};
constexpr PropField kPropFrame{18, 0x3};
constexpr PropField kPropType{20, 0x1F};
constexpr PropField kPropLevel{25, 0xF};
constexpr PropField kPropAttribute{29, 0x7};

} // namespace

namespace CardDb {

namespace Detail {
DecodedTables g_decoded;
std::array<bool, kCardFileCount> g_tried{};
uint64_t g_idGeneration = 0;
void LoadOnce(CardFile file) { LoadFile(file, -1); }
} // namespace Detail

void SetFileReader(FileReader reader) { g_reader = reader ? std::move(reader) : FileReader(ReadWithFileStream); }

String FileName(CardFile file, int language)
{
    String name = "data/bin#/";
    name += kFiles[static_cast<int>(file)].base;
    if (static_cast<int>(file) < kLanguageFileCount && language >= 0 && language < 6)
        name += kLanguageCodes[language];
    return name + ".bin";
}

int Load(int language)
{
    g_language = language;
    int first = 0;
    for (int f = 0; f < kLanguageFileCount; ++f) {
        int result = LoadFile(static_cast<CardFile>(f), language);
        if (first == 0)
            first = result;
    }
    return first;
}

int Language() { return g_language; }

int LastLoadResult(CardFile file) { return g_results[static_cast<int>(file)]; }

void Unload()
{
    for (LoadedFile& f : g_files)
        f = LoadedFile{};
    g_tried = {};
    g_results = {};
    g_language = -1;
}

int CheckFile(CardFile file, std::span<const uint8_t> bytes)
{
    const FileSpec& spec = kFiles[static_cast<int>(file)];
    if (bytes.size() < static_cast<size_t>(spec.minSize))
        return kLoadShort;
    if (spec.text && bytes.back() != 0)
        return kLoadShort;
    return 0;
}

} // namespace CardDb

const char* CardNameFromIndex(uint32_t index)
{
    index &= 0xFFFF;
    if (index >= static_cast<uint32_t>(kCardCount))
        return "";
    return TextAt(CardFile::Name, index * kCardNameSize);
}

const char* CardDescription(uint32_t index)
{
    index &= 0xFFFF;
    if (index >= static_cast<uint32_t>(kCardCount) || Bytes(CardFile::Desc).empty())
        return "";
    return TextAt(CardFile::Desc, U32At(CardFile::Indx, index));
}

uint16_t CardSortKey(uint32_t index) { return U16At(CardFile::Sort, index); }

const char* DialogText(uint32_t id)
{
    if (id >= EntryCount(CardFile::DlgIndx, 4))
        return "";
    return TextAt(CardFile::DlgText, U32At(CardFile::DlgIndx, id));
}

const char* DialogTextPlus500(uint32_t n) { return n == 0 ? "" : DialogText(n + 500); }
const char* DialogTextPlus530(uint32_t n) { return n == 0 ? "" : DialogText(n + 530); }

uint16_t CardPackOf(uint32_t index) { return U16At(CardFile::Pack, index); }

static int Prop(uint32_t index, PropField field)
{
    return static_cast<int>(CardProp(index) >> field.shift & field.mask);
}

int CardTypeOf(uint32_t index) { return Prop(index, kPropType); }

int IsMonsterCard(uint32_t index)
{
    int type = CardTypeOf(index);
    return type >= 1 && type <= 20 ? 1 : 0;
}

int CardLevel(uint32_t index)
{
    int type = CardTypeOf(index);
    if (IsNonMonsterKind(type))
        return 0;
    if (type == 24)
        return 10;
    return Prop(index, kPropLevel);
}

int CardAttribute(uint32_t index)
{
    int type = CardTypeOf(index);
    if (type == 21)
        return 9;
    if (type == 22)
        return 8;
    return Prop(index, kPropAttribute);
}

int CardMagicKind(uint32_t index)
{
    int type = CardTypeOf(index);
    return type == 21 || type == 22 ? Prop(index, kPropMagicKind) : 0;
}

int CardFrameKind(uint32_t index)
{
    uint16_t id = CardIdFromIndex(index);
    if (id == 1910)
        return 3;
    if (id == 1911 || id == 1912)
        return 1;
    switch (CardTypeOf(index)) {
    case 21: return 8;
    case 22: return 7;
    case 23: return 9;
    default: return Prop(index, kPropFrame);
    }
}

// ATK and DEF are stored as tenths in 9-bit fields; the non-monster kinds have none and the
// special kind has fixed values.
static int BaseStat(uint32_t index, PropField field)
{
    int type = CardTypeOf(index);
    if (IsNonMonsterKind(type))
        return 0;
    if (type == 24)
        return 4000;
    return Prop(index, field) * 10;
}

int CardAttack(uint32_t index) { return BaseStat(index, kPropAttack); }
int CardDefense(uint32_t index) { return BaseStat(index, kPropDefense); }
