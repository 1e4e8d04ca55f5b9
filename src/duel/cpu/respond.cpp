#include "duel/cpu/respond.h"

#include "duel/cpu/cpu_support.h"
#include "duel/cpu/turn.h"
#include "duel/rules/chain/chain.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/state/card_db.h"

using namespace CpuSupport;

namespace {

// The link the walker tests a copy with: the card, its place (bit 0 side, bits 1-5 PileCode)
// and its CardUid in bits 5-12 of word 2; the legality test adds the option it answers.
ChainLink CandidateLink(uint16_t card, int side, int pile, CardEntry copy)
{
    ChainLink link{};
    link.word[0] = card;
    link.word[1] = static_cast<uint16_t>((pile & 0x1F) << 1 | (side & 1));
    link.word[2] = static_cast<uint16_t>(CardUidOf(copy) << 5);
    return link;
}

// Whether the side already has a link of the card on the chain.
bool OnChain(int side, uint16_t card)
{
    for (int i = 0; i < Chain::LinkCount(); ++i) {
        const ChainLink& l = Chain::LinkAt(i);
        if (l.Side() == (side & 1) && (l.Card() & 0xFFF) == card)
            return true;
    }
    return false;
}

} // namespace

namespace Ai {

int TryRespondListed(int side, const AiPriorityRow& row, const ChainLink* answered)
{
    DuelState& d = Duel();
    const uint16_t c = CardIndexFromId(row.cardId);
    if (c == 0 || d.IsSilenced(side, kPileSpell, c) || OnChain(side, c))
        return 0;
    // The rules take the answered link as a plain pointer; they only read it.
    ChainLink answeredCopy = answered ? *answered : ChainLink{};
    ChainLink* below = answered ? &answeredCopy : nullptr;
    if (IsMonsterCard(c)) {
        for (int z = 0; z < kPileSpell; ++z) {
            const FieldSlot& s = d.Slot(side, z);
            if (!Occupied(s) || !FaceUp(s) || CardIndexOf(s.card) != c)
                continue;
            ChainLink link = CandidateLink(c, side, z, s.card);
            if (d.CanActivateFromSlot(link, below) && row.rule(link, below, 0)) {
                Ai::PostZoneAction(Ai::kPostActivate, c, side, z, CardUidOf(s.card), Ai::PostRun::kLeave);
                return 1;
            }
        }
        return 0;
    }
    for (int z = kPileSpell; z <= kPileField; ++z) {
        const FieldSlot& s = d.Slot(side, z);
        if (!Occupied(s) || CardIndexOf(s.card) != c)
            continue;
        ChainLink link = CandidateLink(c, side, z, s.card);
        const int legal = FaceUp(s) ? d.CanActivateFromSlot(link, below) : d.CanActivateSetOrHandCard(link, below);
        if (legal && row.rule(link, below, 0)) {
            Ai::PostZoneAction(Ai::kPostActivate, c, side, z, CardUidOf(s.card), Ai::PostRun::kLeave);
            return 1;
        }
    }
    const int i = d.FindHandCardId(side, static_cast<int>(row.cardId));
    if (i < 0 || i >= HandCount(side))
        return 0;
    const CardEntry copy = HandAt(side, i);
    ChainLink link = CandidateLink(c, side, kPileHand, copy);
    if (!d.CanActivateSetOrHandCard(link, below) || !row.rule(link, below, 1))
        return 0;
    Ai::PostAction(Ai::kPostActivate, c, side, kPileHand, i, CardUidOf(copy), Ai::PostRun::kLeave);
    return 1;
}

template <size_t N>
int WalkTable(int side, const std::array<AiPriorityRow, N>& table, const ChainLink* answered)
{
    for (const AiPriorityRow& row : table)
        if (TryRespondListed(side, row, answered))
            return 1;
    return 0;
}

int AnswerOpenWindow(int side) { return WalkTable(side, AiResponseTable, nullptr); }

int AnswerChainLink(int side, const ChainLink& link)
{
    const uint16_t card = link.Card() & 0xFFF;
    const int activator = (link.word[1] ^ link.word[1] >> 14) & 1;
    if (activator == (side & 1) && !IsMonsterCard(card) && CardIdFromIndex(card) != 1424)
        return 0;
    return WalkTable(side, AiChainTable, &link) || WalkTable(side, AiResponseTable, &link) ? 1 : 0;
}

} // namespace Ai
