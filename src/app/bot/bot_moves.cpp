// What the automatic player does on the map: what it takes from its bag, what it picks up,
// whom it fights and where it goes. It reads the map as the hero has discovered it.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "app/bot/bot_judgement.h"
#include "app/bot/bot_player.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/skills/Heal.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemStat.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Inventory.h"
#include "platform/keyboard.h"
#include "ui/Shop.h"
#include "session/game_session.h"

namespace bot {

namespace {

// Turns on a level after which the player heads for the stairs, explored or not, when it is
// fit for the next depth; and after which it goes down fit or not.
constexpr uint64_t turns_per_level = 400;
constexpr uint64_t turns_per_level_max = 700;
// What it keeps in the bag when it can pay for it.
constexpr uint32_t potions_kept = 4, portals_kept = 2, meals_kept = 2;
constexpr int32_t armory_gold = 7;  // his cheapest pieces cost 7
// Turns spent walking over an explored level before it is left and entered again.
constexpr uint64_t farm_turns = 100;
constexpr uint32_t tries_per_thing = 3;
constexpr int32_t shopping_gold = 25;  // enough for a potion or a meal

uint32_t distance(uint32_t ax, uint32_t ay, uint32_t bx, uint32_t by) {
    return std::max(ax > bx ? ax - bx : bx - ax, ay > by ? ay - by : by - ay);
}

bool heals(const ItemBase& item) {
    if (item.type != ItemBase::type_potion) return false;
    for (const ItemStat& s : item.STATS)
        if (s.stat_name == ItemStat::name_stat_hp) return true;
    return false;
}

// Whether the hero may wear it in place of what is worn: its class, no known curse, worth more.
bool better(const ItemBase& item) {
    const size_t slot = Inventory::slotOf(item.type);
    if (slot >= Inventory::slot_none || item.curced || !item.identified) return false;
    if (item.type_class != ItemBase::class_any && item.type_class != GameSession::current().hero_class) return false;
    const ItemPtr& worn = Inventory::getInstance().EquipedList[slot];
    return !worn || item.price_real > worn->price_real;
}

bool isPortal(const ItemBase& item) {
    return item.type == ItemBase::type_potion &&
           Inventory::consumableOf(item.item_name) == Inventory::Consumable::TownPortal;
}
bool isFood(const ItemBase& item) { return item.type == ItemBase::type_food; }
bool isHealing(const ItemBase& item) { return heals(item); }

bool seenTrap(const Tile& t) { return t._sprite_frame == "trap_"; }

bool closedFeature(const Tile& t) {
    return t._sprite_frame == "door_" || t._sprite_frame == "chest_" || t._sprite_frame == "relict_";
}

}  // namespace

// The bag item to use now, or -1: food when hungry, healing when hurt, the portal scroll
// when low and deep, and anything better to wear.
int32_t AutoPlayer::bagIndexToUse() const {
    const level_maker* level = level_maker::getInstance();
    if (!level || !level->player) return -1;
    const Player& hero = *level->player;
    const auto& bag = Inventory::getInstance().LootList;
    const bool hungry = hero.food < hero.food_max / 5;
    const bool hurt = hero.health * 100 < hero.health_max * 45;
    const bool foe_in_sight = level->monsters && level->monsters->is_any_monster_visible;
    int32_t heal = -1, portal = -1, food = -1, wear = -1;
    for (size_t i = 0; i < bag.size() && i < 16; ++i) {
        const ItemBase& item = *bag[i];
        const int32_t at = int32_t(i);
        // The scroll is refused only while a monster is in sight, which is looked at below.
        if (isPortal(item)) {
            if (portal < 0) portal = at;
            continue;
        }
        auto tried = tried_.find(thingKey(item));
        if (tried != tried_.end() && tried->second >= tries_per_thing) continue;
        if (item.type == ItemBase::type_food && food < 0) food = at;
        else if (heals(item) && heal < 0) heal = at;
        else if (wear < 0 && better(item)) wear = at;
    }
    if (hungry && food >= 0) return food;
    if (hurt && heal >= 0) return heal;
    // Back to the village to be healed and to shop: hurt with no potion left, or rich with
    // too few potions, and no monster in sight to stop the scroll.
    const bool starving = hero.food < hero.food_max / 4 && food < 0;
    const bool wants_village = (hurt && heal < 0) || (hero.health * 100 < hero.health_max * 70 && heal < 0) ||
                               starving || (Inventory::getInstance().gold >= 120 && unitsCarried(isHealing) < 2);
    if (wants_village && portal >= 0 && level->level_counter > 0 && !foe_in_sight) return portal;
    return wear;
}

// A tap on an item's picture beside the hero takes it.
bool AutoPlayer::pickUp() {
    const items_generator* items = items_generator::getInstance();
    if (!items) return false;
    for (size_t i = 0; i < items->PreviewsList.size(); ++i) {
        const auto& preview = items->PreviewsList[i];
        if (!preview || !reachable(*preview)) continue;
        const size_t at = i < items->PreviewsListIndex.size() ? items->PreviewsListIndex[i] : items->ItemsList.size();
        if (at < items->ItemsList.size() && tried_[thingKey(*items->ItemsList[at])]++ >= tries_per_thing) continue;
        program_.tapObject(*preview);
        program_.frames(4);
        return true;
    }
    return false;
}

bool AutoPlayer::fireSkill() {
    const auto& learned = skillholder::getInstance().LEARNED_SKILLS;
    for (size_t i = 0; i < learned.size(); ++i) {
        if (!learned[i]->enabled || learned[i]->activated) continue;
        if (program_.tapNamed("skill_" + std::to_string(i))) {
            program_.frames(4);
            return true;
        }
    }
    return false;
}

// The healing skill, when it is ready and the hero is hurt.
bool AutoPlayer::healBySkill() {
    const Player& hero = *level_maker::getInstance()->player;
    if (hero.health * 100 >= hero.health_max * 60) return false;
    const auto& learned = skillholder::getInstance().LEARNED_SKILLS;
    for (size_t i = 0; i < learned.size(); ++i) {
        if (!dynamic_cast<const Heal*>(learned[i].get()) || !learned[i]->enabled || learned[i]->activated) continue;
        if (program_.tapNamed("skill_" + std::to_string(i))) {
            program_.frames(4);
            return true;
        }
    }
    return false;
}

// Before a boss, or a fight it may lose, every skill that is ready is fired, one an act.
bool AutoPlayer::fireEverySkill() { return fireSkill(); }

uint32_t AutoPlayer::unitsCarried(bool (*kind)(const ItemBase&)) const {
    uint32_t n = 0;
    for (const ItemPtr& item : Inventory::getInstance().LootList)
        if (item && kind(*item)) n += item->amount;
    return n;
}

// Hurt, with nothing to drink and no scroll that can be read: the way out is up the stairs.
void AutoPlayer::judgeRetreat() {
    const level_maker& level = *level_maker::getInstance();
    const Player& hero = *level.player;
    const bool starving = hero.food < hero.food_max / 6 && unitsCarried(isFood) == 0;
    if (level.level_counter == 0 || (hero.health * 100 >= hero.health_max * 70 && !starving)) {
        retreating_ = false;
        return;
    }
    const bool foe_in_sight = level.monsters && level.monsters->is_any_monster_visible;
    const bool can_portal = unitsCarried(isPortal) > 0 && !foe_in_sight;
    // What the monsters in sight would cost, fought one after another.
    double loss = 0;
    for (const MonsterPtr& m : level.monsters->MonsterList)
        if (m->alive && level.world->FOVMap[m->X][m->Y] != 0) loss += expectedLoss(hero, *m);
    const bool outmatched = loss > hero.health * 0.8;
    if ((starving || ((outmatched || hero.health * 100 < hero.health_max * 50) && unitsCarried(isHealing) == 0)) &&
        !can_portal)
        retreating_ = true;
}

// Down only with the level an average run has at the next depth, and not badly hurt; after
// long enough on a level, down all the same.
bool AutoPlayer::fitForDeeper() const {
    const level_maker& level = *level_maker::getInstance();
    const Player& hero = *level.player;
    if (turns_here_ > turns_per_level_max) return true;
    return hero.lvl >= fitLevel(level.level_counter + 1) && hero.health * 100 >= hero.health_max * 60;
}

// The nearest monster in sight: a tap on it when it is in reach (after a skill, now and
// then, and always before a boss or a fight it may lose), otherwise a step toward it,
// unless the fight is judged lost: then it is left alone while it keeps away.
bool AutoPlayer::fight() {
    const level_maker& level = *level_maker::getInstance();
    if (!level.monsters || level.level_counter == 0) return false;
    const Player& hero = *level.player;
    const MonsterBase* foe = nullptr;
    uint32_t best = UINT32_MAX, beside = 0;
    for (const MonsterPtr& m : level.monsters->MonsterList) {
        if (!m->alive || level.world->FOVMap[m->X][m->Y] == 0) continue;
        const uint32_t d = distance(m->X, m->Y, hero.X, hero.Y);
        beside += d <= 1;
        if (futile(int32_t(m->X), int32_t(m->Y))) continue;
        if (d < best) best = d, foe = m.get();
    }
    if (!foe || best > 6) return false;
    if (retreating_ && best > 1) return false;  // on the way up: only what bars the way is fought
    const double loss = expectedLoss(hero, *foe);
    const bool boss = dynamic_cast<const MonsterSummoner*>(foe) != nullptr;
    // Beside the hero, or within the weapon's reach, which is counted short of its range.
    if (best <= 1 || best < hero.weapon_range) {
        if ((boss || beside > 1 || loss > hero.health / 2.0) && fireEverySkill()) return true;
        if (pick(3) == 0) fireSkill();
        tapCell(int32_t(foe->X), int32_t(foe->Y));
        return true;
    }
    if (loss > hero.health * 0.9 && !retreating_) futile_[{int32_t(foe->X), int32_t(foe->Y)}] = acts_ + 4;
    return false;  // out of reach: the way there is a move like any other
}

const std::pair<int32_t, int32_t> AutoPlayer::lucius_visit{-2, -2};

// An item as the player tells it from others: what it is, where it was found and for which
// depth (addresses of freed items come back for new ones, so they cannot be the key).
std::string AutoPlayer::thingKey(const ItemBase& item) {
    return item.item_name + "@" + std::to_string(item.X) + "," + std::to_string(item.Y) + "/" +
           std::to_string(item.lvl) + "/" + std::to_string(item.price_real);
}

bool AutoPlayer::futile(int32_t x, int32_t y) const {
    auto it = futile_.find({x, y});
    return it != futile_.end() && it->second > acts_;
}

// A neighbouring cell (or the hero's own) is played with its keypad key, which stands for a
// tap on it wherever the map lies under the bars and buttons; a far cell is tapped only
// where the map itself takes the tap.
void AutoPlayer::tapCell(int32_t x, int32_t y) {
    tapped_ = {x, y};
    const level_maker& level = *level_maker::getInstance();
    const int32_t dx = x - int32_t(level.player->X), dy = y - int32_t(level.player->Y);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        static const uint32_t digits[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};  // by dx + 1, dy + 1
        program_.key(platform::keys::kp(digits[dx + 1][dy + 1]));
        return;
    }
    const double cell = level.tile_size * level.scale;
    const double sx = level.x + (x + 0.5) * cell, sy = level.y + (y + 0.5) * cell;
    platform::DisplayObject* hit = program_.host().stage().hitTest({sx, sy});
    if (!hit || !level.contains(hit)) {
        futile_[tapped_] = acts_ + 30;  // hidden under a button: another way is taken
        return;
    }
    program_.tap(sx, sy);
}

