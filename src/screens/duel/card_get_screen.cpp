#include "screens/duel/card_get_screen.h"

#include <algorithm>

#include "app/action_map.h"
#include "app/game_mouse.h"
#include "app/language.h"
#include "core/cos_table.h"
#include "duel/rules/state/card_db.h"
#include "gfx/canvas.h"
#include "gfx/surface.h"
#include "gfx/transition/transition.h"
#include "save/deck_list.h"
#include "save/save_block.h"
#include "screens/duel/card_pictures.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_outcome.h"
#include "sound/sound_bank.h"
#include "ui/base/resource_list.h"
#include "ui/cursor_layer.h"
#include "ui/widgets/message_dialogs.h"

namespace {

constexpr int32_t kCardIndexEnd = 1115; // card indices 1..1114
constexpr int32_t kMusicStart = 8;
constexpr int32_t kCentreX = 400;
constexpr int32_t kThreeCardX[3] = {160, 400, 640};
constexpr int32_t kPanelRaise = 50;
constexpr int32_t kCardRaise = 90;
constexpr int32_t kDropFrames = 8;
constexpr int32_t kSparkleFrames = 16;
constexpr int32_t kSparklePeak = 7;
constexpr int32_t kMaxSparkles = 8;
constexpr int32_t kNameHeight = 14;
constexpr int32_t kNameTop = 6; // below the face's top edge
constexpr uint16_t kEnglish = 1;

// Entries of "duel/get/youget.txt".
enum Picture : int32_t {
    kBannerOne = 0,
    kFlashOne = 1,
    kShineOne = 2,
    kBannerThree = 3,
    kFlashThree = 4,
    kShineThree = 5,
    kShineMask = 6,
    kSparkle = 7,
    kSheen = 8,
    kNewLabel = 9,
    kNewSweepA = 10,
    kNewSweepB = 11,
    kPanel = 12,
    kRedrawButton = 13,
    kTakeButton = 15,
};

int32_t PackedX(int32_t level) { return level / 1000; }
int32_t PackedY(int32_t level) { return level % 1000; }

Size SizeOf(CSurface* picture)
{
    Size size;
    if (picture)
        picture->GetSize(size.width, size.height);
    return size;
}

void DrawCentred(CCanvas* canvas, CSurface* picture, int32_t x, int32_t y, int32_t level)
{
    if (canvas && picture && level > 0)
        canvas->DrawAnchored(picture, x, y, kAnchorCentre, std::min(level, 255));
}

// A glint over a new card: it grows and brightens to its 7th frame and fades after.
class CRewardSparkle final : public CTask {
public:
    CRewardSparkle(CSurface* picture, int32_t x, int32_t y)
        : CTask(CCardGetScreen::kMask), picture_(picture), x_(x), y_(y)
    {
        priority = CCardGetScreen::kSparklePriority;
    }
    void Update() override
    {
        if (++age_ >= kSparkleFrames)
            enabled = 0;
    }
    void Draw(CCanvas* canvas) override
    {
        const int32_t from = age_ <= kSparklePeak ? age_ : kSparkleFrames - age_;
        const int32_t scale = std::max(0, from) * 256 / kSparklePeak;
        const Size own = SizeOf(picture_);
        const Size size{own.width * scale / 256, own.height * scale / 256};
        if (!canvas || !picture_ || size.width <= 0 || size.height <= 0)
            return;
        canvas->DrawBlendAuto(picture_, x_ - size.width / 2, y_ - size.height / 2, std::min(scale, 255), nullptr, &size,
                              nullptr);
    }

private:
    CSurface* picture_;
    int32_t x_, y_;
    int32_t age_ = 0;
};

} // namespace

