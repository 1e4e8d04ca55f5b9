#pragma once
#include <algorithm>
#include <initializer_list>

namespace CardLists {

// Whether a CardId is one of a rule's listed ids. Variants (ids of 2000 and up) are not reduced:
// a variant matches only where it is listed.
inline bool Listed(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace CardLists
