#include "game/language.h"

#include "app/language.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/card_db_results.h"
#include "fs/path.h"
#include "ui/base/missing_files.h"
#include "ui/text/text_factory.h"

int SetLanguage(int index)
{
    const LanguageInfo* language = FindLanguage(index);
    if (!language)
        return kLanguageRefused;
    SetLanguageIndex(static_cast<uint16_t>(index)); // with the code page, never the C locale
    const int loaded = CardDb::Load(index);
    // Without these files the cards have no names or texts and the dialogs no words: each one
    // is named where the player looks for what is missing, with the path the game tried.
    for (int f = 0; f < kLanguageFileCount; ++f) {
        const auto file = static_cast<CardFile>(f);
        if (const int result = CardDb::LastLoadResult(file); result != 0)
            MissingFiles::Report(PathToNative(PathMakeAbsolute(CardDb::FileName(file, index))),
                                 result == CardDb::kLoadShort ? "the card database, which finds it cut short"
                                                              : "the card database");
    }
    SelectTextFactory(index);
    SetPictureLetters(language->letter, kFallbackLetter);
    return loaded;
}
