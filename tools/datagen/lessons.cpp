#include <algorithm>

#include "datagen/data_folder.h"
#include "datagen/stored_duels.h"
#include "duel/rules/log/duel_commands.h"
#include "duel/rules/state/duel_state.h"
#include "save/duel_setup.h"

// The tutorial lessons: a duel of two of the computer's decks, recorded here, cut after a few
// turns (later lessons run longer), with the guide's commands at chosen points: a background
// and the guide's portrait for the introduction, popups with the lesson's texts, the guide's
// spot over the player's hand, the card the lesson expects, a wait for the pointer on it and a
// wait for a click on it.
namespace Datagen {

namespace {

// A lesson's title (which the tutorial menu also shows for its item) and what it says.
struct LessonWords {
    const char* title;
    const char* introduction;
    const char* hand;
    const char* ending;
};
const LessonWords kLessonWords[kTutorialLessons] = {
    {"Lesson 1: the field and the turn.", "Each player starts with five cards and takes turns.",
     "These are the cards in your hand.", "That was your first turn. Lesson 1 is over."},
    {"Lesson 2: summoning.", "A monster comes from the hand onto the field.", "Monsters are summoned from your hand.",
     "Watch the monsters take the field. Lesson 2 is over."},
    {"Lesson 3: battle.", "Monsters on the field attack.", "Your hand holds the next attackers.",
     "Battles cost life points. Lesson 3 is over."},
    {"Lesson 4: spells and traps.", "They wait face down until their moment.", "Spells and traps start in the hand.",
     "Lesson 4 is over."},
    {"Lesson 5: a longer duel.", "Watch both players plan their turns.", "Plan with the cards in your hand.",
     "Lesson 5 is over. Now duel for yourself!"},
};
// What the player does at the hand: point at its first card, then click it.
constexpr const char* kPointText = " Point at the first one.";
constexpr const char* kClickText = "Click the first card of your hand.";

// The lesson's texts: an introduction, the hand, the click, the ending.
constexpr uint32_t kTextsPerLesson = 4;
enum LessonText : uint32_t { kIntroduction, kHand, kClick, kEnding };

// The tutorial menu describes its first four items with the texts from this id on.
constexpr uint32_t kMenuDescriptionBase = 4190;
constexpr int kDescribedLessons = 4;

uint16_t TextId(int lesson, LessonText text)
{
    return static_cast<uint16_t>(kLessonTextBase + kTextsPerLesson * static_cast<uint32_t>(lesson) + text);
}

std::string Text(int lesson, LessonText text)
{
    const LessonWords& words = kLessonWords[lesson];
    switch (text) {
    case kIntroduction: return std::string(words.title) + " " + words.introduction;
    case kHand: return std::string(words.hand) + kPointText;
    case kClick: return kClickText;
    case kEnding: return words.ending;
    }
    return {};
}

// Where the overlay's commands put things: the popup placements (0 low, 1 high, where the texts
// about the hand leave it in sight; the spot does the pointing), the left portrait, and the
// local player's hand.
constexpr uint16_t kPlaceLow = 0;
constexpr uint16_t kPlaceHigh = 1;
constexpr uint16_t kGuideLeft = 0;
constexpr uint16_t kClickToClose = 0;
constexpr uint16_t kStaysOpen = 1;
constexpr int kLocalSide = 0;
// The spot over the lower hand, whatever its width: a rectangle, which the guide takes as the
// decimal digits of left, top, right and bottom spread over three words (a command of side 1).
constexpr int kHandLeft = 300, kHandTop = 545, kHandRight = 760, kHandBottom = 600;
// How long the spot shows the hand. The duel screen tests what lies under the pointer only
// while its picture is not covered, so the lesson waits for the pointer once the spot is gone.
constexpr uint16_t kSpotFrames = 90;
constexpr uint16_t kPickHover = 0;
constexpr uint16_t kExpectClick = 1;
// The pick mask of the lower hand's first card: its location's bit, the index plus the pile.
constexpr uint32_t kFirstHandCardBit = 1u << (0 + kPileHand);
constexpr int kBackgrounds = 4;

DuelLogEntry Tutor(int number, uint16_t a = 0, uint16_t b = 0, uint16_t c = 0)
{
    return {CommandCode(number, 0), a, b, c};
}

DuelLogEntry SpotOverTheHand()
{
    return {CommandCode(CmdTutorPointerShow, 1), static_cast<uint16_t>(kHandLeft * 10 + kHandTop / 100),
            static_cast<uint16_t>(kHandTop % 100 * 100 + kHandRight / 10),
            static_cast<uint16_t>(kHandRight % 10 * 1000 + kHandBottom)};
}

std::vector<DuelLogEntry> Introduction(int lesson)
{
    return {Tutor(CmdTutorBackground, static_cast<uint16_t>(1 + lesson % kBackgrounds)),
            Tutor(CmdTutorBustupShow, kGuideLeft),
            Tutor(CmdTutorPopupShow, TextId(lesson, kIntroduction), kPlaceLow, kClickToClose),
            Tutor(CmdTutorBackground, 0)};
}

std::vector<DuelLogEntry> TheHand(int lesson)
{
    return {Tutor(CmdTutorPopupShow, TextId(lesson, kHand), kPlaceHigh, kStaysOpen),
            SpotOverTheHand(),
            Tutor(CmdWaitFrames, kSpotFrames),
            Tutor(CmdTutorPointerHide),
            Tutor(CmdTutorSetFocus, kExpectClick, kPileHand, 0),
            Tutor(CmdTutorWaitPick, kPickHover, kPileHand, 0),
            Tutor(CmdTutorPopupShow, TextId(lesson, kClick), kPlaceHigh, kStaysOpen),
            Tutor(CmdTutorWaitAck, static_cast<uint16_t>(kFirstHandCardBit), kFirstHandCardBit >> 16),
            Tutor(CmdTutorPopupHide)};
}

std::vector<DuelLogEntry> Ending(int lesson)
{
    return {Tutor(CmdTutorPopupShow, TextId(lesson, kEnding), kPlaceHigh, kClickToClose), Tutor(CmdTutorBustupHide)};
}

// The duel's commands up to the turn change that ends the lesson's turns, with the guide's
// commands at the start, before the local player's first main phase (the hand is the player's
// to look at) and at the end.
std::vector<DuelLogEntry> LessonCommands(const std::vector<DuelLogEntry>& duel, int lesson)
{
    const int turns = 1 + lesson;
    std::vector<DuelLogEntry> out = Introduction(lesson);
    bool handShown = false;
    int turnChanges = 0;
    for (const DuelLogEntry& e : duel) {
        const int number = CommandNumber(e.code);
        if (number == CmdPhaseMain1 && CommandPlayer(e.code) == kLocalSide && !handShown) {
            const std::vector<DuelLogEntry> hand = TheHand(lesson);
            out.insert(out.end(), hand.begin(), hand.end());
            handShown = true;
        }
        if (number == CmdTurnChange && ++turnChanges > turns)
            break;
        out.push_back(e);
    }
    const std::vector<DuelLogEntry> ending = Ending(lesson);
    out.insert(out.end(), ending.begin(), ending.end());
    return out;
}

} // namespace

std::string LessonPath(int lesson) { return "data/J/file/tutorial" + std::to_string(lesson + 1) + ".vdr"; }

std::map<uint32_t, std::string> LessonTexts()
{
    std::map<uint32_t, std::string> texts;
    for (int lesson = 0; lesson < kTutorialLessons; ++lesson)
        for (uint32_t text = 0; text < kTextsPerLesson; ++text)
            texts[TextId(lesson, static_cast<LessonText>(text))] = Text(lesson, static_cast<LessonText>(text));
    for (int lesson = 0; lesson < kDescribedLessons; ++lesson)
        texts[kMenuDescriptionBase + static_cast<uint32_t>(lesson)] = kLessonWords[lesson].title;
    return texts;
}

int WriteLessons(CDataFolder& folder, const Options& options)
{
    CStoredDuelScope scope(&options);
    Writers::ReplaySpec duel;
    if (!RecordAreaDuel(scope, folder, options, "tutorial lessons", duel))
        return 2;
    const std::vector<DuelLogEntry> commands = CommandsOf(duel.commandWords);
    for (int lesson = 0; lesson < kTutorialLessons; ++lesson) {
        Writers::ReplaySpec file = duel;
        file.commandWords = CommandWords(LessonCommands(commands, lesson));
        if (int result = PutStoredDuel(folder, LessonPath(lesson), file, kSetupTutorial, {}); result != 0)
            return result;
    }
    return 0;
}

int CheckLessonCount(const std::vector<ManifestEntry>& entries, std::string& error)
{
    for (int lesson = 0; lesson < kTutorialLessons; ++lesson) {
        const bool there = std::any_of(entries.begin(), entries.end(), [lesson](const ManifestEntry& entry) {
            return entry.path == LessonPath(lesson) && !entry.duelDigest.empty();
        });
        if (!there) {
            error = LessonPath(lesson) + ", a lesson of the tutorial menu, is missing";
            return 2;
        }
    }
    return 0;
}

} // namespace Datagen
