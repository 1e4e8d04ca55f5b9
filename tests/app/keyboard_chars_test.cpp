#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/keyboard_chars.h"
#include "fs/path.h"
#include "input_fixture.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

namespace {

using Platform::kLayoutEnglish;
using Platform::kLayoutFrench;
using Platform::kLayoutGerman;
using Platform::kLayoutItalian;
using Platform::kLayoutSpanish;

// A key stroke: the key's game code, with Shift or AltGr held around it.
struct Stroke {
    uint8_t code;
    bool shift = false;
    bool altGr = false;
};

struct CharsTest : InputFixture {
    CKeyboardChars chars;

    // Types the strokes one frame each and returns the text of every frame that typed.
    std::vector<std::string> Type(uint32_t layout, const std::vector<Stroke>& strokes)
    {
        input.SetLayout(layout);
        std::vector<std::string> typed;
        for (const Stroke& s : strokes) {
            if (s.shift)
                Press(ScanCode::kLShift);
            if (s.altGr)
                Press(ScanCode::kRMenu);
            chars.Update();
            Press(s.code);
            chars.Update();
            if (chars.State() == CKeyboardChars::kTyped)
                typed.push_back(chars.Text());
            Release(s.code);
            if (s.altGr)
                Release(ScanCode::kRMenu);
            if (s.shift)
                Release(ScanCode::kLShift);
            chars.Update();
        }
        return typed;
    }
};

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += char(b);
    return s;
}

constexpr uint8_t kE = 18, kX = 45, kA = 30, kN = 49, kU = 22, kO = 24;

TEST_F(CharsTest, FrenchCircumflexComposesOrTypesItself)
{
    struct Case {
        std::vector<Stroke> strokes;
        std::vector<std::string> typed;
    };
    const Case cases[] = {
        {{{26}, {kE}}, {Bytes({234})}},
        {{{26}, {kX}}, {"^x"}},
        {{{26}, {26}}, {"^"}},
        {{{26, true}, {kE}}, {Bytes({235})}},       // diaeresis
        {{{26, true}, {kE, true}}, {Bytes({203})}}, // on a capital
        {{{8, false, true}, {16}}, {Bytes({224})}}, // AltGr grave, then the AZERTY a
        {{{3, false, true}, {kN}}, {Bytes({241})}}, // AltGr tilde
        {{{26}, {26, true}, {kE}}, {"e"}},          // two different dead keys cancel
        {{{26}, {57}}, {"^ "}},                     // a space after the accent
        {{{3}}, {Bytes({233})}},                    // the e-acute key
    };
    for (const Case& c : cases)
        EXPECT_EQ(Type(kLayoutFrench, c.strokes), c.typed)
            << c.strokes.size() << " strokes from " << int(c.strokes[0].code);
}

TEST_F(CharsTest, OnAnEnglishLayoutTheAccentCharactersTypeAtOnce)
{
    EXPECT_EQ(Type(kLayoutEnglish, {{7, true}, {kE}}), (std::vector<std::string>{"^", "e"}));
    EXPECT_EQ(Type(kLayoutEnglish, {{41}, {41, true}}), (std::vector<std::string>{"`", "~"}));
    EXPECT_EQ(chars.PendingDeadKey(), 0u);
}

TEST_F(CharsTest, GermanAndSpanishAndItalianKeys)
{
    EXPECT_EQ(Type(kLayoutGerman, {{40}}), (std::vector<std::string>{Bytes({228})}));
    EXPECT_EQ(Type(kLayoutGerman, {{41, true}}), (std::vector<std::string>{Bytes({176})}));
    EXPECT_EQ(Type(kLayoutGerman, {{13}, {kO}}), (std::vector<std::string>{Bytes({243})}));
    EXPECT_EQ(Type(kLayoutGerman, {{41}, {kU}}), (std::vector<std::string>{Bytes({251})}));
    EXPECT_EQ(Type(kLayoutSpanish, {{40}, {kA}}), (std::vector<std::string>{Bytes({225})}));
    EXPECT_EQ(Type(kLayoutSpanish, {{40, true}, {kU}}), (std::vector<std::string>{Bytes({252})}));
    EXPECT_EQ(Type(kLayoutSpanish, {{5, false, true}, {kN, true}}), (std::vector<std::string>{Bytes({209})}));
    EXPECT_EQ(Type(kLayoutSpanish, {{39}}), (std::vector<std::string>{Bytes({241})}));
    // Italian composes nothing: its accent characters type at once.
    EXPECT_EQ(Type(kLayoutItalian, {{13, true}, {kE}}), (std::vector<std::string>{"^", "e"}));
    EXPECT_EQ(Type(kLayoutItalian, {{26, true}}), (std::vector<std::string>{Bytes({233})}));
}

