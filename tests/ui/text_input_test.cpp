#include "ui/text_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/input_fixture.h"
#include "app/keyboard_chars.h"
#include "app/language.h"
#include "platform/scan_codes.h"
#include "support/language_scope.h"
#include "support/surface_factory.h"
#include "support/text_inspector.h"

namespace {

using TestSupport::LanguageScope;
using TestSupport::SurfacePixelAt;

constexpr uint8_t kSlashKey = 53, kSpaceKey = 57, kFrenchCircumflexKey = 26;
constexpr uint8_t kXKey = 45, kAKey = 30;
constexpr ColorRef kGreen = 0x00FF00;

// The width the box's style measures for a text.
int32_t Measured(const std::string& text)
{
    CTextStyle style;
    style.SetFace(LanguageVariant(0));
    style.SetSize(14);
    style.SetShadowColour(kNoColor);
    style.SetQuality(CTextStyle::kQualityCodeNonAntialiased);
    style.SetText(text);
    int32_t w = 0, h = 0;
    style.Measure(w, h);
    return w;
}

// A box on the headless keyboard with the typed characters published, drawn each frame onto
// a 32-bit 200 x 60 target, as the game runs it: the typed characters, the box's keys, then
// its drawing, which polls the keys for the next frame.
struct TextInputTest : InputFixture {
    TestSupport::HeadlessDisplayScope display{kPixelXrgb32};
    LanguageScope english{1};
    CKeyboardChars chars;
    CTextInput box;
    CSurface target;

    TextInputTest()
    {
        KeyboardChars = &chars;
        TestSupport::MakeSurface(display, target, kPixelXrgb32, 200, 60);
        box.SetRect(10, 5, 190, 35);
        box.SetColour(kGreen);
        box.SetActive(true);
        Frame();
    }
    ~TextInputTest() override { KeyboardChars = nullptr; }

    void Frame()
    {
        chars.Update();
        box.HandleKeys();
        target.SetFillColor(0);
        target.Fill(nullptr);
        box.Draw(&target);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A key pressed for one frame, then let go.
    void Stroke(uint8_t code)
    {
        Press(code);
        Frame();
        Release(code);
        Frame();
    }
    // The rows of column x that show the box colour.
    std::vector<int32_t> CaretRows(int32_t x) const
    {
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < 60; ++y)
            if (SurfacePixelAt(target, x, y) == 0x00FF00u)
                rows.push_back(y);
        return rows;
    }
    // Whether the caret stands in column x: its rows below the text (14 pixels high from row
    // 5), down to the box's bottom less one.
    bool CaretIn(int32_t x) const
    {
        for (int32_t y = 24; y < 34; ++y)
            if (SurfacePixelAt(target, x, y) != 0x00FF00u)
                return false;
        return SurfacePixelAt(target, x, 34) != 0x00FF00u;
    }
};

TEST(TextInputDefaults, AnEmptyInactiveWhiteBoxOverTheScreen)
{
    CTextInput box;
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.Caret(), 0);
    EXPECT_EQ(box.Blink(), 0);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(box.CaretTable(), std::vector<int32_t>{0});
}

TEST(TextInputDefaults, OnlyFileNameCharactersAreAccepted)
{
    const std::string refused = " \"*/:<>?\\|";
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(CTextInput::IsAccepted(uint8_t(c)), refused.find(char(c)) == std::string::npos) << c;
}

TEST_F(TextInputTest, CaretPlacesAreThePrefixWidthsLessFiveAndOneForEachInnerSpaceRun)
{
    box.SetText("a b");
    EXPECT_EQ(box.CaretTable(),
              (std::vector<int32_t>{0, Measured("a") - 5, Measured("a ") - 5, Measured("a b") - 1 - 5}));
    box.SetText("x  y z ");
    EXPECT_EQ(box.CaretTable().size(), 8u);
    EXPECT_EQ(box.CaretTable()[3], Measured("x  ") - 5) << "a run not yet followed by a character";
    EXPECT_EQ(box.CaretTable()[6], Measured("x  y z") - 2 - 5);
    EXPECT_EQ(box.CaretTable()[7], Measured("x  y z ") - 2 - 5);
    // The picture holds the text in the box's style.
    const CTextStyle& style = box.Picture().Style();
    EXPECT_EQ(style.Text(), "x  y z ");
    EXPECT_EQ(style.Height(), 14);
    EXPECT_EQ(style.Colour(), kGreen);
    EXPECT_EQ(style.ShadowColour(), kNoColor);
    EXPECT_TRUE(box.Picture().IsRendered());
}

