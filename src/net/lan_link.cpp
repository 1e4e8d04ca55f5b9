#include "net/lan_link.h"

CLanLink::~CLanLink()
{
    open_ = 0;
    host_ = 0;
}