// A step on the way to the nearest place worth going: a monster in sight, the edge of the
// discovered map, or the way down once the level is explored (the church door in the village).
void AutoPlayer::move() {
    const level_maker& level = *level_maker::getInstance();
    const TileGrid& grid = level.world->TileMap;
    const Player& hero = *level.player;
    const int32_t h = int32_t(grid.height());
    if (still_turns_ > 6 && pick(2) == 0) {  // blocked: a step aside
        tapCell(int32_t(hero.X) + int32_t(pick(3)) - 1, int32_t(hero.Y) + int32_t(pick(3)) - 1);
        return;
    }
    if (explored_ && farm_depth_ < 0 && turns_here_ > explored_at_ + farm_turns && !fitForDeeper())
        farm_depth_ = level.level_counter;
    std::vector<uint8_t> occupied(grid.width() * grid.height(), 0);
    const std::vector<uint8_t> goal = goals(occupied);
    const int32_t step = firstStep(goal, occupied);
    if (step < 0) {
        if (level.level_counter > 0) {
            // Explored: down when fit; otherwise the level is walked over to meet what lives
            // there, and once that is done, left upward and entered again afresh.
            if (!explored_) explored_at_ = turns_here_;
            explored_ = true;
            wander_ = -1;
        }
        tapCell(int32_t(hero.X) + int32_t(pick(3)) - 1, int32_t(hero.Y) + int32_t(pick(3)) - 1);
        return;
    }
    tapCell(step / h, step % h);
}

