/*
 * Adds side effects to a monster's blow and calls up helpers as its health falls. GoDamage
 * compares the health before and after the base class has applied a hit, and a crossed threshold
 * leads to flee and then callPack. That order matters, because the pack is called around the tile
 * the boss stands on after its step.
 */
#include "objects/creatures/MonsterSummoner.h"

#include "objects/creatures/MonsterFeedback.h"
#include "objects/creatures/MonsterSurroundings.h"
#include "objects/creatures/MonsterVampire.h"
#include "objects/creatures/Player.h"
#include "system/MathExtra.h"

MonsterSummoner::MonsterSummoner(const MonsterType& data, std::optional<MonsterType> summon_monster1_,
                                 std::optional<MonsterType> summon_monster2_, bool stun, bool slow,
                                 bool vampir)
    : MonsterBase(data),
      summon_monster1(std::move(summon_monster1_)),
      summon_monster2(std::move(summon_monster2_)),
      stunner(stun),
      slower(slow),
      vampiric(vampir) {}

uint32_t MonsterSummoner::Attack() {
    // Each side effect draws on its own, so one blow may both stun and slow; the hero may still
    // resist either.
    if (stunner && MathExtra::getRandom(0, 6) == 1 && hero_) hero_->stun();
    if (slower && MathExtra::getRandom(0, 6) == 1 && hero_) hero_->slow();
    if (vampiric) MonsterVampire::drinkBlood(*this);
    return roll(false);
}

void MonsterSummoner::GoDamage(uint32_t hit_power) {
    if (!alive) return;
    const uint32_t before = health;
    MonsterBase::GoDamage(hit_power);
    if (before == health_max && health < health_max) {
        if (summon_monster1) {
            flee();
            callPack(*summon_monster1);
        }
        // A blow from full health stops here: falling from 100 to 40 calls the first pack only.
        return;
    }
    // Dividing by 2.0 keeps the fraction: with a maximum of 25 the half is 12.5, so 13 to 12
    // crosses it.
    const double half = health_max / 2.0;
    if (before > half && health < half && summon_monster2) {
        flee();
        callPack(*summon_monster2);
    }
}

bool MonsterSummoner::flee() {
    if (!around_ || around_->tiles().empty()) return false;
    const TileGrid& map = around_->tiles();
    const int64_t sx = hero_ && hero_->X > X ? -1 : 1;
    const int64_t sy = hero_ && hero_->Y > Y ? -1 : 1;
    // Signed arithmetic lets a step from 0 give -1, which the next test rejects before the map is
    // indexed.
    const int64_t nx = int64_t(X) + sx, ny = int64_t(Y) + sy;
    const int64_t w = int64_t(map.width()), h = int64_t(map.height());
    if (nx < 1 || ny < 1 || nx > w - 2 || ny > h - 2) return false;
    if (!around_->CheckTileNoMonster(uint32_t(nx), uint32_t(ny))) return false;
    if (!map[size_t(nx)][size_t(ny)]._passable) return false;
    Move(uint32_t(nx), uint32_t(ny));
    retention = true;
    return true;
}

void MonsterSummoner::callPack(const MonsterType& pack) {
    if (around_) around_->SummonPack(X, Y, pack, pack_limit);
}
