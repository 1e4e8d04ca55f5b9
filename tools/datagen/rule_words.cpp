#include "datagen/rule_words.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "datagen/rule_clauses.h"
#include "duel/effects/fusion/fusion.h"
#include "duel/effects/ritual/ritual.h"
#include "duel/rules/state/named_cards.h"

namespace Datagen {

namespace {

std::string Braced(uint16_t id) { return "{" + std::to_string(id) + "}"; }

// "{a}", "{a} and {b}", "{a}, {b} and {c}": the cards as a player reads a list.
std::string NameList(std::span<const uint16_t> ids, const char* last)
{
    std::string list;
    for (size_t i = 0; i < ids.size(); ++i)
        list += (i == 0                ? ""
                 : i + 1 == ids.size() ? std::string(" ") + last + " "
                                       : std::string(", ")) +
                Braced(ids[i]);
    return list;
}

// The cards each rule reaches beyond the ones the rules' own tables give.

// Cards that move monsters to a hand or a deck and can meet a fusion monster there (a monster on
// the field or in the graveyard, or one standing as an equip in a spell and trap zone).
constexpr uint16_t kToHandCards[] = {94, 540, 601, 1049, 1080, 1147, 1149, 1163, 1316, 1421, 1444, 1521, 1524, 1539};

// Cards that special summon from the hand or deck: they take only monsters that can be normal
// summoned.
constexpr uint16_t kSummonFromHandOrDeckCards[] = {966,  1054, 1106, 1108, 1110, 1117, 1119,
                                                   1120, 1123, 1149, 1163, 1318, 1414};
// Those of them whose summons 954 opens to its followers.
constexpr uint16_t kFollowersOf954Cards[] = {1054, 1108, 1110, 1117, 1119, 1120, 1123, 1163, 1318, 1414};

// Cards that count or check effect monsters.
constexpr uint16_t kEffectMonsterCards[] = {1147, 1150, 1337};

// Cards that act on a card name the player chooses (or on names met on the field) with every card
// of that name, where a pair can meet them: 969 and 1124 on monsters, 1158 on traps, 1162 on any
// card. (505 takes a fusion monster and 1157 a flip monster: no pair holds one.)
constexpr uint16_t kChosenNameCards[] = {969, 1124, 1158, 1162};

template <size_t N>
bool In(const uint16_t (&ids)[N], uint16_t id)
{
    return id != 0 && std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

uint16_t PairedWith(uint16_t id)
{
    for (const NamedCards::NamePair& p : NamedCards::SameNamePairs())
        if (p.a == id || p.b == id)
            return p.a == id ? p.b : p.a;
    return 0;
}

} // namespace

std::string FillClause(const char* clause, std::initializer_list<std::string> fills)
{
    std::string text = clause;
    size_t at = 0;
    for (const std::string& fill : fills) {
        at = text.find('%', at);
        if (at == std::string::npos)
            break;
        text.replace(at, 1, fill);
        at += fill.size();
    }
    return text;
}

std::string FusionMakingWords(uint16_t fusionId)
{
    std::vector<uint16_t> materials;
    for (const FusionRow2& row : FusionMaterialTable::TwoMaterialRows())
        if (row.fusion == fusionId && materials.empty())
            materials.assign(std::begin(row.material), std::end(row.material));
    for (const FusionRow3& row : FusionMaterialTable::ThreeMaterialRows())
        if (row.fusion == fusionId && materials.empty())
            materials.assign(std::begin(row.material), std::end(row.material));
    // A material id 0 names no card: no fusion can ever find it.
    if (materials.empty() || std::find(materials.begin(), materials.end(), 0) != materials.end())
        return RuleClause::kFusionWithoutMaterials;
    const bool twoAlike = materials.size() == 2 && materials[0] == materials[1];
    const std::string names = twoAlike ? "two " + Braced(materials[0]) : NameList(materials, "and");
    return FillClause(RuleClause::kFusionMaterials, {names}) + " " +
           FillClause(RuleClause::kFusionStandIn, {NameList(NamedCards::FusionStandIns(), "or")});
}

std::string RitualMakingWords(uint16_t ritualId)
{
    for (uint32_t row : Ritual::Table())
        if (row != 0 && Ritual::RowMonster(row) == ritualId)
            return FillClause(RuleClause::kRitualSpell, {Braced(Ritual::RowSpell(row))});
    return FillClause(RuleClause::kRitualSpell, {"its ritual spell"});
}

std::string RuleClauseWords(uint16_t cardId)
{
    std::string text;
    for (const auto& table : {std::span<const RuleClause::CardClause>(RuleClause::kCardClauses),
                              std::span<const RuleClause::CardClause>(RuleClause::kLaterCardClauses)})
        for (const RuleClause::CardClause& clause : table)
            if (clause.card == cardId)
                text += (text.empty() ? "" : " ") + std::string(clause.text);
    return text;
}

std::string RuleWords(uint16_t cardId)
{
    std::vector<std::string> clauses;
    if (const uint16_t other = PairedWith(cardId))
        clauses.push_back(FillClause(RuleClause::kBearsTheNameOf, {Braced(other)}));
    if (In(kChosenNameCards, cardId)) {
        std::string pairs;
        const auto all = NamedCards::SameNamePairs();
        for (size_t i = 0; i < all.size(); ++i)
            pairs += (i == 0                ? ""
                      : i + 1 == all.size() ? " and "
                                            : ", ") +
                     Braced(all[i].a) + " with " + Braced(all[i].b);
        clauses.push_back(FillClause(RuleClause::kChosenNamePairs, {pairs}));
    }
    if (In(kEffectMonsterCards, cardId))
        clauses.push_back(FillClause(RuleClause::kEffectMonstersCount,
                                     {NameList(NamedCards::EffectMonstersBeyondTheFrame(), "and")}));
    if (In(kToHandCards, cardId))
        clauses.push_back(RuleClause::kFusionToExtraDeck);
    if (In(kSummonFromHandOrDeckCards, cardId))
        clauses.push_back(RuleClause::kOnlyNormalSummonable);
    if (In(kFollowersOf954Cards, cardId))
        clauses.push_back(RuleClause::kFollowersOf954Too);
    if (std::string later = RuleClauseWords(cardId); !later.empty())
        clauses.push_back(std::move(later));
    std::string words;
    for (const std::string& clause : clauses)
        words += (words.empty() ? "" : " ") + clause;
    return words;
}

} // namespace Datagen
