#pragma once
// A whole game played by a restless player: taps beside the hero and far from it, on the
// screen and on any cell of the grid, frames run between the taps so that walks, missiles
// and the other effects play out, stairs taken down (and now and then up), the portal
// scroll read and the portal taken back, items picked up and worn. After every turn the
// state of the game is checked; the first broken rule ends the run with a description.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/bot/game_invariants.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "platform/display/Stage.h"
#include "platform/record_store.h"
#include "system/MathExtra.h"
#include "system/PathFinder.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/Log.h"
#include "ui/Minimap.h"
#include "ui/screen.h"
#include "ui/menu/game_assembly.h"

namespace soak {

struct Figures {
    uint64_t turns = 0;
    uint64_t frames = 0;
    uint32_t games = 0;
    uint32_t deaths = 0;
    uint32_t level_changes = 0;
    uint32_t portals = 0;
    uint32_t wounded_turns = 0;  // turns that ended with the hero below full health
    uint32_t kills = 0;
    int32_t deepest = 0;
    size_t largest_tree = 0;  // display objects on the stage at the end of a turn
};

// The rules every turn must keep (the automatic player and the monkey check the same ones).
inline std::string brokenRule(const level_maker& level, const platform::DisplayObject& root) {
    return bot::brokenLevelRule(level, root);
}

class Session {
public:
    // The game is played with seed for the game's own draws and for the player's choices.
    Session(uint64_t seed, uint32_t cls, uint32_t difficulty, bool sturdy)
        : rng_(static_cast<std::mt19937::result_type>(seed * 7919 + cls * 31 + difficulty)),
          seed_(seed), cls_(cls), difficulty_(difficulty), sturdy_(sturdy) {}
    ~Session() { endGame(); }

    Figures figures;
    std::string failure;
    const platform::Stage* stage() const { return stage_.get(); }  // the first broken rule, with the turn it was seen on
    int32_t target_depth = 25;

    // Plays until turns turns have passed or a rule breaks; false when one broke.
    bool play(uint64_t turns) {
        MathExtra::seed(seed_);
        startGame();
        // A healed hero plays on (up to four times as long) until it has been to the bottom.
        auto more = [&] {
            return figures.turns < turns ||
                   (sturdy_ && figures.deepest < target_depth && figures.turns < 4 * turns);
        };
        while (more() && failure.empty()) {
            turn();
            check();
        }
        return failure.empty();
    }

private:
    std::mt19937 rng_;
    uint64_t seed_;
    uint32_t cls_, difficulty_;
    bool sturdy_;  // the hero is healed every turn, so that it gets deep
    std::shared_ptr<platform::Stage> stage_;
    std::shared_ptr<level_maker> level_;
    int32_t last_depth_ = 0;
    uint32_t turns_here_ = 0;

    uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
    bool chance(uint32_t percent) { return pick(100) < percent; }

    void startGame() {
        endGame();
        platform::setRecordStore(std::make_unique<platform::MemoryRecordStore>());
        stage_ = std::make_shared<platform::Stage>(screen::width, screen::height);
        // now and then the game is a continued one (the saved game's way in)
        level_ = game_assembly::makeLevel(figures.games % 4 == 3, cls_, difficulty_);
        auto dialogs = std::make_shared<Dialog>();
        for (const platform::DisplayObjectPtr& layer :
             std::vector<platform::DisplayObjectPtr>{Log::getInstance().self<Log>(), level_,
                                                     Minimap::getInstance().self<Minimap>(),
                                                     skillholder::getInstance().self<skillholder>(),
                                                     Inventory::getInstancePtr(), dialogs})
            stage_->addChild(layer);
        Minimap::getInstance().init();
        wearAKit();
        ++figures.games;
        effects_.clear();
        last_depth_ = 0;
        turns_here_ = 0;
        check();
    }

    // A weapon and an armour for the hero's class, worn as a new game's kit is.
    void wearAKit() {
        Inventory& inventory = Inventory::getInstance();
        for (int i = 0; i < 500; ++i) {
            auto item = std::make_shared<ItemBase>(1);
            item->generate();
            const size_t slot = Inventory::slotOf(item->type);
            if (slot > Inventory::slot_weapon || inventory.EquipedList[slot] || item->curced ||
                (item->type_class != ItemBase::class_any && item->type_class != cls_))
                continue;
            inventory.addItem(item, true);
            inventory.Equip(inventory.LootList.size() - 1);
        }
        inventory.LootList.clear();
    }

