#!/usr/bin/env python3
"""Finds card ids the duel rules, the effects and the computer name in code that the data would
make plain monsters.

A card the rules act on by its id must be a card whose words say what it does. The effect table
gives its cards their words; every other id the rules name must stand in the rules monster list
(src/duel/rules/state/rules_monsters.cpp), which the data generator reads to make each of them a
card of the kind, and with the words, of the rule that drives it. This check fails on an id
written in src/duel/rules, src/duel/effects or src/duel/cpu that is in neither.

What counts as a card id literal, after comments and strings are dropped (a number of 2000 or
more is a variant and is checked as its base card, the number less 2000):
  1. the label of `case N:` in a switch whose subject is a card id (SUBJECT below);
  2. a number compared (== != < <= > >=) with a card id operand: a name that is a card id
     (ID_NAME: `id`, `cardId`, `card`, `*Id`) or a call of a function that returns one (ID_FUNCTIONS);
  3. a number written as a whole argument, or inside a brace list argument, of a function whose
     parameter is a card id (ID_ARGUMENT_FUNCTIONS);
  4. a number in a brace list walked by a loop whose variable is a card id (`for (int id : {...})`);
  5. every number of an array whose name says it holds cards (ID_ARRAY), and the card column of
     the rules' tables (TABLE_COLUMNS).
The tables the generator reads itself, row by row, give their cards their roles there and are
not scanned (GENERATOR_TABLES); numbers in those contexts that are not card ids are listed in
NOT_CARD_IDS, each with why.

    tools/card_id_check.py [ROOT]    exit 1 and a line per literal when an id is in no list
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SCANNED = ["src/duel/rules", "src/duel/effects", "src/duel/cpu"]
EFFECT_TABLE = "src/duel/effects/table/card_effect_table.h"
RULES_MONSTERS = "src/duel/rules/state/rules_monsters.cpp"

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
NUMBER = r"(?<![\w.])(\d+)(?![\w.])"

# A switch on a card id: its subject names one.
SUBJECT = re.compile(r"\b(?:id|cardId|CardId\w*|IdOf\w*|\w+Id)\b")
ID_NAME = re.compile(r"^(?:id|cardId|card|\w+Id|\w+CardId)$")
ID_FUNCTIONS = {"CardId", "CardIdOf", "CardIdFromIndex", "IdOf", "IdAt", "CardIdAt", "ZoneCardId", "LinkCardId"}
# Functions whose parameter is a card id: a whole-number argument or a brace list's numbers.
ID_ARGUMENT_FUNCTIONS = {
    "ActiveFaceUp", "ActiveOnField", "ActiveOnSide", "AddDeckCardToHand", "AddToWatchers", "AnnounceAdded",
    "AnnounceCard", "AskAndQueueMonster", "AskAndQueueSpell", "CanActivateSetCard", "CanSummonFromTrio",
    "CardIndexFromId", "CarriesActiveModifierOf", "CopyGraveyardCard", "CountActiveSpellWithCounterBelow",
    "CountActiveZoneModifiersFromCard", "CountActiveZoneModifiersUnlessImmune", "CountCardOnField",
    "CountDeckById", "CountFaceUpBothSides", "CountFaceUpInPosition", "CountFaceUpLoose", "CountFaceUpOnField",
    "CountFaceUpOnSide", "CountFaceUpOnSideExcept", "CountGraveyardById", "CountHandById",
    "CountMonstersWithActiveModifier", "CountSlotModifierCard", "CountZoneModifiersFromCard",
    "CountZoneModifiersFromCardOfSide", "CursorOnId", "DestroyZoneCard", "FaceUpCard", "FaceUpOnField",
    "FindCandidateIdOfSide", "FindFaceUpSpellZoneById", "FindHandCardId", "FindSideModifier",
    "FindSlotModifierCard", "FirstHandCardWithId", "ForEachEquipSource", "HandHoldsAny", "HasCardId",
    "HasFaceUpId", "HasSideModifier", "HasZoneModifierFrom", "HeldInHandOrGraveyard", "HoldsCardId", "IndexOfId",
    "IsFaceUpUnlockedCardId", "IsFieldCardActive", "IsOneOf", "Listed", "InList", "MarkZoneLeaving", "MayHoldEither",
    "MoveDeckCardByIdCommand144", "RemoveModifierByCard", "RemoveSideModifiers", "ScanFor", "SendDeckCardsByIdToGraveyard",
    "ShowAllCopies", "SummonFromDeck", "SummonToken", "IsSameCardName", "CountFaceUpOnFieldById",
}
LOOP = re.compile(r"\bfor\s*\(\s*(?:const\s+)?[\w:]+\s+(?:id|card|cardId)\s*:\s*\{([^}]*)\}")
# Arrays of card ids, by their name.
ID_ARRAY = re.compile(r"\b(k\w*(?:Cards|Ids|Monsters|Card\d+\w*|Trio|Tributes|Costs|KeptBy\d+|List)|Ai\w+List)"
                      r"\s*(?:\[[^\]]*\])?\s*=\s*\{")
# Tables whose rows hold a card id in one column: name, column.
TABLE_COLUMNS = {"kAttributeBonus": 0, "kEquipBonus": 0, "kPileActivationTable": 0, "kSameNamePairs": None,
                 "kEquipRules": 0}
# Read row by row by the data generator, which gives each of their cards its role there (fusion
# monsters and materials, ritual monsters and spells, the cards effects draw candidates from by id,
# the computer's priority tables, the effect row lists keyed by effect cards).
GENERATOR_TABLES = {"kTwoMaterialRows", "kThreeMaterialRows", "kIdCandidates", "kRows", "kFilters", "kRitualTable",
                    "AiResponseTable", "AiChainTable", "AiOpeningTable", "AiMainTable", "AiMonsterTable",
                    "AiLateTable", "AiBattleTable", "kIdRuns"}
# Lists of the computer's own preferences: which cards it picks first, not what a card does.
# Arrays named like card lists that hold no card ids.
NOT_CARD_TABLES = {"AiPreferenceList", "AiTakeList", "kPromptIds"}
# Numbers met in those contexts that are not card ids: 0 is no card; 1999 and 2000 bound the
# variants' ids (a variant is its base card's id plus 2000); 2 multiplies the base count.
NOT_CARD_IDS = {0, 1999, 2000, ("src/duel/rules/state/card_db.h", 2)}
# Ids the rules name that the data generator makes no card of: no player ever holds one, so no
# words are owed. 1113: its standby hook scans for it; listing it would make it a card and push
# the last plain filler out of the database.
NOT_GENERATED = {1113}


def effect_ids():
    text = open(os.path.join(ROOT, EFFECT_TABLE)).read()
    runs = text[text.index("kIdRuns"):text.index("kCardIds")]
    ids = set()
    for first, last in re.findall(r"\{(\d+),\s*(\d+)\}", runs):
        ids.update(range(int(first), int(last) + 1))
    return ids


def listed_ids():
    text = COMMENT.sub("", open(os.path.join(ROOT, RULES_MONSTERS)).read())
    return {int(n) for n in re.findall(r"\{\s*(\d+)\s*,\s*Kind::", text)}


def matching(text, at, open_char, close_char):
    """Index just past the bracket closing the one at `at`."""
    depth = 0
    for i in range(at, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def split_top(args):
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(args):
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(args[start:i])
            start = i + 1
    parts.append(args[start:])
    return [p.strip() for p in parts]


def operand_before(text, at):
    """The name of the operand ending just before `at` (a name, or a called function's name)."""
    i = at
    while i > 0 and text[i - 1].isspace():
        i -= 1
    if i > 0 and text[i - 1] == ")":
        depth = 0
        while i > 0:
            i -= 1
            if text[i] == ")":
                depth += 1
            elif text[i] == "(":
                depth -= 1
                if depth == 0:
                    break
        m = re.search(r"(\w+)\s*$", text[:i])
        return (m.group(1), True) if m else (None, False)
    m = re.search(r"([A-Za-z_][\w.]*(?:->\w+)*)\s*$", text[:i])
    return (re.split(r"\.|->", m.group(1))[-1], False) if m else (None, False)


def operand_after(text, at):
    m = re.match(r"\s*([A-Za-z_][\w:]*)\s*(\()?", text[at:])
    if not m:
        return None, False
    return m.group(1).split("::")[-1], bool(m.group(2))


def is_id_operand(name, call):
    if name is None:
        return False
    return name in ID_FUNCTIONS if call else bool(ID_NAME.match(name))


def scan(text):
    """(offset, number) of every card id literal in the text."""
    found = []
    skip = []  # spans of the generator's tables
    for m in re.finditer(r"\b(\w+)\s*(?:\[[^\]]*\])*\s*=\s*\{", text):
        if m.group(1) in GENERATOR_TABLES or m.group(1) in NOT_CARD_TABLES:
            skip.append((m.start(), matching(text, m.end() - 1, "{", "}")))
    inside = lambda at: any(a <= at < b for a, b in skip)
    # 1. case labels of switches on a card id
    for m in re.finditer(r"\bswitch\s*\(", text):
        close = matching(text, m.end() - 1, "(", ")")
        if not SUBJECT.search(text[m.end():close - 1]):
            continue
        body_at = text.index("{", close)
        body_end = matching(text, body_at, "{", "}")
        body = text[body_at:body_end]
        # blank out nested switches: their labels are theirs
        for n in re.finditer(r"\bswitch\s*\(", body):
            c = matching(body, n.end() - 1, "(", ")")
            b = body.index("{", c)
            e = matching(body, b, "{", "}")
            body = body[:n.start()] + " " * (e - n.start()) + body[e:]
        for c in re.finditer(r"\bcase\s+" + NUMBER + r"\s*:", body):
            found.append((body_at + c.start(1), int(c.group(1))))
    # 2. comparisons with a card id operand
    for m in re.finditer(r"(==|!=|<=|>=|<|>)\s*" + NUMBER, text):
        if m.group(1) in "<>" and text[m.start() - 1:m.start()] in "<>":
            continue  # a shift
        name, call = operand_before(text, m.start())
        if is_id_operand(name, call):
            found.append((m.start(2), int(m.group(2))))
    for m in re.finditer(NUMBER + r"\s*(==|!=|<=|>=|<|>)(?![<>=])", text):
        name, call = operand_after(text, m.end())
        if is_id_operand(name, call):
            found.append((m.start(1), int(m.group(1))))
    # 3. arguments of functions that take a card id
    for m in re.finditer(r"\b(\w+)\s*\(", text):
        if m.group(1) not in ID_ARGUMENT_FUNCTIONS:
            continue
        close = matching(text, m.end() - 1, "(", ")")
        offset = m.end()
        for arg in split_top(text[m.end():close - 1]):
            at = text.index(arg, offset) if arg else offset
            offset = at + len(arg)
            if re.fullmatch(r"\d+", arg) and int(arg) >= 10:
                found.append((at, int(arg)))
            elif arg.startswith("{") and arg.endswith("}"):
                found += [(at + n.start(1), int(n.group(1))) for n in re.finditer(NUMBER, arg)]
    # 4. loops over a brace list of card ids
    for m in LOOP.finditer(text):
        found += [(m.start(1) + n.start(1), int(n.group(1))) for n in re.finditer(NUMBER, m.group(1))]
    # 5. arrays of card ids and the card column of the rules' tables
    for m in ID_ARRAY.finditer(text):
        end = matching(text, m.end() - 1, "{", "}")
        found += [(m.end() + n.start(1), int(n.group(1))) for n in re.finditer(NUMBER, text[m.end():end])]
    for m in re.finditer(r"\b(\w+)\s*(?:\[[^\]]*\])*\s*=\s*\{", text):
        if m.group(1) not in TABLE_COLUMNS:
            continue
        column = TABLE_COLUMNS[m.group(1)]
        end = matching(text, m.end() - 1, "{", "}")
        for row in re.finditer(r"\{([^{}]*)\}", text[m.end():end]):
            cells = split_top(row.group(1))
            for i, cell in enumerate(cells):
                if (column is None or i == column) and re.fullmatch(r"\d+", cell):
                    found.append((m.end() + row.start(1), int(cell)))
            # the equip bonus rows name a monster in their value column
            if m.group(1) == "kEquipBonus" and "MonsterId" in row.group(1) and re.fullmatch(r"\d+", cells[2]):
                found.append((m.end() + row.start(1), int(cells[2])))
    return [(at, n) for at, n in found if not inside(at)]


def main():
    known = effect_ids() | listed_ids() | NOT_GENERATED
    faults = []
    for folder in SCANNED:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                raw = open(path).read()
                # keep offsets: blank comments and strings with spaces of the same length
                text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), raw)
                text = STRING.sub(lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', text)
                rel = os.path.relpath(path, ROOT)
                for at, number in sorted(set(scan(text))):
                    card = number - 2000 if number >= 2000 else number
                    if number in NOT_CARD_IDS or (rel, number) in NOT_CARD_IDS or card in known:
                        continue
                    line = text.count("\n", 0, at) + 1
                    faults.append(f"{rel}:{line}: card id {number} is neither an effect card nor in {RULES_MONSTERS}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
