#pragma once
// Card database files of the right sizes for fuzz targets that need a database to stand on.
#include <cstdint>
#include <vector>

#include "duel/rules/state/card_db.h"

inline std::vector<uint8_t> WellFormed(CardFile file)
{
    switch (file) {
    case CardFile::Name: return std::vector<uint8_t>(kCardCount * kCardNameSize, 0);
    case CardFile::Indx: return std::vector<uint8_t>(kCardCount * 4, 0);
    case CardFile::Desc: return {'d', 0};
    case CardFile::Sort: return std::vector<uint8_t>(kCardCount * 2, 0);
    case CardFile::DlgIndx: return std::vector<uint8_t>(600 * 4, 0);
    case CardFile::DlgText: return {'t', 0};
    case CardFile::Id: return std::vector<uint8_t>(kCardCount * 2, 1);
    case CardFile::IntId: return std::vector<uint8_t>(kCardIdBaseCount * 2, 1);
    case CardFile::Pack: return std::vector<uint8_t>(kCardCount * 2, 0);
    case CardFile::Prop: return std::vector<uint8_t>(kCardCount * 4, 0xFF);
    }
    return {};
}
