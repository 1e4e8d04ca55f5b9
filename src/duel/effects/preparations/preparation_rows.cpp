// The activation preparation of each card. Rows sorted by CardId, one per card.
#include "duel/effects/effect_rows.h"
#include "duel/effects/preparations/preparations.h"

namespace {

constexpr EffectRow<EffectPrepareFn> kRows[] = {
    {81, Prepare::Card81},     {261, Prepare::Card261},   {303, Prepare::Card303},   {312, Prepare::Card312},
    {320, Prepare::Card312},   {390, Prepare::Card81},    {401, Prepare::Card401},   {416, Prepare::Card81},
    {419, Prepare::Card401},   {461, Prepare::Card461},   {489, Prepare::Card489},   {505, Prepare::Card401},
    {511, Prepare::Card511},   {552, Prepare::Card552},   {640, Prepare::Card640},   {660, Prepare::Card660},
    {731, Prepare::Card731},   {762, Prepare::Card762},   {845, Prepare::Card81},    {954, Prepare::Card401},
    {1017, Prepare::Card1017}, {1023, Prepare::Card1023}, {1028, Prepare::Card401},  {1029, Prepare::Card1023},
    {1030, Prepare::Card401},  {1031, Prepare::Card1031}, {1059, Prepare::Card511},  {1067, Prepare::Card1023},
    {1070, Prepare::Card401},  {1071, Prepare::Card401},  {1072, Prepare::Card1023}, {1116, Prepare::Card461},
    {1160, Prepare::Card401},  {1161, Prepare::Card1161}, {1183, Prepare::Card401},  {1212, Prepare::Card401},
    {1232, Prepare::Card1232}, {1324, Prepare::Card1324}, {1405, Prepare::Card1405}, {1421, Prepare::Card1421},
    {1429, Prepare::Card1429}, {1430, Prepare::Card1430}, {1432, Prepare::Card1432}, {1433, Prepare::Card1430},
    {1435, Prepare::Card1435}, {1436, Prepare::Card1436}, {1439, Prepare::Card1430}, {1442, Prepare::Card1432},
    {1444, Prepare::Card1430}, {1510, Prepare::Card1510}, {1512, Prepare::Card261},  {1513, Prepare::Card1513},
    {1517, Prepare::Card1429}, {1519, Prepare::Card1429}, {1525, Prepare::Card81},   {1532, Prepare::Card1532},
};

} // namespace

namespace EffectRows {
std::span<const EffectRow<EffectPrepareFn>> Preparations() { return kRows; }
} // namespace EffectRows
