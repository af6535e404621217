#pragma once
#include "objects/creatures/MonsterBase.h"

// A monster whose attack may slow the hero (1 chance in 7); it ignores weakness.
class MonsterSlower : public MonsterBase {
public:
    explicit MonsterSlower(const MonsterType& data) : MonsterBase(data) {}
    uint32_t Attack() override;
    const char* className() const override { return "MonsterSlower"; }
};
