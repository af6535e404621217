#pragma once
// What a monster may ask of the level around it while it acts: the map and how the hero sees
// each cell, whether a cell is free of monsters, the next step of the chase, the alarm, the
// difficulty, a pack called up around it, and the flags of the hero's skills. The level's
// population answers for the monsters it holds.
#include <cstdint>
#include <optional>
#include <utility>

#include "objects/TileGrid.h"

struct MonsterType;
struct SkillFlags;

class MonsterSurroundings {
public:
    virtual const TileGrid& tiles() const = 0;
    // 0 out of sight, 1 edge of sight, 2 clear sight; 0 off the map.
    virtual uint32_t sight(uint32_t x, uint32_t y) const = 0;
    virtual bool CheckTileNoMonster(uint32_t x, uint32_t y) const = 0;
    virtual std::optional<std::pair<int32_t, int32_t>> chaseStep(uint32_t x, uint32_t y, uint32_t tx,
                                                                 uint32_t ty) = 0;
    // A monster acting in the hero's clear sight wakes the others.
    virtual void raiseAlarm() = 0;
    virtual bool hardDifficulty() const = 0;
    virtual uint32_t SummonPack(uint32_t xx, uint32_t yy, const MonsterType& summon, uint32_t limit) = 0;
    virtual SkillFlags& skillFlags() = 0;

protected:
    ~MonsterSurroundings() = default;
};
