#pragma once

// The letters picture lists put in place of the first '?' of a file path: the current
// language's letter, then the fallback letter. Choosing the language sets both; until then
// they are those of English, the language the game starts in.
char GetLanguageLetter();
char GetFallbackLetter();
void SetPictureLetters(char languageLetter, char fallbackLetter);
