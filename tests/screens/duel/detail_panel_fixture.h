#pragma once
#include <gtest/gtest.h>

#include <string>

#include "duel/rules/state/card_db.h"
#include "platform/text.h"
#include "support/card_db_writer.h"
#include "support/rules_stand_ins.h"
#include "ui/text/text_style.h"

// The cards the panel tests show, in a database of their own for the test's scope, and the
// pin on the font their layout numbers come from.
struct DetailPanelCards {
    static constexpr int32_t kMonster = 5;
    static constexpr int32_t kSpell = 7;
    // Texts of the pinned font's height 200 pixels, in the duel panel.
    static constexpr int32_t kTallMonster = 9;
    static constexpr int32_t kTallSpell = 11;
    static constexpr int kBeastWarrior = 3;

    std::unique_ptr<TestSupport::MemoryCardFiles> files;

    void LoadCards()
    {
        TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
        const auto set = [&](int32_t card, uint32_t prop, const char* name, const std::string& text) {
            content.SetCard(uint16_t(card), uint16_t(card), prop);
            content.names[size_t(card)] = name;
            content.descriptions[size_t(card)] = text;
        };
        set(kMonster, TestSupport::MonsterProp(kBeastWarrior, 4, 2, 1800, 600), "Nightfang Rider",
            "A rider of the long night.");
        set(kSpell, TestSupport::SpellProp(), "Quiet Harbour", "Both players draw 1 card.");
        set(kTallMonster, TestSupport::MonsterProp(kBeastWarrior, 7, 5, 2500, 2100), "Tidemarch Colossus", TallText());
        set(kTallSpell, TestSupport::SpellProp(), "Long Road", TallText() + "<BR>And one line more.");
        content.dialog[500 + kBeastWarrior] = "Beast-Warrior";
        files = std::make_unique<TestSupport::MemoryCardFiles>(TestSupport::WriteCardDbFiles(content, 1));
        EXPECT_EQ(CardDb::Load(1), 0);
        PinFont();
    }
    ~DetailPanelCards() { CardDb::Unload(); }

    // Nine lines in the smaller print (18 pixels a line) below the monster's name and type
    // line (19 each): 200 pixels.
    static std::string TallText()
    {
        std::string text;
        for (int i = 1; i <= 8; ++i)
            text += "<FONT size=\"-1\">Line " + std::to_string(i) + " of a long card text.</FONT><BR>";
        return text + "<FONT size=\"-1\">The end.</FONT>";
    }

    // Heights and line breaks here are those of the face the game's "Arial" resolves to: a
    // test run on other fonts stops here rather than failing on numbers that are not its own.
    static void PinFont()
    {
        ASSERT_EQ(Platform::FontFamilyFor("Arial"), "Liberation Sans");
        CTextStyle style;
        style.SetFace(1);
        style.SetSize(14);
        style.SetText("Line 1 of a long card text.");
        int32_t w = 0, h = 0;
        ASSERT_EQ(style.Measure(w, h), 0);
        ASSERT_EQ(std::make_pair(w, h), std::make_pair(kPinnedWidth, kPinnedHeight))
            << "the test font is not the pinned Liberation Sans 2";
    }
    static constexpr int32_t kPinnedWidth = 140;
    static constexpr int32_t kPinnedHeight = 17;
};
