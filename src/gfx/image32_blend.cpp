// The blend modes of the 32-bit image, written once over a colour rule, a key test and an
// arithmetic; the mode table picks the instance.
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gfx/image32.h"

namespace {

constexpr uint32_t kColorMask = 0x00FFFFFF;
constexpr uint32_t kAlphaMask = 0xFF000000;

// Per-channel weights of the source and destination (blue, green, red), up to 256.
struct Weights {
    uint32_t src[3];
    uint32_t dst[3];
};

// One channel: sat((S x ws) / 256 + (D x wd) / 256). The products fit in 16 bits (at most
// 255 x 256), which lets the compiler run a row of them as 16-bit vector lanes.
inline uint32_t WeightChannel(uint32_t s, uint32_t d, uint32_t ws, uint32_t wd)
{
    const auto ps = static_cast<uint16_t>((s & 0xFF) * ws), pd = static_cast<uint16_t>((d & 0xFF) * wd);
    const auto sum = static_cast<uint16_t>((ps >> 8) + (pd >> 8));
    return sum > 255 ? 255u : sum;
}

// i x w / 256 for i up to 256 and w up to 255, in 16 bits.
inline uint32_t Scale(uint32_t i, uint32_t w) { return static_cast<uint16_t>(i * w) >> 8; }

// The three colour channels; alpha 0.
inline uint32_t WeightChannels(uint32_t s, uint32_t d, const Weights& w)
{
    return WeightChannel(s, d, w.src[0], w.dst[0]) | WeightChannel(s >> 8, d >> 8, w.src[1], w.dst[1]) << 8 |
           WeightChannel(s >> 16, d >> 16, w.src[2], w.dst[2]) << 16;
}

inline uint32_t WeightUniform(uint32_t s, uint32_t d, uint32_t ws, uint32_t wd)
{
    return WeightChannels(s, d, {{ws, ws, ws}, {wd, wd, wd}});
}

// The colour channels in 16-bit lanes (the MMX arithmetic's layout).
inline uint64_t SpreadColor(uint32_t p)
{
    return (p & 0xFF) | uint64_t(p & 0xFF00) << 8 | uint64_t(p & 0xFF0000) << 16;
}
inline uint32_t PackColor(uint64_t lanes)
{
    return uint32_t(lanes & 0xFF) | uint32_t(lanes >> 8 & 0xFF00) | uint32_t(lanes >> 16 & 0xFF0000);
}

struct AlphaWeights {
    uint32_t src, dst;
};

} // namespace

// The plain processor arithmetic: whole-word carry masks, so the colour channels saturate
// and the alpha byte wraps.
struct PlainArithmetic {
    static constexpr Image32Arithmetic kKind = Image32Arithmetic::kPlain;

    static uint32_t Add(uint32_t s, uint32_t d)
    {
        const uint32_t sum = ((s & 0x7F7F7F) + (d & 0x7F7F7F)) ^ ((s ^ d) & 0x808080);
        const uint32_t carry = ((s & d) | ((s | d) & ~sum)) & 0x808080;
        const uint32_t alpha = ((s >> 24) + (d >> 24)) & 0xFF;
        return ((sum | (carry >> 7) * 0xFF) & kColorMask) | alpha << 24;
    }
    static uint32_t Subtract(uint32_t s, uint32_t d)
    {
        const uint32_t x = d & kColorMask, y = s & kColorMask;
        const uint32_t diff = ((x | 0x808080) - (y & 0x7F7F7F)) ^ ((x ^ ~y) & 0x808080);
        const uint32_t borrow = ((~x & y) | (~(x ^ y) & diff)) & 0x808080;
        const uint32_t alpha = ((d >> 24) - (s >> 24)) & 0xFF;
        return (diff & ~((borrow >> 7) * 0xFF) & kColorMask) | alpha << 24;
    }
    // Opaque and transparent ends weigh 256; in between the destination gets 255 - a.
    static AlphaWeights BltAlphaWeights(uint32_t a) { return {a + (a == 255), 255 - a + (a == 0)}; }
};

// The MMX arithmetic: all four bytes in 16-bit lanes with unsigned saturation, alpha too.
struct MmxArithmetic {
    static constexpr Image32Arithmetic kKind = Image32Arithmetic::kMmx;
    static constexpr uint64_t kLanes = 0x00FF'00FF'00FF'00FFull;
    static constexpr uint64_t kLaneBit8 = 0x0001'0001'0001'0001ull;

    static uint64_t Unpack(uint32_t p) { return SpreadColor(p) | uint64_t(p >> 24) << 48; }
    static uint32_t Pack(uint64_t l) { return PackColor(l) | uint32_t(l >> 48 & 0xFF) << 24; }

