#pragma once
#include <string>
#include <vector>

#include "duel/rules/engine/action_choice.h"
#include "duel/rules/engine/selection_bridge.h"
#include "duel/rules/state/card_db.h"
#include "game/game_root.h"
#include "game/scene_manager.h"
#include "game/script_probe.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_dialogs.h"
#include "screens/duel/selection_window.h"
#include "screens/lan_connect_scene.h"

// The test hook's view of the screens above the game root: the duel's dialogs with their
// messages and buttons, its selection window's cards, the action cursor's choices, and the LAN
// connect screen's host list. A scripted run installs them;
// the game never reads them.
namespace ScriptReaders {

inline ScriptProbe::Label DuelButtonLabel(const CDuelDialogButton& button)
{
    // The OK, yes and no buttons say their answer in their resting picture.
    CFolderPictureList* pictures = CDuelDialogButton::Pictures();
    return {std::string(),
            ScriptProbe::Ink(pictures ? pictures->GetPicture(4 * button.kind + CDuelDialogButton::kRest) : nullptr)};
}

inline void AddDuelButton(const CDuelDialogButton& button, ScriptProbe::Label label, bool withWords,
                          ScriptProbe::Dialog& d)
{
    const ScreenPoint c = button.Centre();
    d.buttons.push_back({c.x, c.y});
    if (withWords)
        d.labels.push_back(std::move(label));
}

// What a card of the selection window shows: its name, or its back (a picture).
inline ScriptProbe::Label SelectionRowLabel(const CCardSprite& sprite)
{
    if (sprite.flip >= 128 && sprite.card != 0) {
        const char* name = CardNameFromIndex(uint32_t(sprite.card));
        return {name ? name : "", -1};
    }
    CFolderPictureList* faces = CardFaceLayouts::MiniList();
    return {std::string(), ScriptProbe::Ink(faces ? faces->GetPicture(0) : nullptr)};
}

// The selection window while it is open for a pick or a look: the cards of its visible slots.
inline bool ReadSelectionWindow(const CTask& task, bool withWords, ScriptProbe::Dialog& d)
{
    const auto* window = dynamic_cast<const CSelectionWindow*>(&task);
    if (!window || !window->IsEnabled() || window->answered || window->fade < 0)
        return false;
    d.state = window->fade;
    d.listed = window->Count();
    d.mustPick = !SelectionKind::IsViewOnly(window->kind);
    if (const int pile = SelectionKind::ListedPile(window->kind); pile >= 0)
        d.pileHolds = *Duel().Pile(window->player, pile).count;
    for (int32_t slot = 0; slot < CSelectionWindow::kSlots; ++slot)
        if (const CCardSprite* sprite = window->SlotSprite(slot)) {
            const ScreenPoint c = window->SlotCentre(slot);
            d.buttons.push_back({c.x, c.y});
            if (withWords)
                d.labels.push_back(SelectionRowLabel(*sprite));
        }
    return true;
}

// A duel dialog from its first frame until it starts to close.
inline bool ReadDuelDialog(const CTask& task, bool withWords, ScriptProbe::Dialog& d)
{
    if (ReadSelectionWindow(task, withWords, d))
        return true;
    const auto* dialog = dynamic_cast<const CDuelDialog*>(&task);
    if (!dialog || !dialog->IsEnabled() || dialog->answered || dialog->fade < 0)
        return false;
    d.state = dialog->fade;
    if (withWords)
        d.text.words = dialog->text;
    if (const auto* message = dynamic_cast<const CDuelMessageDialog*>(dialog)) {
        AddDuelButton(message->ok, withWords ? DuelButtonLabel(message->ok) : ScriptProbe::Label{}, withWords, d);
    } else if (const auto* question = dynamic_cast<const CDuelYesNoDialog*>(dialog)) {
        for (const CDuelDialogButton* button : {&question->yes, &question->no})
            AddDuelButton(*button, withWords ? DuelButtonLabel(*button) : ScriptProbe::Label{}, withWords, d);
    } else if (const auto* choice = dynamic_cast<const CDuelChoiceDialog*>(dialog)) {
        // A bar lies over its option, one of the message's last lines.
        const std::vector<std::string> lines = ScriptProbe::PlainLines(dialog->text);
        for (int32_t i = 0; i < choice->optionCount; ++i) {
            const CDuelDialogButton* bar = choice->Bar(i);
            const int32_t line = int32_t(lines.size()) - choice->optionCount + i;
            if (bar)
                AddDuelButton(*bar, {line >= 0 ? lines[size_t(line)] : std::string(), -1}, withWords, d);
        }
    }
    return true;
}

// The hosts the search found, while the joiner picks one.
inline void ReadLanHosts(CGame& game, ScriptProbe::State& state)
{
    CSceneManager* manager = game.stage.Manager();
    const auto* scene = manager ? dynamic_cast<const CLanConnectScene*>(manager->CurrentScene()) : nullptr;
    if (!scene || scene->CurrentState() != CLanConnectScene::kHostList)
        return;
    state.hostList = true;
    for (const auto& item : scene->HostItems())
        if (item && item->key != 0)
            state.hostRows.push_back(item->name);
}

inline const char* ActionName(int kind)
{
    switch (kind) {
    case kActionSummon: return "summon";
    case kActionFlipSummon: return "flip-summon";
    case kActionAttack: return "attack";
    case kActionActivate: return "activate";
    case kActionSet: return "set";
    case kActionToDefence: return "to-defence";
    case kActionToAttack: return "to-attack";
    case kActionNextStep: return "next-step";
    case kActionSurrender: return "surrender";
    case kActionProcedureSummon: return "procedure-summon";
    case kActionProcedureSet: return "procedure-set";
    case kActionViewPile: return "view-pile";
    default: return "other";
    }
}

inline const char* PlaceName(int pile)
{
    if (pile >= kPileMonster && pile < kPileSpell)
        return "monster";
    if (pile >= kPileSpell && pile < kPileField)
        return "spell";
    switch (pile) {
    case kPileField: return "field";
    case kPileHand: return "hand";
    case kPileExtra: return "extra";
    case kPileDeck: return "deck";
    case kPileGraveyard: return "graveyard";
    case kPileBanished: return "banished";
    default: return "elsewhere";
    }
}

// The action cursor while the player chooses what to do with the card or pile under the
// pointer: every kind offered there, each with the ink its cursor picture adds to the plain
// pointer (the duel shows kind k as cursor entry k + 3, the plain pointer being entry 1).
// Viewing a pile keeps the plain pointer: a click on a pile opens its list.
inline void ReadActionCursor(CGame& game, ScriptProbe::State& state)
{
    CSceneManager* manager = game.stage.Manager();
    const ActionBlock& block = Duel().action;
    if (!manager || manager->CurrentId() != kSceneDuel || !(block.word & kActionChoiceOpen) ||
        (block.word & kActionPerforming) || (block.step & 0xFF) != 1 || block.offered == 0)
        return;
    CFolderPictureList& pictures = game.cursorLayer.Pictures();
    const auto hotSpot = [&](int32_t entry) {
        const int32_t level = pictures.GetLevel(entry);
        return ScriptProbe::Point{level / 1000, level % 1000};
    };
    constexpr int32_t kPlainEntry = 1, kFirstShapeEntry = 3;
    ScriptProbe::ActionCursor& cursor = state.actionCursor;
    cursor.place = PlaceName(Duel().hover.pile);
    cursor.shown = ActionName(int((block.word & kActionKindMask) >> kActionKindShift));
    for (const int kind : kActionKindOrder) {
        if (!(block.offered >> kind & 1))
            continue;
        ScriptProbe::ActionCursor::Choice choice{ActionName(kind), {}, kind == kActionViewPile};
        if (!choice.plainPointer) {
            const int32_t entry = kFirstShapeEntry + kind;
            choice.label.ink = ScriptProbe::InkBeyond(pictures.GetPicture(entry), hotSpot(entry),
                                                      pictures.GetPicture(kPlainEntry), hotSpot(kPlainEntry));
        }
        cursor.choices.push_back(std::move(choice));
    }
}

inline void ReadScene(CGame& game, ScriptProbe::State& state)
{
    ReadLanHosts(game, state);
    ReadActionCursor(game, state);
}

inline void Install() { ScriptProbe::InstallReaders(&ReadDuelDialog, &ReadScene); }

} // namespace ScriptReaders
