#pragma once

class CDuelRecord;

// Puts the saves behind the rules' links: the record as the rules' duel record, and the save
// services (record version, duel decks, collection, set-up kind, match results) as their save
// link. Uninstall, when the published record ends, hands the links that still lead to it to
// the record published again (outer), or gives the rules back their built-in defaults when
// there is none.
namespace SaveLinkImpl {
void Install(CDuelRecord& record);
void Uninstall(CDuelRecord& record, CDuelRecord* outer);
} // namespace SaveLinkImpl
