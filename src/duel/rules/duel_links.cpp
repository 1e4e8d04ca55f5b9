#include "duel/rules/duel_links.h"

#include <cstddef>
#include <vector>

namespace {

// The record a duel keeps when no saves subsystem has installed its own: every command in
// memory, fed back from the start.
class MemoryDuelRecord final : public IDuelRecord {
public:
    void AppendCommand(const DuelLogEntry& entry) override { commands_.push_back(entry); }
    int AtEnd() override { return cursor_ >= commands_.size() ? 1 : 0; }
    DuelLogEntry CurrentCommand() override { return AtEnd() ? DuelLogEntry{} : commands_[cursor_]; }
    void NextCommand() override
    {
        if (cursor_ < commands_.size())
            ++cursor_;
    }
    void Rewind() override { cursor_ = 0; }
    int SetupKind() override { return 0; }

private:
    std::vector<DuelLogEntry> commands_;
    std::size_t cursor_ = 0;
};

MemoryDuelRecord g_memoryRecord;
IDuelRecord* g_record = &g_memoryRecord;
INetDuelLink* g_net = nullptr;

} // namespace

namespace DuelRecordLink {
void Set(IDuelRecord* record) { g_record = record ? record : &g_memoryRecord; }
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
    const uint8_t bytes[6] = {static_cast<uint8_t>(w1), static_cast<uint8_t>(w1 >> 8), static_cast<uint8_t>(w2),
                              static_cast<uint8_t>(w2 >> 8), static_cast<uint8_t>(w3), static_cast<uint8_t>(w3 >> 8)};
    Send(code, bytes, 6);
}

} // namespace NetDuel
