#include "duel/rules/engine/duel_help.h"

namespace {

int g_topic = DuelHelp::kNoTopic;

} // namespace

namespace DuelHelp {

int SetTopic(int topic)
{
    g_topic = topic;
    return topic;
}

int Topic() { return g_topic; }

} // namespace DuelHelp