// The cells worth going to, by x * height + y; occupied gets the cells of living monsters.
std::vector<uint8_t> AutoPlayer::goals(std::vector<uint8_t>& occupied) {
    const level_maker& level = *level_maker::getInstance();
    const world_generator& map = *level.world;
    const TileGrid& grid = map.TileMap;
    const Player& hero = *level.player;
    const int32_t w = int32_t(grid.width()), h = int32_t(grid.height());
    std::vector<uint8_t> goal(size_t(w * h), 0);
    if (level.monsters)
        for (const MonsterPtr& m : level.monsters->MonsterList)
            if (m->alive) {
                occupied[m->X * h + m->Y] = 1;
                if (map.FOVMap[m->X][m->Y] != 0 && level.level_counter > 0 && !futile(int32_t(m->X), int32_t(m->Y)))
                    goal[m->X * h + m->Y] = 1;
            }
    if (level.level_counter == 0) {
        // The village: Lucius heals the wounded, Helen sells to the rich; then back through an
        // open portal, or else down through the church.
        std::string wanted = world_generator::town_tile_church_door._sprite_frame;
        for (const Tile& t : grid)
            if (t._sprite_frame == world_generator::town_tile_portal._sprite_frame) wanted = t._sprite_frame;
        const int32_t gold = Inventory::getInstance().gold;
        armory_ = false;
        const bool needs_food = unitsCarried(isFood) < meals_kept;
        if ((gold >= armory_gold || (needs_food && gold >= 6)) && !futile(armory_visit.first, armory_visit.second)) {
            wanted = world_generator::town_tile_gildrimm._sprite_frame;
            armory_ = true;
        }
        const bool has_loot_to_sell = std::any_of(
            Inventory::getInstance().LootList.begin(), Inventory::getInstance().LootList.end(),
            [](const ItemPtr& item) { return item && Inventory::slotOf(item->type) < Inventory::slot_none && !better(*item); });
        if ((gold >= shopping_gold || has_loot_to_sell) && !futile(shop_visit.first, shop_visit.second)) {
            wanted = world_generator::town_tile_helen._sprite_frame;
            armory_ = false;
        }
        if (hero.health < hero.health_max && !futile(lucius_visit.first, lucius_visit.second))
            wanted = world_generator::town_tile_lucius._sprite_frame;
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y) goal[x * h + y] = grid[x][y]._sprite_frame == wanted;
    } else if ((retreating_ || farm_depth_ == level.level_counter) && map.MapDiscovered[map.START_X][map.START_Y] != 0) {
        std::fill(goal.begin(), goal.end(), 0);  // up the stairs, which stand beside the arrival cell
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y) goal[x * h + y] = grid[x][y]._sprite_frame == "stairup_" && map.MapDiscovered[x][y];
    } else if ((farm_depth_ == level.level_counter + 1 || ((explored_ || turns_here_ > turns_per_level) && fitForDeeper())) &&
               map.MapDiscovered[map.END_X][map.END_Y] != 0) {
        std::fill(goal.begin(), goal.end(), 0);
        goal[map.END_X * h + map.END_Y] = 1;
    } else if (explored_) {
        wanderGoal(goal);
        itemGoals(goal);
    } else {
        itemGoals(goal);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y) {
                const Tile& t = grid[x][y];
                if (!map.MapDiscovered[x][y] || goal[x * h + y]) continue;
                // closed doors, chests and relics are opened; the edge of the known map is explored
                if (closedFeature(t) && !futile(x, y)) goal[x * h + y] = 1;
                if (!t._passable) continue;
                for (int dx = -1; dx <= 1 && !goal[x * h + y]; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (grid.inside(x + dx, y + dy) && map.MapDiscovered[x + dx][y + dy] == 0) goal[x * h + y] = 1;
            }
    }
    goal[hero.X * h + hero.Y] = 0;
    return goal;
}

