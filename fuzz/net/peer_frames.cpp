// Any bytes as the stream of a peer session's connection: the first byte picks where the
// connection stands (waiting for the joiner's hello, for the host's welcome, or joined), the
// rest is cut into frames and read as the session reads them, its stage moving on as a real
// connection's would. What is accepted must be exactly what its frame carried.
#include <cstdlib>
#include <vector>

#include "platform/peer_wire.h"

namespace Wire = Platform::PeerWire;

namespace {

const Platform::PeerAppId kApp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::vector<uint8_t> Body(const Wire::FrameView& frame) { return {frame.body, frame.body + frame.size}; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Wire::Stage stage = static_cast<Wire::Stage>(data[0] % 3);
    size_t offset = 1;
    for (;;) {
        Wire::FrameView frame;
        size_t used = 0;
        if (Wire::CutFrame(data + offset, size - offset, frame, used) != Wire::Cut::kFrame)
            return 0;
        Check(used == Wire::kFrameHeader + frame.size && used <= size - offset);
        offset += used;
        Wire::Hello hello;
        Wire::Welcome welcome;
        switch (Wire::ReadFrame(stage, frame, kApp, hello, welcome)) {
        case Wire::Verdict::kHello:
            Check(stage == Wire::Stage::kAwaitHello && hello.app == kApp);
            Check(Wire::EncodeHello(hello) == Body(frame));
            stage = Wire::Stage::kJoined;
            break;
        case Wire::Verdict::kWelcome:
            Check(stage == Wire::Stage::kAwaitWelcome);
            Check(Wire::EncodeWelcome(welcome) == Body(frame));
            stage = Wire::Stage::kJoined;
            break;
        case Wire::Verdict::kData: Check(stage == Wire::Stage::kJoined && frame.type == Wire::kFrameData); break;
        case Wire::Verdict::kOtherApp: Check(stage == Wire::Stage::kAwaitHello && hello.app != kApp); return 0;
        case Wire::Verdict::kRefused: Check(stage == Wire::Stage::kAwaitWelcome && frame.size == 0); return 0;
        case Wire::Verdict::kBad: return 0; // the connection ends
        }
    }
}
