#include "platform/peer_wire.h"

#include <algorithm>
#include <cstring>

#include "core/byte_order.h"

namespace Platform::PeerWire {

namespace {

constexpr uint8_t kQueryMagic[4] = {'V', 'K', 'L', 'Q'};
constexpr uint8_t kAnswerMagic[4] = {'V', 'K', 'L', 'A'};

// Reads fields off a body front to back; any read past the end fails and sticks.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    bool Bytes(uint8_t* out, size_t n)
    {
        if (!ok_ || n > left_)
            return ok_ = false;
        if (n != 0)
            std::memcpy(out, data_, n);
        data_ += n;
        left_ -= n;
        return true;
    }
    uint8_t U8()
    {
        uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    uint16_t U16()
    {
        uint8_t b[2] = {};
        Bytes(b, 2);
        return ByteOrder::LoadLe16(b);
    }
    uint32_t U32()
    {
        uint8_t b[4] = {};
        Bytes(b, 4);
        return ByteOrder::LoadLe32(b);
    }
    // A name: one length byte, then that many bytes.
    std::string Name()
    {
        const uint8_t n = U8();
        std::string s(n, '\0');
        Bytes(reinterpret_cast<uint8_t*>(s.data()), n);
        return ok_ ? s : std::string();
    }
    // True when every read fitted and nothing is left over.
    bool Whole() const { return ok_ && left_ == 0; }

private:
    const uint8_t* data_;
    size_t left_;
    bool ok_ = true;
};

void PutBytes(std::vector<uint8_t>& out, const uint8_t* p, size_t n)
{
    if (n != 0)
        out.insert(out.end(), p, p + n);
}
void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    uint8_t b[2];
    ByteOrder::StoreLe16(b, v);
    PutBytes(out, b, 2);
}
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t b[4];
    ByteOrder::StoreLe32(b, v);
    PutBytes(out, b, 4);
}
// Longer names are cut to what the length byte can say.
void PutName(std::vector<uint8_t>& out, const std::string& name)
{
    const size_t n = std::min(name.size(), kPeerMaxName);
    out.push_back(static_cast<uint8_t>(n));
    PutBytes(out, reinterpret_cast<const uint8_t*>(name.data()), n);
}

bool MagicIs(Reader& in, const uint8_t (&magic)[4])
{
    uint8_t m[4] = {};
    return in.Bytes(m, 4) && std::memcmp(m, magic, 4) == 0;
}

} // namespace

Cut CutFrame(const uint8_t* data, size_t size, FrameView& frame, size_t& used)
{
    used = 0;
    if (size < kFrameHeader)
        return Cut::kNeedMore;
    const uint8_t type = data[0];
    const uint32_t length = ByteOrder::LoadLe32(data + 1);
    if (type < kFrameHello || type > kFrameData || length > kMaxFrameBody)
        return Cut::kBad;
    if (size - kFrameHeader < length)
        return Cut::kNeedMore;
    frame.type = type;
    frame.body = data + kFrameHeader;
    frame.size = length;
    used = kFrameHeader + length;
    return Cut::kFrame;
}

void AppendFrame(std::vector<uint8_t>& out, uint8_t type, const uint8_t* body, size_t size)
{
    out.push_back(type);
    PutU32(out, static_cast<uint32_t>(size));
    PutBytes(out, body, size);
}

std::vector<uint8_t> EncodeHello(const Hello& hello)
{
    std::vector<uint8_t> out;
    PutBytes(out, hello.app.data(), hello.app.size());
    PutName(out, hello.name);
    return out;
}

bool DecodeHello(const uint8_t* body, size_t size, Hello& out)
{
    Reader in(body, size);
    in.Bytes(out.app.data(), out.app.size());
    out.name = in.Name();
    return in.Whole();
}

std::vector<uint8_t> EncodeWelcome(const Welcome& welcome)
{
    std::vector<uint8_t> out;
    PutU32(out, welcome.hostId);
    PutU32(out, welcome.joinerId);
    PutName(out, welcome.hostName);
    return out;
}

bool DecodeWelcome(const uint8_t* body, size_t size, Welcome& out)
{
    Reader in(body, size);
    out.hostId = in.U32();
    out.joinerId = in.U32();
    out.hostName = in.Name();
    return in.Whole();
}

std::vector<uint8_t> EncodeQuery(const PeerAppId& app)
{
    std::vector<uint8_t> out(kQueryMagic, kQueryMagic + 4);
    PutBytes(out, app.data(), app.size());
    return out;
}

bool DecodeQuery(const uint8_t* data, size_t size, PeerAppId& out)
{
    Reader in(data, size);
    return MagicIs(in, kQueryMagic) && in.Bytes(out.data(), out.size()) && in.Whole();
}

std::vector<uint8_t> EncodeAnswer(const Answer& answer)
{
    std::vector<uint8_t> out(kAnswerMagic, kAnswerMagic + 4);
    PutBytes(out, answer.app.data(), answer.app.size());
    PutBytes(out, answer.instance.data(), answer.instance.size());
    PutU16(out, answer.port);
    out.push_back(answer.currentPlayers);
    out.push_back(answer.maxPlayers);
    PutName(out, answer.sessionName);
    return out;
}

bool DecodeAnswer(const uint8_t* data, size_t size, Answer& out)
{
    Reader in(data, size);
    if (!MagicIs(in, kAnswerMagic))
        return false;
    in.Bytes(out.app.data(), out.app.size());
    in.Bytes(out.instance.data(), out.instance.size());
    out.port = in.U16();
    out.currentPlayers = in.U8();
    out.maxPlayers = in.U8();
    out.sessionName = in.Name();
    return in.Whole();
}

std::vector<uint8_t> ReplyToQuery(const uint8_t* data, size_t size, const Answer& session)
{
    PeerAppId asked{};
    if (!DecodeQuery(data, size, asked) || asked != session.app)
        return {};
    return EncodeAnswer(session);
}

bool ReadHostAnswer(const uint8_t* data, size_t size, const PeerAppId& app, uint32_t fromIp, PeerHostAnswer& out)
{
    Answer answer;
    if (!DecodeAnswer(data, size, answer) || answer.app != app)
        return false;
    out.instance = answer.instance;
    out.sessionName = answer.sessionName;
    out.currentPlayers = answer.currentPlayers;
    out.maxPlayers = answer.maxPlayers;
    out.address = {fromIp, answer.port};
    return true;
}

Verdict ReadFrame(Stage stage, const FrameView& frame, const PeerAppId& app, Hello& hello, Welcome& welcome)
{
    switch (stage) {
    case Stage::kAwaitHello:
        if (frame.type != kFrameHello || !DecodeHello(frame.body, frame.size, hello))
            return Verdict::kBad;
        return hello.app == app ? Verdict::kHello : Verdict::kOtherApp;
    case Stage::kAwaitWelcome:
        if (frame.type == kFrameRefuse && frame.size == 0)
            return Verdict::kRefused;
        if (frame.type != kFrameWelcome || !DecodeWelcome(frame.body, frame.size, welcome))
            return Verdict::kBad;
        return Verdict::kWelcome;
    case Stage::kJoined: return frame.type == kFrameData ? Verdict::kData : Verdict::kBad;
    }
    return Verdict::kBad;
}

} // namespace Platform::PeerWire