namespace CardRewards {

uint16_t NthPackCard(int32_t r)
{
    const uint16_t bit = EditionPackBit();
    for (int32_t j = 1; j < kCardIndexEnd; ++j) {
        if (!(CardPackOf(static_cast<uint32_t>(j)) & bit))
            continue;
        if (r-- == 0)
            return static_cast<uint16_t>(j);
    }
    return 0;
}

void Pick(RewardDraw& draw, bool match, CRandom& random)
{
    const bool redraw = draw.offer != 0;
    draw.offered = match ? 3 : 1;
    draw.drawn = 0;
    draw.tries = 0;
    std::fill(std::begin(draw.cards), std::end(draw.cards), 0);
    std::fill(std::begin(draw.isNew), std::end(draw.isNew), 0);
    int owned = 0;
    int total = 0;
    CountCollection(owned, total);
    bool anyNew = false;
    // A pack of no cards gives none, and one smaller than the draw gives each card once,
    // instead of dividing by zero or drawing again for ever.
    if (total > 0) {
        const int p = owned * 100 / total;
        const int tries = 1 + (p > 79) + (p > 89);
        const int n = std::min(draw.offered, total);
        for (int t = 0; t < tries && !anyNew; ++t) {
            ++draw.tries;
            draw.drawn = n;
            for (int i = 0; i < n; ++i) {
                uint16_t card = 0;
                bool repeated = true;
                while (repeated) {
                    card = total <= n ? CardRewards::NthPackCard(i)
                                      : CardRewards::NthPackCard(static_cast<int32_t>(random.Next() % total));
                    repeated = std::find(draw.cards, draw.cards + i, card) != draw.cards + i;
                }
                draw.cards[i] = card;
                draw.isNew[i] = (GlobalSaveBlock().CardOwn[card] & kOwnCopiesMask) == 0 ? 1 : 0;
                anyNew = anyNew || draw.isNew[i];
            }
        }
    }
    int32_t m = GlobalSaveBlock().RewardMeter;
    m += match ? 3 + static_cast<int32_t>(random.Next() & 7) : 1 + static_cast<int32_t>(random.Next() % 10);
    draw.offer = 0;
    if (redraw) {
        m = 0;
    } else if (m > RewardDraw::kMeterMax) {
        if (anyNew) {
            m = RewardDraw::kMeterAfterNewCard;
        } else {
            m = 0;
            draw.offer = 1;
        }
    }
    draw.meter = m;
}

} // namespace CardRewards

CCardGetScreen::CCardGetScreen(const WidgetInput& input, bool match, CRandom& random)
    : CTask(kMask), input_(input), match_(match), random_(random)
{
    CardFaceLayouts::Acquire();
    CResourceList::LoadFromData(pictures_, "duel/get/youget.txt");
    PickRewards();
}

CCardGetScreen::~CCardGetScreen() { CardFaceLayouts::Release(); }

void CCardGetScreen::PickRewards()
{
    CardRewards::Pick(draw_, match_, random_);
    PrepareNames();
}

void CCardGetScreen::PrepareNames()
{
    for (int32_t i = 0; i < RewardDraw::kMaxCards; ++i) {
        namesReady_[i] = 0;
        if (i >= draw_.drawn || GetLanguageIndex() == kEnglish)
            continue;
        CTextStyle& style = names_[i].Style();
        style.SetText(CardNameFromIndex(draw_.cards[i]));
        style.SetSize(kNameHeight);
        style.SetColour(0xFFFFFF);
        namesReady_[i] = names_[i].Render() == 0 ? 1 : 0;
    }
}

CSurface* CCardGetScreen::NamePicture(int32_t i)
{
    return i >= 0 && i < RewardDraw::kMaxCards && namesReady_[i] ? &names_[i] : nullptr;
}

void CCardGetScreen::Commit()
{
    const RewardDraw draw = draw_;
    const int stored = SaveLock::ChangeSave([&draw] {
        for (int i = 0; i < draw.drawn; ++i)
            AddOwnedCopy(draw.cards[i]);
        GlobalSaveBlock().RewardMeter = static_cast<uint8_t>(draw.meter);
    });
    if (stored != 0)
        SoundBank::Play(kRefusedCue, 0);
    stage_ = kDone;
    enabled = 0;
}

int32_t CCardGetScreen::LiveSparkles() const
{
    int32_t n = 0;
    for (std::size_t i = 0; i < sparkles_.Size(); ++i)
        if (sparkles_[i].Get() && sparkles_[i]->enabled)
            ++n;
    return n;
}

int32_t CCardGetScreen::CardX(int32_t i) const { return draw_.offered == 1 ? kCentreX : kThreeCardX[i % 3]; }

int32_t CCardGetScreen::PanelButtonHovered() const
{
    if (!input_.mouse || panel_ < 256)
        return -1;
    int32_t x = 0, y = 0;
    input_.mouse->GetPosition(x, y);
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t entry = b == 0 ? kRedrawButton : kTakeButton;
        CSurface* picture = const_cast<CFolderPictureList&>(pictures_).GetPicture(entry);
        const Size size = SizeOf(picture);
        const int32_t level = pictures_.GetLevel(entry);
        const int32_t left = PackedX(level), top = PackedY(level);
        if (x >= left && x < left + size.width && y >= top && y < top + size.height)
            return b;
    }
    return -1;
}

