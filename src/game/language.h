#pragma once

// Makes a language effective everywhere, once at start-up before any screen makes text: the
// language index, the code page of texts and file names, the card and dialog texts, the
// picture letters and the text factory.
// Returns 0 when set and its texts loaded; kLanguageRefused for an index outside 0..5, which
// changes nothing; otherwise the card database's failure, the language being set all the same.
inline constexpr int kLanguageRefused = -1;
int SetLanguage(int index);
