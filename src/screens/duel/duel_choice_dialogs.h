#pragma once
#include <cstdint>

#include "duel/rules/links/duel_screen_link.h"
#include "gfx/pixel_format.h"
#include "screens/duel/card_sprite.h"
#include "screens/duel/duel_dialog.h"
#include "screens/duel/localized_text_box_ref.h"
#include "ui/picture_list.h"

// The arithmetic of the icon, icon-range, position, card-list and ritual dialogs, kept apart
// from their pictures so that it can be checked on its own.
namespace DuelChoiceLayout {

// Icons in the icon dialog's grid and the icon range dialog's row, and their spacing on screen
// (each strip frame is drawn at twice its size).
inline constexpr int32_t kIconCount = 20;
inline constexpr int32_t kIconColumns = 10;
inline constexpr int32_t kRangeIconCount = 6;
inline constexpr int32_t kIconPitch = 32;
inline constexpr int32_t kNoIcon = -1;

// The hovered icon after a left (by -1) or right (by +1) key: from none, left gives the last
// icon and right the first; the ends wrap around.
int32_t StepIcon(int32_t hovered, int32_t by, int32_t count);

// The top-left corner of icon i on screen for a dialog centred on (cx, cy).
ScreenPoint IconGridTopLeft(int32_t i, int32_t cx, int32_t cy);
ScreenPoint IconRowTopLeft(int32_t i, int32_t cx, int32_t cy);

// A strip picture of icons: frames side by side, the frame count from the list's level.
struct IconStrip {
    int32_t frames = 0;
    int32_t frameWidth = 0;
    int32_t height = 0;

    IconStrip() = default;
    // A strip without frames or narrower than its frame count has no usable frame.
    IconStrip(int32_t pictureWidth, int32_t pictureHeight, int32_t frameCount);
    // Only frames the picture holds are drawn or hovered: the data may name fewer icons than
    // the dialog lays out.
    bool Has(int32_t i) const { return i >= 0 && i < frames; }
};

// The icon under (px, py) among the first count icons, each covering its doubled frame from
// its top-left corner; kNoIcon when none. topLeft is IconGridTopLeft or IconRowTopLeft.
int32_t IconAt(const IconStrip& strip, int32_t count, ScreenPoint (*topLeft)(int32_t, int32_t, int32_t), int32_t cx,
               int32_t cy, int32_t px, int32_t py);

// The opacity of icon i in the icon dialog: the hovered one plain, the others at half; after
// the answer the chosen one blinks (half while bit 1 of the blink count is set).
int32_t IconOpacity(int32_t i, int32_t hovered, bool answered, int32_t chosen, int32_t blink);

// The icon range request: value bits 0-7 the picks required, bits 8-15 the icons offered.
struct IconRangePicks {
    int32_t required = 0;
    int32_t made = 0;
    int32_t available = 0;
    int32_t picked = 0;

    // Only the six icons exist, and a request for more picks than icons offered would never
    // end: it is held to what can be picked.
    static IconRangePicks FromValue(int32_t value);
    // Takes icon i when it is offered: it leaves the offer and joins the picks. True when taken.
    bool Pick(int32_t i);
    bool Done() const { return made >= required; }
    bool IsPicked(int32_t i) const { return i >= 0 && i < 32 && (picked >> i & 1) != 0; }
    bool IsAvailable(int32_t i) const { return i >= 0 && i < 32 && (available >> i & 1) != 0; }
};

// The opacity of icon i in the icon range dialog: a picked icon blinks plain while bit 1 of the
// blink count is clear; otherwise faint when it is not offered (picked ones included), half
// when offered, plain when offered and hovered.
int32_t IconRangeOpacity(const IconRangePicks& picks, int32_t i, int32_t hovered, int32_t blink);

// A row of equal pictures: the first one's place and the step to the next.
struct Row {
    int32_t first = 0;
    int32_t step = 0;
    int32_t y = 0;
};

// The card list dialog's row of n cards at half the mini size: centres from centre x - width / 2
// + mini width, half a mini height apart unless n of them would not fit between the margins.
Row CardListRow(int32_t n, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t miniWidth,
                int32_t miniHeight);

// The ritual dialog's row of n marks of size (bw, bh): left edges from centre x - text width / 2,
// bw + 2 apart unless the row would not fit in the text's width; y is the marks' top.
Row RitualMarkRow(int32_t n, int32_t cx, int32_t cy, int32_t height, int32_t textWidth, int32_t bw, int32_t bh);

// Whether mark i of n shows the level still needed (picture 1): the last `needed` marks.
bool RitualMarkNeeded(int32_t i, int32_t n, int32_t needed);

// The centre of the position dialog's card 0 (upright, left) or 1 (sideways, right).
ScreenPoint PositionCardPlace(int32_t card, int32_t cx, int32_t cy, int32_t height);

// The position dialog's request: the card id in value bits 0-15, the sideways card face down
// from 0x10000 on.
inline int32_t PositionCardId(int32_t value) { return value & 0xFFFF; }
inline bool PositionSidewaysFaceUp(int32_t value) { return value < 0x10000; }

} // namespace DuelChoiceLayout

// The icon dialog (popup 4): one of twenty type icons in two rows, the hovered one's name
// below them; the answer is the icon index.
class CDuelIconDialog : public CDuelDialog {
public:
    // The icon list's strips: the attributes (six) and the types (twenty).
    enum Strip : int32_t { kAttributeStrip = 0, kTypeStrip = 1 };
    static constexpr int32_t kExtraHeight = 96;
    static constexpr int32_t kNameOffset = 40;
    static constexpr ColorRef kNameColour = 0x80ff80;
    // The answered icon blinks this long before the dialog may close.
    static constexpr int32_t kBlinkFrames = 15;