void CCardGetScreen::ReadInput()
{
    const bool click = input_.mouse && input_.mouse->IsLeftPressed();
    const bool decide = input_.actions && input_.actions->IsTriggered(kActionEnter);
    if (stage_ == kShowing) {
        if (counter_ < EndCounter() || !(click || decide))
            return;
        if (!draw_.offer) {
            Commit();
            return;
        }
        DuelSoundLink::Play(kDecideCue);
        stage_ = kPanelIn;
        stageFrames_ = 0;
        return;
    }
    if (stage_ != kPanelIn || panel_ < 256)
        return;
    if (input_.cursor && input_.actions) {
        for (int32_t b = 0; b < 2; ++b) {
            if (!input_.actions->IsTriggered(b == 0 ? kActionLeft : kActionRight))
                continue;
            CSurface* picture = pictures_.GetPicture(b == 0 ? kRedrawButton : kTakeButton);
            const Size size = SizeOf(picture);
            const int32_t level = pictures_.GetLevel(b == 0 ? kRedrawButton : kTakeButton);
            input_.cursor->FocusMoveTo(PackedX(level) + size.width / 2, PackedY(level) + size.height / 2);
        }
    }
    const int32_t hovered = PanelButtonHovered();
    const bool back = input_.actions && input_.actions->IsTriggered(kActionCancel);
    if (back || ((click || decide) && hovered == 1)) {
        Commit();
    } else if ((click || decide) && hovered == 0) {
        stage_ = kDropping;
        stageFrames_ = 0;
        SoundBank::FadeOutMusic(kDropFrames);
    }
}

void CCardGetScreen::UpdateSparkles()
{
    if (counter_ & 8) // one every 2 frames
        return;
    for (int32_t i = 0; i < draw_.drawn; ++i) {
        const int32_t a = counter_ - 256 * i;
        if (!draw_.isNew[i] || a < 640 || a >= 768 || LiveSparkles() >= kMaxSparkles)
            continue;
        const Size card = SizeOf(CardFaceLayouts::FullList() ? CardFaceLayouts::FullList()->GetPicture(0) : nullptr);
        const int32_t w = std::max(card.width, 1), h = std::max(card.height, 1);
        const int32_t x = CardX(i) - w / 2 + static_cast<int32_t>(random_.Next() % static_cast<uint32_t>(w));
        const int32_t y =
            pictures_.GetLevel(kNewLabel) - h / 2 + static_cast<int32_t>(random_.Next() % static_cast<uint32_t>(h));
        sparkles_.AppendOwned(new CRewardSparkle(pictures_.GetPicture(kSparkle), x, y));
    }
}

void CCardGetScreen::Update()
{
    if (stage_ == kDone)
        return;
    if (stage_ == kDropping) {
        if (++stageFrames_ >= kDropFrames) {
            PickRewards();
            counter_ = 0;
            panel_ = 0;
            stage_ = kShowing;
        }
        return;
    }
    if (counter_ < EndCounter()) {
        counter_ = std::min(counter_ + kCounterStep, EndCounter());
        if (counter_ == kMusicStart)
            DuelSoundLink::PlayMusic(kMusic, 0);
        UpdateSparkles();
    }
    if (stage_ == kPanelIn)
        panel_ = std::min(256, panel_ + 32);
    ReadInput();
}

void CCardGetScreen::DrawBanner(CCanvas* canvas, int32_t raise)
{
    const bool three = draw_.offered == 3;
    CSurface* banner = pictures_.GetPicture(three ? kBannerThree : kBannerOne);
    const int32_t y = pictures_.GetLevel(three ? kBannerThree : kBannerOne) - raise;
    const Size size = SizeOf(banner);
    const int32_t left = kCentreX - size.width / 2, top = y - size.height / 2;
    const int32_t c = counter_;
    if (!banner || !canvas)
        return;
    if (c <= 128) {
        DrawShatterAssemble(canvas, banner, left, top, 2 * c, 0, 255, nullptr);
        return;
    }
    DrawCentred(canvas, banner, kCentreX, y, 256);
    if (c <= 255) {
        DrawCentred(canvas, pictures_.GetPicture(three ? kFlashThree : kFlashOne), kCentreX, y, 2 * (255 - c));
    } else if (c <= 511) {
        // The shine crosses the banner from left to right, kept to the banner by the mask.
        CSurface* shine = pictures_.GetPicture(three ? kShineThree : kShineOne);
        const Size shineSize = SizeOf(shine);
        const int32_t x = left - shineSize.width + (c - 256) * (size.width + shineSize.width) / 256;
        Rect clip{left, top, left + size.width, top + size.height};
        if (shine)
            canvas->DrawBlendAuto(shine, x, top, 160, nullptr, nullptr, &clip);
    }
}