// The German layout composes only the circumflex, grave and acute: its tilde (AltGr and the
// plus key) types at once and leaves the next letter plain, where the Spanish tilde composes.
TEST_F(CharsTest, TheGermanTildeIsNoDeadKey)
{
    struct Case {
        uint32_t layout;
        std::vector<Stroke> strokes;
        std::vector<std::string> typed;
    };
    const Case cases[] = {
        {kLayoutGerman, {{27, false, true}, {kN}}, {"~", "n"}},
        {kLayoutGerman, {{27, false, true}, {kO, true}}, {"~", "O"}},
        {kLayoutGerman, {{27, false, true}, {27, false, true}}, {"~", "~"}},
        {kLayoutSpanish, {{5, false, true}, {kN}}, {Bytes({241})}},
        {kLayoutSpanish, {{5, false, true}, {kO}}, {Bytes({245})}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Type(c.layout, c.strokes), c.typed) << c.layout << " then " << int(c.strokes[1].code);
        EXPECT_EQ(chars.PendingDeadKey(), 0u);
    }
}

TEST_F(CharsTest, ModifiersOnlySetTheirFlags)
{
    input.SetLayout(kLayoutFrench);
    Press(26);
    chars.Update();
    ASSERT_EQ(chars.PendingDeadKey(), uint32_t(kAccentCircumflex));
    Press(ScanCode::kLShift);
    chars.Update();
    EXPECT_TRUE(chars.ShiftDown());
    EXPECT_EQ(chars.PendingDeadKey(), uint32_t(kAccentCircumflex));
    Press(ScanCode::kLControl);
    EXPECT_EQ(chars.StoredMessage(), uint32_t(WM_KEYDOWN)) << "the key-down waits for the update";
    chars.Update();
    EXPECT_TRUE(chars.CtrlDown());
    EXPECT_EQ(chars.State(), uint32_t(CKeyboardChars::kKeyDown));
    // The stored message is gone after each update: the next update sees nothing new.
    EXPECT_EQ(chars.StoredMessage(), 0u);
    chars.Update();
    EXPECT_FALSE(chars.CtrlDown());
    EXPECT_EQ(chars.PendingDeadKey(), uint32_t(kAccentCircumflex));
}

TEST_F(CharsTest, ControlCodesAndKeysWithoutCharactersTypeNothing)
{
    input.SetLayout(kLayoutEnglish);
    Press(ScanCode::kLControl);
    chars.Update();
    Press(kA);
    chars.Update();
    EXPECT_EQ(chars.State(), uint32_t(CKeyboardChars::kKeyDown));
    EXPECT_EQ(chars.LastVirtualKey(), uint32_t('A'));
    Release(ScanCode::kLControl);
    Press(ScanCode::kF1);
    chars.Update();
    EXPECT_EQ(chars.State(), uint32_t(CKeyboardChars::kKeyDown));
    chars.Update();
    EXPECT_EQ(chars.State(), uint32_t(CKeyboardChars::kNothing));
}

TEST_F(CharsTest, TheTextIsInTheLanguagesCodePageAndACharacterItCannotHoldTypesNothing)
{
    PathSetCodePage(932);
    EXPECT_EQ(Type(kLayoutEnglish, {{kA}}), (std::vector<std::string>{"a"}));
    // The diaeresis a has no Shift-JIS form.
    EXPECT_TRUE(Type(kLayoutGerman, {{40}}).empty());
    EXPECT_EQ(chars.State(), uint32_t(CKeyboardChars::kNothing));
    PathSetCodePage(0);
}

