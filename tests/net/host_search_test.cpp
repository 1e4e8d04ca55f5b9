#include "net/host_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/fake_clock.h"
#include "support/peer_session_doubles.h"

using Platform::PeerHostAnswer;
using TestSupport::RecordingPeerSession;

namespace {

const Platform::PeerAppId kApp = {7, 7, 7, 7, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};

PeerHostAnswer Answer(uint8_t instance, uint32_t players = 1, uint32_t maxPlayers = 2)
{
    PeerHostAnswer a;
    a.instance[0] = instance;
    a.sessionName = "host " + std::to_string(instance);
    a.currentPlayers = players;
    a.maxPlayers = maxPlayers;
    a.address = {0x0A000000u + instance, 2573};
    return a;
}

// The list as (instance, valid, key), in list order.
struct Row {
    uint8_t instance;
    uint8_t valid;
    uint32_t key;
    bool operator==(const Row&) const = default;
};

class HostSearchTest : public ::testing::Test {
protected:
    HostSearchTest()
    {
        search.SetPeer(&session);
        search.SetMaxPlayers(2);
        session.retryMs = 100; // hosts expire after 300 ms
        search.SetPlayerName("Bob");
        search.StartSearch("");
    }

    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        const HostList* list = search.LockList();
        for (const HostListEntry& e : *list)
            rows.push_back({e.answer.instance[0], e.valid, e.key});
        search.UnlockList();
        return rows;
    }

    Platform::FakeClock clock{1000};
    RecordingPeerSession session;
    CHostSearch search{kApp};
};

} // namespace

TEST_F(HostSearchTest, AHostAnsweringAgainKeepsItsEntryAndKey)
{
    search.OnHostAnswer(Answer(1));
    clock.Advance(200);
    search.OnHostAnswer(Answer(2));
    search.OnHostAnswer(Answer(1));
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].instance, 1);
    EXPECT_EQ(rows[1].instance, 2);
    EXPECT_NE(rows[0].key, 0u);
    EXPECT_GT(rows[1].key, rows[0].key);
    // 300 ms after host 2's only answer it is still there; host 1 answered since.
    clock.Advance(300);
    EXPECT_EQ(Rows(), (std::vector<Row>{{1, 1, rows[0].key}, {2, 1, rows[1].key}}));
}

TEST_F(HostSearchTest, ASilentHostExpiresAndComesBackUnderANewKey)
{
    EXPECT_EQ(search.HostExpiryMs(), 300u);
    search.OnHostAnswer(Answer(1));
    search.OnHostAnswer(Answer(2));
    const std::vector<Row> first = Rows();
    clock.Advance(301);
    search.OnHostAnswer(Answer(2));
    // Host 1 is silent: invalid but kept; host 2 expired before its answer came, so the answer
    // makes a new entry, in the first free place.
    const std::vector<Row> later = Rows();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].instance, 2);
    EXPECT_EQ(later[0].valid, 1);
    EXPECT_GT(later[0].key, first[1].key);
    EXPECT_EQ(later[1].valid, 0);
    // A newcomer takes the remaining free place before the list grows.
    search.OnHostAnswer(Answer(3));
    const std::vector<Row> last = Rows();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1].instance, 3);
    EXPECT_EQ(last[1].valid, 1);
    EXPECT_GT(last[1].key, later[0].key);
}

// A network answering with ever new sessions cannot grow the list without end; a place freed
// by a host that went silent is taken again.
TEST_F(HostSearchTest, TheListHoldsAtMostAScreenfulOfHosts)
{
    for (int i = 1; i <= 40; ++i)
        search.OnHostAnswer(Answer(static_cast<uint8_t>(i)));
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows.back().instance, 32);
    search.OnHostAnswer(Answer(1));
    EXPECT_EQ(Rows(), rows) << "a listed host still answers";
    clock.Advance(301);
    search.OnHostAnswer(Answer(40));
    rows = Rows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0].instance, 40);
    EXPECT_EQ(rows[0].valid, 1);
}