    void endGame() {
        level_.reset();
        game_assembly::tearDown();
        if (stage_) stage_->removeChildren();
        stage_.reset();
    }

    static size_t treeSize(const platform::DisplayObject& o) {
        size_t n = 1;
        for (const platform::DisplayObjectPtr& c : o.children()) n += treeSize(*c);
        return n;
    }

    // Effects over the hero (hits, bubbles, markers) play for a second or two and go; one
    // still there after twenty seconds of frames is stuck. Its first frame by object.
    std::map<const platform::DisplayObject*, std::pair<std::weak_ptr<platform::DisplayObject>, uint64_t>> effects_;
    static constexpr uint64_t effect_frames_max = 640;

    std::string stuckEffect() {
        std::map<const platform::DisplayObject*, std::pair<std::weak_ptr<platform::DisplayObject>, uint64_t>> now;
        const Player& hero = *level_->player;
        for (const platform::DisplayObjectPtr& c : hero.children()) {
            if (c == hero.sprite) continue;  // the hero's own picture
            auto it = effects_.find(c.get());
            const bool same = it != effects_.end() && it->second.first.lock() == c;
            const uint64_t since = same ? it->second.second : figures.frames;
            if (figures.frames - since > effect_frames_max)
                return std::string("a ") + typeid(*c).name() + " has stayed on the hero for " +
                       std::to_string(figures.frames - since) + " frames";
            now[c.get()] = {c, since};
        }
        effects_ = std::move(now);
        return {};
    }

    void check() {
        if (!failure.empty() || !level_) return;
        if (std::string stuck = stuckEffect(); !stuck.empty()) {
            failure = "turn " + std::to_string(figures.turns) + ": " + stuck;
            return;
        }
        figures.largest_tree = std::max(figures.largest_tree, treeSize(*stage_));
        const std::string broken = brokenRule(*level_, *stage_);
        if (!broken.empty())
            failure = "turn " + std::to_string(figures.turns) + ", game " + std::to_string(figures.games) +
                      ", depth " + std::to_string(level_->level_counter) + ": " + broken;
    }

    void frames(uint32_t n) {
        for (uint32_t i = 0; i < n && failure.empty(); ++i) {
            stage_->advanceFrame(1.0 / 32);
            ++figures.frames;
        }
    }

    // A tap on the screen over the centre of a cell, through the stage.
    void touchCell(int32_t cx, int32_t cy) {
        const double cell = level_->tile_size * level_->scale;
        const double gx = level_->x + (cx + 0.5) * cell, gy = level_->y + (cy + 0.5) * cell;
        stage_->touch(0, platform::TouchPhase::Began, gx, gy);
        stage_->touch(0, platform::TouchPhase::Ended, gx, gy);
    }

    // Two fingers moving apart or together over the map.
    void pinch() {
        using platform::TouchPhase;
        const double cx = screen::width / 2.0, cy = screen::height / 2.0, d = 20 + pick(60);
        const double to = chance(50) ? d * 2 : d / 2;
        stage_->touches({{1, TouchPhase::Began, cx - d, cy}, {2, TouchPhase::Began, cx + d, cy}});
        stage_->touches({{1, TouchPhase::Moved, cx - to, cy}, {2, TouchPhase::Moved, cx + to, cy}});
        stage_->touch(1, TouchPhase::Ended, cx - to, cy);  // the fingers leave one by one
        stage_->touch(2, TouchPhase::Ended, cx + to, cy);
    }

    // A tap decided by the controller, as the stage's touch would be when the hero is idle.
    void tapCell(int32_t cx, int32_t cy) {
        if (level_->idle()) level_->decideTap(cx, cy);
    }

    // Runs frames until the walk ends, now and then stopping it with a tap.
    void finishWalk() {
        for (uint32_t guard = 0; level_->player_running && guard < 4000 && failure.empty(); ++guard) {
            frames(1);
            if (level_->player_running && chance(1)) touchCell(0, 0);  // any tap stops a walk
            if (guard % 8 == 0) check();
        }
        if (level_->player_running) failure = "a walk did not end in 4000 frames";
    }

    std::pair<int32_t, int32_t> heroCell() const {
        return {static_cast<int32_t>(level_->player->X), static_cast<int32_t>(level_->player->Y)};
    }

