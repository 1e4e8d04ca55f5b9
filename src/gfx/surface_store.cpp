#include "gfx/surface_store.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace SurfaceStore {
namespace {

using Key = std::tuple<std::string, PixelFormat, bool>;

struct Store {
    int scopes = 0;
    int keeping = 0;
    uint64_t decodes = 0;
    std::map<Key, Picture> pictures;
    std::set<std::string> missing;
};

Store& TheStore()
{
    static Store store;
    return store;
}

Key KeyOf(const std::string& name, Use use) { return {name, use.display, use.alpha}; }

} // namespace

Scope::Scope() { ++TheStore().scopes; }

Scope::~Scope()
{
    Store& s = TheStore();
    if (--s.scopes == 0) {
        s.pictures.clear();
        s.missing.clear();
    }
}

Keeping::Keeping() { ++TheStore().keeping; }

Keeping::~Keeping() { --TheStore().keeping; }

bool IsKeeping()
{
    const Store& s = TheStore();
    return s.scopes > 0 && s.keeping > 0;
}

const Picture* Find(const std::string& name, Use use)
{
    Store& s = TheStore();
    if (s.scopes == 0)
        return nullptr;
    const auto it = s.pictures.find(KeyOf(name, use));
    return it == s.pictures.end() ? nullptr : &it->second;
}

void KeepIfAsked(const std::string& name, Use use, Picture picture)
{
    if (IsKeeping())
        TheStore().pictures.insert_or_assign(KeyOf(name, use), std::move(picture));
}

void KeepIfMissing(const std::string& name, int streamLoadResult)
{
    constexpr int kNotThere = 1;
    if (streamLoadResult == kNotThere && IsKeeping() && !name.empty() && name[0] != '!')
        TheStore().missing.insert(name);
}

bool IsMissing(const std::string& name)
{
    const Store& s = TheStore();
    return s.scopes > 0 && s.missing.count(name) != 0;
}

std::size_t Count() { return TheStore().pictures.size(); }

uint64_t Decodes() { return TheStore().decodes; }

void CountDecode() { ++TheStore().decodes; }

} // namespace SurfaceStore