TEST_F(TextInputTest, JapaneseTakesTheJapaneseFace)
{
    LanguageScope japanese(0);
    box.SetText("ab");
    CTextStyle gothic;
    gothic.SetFace(2);
    EXPECT_EQ(box.Picture().Style().Face(), gothic.Face());
}

TEST_F(TextInputTest, InsertAndDeleteByPosition)
{
    struct Case {
        const char* what;
        int32_t position;
        const char* text;
        int32_t caret;
    };
    const Case inserts[] = {
        {"negative: the end", -1, "abcx", 2}, {"at the end", 3, "abcx", 2}, {"at the start", 0, "xabc", 2},
        {"past the end", 4, "abc", 1},        {"far past", 1000, "abc", 1},
    };
    for (const Case& c : inserts) {
        box.SetText("abc");
        box.SetCaret(1);
        box.InsertChar('x', c.position);
        EXPECT_EQ(box.Text(), c.text) << c.what;
        EXPECT_EQ(box.Caret(), c.caret) << c.what;
        EXPECT_EQ(box.CaretTable().size(), box.Text().size() + 1) << c.what;
    }
    const Case deletes[] = {
        {"the first", 0, "bc", 1}, {"the last", 2, "ab", 1}, {"at the end", 3, "abc", 1}, {"negative", -1, "abc", 1}};
    for (const Case& c : deletes) {
        box.SetText("abc");
        box.SetCaret(1);
        box.DeleteAt(c.position);
        EXPECT_EQ(box.Text(), c.text) << c.what;
        EXPECT_EQ(box.Caret(), c.caret) << c.what;
    }
}

TEST_F(TextInputTest, CaretFromXTakesTheNearestPlaceAndTheLeftOneOnATie)
{
    box.SetText("mmmm");
    const std::vector<int32_t>& t = box.CaretTable();
    ASSERT_GT(t[1] - t[0], 2);
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const int32_t gap = t[i + 1] - t[i];
        Frames(3);
        box.CaretFromX(10 + t[i] + gap / 2);
        EXPECT_EQ(box.Caret(), int32_t(i)) << "half way after " << i;
        EXPECT_EQ(box.Blink(), 0);
        box.CaretFromX(10 + t[i] + gap / 2 + 1);
        EXPECT_EQ(box.Caret(), int32_t(i + 1)) << "past half way after " << i;
    }
    box.CaretFromX(-1000);
    EXPECT_EQ(box.Caret(), 0);
    box.CaretFromX(100000);
    EXPECT_EQ(box.Caret(), 4);
}

TEST_F(TextInputTest, TypedCharactersGoInUpToTheFirstRefusedOne)
{
    struct Case {
        const char* what;
        uint32_t layout;
        std::vector<uint8_t> keys;
        const char* text;
    };
    const Case cases[] = {
        {"a letter", Platform::kLayoutEnglish, {kAKey}, "a"},
        {"a slash", Platform::kLayoutEnglish, {kSlashKey}, ""},
        {"a space", Platform::kLayoutEnglish, {kSpaceKey}, ""},
        {"an accent and a letter that do not compose", Platform::kLayoutFrench, {kFrenchCircumflexKey, kXKey}, "^x"},
        {"an accent, then a space: the space is refused",
         Platform::kLayoutFrench,
         {kFrenchCircumflexKey, kSpaceKey},
         "^"},
        {"letters around a refused character", Platform::kLayoutEnglish, {kAKey, kSlashKey, kXKey}, "ax"},
    };
    for (const Case& c : cases) {
        input.SetLayout(c.layout);
        box.SetText("");
        box.SetCaret(0);
        for (uint8_t key : c.keys)
            Stroke(key);
        EXPECT_EQ(box.Text(), c.text) << c.what;
        EXPECT_EQ(box.Caret(), int32_t(box.Text().size())) << c.what;
    }
}

