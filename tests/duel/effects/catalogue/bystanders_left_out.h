// Rows of a table that leave bystanders out, named as the test framework names their cases, each
// with the reason the bystander breaks that row's premise. A table whose rows are built in many
// places lists them here once instead of wrapping each.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "catalogue_fixture.h"

namespace Catalogue {

struct LeftOut {
    const char* row; // the case name, as the table's suite names it
    uint32_t bystanders;
    const char* why;
};

template <class R, class NameOf>
std::vector<R> LeavingNamed(std::vector<R> rows, std::initializer_list<LeftOut> leave, NameOf nameOf)
{
    for (R& row : rows) {
        const std::string name = nameOf(row);
        for (const LeftOut& l : leave)
            if (name == l.row)
                row = Leaving(l.bystanders, l.why, row);
    }
    return rows;
}

} // namespace Catalogue
