#include "screens/deck/card_search.h"

#include <algorithm>

#include "app/keyboard_chars.h"
#include "app/language.h"
#include "duel/rules/state/card_db.h"
#include "platform/code_page.h"
#include "screens/deck/deck_editor.h"
#include "screens/duel/card_pictures.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

String SearchableName(const char* name, int codePage)
{
    String text = name ? name : "";
    if (codePage != Platform::kCodePageJapanese) {
        FoldAccentedLetter(text);
        for (char& c : text)
            c = LowerAscii(c);
        return text;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Platform::IsLeadByte(static_cast<uint8_t>(text[i]), codePage)) {
            ++i; // its second byte stays
            continue;
        }
        text[i] = LowerAscii(text[i]);
    }
    return text;
}

void CCardSearch::Reset(const DeckSpriteVector* sprites) { Reset(sprites, nullptr, 0); }
void CCardSearch::Reset(const CardTallyVector* tallies) { Reset(nullptr, tallies, 1); }

void CCardSearch::Reset(const DeckSpriteVector* sprites, const CardTallyVector* tallies, int32_t source)
{
    frames = 0;
    text.clear();
    nameSource = source;
    sprites_ = sprites;
    tallies_ = tallies;
}

void CCardSearch::Tick()
{
    if (frames < kMaxFrames)
        ++frames;
    if (frames > kTypingPause)
        text.clear();
}

int32_t CCardSearch::Size() const
{
    if (nameSource == 0)
        return sprites_ ? static_cast<int32_t>(sprites_->size()) : 0;
    return tallies_ ? static_cast<int32_t>(tallies_->size()) : 0;
}

uint32_t CCardSearch::CardAt(int32_t index) const
{
    if (nameSource == 0)
        return static_cast<uint32_t>((*sprites_)[static_cast<std::size_t>(index)]->card);
    return (*tallies_)[static_cast<std::size_t>(index)]->card;
}

bool CCardSearch::Matches(int32_t index, int codePage) const
{
    const String name = SearchableName(CardNameFromIndex(CardAt(index)), codePage);
    return name.size() >= text.size() && name.compare(0, text.size(), text) == 0;
}

int32_t CCardSearch::Find(const String& q, int32_t start)
{
    // Typing the same letter again steps to the next card with it rather than growing the
    // text; after a pause the typing starts over.
    if (text.empty() || q.empty() || q.back() == text.back() || frames >= kTypingPause)
        text = q;
    else
        text += q;
    frames = 0;

    const int32_t n = Size();
    const int codePage = TextCodePage();
    for (int32_t i = std::max(start, 0); i < n; ++i)
        if (Matches(i, codePage))
            return i;
    if (start > 0)
        for (int32_t i = 0; i <= start - 2 && i < n; ++i)
            if (Matches(i, codePage))
                return i;
    return -1;
}

String CDeckEditor::TypedText()
{
    if (!KeyboardChars || KeyboardChars->State() != CKeyboardChars::kTyped)
        return String();
    return KeyboardChars->Text();
}

CDeckCardSprite* CDeckEditor::FocusedSprite(int32_t& list, int32_t& index) const
{
    list = index = -1;
    if (focus.area == 1) {
        if (!IsDeckListIndex(focus.deckList))
            return nullptr;
        const DeckSpriteVector& v = sprites[focus.deckList];
        if (focus.sprite < 0 || focus.sprite >= static_cast<int32_t>(v.size()))
            return nullptr;
        list = focus.deckList;
        index = focus.sprite;
        return v[static_cast<std::size_t>(index)].Get();
    }
    if (focus.area == 2) {
        const DeckSpriteVector& rows = sprites[kTrunkList];
        if (focus.trunkRow < 0 || focus.trunkRow >= static_cast<int32_t>(rows.size()))
            return nullptr;
        list = kTrunkList;
        index = focus.trunkRow;
        return rows[static_cast<std::size_t>(index)].Get();
    }
    return nullptr;
}

void CDeckEditor::Search(const String& typed)
{
    const auto first = typed.empty() ? 0 : static_cast<uint8_t>(typed[0]);
    if (first < 0x20 || first == 0x7F)
        return;
    int32_t list = -1, index = -1;
    if (!FocusedSprite(list, index))
        return;

    if (list == kTrunkList) {
        const int32_t shown = static_cast<int32_t>(shownTallies[kTrunkList].size());
        const int32_t scroll = TrunkView::ScrollPosition;
        int32_t start = scroll + index + 1;
        if (start >= shown)
            start = 0;
        const int32_t u = searches[kTrunkList].Find(typed, start);
        if (u < 0)
            return;
        int32_t row = 0;
        if (u > scroll + kTrunkRows - 1) {
            ScrollTrunkTo(u - (kTrunkRows - 1));
            row = kTrunkRows - 1;
        } else if (u >= scroll) {
            row = u - scroll;
        } else {
            ScrollTrunkTo(u);
        }
        MovePointerTo(711 + TrunkView::PanelOffset, 68 + 55 * row);
        focus.area = 2;
        focus.trunkRow = row;
        return;
    }

    int32_t start = index + 1;
    if (start >= static_cast<int32_t>(sprites[list].size()))
        start = 0;
    const int32_t t = searches[list].Find(typed, start);
    if (t < 0)
        return;
    const CDeckCardSprite& s = *sprites[list][static_cast<std::size_t>(t)];
    const CardFaceSizes& size = CardFaceLayouts::Sizes();
    MovePointerTo(s.x - size.miniWidth / 2 + 2, s.y + size.miniHeight / 2 - 2);
    focus.area = 1;
    focus.deckList = list;
    focus.sprite = t;
}

void CDeckEditor::TickSearches()
{
    for (CCardSearch& search : searches)
        search.Tick();
}
