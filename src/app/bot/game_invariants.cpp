/*
 * Checks the running game's live objects against its rules and words the first breach found as
 * text, an empty text meaning that all held. brokenRule is the entry point: screens first, then,
 * with a level in play, the level, its creatures, the display tree, the remembered grids and the
 * items. The order matters, since earlier checks establish the ranges and pointers that later ones
 * index or follow. Apart from the rules, stateFingerprint reduces the visible state to one number,
 * which StallWatch compares from input to input.
 */
#include "app/bot/game_invariants.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "app/bot/bot_program.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/ScreenStack.h"
#include "ui/menu/game_assembly.h"

namespace bot {

namespace {

std::string at(uint32_t x, uint32_t y) { return " at " + std::to_string(x) + "," + std::to_string(y); }

// Walks the tree with its own stack instead of recursion, so depth costs no call stack. An object
// listed under two parents is caught, because it can name only one of them. The parent of root
// itself is not looked at.
std::string brokenTree(const platform::DisplayObject& root) {
    std::vector<const platform::DisplayObject*> open{&root};
    while (!open.empty()) {
        const platform::DisplayObject* o = open.back();
        open.pop_back();
        for (const platform::DisplayObjectPtr& child : o->children()) {
            if (!child) return "an empty child in the display tree";
            if (child->parent() != o) return "a child '" + child->name + "' whose parent is another object";
            open.push_back(child.get());
        }
    }
    return {};
}

std::string brokenCreatures(const level_maker& level) {
    const Player& hero = *level.player;
    const TileGrid& grid = level.world->TileMap;
    // The bounds come first because the next check indexes the grid with the same cell. The
    // monsters below follow the same order.
    if (!grid.inside(hero.X, hero.Y)) return "hero outside the grid" + at(hero.X, hero.Y);
    if (!grid[hero.X][hero.Y]._passable)
        return "hero on an impassable cell '" + grid[hero.X][hero.Y]._sprite_frame + "'" + at(hero.X, hero.Y);
    if (hero.health > hero.health_max)
        return "health " + std::to_string(hero.health) + " above health_max " + std::to_string(hero.health_max);
    if (!level.monsters) return {};
    // Cells already held by a living monster; a failed insert means that a second one stands
    // there.
    std::set<std::pair<uint32_t, uint32_t>> taken;
    for (const MonsterPtr& m : level.monsters->MonsterList) {
        // The dead may lie anywhere, even under the hero or a living monster.
        if (!m->alive) continue;
        const std::string who = "monster " + m->type + at(m->X, m->Y);
        if (!grid.inside(m->X, m->Y)) return who + " outside the grid";
        if (!grid[m->X][m->Y]._passable) return who + " on an impassable cell '" + grid[m->X][m->Y]._sprite_frame + "'";
        if (!taken.insert({m->X, m->Y}).second) return who + " shares its cell with another living monster";
        if (m->X == hero.X && m->Y == hero.Y) return who + " stands on the hero";
    }
    return {};
}

// The current depth is the very grid played on, and every depth visited keeps a grid of the
// level's size.
std::string brokenMemory(const level_maker& level) {
    const TileGrid& grid = level.world->TileMap;
    // The cast relies on level_counter not being negative, which brokenLevelRule has checked
    // before it calls here.
    const size_t depth = static_cast<size_t>(level.level_counter);
    if (depth >= level.saved_levels.size() || !grid.sameGridAs(level.saved_levels[depth]))
        return "depth " + std::to_string(depth) + " is not played on its remembered grid";
    // Starts at 1, so entry 0 is looked at only while it is the current depth. At depth 2 with
    // deepest 5, entry 2 must be the grid in play and entries 1 to 5 must have the level's size.
    for (int32_t d = 1; d <= level.level_counter_max; ++d) {
        const size_t i = static_cast<size_t>(d);
        if (i >= level.saved_levels.size() || level.saved_levels[i].width() != level.lvl_width ||
            level.saved_levels[i].height() != level.lvl_height)
            return "remembered depth " + std::to_string(d) + " lost its grid";
    }
    return {};
}

// Takes null as not on the stage. The object must also sit below this very stage.
bool onStageBelow(const platform::DisplayObject& stage, const platform::DisplayObject* o) {
    return o && o->isOnStage() && stage.contains(o);
}

// Built once, on first use. A new screen name has to be added here, or brokenScreenRule reports it
// as unknown.
const std::set<std::string>& knownScreens() {
    static const std::set<std::string> names{"SetLang", "MainMenu", "CreateHero", "Settings", "Dialog", "Inventory",
                                             "Shop",    "LevelUp",  "Stats",      "Minimap",  "Achievements", "Game"};
    return names;
}

std::string brokenDialog() {
    const Dialog* layer = Dialog::current();
    bool listed = false;
    // The stack's list and the dialog layer are compared in one direction: a listed dialog must be
    // open. One that is open without being listed is judged by its buttons alone.
    for (const auto& e : ScreenStack::topFirst()) listed = listed || e.name == "Dialog";
    const Dialog::Shown* top = layer ? layer->top() : nullptr;
    if (listed && !top) return "a dialog on the screen stack with none open";
    if (!top) return {};
    // One button that is enabled and reachable is enough, since the player can then get out.
    for (const auto* b : {top->first_btn.get(), top->second_btn.get(), top->third_btn.get()})
        if (b && b->enabled() && reachable(*b)) return {};
    return "the open dialog '" + top->title + "' has no button that can be tapped";
}

// Once the game is left: its layers are off the stage and its screens off the stack.
std::string brokenLeftovers(const platform::DisplayObject& stage) {
    if (game_assembly::gameRunning()) return {};
    // Screens that belong to a game. Others, such as Dialog or Settings, may stay listed without
    // one.
    static const std::set<std::string> in_game{"Game", "Inventory", "Shop", "LevelUp", "Stats", "Minimap"};
    for (const auto& e : ScreenStack::topFirst())
        if (in_game.count(e.name)) return "the screen " + e.name + " is still listed after leaving the game";
    const level_maker* level = level_maker::getInstance();
    if (level && onStageBelow(stage, level)) return "the level is still on the stage after leaving the game";
    return {};
}

}  // namespace

// Needs level.player and level.world to be set, which brokenRule makes sure of. The depth range is
// checked first, as brokenMemory uses the depth as an index.
std::string brokenLevelRule(const level_maker& level, const platform::DisplayObject& root) {
    if (level.level_counter < 0 || level.level_counter > 25 || level.level_counter > level.level_counter_max)
        return "depth " + std::to_string(level.level_counter) + " of deepest " + std::to_string(level.level_counter_max);
    const world_generator& map = *level.world;
    const TileGrid& grid = map.TileMap;
    // The three maps share cell coordinates, so a difference in size would let a cell valid in one
    // fall outside another.
    if (map.FOVMap.width() != grid.width() || map.FOVMap.height() != grid.height() ||
        map.MapDiscovered.width() != grid.width() || map.MapDiscovered.height() != grid.height())
        return "sight or discovery maps of another size than the level";
    if (std::string broken = brokenCreatures(level); !broken.empty()) return broken;
    // A level may have no item holder yet; its two item checks are then passed over.
    if (level.items) {
        for (const ItemPtr& item : level.items->ItemsList)
            if (!grid.inside(item->X, item->Y)) return "item " + item->item_name + " outside the grid" + at(item->X, item->Y);
        if (level.items->ItemsList.size() != level.items->SpritesList.size())
            return "items and their pictures differ in number";
    }
    if (std::string broken = brokenTree(root); !broken.empty()) return broken;
    return brokenMemory(level);
}

std::string brokenItemRule() {
    // Holds addresses, not names, so two potions of the same kind are fine while one object met
    // twice is not. The set spans map, bag and equipment: a sword both in the bag and worn is
    // reported as worn, the place where it was met second.
    std::set<const ItemBase*> seen;
    auto once = [&](const ItemPtr& item, const char* where) -> std::string {
        // Empty equipment slots are null and count as nothing.
        if (!item) return {};
        if (!seen.insert(item.get()).second) return "the item " + item->item_name + " is in two places (" + where + ")";
        return {};
    };
    if (const items_generator* map = items_generator::getInstance())
        for (const ItemPtr& item : map->ItemsList)
            if (std::string broken = once(item, "on the map"); !broken.empty()) return broken;
    const Inventory& inventory = Inventory::getInstance();
    for (const ItemPtr& item : inventory.LootList)
        if (std::string broken = once(item, "in the bag"); !broken.empty()) return broken;
    for (const ItemPtr& item : inventory.EquipedList)
        if (std::string broken = once(item, "worn"); !broken.empty()) return broken;
    return {};
}

std::string brokenScreenRule(const platform::DisplayObject& stage) {
    bool inventory_listed = false;
    for (const auto& e : ScreenStack::topFirst()) {
        if (!knownScreens().count(e.name)) return "an unknown screen '" + e.name + "' on the screen stack";
        inventory_listed = inventory_listed || e.name == "Inventory";
    }
    // The stack entry and the opened flag must agree, and a mismatch either way is reported.
    if (inventory_listed != Inventory::getInstance().opened)
        return inventory_listed ? "the inventory is listed but closed" : "the inventory is open but not listed";
    if (std::string broken = brokenDialog(); !broken.empty()) return broken;
    return brokenLeftovers(stage);
}

namespace {

// FNV-1a over the values mixed in.
class Fingerprint {
public:
    void add(uint64_t v) {
        // Takes the eight bytes lowest first by shifting, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 8; ++i, v >>= 8) hash_ = (hash_ ^ (v & 0xFF)) * 0x100000001B3ull;
    }
    void add(const std::string& text) {
        for (unsigned char c : text) hash_ = (hash_ ^ c) * 0x100000001B3ull;
        // The length closes the text, so that "ab" then "c" mixes differently from "a" then "bc".
        add(text.size());
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t stateFingerprint() {
    Fingerprint f;
    for (const auto& e : ScreenStack::topFirst()) f.add(e.name);
    const level_maker* level = level_maker::getInstance();
    // Outside a game the screen names alone make the fingerprint, so other changes in a menu do
    // not show in it.
    if (!game_assembly::gameRunning() || !level || !level->player) return f.value();
    const Player& hero = *level->player;
    for (uint64_t v : {uint64_t(uint32_t(level->level_counter)), uint64_t(hero.X), uint64_t(hero.Y),
                       uint64_t(hero.health), uint64_t(uint32_t(hero.food)), uint64_t(hero.exp),
                       uint64_t(hero.alive)})
        f.add(v);
    // The shifts keep cell and health apart as long as Y and health stay below 2^20: X 3, Y 5 and
    // health 7 become 3 * 2^40 + 5 * 2^20 + 7. Dead monsters are left out, so a kill changes the
    // fingerprint.
    if (level->monsters)
        for (const MonsterPtr& m : level->monsters->MonsterList)
            if (m->alive) f.add((uint64_t(m->X) << 40) ^ (uint64_t(m->Y) << 20) ^ m->health);
    const Inventory& inventory = Inventory::getInstance();
    // Only the number of items in the bag counts; swapping one for another goes unseen here.
    f.add(inventory.LootList.size());
    f.add(uint64_t(uint32_t(inventory.gold)));
    // Empty slots are mixed in too, so an item that moves to another slot changes the result.
    for (const ItemPtr& item : inventory.EquipedList) f.add(item ? item->item_name : std::string());
    return f.value();
}

// The first sight of an input and state is stored with a count of 0, and each exact repeat adds
// one. With a limit of 3 the fourth identical call reports, and so do further ones, since the
// count is reset only when the input or the state changes.
std::string StallWatch::observe(const std::string& input, uint64_t state) {
    if (input == input_ && state == state_) {
        if (++repeats_ >= limit_)
            return "stalled: the input '" + input + "' left the state as it was " + std::to_string(repeats_) +
                   " times in a row";
        return {};
    }
    input_ = input;
    state_ = state;
    repeats_ = 0;
    return {};
}

// The screen rules hold with or without a game, so they come first. Without a complete level only
// the display tree is left to check; with one, brokenLevelRule walks that tree itself.
std::string brokenRule(const platform::DisplayObject& stage) {
    if (std::string broken = brokenScreenRule(stage); !broken.empty()) return broken;
    const level_maker* level = level_maker::getInstance();
    if (!game_assembly::gameRunning() || !level || !level->player || !level->world) return brokenTree(stage);
    if (std::string broken = brokenLevelRule(*level, stage); !broken.empty()) return broken;
    return brokenItemRule();
}

}  // namespace bot
