#include "game/language.h"

#include "app/language.h"
#include "duel/rules/state/card_db.h"
#include "fs/path.h"
#include "ui/text/text_factory.h"

int SetLanguage(int index)
{
    const LanguageInfo* language = FindLanguage(index);
    if (!language)
        return kLanguageRefused;
    SetLanguageIndex(static_cast<uint16_t>(index)); // with the code page, never the C locale
    const int loaded = CardDb::Load(index);
    SelectTextFactory(index);
    SetPictureLetters(language->letter, kFallbackLetter);
    return loaded;
}