    // The cell the player heads for: the down stairs, the church door in the village, or
    // the portal when one is open.
    bool goal(uint32_t& gx, uint32_t& gy) const {
        const world_generator& map = *level_->world;
        if (level_->level_counter > 0) {
            gx = map.END_X;
            gy = map.END_Y;
            return level_->level_counter < 25;
        }
        bool found = false;
        for (uint32_t x = 0; x < map.TileMap.width(); ++x)
            for (uint32_t y = 0; y < map.TileMap.height(); ++y) {
                const std::string& f = map.TileMap[x][y]._sprite_frame;
                if (f == "32_" || (f == "18_" && !found)) {  // an open portal before the church door
                    gx = x;
                    gy = y;
                    found = true;
                }
            }
        return found;
    }

    // The way to the goal as the player sees it: closed doors are ways to open.
    std::vector<PathFinder::Node> wayTo(uint32_t gx, uint32_t gy) const {
        TileGrid plan = level_->world->TileMap.clone();
        for (Tile& t : plan)
            if (t._openable) t = world_generator::tile_door_opened;
        const auto [hx, hy] = heroCell();
        return PathFinder::getBestPath(hx, hy, int32_t(gx), int32_t(gy), plan);
    }

    void headForGoal() {
        uint32_t gx = 0, gy = 0;
        if (!goal(gx, gy)) return tapNear(1);
        const auto [hx, hy] = heroCell();
        if (std::abs(hx - int32_t(gx)) < 2 && std::abs(hy - int32_t(gy)) < 2) return tapCell(int32_t(gx), int32_t(gy));
        const auto path = wayTo(gx, gy);
        if (path.size() > 1 && chance(80)) {
            // the next cell (a step or a door to open), or a cell further on (a walk)
            const size_t ahead = chance(70) ? 1 : std::min(path.size() - 1, size_t(1 + pick(8)));
            return tapCell(path[ahead].x, path[ahead].y);
        }
        tapCell(int32_t(gx), int32_t(gy));  // a far tap: a walk when it is in sight
    }

    // A chest, relic, door or village service in sight: the player goes to see it.
    void tapFeature() {
        static const char* const kFeatures[] = {"chest_", "relict_", "door_", "29_", "30_", "31_", "32_"};
        const world_generator& map = *level_->world;
        std::vector<std::pair<int32_t, int32_t>> seen;
        for (uint32_t x = 0; x < map.TileMap.width(); ++x)
            for (uint32_t y = 0; y < map.TileMap.height(); ++y) {
                if (map.FOVMap[x][y] == 0) continue;
                for (const char* f : kFeatures)
                    if (map.TileMap[x][y]._sprite_frame == f) seen.emplace_back(int32_t(x), int32_t(y));
            }
        if (seen.empty()) return tapNear(7);
        const auto [fx, fy] = seen[pick(uint32_t(seen.size()))];
        const auto [hx, hy] = heroCell();
        if (std::abs(hx - fx) < 2 && std::abs(hy - fy) < 2) return tapCell(fx, fy);
        const auto path = wayTo(uint32_t(fx), uint32_t(fy));
        // a tap on the feature (a walk that acts on arrival) or a step toward it
        if (path.size() > 2 && chance(40)) return tapCell(path[1].x, path[1].y);
        tapCell(fx, fy);
    }

    void tapNear(int32_t radius) {
        const auto [hx, hy] = heroCell();
        const int32_t span = 2 * radius + 1;
        tapCell(hx + int32_t(pick(uint32_t(span))) - radius, hy + int32_t(pick(uint32_t(span))) - radius);
    }

    void takeAndWear() {
        items_generator& items = *level_->items;
        if (!items.PreviewsList.empty()) items.PreviewItemClick(pick(uint32_t(items.PreviewsList.size())));
        Inventory& inventory = Inventory::getInstance();
        if (!inventory.LootList.empty() && chance(50)) inventory.Equip(pick(uint32_t(inventory.LootList.size())));
    }

    // The nearest living monster in sight, if any, and how far it is (in king's moves).
    MonsterPtr nearestFoe(uint32_t& distance) const {
        MonsterPtr best;
        distance = UINT32_MAX;
        const Player& hero = *level_->player;
        for (const MonsterPtr& m : level_->monsters->MonsterList) {
            if (!m->alive || level_->world->FOVMap[m->X][m->Y] == 0) continue;
            const uint32_t d = std::max(m->X > hero.X ? m->X - hero.X : hero.X - m->X,
                                        m->Y > hero.Y ? m->Y - hero.Y : hero.Y - m->Y);
            if (d < distance) distance = d, best = m;
        }
        return best;
    }

