#include "gfx/surface_store.h"

#include <map>
#include <utility>

namespace SurfaceStore {
namespace {

struct Store {
    int scopes = 0;
    int keeping = 0;
    std::map<std::pair<std::string, PixelFormat>, Picture> pictures;
};

Store& TheStore()
{
    static Store store;
    return store;
}

} // namespace

Scope::Scope() { ++TheStore().scopes; }

Scope::~Scope()
{
    Store& s = TheStore();
    if (--s.scopes == 0)
        s.pictures.clear();
}

Keeping::Keeping() { ++TheStore().keeping; }

Keeping::~Keeping() { --TheStore().keeping; }

bool IsKeeping()
{
    const Store& s = TheStore();
    return s.scopes > 0 && s.keeping > 0;
}

const Picture* Find(const std::string& name, PixelFormat format)
{
    Store& s = TheStore();
    if (s.scopes == 0)
        return nullptr;
    const auto it = s.pictures.find({name, format});
    return it == s.pictures.end() ? nullptr : &it->second;
}

void KeepIfAsked(const std::string& name, Picture picture)
{
    if (IsKeeping())
        TheStore().pictures.insert_or_assign({name, picture.format}, std::move(picture));
}

std::size_t Count() { return TheStore().pictures.size(); }

} // namespace SurfaceStore