// The things lying on cells the hero has seen, that it has not given up taking: gold,
// potions, food and anything it might wear.
void AutoPlayer::itemGoals(std::vector<uint8_t>& goal) {
    const items_generator* items = items_generator::getInstance();
    const level_maker& level = *level_maker::getInstance();
    if (!items) return;
    const int32_t h = int32_t(level.world->TileMap.height());
    for (const ItemPtr& item : items->ItemsList) {
        if (!item || item->type == ItemBase::type_untakable || item->type == ItemBase::type_none) continue;
        if (!level.world->TileMap.inside(item->X, item->Y) || !level.world->MapDiscovered[item->X][item->Y]) continue;
        if (futile(int32_t(item->X), int32_t(item->Y))) continue;
        auto tried = tried_.find(thingKey(*item));
        if (tried != tried_.end() && tried->second >= tries_per_thing) continue;
        goal[size_t(int32_t(item->X) * h + int32_t(item->Y))] = 1;
    }
}

// A far cell of the explored level, kept until it is reached or cannot be.
void AutoPlayer::wanderGoal(std::vector<uint8_t>& goal) {
    const level_maker& level = *level_maker::getInstance();
    const world_generator& map = *level.world;
    const TileGrid& grid = map.TileMap;
    const int32_t h = int32_t(grid.height());
    const int32_t here = int32_t(level.player->X) * h + int32_t(level.player->Y);
    if (wander_ < 0 || wander_ == here || futile(wander_ / h, wander_ % h)) {
        wander_ = -1;
        for (int tries = 0; tries < 200 && wander_ < 0; ++tries) {
            const int32_t x = int32_t(pick(uint32_t(grid.width()))), y = int32_t(pick(uint32_t(h)));
            if (grid[x][y]._passable && map.MapDiscovered[x][y] && !seenTrap(grid[x][y]) &&
                distance(uint32_t(x), uint32_t(y), level.player->X, level.player->Y) > 6)
                wander_ = x * h + y;
        }
    }
    if (wander_ >= 0) goal[size_t(wander_)] = 1;
}

