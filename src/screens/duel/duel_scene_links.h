#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CTask;

// What the duel scene reaches of the subsystems above or beside it, each behind a small
// interface that those subsystems implement once they are built. Until then a built-in
// stand-in answers.

// The LAN link of a LAN duel: the game's LAN play unless a test sets its own.
class IDuelLanLink {
public:
    virtual ~IDuelLanLink() = default;
    virtual bool PeerLeft() = 0;
    // True while this side waits for the peer.
    virtual bool IsWaiting() = 0;
    virtual void LanClose() = 0;
};

namespace DuelLanLink {
void Set(IDuelLanLink* link); // nullptr restores the game's LAN play
IDuelLanLink& Get();
} // namespace DuelLanLink

// The tutorial overlay of tutorial duels, the message balloons of LAN duels and their text
// slots, which the rules' LAN message box also writes. The stand-in makes inert tasks that
// draw nothing and never hold the presentation up, and keeps no text.
class IDuelOverlays {
public:
    virtual ~IDuelOverlays() = default;
    // New tasks the scene owns; null when none can be made.
    virtual CTask* MakeTutorialOverlay() = 0;
    virtual CTask* MakeMessageBalloons() = 0;
    // Whether a text slot shows a text; shows a text in a slot.
    virtual int HasText(int slot) = 0;
    virtual void ShowText(int slot, const char* text) = 0;
};

namespace DuelOverlays {
void Set(IDuelOverlays* overlays); // nullptr restores the stand-in
IDuelOverlays& Get();
} // namespace DuelOverlays

class CFolderPictureList;

// The guide record of a tutorial duel: the tutorial overlay's pointing guide and the rival's
// portrait effects both drive it, the guide's task reads it.
struct DuelGuideRecord {
    uint8_t busy = 0;
    uint8_t active = 0;
    // 3 portrait shown, 4 pointing at a point, 5 pointing at a rectangle, 6 summon portrait.
    int32_t mode = 0;
    // 0..256 through the animation.
    int32_t progress = 0;
    int32_t lengthFrames = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    const CFolderPictureList* pictures = nullptr;
};

namespace DuelGuide {
// The record of the running tutorial guide; null when no tutorial guide exists (any duel but a
// tutorial lesson).
DuelGuideRecord* Current();
void Set(DuelGuideRecord* record);
} // namespace DuelGuide

// Aims a guide record: the target point and half sizes are stored; a record that is not busy
// starts the mode's 32-frame animation. The tutorial guide's pointing calls come down to this.
namespace DuelGuide {
inline constexpr int32_t kModePoint = 4;
inline constexpr int32_t kModeRect = 5;
inline constexpr int32_t kAimFrames = 32;
void Aim(DuelGuideRecord& record, int32_t mode, int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
} // namespace DuelGuide

// What the tutorial script commands of a lesson ask of the tutorial overlay. The stand-in has
// no overlay: it shows nothing, waits for nothing and holds no token; its pointing aims the
// current guide record when one exists.
class IDuelTutorial {
public:
    virtual ~IDuelTutorial() = default;
    // The guide's portrait (side 0 left, 1 right), shown or hidden.
    virtual void ShowBustup(int side) = 0;
    virtual void HideBustup() = 0;
    // The text popup at a point with its arrow mark (-1 none), closed by a click when asked.
    virtual void ShowPopup(int x, int y, const char* text, int mark, bool clickToClose) = 0;
    virtual void HidePopup() = 0;
    // The pointing guide: at a point with a size, at a rectangle by its centre and half sizes.
    virtual void PointAt(int x, int y, int size) = 0;
    virtual void PointRect(int x, int y, int halfWidth, int halfHeight) = 0;
    virtual void HideGuide() = 0;
    // The pick the lesson expects: an action and a CardLocation.
    virtual void SetExpectedPick(int action, uint16_t location) = 0;
    // The acknowledgement token; the overlay clears it (0) once the player answered.
    virtual void PostAckToken(uint32_t token) = 0;
    virtual uint32_t AckToken() = 0;
    // Background picture n (0 none) and how many pictures the background list holds.
    virtual void SetBackground(int n) = 0;
    virtual int BackgroundCount() = 0;
    // False while anything of the overlay still animates or waits for the player.
    virtual bool IsIdle() = 0;
};

namespace DuelTutorial {
void Set(IDuelTutorial* tutorial); // nullptr restores the stand-in
IDuelTutorial& Get();
} // namespace DuelTutorial
// The menus' replay file chooser and warning box, which the result scene opens. The menus own
// them; the scene only asks whether one has closed and what was chosen. The stand-in's dialogs
// close at once: the chooser cancelled, so nothing is written.
class IDuelMenuDialog {
public:
    virtual ~IDuelMenuDialog() = default;
    virtual bool IsClosed() = 0;
    // Closed without a choice.
    virtual bool IsCancelled() = 0;
    // The chosen path without its extension ("" before a choice).
    virtual std::string SelectedPath() = 0;
};

class IDuelMenuDialogs {
public:
    virtual ~IDuelMenuDialogs() = default;
    // The file chooser of a mode over a folder ("." is the save folder) with a file pattern.
    virtual std::unique_ptr<IDuelMenuDialog> OpenFileDialog(int32_t mode, const char* folder, const char* mask) = 0;
    // The warning box with a message text id.
    virtual std::unique_ptr<IDuelMenuDialog> OpenWarning(uint32_t messageId) = 0;
};

namespace DuelMenuDialogs {
void Set(IDuelMenuDialogs* dialogs); // nullptr restores the stand-in
IDuelMenuDialogs& Get();
} // namespace DuelMenuDialogs