    CDuelIconDialog(const String& message, const WidgetInput& input);
    ~CDuelIconDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override { return blinkCount > kBlinkFrames; }
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;

    // The top-left corner of icon i on screen.
    ScreenPoint IconTopLeft(int32_t i) const;
    // The name text box's canvas while a name is shown, else null.
    CSurface* NameCanvas();

    CFolderPictureList iconPictures;
    CLocalizedTextBoxRef nameBox;
    int32_t hoveredIcon = DuelChoiceLayout::kNoIcon;
    int32_t previousHovered = DuelChoiceLayout::kNoIcon;
    int32_t blinkCount = 0;

protected:
    // What the two icon dialogs differ in.
    struct Kind {
        int32_t strip;
        int32_t count;
        int32_t extraHeight;
        int32_t nameOffset;
        const char* (*name)(uint32_t);
        ScreenPoint (*topLeft)(int32_t, int32_t, int32_t);
    };
    CDuelIconDialog(const String& message, const WidgetInput& input, const Kind& kind);

    // The icon under the pointer when the pointer is over the dialog.
    int32_t IconUnderPointer();
    // Left or right moved the hovered icon: it glides the pointer (when the keys moved last).
    void StepByKeys();
    // The hovered icon's name, laid out again when the hovered icon changed.
    void UpdateName();
    void DrawIcon(CCanvas* canvas, int32_t i, int32_t opacity);
    void DrawName(CCanvas* canvas);
    // A left press or Enter this frame.
    bool PickPressed(CGameMouse& mouse) const;
    void ConsumePick(CGameMouse& mouse) const;

    Kind kind_;
    DuelChoiceLayout::IconStrip strip_;

private:
    String name_;
    int32_t named_ = DuelChoiceLayout::kNoIcon;
    COwnerHolder<CTextLayout> nameLayout_;
};

// The icon range dialog (popup 5): n of six attribute icons; the answer is the mask of the
// icons picked.
class CDuelIconRangeDialog : public CDuelIconDialog {
public:
    static constexpr int32_t kExtraHeight = 64;
    static constexpr int32_t kNameOffset = 24;

    CDuelIconRangeDialog(const String& message, int32_t value, const WidgetInput& input);

    void Update() override;
    void Draw(CCanvas* canvas) override;
    void OnPointer(CGameMouse& mouse) override;

    DuelChoiceLayout::IconRangePicks picks;
};

// The position dialog (popup 6): the summoned card upright and sideways; the answer is 0 for
// the upright card, 1 for the sideways one.
class CDuelPositionDialog : public CDuelDialog {
public:
    static constexpr int32_t kExtraHeight = 100;
    static constexpr int32_t kSpritePriority = 0x701;

    CDuelPositionDialog(const String& message, int32_t value, const WidgetInput& input);
    ~CDuelPositionDialog() override;

    void Update() override;
    void Draw(CCanvas* canvas) override;
    bool CanClose() override;
    void OnPointer(CGameMouse& mouse) override;
    void OnOpened() override;
    void OnClosing() override;

    CCardSprite* Sprite(int32_t i) { return i >= 0 && i < 2 ? &sprites[i] : nullptr; }
    ScreenPoint CardPlace(int32_t i) const { return DuelChoiceLayout::PositionCardPlace(i, centreX, centreY, height); }

    // The card shown: the CardIndex of the requested id, the back (0) for an id the database
    // does not hold.
    static int32_t CardOfValue(int32_t value);

    CCardSprite sprites[2];

private:
    void PlaceSprites();
};

// The base of the two status boxes (popups 8 and 9): shown while the player works on the
// field, claiming no pointer; once open it runs the rules' step every frame the board is idle
// and closes with 0 when the step reports done.
class CDuelStatusDialog : public CDuelDialog {
public:
    static constexpr int32_t kExtraHeight = 40;

    // The field stays the player's: the duel keeps sampling the pointer while this is shown.
    bool IsEnabled() const override { return false; }
    void Update() override;

protected:
    CDuelStatusDialog(const String& message, const WidgetInput& input);
    // One frame of the rules' step: nonzero when done.
    virtual int RunStep() = 0;
};

// The card list dialog (popup 8): one card back per card of his hand the player still has to
// pick on the field.
class CDuelCardListDialog : public CDuelStatusDialog {
public:
    CDuelCardListDialog(const String& message, const WidgetInput& input);
    ~CDuelCardListDialog() override;

    void Draw(CCanvas* canvas) override;

    // The cards still to pick, as drawn.
    static int32_t CardsToPick();

protected:
    int RunStep() override;
};

// The ritual dialog (popup 9): one mark per level of the ritual, the levels the tributes still
// have to reach lit, while the player picks ritual tributes on the field.
class CDuelRitualDialog : public CDuelStatusDialog {
public:
    // The marks stand for levels, which the ritual keeps in six bits.
    static constexpr int32_t kMaxMarks = 0x3F;
    enum Mark : int32_t { kMarkTaken = 0, kMarkNeeded = 1 };

    CDuelRitualDialog(const String& message, int32_t value, const WidgetInput& input);
    ~CDuelRitualDialog() override;

    void Draw(CCanvas* canvas) override;

    CFolderPictureList markPictures;
    int32_t markCount = 0;

protected:
    int RunStep() override;
};
