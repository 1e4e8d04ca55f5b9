#include "duel/rules/links/duel_links.h"

#include "duel/rules/chain/chain.h"
#include "duel/rules/links/engine_hooks.h"

namespace {

// The record when the saves have installed none (rules run on their own, as in their tests):
// it keeps nothing, so there is nothing to replay. The saves' record is the one duel record.
class EmptyDuelRecord final : public IDuelRecord {
public:
    void AppendCommand(const DuelLogEntry&) override {}
    int AtEnd() override { return 1; }
    DuelLogEntry CurrentCommand() override { return DuelLogEntry{}; }
    void NextCommand() override {}
    void Rewind() override {}
};

EmptyDuelRecord g_emptyRecord;
IDuelRecord* g_record = &g_emptyRecord;
INetDuelLink* g_net = nullptr;

} // namespace

namespace DuelRecordLink {
void Set(IDuelRecord* record) { g_record = record ? record : &g_emptyRecord; }
IDuelRecord& Get() { return *g_record; }
} // namespace DuelRecordLink

namespace NetDuel {

void SetLink(INetDuelLink* link) { g_net = link; }

void Send(uint16_t code, const uint8_t* payload, int length)
{
    if (g_net && length >= 0 && length <= 254)
        g_net->Send(code, payload, length);
}

void SendWords(uint16_t code, uint16_t w1, uint16_t w2, uint16_t w3)
{
    const uint8_t bytes[6] = {static_cast<uint8_t>(w1), static_cast<uint8_t>(w1 >> 8),
                              static_cast<uint8_t>(w2), static_cast<uint8_t>(w2 >> 8),
                              static_cast<uint8_t>(w3), static_cast<uint8_t>(w3 >> 8)};
    Send(code, bytes, 6);
}

int Receive() { return g_net ? g_net->Receive() : 1; }

int RemotePlayerStep() { return RemotePlayer::Step(); }

} // namespace NetDuel
