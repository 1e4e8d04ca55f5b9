#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/links/battle_link.h"
#include "duel/rules/links/duel_links.h"
#include "duel/rules/log/headless_screen.h"

// Stand-ins for the subsystems around command playback, each installed for one scope.
namespace TestSupport {

// Popup answers and selection picks given in order (then 0 and no pick), with every question
// asked kept.
class ScriptedPopupAnswers final : public IPopupAnswerSource {
public:
    explicit ScriptedPopupAnswers(std::vector<uint16_t> answers = {}, std::vector<std::vector<int>> picks = {})
        : answers_(answers.begin(), answers.end()), picks_(picks.begin(), picks.end())
    {
    }
    uint16_t Answer(int kind, int value) override;
    std::vector<int> Picks(int kind, int candidateCount) override;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<int, int>> selections; // kind, candidate count

private:
    std::deque<uint16_t> answers_;
    std::deque<std::vector<int>> picks_;
};

// The card effects' candidate collection and the computer's pickers: candidates given by the
// test, computer picks recorded.
class SelectionRulesStub final : public ISelectionRules {
public:
    SelectionRulesStub() { SelectionRules::Set(this); }
    ~SelectionRulesStub() override { SelectionRules::Set(nullptr); }
    SelectionRulesStub(const SelectionRulesStub&) = delete;
    SelectionRulesStub& operator=(const SelectionRulesStub&) = delete;

    int CollectEffectCandidates(int side, int cardId, int argument) override;
    int PickCandidate(int side, uint16_t cardIndex, int argument) override;
    int PickCandidates(int side, uint16_t cardIndex, int argument, int kindOffset) override;

    std::vector<std::pair<CardEntry, uint16_t>> candidates; // entry, source tag
    std::vector<std::vector<int>> computerCalls;            // side, card index, argument, kind offset
};

// The duel record of the saves: a command list with a playback cursor.
class DuelRecordStub final : public IDuelRecord {
public:
    DuelRecordStub() { DuelRecordLink::Set(this); }
    ~DuelRecordStub() override { DuelRecordLink::Set(nullptr); }
    DuelRecordStub(const DuelRecordStub&) = delete;
    DuelRecordStub& operator=(const DuelRecordStub&) = delete;

    void AppendCommand(const DuelLogEntry& entry) override { commands.push_back(entry); }
    int AtEnd() override { return cursor >= commands.size() ? 1 : 0; }
    DuelLogEntry CurrentCommand() override { return commands.at(cursor); }
    void NextCommand() override { ++cursor; }
    void Rewind() override { cursor = 0; }

    std::vector<DuelLogEntry> commands;
    std::size_t cursor = 0;
};

// A LAN link that keeps what the rules send.
class NetLinkStub final : public INetDuelLink {
public:
    NetLinkStub() { NetDuel::SetLink(this); }
    ~NetLinkStub() override { NetDuel::SetLink(nullptr); }
    NetLinkStub(const NetLinkStub&) = delete;
    NetLinkStub& operator=(const NetLinkStub&) = delete;

    void Send(uint16_t code, const uint8_t* payload, int length) override
    {
        sent.push_back({code, std::vector<uint8_t>(payload, payload + length)});
    }
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> sent;
};

// The battle sequence and the chain as far as playback calls them: every call counted.
class BattleRulesStub final : public BattleLink::IBattleRules {
public:
    BattleRulesStub() { BattleLink::SetBattleRules(this); }
    ~BattleRulesStub() override { BattleLink::SetBattleRules(nullptr); }
    BattleRulesStub(const BattleRulesStub&) = delete;
    BattleRulesStub& operator=(const BattleRulesStub&) = delete;

    void FillBattleRecords(int) override { ++fills; }
    void ResolveBattleDamage(int) override { ++resolves; }
    void RefreshAttackReadyMask(int side, int) override { ++refreshes[side & 1]; }
    void MarkLinkBelowNewest(int second) override { marks.push_back(second); }

    int fills = 0;
    int resolves = 0;
    int refreshes[2] = {0, 0};
    std::vector<int> marks;
};

// A headless duel screen installed for one scope.
class HeadlessScreenScope {
public:
    explicit HeadlessScreenScope(int holdFrames = 0) : screen(holdFrames) { DuelScreen::Set(&screen); }
    ~HeadlessScreenScope() { DuelScreen::Set(nullptr); }
    HeadlessScreenScope(const HeadlessScreenScope&) = delete;
    HeadlessScreenScope& operator=(const HeadlessScreenScope&) = delete;

    CHeadlessDuelScreen screen;
};

} // namespace TestSupport
