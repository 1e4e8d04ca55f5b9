#include "sound/sound_bank.h"

namespace SoundBank {

// Effects and voice lines, loaded whole at start; row n is handle 0x10000000 + n.
const SoundTableRow InternalSoundTable[111] = {
    {"cursor.wav", 0, kGroupEffects, 122},              // 0
    {"decide.wav", 0, kGroupEffects, 116},              // 1
    {"return.wav", 0, kGroupEffects, 127},              // 2
    {"unable.wav", 0, kGroupEffects, 127},              // 3
    {"start.wav", 0, kGroupEffects, 126},               // 4
    {"turn_change.wav", 0, kGroupEffects, 123},         // 5
    {"attack.wav", 0, kGroupEffects, 125},              // 6
    {"card_attacked_brake.wav", 0, kGroupEffects, 123}, // 7
    {"card_normal_brake.wav", 0, kGroupEffects, 127},   // 8
    {"damage.wav", 0, kGroupEffects, 127},              // 9
    {"equip.wav", 0, kGroupEffects, 127},               // 10
    {"tarnveil.wav", 0, kGroupEffects, 127},            // 11
    {"ikenie.wav", 0, kGroupEffects, 123},              // 12
    {"magic_active.wav", 0, kGroupEffects, 122},        // 13
    {"reborn.wav", 0, kGroupEffects, 124},              // 14
    {"card_move.wav", 0, kGroupEffects, 125},           // 15
    {"card_open.wav", 0, kGroupEffects, 127},           // 16
    {"battle_turn.wav", 0, kGroupEffects, 124},         // 17
    {"scene_change.wav", 0, kGroupEffects, 124},        // 18
    {"ombrix_a1.wav", 0, kGroupEffects, 127},           // 19
    {"ombrix_a2.wav", 0, kGroupEffects, 127},           // 20
    {"ombrix_a3.wav", 0, kGroupEffects, 127},           // 21
    {"ombrix_a4.wav", 0, kGroupEffects, 127},           // 22
    {"ombrix_a5.wav", 0, kGroupEffects, 127},           // 23
    {"ombrix_b.wav", 0, kGroupEffects, 127},            // 24
    {"ombrix_c.wav", 0, kGroupEffects, 127},            // 25
    {"ombrix_d.wav", 0, kGroupEffects, 127},            // 26
    {"ombrix_e.wav", 0, kGroupEffects, 127},            // 27
    {"dice.wav", 0, kGroupEffects, 127},                // 28
    {"coin.wav", 0, kGroupEffects, 127},                // 29
    {"chain.wav", 0, kGroupEffects, 125},               // 30
    {"life_up.wav", 0, kGroupEffects, 127},             // 31
    {"fusion1.wav", 0, kGroupEffects, 125},             // 32
    {"fusion2.wav", 0, kGroupEffects, 127},             // 33
    {"quelth.wav", 0, kGroupEffects, 127},              // 34
    {"quelth_all.wav", 0, kGroupEffects, 127},          // 35
    {"ignore.wav", 0, kGroupEffects, 125},              // 36
    {"Dunri_01.wav", 0, kGroupEffects, 123},            // 37
    {"Dunri_02.wav", 0, kGroupEffects, 123},            // 38
    {"Dunri_03.wav", 0, kGroupEffects, 123},            // 39
    {"Dunri_04.wav", 0, kGroupEffects, 123},            // 40
    {"Dunri_05.wav", 0, kGroupEffects, 123},            // 41
    {"Dunri_06.wav", 0, kGroupEffects, 123},            // 42
    {"Dunri_07.wav", 0, kGroupEffects, 123},            // 43
    {"Dunri_08.wav", 0, kGroupEffects, 123},            // 44
    {"Dunri_09.wav", 0, kGroupEffects, 123},            // 45
    {"Dunri_10.wav", 0, kGroupEffects, 123},            // 46
    {"Dunri_11.wav", 0, kGroupEffects, 123},            // 47
    {"Dunri_12.wav", 0, kGroupEffects, 123},            // 48
    {"Dunri_13.wav", 0, kGroupEffects, 123},            // 49
    {"Dunri_14.wav", 0, kGroupEffects, 123},            // 50
    {"Dunri_15.wav", 0, kGroupEffects, 123},            // 51
    {"Dunri_16.wav", 0, kGroupEffects, 123},            // 52
    {"Dunri_17.wav", 0, kGroupEffects, 123},            // 53
    {"Dunri_18.wav", 0, kGroupEffects, 123},            // 54
    {"Dunri_19.wav", 0, kGroupEffects, 123},            // 55
    {"Dunri_20.wav", 0, kGroupEffects, 123},            // 56
    {"Dunri_21.wav", 0, kGroupEffects, 123},            // 57
    {"Dunri_22.wav", 0, kGroupEffects, 123},            // 58
    {"Dunri_23.wav", 0, kGroupEffects, 123},            // 59
    {"Dunri_24.wav", 0, kGroupEffects, 123},            // 60
    {"Dunri_25.wav", 0, kGroupEffects, 123},            // 61
    {"Dunri_26.wav", 0, kGroupEffects, 123},            // 62
    {"Dunri_27.wav", 0, kGroupEffects, 123},            // 63
    {"Dunri_28.wav", 0, kGroupEffects, 123},            // 64
    {"Dunri_29.wav", 0, kGroupEffects, 123},            // 65
    {"Dunri_30.wav", 0, kGroupEffects, 123},            // 66
    {"Dunri_31.wav", 0, kGroupEffects, 123},            // 67
    {"Dunri_32.wav", 0, kGroupEffects, 123},            // 68
    {"Dunri_33.wav", 0, kGroupEffects, 123},            // 69
    {"Dunri_34.wav", 0, kGroupEffects, 123},            // 70
    {"Dunri_35.wav", 0, kGroupEffects, 123},            // 71
    {"Dunri_36.wav", 0, kGroupEffects, 123},            // 72
    {"Dunri_37.wav", 0, kGroupEffects, 123},            // 73
    {"Dunri_38.wav", 0, kGroupEffects, 123},            // 74
    {"Dunri_39.wav", 0, kGroupEffects, 123},            // 75
    {"Dunri_40.wav", 0, kGroupEffects, 123},            // 76
    {"Dunri_41.wav", 0, kGroupEffects, 123},            // 77
    {"Dunri_42.wav", 0, kGroupEffects, 123},            // 78
    {"Dunri_43.wav", 0, kGroupEffects, 123},            // 79
    {"Dunri_44.wav", 0, kGroupEffects, 123},            // 80
    {"Dunri_45.wav", 0, kGroupEffects, 123},            // 81
    {"Dunri_46.wav", 0, kGroupEffects, 123},            // 82
    {"Dunri_47.wav", 0, kGroupEffects, 123},            // 83
    {"Dunri_48.wav", 0, kGroupEffects, 123},            // 84
    {"Dunri_49.wav", 0, kGroupEffects, 123},            // 85
    {"Dunri_50.wav", 0, kGroupEffects, 123},            // 86
    {"Dunri_51.wav", 0, kGroupEffects, 123},            // 87
    {"Dunri_52.wav", 0, kGroupEffects, 123},            // 88
    {"Dunri_53.wav", 0, kGroupEffects, 123},            // 89
    {"Dunri_54.wav", 0, kGroupEffects, 123},            // 90
    {"Dunri_55.wav", 0, kGroupEffects, 123},            // 91
    {"Dunri_56.wav", 0, kGroupEffects, 123},            // 92
    {"Dunri_57.wav", 0, kGroupEffects, 123},            // 93
    {"Dunri_58.wav", 0, kGroupEffects, 123},            // 94
    {"Dunri_59.wav", 0, kGroupEffects, 123},            // 95
    {"Dunri_60.wav", 0, kGroupEffects, 123},            // 96
    {"Dunri_61.wav", 0, kGroupEffects, 123},            // 97
    {"Dunri_62.wav", 0, kGroupEffects, 123},            // 98
    {"Dunri_63.wav", 0, kGroupEffects, 123},            // 99
    {"Dunri_64.wav", 0, kGroupEffects, 123},            // 100
    {"Dunri_65.wav", 0, kGroupEffects, 123},            // 101
    {"Dunri_66.wav", 0, kGroupEffects, 123},            // 102
    {"Dunri_67.wav", 0, kGroupEffects, 123},            // 103
    {"Dunri_68.wav", 0, kGroupEffects, 123},            // 104
    {"Dunri_69.wav", 0, kGroupEffects, 123},            // 105
    {"Dunri_70.wav", 0, kGroupEffects, 123},            // 106
    {"Dunri_71.wav", 0, kGroupEffects, 123},            // 107
    {"Dunri_72.wav", 0, kGroupEffects, 123},            // 108
    {"Dunri_74.wav", 0, kGroupEffects, 123},            // 109
    {nullptr, 0, 0, 0},
};

// Music, streamed one piece at a time; row n is handle 0x20000000 + n.
const SoundTableRow StreamSoundTable[15] = {
    {"_Dummy.wav", 0, kGroupMusic, 127},  // 0
    {"m_menu.wav", 1, kGroupMusic, 127},  // 1
    {"m_jyank.wav", 1, kGroupMusic, 127}, // 2
    {"m_kaban.wav", 1, kGroupMusic, 122}, // 3
    {"m_duel2.wav", 1, kGroupMusic, 127}, // 4
    {"m_duel3.wav", 1, kGroupMusic, 125}, // 5
    {"m_duel1.wav", 1, kGroupMusic, 124}, // 6
    {"m_yuri.wav", 1, kGroupMusic, 127},  // 7
    {"m_furi.wav", 1, kGroupMusic, 125},  // 8
    {"m_win.wav", 0, kGroupMusic, 127},   // 9
    {"m_lose.wav", 0, kGroupMusic, 127},  // 10
    {"m_red.wav", 0, kGroupMusic, 127},   // 11
    {"m_sum.wav", 0, kGroupMusic, 127},   // 12
    {"m_get.wav", 0, kGroupMusic, 127},   // 13
    {nullptr, 0, 0, 0},
};

const int32_t VolumeCurve[16] = {0, 35, 65, 85, 95, 104, 107, 110, 113, 115, 117, 119, 121, 123, 125, 127};

} // namespace SoundBank
