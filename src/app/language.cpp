#include "app/language.h"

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
