#pragma once
#include <cstdint>

// The letters picture lists put in place of the first '?' of a file path: the current
// language's letter, then the fallback letter. Choosing the language sets both; until then
// they are those of English, the language the game starts in.
char GetLanguageLetter();
char GetFallbackLetter();
void SetPictureLetters(char languageLetter, char fallbackLetter);

// The language index, 0 Japanese to 5 Spanish; English (1) until a language is chosen.
uint16_t GetLanguageIndex();
// Also sets the file layer's code page (the language's; western for an unknown index), the
// one code page setting text and file names follow.
void SetLanguageIndex(uint16_t index);

// What each language is chosen by. The locale names are kept only as the languages' names:
// the C library's locale never changes, text is converted by code page instead.
struct LanguageInfo {
    const char* localeName;
    const char* cardDataCode; // the suffix of the card database's language files
    char letter;              // the first character of the locale name
    unsigned codePage;        // 932 Japanese, 1252 the western languages
};

inline constexpr int kLanguageCount = 6;
inline constexpr char kFallbackLetter = 'e';

// The language of an index 0 (Japanese) .. 5 (Spanish); null for any other index.
const LanguageInfo* FindLanguage(int index);

// True while the language is Japanese; messages pick their number format by it.
bool IsJapaneseLanguage();
// The code page the game's texts are in: 932 while the code page setting is Japanese, else 1252.
int TextCodePage();

// n + 2 while the language is Japanese, else n: picks the Japanese variant of a face index,
// a layout or a resource number.
int LanguageVariant(int n);
