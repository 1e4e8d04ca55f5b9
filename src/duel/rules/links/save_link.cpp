#include "duel/rules/links/save_link.h"

namespace {

class DefaultSaveLink final : public IDuelSaveLink {
public:
    int GetRecordVersion() override { return 1300; }
    DeckList& DuelDeck(int slot) override { return decks_[slot & 1]; }
    void RaiseOwnedCopies(uint16_t, int) override {}
    void MarkCardSeen(uint16_t) override {}

private:
    DeckList decks_[2]{};
};

DefaultSaveLink g_defaultLink;
IDuelSaveLink* g_link = &g_defaultLink;

} // namespace

namespace SaveLink {

void Set(IDuelSaveLink* link) { g_link = link ? link : &g_defaultLink; }
IDuelSaveLink& Get() { return *g_link; }

} // namespace SaveLink

int GetRecordVersion() { return g_link->GetRecordVersion(); }
