#pragma once
#include <cstdint>
#include <string>

#include "screens/deck/card_tally.h"

using String = std::string;

// A card name as the search compares it: in the western code page accented letters become
// plain ones; then the letters A to Z become lower case. In the Japanese code page the second
// byte of a double-byte character is left alone (it can look like an ASCII letter), as are
// the single-byte katakana, which share their bytes with the western accented letters.
String SearchableName(const char* name, int codePage);

// The typed-name search of one list: the letters typed so far and the cards they are matched
// against, the sprites of a deck list or the shown tallies of the collection.
class CCardSearch {
public:
    static constexpr int32_t kTypingPause = 15; // frames after which typing starts a new text
    static constexpr int32_t kMaxFrames = 255;

    // Empty text, frames 0, searching a list's sprites.
    void Reset(const DeckSpriteVector* sprites);
    // Empty text, frames 0, searching the collection's shown tallies.
    void Reset(const CardTallyVector* tallies);

    // One frame without typing: past the pause the text is forgotten.
    void Tick();

    // Takes the typed text q into the text and returns the index of the first card from start
    // on whose name begins with the text, wrapping round to the entries before start but not
    // testing the one just before it (the current one) again; -1 when none.
    int32_t Find(const String& q, int32_t start);

    int32_t frames = 0;
    String text;
    int32_t nameSource = 0; // 0 a sprite's card, 1 a tally's card

private:
    void Reset(const DeckSpriteVector* sprites, const CardTallyVector* tallies, int32_t source);
    int32_t Size() const;
    uint32_t CardAt(int32_t index) const;
    bool Matches(int32_t index, int codePage) const;

    const DeckSpriteVector* sprites_ = nullptr;
    const CardTallyVector* tallies_ = nullptr;
};