    static uint32_t Add(uint32_t s, uint32_t d)
    {
        uint64_t sum = Unpack(s) + Unpack(d);
        sum |= (sum >> 8 & kLaneBit8) * 0xFF;
        return Pack(sum & kLanes);
    }
    static uint32_t Subtract(uint32_t s, uint32_t d)
    {
        // Each lane is biased by 256, so bit 8 survives exactly when D >= S.
        const uint64_t diff = (Unpack(d) | kLaneBit8 << 8) - Unpack(s);
        return Pack(diff & (diff >> 8 & kLaneBit8) * 0xFF);
    }
    static AlphaWeights BltAlphaWeights(uint32_t a)
    {
        const uint32_t ws = a + (a == 255);
        return {ws, 256 - ws};
    }
};

namespace {

enum class KeyTest { kNone, kWord, kColor };

struct Context {
    uint32_t key = 0;
    Weights mix{}; // the mix modes and AlphaMix: weight2 and weight1 by channel
};

// Colour rules: the destination word from the source word S and the destination word D.
struct CopyRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t, const Context&)
    {
        return s;
    }
};
struct HalfRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context&)
    {
        return ((s >> 1 & 0x7F7F7F) + (d >> 1 & 0x7F7F7F) + (s & d & 0x010101)) | (s & d & kAlphaMask);
    }
};
struct MixRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context& c)
    {
        return WeightChannels(s, d, c.mix);
    }
};
struct AddRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context&)
    {
        return A::Add(s, d);
    }
};
struct SubtractRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context&)
    {
        return A::Subtract(s, d);
    }
};
struct ColorRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t, const Context&)
    {
        return s & kColorMask;
    }
};
// The weights of source alpha i: the source's combined opacity i x w2 / 256 and the
// destination's complement 255 - i x (255 - w1) / 256, both exact at alpha 255. Computed per
// pixel rather than looked up, so that sprite-sized calls need no table first.
struct AlphaMixRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context& c)
    {
        // At 255 the factor becomes 256 and the quotients the weights themselves.
        const uint32_t i = (s >> 24) + (s >> 24 == 255);
        const Weights& m = c.mix;
        return WeightChannels(
            s, d,
            {{Scale(i, m.src[0]), Scale(i, m.src[1]), Scale(i, m.src[2])},
             {255 - Scale(i, 255 - m.dst[0]), 255 - Scale(i, 255 - m.dst[1]), 255 - Scale(i, 255 - m.dst[2])}});
    }
};
struct BltAlphaRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context&)
    {
        const AlphaWeights w = A::BltAlphaWeights(s >> 24);
        return WeightUniform(s, d, w.src, w.dst);
    }
};
struct KeepAlphaRule {
    template <class A>
    static uint32_t Apply(uint32_t s, uint32_t d, const Context&)
    {
        return (s & kColorMask) | (d & kAlphaMask);
    }
};

uint32_t WeightByte(uint32_t word, int k) { return word >> (8 * k) & 0xFF; }

template <class Rule>
void Prepare(Context& c, const CImage32Impl::DrawArgs& args)
{
    c.key = args.src.GetColorKey();
    if constexpr (std::is_same_v<Rule, MixRule> || std::is_same_v<Rule, AlphaMixRule>) {
        for (int k = 0; k < 3; ++k) {
            c.mix.src[k] = WeightByte(args.weight2, k);
            c.mix.dst[k] = WeightByte(args.weight1, k);
        }
    }
}

// A skipped pixel keeps the destination; chosen without a branch so that rows vectorise.
template <class Rule, KeyTest K, class A>
inline void Put(uint32_t* d, uint32_t s, const Context& c)
{
    const uint32_t old = *d;
    const uint32_t out = Rule::template Apply<A>(s, old, c);
    if constexpr (K == KeyTest::kWord)
        *d = s == c.key ? old : out;
    else if constexpr (K == KeyTest::kColor)
        *d = (s & kColorMask) == c.key ? old : out;
    else
        *d = out;
}

// One-to-one rows read in order: the plain copy moves whole rows.
template <class Rule, KeyTest K, class A>
void DrawRows(const CImage32Impl& dst, const CImage32Impl& src, const BlitSetup& w, const Context& context)
{
    const Context c = context; // a local copy the compiler knows no pixel store can change
    const int32_t width = w.dst.Width();
    for (int32_t j = 0; j < w.dst.Height(); ++j) {
        uint32_t* d = dst.Row(w.dst.top + j) + w.dst.left;
        const uint32_t* s = src.Row(w.src.top + j) + w.src.left;
        if constexpr (std::is_same_v<Rule, CopyRule> && K == KeyTest::kNone) {
            std::memmove(d, s, static_cast<size_t>(width) * 4);
        } else {
            for (int32_t i = 0; i < width; ++i)
                Put<Rule, K, A>(d + i, s[i], c);
        }
    }
}

