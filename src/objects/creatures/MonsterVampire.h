#pragma once
#include "objects/creatures/MonsterBase.h"

// A monster that heals itself by 1 or 2 when it attacks (2 chances in 3), past its
// maximum; it ignores weakness.
class MonsterVampire : public MonsterBase {
public:
    explicit MonsterVampire(const MonsterType& data) : MonsterBase(data) {}
    uint32_t Attack() override;
    const char* className() const override { return "MonsterVampire"; }

    // The healing step shared with the vampiric bosses.
    static void drinkBlood(MonsterBase& monster);
};
