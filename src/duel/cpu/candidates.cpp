#include "duel/cpu/ai.h"
#include "duel/cpu/ai_state.h"
#include "duel/cpu/cpu_support.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/random.h"

using namespace CpuSupport;

namespace {

CardEntry EntryAt(int i) { return Duel().selection.candidates[i]; }
uint16_t IndexAt(int i) { return CardIndexOf(EntryAt(i)); }
int PrintedMax(uint16_t index) { return std::max(CardAttack(index), CardDefense(index)); }

// The candidates a ranking looks at: the first count entries, less those already marked.
struct Range {
    int count;
    bool Open(int i) const { return i < count && !Ai::CandidateTaken(i); }
    int Unmarked() const
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += Open(i);
        return n;
    }
    int NthUnmarked(int r) const
    {
        for (int i = 0; i < count; ++i)
            if (Open(i) && r-- == 0)
                return i;
        return -1;
    }
};

// The open entry with the best key (the first of equal keys), keys above floor only when
// above is set; -1 when none.
template <class Pred, class Key>
int BestEntry(const Range& range, Pred pred, Key key, bool lowest)
{
    int best = -1, bestKey = 0;
    for (int i = 0; i < range.count; ++i) {
        if (!range.Open(i) || !pred(IndexAt(i)))
            continue;
        const int k = key(IndexAt(i));
        if (best < 0 || (lowest ? k < bestKey : k > bestKey))
            best = i, bestKey = k;
    }
    return best;
}

int FirstWithId(const Range& range, int id)
{
    for (int i = 0; i < range.count; ++i)
        if (range.Open(i) && CardIdOfEntry(EntryAt(i)) == id)
            return i;
    return -1;
}

int ByPreferenceList(const Range& range)
{
    for (uint16_t id : Ai::AiPreferenceList) {
        const int i = FirstWithId(range, id);
        if (i >= 0)
            return i;
    }
    return -1;
}

int FirstPieceOf(std::initializer_list<int> ids)
{
    for (int id : ids) {
        const int i = Ai::FindCandidateId(id);
        if (i >= 0)
            return i;
    }
    return -1;
}

int OwnSearchPiece(int side)
{
    const int i = Ai::FindCandidateIdOfSide(side, 47);
    return i >= 0 ? i : Ai::FindCandidateIdOfSide(side, 573);
}

constexpr int kStepDone = -2; // a step's answer that is final even when it is -1
int Final(int i) { return i >= 0 ? i : kStepDone; }

// Step 2: while the side still holds card 20, the search cards go for the instant-win pieces.
int PiecesWhileHolding20(int side, int id)
{
    if (!Ai::HoldsCardId(side, 20))
        return -1;
    switch (id) {
    case 47:
    case 573:
    case 1147: return FirstPieceOf({16, 17, 18, 19, 20});
    case 1008:
    case 1095:
    case 1116:
    case 1159:
    case 1160: return OwnSearchPiece(side);
    case 1054:
    case 1123: {
        const int i = OwnSearchPiece(side);
        return i >= 0 ? i : Final(Ai::RandomCandidateExcept(20));
    }
    case 1081: {
        const int i = FirstPieceOf({17, 18, 19});
        return i >= 0 ? i : Final(Ai::RandomCandidateExcept(20));
    }
    default: return -1;
    }
}

} // namespace

