#include "datagen/card_catalogue.h"
#include "datagen/card_texts.h"
#include "datagen/content.h"
#include "datagen/dialog_texts.h"
#include "writers/card_db_writer.h"

namespace Datagen {

namespace {

Writers::CardDbContent LanguageContent(const std::vector<CatalogueCard>& cards, const std::vector<uint32_t>& nameSeeds,
                                       int language)
{
    Writers::CardDbContent content;
    for (const CatalogueCard& card : cards) {
        content.ids.push_back(card.id);
        content.props.push_back(card.prop);
        content.packs.push_back(card.packs);
    }
    CardTexts texts = MakeCardTexts(cards, nameSeeds, language);
    content.names = std::move(texts.names);
    content.descriptions = std::move(texts.descriptions);
    content.sortKeys = std::move(texts.sortKeys);
    content.dialog = DialogTexts(language);
    return content;
}

} // namespace

Writers::CardDbContent CardDatabaseContent(const Options& options, int language)
{
    const std::vector<CatalogueCard> cards = CardCatalogue(options);
    CRandom random = AreaRandom(options, "card names");
    std::vector<uint32_t> nameSeeds;
    for (size_t i = 0; i < cards.size(); ++i)
        nameSeeds.push_back(random.Next());
    return LanguageContent(cards, nameSeeds, language);
}

// The card database files of every language; the four shared files are the same in each.
int WriteCardDatabase(CDataFolder& folder, const Options& options)
{
    for (int language = 0; language < kLanguageCount; ++language) {
        const Writers::CardDbContent content = CardDatabaseContent(options, language);
        for (const auto& [path, bytes] : Writers::WriteCardDbFiles(content, language)) {
            if (!folder.Has(path) && !folder.Put(path, bytes))
                return 2;
        }
    }
    return 0;
}

} // namespace Datagen