// Breadth first over what the hero knows to be walkable: the first cell on the way to the
// nearest goal, or -1 when none can be reached.
int32_t AutoPlayer::firstStep(const std::vector<uint8_t>& goal, const std::vector<uint8_t>& occupied) const {
    // Around the traps it has seen, or over them when there is no other way.
    // Through a monster that stands in the way, last: the step into it is a blow.
    const int32_t around = firstStepOver(goal, occupied, false);
    if (around >= 0) return around;
    const int32_t over = firstStepOver(goal, occupied, true);
    if (over >= 0) return over;
    return firstStepOver(goal, std::vector<uint8_t>(occupied.size(), 0), true);
}

int32_t AutoPlayer::firstStepOver(const std::vector<uint8_t>& goal, const std::vector<uint8_t>& occupied,
                                  bool over_traps) const {
    const bool village = level_maker::getInstance()->level_counter == 0;  // the village is known by heart
    const level_maker& level = *level_maker::getInstance();
    const world_generator& map = *level.world;
    const TileGrid& grid = map.TileMap;
    const int32_t h = int32_t(grid.height());
    const int32_t start = int32_t(level.player->X * h + level.player->Y);
    std::vector<int32_t> from(goal.size(), -1);
    std::deque<int32_t> open{start};
    from[start] = start;
    int32_t found = -1;
    while (!open.empty() && found < 0) {
        const int32_t c = open.front();
        open.pop_front();
        for (int dx = -1; dx <= 1 && found < 0; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int32_t nx = c / h + dx, ny = c % h + dy, n = nx * h + ny;
                if (!grid.inside(nx, ny) || from[n] >= 0 || futile(nx, ny)) continue;
                from[n] = c;
                if (goal[n]) {
                    found = n;
                    break;
                }
                if ((!map.MapDiscovered[nx][ny] && !village) || !grid[nx][ny]._passable || occupied[n] ||
                    (!over_traps && seenTrap(grid[nx][ny])))
                    from[n] = -1;
                else open.push_back(n);
            }
    }
    if (found < 0) return -1;
    while (from[found] != start) found = from[found];
    return found;
}

}  // namespace bot

