#include "screens/screen_content.h"

#include <initializer_list>

#include "screens/screen_list.h"

// The menus' dialogs under "deck_c/": the deck and replay file dialog of every mode, the
// warning box and the question and notice dialogs, whose frames carry their own message.
namespace ScreenData {

namespace {

// The file dialog's body: the file list stands at (60, 76) to (288, 178), its bar at (277, 73),
// the name field at (60, 191) to (409, 205); the buttons below them.
constexpr int32_t kBodyW = 440, kBodyH = 252;
constexpr int32_t kButtonW = 96, kButtonH = 28, kOkX = 100, kCancelX = 244, kButtonY = 214;
constexpr uint32_t kActionTone = 0x307040, kCancelTone = 0x703030;

// The words of each language, by language letter: OK, cancel, load, save.
struct Words {
    char letter;
    const char* ok;
    const char* cancel;
    const char* load;
    const char* save;
};
constexpr Words kWords[] = {{'e', "OK", "CANCEL", "LOAD", "SAVE"},        {'J', "OK", "CANCEL", "LOAD", "SAVE"},
                            {'G', "OK", "ABBRECHEN", "LADEN", "SICHERN"}, {'F', "OK", "ANNULER", "CHARGER", "SAUVER"},
                            {'I', "OK", "ANNULLA", "CARICA", "SALVA"},    {'S', "OK", "CANCELAR", "CARGAR", "GUARDAR"}};

// An image button's list: entry 0 the picture under the pointer (its alpha the hit area, its
// number the place in the dialog), 1 pressed, 2 at rest.
void WriteButtonList(Datagen::CDataFolder& root, const std::string& list, const std::string& stem,
                     const std::string& word, uint32_t tone, int32_t x, int32_t y, int32_t w = kButtonW,
                     int32_t h = kButtonH)
{
    ScreenList button(root, J(list));
    button.Add(stem + "_hover", Button(w, h, Lighter(tone), word), Place(x, y));
    button.Add(stem + "_press", Button(w, h, 0xe0a030, word));
    button.Add(stem + "_rest", Button(w, h, tone, word));
    button.Write();
}

ScreenPicture DialogBody(int32_t w, int32_t h, const std::string& title, uint32_t tone)
{
    ScreenPicture body(w, h, tone);
    body.Frame(0, 0, w, h, 3, 0xc0c8e0).Fill(3, 3, w - 6, 22, Lighter(tone) & 0x9f9fbf);
    body.Text(title, 10, 8, 2, 0xffffff);
    return body;
}

void WriteFileDialog(Datagen::CDataFolder& root)
{
    struct Mode {
        const char* frame;
        const char* title;
        const char* bar;
        const char* Words::*action; // the word of the first button
    };
    const Mode modes[] = {{"import.txt", "LOAD A DECK", "bar_import.txt", &Words::load},
                          {"export.txt", "SAVE THE DECK", "bar_export.txt", &Words::save},
                          {"replay_load.txt", "LOAD A REPLAY OR CHOOSE A FOLDER", nullptr, &Words::load},
                          {"replay_save.txt", "SAVE THE REPLAY", nullptr, &Words::save}};
    for (const Mode& mode : modes) {
        const std::string stem = std::string(mode.frame).substr(0, std::string(mode.frame).size() - 4);
        ScreenList frame(root, J(std::string("deck_c/") + mode.frame));
        // The buttons at rest are part of the body (a button draws itself only under the
        // pointer), so the body is written in every language, each showing the words of its
        // buttons; the list names it by the language letter.
        for (const Words& w : kWords) {
            ScreenPicture body = DialogBody(kBodyW, kBodyH, mode.title, 0x283858);
            body.Fill(58, 74, 232, 106, 0x101828).Frame(58, 74, 232, 106, 1, 0x8090b0);
            // The name field is dark: the typed name shows in the text box's own white.
            body.Fill(58, 189, 353, 18, 0x101828).Frame(58, 189, 353, 18, 1, 0x8090b0);
            body.Text("NAME", 12, 194, 1, 0xc0c0c0);
            body.Paste(Button(kButtonW, kButtonH, kActionTone, w.*mode.action), kOkX, kButtonY);
            body.Paste(Button(kButtonW, kButtonH, kCancelTone, w.cancel), kCancelX, kButtonY);
            root.Put(J("deck_c/" + stem + "_body_" + std::string(1, w.letter) + ".vlm"),
                     body.Encode(PictureFormat::kVlm));
        }
        frame.Name(stem + "_body_?.vlm");
        ScreenPicture on(24, 17, 0x40c060), off(24, 17, 0x406050);
        frame.Add(stem + "_bar_on", on.Frame(0, 0, 24, 17, 1, 0xffffff));
        frame.Add(stem + "_bar_off", off);
        frame.Write();
        if (!mode.bar)
            continue;
        // The bar: thumb, track, arrow up, arrow down.
        ScreenList bar(root, J(std::string("deck_c/") + mode.bar));
        bar.Add(stem + "_thumb", Button(12, 20, 0xa0a8c0, ""));
        bar.Add(stem + "_track", Button(12, 111, 0x303848, ""));
        bar.Add(stem + "_up", Button(12, 14, 0x6070a0, "+"));
        bar.Add(stem + "_down", Button(12, 14, 0x6070a0, "-"));
        bar.Write();
    }
    // The overwrite mode shares the bar of the deck export.
    ScreenList overwriteBar(root, J("deck_c/bar_overwrite.txt"));
    for (const char* part : {"export_thumb.vlm", "export_track.vlm", "export_up.vlm", "export_down.vlm"})
        overwriteBar.Name(part);
    overwriteBar.Write();
    // The buttons of each mode in every language, 'e' the fallback.
    for (const Words& w : kWords) {
        const std::string l(1, w.letter);
        WriteButtonList(root, "deck_c/dlg_import_Ok_" + l + ".txt", "import_ok_" + l, w.load, kActionTone, kOkX,
                        kButtonY);
        WriteButtonList(root, "deck_c/dlg_import_Cancel_" + l + ".txt", "import_cancel_" + l, w.cancel, kCancelTone,
                        kCancelX, kButtonY);
        WriteButtonList(root, "deck_c/dlg_export_Ok_" + l + ".txt", "export_ok_" + l, w.save, kActionTone, kOkX,
                        kButtonY);
        WriteButtonList(root, "deck_c/dlg_export_Cancel_" + l + ".txt", "export_cancel_" + l, w.cancel, kCancelTone,
                        kCancelX, kButtonY);
        WriteButtonList(root, "deck_c/dlg_replay_load_" + l + ".txt", "replay_load_" + l, w.load, kActionTone, kOkX,
                        kButtonY);
        WriteButtonList(root, "deck_c/dlg_replay_save_" + l + ".txt", "replay_save_" + l, w.save, kActionTone, kOkX,
                        kButtonY);
        WriteButtonList(root, "deck_c/dlg_replay_cancel_" + l + ".txt", "replay_cancel_" + l, w.cancel, kCancelTone,
                        kCancelX, kButtonY);
    }
}

// The warning: its body (the number is where the text stands), the OK button below the text.
void WriteWarning(Datagen::CDataFolder& root)
{
    ScreenList frame(root, J("deck_c/warning.txt"));
    ScreenPicture body = DialogBody(320, 190, "WARNING", 0x584828);
    body.Fill(26, 38, 252, 103, 0xf0e8d0);
    body.Paste(Button(kButtonW, kButtonH, 0x306080, "OK"), 112, 150);
    frame.Add("warning_body", body, Place(30, 41));
    frame.Write();
    WriteButtonList(root, "deck_c/dlg_text_ok.txt", "warning_ok", "OK", 0x306080, 112, 150);
}

// The question and notice dialogs: a frame with its message, one or two buttons.
constexpr int32_t kFrameW = 300, kFrameH = 140, kSmallW = 80, kSmallH = 28, kButtonRow = 96;

// Each button at rest stands in the frame: {word, x, tone}.
struct RestingButton {
    const char* word;
    int32_t x;
    uint32_t tone;
};

ScreenPicture MessageFrame(const std::string& line1, const std::string& line2,
                           std::initializer_list<RestingButton> buttons)
{
    ScreenPicture frame = DialogBody(kFrameW, kFrameH, "", 0x203060);
    frame.CentredText(line1, kFrameW / 2, 44, 2, kFrameW - 20, 0xffffff);
    frame.CentredText(line2, kFrameW / 2, 66, 2, kFrameW - 20, 0xc0d0ff);
    for (const RestingButton& b : buttons)
        frame.Paste(Button(kSmallW, kSmallH, b.tone, b.word), b.x, kButtonRow);
    return frame;
}

void WriteMessageDialogs(Datagen::CDataFolder& root)
{
    struct Question {
        const char* frame;
        const char* line1;
        const char* line2;
        const char* yes;
        const char* no;
        const char* yesWord;
        const char* noWord;
    };
    const Question questions[] = {
        {"overwrite", "THE FILE EXISTS.", "OVERWRITE IT?", "dlg_ow_ok", "dlg_ow_cancel", "OK", "CANCEL"},
        {"replay_quest", "SAVE A REPLAY", "OF THIS DUEL?", "dlg_replayq_yes", "dlg_replayq_no", "YES", "NO"}};
    for (const Question& q : questions) {
        ScreenList frame(root, J("deck_c/" + std::string(q.frame) + ".txt"));
        frame.Add(std::string(q.frame) + "_frame",
                  MessageFrame(q.line1, q.line2, {{q.yesWord, 50, 0x307040}, {q.noWord, 170, 0x703030}}));
        frame.Write();
        WriteButtonList(root, "deck_c/" + std::string(q.yes) + ".txt", q.yes, q.yesWord, 0x307040, 50, kButtonRow,
                        kSmallW, kSmallH);
        WriteButtonList(root, "deck_c/" + std::string(q.no) + ".txt", q.no, q.noWord, 0x703030, 170, kButtonRow,
                        kSmallW, kSmallH);
    }
    struct Notice {
        const char* frame;
        const char* line1;
        const char* line2;
        const char* button;
    };
    // The banned-card notice opens on every move of such a card, the one that takes it out of
    // the deck too: it says why the card must go, not that the move failed.
    const Notice notices[] = {{"success", "THE DECK WAS SAVED.", "", "dlg_ok_ok_export"},
                              {"deckerror", "THIS DECK CANNOT", "BE USED IN A DUEL.", "dlg_ok_ok_derr"},
                              {"swapdeckerror", "THE SWAPPED DECK", "IS NOT LEGAL.", "dlg_ok_ok_cerr"},
                              {"15deckerror", "THE EXTRA CARDS", "ARE NOT LEGAL.", "dlg_ok_ok_chgerr"},
                              {"banned1", "BANNED CARDS MAY NOT", "STAY IN A DECK.", "dlg_ok_ok_ban1"},
                              {"banned2", "THIS DECK DOES NOT", "KEEP TO THE RULES.", "dlg_ok_ok_ban2"},
                              {"copylimit", "NO MORE COPIES OF THIS", "CARD MAY BE IN A DECK.", "dlg_ok_ok_copy"}};
    for (const Notice& n : notices) {
        ScreenList frame(root, J("deck_c/" + std::string(n.frame) + ".txt"));
        frame.Add(std::string(n.frame) + "_frame", MessageFrame(n.line1, n.line2, {{"OK", 110, 0x306080}}));
        frame.Write();
        WriteButtonList(root, "deck_c/" + std::string(n.button) + ".txt", n.button, "OK", 0x306080, 110, kButtonRow,
                        kSmallW, kSmallH);
    }
}

} // namespace

void WriteDialogScreens(Datagen::CDataFolder& root)
{
    WriteFileDialog(root);
    WriteWarning(root);
    WriteMessageDialogs(root);
}

} // namespace ScreenData
