// A golden picture of the icon range dialog: the frame and prompt, one icon picked, one
// hovered with its name, the icons not offered faint. The text face is pinned to one font
// file, so the glyphs do not follow whatever fonts the machine has.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "choice_dialog_fixture.h"
#include "golden_image.h"
#include "screens/duel/duel_choice_dialogs.h"

namespace {

// The dialogs' face (Arial's substitute, bold) from its own folder only. Fontconfig reads the
// setting when it starts: in a run of this test alone (as CTest runs it) nothing else can be
// matched.
constexpr char kFontFolder[] = "/usr/share/fonts/truetype/liberation2";
constexpr char kFontFile[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

class FontPin {
public:
    explicit FontPin(const std::string& dir)
    {
        if (const char* before = std::getenv("FONTCONFIG_FILE"))
            before_ = before;
        const std::string conf = dir + "/fonts.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << kFontFolder << "</dir>\n  <cachedir>"
                            << dir << "/fontcache</cachedir>\n</fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    ~FontPin()
    {
        if (before_)
            ::setenv("FONTCONFIG_FILE", before_->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }

private:
    std::optional<std::string> before_;
};

// The pin is made before anything draws text.
class ChoiceDialogGoldenTest : public ChoiceDialogTest {
protected:
    ChoiceDialogGoldenTest() { canvas.Recreate(800, 600, false); }

    FontPin pin{dir.Path()};
    CSurface canvas;
};

TEST_F(ChoiceDialogGoldenTest, IconRangeWithOnePickAndAHoveredIcon)
{
    if (!std::filesystem::exists(kFontFile))
        GTEST_SKIP() << "the pinned font " << kFontFile << " is not installed";
    Ask(5, 2 | 0b101101 << 8, "Choose 2 attributes."); // icons 0, 2, 3 and 5 offered
    auto* d = Dialog<CDuelIconRangeDialog>();
    ASSERT_NE(d, nullptr);
    Idle(8);
    ClickIcon(3);
    ASSERT_EQ(d->picks.picked, 8);
    PointAtIcon(2);
    // A frame in which the picked icon shows plainly (bit 1 of its blink count clear).
    while (d->blinkCount & 2)
        Idle();
    ASSERT_EQ(d->hoveredIcon, 2);

    canvas.SetFillColor(0x304030);
    canvas.Fill(nullptr);
    d->Draw(&canvas);
    ExpectFrameMatchesGolden(canvas, "icon_range_dialog");
}

} // namespace