TEST_F(HostSearchTest, AFullSessionNeverEntersTheList)
{
    const std::pair<uint32_t, uint32_t> players[] = {{2, 2}, {3, 2}, {1, 1}, {0, 0}};
    for (const auto& [current, most] : players)
        search.OnHostAnswer(Answer(1, current, most));
    EXPECT_TRUE(Rows().empty());
    search.OnHostAnswer(Answer(1, 1, 2));
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(HostSearchTest, ConnectJoinsOnlyAValidListedHost)
{
    search.OnHostAnswer(Answer(1));
    search.OnHostAnswer(Answer(2));
    const std::vector<Row> rows = Rows();
    EXPECT_EQ(search.Connect(rows[1].key + 1000), Platform::kPeerNotFound);
    EXPECT_EQ(session.Count("connect"), 0);

    EXPECT_EQ(search.Connect(rows[1].key), Platform::kPeerOk);
    ASSERT_EQ(session.Count("connect"), 1);
    EXPECT_EQ(session.calls.back().app, kApp);
    EXPECT_EQ(session.calls.back().name, "Bob");
    EXPECT_EQ(session.calls.back().address.ip, 0x0A000002u);
    EXPECT_EQ(session.calls.back().address.port, 2573);

    // Expired, even though nobody looked at the list since.
    clock.Advance(301);
    EXPECT_EQ(search.Connect(rows[0].key), Platform::kPeerNotFound);
    EXPECT_EQ(session.Count("connect"), 1);
}

TEST_F(HostSearchTest, StoppingEmptiesTheListWhenTheSearchHasEnded)
{
    search.OnHostAnswer(Answer(1));
    const uint32_t handle = session.lastHandle;
    EXPECT_EQ(search.StopSearch(), 0);
    EXPECT_EQ(session.Count("stop"), 1);
    EXPECT_EQ(Rows().size(), 1u) << "the session has not confirmed yet";
    search.OnSearchEnded(handle + 1);
    EXPECT_EQ(Rows().size(), 1u) << "another search's end";
    search.OnSearchEnded(handle);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(search.IsSearching());

    // With no search running the list empties at once.
    search.OnHostAnswer(Answer(2));
    EXPECT_EQ(search.StopSearch(), 0);
    EXPECT_EQ(session.Count("stop"), 1);
    EXPECT_TRUE(Rows().empty());
}

// A search started again ends the one before it in the session's own time: that search's end
// notice, arriving after the new search began, leaves the new search and its list alone.
TEST_F(HostSearchTest, ALateEndOfAnEarlierSearchLeavesTheNewOneAlone)
{
    const uint32_t first = session.lastHandle;
    search.OnHostAnswer(Answer(1));
    ASSERT_EQ(search.StartSearch(""), 0);
    const uint32_t second = session.lastHandle;
    ASSERT_NE(second, first);
    search.OnHostAnswer(Answer(2));
    const std::vector<Row> listed = Rows();
    ASSERT_FALSE(listed.empty());
    search.OnSearchEnded(first);
    EXPECT_EQ(Rows(), listed);
    EXPECT_TRUE(search.IsSearching());
    // A third search: both earlier ends come late.
    ASSERT_EQ(search.StartSearch(""), 0);
    const uint32_t third = session.lastHandle;
    search.OnSearchEnded(second);
    search.OnSearchEnded(first);
    EXPECT_EQ(Rows(), listed);
    EXPECT_TRUE(search.IsSearching());
    search.OnSearchEnded(third);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(search.IsSearching());
}

// A search the session refuses names no search: the end of the one started before it, when it
// comes, is not taken for the end of the refused one.
TEST_F(HostSearchTest, ARefusedSearchOwnsNoEarlierSearchsEnd)
{
    const uint32_t first = session.lastHandle;
    ASSERT_EQ(first, 1u) << "the session's first search";
    search.OnHostAnswer(Answer(1));
    const std::vector<Row> listed = Rows();
    session.result = Platform::kPeerFailed;
    EXPECT_EQ(search.StartSearch(""), Platform::kPeerFailed);
    session.result = Platform::kPeerOk;
    EXPECT_FALSE(search.IsSearching());
    search.OnSearchEnded(first);
    EXPECT_EQ(Rows(), listed);
}

TEST_F(HostSearchTest, HostAndSearchHandTheSessionWhatItNeeds)
{
    ASSERT_EQ(session.calls.size(), 1u);
    EXPECT_EQ(session.calls[0].what, "search");
    EXPECT_EQ(session.calls[0].name, "");
    EXPECT_EQ(session.calls[0].app, kApp);

    search.SetPort(2600);
    search.StartSearch(std::string(300, 'h'));
    EXPECT_EQ(session.calls.back().name, std::string(259, 'h'));
    EXPECT_EQ(session.calls.back().port, 2600u);

    search.SetPlayerName(std::string(300, 'p'));
    EXPECT_EQ(search.Host(), 0);
    EXPECT_EQ(session.calls.back().what, "host");
    EXPECT_EQ(session.calls.back().name, std::string(259, 'p'));
    EXPECT_EQ(session.calls.back().maxPlayers, 2u);
    EXPECT_EQ(session.calls.back().port, 2600u);

    session.result = Platform::kPeerFailed;
    EXPECT_EQ(search.Host(), Platform::kPeerFailed);
    EXPECT_EQ(search.StartSearch(""), Platform::kPeerFailed);
    EXPECT_FALSE(search.IsSearching());
}

TEST(HostSearchWithoutSession, RefusesToStart)
{
    CHostSearch search(kApp);
    EXPECT_NE(search.SetPeer(nullptr), 0);
    EXPECT_NE(search.Host(), 0);
    EXPECT_NE(search.StartSearch(""), 0);
    EXPECT_EQ(search.Connect(1), Platform::kPeerNotFound);
}