    void oneAction() {
        uint32_t distance = 0;
        const MonsterPtr foe = nearestFoe(distance);
        if (foe && distance <= level_->player->weapon_range && chance(65)) {
            return chance(50) ? tapCell(int32_t(foe->X), int32_t(foe->Y)) : touchCell(int32_t(foe->X), int32_t(foe->Y));
        }
        const uint32_t roll = pick(100);
        const TileGrid& grid = level_->world->TileMap;
        if (roll < 30) {
            tapNear(1);
        } else if (roll < 60) {
            headForGoal();
        } else if (roll < 66) {
            tapFeature();
        } else if (roll < 72) {
            tapNear(7);
        } else if (roll < 80) {
            // anywhere on the screen, off the grid included
            touchCell(int32_t(pick(20)) - 10 + heroCell().first, int32_t(pick(14)) - 7 + heroCell().second);
        } else if (roll < 84) {
            tapCell(int32_t(pick(uint32_t(grid.width()) + 6)) - 3, int32_t(pick(uint32_t(grid.height()) + 6)) - 3);
        } else if (roll < 92) {
            takeAndWear();
        } else if (roll < 93 && level_->level_counter > 0 && level_->idle()) {
            level_->usePortalScroll();
        } else if (roll < 94) {
            pinch();
        } else if (roll < 95 && level_->level_counter > 0 && level_->idle()) {
            // the stairs' own level change, wherever the hero stands
            const bool up = level_->level_counter == 25 || (level_->level_counter > 1 && chance(15));
            level_->MakeLevel(!up);
            level_->SAVE();
        } else {
            touchCell(heroCell().first, heroCell().second);  // a skip
        }
    }

    // A skill the player switches on or off (the skill bar is not built yet).
    void toggleSkill() {
        skillholder& s = skillholder::getInstance();
        bool* flags[] = {&s.skl_bash, &s.skl_shdw_walk, &s.skl_weakness, &s.skl_retention, &s.skl_exile, &s.skl_haste};
        bool* flag = flags[pick(6)];
        *flag = !*flag;
    }
    static void lowerSkills() {
        skillholder& s = skillholder::getInstance();
        s.skl_bash = s.skl_shdw_walk = s.skl_weakness = s.skl_retention = s.skl_exile = s.skl_haste = false;
    }

    size_t living() const {
        size_t n = 0;
        for (const MonsterPtr& m : level_->monsters->MonsterList) n += m->alive;
        return n;
    }

    void turn() {
        ++figures.turns;
        ++turns_here_;
        const int32_t depth_before = level_->level_counter;
        const size_t alive_before = living();
        if (chance(3)) toggleSkill();
        if (sturdy_ && level_->player->alive) {
            Player& hero = *level_->player;
            hero.health_max = std::max(hero.health_max, 5000u);
            if (hero.health < hero.health_max / 2) hero.GoHealth(hero.health_max);
            hero.food = hero.food_max;
        }
        if (turns_here_ > 60 && level_->level_counter > 0 && level_->level_counter < target_depth && level_->idle()) {
            level_->MakeLevel(true);  // the player found the stairs at last
            level_->SAVE();
        } else {
            oneAction();
        }
        frames(1 + pick(12));
        finishWalk();
        const size_t alive_after = living();
        if (level_->level_counter == depth_before && alive_after < alive_before) figures.kills += uint32_t(alive_before - alive_after);
        if (level_->player->health < level_->player->health_max) ++figures.wounded_turns;
        Dialog::getInstance().closedialog();
        if (level_->level_counter != last_depth_) {
            ++figures.level_changes;
            if (level_->level_counter == 0 && last_depth_ > 1) ++figures.portals;
            last_depth_ = level_->level_counter;
            turns_here_ = 0;
            lowerSkills();  // a level change ends the active skills
            figures.deepest = std::max(figures.deepest, level_->level_counter);
        }
        if (!level_->player->alive) {
            ++figures.deaths;
            frames(40);  // the fall plays out
            check();
            if (failure.empty()) startGame();
        }
    }
};

}  // namespace soak
