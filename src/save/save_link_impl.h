#pragma once

class CDuelRecord;

// Puts the saves behind the rules' links: the record as the rules' duel record, and the save
// services (record version, duel decks, collection, set-up kind, match results) as their save
// link. Uninstall (before the record stops being the published one) gives the rules back their
// built-in defaults, but only for the links that still lead to this record.
namespace SaveLinkImpl {
void Install(CDuelRecord& record);
void Uninstall(CDuelRecord& record);
} // namespace SaveLinkImpl
