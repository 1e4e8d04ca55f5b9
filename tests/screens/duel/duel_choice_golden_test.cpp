// A golden picture of the icon range dialog: the frame and prompt, one icon picked, one
// hovered with its name, the icons not offered faint. The text face is pinned to one font
// file, so the glyphs do not follow whatever fonts the machine has.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "../../ui/widgets/widget_fixture.h"
#include "app/language.h"
#include "app/task.h"
#include "duel/rules/engine/engine.h"
#include "duel/rules/state/duel_state.h"
#include "golden_image.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_choice_dialogs.h"
#include "screens/duel/duel_popup.h"
#include "screens/duel/duel_screen.h"
#include "support/duel_data_writer.h"
#include "support/synthetic_cards.h"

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

class ChoiceDialogGoldenTest : public WidgetFixture {
protected:
    ChoiceDialogGoldenTest()
    {
        SetLanguageIndex(1);
        TestSupport::DuelDataWriter(dir.Path()).WriteAll();
        Duel().ClearRecords();
        CardFaceLayouts::Acquire();
        DuelScreen::Set(&screen);
        DuelModal::SetInput(ctx);
        std::map<uint32_t, std::string> texts;
        for (uint32_t i = 1; i <= 6; ++i)
            texts[530 + i] = "Attribute " + std::to_string(i);
        cards.Dialogs(texts);
        canvas.Recreate(800, 600, false);
    }
    ~ChoiceDialogGoldenTest() override
    {
        DuelModal::Release();
        DuelModal::ClearInput();
        DuelScreen::Set(nullptr);
        DuelScreen::ClearPending();
        CardFaceLayouts::Release();
        Duel().ClearRecords();
    }
    void Run()
    {
        DuelModal::HandleMouse();
        TaskRegistry::UpdateAll(CDuelPopup::kMask);
        DuelModal::ReleaseClosed();
    }
    void Idle(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(), Run();
    }

    FontPin pin{dir.Path()};
    TestSupport::SyntheticCards cards;
    CAnimatedDuelScreen screen;
    CSurface canvas;
};

TEST_F(ChoiceDialogGoldenTest, IconRangeWithOnePickAndAHoveredIcon)
{
    if (!std::filesystem::exists(kFontFile))
        GTEST_SKIP() << "the pinned font " << kFontFile << " is not installed";
    DuelMessageBox::SetText("Choose 2 attributes.");
    DuelScreen::RequestPopup(5, 2 | 0b101101 << 8); // icons 0, 2, 3 and 5 offered
    ASSERT_EQ(DuelScreen::CreatePendingPopup(), 1);
    auto* d = dynamic_cast<CDuelIconRangeDialog*>(DuelModal::Current());
    ASSERT_NE(d, nullptr);
    Idle(8);
    const ScreenPoint three = d->IconTopLeft(3);
    MoveTo(three.x + 16, three.y + 16);
    Run();
    LeftDown();
    Run();
    LeftUp();
    Run();
    ASSERT_EQ(d->picks.picked, 8);
    const ScreenPoint two = d->IconTopLeft(2);
    MoveTo(two.x + 16, two.y + 16);
    Run();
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