namespace Ai {

int CandidateTaken(int i) { return SelectionTagAt(i) > 0 ? 1 : 0; }

int FindCandidateId(int cardId) { return FirstWithId(Range{SelectionCount()}, cardId); }

int FindCandidateIdOfSide(int side, int cardId)
{
    const Range range{SelectionCount()};
    for (int i = 0; i < range.count; ++i)
        if (range.Open(i) && CardIdOfEntry(EntryAt(i)) == cardId && OwnerOf(EntryAt(i)) == (side & 1))
            return i;
    return -1;
}

int RandomCandidateExcept(int cardId)
{
    const Range range{SelectionCount()};
    const uint16_t except = CardIndexFromId(static_cast<uint32_t>(cardId));
    int n = 0;
    for (int i = 0; i < range.count; ++i)
        n += range.Open(i) && IndexAt(i) != except;
    if (n == 0)
        return range.NthUnmarked(0);
    int r = Random::Below(n);
    for (int i = 0; i < range.count; ++i)
        if (range.Open(i) && IndexAt(i) != except && r-- == 0)
            return i;
    return -1;
}

int RankCandidates(int side, uint16_t cardIndex)
{
    DuelState& d = Duel();
    Range range{SelectionCount()};
    if (range.count == 0)
        return -1;
    const int id = IdOfIndex(cardIndex);
    const int piece = PiecesWhileHolding20(side, id);
    if (piece >= 0 || piece == kStepDone)
        return piece >= 0 ? piece : -1;

    switch (id) {
    case 1024: {
        // Only the leading run of entries already marked or owned by the opponent.
        int run = 0;
        while (run < range.count && (CandidateTaken(run) || OwnerOf(EntryAt(run)) != (side & 1)))
            ++run;
        if (run == 0)
            return -1;
        range.count = run;
        break;
    }
    case 1091:
        for (int i = range.count - 1; i >= 0; --i)
            if (range.Open(i) && IndexAt(i) == AiWork().rememberedCard)
                return i;
        [[fallthrough]];
    case 101:
    case 427: {
        const int i = ByPreferenceList(range);
        if (i >= 0)
            return i;
        break;
    }
    case 1116:
        if (d.CountFaceUpOnField(1151) == 0)
            for (int i = 0; i < range.count; ++i)
                if (range.Open(i) && IndexAt(i) == cardIndex)
                    return i;
        break;
    case 1514:
    case 1515:
    case 1516:
    case 1517:
    case 1518:
    case 1519:
    case 1532:
        return BestEntry(
            range, [](uint16_t) { return true; }, PrintedMax, true);
    default: break;
    }

    if (id != 1095 && id != 1160) {
        int oA = 0, oD = 0;
        for (int z = 0; z < kPileSpell; ++z) {
            if (!Occupied(d.Slot(side ^ 1, z)))
                continue;
            oA = std::max(oA, d.ZoneAttack(side ^ 1, z));
            oD = std::max(oD, d.ZoneDefense(side ^ 1, z));
        }
        const int i = BestEntry(
            range,
            [&](uint16_t index) {
                return CardAttack(index) >= oA || CardAttack(index) > oD || CardDefense(index) >= oA;
            },
            PrintedMax, false);
        if (i >= 0)
            return i;
    }

    const int strongest = BestEntry(
        range, [](uint16_t index) { return CardAttack(index) > 0; }, [](uint16_t index) { return CardAttack(index); },
        false);
    if (strongest >= 0)
        return strongest;

    // With every entry marked (more cards asked for than there are) the draw is still made, so
    // the duel's numbers stay in step, but without dividing by a count of zero.
    const int unmarked = range.Unmarked();
    const int r = Random::Below(unmarked);
    return unmarked > 0 ? range.NthUnmarked(r) : -1;
}

int PickCandidate(int side, uint16_t cardIndex, int argument)
{
    if (CollectEffectCandidates(side, CardIdFromIndex(cardIndex), argument) == 0)
        return -1;
    const int i = RankCandidates(side, cardIndex);
    if (i >= 0)
        SetSelectionCursor(i);
    return i;
}

int PickCandidates(int side, uint16_t cardIndex, int argument, int n)
{
    int marked = 0;
    if (CollectEffectCandidates(side, CardIdFromIndex(cardIndex), argument) > 0) {
        while (marked < n) {
            const int i = RankCandidates(side, cardIndex);
            if (i < 0)
                break;
            SelectionSetTag(i, ++marked);
            SetSelectionCursor(i);
        }
    }
    Duel().popupAnswer = static_cast<uint16_t>(marked);
    return marked;
}

} // namespace Ai
