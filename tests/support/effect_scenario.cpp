#include "support/effect_scenario.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sstream>

#include "duel/rules/chain/chain.h"
#include "duel/rules/chain/response_windows.h"
#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/duel_help.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/executor_support.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/summon/pending_move.h"
#include "support/duel_checks.h"

namespace TestSupport {

// ---------------------------------------------------------------- the set-up as a builder

ScenarioSetup& ScenarioSetup::Monster(uint16_t id, const MonsterSpec& spec)
{
    cards.push_back({id, ScenarioCard::Kind::Monster, spec, 0});
    return *this;
}

ScenarioSetup& ScenarioSetup::Spell(uint16_t id, int magicKind)
{
    cards.push_back({id, ScenarioCard::Kind::Spell, {}, magicKind});
    return *this;
}

ScenarioSetup& ScenarioSetup::Trap(uint16_t id, int magicKind)
{
    cards.push_back({id, ScenarioCard::Kind::Trap, {}, magicKind});
    return *this;
}

ScenarioSetup& ScenarioSetup::Put(const ScenarioPlace& place)
{
    placed.push_back(place);
    return *this;
}

ScenarioSetup& ScenarioSetup::Modifier(const ScenarioModifier& modifier)
{
    modifiers.push_back(modifier);
    return *this;
}

ScenarioSetup& ScenarioSetup::Life(int side, int points)
{
    lifePoints[side & 1] = points;
    return *this;
}

ScenarioSetup& ScenarioSetup::Turn(int side, int turnPhase)
{
    turnPlayer = side & 1;
    phase = turnPhase;
    return *this;
}

ScenarioSetup& ScenarioSetup::Terrain(int fieldCode)
{
    terrain = fieldCode;
    return *this;
}

ScenarioSetup& ScenarioSetup::Option(const ScenarioOption& option)
{
    options.push_back(option);
    return *this;
}

ScenarioSetup& ScenarioSetup::Below(const ScenarioLink& link)
{
    below = link;
    return *this;
}

ScenarioSetup& ScenarioSetup::Computer(int side)
{
    players[side & 1] = Player::Computer;
    return *this;
}

ScenarioSetup& ScenarioSetup::Human(const HumanScript& script)
{
    human = script;
    return *this;
}

// ---------------------------------------------------------------- the field diff

namespace {

struct Range {
    std::string name;
    size_t offset;
    size_t size;
};

#define DUEL_FIELD(f)                                                                                                  \
    Range { #f, offsetof(DuelState, f), sizeof(DuelState::f) }
#define PLAYER_FIELD(f)                                                                                                \
    Range { #f, offsetof(DuelPlayerState, f), sizeof(DuelPlayerState::f) }

// The named parts of a duel; arrays of records one entry each, the other blocks whole.
std::vector<Range> DuelRanges()
{
    std::vector<Range> out = {
        DUEL_FIELD(mode),
        DUEL_FIELD(turnState),
        DUEL_FIELD(engineState),
        DUEL_FIELD(phase),
        DUEL_FIELD(phaseCounters),
        DUEL_FIELD(duelFlags),
        DUEL_FIELD(leavingZoneMask),
        DUEL_FIELD(fieldTerrain),
        DUEL_FIELD(turnCounter),
        DUEL_FIELD(faceUpSerial),
        DUEL_FIELD(battleFlags),
        DUEL_FIELD(popupAnswer),
        DUEL_FIELD(phaseScanWord),
        DUEL_FIELD(rng),
        DUEL_FIELD(battleRecords),
        DUEL_FIELD(commandQueue),
        DUEL_FIELD(currentCommand),
        DUEL_FIELD(presentationProgress),
        DUEL_FIELD(actionWord),
        DUEL_FIELD(battleSubStep),
        DUEL_FIELD(refusedCommands),
        DUEL_FIELD(moveScratch),
        DUEL_FIELD(net),
        DUEL_FIELD(selection),
        DUEL_FIELD(hover),
        DUEL_FIELD(hoverOverride),
        DUEL_FIELD(hoverSnapshot),
        DUEL_FIELD(pointerInputFlags),
        DUEL_FIELD(pointerHeldFlags),
        DUEL_FIELD(pointerActivity),
        DUEL_FIELD(hoveredCard),
        DUEL_FIELD(hoverFromSprite),
        DUEL_FIELD(action),
        DUEL_FIELD(choice),
        DUEL_FIELD(damageRecords),
        DUEL_FIELD(triggerCount),
        DUEL_FIELD(chainCount),
        DUEL_FIELD(chainBuildState),
        DUEL_FIELD(chainResolveState),
        DUEL_FIELD(chainLastCount),
        DUEL_FIELD(refusedLinks),
        DUEL_FIELD(resolveWork),
        DUEL_FIELD(prepareWork),
        DUEL_FIELD(selectWork),
        DUEL_FIELD(responseOptionHeader),
        DUEL_FIELD(resolveScratch),
        DUEL_FIELD(responseState),
        DUEL_FIELD(responseOptionKind),
        DUEL_FIELD(responseOptionValue),
        DUEL_FIELD(flippedTarget),
        DUEL_FIELD(attackSnapshotCounts),
        DUEL_FIELD(attackSnapshotAttacker),
        DUEL_FIELD(attackSnapshotTarget),
        DUEL_FIELD(remoteWindowState),
        DUEL_FIELD(windowContext),
        DUEL_FIELD(remoteResponse),
        DUEL_FIELD(peerContext),
        DUEL_FIELD(pendingMove),
        DUEL_FIELD(executorTries),
        DUEL_FIELD(remoteLinks),
        DUEL_FIELD(remoteLinkCount),
        DUEL_FIELD(remotePrepareStep),
        DUEL_FIELD(remoteSelectStep),
        DUEL_FIELD(remoteResolveStep),
        DUEL_FIELD(fusion),
    };
    for (int i = 0; i < kTriggerQueueCapacity; ++i)
        out.push_back({"triggerQueue[" + std::to_string(i) + "]",
                       offsetof(DuelState, triggerQueue) + i * sizeof(ChainLink), sizeof(ChainLink)});
    for (int i = 0; i < kChainCapacity; ++i)
        out.push_back({"chain[" + std::to_string(i) + "]", offsetof(DuelState, chain) + i * sizeof(ChainLink),
                       sizeof(ChainLink)});
    const Range player[] = {
        PLAYER_FIELD(lifePoints),    PLAYER_FIELD(nextUidSerial),  PLAYER_FIELD(handCount),
        PLAYER_FIELD(deckCount),     PLAYER_FIELD(graveyardCount), PLAYER_FIELD(extraCount),
        PLAYER_FIELD(banishedCount), PLAYER_FIELD(resultFlags),    PLAYER_FIELD(attackReadyMask),
        PLAYER_FIELD(attackedMask),  PLAYER_FIELD(hand),           PLAYER_FIELD(deck),
        PLAYER_FIELD(extra),         PLAYER_FIELD(graveyard),      PLAYER_FIELD(banished),
        PLAYER_FIELD(banishedInfo),
    };
    for (int side = 0; side < 2; ++side) {
        const size_t base = offsetof(DuelState, players) + side * sizeof(DuelPlayerState);
        const std::string prefix = "players[" + std::to_string(side) + "].";
        for (const Range& r : player)
            out.push_back({prefix + r.name, base + r.offset, r.size});
        for (int z = 0; z < kSlotCount; ++z)
            out.push_back({prefix + "slots[" + std::to_string(z) + "]",
                           base + offsetof(DuelPlayerState, slots) + z * sizeof(FieldSlot), sizeof(FieldSlot)});
    }
    return out;
}

#undef DUEL_FIELD
#undef PLAYER_FIELD

} // namespace

std::vector<std::string> DuelStateDiff(const DuelState& before, const DuelState& after)
{
    static const std::vector<Range> ranges = [] {
        std::vector<Range> r = DuelRanges();
        std::sort(r.begin(), r.end(), [](const Range& a, const Range& b) { return a.offset < b.offset; });
        return r;
    }();
    const auto* a = reinterpret_cast<const unsigned char*>(&before);
    const auto* b = reinterpret_cast<const unsigned char*>(&after);
    std::vector<std::string> out;
    size_t covered = 0;
    // Bytes no range names (the reserved words) still count, as their offsets.
    auto gap = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (a[i] != b[i]) {
                out.push_back("bytes " + std::to_string(from) + "-" + std::to_string(to - 1));
                return;
            }
    };
    for (const Range& r : ranges) {
        gap(covered, r.offset);
        if (std::memcmp(a + r.offset, b + r.offset, r.size) != 0)
            out.push_back(r.name);
        covered = std::max(covered, r.offset + r.size);
    }
    gap(covered, sizeof(DuelState));
    return out;
}

// ---------------------------------------------------------------- the status boxes

namespace {

constexpr int kFirstStatusBox = kPopupDiscard;
constexpr int kLastStatusBox = 9;

StatusBoxStep g_boxSteps[kLastStatusBox - kFirstStatusBox + 1] = {Choice::DiscardStep, nullptr};

StatusBoxStep BoxStep(int kind)
{
    return kind >= kFirstStatusBox && kind <= kLastStatusBox ? g_boxSteps[kind - kFirstStatusBox] : nullptr;
}

} // namespace

void SetStatusBoxStep(int popupKind, StatusBoxStep step)
{
    if (popupKind >= kFirstStatusBox && popupKind <= kLastStatusBox)
        g_boxSteps[popupKind - kFirstStatusBox] = step;
}

uint16_t EffectScenario::ScreenAnswers::Answer(int kind, int value)
{
    said.push_back(DuelScreen::Pending().text);
    // The script's answer is taken either way, so that a script counts the popups as the duel
    // asks them; a box has no use for it.
    const uint16_t answer = script_.Answer(kind, value);
    if (!BoxStep(kind))
        return answer;
    open = kind;
    shown.push_back(kind);
    return 0;
}

std::vector<int> EffectScenario::ScreenAnswers::Picks(int kind, int candidateCount)
{
    std::vector<int> picks = script_.Picks(kind, candidateCount);
    if (picks.empty() && candidateCount > 0 && !SelectionKind::IsViewOnly(kind))
        unpickedList = kind;
    return picks;
}

// The box closes with the answer 0 once its step is done, in the frame after the last pick.
bool EffectScenario::ScreenAnswers::Step()
{
    if (unpickedList != 0)
        return true;
    if (open == 0)
        return false;
    if (BoxStep(open)() == 1) {
        open = 0;
        Duel().popupAnswer = 0;
    }
    return true;
}

// ---------------------------------------------------------------- the scenario

EffectScenario::EffectScenario(std::span<const CardEffectRecord> table, const ScenarioSetup& setup)
    : runner_(setup.holdFrames), answers_(setup.human.popupAnswers, setup.human.picks), pointer_(setup.human.pointer),
      discardPointer_(setup.human.discard), before_(std::make_unique<DuelState>())
{
    CardEffect::SetTable(table);
    runner_.Screen().SetAnswerSource(&boxes_);
    LayOut(setup);
    // An activation on the chain has marked its zone as a logged change: part of the board the
    // scenario starts from, not of what it runs.
    if (setup.below && setup.below->activated) {
        Drain();
        runner_.Record().commands.clear();
        runner_.Record().cursor = 0;
    }
    DecksFromBoard(Duel(), save_.decks[0], save_.decks[1]);
    Seed(setup.seed);
    HookRecord::Clear();
    *before_ = Duel();
}

void EffectScenario::Seed(uint32_t seed)
{
    // The opening shuffles run on a duel of their own, decks of the smallest size a duel
    // deck has, so that the scenario's board stays as laid out.
    constexpr int kOpeningDeck = 40;
    auto opening = std::make_unique<DuelState>();
    opening->rng.Seed(seed);
    const int first = FirstPlayer(Duel());
    for (int side : {first, first ^ 1}) {
        opening->Player(side).deckCount = kOpeningDeck;
        opening->ShuffleDeck(side, 8);
    }
    Duel().rng = opening->rng;
}

EffectScenario::~EffectScenario()
{
    runner_.Screen().SetAnswerSource(nullptr);
    CardEffect::SetTable({});
}

void EffectScenario::LayOut(const ScenarioSetup& setup)
{
    for (const ScenarioCard& c : setup.cards) {
        switch (c.kind) {
        case ScenarioCard::Kind::Monster: cards_.Monster(c.id, c.monster); break;
        case ScenarioCard::Kind::Spell: cards_.Spell(c.id, c.magicKind); break;
        case ScenarioCard::Kind::Trap: cards_.Trap(c.id, c.magicKind); break;
        }
    }
    DuelState& d = Duel();
    d.ClearRecords();
    DuelScreen::ClearPending();
    DuelHelp::SetTopic(DuelHelp::kNoTopic);
    d.faceUpSerial = 1;
    uint16_t mode = static_cast<uint16_t>(setup.localSide & 1);
    for (int side = 0; side < 2; ++side) {
        d.Player(side).lifePoints = static_cast<uint16_t>(setup.lifePoints[side]);
        if (setup.players[side] == Player::Computer)
            mode |= static_cast<uint16_t>(1u << (1 + side));
    }
    d.mode = mode;
    d.turnState = static_cast<uint16_t>((setup.turnPlayer & 1) | (setup.phase & 7) << 1);
    d.fieldTerrain = static_cast<uint16_t>(setup.terrain & 0xF);

    Board board(d);
    int serials[2] = {0, 0};
    for (const ScenarioPlace& p : setup.placed) {
        const uint16_t index = cards_.IndexOf(p.id);
        if (index == 0) {
            ADD_FAILURE() << "card " << p.id << " is placed but the set-up does not name it";
            continue;
        }
        CardEntry e = 0;
        if (p.place <= kPileMonster + 4)
            e = board.Monster(p.side, p.place, index, p.faceUp, p.defence);
        else if (p.place <= kPileField)
            e = board.SpellTrap(p.side, p.place, index, p.faceUp);
        else
            e = board.ToPile(p.side, p.place, index, p.owner);
        // A card banished face down says so in its pile's info word.
        if (p.place == kPileBanished && !p.faceUp && e != 0) {
            const DuelPlayerState& owner = d.Player(p.owner < 0 ? p.side : p.owner);
            d.Player(p.owner < 0 ? p.side : p.owner).banishedInfo[owner.banishedCount - 1] = kBanishedFaceDown;
        }
        if (p.place <= kPileField) {
            FieldSlot& s = d.Slot(p.side, p.place);
            s.state = static_cast<uint16_t>((s.state & ~0x3Cu) | (p.counters & 0xF) << 2 | p.state);
            s.flags |= p.flags;
        }
        int& serial = serials[OwnerOf(e)];
        serial = std::max(serial, static_cast<int>(e >> 24 & 0x7F));
    }
    // Cards the duel creates later take serials after the placed ones.
    for (int side = 0; side < 2; ++side)
        d.Player(side).nextUidSerial = static_cast<uint16_t>(serials[side] + 1);
    for (const ScenarioModifier& m : setup.modifiers)
        board.Link(m.side, m.zone, m.sourceSide, m.sourceZone, m.kind, m.value);

    // The options stay pending as a batch leaves them: each one raised outside a batch would
    // replace the list.
    if (!setup.options.empty()) {
        Response::BeginBatch();
        for (const ScenarioOption& o : setup.options)
            Response::AddOption(o.side, o.kind, o.value);
        Response::EndBatch();
    }
    if (setup.below) {
        const ScenarioLink& l = *setup.below;
        const CardEntry e = At(l.side, l.place);
        uint32_t ref = CardIndexOf(e) | static_cast<uint32_t>(l.place) << 16 | static_cast<uint32_t>(l.side & 1) << 31;
        ref |= 1u << (l.place <= kPileField ? kRefOnField : kRefOffField);
        if (l.activated && l.place <= kPileField)
            ref = ZoneActivationRef(CardIndexOf(e), l.place, l.side, l.place < kPileSpell);
        if (Chain::Push(1, ref, CardUidOf(e), l.argument) == 1)
            below_ = d.chain[d.chainCount - 1];
        else
            ADD_FAILURE() << "the link below could not be pushed";
    }
}

CardEntry EffectScenario::At(int side, int place, int index)
{
    DuelState& d = Duel();
    if (place <= kPileField)
        return d.Slot(side, place).card;
    PileRef p = d.Pile(side, place);
    return index < *p.count ? p.entries[index] : 0;
}

PointerFrame EffectScenario::PointerAt(int step) const
{
    if (discardPointer_ && boxes_.open == kPopupDiscard)
        return *discardPointer_;
    return pointer_.empty() ? PointerFrame{}
                            : pointer_[std::min<size_t>(static_cast<size_t>(step), pointer_.size() - 1)];
}

void EffectScenario::ApplyPointer(int step)
{
    DuelState& d = Duel();
    const PointerFrame f = PointerAt(step);
    d.hover = {f.side, f.pile, f.index};
    d.hoverFromSprite = 1;
    d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(f.side, f.pile, f.index) & 0xFFF);
    d.pointerInputFlags = (f.confirm ? kInputEnter : 0) | (f.cancel ? kInputClickOnNothing : 0);
}

bool EffectScenario::Drain()
{
    DuelState& d = Duel();
    while (d.commandQueue.count != 0 || DuelProgress::Busy(d))
        if (runner_.RunToIdle() < 0)
            return false;
    return true;
}

// The rules of one engine tick in its order: a status box still shown holds everything, a
// requested popup opens (the headless screen answers it from the script), a pending choice, a
// pending move, an action, the chain.
int EffectScenario::Tick()
{
    ApplyPointer(steps_++);
    return boxes_.Step() || DuelScreen::CreatePendingPopup() || Choice::Run() || DuelEvent::Run() ||
           DuelAction::Run() || Chain::Step();
}

ScenarioResult EffectScenario::Finish(ScenarioResult result, bool settled)
{
    const DuelState& d = Duel();
    result.settled = settled;
    result.steps = steps_;
    result.commands = runner_.Record().commands;
    result.digest = BoardDigest(d);
    result.changed = DuelStateDiff(*before_, d);
    if (!settled) {
        std::ostringstream out;
        out << "stopped after " << steps_ << " rules steps\n"
            << std::hex << "chain " << d.chainCount << " queue " << d.triggerCount << " build " << d.chainBuildState
            << " resolve " << d.chainResolveState << " resolve work " << d.resolveWork << " prepare work "
            << d.prepareWork << " select work " << d.selectWork << " response " << d.responseState << " status box "
            << boxes_.open << " list waiting for a pick " << boxes_.unpickedList << " choice " << d.choice.control
            << " move " << d.pendingMove.state << " action " << d.action.word << " commands " << std::dec
            << result.commands.size() << " last";
        const size_t n = result.commands.size();
        for (size_t i = n > 8 ? n - 8 : 0; i < n; ++i) {
            const DuelLogEntry& e = result.commands[i];
            out << " {" << CommandNumber(e.code) << ((e.code & kCommandPlayer1) ? "/p1" : "") << std::hex << ", " << e.a
                << ", " << e.b << ", " << e.c << std::dec << "}";
        }
        out << '\n' << result.digest;
        result.dump = out.str();
    }
    return result;
}

ScenarioResult EffectScenario::Activate(const ScenarioTarget& card, int stepCap)
{
    DuelState& d = Duel();
    ScenarioResult result;
    ChainLink link{};
    const bool pile = card.place == kPileDeck || card.place == kPileGraveyard;
    if (pile)
        result.legal = DuelAct::FindPileActivation(card.side, card.place) != 0; // the menu's own test
    else
        result.legal = (card.place == kPileHand ? d.CanActivateHandCard(link, card.side, card.index)
                                                : d.CanActivateFieldCard(link, card.side, card.side, card.place)) != 0;
    if (!result.legal)
        return Finish(result, true);

    // The block as the human's confirmed pick (or the computer's post) locks the action.
    ActionBlock& b = d.action;
    // The block names a place as the pointer does: a pile code with an index in it.
    int pileCode = kPileField, index = 0;
    if (card.place == kPileHand || pile)
        pileCode = card.place, index = card.index;
    else if (card.place < kPileSpell)
        pileCode = kPileMonster, index = card.place;
    else if (card.place < kPileField)
        pileCode = kPileSpell, index = card.place - kPileSpell;
    const CardEntry e = At(card.side, card.place, card.index);
    b.word = static_cast<uint16_t>(kActionPerforming | kActionToRun | kActionActivate << kActionKindShift);
    b.step = 0;
    b.location = static_cast<uint16_t>(((pileCode & 0x1F) << 1 | (card.side & 1)) << 8);
    b.index = static_cast<uint8_t>(index);
    b.card = CardIndexOf(e);
    DuelAction::SetUid(CardUidOf(e));

    while (steps_ < stepCap) {
        if (!Drain())
            return Finish(result, false);
        if (!Tick())
            return Finish(result, Drain());
    }
    return Finish(result, false);
}

bool EffectScenario::RunStarted()
{
    ApplyPointer(steps_);
    return boxes_.Step() || DuelScreen::CreatePendingPopup() || Choice::Run() || DuelEvent::Run();
}

bool EffectScenario::Settle(int stepCap)
{
    // The last call may have started something too (a summon at the final step).
    while (steps_ < stepCap) {
        if (!Drain())
            return false;
        if (!RunStarted())
            return true;
        ++steps_;
    }
    return false;
}

ScenarioResult EffectScenario::Call(Handler handler, const ScenarioTarget& card, int stepCap)
{
    DuelState& d = Duel();
    ScenarioResult result;
    result.legal = true;
    const CardEntry e = At(card.side, card.place, card.index);
    ChainLink link{};
    link.word[0] = CardIndexOf(e);
    link.word[1] = static_cast<uint16_t>((card.side & 1) | (card.place & 0x1F) << 1);
    link.SetOptionKind(card.optionKind);
    link.SetSourceKind(card.sourceKind);
    link.word[2] = static_cast<uint16_t>(CardUidOf(e) << 5);
    link.SetArgument(card.argument);
    if (card.fill)
        card.fill(link);
    ChainLink* below = below_ ? &*below_ : nullptr;
    d.resolveWork = 0x80;
    d.prepareWork = 0;
    d.selectWork = 0;

    while (steps_ < stepCap) {
        if (!Drain())
            return Finish(result, false);
        // What the handler started (a summon, a choice, a popup) runs before its next call.
        if (RunStarted()) {
            ++steps_;
            continue;
        }
        ++steps_;
        int r = 0;
        switch (handler) {
        case Handler::Resolve:
            r = CardEffect::RunResolve(link, below);
            result.link = link;
            d.resolveWork = static_cast<uint16_t>((d.resolveWork & 0xFF00) | (r & 0xFF));
            r &= 0xFF;
            result.handlerResults.push_back(r);
            if (r == 0)
                return Finish(result, Settle(stepCap));
            break;
        case Handler::Prepare:
        case Handler::Select:
            r = handler == Handler::Prepare ? CardEffect::RunPreparation(link, below)
                                            : CardEffect::RunSelection(link, below);
            result.link = link;
            result.handlerResults.push_back(r);
            if (r != 0)
                return Finish(result, Drain());
            break;
        }
    }
    return Finish(result, false);
}

ScenarioResult EffectScenario::Run(const std::function<int()>& step, int stepCap)
{
    ScenarioResult result;
    result.legal = true;
    bool stepDone = false;
    while (steps_ < stepCap) {
        if (!Drain())
            return Finish(result, false);
        if (Tick())
            continue;
        if (stepDone)
            return Finish(result, true);
        const int r = step();
        result.handlerResults.push_back(r);
        stepDone = r != 0;
    }
    return Finish(result, false);
}

::testing::AssertionResult EffectScenario::BoardIsSound() const
{
    const ::testing::AssertionResult invariants = DuelInvariantsHold(Duel(), save_.version);
    if (!invariants)
        return invariants;
    return CardsConserved(Duel(), save_.decks[0], save_.decks[1]);
}

} // namespace TestSupport
