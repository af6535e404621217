#pragma once
#include "objects/creatures/MonsterBase.h"

// A monster whose attack may stun the hero (1 chance in 7); it ignores weakness.
class MonsterStunner : public MonsterBase {
public:
    explicit MonsterStunner(const MonsterType& data) : MonsterBase(data) {}
    uint32_t Attack() override;
    const char* className() const override { return "MonsterStunner"; }
};
