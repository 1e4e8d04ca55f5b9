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
void SetLanguageIndex(uint16_t index);
