#include "datagen/check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <span>
#include <vector>

#include "datagen/content.h"
#include "datagen/dialog_texts.h"
#include "datagen/effect_texts.h"
#include "datagen/generate.h"
#include "datagen/sounds.h"
#include "datagen/stored_duels.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/rules/state/card_db.h"
#include "fs/file_finder.h"
#include "fs/file_stream.h"
#include "fs/path.h"
#include "gfx/image32.h"
#include "ui/base/resource_list.h"
#include "writers/files.h"

namespace Datagen {

namespace fs = std::filesystem;

namespace {

// The language letter every list falls back to.
constexpr char kFallbackLetter = 'e';

int Failed(std::string& error, const std::string& message)
{
    error = message;
    return 2;
}

// The files on the disk are the ones the generator wrote.
int CheckManifest(const fs::path& dir, std::string& error)
{
    std::vector<ManifestEntry> entries;
    if (!ParseManifest(Writers::ReadFile((dir / kManifestName).string()), entries) || entries.empty())
        return Failed(error, "no readable manifest in " + dir.string());
    for (const ManifestEntry& entry : entries) {
        const std::string bytes = Writers::ReadFile((dir / entry.path).string());
        if (bytes.size() != entry.size || ContentHash(bytes) != entry.hash)
            return Failed(error, entry.path + " differs from the manifest");
    }
    return 0;
}

bool HasExtension(const String& name, const char* wanted)
{
    String extension = PathGetExtension(name);
    PathMakeLower(extension);
    return extension == wanted;
}

bool IsPicture(const String& name)
{
    for (const char* extension : {"vlm", "bmp", "png", "jpg", "gif"})
        if (HasExtension(name, extension))
            return true;
    return false;
}

// A layout list read by the game's own list parser, whose entries are opened as the screens
// open them: pictures through the picture readers, anything else through the file layer.
class CCheckedList final : public CResourceList {
public:
    explicit CCheckedList(String folder) : folder_(std::move(folder)) {}
    String EntryPath(int32_t index) const
    {
        String path = folder_ + EntryName(index);
        const std::size_t letter = path.find('?');
        if (letter != String::npos)
            path[letter] = kFallbackLetter;
        return path;
    }
    bool HasName(int32_t index) const { return EntryName(index)[0] != '\0'; }

protected:
    // Beside the list first, then the name as it stands, as the picture lists look.
    int OnLoad(int32_t index) override
    {
        const String path = EntryPath(index);
        if (PathGetExtension(path).empty())
            return 0; // a name, not a file
        return Open(path) == 0 ? 0 : Open(EntryName(index));
    }
    static int Open(const String& path)
    {
        if (IsPicture(path)) {
            CImage32 picture;
            return picture.Load(path, 0);
        }
        CFileStream stream;
        return stream.Load(path);
    }
    void OnRelease(int32_t) override {}
    void ResizeStorage() override {}
    void ClearStorage() override {}

private:
    String folder_;
};

int CheckList(const String& name, std::string& error)
{
    String folder = name;
    PathRemoveLastComponent(folder);
    CCheckedList list(folder);
    if (list.Load(name) != 0)
        return Failed(error, name + " is no readable list");
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (list.HasName(i) && list.Acquire(i, -1) != 0)
            return Failed(error,
                          list.EntryPath(i) + " (entry " + std::to_string(i) + " of " + name + ") does not load");
    }
    return 0;
}

int CheckPicture(const String& name, std::string& error)
{
    CImage32 picture;
    return picture.Load(name, 0) == 0 ? 0 : Failed(error, name + " is no readable picture");
}

// Every file, the members of the archives among them, loads through the file layer (which
// unpacks, decompresses and unscrambles on the way); lists and pictures also through their
// readers.
int CheckEveryFile(std::string& error)
{
    CFileFinder finder;
    finder.SetFolder(BaseDir::Get());
    finder.SetListPacks(true);
    String name;
    while (finder.Next(name) == 0) {
        CFileStream stream;
        if (stream.Load(name) != 0)
            return Failed(error, name + " does not load");
        int result = 0;
        if (HasExtension(name, "txt") && name.find("\\data\\") != String::npos)
            result = CheckList(name, error);
        else if (IsPicture(name))
            result = CheckPicture(name, error);
        if (result != 0)
            return result;
    }
    return 0;
}

uint32_t U32At(const uint8_t* data, uint32_t offset)
{
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 |
           static_cast<uint32_t>(data[offset + 3]) << 24;
}

// An offset table whose every entry points inside its text file, at a terminated text.
bool OffsetsInside(const String& indexName, const String& textName, uint32_t expectedEntries)
{
    CFileStream index, text;
    if (index.Load(indexName) != 0 || text.Load(textName) != 0 || index.GetSize() % 4 != 0 || text.GetSize() == 0)
        return false;
    if (expectedEntries != 0 && index.GetSize() != expectedEntries * 4)
        return false;
    if (text.GetData()[text.GetSize() - 1] != '\0')
        return false;
    for (uint32_t at = 0; at < index.GetSize(); at += 4)
        if (U32At(index.GetData(), at) >= text.GetSize())
            return false;
    return true;
}

// The card database of every language loads through the rules' own loader, its tables have
// their sizes and every offset points inside its text.
int CheckCardDatabase(std::string& error)
{
    const char* const codes[kLanguageCount] = {"JPN", "ENG", "GER", "FRA", "ITA", "SPA"};
    const String folder = "data\\bin#\\";
    for (int language = 0; language < kLanguageCount; ++language) {
        const String code = codes[language];
        if (CardDb::Load(language) != 0)
            return Failed(error, "the card database does not load in " + code);
        if (!OffsetsInside(folder + "CARD_Indx" + code + ".bin", folder + "CARD_Desc" + code + ".bin", 1116) ||
            !OffsetsInside(folder + "DLG_Indx" + code + ".bin", folder + "DLG_Text" + code + ".bin", 0))
            return Failed(error, "the texts of " + code + " point outside their files");
        CFileStream names;
        if (names.Load(folder + "CARD_Name" + code + ".bin") != 0 || names.GetSize() != 1116 * 64)
            return Failed(error, "CARD_Name" + code + ".bin has not 1116 records");
        if (int result = CheckDialogTexts(code.c_str(), error); result != 0) {
            CardDb::Unload();
            return result;
        }
    }
    CardDb::Unload();
    return 0;
}

// The English card texts, loaded for the effect checks and unloaded after them. The kinds come
// from the catalogue the generator writes, so the check follows a card that changes kind.
int CheckEffectTextsOfFolder(std::string& error, std::vector<std::string>* notes)
{
    if (CardDb::Load(1) != 0)
        return Failed(error, "the card database does not load in ENG");
    int result = CheckEffectTexts(error, notes);
    if (result == 0)
        result = CheckKindWords(
            CardCatalogue(Options{}),
            [](uint16_t id) {
                const uint16_t index = CardIndexFromId(id);
                return index == 0 ? std::string() : std::string(CardDescription(index));
            },
            error);
    if (result == 0)
        result =
            CheckFusionWords([](uint16_t id) { return std::string(CardDescription(CardIndexFromId(id))); },
                             [](uint16_t id) { return std::string(CardNameFromIndex(CardIndexFromId(id))); }, error);
    CardDb::Unload();
    return result;
}

// Whether the description names the materials in order after "by fusing", before the sentence
// ends; a row with a material id 0 must say the monster can never be summoned.
bool NamesMaterials(const std::string& description, std::span<const uint16_t> materials,
                    const std::function<std::string(uint16_t cardId)>& nameOf)
{
    if (std::find(materials.begin(), materials.end(), 0) != materials.end())
        return description.find("can never be summoned") != std::string::npos &&
               description.find("by fusing") == std::string::npos;
    const size_t from = description.find("by fusing ");
    if (from == std::string::npos)
        return false;
    const std::string named = description.substr(from, description.find(". ", from) - from);
    // A row that names one card twice reads "two" of it.
    if (materials.size() == 2 && materials[0] == materials[1])
        return named.find("two " + nameOf(materials[0])) != std::string::npos;
    size_t at = 0;
    for (uint16_t material : materials) {
        const std::string name = nameOf(material);
        at = name.empty() ? std::string::npos : named.find(name, at);
        if (at == std::string::npos)
            return false;
        at += name.size();
    }
    return true;
}

} // namespace

