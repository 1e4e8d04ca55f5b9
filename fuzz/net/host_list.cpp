// Any bytes as the datagrams of a search: records of a length byte and that many bytes, each
// read as the host answers a question and as the joining side reads an answer into its host
// list. The list must stay within its bound, keep every listed key unique, never list a full
// session, and list each session once.
#include <cstdlib>
#include <set>
#include <vector>

#include "net/host_search.h"
#include "net/lan_link.h"
#include "platform/peer_wire.h"

namespace Wire = Platform::PeerWire;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The host's own session as it answers questions.
Wire::Answer Session()
{
    Wire::Answer a;
    a.app = kLanAppId;
    a.instance = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    a.port = 2573;
    a.currentPlayers = 1;
    a.maxPlayers = 2;
    a.sessionName = "Alice";
    return a;
}

void CheckList(CHostSearch& search)
{
    const HostList* list = search.LockList();
    std::set<uint32_t> keys;
    std::set<Platform::PeerInstanceId> sessions;
    Check(list->size() <= 32);
    for (const HostListEntry& e : *list) {
        if (!e.valid)
            continue;
        Check(keys.insert(e.key).second && e.key != 0);
        Check(sessions.insert(e.answer.instance).second);
        Check(e.answer.currentPlayers < e.answer.maxPlayers);
    }
    search.UnlockList();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Wire::Answer session = Session();
    CHostSearch search(kLanAppId);
    size_t at = 0;
    while (at < size) {
        const size_t length = data[at] < size - at - 1 ? data[at] : size - at - 1;
        const uint8_t* datagram = data + at + 1;
        at += 1 + length;

        const std::vector<uint8_t> reply = Wire::ReplyToQuery(datagram, length, session);
        Platform::PeerAppId asked{};
        const bool question = Wire::DecodeQuery(datagram, length, asked) && asked == kLanAppId;
        Check(reply.empty() != question);
        if (question)
            Check(reply == Wire::EncodeAnswer(session));

        Platform::PeerHostAnswer answer;
        if (Wire::ReadHostAnswer(datagram, length, kLanAppId, 0x7F000001, answer))
            search.OnHostAnswer(answer);
        CheckList(search);
    }
    return 0;
}
