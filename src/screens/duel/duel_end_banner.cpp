#include "screens/duel/duel_end_banner.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "save/duel_setup.h"
#include "screens/duel/duel_scene_links.h"
#include "ui/base/resource_list.h"

CDuelEndBanner::CDuelEndBanner() : CTask(kMask)
{
    priority = -1;
    CResourceList::LoadFromData(pictures_, "duel/effect/duelend.txt");
}

int32_t CDuelEndBanner::Entry()
{
    if (DuelLanLink::Get().PeerLeft())
        return kPeerGoneEntry;
    const MatchResults& match = CurrentMatch();
    const int game = std::clamp<int>(match.gameNumber, 1, 3);
    return static_cast<int32_t>(match.gameResults[game - 1]) - 1;
}

void CDuelEndBanner::Draw(CCanvas* canvas)
{
    if (!armed)
        return;
    progress += kStep;
    const int32_t opacity = 256 - progress;
    const int32_t entry = Entry();
    if (opacity <= 0 || entry < 0) {
        enabled = 0;
        return;
    }
    if (CSurface* picture = pictures_.GetPicture(entry); canvas && picture)
        canvas->DrawAnchored(picture, 400, 300, kAnchorCentre, std::min(opacity, 255));
}
