#include "save/save_link_impl.h"

#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/duel_setup.h"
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
    int DuelSetupKind() override { return ::DuelSetupKind(); }
    int IsLanDuel() override { return ::IsLanDuel(); }
    void RecordDuelResultFwd(int result) override { ::RecordDuelResultFwd(result); }
};

SaveServicesLink g_link;

} // namespace

namespace SaveLinkImpl {

void Install(CDuelRecord& record)
{
    SaveLink::Set(&g_link);
    DuelRecordLink::Set(&record);
}

void Uninstall(CDuelRecord& record, CDuelRecord* outer)
{
    // A link something else installed since stays as it is.
    if (!outer && &SaveLink::Get() == &g_link)
        SaveLink::Set(nullptr);
    if (&DuelRecordLink::Get() == &record)
        DuelRecordLink::Set(outer);
}

} // namespace SaveLinkImpl
