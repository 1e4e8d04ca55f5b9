// One page of the card list as a person sees it: the text panel under the background's hole,
// owned faces and blank cards, the selected card lit and framed, new-card marks, the page
// numbers, the owned share and the edition buttons. A table checks each of these alone; the picture checks that
// they are drawn together in the right order.
#include "duel/golden_image.h"
#include "list_scene_fixture.h"

namespace {

using ListSceneGoldenTest = ListSceneFixture;

TEST_F(ListSceneGoldenTest, APageWithTheSelectedCardAndNewMarks)
{
    // Card 62 is of an earlier edition: the edition buttons show.
    Open(60, 5, [](SaveBlock& b) {
        for (int card = 60; card >= 40; card -= 3)
            b.CardOwn[card] = uint16_t(1 | (card % 2 ? kCardSeenBit : 0));
        b.CardOwn[62] = 1;
    });
    MoveTo(ListSceneFixture::CellCentre(12).x, ListSceneFixture::CellCentre(12).y);
    FrameCounter = 32;
    scene->Frame(&screen);
    ExpectFrameMatchesGolden(screen, "list_page");
}

} // namespace
