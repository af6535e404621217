#pragma once
// Weighted choice among entries with whole weights. A draw r from 0 to the total
// (both included) picks the first entry whose running sum reaches r, so the first
// entry has one outcome more than its weight.
#include <cstdint>
#include <vector>

#include "system/MathExtra.h"

template <typename T>
class ItemRandomer {
public:
    uint32_t total_chance = 0;
    uint32_t calculated_chance = 0;
    std::vector<T> ItemsList;
    std::vector<uint32_t> ChanceList;

    void addType(const T& type, uint32_t chance) {
        total_chance += chance;
        ItemsList.push_back(type);
        ChanceList.push_back(total_chance);
    }

    // Never asked of an empty chooser.
    const T& getRandom() {
        calculated_chance = MathExtra::getRandom(0, total_chance);
        return pick(calculated_chance);
    }

    // The entry that a draw of r selects.
    const T& pick(uint32_t r) const {
        for (size_t i = 0; i < ChanceList.size(); ++i) {
            if (ChanceList[i] >= r) return ItemsList[i];
        }
        return ItemsList.back();
    }
};
