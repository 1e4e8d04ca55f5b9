#include "screens/duel/rival_reaction.h"

#include <algorithm>
#include <limits>

#include "duel/rules/state/card_db.h"
#include "duel/rules/state/duel_state.h"
#include "save/duel_setup.h"
#include "screens/duel/bustup_effects.h"
#include "screens/duel/duel_effect.h"
#include "screens/duel/duel_random.h"

int32_t FaceDownReactionTurn = kFaceDownReactionTurnStart;

namespace RivalDecision {

namespace {

constexpr int32_t kSpell = 21;
constexpr int32_t kTrap = 22;
constexpr int32_t kBattlePhase = 3;

struct IdReply {
    int32_t id;
    int32_t reaction;
    SoundHandle voice;
};

// The rival's monsters and spells that comment on themselves when shown.
constexpr IdReply kShownCards[] = {
    {335, 0, 0x1000003b},  {650, 2, 0x10000035},  {967, 7, 0x10000068},  {990, 7, 0x1000006c},  {1002, 0, 0x1000003e},
    {1008, 0, 0x1000003d}, {1027, 0, 0x1000003c}, {1056, 0, 0x1000003f}, {1080, 2, 0x10000069}, {1091, 2, 0x1000006b},
    {1203, 7, 0x10000066}, {1204, 7, 0x1000006a}, {1246, 5, 0x1000006d}, {1902, 7, 0x10000067},
};

// Spells and traps that say nothing when placed face up: they speak once shown.
constexpr int32_t kQuietSpellTraps[] = {650, 967, 990, 1080, 1091, 1203, 1204, 1246, 1902};
constexpr int32_t kShortRemarkSpells[] = {1008, 1095, 1159};

// The random spell remark r: (reaction, voice).
constexpr IdReply kSpellRemarks[] = {
    {0, 2, 0x10000033}, {1, 0, 0x10000036}, {2, 2, 0x10000038},
    {3, 1, 0x10000034}, {4, 5, 0x10000037}, {5, 10, 0x10000039},
};

constexpr int32_t kLifeReactions[6] = {10, 10, 6, 6, 12, 12};
constexpr SoundHandle kLifeVoice = 0x10000045;

template <std::size_t N>
bool Contains(const int32_t (&ids)[N], int32_t id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

Reply Say(int32_t reaction, SoundHandle voice)
{
    Reply r;
    r.reaction = reaction;
    r.voice = voice;
    return r;
}

Reply Sound(SoundHandle sound)
{
    Reply r;
    r.sound = sound;
    return r;
}

bool LowBit(CRandom& random) { return (random.Next() & 1) != 0; }

Reply SpellTrapShown(const Facts& f, CRandom& random)
{
    if (!IsRival(f) || Contains(kQuietSpellTraps, f.cardId))
        return {};
    if (Contains(kShortRemarkSpells, f.cardId))
        return Say(0, LowBit(random) ? 0x10000044 : 0x10000043);
    if (f.cardId == 1056)
        return Say(5, 0x10000037);
    if (f.cardType == kSpell) {
        // Another remark or two while the rival is being attacked.
        const bool defending = f.turnPlayer != f.side && f.turnStep == kBattlePhase;
        const uint32_t n = defending ? 6 : 3;
        const IdReply& remark = kSpellRemarks[random.Next() % n];
        return Say(remark.reaction, remark.voice);
    }
    if (f.cardType == kTrap)
        return Say(7, f.magicKind == 2 ? 0x10000051 : 0x1000003a);
    return {};
}

Reply CardShown(const Facts& f, CRandom& random)
{
    if (IsRival(f)) {
        for (const IdReply& row : kShownCards)
            if (row.id == f.cardId)
                return Say(row.reaction, row.voice);
        return {};
    }
    if (f.cardType == kSpell)
        return Say(4, LowBit(random) ? 0x10000053 : 0x10000052);
    if (f.cardType == kTrap)
        return Say(4, 0x10000057);
    return {};
}

Reply HumanSummon(const Facts& f)
{
    switch (f.value) {
    case 1:
    case 2: return Say(f.attack >= 2000 ? 1 : 0, 0x10000054);
    case 4: return Sound(0x10000058);
    case 5: return Say(1, 0x10000055);
    default: return {};
    }
}

Reply RivalSummon(const Facts& f, CRandom& random)
{
    const int32_t kind = f.value;
    if (f.cardId == 81 || f.cardId == 744) {
        Reply r;
        r.summonPortrait = f.cardId == 744 ? 1 : 0;
        return r;
    }
    constexpr Reply kProcedure = {0, 0x1000004d};
    SoundHandle v = 0;
    int32_t reaction = 0;
    bool proud = false;
    switch (f.cardId) {
    case 15: v = 0x10000061; break;
    case 68:
        reaction = 2;
        v = 0x10000032;
        break;
    case 751:
        proud = true;
        v = kind == 1 || kind == 2 ? 0x10000065 : 0x1000002f;
        break;
    case 760: v = 0x10000063; break;
    case 761:
        proud = true;
        v = 0x1000002e;
        break;
    case 1231: v = 0x10000062; break;
    case 1326:
        proud = true;
        if (kind == 3)
            return kProcedure;
        break;
    default:
        if (kind == 3)
            return kProcedure;
        break;
    }
    if ((kind == 1 || kind == 2) && f.attack >= 1850) {
        // The big entrance: a two-line portrait over its own music.
        Reply r;
        r.reaction = proud ? 8 : 13;
        SoundHandle a = proud ? 0x10000029 : (LowBit(random) ? 0x1000002a : 0x10000028);
        if (v == 0)
            v = kind == 1 ? 0x1000002c : 0x1000002b;
        if (v == 0x10000065) {
            a = v;
            v = 0;
        }
        r.voice = a;
        r.secondVoice = v;
        r.music = 0x2000000c;
        return r;
    }
    return Say(reaction, v);
}

Reply FaceDownSet(const Facts& f)
{
    Reply r;
    r.faceDownTurn = f.faceDownTurn;
    if (!IsRival(f))
        return r;
    const int32_t turn = f.turnCounter & 0xFFFF;
    if (turn >= f.faceDownTurn && turn < f.faceDownTurn + 8)
        return r;
    r.faceDownTurn = turn;
    r.reaction = 5;
    r.voice = 0x10000041;
    return r;
}

Reply LifeLoss(const Facts& f)
{
    if (!IsRival(f) || f.value >= 0 || f.lifePoints == 0)
        return {};
    // The rules' amount is any signed word: the largest loss stands for one that cannot be negated.
    const int32_t loss =
        f.value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -f.value;
    const int32_t k = LifeLossStep(f.lifePoints, loss);
    return Say(kLifeReactions[k], kLifeVoice + static_cast<SoundHandle>(k));
}

Reply DecideEvent(const Facts& f, CRandom& random)
{
    const bool rival = IsRival(f);
    switch (f.event) {
    case Event::SpellTrapShown: return SpellTrapShown(f, random);
    case Event::CardShown: return CardShown(f, random);
    case Event::Summon: return rival ? RivalSummon(f, random) : HumanSummon(f);
    case Event::FaceDownSet: return FaceDownSet(f);
    case Event::CardEvent:
        if (!rival)
            return Say(4, 0x10000058);
        return Say(5, f.value != 0 ? 0x1000004f : 0x10000050);
    case Event::CardDestroyed:
        if (rival)
            return f.attack >= 2000 && f.level > 4 ? Say(4, 0x10000058) : Reply{};
        return f.attack >= 2400 ? Say(0, 0x10000036) : Reply{};
    case Event::LifeLoss: return LifeLoss(f);
    case Event::FixedEvent: return rival ? Say(2, 0x10000040) : Reply{};
    case Event::Fusion: return rival ? Say(8, 0x10000030) : Reply{};
    case Event::FusionEffectFrame:
        if (rival)
            return f.value == 64 ? Sound(0x10000031) : Reply{};
        return f.value == 128 ? Sound(0x10000056) : Reply{};
    case Event::Flip: return rival ? Sound(0x1000004e) : Reply{};
    case Event::PositionChange: return rival ? Say(0, f.value != 0 ? 0x1000004c : 0x1000004b) : Reply{};
    case Event::Voice30: return rival ? Sound(0x10000042) : Reply{};
    // The rival's line for it is handle 0, which plays nothing.
    case Event::OmbrixWin: return {};
    }
    return {};
}

} // namespace

bool IsRival(const Facts& facts) { return (facts.side & 1) != (facts.localSide & 1); }

int32_t LifeLossStep(int32_t life, int32_t loss)
{
    if (life - loss <= 0)
        return 5;
    if (life <= 4000)
        return loss > 2000 ? 4 : loss <= 1000 ? 3 : 2;
    return std::clamp((loss - 1) / 500 - 1, 0, 3);
}

Reply Decide(const Facts& facts, CRandom& random)
{
    Reply r = DecideEvent(facts, random);
    if (facts.event != Event::FaceDownSet)
        r.faceDownTurn = facts.faceDownTurn;
    return r;
}

} // namespace RivalDecision

CVoiceTask::CVoiceTask(SoundHandle first, SoundHandle queued) : CTask(1), voice(first), queuedVoice(queued) {}

void CVoiceTask::Update()
{
    if (!SoundBank::IsFinished(voice))
        return;
    if (queuedVoice != 0) {
        voice = queuedVoice;
        queuedVoice = 0;
        DuelSoundLink::Play(voice);
        return;
    }
    enabled = 0;
}

namespace RivalReaction {

namespace {

using RivalDecision::Event;

bool Silenced() { return IsLanDuel() != 0 || IsDuelKind6() != 0; }

RivalDecision::Facts Gather(Event event, int side, int cardId, int32_t value)
{
    const DuelState& d = Duel();
    RivalDecision::Facts f;
    f.event = event;
    f.side = side & 1;
    f.localSide = d.mode & 1;
    f.cardId = cardId;
    if (cardId > 0) {
        const uint32_t index = CardIndexFromId(static_cast<uint32_t>(cardId));
        // A card the database does not hold has no facts.
        if (index != 0) {
            f.cardType = CardTypeOf(index);
            f.magicKind = CardMagicKind(index);
            f.attack = CardAttack(index);
            f.level = CardLevel(index);
        }
    }
    f.value = value;
    f.turnPlayer = d.turnState & 1;
    f.turnStep = d.turnState >> 1 & 7;
    f.turnCounter = d.turnCounter;
    f.lifePoints = d.players[side & 1].lifePoints;
    f.faceDownTurn = FaceDownReactionTurn;
    return f;
}

void Act(const RivalDecision::Reply& r)
{
    FaceDownReactionTurn = r.faceDownTurn;
    if (r.sound != 0)
        DuelSoundLink::Play(r.sound);
    if (r.summonPortrait >= 0) {
        AddDuelEffect(new CBustupSummon(r.summonPortrait));
        return;
    }
    if (r.music != 0) {
        DuelSoundLink::PlayMusic(r.music, 0);
        char name[32];
        AddDuelEffect(new CBustupReaction(BustupScript::ScriptName(r.reaction, name), r.voice, r.secondVoice, 1));
        return;
    }
    Show(r.reaction, r.voice);
}

void React(Event event, int side, int cardId = 0, int32_t value = 0)
{
    if (Silenced())
        return;
    Act(RivalDecision::Decide(Gather(event, side, cardId, value), DuelRandom::Generator()));
}

} // namespace

void Show(int32_t reaction, uint32_t voice)
{
    if (voice == 0)
        return;
    if (reaction == 0) {
        DuelSoundLink::Play(voice);
        AddDuelEffect(new CVoiceTask(voice));
        return;
    }
    char name[32];
    AddDuelEffect(new CBustupReaction(BustupScript::ScriptName(reaction, name), voice, 1));
}

void OnSpellTrapShown(int side, int cardId) { React(Event::SpellTrapShown, side, cardId); }
void OnCardShown(int side, int cardId) { React(Event::CardShown, side, cardId); }
void OnSummon(int side, int cardId, int32_t kind) { React(Event::Summon, side, cardId, kind); }
void OnFaceDownSet(int side) { React(Event::FaceDownSet, side); }
void OnCardEvent(int side, int cardId, int32_t value) { React(Event::CardEvent, side, cardId, value); }
void OnCardDestroyed(int side, int cardId) { React(Event::CardDestroyed, side, cardId); }
void OnLifeLoss(int side, int32_t amount) { React(Event::LifeLoss, side, 0, amount); }
void OnFixedEvent(int side) { React(Event::FixedEvent, side); }
void OnFusion(int side, int cardId) { React(Event::Fusion, side, cardId); }
void OnFusionEffectFrame(int32_t side, int32_t t) { React(Event::FusionEffectFrame, side, 0, t); }
void OnFlip(int side) { React(Event::Flip, side); }
void OnPositionChange(int side, int32_t flag) { React(Event::PositionChange, side, 0, flag); }
void OnOmbrixWin(int side) { React(Event::OmbrixWin, side); }
void PlayRivalVoice30(int side) { React(Event::Voice30, side); }

} // namespace RivalReaction
