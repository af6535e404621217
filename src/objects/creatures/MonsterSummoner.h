#pragma once
#include <optional>

#include "objects/creatures/MonsterBase.h"

// A boss: its attack may stun, slow or heal it, and when wounded it steps back and calls
// a pack of at most three monsters (the first on its first wound, the second when its
// health falls below half).
class MonsterSummoner : public MonsterBase {
public:
    static constexpr uint32_t pack_limit = 3;

    MonsterSummoner(const MonsterType& data, std::optional<MonsterType> summon_monster1_,
                    std::optional<MonsterType> summon_monster2_ = std::nullopt, bool stun = false,
                    bool slow = false, bool vampir = false);

    uint32_t Attack() override;
    void GoDamage(uint32_t hit_power) override;
    const char* className() const override { return "MonsterSummoner"; }

    std::optional<MonsterType> summon_monster1;
    std::optional<MonsterType> summon_monster2;
    bool stunner = false;
    bool slower = false;
    bool vampiric = false;

    // The one diagonal step away from the hero; true when it moved and is now held.
    bool flee();

private:
    void callPack(const MonsterType& pack);
};