namespace bot {

const std::pair<int32_t, int32_t> AutoPlayer::shop_visit{-3, -3};
const std::pair<int32_t, int32_t> AutoPlayer::armory_visit{-4, -4};

// A shop: what the player will never wear is sold; then at Helen's the portal scrolls,
// healing potions and food it keeps are bought while the purse allows, and at Gildrim's
// anything better to wear that leaves enough for those.
void AutoPlayer::onShop() {
    program_.frames(2);
    const Shop& shop = Shop::getInstance();
    const Inventory& inventory = Inventory::getInstance();
    futile_[armory_ ? armory_visit : shop_visit] = acts_ + 60;
    if (!in_shop_) shop_buys_ = 0;
    in_shop_ = true;
    if (shop.ShowingSell) {
        for (size_t i = 0; i < inventory.LootList.size() && i < 16; ++i) {
            const ItemBase& item = *inventory.LootList[i];
            if (Inventory::slotOf(item.type) >= Inventory::slot_none || better(item)) continue;
            if (tried_[thingKey(item)]++ >= tries_per_thing) continue;
            if (program_.tapNamed("loot_" + std::to_string(i))) {
                program_.frames(2);
                program_.tapNamed("action");
                program_.frames(2);
                return;
            }
        }
        program_.tapNamed("switch");
        program_.frames(2);
        return;
    }
    int32_t want = shop_buys_ < 10 ? provisionToBuy() : -1;
    if (want < 0 && armory_ && shop_buys_ < 10) want = gearToBuy();
    if (want >= 0 && program_.tapNamed("stock_" + std::to_string(want))) {
        ++shop_buys_;
        program_.frames(2);
        program_.tapNamed("action");
        program_.frames(2);
        return;
    }
    if (!program_.tapNamed("close")) program_.key(platform::keys::back);
    program_.frames(4);
}

int32_t AutoPlayer::provisionToBuy() const {
    const Shop& shop = Shop::getInstance();
    const int32_t gold = Inventory::getInstance().gold;
    // Food is Gildrim's, the rest Helen's: each shop's own stock is looked through.
    const std::pair<bool (*)(const ItemBase&), uint32_t> wanted[] = {
        {isFood, meals_kept}, {isPortal, portals_kept}, {isHealing, potions_kept}};
    for (const auto& [kind, kept] : wanted) {
        if (unitsCarried(kind) >= kept) continue;
        int32_t best = -1;  // the strongest healing, the first of the others
        for (size_t i = 0; i < shop.ShopList.size() && i < 16; ++i) {
            const ItemBase& item = *shop.ShopList[i];
            if (!kind(item) || int64_t(item.price) > gold) continue;
            if (best < 0 || item.price_real > shop.ShopList[size_t(best)]->price_real) best = int32_t(i);
        }
        if (best >= 0) return best;
    }
    return -1;
}

int32_t AutoPlayer::gearToBuy() const {
    const Shop& shop = Shop::getInstance();
    const int32_t spare = Inventory::getInstance().gold - 10;  // a little kept for food
    int32_t best = -1;
    for (size_t i = 0; i < shop.ShopList.size() && i < 16; ++i) {
        const ItemBase& item = *shop.ShopList[i];
        if (!better(item) || int64_t(item.price) > spare) continue;
        if (best < 0 || item.price_real > shop.ShopList[size_t(best)]->price_real) best = int32_t(i);
    }
    return best;
}

}  // namespace bot