void CCardGetScreen::DrawCard(CCanvas* canvas, int32_t i, int32_t lift)
{
    CFolderPictureList* faces = CardFaceLayouts::FullList();
    if (!faces || !canvas || i >= draw_.drawn)
        return;
    const int32_t u = counter_ - 64 * i;
    const int32_t a = counter_ - 256 * i;
    int32_t y = pictures_.GetLevel(kNewLabel) - lift;
    if (stage_ == kDropping)
        y += (256 - Cos512(stageFrames_ * 128 / kDropFrames) / 256) * 600 / 256;
    const int32_t x = CardX(i);
    CSurface* back = faces->GetPicture(0);
    CSurface* face = faces->GetPicture(draw_.cards[i]);
    if (u <= 128)
        return;
    if (u <= 255) {
        DrawCentred(canvas, back, x, y, 2 * u - 256);
        return;
    }
    if (a < 384) {
        DrawCentred(canvas, back, x, y, 256);
        return;
    }
    if (a < 512) {
        // Turning over: the width follows the cosine, the back first, then the face.
        const int32_t t = (a - 384) * 256 / 128;
        CSurface* side = t < 128 ? back : face;
        const Size own = SizeOf(side);
        const Size size{own.width * std::abs(Cos512(t)) / 65536, own.height};
        if (side && size.width > 0)
            canvas->DrawAuto(side, x - size.width / 2, y - size.height / 2, nullptr, &size, nullptr);
        return;
    }
    DrawCentred(canvas, face, x, y, 256);
    const Size faceSize = SizeOf(face);
    if (CSurface* name = NamePicture(i))
        canvas->DrawAuto(name, x - SizeOf(name).width / 2, y - faceSize.height / 2 + kNameTop, nullptr, nullptr,
                         nullptr);
    if (a < 768) {
        CSurface* sheen = pictures_.GetPicture(kSheen);
        const int32_t left = x - faceSize.width / 2;
        Rect clip{left, y - faceSize.height / 2, left + faceSize.width, y + faceSize.height / 2};
        if (sheen)
            canvas->DrawBlendAuto(sheen,
                                  left - SizeOf(sheen).width + (a - 512) * (faceSize.width + SizeOf(sheen).width) / 256,
                                  clip.top, 128, nullptr, nullptr, &clip);
    }
    if (draw_.isNew[i] && a >= 768 && a < 1280) {
        const int32_t fade = a > 1152 ? (1280 - a) * 2 : 256;
        const int32_t labelY = y + faceSize.height / 2;
        DrawCentred(canvas, pictures_.GetPicture(kNewLabel), x, labelY, fade);
        DrawCentred(canvas, pictures_.GetPicture((a >> 4 & 1) ? kNewSweepB : kNewSweepA), x, labelY, fade / 2);
    }
}

void CCardGetScreen::DrawPanel(CCanvas* canvas)
{
    if (!canvas || stage_ != kPanelIn)
        return;
    CSurface* panel = pictures_.GetPicture(kPanel);
    const int32_t level = pictures_.GetLevel(kPanel);
    const int32_t top = 600 + (PackedY(level) - 600) * Sin512(panel_ / 2) / 65536;
    if (panel)
        canvas->DrawAuto(panel, PackedX(level), top, nullptr, nullptr, nullptr);
    if (panel_ < 256)
        return;
    const int32_t hovered = PanelButtonHovered();
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t entry = b == 0 ? kRedrawButton : kTakeButton;
        const int32_t buttonLevel = pictures_.GetLevel(entry);
        if (CSurface* button = pictures_.GetPicture(entry + (hovered == b ? 1 : 0)))
            canvas->DrawAuto(button, PackedX(buttonLevel), PackedY(buttonLevel), nullptr, nullptr, nullptr);
    }
}

void CCardGetScreen::Draw(CCanvas* canvas)
{
    if (stage_ == kDone)
        return;
    const int32_t slide = stage_ == kPanelIn ? Sin512(panel_ / 2) : 0;
    DrawBanner(canvas, kPanelRaise * slide / 65536);
    for (int32_t i = 0; i < draw_.drawn; ++i)
        DrawCard(canvas, i, kCardRaise * slide / 65536);
    DrawPanel(canvas);
}
