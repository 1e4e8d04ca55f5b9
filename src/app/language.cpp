#include "app/language.h"

#include "fs/path.h"
#include "platform/code_page.h"

namespace {

// Main thread only: set once at start-up, before any screen loads a picture.
char g_languageLetter = 'E';
char g_fallbackLetter = 'e';

} // namespace

char GetLanguageLetter() { return g_languageLetter; }
char GetFallbackLetter() { return g_fallbackLetter; }

void SetPictureLetters(char languageLetter, char fallbackLetter)
{
    g_languageLetter = languageLetter;
    g_fallbackLetter = fallbackLetter;
}

namespace {

uint16_t g_languageIndex = 1;

} // namespace

uint16_t GetLanguageIndex() { return g_languageIndex; }

namespace {

using Platform::kCodePageJapanese;
using Platform::kCodePageWestern;

constexpr LanguageInfo kLanguages[kLanguageCount] = {
    {"Japanese", "JPN", 'J', kCodePageJapanese}, {"English", "ENG", 'E', kCodePageWestern},
    {"German", "GER", 'G', kCodePageWestern},    {"French", "FRA", 'F', kCodePageWestern},
    {"Italian", "ITA", 'I', kCodePageWestern},   {"Spanish", "SPA", 'S', kCodePageWestern},
};

} // namespace

const LanguageInfo* FindLanguage(int index)
{
    return index >= 0 && index < kLanguageCount ? &kLanguages[index] : nullptr;
}

bool IsJapaneseLanguage() { return GetLanguageIndex() == 0; }

// The index and the code page are one setting: the text conversions and the file names both
// read the file layer's code page. The C library's locale is left alone.
void SetLanguageIndex(uint16_t index)
{
    g_languageIndex = index;
    const LanguageInfo* language = FindLanguage(index);
    PathSetCodePage(language ? language->codePage : kCodePageWestern);
}

int TextCodePage() { return PathGetCodePage() == kCodePageJapanese ? kCodePageJapanese : kCodePageWestern; }

int LanguageVariant(int n) { return GetLanguageIndex() == 0 ? n + 2 : n; }