TEST_F(TextInputTest, ABatchStopsAtItsFirstRefusedCharacter)
{
    const std::pair<const char*, const char*> cases[] = {{"a/b", "a"}, {"/ab", ""}, {"ab", "ab"}, {"a b", "a"},
                                                         {"x|", "x"},  {"", ""},    {"\\x", ""}};
    for (auto [typed, text] : cases) {
        box.SetText("");
        box.SetCaret(0);
        box.Type(typed);
        EXPECT_EQ(box.Text(), text) << typed;
    }
    box.Type(nullptr);
    EXPECT_EQ(box.Text(), "");
}

TEST_F(TextInputTest, TypingStopsAt20BytesButAFramesBatchMayPassIt)
{
    input.SetLayout(Platform::kLayoutFrench);
    box.SetText("abcdefghijklmnopqrs");
    box.SetCaret(19);
    Stroke(kFrenchCircumflexKey);
    Stroke(kXKey);
    EXPECT_EQ(box.Text(), "abcdefghijklmnopqrs^x");
    EXPECT_EQ(box.Caret(), 21);
    input.SetLayout(Platform::kLayoutEnglish);
    Stroke(kAKey);
    EXPECT_EQ(box.Text(), "abcdefghijklmnopqrs^x");
    // At the caret, not at the end.
    box.SetText("abcdefghijklmnopqr");
    box.SetCaret(2);
    Stroke(kAKey);
    Stroke(kXKey);
    EXPECT_EQ(box.Text(), "abaxcdefghijklmnopqr");
    Stroke(kAKey);
    EXPECT_EQ(box.Text().size(), 20u);
}

TEST_F(TextInputTest, EditingKeys)
{
    struct Case {
        const char* what;
        int32_t caret;
        uint8_t key;
        const char* text;
        int32_t after;
    };
    const Case cases[] = {
        {"backspace at the start", 0, ScanCode::kBack, "abc", 0},
        {"backspace", 2, ScanCode::kBack, "ac", 1},
        {"delete at the end", 3, ScanCode::kDelete, "abc", 3},
        {"delete", 1, ScanCode::kDelete, "ac", 1},
        {"left at the start", 0, ScanCode::kLeft, "abc", 0},
        {"right at the end", 3, ScanCode::kRight, "abc", 3},
        {"home", 2, ScanCode::kHome, "abc", 0},
        {"end", 1, ScanCode::kEnd, "abc", 3},
        // The owner left the caret past a shorter text: it counts as the end.
        {"backspace past the end", 9, ScanCode::kBack, "ab", 2},
        {"left past the end", 9, ScanCode::kLeft, "abc", 2},
        {"delete past the end", 9, ScanCode::kDelete, "abc", 3},
    };
    for (const Case& c : cases) {
        box.SetText("abc");
        box.SetCaret(c.caret);
        Frames(2);
        Stroke(c.key);
        EXPECT_EQ(box.Text(), c.text) << c.what;
        EXPECT_EQ(box.Caret(), c.after) << c.what;
    }
}

