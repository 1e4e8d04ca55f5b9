#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "datagen/check.h"
#include "datagen/generate.h"
#include "datagen/settings.h"

extern "C" {
#include <libavutil/log.h>
}

// datagen OUT_DIR [--seed N] [--packed] [--lang N|CODE] [--sample-save] [--settings CONFIG_DIR]:
// writes the demo data folder; --sample-save adds a save with a collection and the player's deck;
// --settings names the folder's save folder in the settings of a game run with CONFIG_DIR as
// its XDG_CONFIG_HOME.
// datagen --check DIR: reads a generated folder back through the game's readers.
// datagen --stamp [--seed N] [--packed] [--lang N|CODE] [--sample-save]: prints the stamp such
// a folder carries.
namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: datagen OUT_DIR [--seed N] [--packed] [--lang 0-5|jpn|eng|ger|fra|ita|spa] [--sample-save]\n"
                 "                       [--settings CONFIG_DIR]\n"
                 "       datagen --check DIR\n"
                 "       datagen --stamp [--seed N] [--packed] [--lang 0-5|jpn|eng|ger|fra|ita|spa] [--sample-save]\n");
    return 2;
}

// A language by its index (0-5) or by its code, as the game's "-L" options name it.
bool ParseLanguage(const std::string& text, int& language)
{
    const char* const codes[Datagen::kLanguageCount] = {"jpn", "eng", "ger", "fra", "ita", "spa"};
    for (int i = 0; i < Datagen::kLanguageCount; ++i) {
        if (text == codes[i] || text == std::to_string(i)) {
            language = i;
            return true;
        }
    }
    return false;
}

bool ParseNumber(const char* text, unsigned long max, unsigned long& value)
{
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    return *text != '\0' && *end == '\0' && value <= max;
}

struct Command {
    std::string mode; // "generate", "check" or "stamp"
    std::string dir;
    Datagen::Options options;
    std::string settings; // the configuration folder --settings names; empty without it
};

bool ParseOption(int argc, char** argv, int& i, Command& command)
{
    const std::string arg = argv[i];
    unsigned long value = 0;
    if (arg == "--packed") {
        command.options.packed = true;
    } else if (arg == "--sample-save") {
        command.options.sampleSave = true;
    } else if (arg == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], 0xffffffffUL, value)) {
        command.options.seed = static_cast<uint32_t>(value);
        ++i;
    } else if (arg == "--lang" && i + 1 < argc && ParseLanguage(argv[i + 1], command.options.language)) {
        ++i;
    } else if (arg == "--settings" && i + 1 < argc && argv[i + 1][0] != '\0') {
        command.settings = argv[++i];
    } else {
        return false;
    }
    return true;
}

bool ParseCommand(int argc, char** argv, Command& command)
{
    command.mode = "generate";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check" && i + 1 < argc) {
            command.mode = "check";
            command.dir = argv[++i];
        } else if (arg == "--stamp") {
            command.mode = "stamp";
        } else if (arg.rfind("--", 0) == 0) {
            if (!ParseOption(argc, argv, i, command))
                return false;
        } else if (command.dir.empty()) {
            command.dir = arg;
        } else {
            return false;
        }
    }
    // The settings name a folder this run writes, which a check or a stamp does not.
    if (!command.settings.empty() && command.mode != "generate")
        return false;
    return command.mode == "stamp" || !command.dir.empty();
}

} // namespace

int main(int argc, char** argv)
{
    Command command;
    if (!ParseCommand(argc, argv, command))
        return Usage();
    // The movie's encoder takes full-range pictures, which the scaler calls a deprecated
    // format on every frame although the range is set; errors still print.
    av_log_set_level(AV_LOG_ERROR);
    std::string error;
    if (command.mode == "stamp") {
        std::fputs(Datagen::StampText(command.options).c_str(), stdout);
        return 0;
    }
    std::vector<std::string> notes;
    int result = command.mode == "check" ? Datagen::CheckFolder(command.dir, error, &notes)
                                         : Datagen::Generate(command.dir, command.options, error);
    if (result == 0 && !command.settings.empty()) {
        result = Datagen::WriteSettings(command.settings, command.dir, error);
        if (result == 0)
            notes.push_back("the settings in " + command.settings + " name the save folder of " + command.dir);
    }
    for (const std::string& note : notes)
        std::printf("datagen: %s\n", note.c_str());
    if (result != 0) {
        std::fprintf(stderr, "datagen: %s\n", error.c_str());
        return result;
    }
    std::printf("datagen: %s %s\n", command.mode == "check" ? "checked" : "wrote", command.dir.c_str());
    return 0;
}