TEST_F(CharsTest, KeysTypedFasterThanTheFramesComeOutOneAFrameWithTheirOwnShift)
{
    input.SetLayout(kLayoutEnglish);
    // Shift, a, b and n typed and released before one frame has passed.
    Press(ScanCode::kLShift);
    Press(kA);
    Release(kA);
    Release(ScanCode::kLShift);
    for (uint8_t key : {uint8_t(48), kN}) {
        Press(key);
        Release(key);
    }
    std::string typed;
    for (int frame = 0; frame < 6; ++frame) {
        chars.Update();
        if (chars.State() == CKeyboardChars::kTyped)
            typed += chars.Text();
    }
    EXPECT_EQ(typed, "Abn");
}

TEST(ComposeForLayoutTest, EachLayoutsRows)
{
    struct Case {
        uint32_t layout;
        uint8_t given, scan;
        bool shift;
        uint8_t written;
    };
    const Case cases[] = {
        {7, 'a', 40, false, 228},  {7, 129, 41, false, 176},  {7, 's', 12, false, 223},  {7, 'a', 41, false, 0},
        {10, '!', 13, false, 161}, {10, '?', 13, true, 191},  {10, 'C', 43, true, 199},  {10, 'N', 39, true, 209},
        {10, 'a', 41, false, 170}, {10, 'c', 43, false, 231}, {10, 'n', 39, false, 241}, {10, 'o', 41, false, 186},
        {10, 'o', 39, false, 0},   {12, 'e', 3, false, 233},  {12, 'e', 8, false, 232},  {12, 'u', 39, false, 249},
        {16, 'a', 40, false, 224}, {16, 'c', 39, false, 231}, {16, 'e', 26, false, 232}, {16, 'e', 26, true, 233},
        {16, 'i', 13, false, 236}, {16, 'o', 39, false, 242}, {16, 'u', 43, false, 249}, {16, 'a', 39, false, 0},
        {9, 'a', 40, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeForLayout(c.layout, c.given, c.scan, c.shift), c.written)
            << c.layout << " " << int(c.given) << " " << int(c.scan);
}

TEST(AccentTest, Byte129IsTheDiaeresisWithShiftAndTheAcuteWithout)
{
    EXPECT_EQ(TypedChars::AccentOf(129, true), uint32_t(kAccentDiaeresis));
    EXPECT_EQ(TypedChars::AccentOf(129, false), uint32_t(kAccentAcute));
    EXPECT_EQ(TypedChars::AllowedAccents(10) & kAccentDiaeresis, uint32_t(kAccentDiaeresis));
    EXPECT_EQ(TypedChars::AllowedAccents(7), uint32_t(kAccentCircumflex | kAccentGrave | kAccentAcute));
    EXPECT_EQ(TypedChars::AllowedAccents(12),
              uint32_t(kAccentCircumflex | kAccentGrave | kAccentDiaeresis | kAccentTilde));
    EXPECT_EQ(TypedChars::AllowedAccents(16), 0u);
    EXPECT_EQ(TypedChars::Accented(kAccentTilde, 'e'), 0);
    EXPECT_EQ(TypedChars::Accented(kAccentAcute, 'Y'), 221);
}

TEST(FoldAccentedLetterTest, EveryAccentedByteAndTheFourWithoutALetterKept)
{
    const char* expected = "AAAAAAACEEEEIIIIDNOOOOO??UUUUYPSaaaaaaaceeeeiiiidnooooo??uuuuypy";
    std::string text;
    for (int b = 192; b <= 255; ++b)
        text += char(b);
    FoldAccentedLetter(text);
    ASSERT_EQ(text.size(), 64u);
    for (int b = 192; b <= 255; ++b) {
        const char want = expected[b - 192];
        if (want == '?')
            EXPECT_EQ(uint8_t(text[b - 192]), b) << b;
        else
            EXPECT_EQ(text[b - 192], want) << b;
    }
    std::string low = "Card 199 \x7f\x80\xbf";
    const std::string before = low;
    FoldAccentedLetter(low);
    EXPECT_EQ(low, before);
}

} // namespace
