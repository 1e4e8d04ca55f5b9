#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "duel/rules/state/card_db.h"
#include "save/deck_list.h"
#include "save/save_block.h"
#include "screens/deck/deck_editor.h"
#include "support/card_db_writer.h"
#include "support/recording_deck_editor.h"
#include "support/rules_stand_ins.h"

// A card database of a few cards a test describes, the save block's collection words and the
// current deck, and a recording editor over them. The save block and the deck are process
// globals: each test starts them empty and leaves them empty.
struct DeckEditorWorld {
    // Frame kinds as the card database gives them.
    enum FrameKind { kNormal = 0, kEffect = 1, kFusion = 2, kRitual = 3, kSpell = 7, kTrap = 8 };

    TestSupport::CardDbContent content = TestSupport::CardDbContent::Default();
    std::unique_ptr<TestSupport::MemoryCardFiles> files;
    std::unique_ptr<TestSupport::RecordingDeckEditor> editor;

    DeckEditorWorld() { ResetGlobals(); }
    ~DeckEditorWorld()
    {
        editor.reset();
        ResetGlobals();
    }

    static void ResetGlobals()
    {
        GlobalSaveBlock() = SaveBlock{};
        DeckSlot(0) = DeckList{};
        DeckSprites::Hovered = DeckSprites::Held = nullptr;
        TrunkView::ScrollPosition = TrunkView::PanelOffset = 0;
        TrunkView::RowRefresh = 0;
    }

    // A card of a frame kind with the fields the sorts read; a spell or a trap takes the
    // frame kind from its type, the others from their property word.
    void Card(uint16_t index, FrameKind frame, const std::string& name, uint16_t sortKey, int atk = 1000,
              int def = 1000, int level = 4, int type = 1, int attribute = 1)
    {
        uint32_t prop = 0;
        if (frame == kSpell)
            prop = TestSupport::SpellProp();
        else if (frame == kTrap)
            prop = TestSupport::TrapProp();
        else
            prop = TestSupport::MonsterProp(type, level, attribute, atk, def, frame);
        content.props.at(index) = prop;
        content.names.at(index) = name;
        content.sortKeys.at(index) = sortKey;
    }

    void LoadDb()
    {
        files.reset(); // its end restores the game's own reader
        files = std::make_unique<TestSupport::MemoryCardFiles>(TestSupport::WriteCardDbFiles(content, 1));
        EXPECT_EQ(CardDb::Load(1), 0);
    }

    // Owned copies and the copies the deck lists hold, in the card's collection word.
    static void Own(uint16_t card, int copies, int inMain = 0, int inSide = 0, int inExtra = 0)
    {
        GlobalSaveBlock().CardOwn[card] = static_cast<uint16_t>(copies | inMain << kMainMarkShift |
                                                                inSide << kSideMarkShift | inExtra << kExtraMarkShift);
    }

    static void SetDeck(std::initializer_list<uint16_t> main, std::initializer_list<uint16_t> side = {},
                        std::initializer_list<uint16_t> extra = {})
    {
        DeckList& d = DeckSlot(0);
        d = DeckList{};
        for (uint16_t c : main)
            d.main[d.mainCount++] = c;
        for (uint16_t c : side)
            d.side[d.sideCount++] = c;
        for (uint16_t c : extra)
            d.extra[d.extraCount++] = c;
    }

    void Open(int32_t mode = 0, bool sortCollection = true)
    {
        editor = std::make_unique<TestSupport::RecordingDeckEditor>();
        editor->LoadLists(mode, sortCollection);
    }

    // The cards a list's sprites show, in display order.
    std::vector<uint32_t> Cards(int32_t list) const
    {
        std::vector<uint32_t> out;
        for (const CDeckCardSpriteHolder& s : editor->Sprites(list))
            out.push_back(static_cast<uint32_t>(s->card));
        return out;
    }
    // The cards of a list's shown tallies, in order.
    std::vector<uint32_t> ShownCards(int32_t list) const
    {
        std::vector<uint32_t> out;
        for (const CardTallyHolder& t : editor->ShownTallies(list))
            out.push_back(t->card);
        return out;
    }
    // The free copies of a card in the collection; -1 without a tally.
    int32_t Free(uint32_t card) const
    {
        for (const auto* v : {&editor->FullTallies(kTrunkList), &editor->ShownTallies(kTrunkList)})
            for (const CardTallyHolder& t : *v)
                if (t->card == card)
                    return t->count;
        return -1;
    }
    CDeckCardSprite* SpriteAt(int32_t list, std::size_t index) const { return editor->Sprites(list).at(index).Get(); }
};

struct DeckEditorTest : ::testing::Test, DeckEditorWorld {};

// Eight cards from 100, of every frame kind, with names and sort keys in different orders; the
// ids the copy rule names are used only where a test says so.
struct DeckEditorEightCardsTest : DeckEditorTest {
    DeckEditorEightCardsTest()
    {
        Card(100, kNormal, "Alpha", 50, 1500);
        Card(101, kEffect, "Beta", 30, 1800);
        Card(102, kSpell, "Gamma", 10);
        Card(103, kFusion, "Delta", 40, 2500);
        Card(104, kNormal, "Epsilon", 20, 1200);
        Card(105, kTrap, "Zeta", 60);
        Card(106, kRitual, "Eta", 70, 2000);
        Card(107, kNormal, "Theta", 80, 900);
        LoadDb();
    }
};
