#pragma once

// Puts the saves behind the rules' save link (record version, duel decks, collection), or
// gives the rules back their built-in default.
namespace SaveLinkImpl {
void Install();
void Uninstall();
} // namespace SaveLinkImpl
