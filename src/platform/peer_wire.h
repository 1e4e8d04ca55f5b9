#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/peer_session.h"

// What peer sessions say to each other. On the stream: frames of a type byte, a 32-bit body
// length and the body. On datagrams: the search's question and the hosts' answers. Every
// reader checks its bounds; anything malformed is refused whole.
namespace Platform::PeerWire {

inline constexpr size_t kFrameHeader = 5;
// The longest body a frame may announce: a whole packet.
inline constexpr uint32_t kMaxFrameBody = static_cast<uint32_t>(kPeerMaxPacket);

enum FrameType : uint8_t {
    kFrameHello = 1,   // joiner to host: application and player name
    kFrameWelcome = 2, // host to joiner: both player ids and the host's name
    kFrameRefuse = 3,  // host to joiner: no room (or another application)
    kFrameData = 4,    // a packet
};

struct FrameView {
    uint8_t type = 0;
    const uint8_t* body = nullptr;
    size_t size = 0;
};

enum class Cut { kNeedMore, kFrame, kBad };
// Takes the first whole frame off a stream's bytes; used is how many bytes it took. kBad for
// an unknown type or a length beyond kMaxFrameBody: such a stream cannot be followed further.
Cut CutFrame(const uint8_t* data, size_t size, FrameView& frame, size_t& used);
void AppendFrame(std::vector<uint8_t>& out, uint8_t type, const uint8_t* body, size_t size);

struct Hello {
    PeerAppId app{};
    std::string name;
};
struct Welcome {
    uint32_t hostId = 0;
    uint32_t joinerId = 0;
    std::string hostName;
};
std::vector<uint8_t> EncodeHello(const Hello& hello);
bool DecodeHello(const uint8_t* body, size_t size, Hello& out);
std::vector<uint8_t> EncodeWelcome(const Welcome& welcome);
bool DecodeWelcome(const uint8_t* body, size_t size, Welcome& out);

// Where a connection stands: the host waits for the joiner's hello, the joiner for the host's
// welcome, and once joined both send packets.
enum class Stage : uint8_t { kAwaitHello, kAwaitWelcome, kJoined };
// What one frame means at a stage. kBad: it has no place there and the connection ends.
enum class Verdict : uint8_t { kBad, kHello, kOtherApp, kWelcome, kRefused, kData };
// Reads a frame as a connection at stage of application app sees it; hello or welcome is filled
// for kHello and kWelcome.
Verdict ReadFrame(Stage stage, const FrameView& frame, const PeerAppId& app, Hello& hello, Welcome& welcome);

// The search's question: which hosts of this application are there?
std::vector<uint8_t> EncodeQuery(const PeerAppId& app);
bool DecodeQuery(const uint8_t* data, size_t size, PeerAppId& out);

struct Answer {
    PeerAppId app{};
    PeerInstanceId instance{};
    uint16_t port = 0; // where the host takes joiners
    uint8_t currentPlayers = 0;
    uint8_t maxPlayers = 0;
    std::string sessionName;
};
std::vector<uint8_t> EncodeAnswer(const Answer& answer);
bool DecodeAnswer(const uint8_t* data, size_t size, Answer& out);

// A host's reply to a datagram: its session's answer to a question of the session's
// application, else nothing (empty).
std::vector<uint8_t> ReplyToQuery(const uint8_t* data, size_t size, const Answer& session);
// A datagram the search received from the host at fromIp (host order), as the search reports
// it; false for anything but an answer from a host of app.
bool ReadHostAnswer(const uint8_t* data, size_t size, const PeerAppId& app, uint32_t fromIp, PeerHostAnswer& out);

} // namespace Platform::PeerWire