TEST_F(TextInputTest, AHeldArrowMovesOnceThenAfter16FramesOncePerFrame)
{
    box.SetText("abcdefghijklmnopqrstuvwxyz0123");
    box.SetCaret(0);
    Press(ScanCode::kRight);
    std::vector<int32_t> carets;
    for (int frame = 0; frame < 22; ++frame) {
        Frame();
        carets.push_back(box.Caret());
    }
    // Polled in frame 0's drawing, acted on in frame 1; frames 2 to 17 wait.
    const std::vector<int32_t> expected = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5};
    EXPECT_EQ(carets, expected);
    Release(ScanCode::kRight);
    Frames(3);
    EXPECT_EQ(box.Caret(), 6);
    // Another key of the map pressed meanwhile restarts the wait: Left is still held 21
    // frames after its press, but only 10 after End's.
    Press(ScanCode::kLeft);
    Frames(10);
    EXPECT_EQ(box.Caret(), 5);
    Press(ScanCode::kEnd);
    Frame();
    Release(ScanCode::kEnd);
    Frames(10);
    EXPECT_EQ(box.Caret(), 30);
}

TEST_F(TextInputTest, AnInactiveBoxTakesNoKeysAndShowsNoCaret)
{
    box.SetText("abc");
    box.SetCaret(1);
    box.SetActive(false);
    Stroke(ScanCode::kRight);
    Stroke(kAKey);
    Stroke(ScanCode::kBack);
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(box.Caret(), 1);
    EXPECT_FALSE(CaretIn(10 + box.CaretTable()[1]));
    box.SetActive(true);
    box.CaretFromX(0);
    box.SetCaret(1);
    Frame();
    EXPECT_TRUE(CaretIn(10 + box.CaretTable()[1]));
}

TEST_F(TextInputTest, TheCaretShowsFor16FramesAndHidesFor16)
{
    box.SetText("");
    box.CaretFromX(0);
    const std::vector<int32_t> fullHeight = [] {
        std::vector<int32_t> rows;
        for (int32_t y = 5; y < 34; ++y)
            rows.push_back(y);
        return rows;
    }();
    for (int frame = 0; frame < 48; ++frame) {
        target.SetFillColor(0x123456);
        box.Draw(&target);
        const bool shown = frame % 32 < 16;
        EXPECT_EQ(CaretRows(10), shown ? fullHeight : std::vector<int32_t>{}) << frame;
        EXPECT_TRUE(CaretRows(11).empty()) << frame;
        EXPECT_EQ(target.GetFillColorRef(), 0x123456u) << "the target's fill colour is put back";
        target.SetFillColor(0);
        target.Fill(nullptr);
    }
}

TEST_F(TextInputTest, TheCaretStandsAtItsPlaceEvenPastAShorterText)
{
    box.SetText("abcdef");
    box.SetCaret(2);
    box.CaretFromX(10 + box.CaretTable()[2]);
    Frame();
    EXPECT_TRUE(CaretIn(10 + box.CaretTable()[2]));
    box.SetCaret(6);
    box.SetText("ab");
    box.CaretFromX(-1000);
    box.SetCaret(6);
    target.Fill(nullptr);
    box.Draw(&target);
    EXPECT_TRUE(CaretIn(10 + box.CaretTable()[2]));
}

// The picture goes on with a keyed copy over whatever the box stands on: its text must show in
// whole pixels of the box colour, with no edges blended towards black, at the size of 14-pixel
// text (ascenders to the descender of "y").
TEST_F(TextInputTest, TheTextShowsInWholePixelsOfTheBoxColourAtItsSize)
{
    box.SetActive(false);
    box.SetText("mydeck");
    for (const ColorRef ground : {ColorRef(0xFFFFFF), ColorRef(0x808080), ColorRef(0x281810)}) {
        target.SetFillColor(ground);
        target.Fill(nullptr);
        box.Draw(&target);
        const TestSupport::TextPicture picture = TestSupport::PictureOf(target);
        const Rect ink = TestSupport::InkBounds(picture, TestSupport::RgbOf(ground));
        EXPECT_GE(ink.top, 5) << ground;
        EXPECT_GE(ink.Height(), 10) << ground;
        EXPECT_LE(ink.Height(), 14) << ground;
        const std::map<uint32_t, int64_t> colours = TestSupport::ColourHistogram(picture);
        EXPECT_EQ(colours.size(), 2u) << ground;
        EXPECT_GT(colours.count(TestSupport::RgbOf(kGreen)), 0u) << ground;
    }
}

} // namespace
