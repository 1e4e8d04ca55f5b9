// A LAN duel's pictures: the other machine's deck arrives in the start exchange, before the
// duel scene is made, and its cards' faces are decoded with the duel's own as the scene is
// made, as are the balloons the players' messages show in, so that none is decoded in a frame
// of the duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "duel/rules/state/duel_state.h"
#include "gfx/surface_store.h"
#include "net/net_duel.h"
#include "net/net_duel_message.h"
#include "save/save_hooks.h"
#include "screens/duel/card_pictures.h"
#include "screens/message_balloons.h"
#include "support/net_lan_wire.h"
#include "tutorial_fixture.h"
#include "ui/picture_list.h"

namespace {

using TestSupport::ConnectedLanLink;
using TestSupport::Words;

// The host's side of the start exchange over a connected link, with the tutorial's balloons.
struct LanDuelPicturesTest : TutorialFixture {
    ConnectedLanLink lan;

    LanDuelPicturesTest()
    {
        SaveHooks::SetLanIsHost([] { return 1; });
        Duel().ClearRecords();
        NetDuel::Reset();
        NetDuel::Install();
    }
    ~LanDuelPicturesTest() override
    {
        scene.reset();
        NetDuel::Uninstall();
        NetDuel::Reset();
        SaveHooks::SetLanIsHost({});
    }

    // Pumps the start exchange until it is complete; false when it never is.
    static bool RunStartExchange()
    {
        for (int frame = 0; frame < 10; ++frame)
            if (NetDuel::PumpStart() == 1)
                return true;
        return false;
    }
};

} // namespace

TEST_F(LanDuelPicturesTest, ThePeersDeckIsDecodedAsTheDuelSceneIsMade)
{
    const std::vector<uint16_t> peerCards = {3, 7, 9, 12, 14};
    lan.Deliver(kNetDecks, Words({4 | 1 << 8, 3, 7, 9, 12, 14})); // four in the main deck, one extra
    ASSERT_TRUE(RunStartExchange());
    ASSERT_EQ(save.decks[1].mainCount, 4) << "the peer's deck arrived";
    Start(kSetupLan);
    const DuelPlayerState& peer = Duel().players[1];
    ASSERT_EQ(peer.deckCount + peer.extraCount, 5) << "the peer's deck is the upper side's";
    // Every face of the peer's cards comes from the store now, none decoded again.
    const uint64_t decodes = SurfaceStore::Decodes();
    for (const char* name : {CardFaceLayouts::kFullListName, CardFaceLayouts::kMiniListName}) {
        CFolderPictureList faces;
        ASSERT_EQ(CResourceList::LoadFromData(faces, name), 0);
        for (const uint16_t card : peerCards) {
            SCOPED_TRACE(testing::Message() << name << " card " << card);
            ASSERT_LT(card, faces.GetCount());
            int32_t w = 0, h = 0;
            if (CSurface* face = faces.GetPicture(card))
                face->GetSize(w, h);
            EXPECT_GT(w * h, 0);
        }
    }
    EXPECT_EQ(SurfaceStore::Decodes(), decodes);
}

TEST_F(LanDuelPicturesTest, AMessageBalloonFirstShownMidDuelDecodesNothing)
{
    Start(kSetupLan);
    auto* balloons = dynamic_cast<CDuelMessageBalloons*>(scene->EffectTasks()[0].Get());
    ASSERT_NE(balloons, nullptr);
    const uint64_t decodes = SurfaceStore::Decodes();
    DuelOverlays::Get().ShowText(1, "Hello");
    Frame();
    int32_t w = 0, h = 0;
    if (CSurface* frame = balloons->balloons[1].pictures.GetPicture(CTutorialPopup::kFrameSmall))
        frame->GetSize(w, h);
    EXPECT_GT(w * h, 0) << "the balloon has its frame";
    EXPECT_EQ(SurfaceStore::Decodes(), decodes);
}
