#include "save/save_link_impl.h"

#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_block.h"

namespace {

class SaveServicesLink final : public IDuelSaveLink {
public:
    int GetRecordVersion() override { return DuelSetup().recordVersion; }
    DeckList& DuelDeck(int slot) override { return DeckSlot(slot); }
    void RaiseOwnedCopies(uint16_t cardIndex, int n) override { EnsureOwnedCopies(cardIndex, n); }
    void MarkCardSeen(uint16_t cardIndex) override
    {
        GlobalSaveBlock().CardOwn[cardIndex & (kCardOwnWordCount - 1)] |= kCardSeenBit;
    }
};

SaveServicesLink g_link;

} // namespace

namespace SaveLinkImpl {

void Install() { SaveLink::Set(&g_link); }

void Uninstall()
{
    if (&SaveLink::Get() == &g_link)
        SaveLink::Set(nullptr);
}

} // namespace SaveLinkImpl
