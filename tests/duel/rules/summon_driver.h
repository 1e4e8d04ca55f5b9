#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/action_executor.h"
#include "duel/rules/engine/choice.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/engine/pointer.h"
#include "duel/rules/links/trigger_hooks.h"
#include "duel/rules/log/duel_log.h"
#include "duel/rules/summon/pending_move.h"
#include "playback_fixture.h"
#include "support/hook_record.h"

// A duel in main phase 1 of side 0 (both sides human unless a test marks one as the computer)
// and a driver that runs an action and the pending move the way the engine tick does: the
// commands logged are played back before the next step, an open popup is answered, a pending
// choice runs first, then the pending move, then the action through the dispatcher.
class SummonTest : public PlaybackTest {
public:
    SummonTest()
    {
        duel().mode = 0;
        duel().turnState = 2 << 1; // side 0, main phase 1
    }

    // The hover and input of one frame of the scripted human.
    struct Input {
        int side = 0;
        int pile = 0;
        int index = 0;
        bool confirm = false;
    };
    using Script = std::function<Input(int frame)>;

    // Locks an action into the block as the human's confirmed pick would.
    void StartAction(int kind, int side, int pile, int index)
    {
        ActionBlock& b = duel().action;
        b.word = static_cast<uint16_t>(kActionPerforming | kActionToRun | kind << kActionKindShift);
        b.step = 0;
        b.location = static_cast<uint16_t>(((pile & 0x1F) << 1 | (side & 1)) << 8);
        b.index = static_cast<uint8_t>(index);
        const CardEntry e = duel().PileSlotAddress(side, pile, index);
        b.card = CardIndexOf(e);
        DuelAction::SetUid(CardUidOf(e));
    }

    // One call of the executor routine of the block's action kind, through the dispatcher.
    void DispatchOnce() { DuelAction::Dispatch(); }

    // Runs until nothing is pending; the frames taken, or -1 when it never settles.
    int Drive(const Script& script = {}, uint16_t popupAnswer = 1, int maxFrames = 500)
    {
        DuelState& d = duel();
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (d.commandQueue.count != 0 || DuelProgress::Busy(d)) {
                if (runner_.RunToIdle() < 0)
                    return -1;
                continue;
            }
            const Input in = script ? script(frame) : Input{};
            d.hover = {in.side, in.pile, in.index};
            d.hoverFromSprite = 1;
            d.hoveredCard = static_cast<uint16_t>(d.PileSlotAddress(in.side, in.pile, in.index) & 0xFFF);
            d.pointerInputFlags = in.confirm ? kInputEnter : 0;
            if (DuelScreen::Pending().requested) {
                DuelScreen::ClearPending();
                d.popupAnswer = popupAnswer;
                continue;
            }
            if (Choice::Run() || DuelEvent::Run())
                continue;
            if (DuelAction::Run())
                continue;
            return frame;
        }
        return -1;
    }

    // The commands of the duel record from position from on, as numbers with the player bit.
    std::vector<DuelLogEntry> Logged(size_t from = 0) const
    {
        const auto& all = runner_record().commands;
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    std::vector<int> LoggedNumbers() const
    {
        std::vector<int> out;
        for (const DuelLogEntry& e : runner_record().commands)
            out.push_back(CommandNumber(e.code) | (e.code & kCommandPlayer1));
        return out;
    }
    const TestSupport::DuelRecordStub& runner_record() const
    {
        return const_cast<TestSupport::HeadlessDuelRunner&>(runner_).Record();
    }

    // The pending response options: (kind, value) pairs. Outside a batch each option raised
    // replaces the list, so the last event's option is the last pair.
    static std::vector<std::pair<uint32_t, uint32_t>> Options()
    {
        const DuelState& d = Duel();
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const int count = std::min(d.responseOptionHeader >> 8 & 0x7F, kResponseOptionCapacity);
        for (int i = 0; i < count; ++i)
            out.emplace_back(d.responseOptionKind[i], d.responseOptionValue[i]);
        return out;
    }
};
