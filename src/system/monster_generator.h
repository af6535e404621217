#pragma once
// The monsters of the current level: fills a level when it is entered, makes every
// monster act once per turn, shows or hides them by the hero's view, removes the dead
// with their drops and calls up packs. A display layer above the hero that ignores touches.
// It answers what its monsters ask of the level around them (MonsterSurroundings) from the
// map, the hero's view and the skill holder's flags.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterChaseField.h"
#include "objects/creatures/MonsterSurroundings.h"
#include "objects/creatures/MonsterTypes.h"
#include "platform/display/DisplayObject.h"

class monster_generator : public platform::Sprite, public MonsterSurroundings {
public:
    // Makes the empty population and registers it as the instance. Make it with std::make_shared.
    explicit monster_generator(uint32_t tile_size = 48);
    ~monster_generator() override;

    // The population of the running game, or nullptr.
    static monster_generator* getInstance();

    // Populates a level of depth lvl (0 = village) for difficulty difficult (0 normal, 1 hard).
    // The hero must already stand on its starting tile.
    void init(uint32_t lvl, uint32_t difficult);
    // Releases every monster's picture and takes every monster off the layer.
    void clear();
    // One monster turn.
    void Update();

    // True when no monster of the list, living or dead, stands on (x, y).
    bool CheckTileNoMonster(uint32_t x, uint32_t y) const override;
    // The first monster of the list on (x, y), or nullptr.
    MonsterPtr GetMonsterInTile(uint32_t x, uint32_t y) const;
    // Calls up to four monsters of the record summon around (xx, yy); nothing when absent.
    void SummonMonsters(uint32_t xx, uint32_t yy, const std::optional<MonsterType>& summon);
    // The pack scan shared with the summoning bosses: up to limit plain monsters of summon
    // on free tiles of the 5 x 5 square around (xx, yy), off the hero's row and column.
    // Returns how many were made.
    uint32_t SummonPack(uint32_t xx, uint32_t yy, const MonsterType& summon, uint32_t limit) override;
    // The next tile of the path search's way from (x, y) to (tx, ty) over the map, or none
    // when it finds no way. During a monster turn one spread of the search serves everybody.
    std::optional<std::pair<int32_t, int32_t>> chaseStep(uint32_t x, uint32_t y, uint32_t tx,
                                                         uint32_t ty) override;
    // Moves every living monster that stands on the hero's tile to a free tile away from
    // the hero, found the way the level's population is placed. The hero can arrive on a
    // tile the population did not keep clear (back through the portal).
    void clearHeroTile();
    // The rest of what a monster may ask: the map, the hero's view of a cell, the alarm,
    // the difficulty and the skill flags.
    const TileGrid& tiles() const override;
    uint32_t sight(uint32_t x, uint32_t y) const override;
    void raiseAlarm() override { monster_alarm = true; }
    bool hardDifficulty() const override { return difficult > 0; }
    SkillFlags& skillFlags() override;

    // Puts a made monster on (x, y), on the layer and at the end of the list.
    void addMonster(const MonsterPtr& monster, uint32_t x, uint32_t y);

    std::vector<MonsterPtr> MonsterList;
    bool monster_alarm = false;
    bool is_any_monster_visible = false;
    // The catalogue of the current level, built by init.
    std::optional<MonsterTypes> types;
    uint32_t tile_size = 48;

    // The depth and difficulty of the last init.
    uint32_t lvl = 0;
    uint32_t difficult = 0;

    // How many monsters a counted group of n has on a difficulty.
    static uint32_t groupCount(uint32_t n, uint32_t difficult);

private:
    MonsterChaseField chase_;
    bool in_turn_ = false;
    void populate(uint32_t depth);
    void placeAll();
    // A free floor tile at least five tiles from the hero on some axis: random draws first,
    // then a scan; false when the map has none.
    bool findPlace(uint32_t& x, uint32_t& y) const;
    void showByView(MonsterBase& monster);
    void dropLoot(const MonsterBase& monster);
};
