#include "support/game_folder_writer.h"

#include "support/card_db_writer.h"
#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"
#include "support/temp_dir.h"
#include "support/voice_folder.h"

namespace TestSupport {

namespace {

constexpr const char* kLanguageFolders[6] = {"Japanese", "English", "German", "French", "Italian", "Spanish"};

} // namespace

std::string GameVoiceFolder(int language) { return std::string("Voice/Dunri/") + kLanguageFolders[language]; }

void WriteGameFolder(const std::string& root, const GameFolderSpec& spec)
{
    if (spec.cursorList) {
        // The list is found through its fallback letter in every language.
        LayoutFileWriter()
            .Comment("cursor pictures; level = hot spot x * 1000 + y")
            .Entry("cursor_none.bmp", 0)
            .Entry("cursor_arrow.bmp", 0)
            .Entry("cursor_hold.bmp", 0)
            .Write(root + "/data/cursor/cursor_e.txt");
        WriteSolidPicture(root + "/data/cursor/cursor_none.bmp", kCursorSize, kCursorSize, 0x000000);
        WriteFramedPicture(root + "/data/cursor/cursor_arrow.bmp", kCursorSize, kCursorSize, kCursorColour);
        WriteFramedPicture(root + "/data/cursor/cursor_hold.bmp", kCursorSize, kCursorSize, kHeldCursorColour);
    }
    const CardDbContent cards = CardDbContent::Default();
    for (int language = 0; language < 6; ++language)
        WriteCardDbFolder(WriteCardDbFiles(cards, language), root);
    if (spec.regionByte >= 0)
        WriteFile(root + "/Region.dat", std::string(1, static_cast<char>(spec.regionByte)));
    for (int language : spec.voiceLanguages)
        WriteVoiceFolder(root + "/" + GameVoiceFolder(language), VoiceFolderSpec{});
    for (int language : spec.dummyLanguages)
        WriteFile(root + "/" + GameVoiceFolder(language) + "/dummy.txt", "voice folder\n");
}

} // namespace TestSupport
