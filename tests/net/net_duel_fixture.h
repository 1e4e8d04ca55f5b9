#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "duel/rules/log/duel_log.h"
#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "net/net_duel.h"
#include "net/net_duel_message.h"
#include "save/duel_setup.h"
#include "save/save_hooks.h"
#include "support/card_db_writer.h"
#include "support/duel_playback_stubs.h"
#include "support/net_lan_wire.h"
#include "support/rules_stand_ins.h"

// One side of a LAN duel with the LAN play installed: a connected link whose sends the wire
// keeps, the saves' stand-in (its deck slot 1 is the peer's), a duel record, the headless
// screen and a small card database (index i is card i) with the quick texts.
class NetDuelTest : public ::testing::Test {
public:
    static constexpr const char* kQuickText3 = "Your move";

    NetDuelTest() : files_(TestSupport::WriteCardDbFiles(Cards(), 1))
    {
        EXPECT_EQ(CardDb::Load(1), 0);
        save_.setupKind = 3;
        SaveHooks::SetLanIsHost([this] { return host_; });
        Duel().ClearRecords();
        NetDuel::Reset();
        NetDuel::Install();
        Lan(0, 0);
    }
    ~NetDuelTest() override
    {
        NetDuel::Uninstall();
        SaveHooks::SetLanIsHost({});
        Duel().ClearRecords();
    }
    NetDuelTest(const NetDuelTest&) = delete;
    NetDuelTest& operator=(const NetDuelTest&) = delete;

    static TestSupport::CardDbContent Cards()
    {
        TestSupport::CardDbContent c = TestSupport::CardDbContent::Default();
        for (uint16_t i = 100; i < 200; ++i)
            c.SetCard(i, i, TestSupport::MonsterProp(1 + i % 20, 1 + i % 8, 1 + i % 6, 10 * i, 5 * i));
        c.dialog[2503] = kQuickText3;
        return c;
    }

    // A LAN duel in which this machine plays localSide and the turn is turnPlayer's.
    static void Lan(int localSide, int turnPlayer)
    {
        DuelState& d = Duel();
        d.mode = static_cast<uint16_t>((d.mode & ~1u) | (localSide & 1));
        d.turnState = static_cast<uint16_t>((d.turnState & ~1u) | kTurnLan | (turnPlayer & 1));
    }

    // The duel messages sent since the last call, and their codes.
    std::vector<NetDuelMessage> Sent() { return lan_.wire.TakeMessages(); }
    std::vector<uint16_t> SentCodes()
    {
        std::vector<uint16_t> codes;
        for (const NetDuelMessage& m : Sent())
            codes.push_back(m.code);
        return codes;
    }
    static uint32_t Flags() { return Duel().net.flags; }

protected:
    TestSupport::MemoryCardFiles files_;
    TestSupport::SaveLinkStub save_;
    TestSupport::DuelRecordStub record_;
    TestSupport::HeadlessScreenScope screen_;
    TestSupport::ConnectedLanLink lan_;
    int host_ = 0;
};