// Every other walk goes through a source column and row per destination column and row,
// computed by the image's walk and kept inside the sampled rectangle `inside`.
template <class Rule, KeyTest K, class A>
void DrawMapped(const CImage32Impl& dst, const CImage32Impl& src, const BlitSetup& w, bool mirrored, const Rect& inside,
                const Context& context)
{
    const Context c = context;
    thread_local std::vector<int32_t> cols, rows;
    cols.resize(static_cast<size_t>(w.dst.Width()));
    rows.resize(static_cast<size_t>(w.dst.Height()));
    StretchAxis across = StretchColumns(w, mirrored);
    StretchAxis down = StretchRows(w);
    if (w.oneToOne) {
        // A one-to-one axis is a stretch by 1 that never takes an extra step.
        across = {across.start, across.count, -1, 0, 1, 1};
        down = {down.start, down.count, -1, 0, 1, 1};
    }
    if (mirrored)
        WalkImageAxisMirrored(across, inside.left, inside.right, cols.data());
    else
        WalkImageAxis(across, inside.left, inside.right, cols.data());
    WalkImageAxis(down, inside.top, inside.bottom, rows.data());
    for (size_t j = 0; j < rows.size(); ++j) {
        uint32_t* d = dst.Row(w.dst.top + static_cast<int32_t>(j)) + w.dst.left;
        const uint32_t* s = src.Row(rows[j]);
        for (size_t i = 0; i < cols.size(); ++i)
            Put<Rule, K, A>(d + i, s[cols[i]], c);
    }
}

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

template <class Rule, KeyTest K, class A>
void Run(CImage32Impl& dst, BlitSetup& w, bool mirrored, const CImage32Impl::DrawArgs& a)
{
    const Rect& srcBounds = a.src.Bounds();
    const int visible = mirrored
                            ? ClipBlitRectsMirrored(dst.Bounds(), srcBounds, a.x, a.y, w, a.srcRect, a.dstSize, a.clip)
                            : ClipBlitRectsInPlace(dst.Bounds(), srcBounds, a.x, a.y, w, a.srcRect, a.dstSize, a.clip);
    if (visible != 0)
        return;
    // Samples stay inside the requested rectangle and the source picture, whatever the caller
    // asked for and wherever the stretch rounding lands.
    const Rect inside = Intersect(a.srcRect ? *a.srcRect : srcBounds, srcBounds);
    if (inside.IsEmpty())
        return;
    Context c;
    Prepare<Rule>(c, a);
    if (w.oneToOne && !mirrored && Contains(inside, w.src))
        DrawRows<Rule, K, A>(dst, a.src, w, c);
    else
        DrawMapped<Rule, K, A>(dst, a.src, w, mirrored, inside, c);
}

} // namespace

template <class A>
Image32Arithmetic CImage32ImplT<A>::Arithmetic() const
{
    return A::kKind;
}

template <class A>
void CImage32ImplT<A>::Render(BlendMode mode, bool mirrored, const DrawArgs& args)
{
    using Body = void (*)(CImage32Impl&, BlitSetup&, bool, const DrawArgs&);
    // In the order of BlendMode.
    static constexpr Body kModes[kBlendModeCount] = {
        &Run<CopyRule, KeyTest::kWord, A>,      &Run<CopyRule, KeyTest::kNone, A>,
        &Run<HalfRule, KeyTest::kWord, A>,      &Run<HalfRule, KeyTest::kNone, A>,
        &Run<MixRule, KeyTest::kWord, A>,       &Run<MixRule, KeyTest::kNone, A>,
        &Run<AddRule, KeyTest::kWord, A>,       &Run<AddRule, KeyTest::kNone, A>,
        &Run<SubtractRule, KeyTest::kWord, A>,  &Run<SubtractRule, KeyTest::kNone, A>,
        &Run<ColorRule, KeyTest::kColor, A>,    &Run<ColorRule, KeyTest::kNone, A>,
        &Run<AlphaMixRule, KeyTest::kNone, A>,  &Run<BltAlphaRule, KeyTest::kNone, A>,
        &Run<KeepAlphaRule, KeyTest::kWord, A>, &Run<KeepAlphaRule, KeyTest::kNone, A>,
    };
    const auto index = static_cast<size_t>(mode);
    if (index < std::size(kModes))
        kModes[index](*this, work_, mirrored, args);
}

template <class A>
void CImage32ImplT<A>::FillArithmetic(bool subtract, uint32_t color, const Rect& r)
{
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = Row(y);
        for (int32_t x = r.left; x < r.right; ++x)
            row[x] = subtract ? A::Subtract(color, row[x]) : A::Add(color, row[x]);
    }
}

template class CImage32ImplT<PlainArithmetic>;
template class CImage32ImplT<MmxArithmetic>;
