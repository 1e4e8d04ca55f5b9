#include "save/duel_record.h"

#include <cstring>

#include "duel/rules/state/card_db.h"
#include "save/deck_list.h"
#include "save/save_hooks.h"
#include "save/save_link_impl.h"

namespace {

CDuelRecord* g_record = nullptr;
DuelSetupValues g_setup = {1300, 0, 0, 0};

constexpr uint8_t kReplayMagic[4] = {'V', 'T', 'Q', 0};
constexpr std::size_t kCommandBytes = 8;

std::size_t BytesLeft(const CByteStreamBuffer& stream)
{
    const std::size_t size = stream.Bytes().size();
    const auto at = static_cast<std::size_t>(stream.Position());
    return at < size ? size - at : 0;
}

// Reading a list of `count` entries of `width` bytes: the data must hold them all.
bool ListFits(const CByteStreamBuffer& stream, uint64_t count, std::size_t width)
{
    return stream.IsWriting() || (!stream.ReadPastEnd() && count * width <= BytesLeft(stream));
}

// One counted list of a deck: the count as stored, clamped to the capacity, then the entries
// as CardIds; entries past the count are zeroed when reading.
int SerializeDeckList(CByteStreamBuffer& stream, uint16_t* list, uint16_t& count, int capacity)
{
    stream.XferU16(count);
    if (count > capacity)
        count = static_cast<uint16_t>(capacity);
    if (!ListFits(stream, count, 2))
        return kFileMalformed;
    for (int i = 0; i < count; ++i) {
        uint16_t id = stream.IsWriting() ? CardIdFromIndex(list[i]) : 0;
        stream.XferU16(id);
        if (!stream.IsWriting())
            list[i] = CardIndexFromId(id);
    }
    if (!stream.IsWriting())
        std::memset(list + count, 0, sizeof(uint16_t) * static_cast<std::size_t>(capacity - count));
    return 0;
}

// The slot holding the deck of a duel side, by the local side: the local player's deck is
// always slot 0.
int SlotOfSide(int side, int32_t localSide)
{
    if (side == 0)
        return localSide != 0 ? 1 : 0;
    return localSide != 1 ? 1 : 0;
}

void XferI32(CByteStreamBuffer& stream, int32_t& value)
{
    auto bits = static_cast<uint32_t>(value);
    stream.XferU32(bits);
    value = static_cast<int32_t>(bits);
}

} // namespace

DuelSetupValues& DuelSetup() { return g_setup; }

// Everything a replay file carries. Reading fills a copy that is committed only when the whole
// file was read, so a bad file leaves the duel as it was.
struct CDuelRecord::ReplayContents {
    DuelSetupValues setup;
    DeckList decks[2];
    std::vector<DuelLogEntry> commands;
};

CDuelRecord::CDuelRecord() : outer_(g_record)
{
    g_record = this;
    SaveLinkImpl::Install(*this);
}

CDuelRecord::~CDuelRecord()
{
    if (g_record == this) {
        g_record = outer_;
        SaveLinkImpl::Uninstall(*this, outer_);
        return;
    }
    // Ended before a record built later: that one now stands in front of this one's outer.
    for (CDuelRecord* inner = g_record; inner; inner = inner->outer_)
        if (inner->outer_ == this) {
            inner->outer_ = outer_;
            break;
        }
}

CDuelRecord* GetDuelRecord() { return g_record; }

void CDuelRecord::AppendCommand(const DuelLogEntry& entry) { commands_.push_back(entry); }

void CDuelRecord::Clear()
{
    commands_.clear();
    cursor_ = 0;
    stream_.BeginWrite();
}

int CDuelRecord::SerializeDeck(CByteStreamBuffer& stream, DeckList& deck)
{
    if (int r = SerializeDeckList(stream, deck.main, deck.mainCount, kDeckMainCapacity))
        return r;
    if (int r = SerializeDeckList(stream, deck.extra, deck.extraCount, kDeckExtraCapacity))
        return r;
    return SerializeDeckList(stream, deck.side, deck.sideCount, kDeckSideCapacity);
}

int CDuelRecord::SerializeCommands(CByteStreamBuffer& stream, std::vector<DuelLogEntry>& commands)
{
    auto n = static_cast<int32_t>(commands.size());
    XferI32(stream, n);
    if (n < 0 || !ListFits(stream, static_cast<uint64_t>(n), kCommandBytes))
        return kFileMalformed;
    if (!stream.IsWriting())
        commands.assign(static_cast<std::size_t>(n), DuelLogEntry{});
    for (DuelLogEntry& e : commands)
        stream.XferU16(e.code).XferU16(e.a).XferU16(e.b).XferU16(e.c);
    return 0;
}

int CDuelRecord::TransferReplay(ReplayContents& r)
{
    uint8_t magic[4];
    std::memcpy(magic, kReplayMagic, sizeof magic);
    stream_.XferBytes(magic, sizeof magic);
    if (std::memcmp(magic, kReplayMagic, sizeof magic) != 0)
        return kReplayBadMagic;
    SaveHooks::Identity identity = SaveHooks::GetIdentity();
    stream_.XferBytes(identity.data(), identity.size());
    XferI32(stream_, r.setup.recordVersion);
    if (r.setup.recordVersion > SaveHooks::EditionRecordVersion())
        return kReplayNewerVersion;
    if (r.setup.recordVersion > 1000)
        XferI32(stream_, r.setup.localSide);
    else
        r.setup.localSide = 0;
    // Any other local side would put both decks into one slot, and a read would leave the
    // other slot holding the last duel's deck.
    if (r.setup.localSide != 0 && r.setup.localSide != 1)
        return kFileMalformed;
    XferI32(stream_, r.setup.firstPlayer);
    stream_.XferU32(r.setup.duelSeed);
    for (int side = 0; side < 2; ++side)
        if (int bad = SerializeDeck(stream_, r.decks[SlotOfSide(side, r.setup.localSide)]))
            return bad;
    return SerializeCommands(stream_, r.commands);
}

int CDuelRecord::ReadWriteHeader()
{
    ReplayContents r{g_setup, {DeckSlot(0), DeckSlot(1)}, {}};
    if (stream_.IsWriting()) {
        r.commands = commands_;
        const int result = TransferReplay(r);
        // Writing clamps oversized deck counts, as the slots themselves would be.
        DeckSlot(0) = r.decks[0];
        DeckSlot(1) = r.decks[1];
        return result;
    }
    const int result = TransferReplay(r);
    if (result == kReplayNewerVersion)
        g_setup.recordVersion = r.setup.recordVersion;
    if (result != 0)
        return result;
    g_setup = r.setup;
    DeckSlot(0) = r.decks[0];
    DeckSlot(1) = r.decks[1];
    commands_ = std::move(r.commands);
    return 0;
}

int CDuelRecord::WriteReplay(const String& path)
{
    stream_.BeginWrite();
    if (ReadWriteHeader() != 0) {
        stream_.BeginWrite();
        return 1;
    }
    const int result = stream_.SaveFile(path);
    stream_.BeginWrite();
    return result;
}

int CDuelRecord::ReadReplay(const String& path)
{
    const int loaded = stream_.LoadFile(LoadPathOf(path));
    if (loaded != 0)
        return loaded;
    stream_.BeginRead();
    const int result = ReadWriteHeader();
    if (result == 0)
        Rewind();
    stream_.BeginWrite();
    return result;
}