int CheckFusionWords(const std::function<std::string(uint16_t cardId)>& descriptionOf,
                     const std::function<std::string(uint16_t cardId)>& nameOf, std::string& error)
{
    std::string found;
    auto check = [&](uint16_t fusion, std::span<const uint16_t> materials) {
        if (!NamesMaterials(descriptionOf(fusion), materials, nameOf))
            found += (found.empty() ? "" : ", ") + std::to_string(fusion);
    };
    for (const FusionRow2& row : FusionMaterialTable::TwoMaterialRows())
        check(row.fusion, row.material);
    for (const FusionRow3& row : FusionMaterialTable::ThreeMaterialRows())
        check(row.fusion, row.material);
    return found.empty() ? 0 : Failed(error, "fusion monsters whose words differ from their material rows: " + found);
}

int CheckDialogTexts(const std::string& code, std::string& error)
{
    for (uint32_t id : ProgramTextIds()) {
        const std::string text = DialogText(id);
        if (text.empty())
            return Failed(error, "dialog text " + std::to_string(id) + " is missing in " + code);
        if (IsBareCategoryText(text))
            return Failed(error, "dialog text " + std::to_string(id) + " in " + code + " is only \"" + text + "\"");
    }
    return 0;
}

int CheckEffectTexts(std::string& error, std::vector<std::string>* notes)
{
    std::string unknown, plain;
    for (uint32_t index = 1; index < 1116; ++index) {
        if (std::string(CardDescription(index)).find(kPlainEffectLine) == std::string::npos)
            continue;
        const uint16_t id = CardIdFromIndex(index);
        // A variant reads as the card it varies.
        std::string& list = HasEffectRows(id >= 2000 ? static_cast<uint16_t>(id - 2000) : id) ? unknown : plain;
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    if (notes && !plain.empty())
        notes->push_back("cards with no effect rows and only the line \"" + std::string(kPlainEffectLine) +
                         "\": " + plain);
    if (!unknown.empty())
        return Failed(error, "cards whose effect rows have no words: " + unknown);
    return 0;
}

namespace {

// Words that say the card stays on the field after it is used.
constexpr const char* kStaysWords[] = {"while it stays face up", "while this card stays", "while it stays on the field",
                                       "it stays on the field", "while it stays in the field zone"};
// Words in which a card speaks of itself as a monster.
constexpr const char* kMonsterWords[] = {"it cannot be normal summoned",
                                         "when it is normal summoned",
                                         "when it is special summoned",
                                         "when it is turned face up",
                                         "when it is summoned face up",
                                         "it can attack",
                                         "when it attacks",
                                         "after it attacks",
                                         "while it is in attack position",
                                         "while it is in defence position",
                                         "when it is destroyed in battle",
                                         "when it destroys a monster in battle",
                                         "this monster",
                                         "in battle with",
                                         "it acts when it deals battle damage",
                                         "it acts when an attack turns it face up",
                                         "each time it is the target of an attack",
                                         "it acts after the damage",
                                         "it acts when it changes from"};
// Words that say the card answers what a player does, in the other player's turn as well.
constexpr const char* kAnswerWords[] = {"it answers ", "answers your opponent's", "when your opponent attacks",
                                        "stops your opponent's attack"};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Spells and traps that go to the graveyard once they are used: normal spells, quick spells,
// ritual spells, normal traps and counter traps.
bool LeavesOnceUsed(const CatalogueCard& card)
{
    if (card.kind == CardKind::Spell)
        return card.magicKind != 2 && card.magicKind != 3 && card.magicKind != 4;
    if (card.kind == CardKind::Trap)
        return card.magicKind != 3 && card.magicKind != 4;
    return false;
}

template <size_t N>
const char* FirstIn(const std::string& lower, const char* const (&words)[N])
{
    for (const char* w : words)
        if (lower.find(w) != std::string::npos)
            return w;
    return nullptr;
}

} // namespace

std::string KindContradiction(const CatalogueCard& card, const std::string& description)
{
    // The kind line before the first break is the writer's own.
    const size_t body = description.find("<BR>");
    const std::string lower = Lower(body == std::string::npos ? description : description.substr(body + 4));
    const bool magic = card.kind == CardKind::Spell || card.kind == CardKind::Trap;
    if (LeavesOnceUsed(card))
        if (const char* w = FirstIn(lower, kStaysWords))
            return std::string("leaves the field once used but says \"") + w + "\"";
    if (magic)
        if (const char* w = FirstIn(lower, kMonsterWords))
            return std::string("is no monster but says \"") + w + "\"";
    if (card.kind == CardKind::Spell && card.magicKind != 5)
        if (const char* w = FirstIn(lower, kAnswerWords))
            return std::string("is a spell used in its own main phase but says \"") + w + "\"";
    return {};
}

int CheckKindWords(const std::vector<CatalogueCard>& cards,
                   const std::function<std::string(uint16_t cardId)>& descriptionOf, std::string& error)
{
    std::string found;
    for (const CatalogueCard& card : cards) {
        if (card.id == 0)
            continue;
        const std::string why = KindContradiction(card, descriptionOf(card.id));
        if (!why.empty())
            found += (found.empty() ? "" : "; ") + std::to_string(card.id) + " " + why;
    }
    if (!found.empty())
        return Failed(error, "cards whose words their kind contradicts: " + found);
    return 0;
}

int CheckFolder(const std::string& dir, std::string& error, std::vector<std::string>* notes)
{
    const fs::path root = fs::absolute(dir).lexically_normal();
    if (int result = CheckManifest(root, error); result != 0)
        return result;
    // The game runs in its data folder: plain files are found from the working folder, packs
    // from the base folder.
    const String oldBase = BaseDir::Get();
    std::error_code failure;
    const fs::path oldWorking = fs::current_path(failure);
    fs::current_path(root, failure);
    if (failure)
        return Failed(error, "cannot enter " + root.string());
    BaseDir::Set(root.string() + "/");
    int result = CheckEveryFile(error);
    if (result == 0)
        result = CheckCardDatabase(error);
    if (result == 0)
        result = CheckSounds(error);
    if (result == 0)
        result = CheckStoredFiles(error);
    if (result == 0)
        result = CheckEffectTextsOfFolder(error, notes);
    BaseDir::Set(oldBase);
    fs::current_path(oldWorking, failure);
    return result;
}

} // namespace Datagen
