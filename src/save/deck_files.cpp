#include "save/deck_list.h"
#include "save/duel_record.h"
#include "save/save_hooks.h"
#include "save/startup_files.h"

#include "duel/rules/state/rules_utils.h"

namespace {

// Kind 1: the opponent may not use cards the strict copy limits forbid.
void DropForbiddenCards(DeckList& deck)
{
    auto allowed = [](uint16_t c) { return MaxCopiesInDeck(c) != 0; };
    FilterDeckEntries(deck.main, deck.mainCount, kDeckMainCapacity, allowed);
    FilterDeckEntries(deck.extra, deck.extraCount, kDeckExtraCapacity, allowed);
}

int DeckCountsUsable(const DeckList& d)
{
    return d.mainCount >= 40 && d.mainCount <= 80 && d.sideCount <= 15 && d.extraCount <= 15;
}

// A load error that says nothing about the file's contents (out of memory, a failed close...):
// the file may be fine, so it is neither replaced nor kept aside.
bool IsTransientLoadError(int result) { return result != 0 && result != 1 && result != kFileMalformed; }

} // namespace

// The identity field, then the deck lists, in the stream's mode.
int CDuelRecord::TransferDeckFile(DeckList& deck)
{
    SaveHooks::Identity identity = SaveHooks::GetIdentity();
    stream_.XferBytes(identity.data(), identity.size());
    if (!stream_.IsWriting() && stream_.ReadPastEnd())
        return kFileMalformed;
    return SerializeDeck(stream_, deck);
}

int CDuelRecord::WriteFile(int kind, const String& path)
{
    stream_.BeginWrite();
    if (kind == kDeckFileOwn || kind == kDeckFileOpponent)
        TransferDeckFile(DeckSlot(kind));
    const int result = stream_.SaveFile(path);
    stream_.BeginWrite();
    return result;
}

int CDuelRecord::ReadFile(int kind, const String& path)
{
    const int loaded = stream_.LoadFile(LoadPathOf(path));
    if (loaded != 0)
        return loaded;
    int result = 0;
    if (kind == kDeckFileOwn || kind == kDeckFileOpponent) {
        stream_.BeginRead();
        DeckList deck = DeckSlot(kind);
        result = TransferDeckFile(deck);
        if (result == 0) {
            DeckSlot(kind) = deck;
            if (kind == kDeckFileOwn)
                result = RebuildDeckMarks() ? kDeckBreaksRules : 0;
            else
                DropForbiddenCards(DeckSlot(kind));
        }
    }
    stream_.BeginWrite();
    return result;
}

int CDuelRecord::LoadDeckChecked(const String& path)
{
    const int result = ReadFile(kDeckFileOwn, path);
    if (result == 0)
        return DeckCountsUsable(DeckSlot(0)) ? 0 : kDeckBreaksRules;
    if (result == kDeckBreaksRules)
        return result;
    if (IsTransientLoadError(result)) {
        ReportFile(path, "the deck cannot be read; left as it is");
        return result;
    }
    // A file that exists but did not open, or a folder under the name, may still hold the
    // player's deck: the starter deck is used for now and nothing is written over it.
    const FileCondition condition = result == kFileMalformed ? FileCondition::Readable : ProbeFile(path);
    ResetDeckToStarter();
    RebuildDeckMarks();
    if (condition == FileCondition::Unreadable || condition == FileCondition::Folder) {
        ReportFile(path, LeftAloneReason(condition));
        return 0;
    }
    ReplaceDeckFile(path, "the deck is damaged");
    return 0;
}

std::vector<uint8_t> CDuelRecord::OwnDeckFileBytes()
{
    stream_.BeginWrite();
    TransferDeckFile(DeckSlot(0));
    std::vector<uint8_t> bytes = stream_.Bytes();
    stream_.BeginWrite();
    return bytes;
}

bool CDuelRecord::ReplaceDeckFile(const String& path, const char* why)
{
    // Copies of the player's own decks are never pushed out to make room: only copies of the
    // deck about to be written (the starter deck), which can be had again at any time.
    const std::vector<uint8_t> replacement = OwnDeckFileBytes();
    String keptAs;
    if (!KeepAsBadCopy(path, &keptAs, [&replacement](const String& copy) { return FileHolds(copy, replacement); })) {
        ReportFile(path, String(why) + " and cannot be moved aside; left as it is");
        return false;
    }
    const int written = WriteFile(kDeckFileOwn, path);
    if (written != 0) {
        // Nothing replaced it, so nothing is moved aside either.
        RestoreBadCopy(path, keptAs);
        ReportFile(path, String(why) + "; the starter deck is " + WriteFailureReason(written));
        return false;
    }
    if (!keptAs.empty())
        ReportFile(path, String(why) + "; replaced by the starter deck, the old one kept as " + keptAs);
    return true;
}

// Reads the deck part of a trunk file into deck: a load error, 0 (hasDeck false when the
// file is no longer than its save part), or kFileMalformed.
int CDuelRecord::ReadTrunkDeckPart(const String& path, DeckList& deck, bool& hasDeck)
{
    hasDeck = false;
    const int loaded = stream_.LoadFile(LoadPathOf(path));
    if (loaded != 0)
        return loaded;
    int result = 0;
    stream_.BeginRead();
    if (stream_.Bytes().size() > kTrunkSaveSize) {
        uint8_t scratch;
        for (uint32_t i = 0; i < kTrunkSaveSize; ++i)
            stream_.XferU8(scratch);
        hasDeck = true;
        result = TransferDeckFile(deck);
    }
    stream_.BeginWrite();
    return result;
}

int CDuelRecord::LoadTrunkDeck(const String& path)
{
    DeckList deck = DeckSlot(0);
    bool hasDeck = false;
    const int result = ReadTrunkDeckPart(path, deck, hasDeck);
    if (result != 0)
        return result;
    DeckList& own = DeckSlot(0);
    if (!hasDeck) {
        own.mainCount = own.sideCount = own.extraCount = 0;
        return 0;
    }
    own = deck;
    return RebuildDeckMarks() ? kDeckBreaksRules : 0;
}

int CDuelRecord::LoadTrunk(const String& folder)
{
    const String path = folder + "/trunk.vdt";
    // A malformed deck part is found before the collection is replaced, so that such a
    // trunk changes nothing at all.
    DeckList scratch = DeckSlot(0);
    bool hasDeck = false;
    if (ReadTrunkDeckPart(path, scratch, hasDeck) == kFileMalformed)
        return kFileMalformed;
    if (saveData_.LoadForeign(path) != 0)
        return 1;
    trunkFolder_ = folder;
    return LoadTrunkDeck(path);
}
