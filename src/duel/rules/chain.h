#pragma once

// The chain and the trigger queue.
namespace Chain {

// Marks the link below the newest as negated (flags word bit 2), and also as going to the
// graveyard in any case (bit 3) with second set, when the chain holds two links or more.
void MarkLinkBelowNewest(int second);

} // namespace Chain
