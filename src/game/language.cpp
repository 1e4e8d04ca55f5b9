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
    SetLanguageIndex(static_cast<uint16_t>(index));
    // The one code page setting: the text conversions and the file names both read it. The
    // C library's locale is left alone.
    PathSetCodePage(language->codePage);
    const int loaded = CardDb::Load(index);
    SelectTextFactory(index);
    SetPictureLetters(language->letter, kFallbackLetter);
    return loaded;
}
