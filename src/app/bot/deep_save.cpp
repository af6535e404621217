/*
 * Plays a hero down to a chosen depth inside a running Program and hands back the resulting stored
 * records as text. makeDeepSave drives it all: it waits for a game, goes down level by level while
 * it sums experience and collects items, then levels, dresses and provisions the hero, and finally
 * saves and encodes. The helpers change shared objects (the level, the inventory, the shops, the
 * record store), so order matters: the saves follow the changes to hero and bag, and the encoding
 * follows the saves. writeDeepSave later turns the text back into records in a folder.
 */
#include "app/bot/deep_save.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/bot/bot_program.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "objects/items/ItemBase.h"
#include "objects/items/ItemStat.h"
#include "objects/skills/SkillBase.h"
#include "platform/file_record_store.h"
#include "platform/record_store.h"
#include "system/Achivments.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/ScreenStack.h"
#include "ui/Shop.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"
#include "session/game_session.h"

namespace bot {

namespace {

// The records makeDeepSave encodes after saving; a record missing from this list would not travel
// with the save.
const char* const record_names[] = {"morvath", "morvath_save_2", "morvath_settings", Achivments::record_name};

// What a hero who walked all over a level has seen of it: every floor cell and its neighbours.
void markExplored(world_generator& map) {
    const TileGrid& grid = map.TileMap;
    for (int32_t x = 0; x < int32_t(grid.width()); ++x)
        for (int32_t y = 0; y < int32_t(grid.height()); ++y) {
            // Impassable cells are skipped as centres, so a wall is marked only through a floor
            // cell beside it, and solid rock further in stays undiscovered.
            if (!grid[x][y]._passable) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (grid.inside(x + dx, y + dy)) map.MapDiscovered[x + dx][y + dy] = 1;
        }
}

// Closes whatever dialog is up (the opening story) with its first button.
void closeDialogs(Program& program) {
    // Dialogs may follow one another, so each round looks at the top one afresh. Eight rounds
    // bound the loop: a dialog without a reachable button uses them up instead of hanging the run.
    for (int i = 0; i < 8 && ScreenStack::topName() == "Dialog"; ++i) {
        program.frames(8);
        const Dialog* layer = Dialog::current();
        const Dialog::Shown* top = layer ? layer->top() : nullptr;
        if (!top) break;
        for (const auto* b : {top->first_btn.get(), top->second_btn.get(), top->third_btn.get()})
            if (b && b->enabled() && reachable(*b)) {
                program.tapObject(*b);
                break;
            }
        program.frames(8);
    }
}

// A linear congruential step with 64-bit wraparound. The choice comes from the upper 31 bits,
// because the low bits of such a generator repeat in short cycles. With n of 0 the result is 0,
// though the state still moves on.
uint32_t nextChoice(uint64_t& state, uint32_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return n ? uint32_t((state >> 33) % n) : 0;
}

// Each level gained opens the level-up screen: one of its offers is chosen (selected with
// a tap and taken with a second), by the seed.
void gainExperience(Program& program, Player& hero, uint32_t experience, uint64_t seed) {
    // The choices have their own state derived from the seed, so the same seed takes the same
    // offers.
    uint64_t choices = seed ^ 0xD1B54A32D192ED03ull;
    hero.GoExp(experience);
    // A round either answers one level-up screen or checks whether another level is due; the bound
    // ends the loop if neither settles.
    for (int guard = 0; guard < 20; ++guard) {
        program.frames(4);
        if (ScreenStack::topName() != "LevelUp") {
            const uint32_t before = hero.lvl;
            // Adding nothing makes the game compare the experience already held with the next
            // level. An unchanged level means all of it is used up; a changed one goes round
            // again, so that the frames can bring up its screen.
            hero.GoExp(0);  // one level a gain: the next gain looks again
            if (hero.lvl == before) return;
            continue;
        }
        std::vector<std::string> offers;
        for (int i = 0; i < 8; ++i)
            if (program.find("offer_" + std::to_string(i))) offers.push_back("offer_" + std::to_string(i));
        if (offers.empty()) throw std::runtime_error("a level-up screen without offers");
        const std::string& chosen = offers[nextChoice(choices, uint32_t(offers.size()))];
        program.tapNamed(chosen);
        program.frames(4);
        program.tapNamed(chosen);
        program.frames(8);
    }
}

// Slots below slot_none are real ones, so an item that passes here gives a valid index into
// EquipedList in wearBest.
bool wearable(const ItemBase& item) {
    return Inventory::slotOf(item.type) < Inventory::slot_none && item.identified && !item.curced &&
           (item.type_class == ItemBase::class_any || item.type_class == GameSession::current().hero_class);
}

// A weapon's mean damage a blow before the wearer's attribute: its dice and flat bonus.
double meanDamage(const ItemBase& item) {
    double mean = 0;
    for (const ItemStat& s : item.STATS) {
        // stat_value dice of stat_value2 sides: 2 dice of 6 average 2 * 7 / 2.0 = 7, and a bonus
        // of 1 makes 8. Dividing by 2.0 keeps the half that one die of 6 has, 3.5.
        if (s.stat_name == ItemStat::name_stat_attack) mean += s.stat_value * (s.stat_value2 + 1) / 2.0;
        if (s.stat_name == ItemStat::name_stat_attack_bonus) mean += s.stat_value;
    }
    return mean;
}

// Whether a is better than b to wear: a weapon by its mean damage, then (and anything else)
// by what the game reckons it is worth.
bool betterToWear(const ItemBase& a, const ItemBase& b) {
    if (a.type == ItemBase::type_weapon && meanDamage(a) != meanDamage(b)) return meanDamage(a) > meanDamage(b);
    return a.price_real > b.price_real;
}

// The best of the candidates for each slot.
void wearBest(const std::vector<ItemPtr>& candidates) {
    Inventory& inventory = Inventory::getInstance();
    for (const ItemPtr& item : candidates) {
        if (!item || !wearable(*item)) continue;
        // A reference into the equipment, so the assignment below puts the item on at once. What
        // the hero already wears competes too, and keeps its place on a tie.
        ItemPtr& worn = inventory.EquipedList[Inventory::slotOf(item->type)];
        if (!worn || betterToWear(*item, *worn)) worn = item;
    }
    // The slots were written directly, so the hero learns of the new gear only through this call.
    inventory.sendStatsToPlayer();
}

bool heals(const ItemBase& item) {
    return item.type == ItemBase::type_potion && std::any_of(item.STATS.begin(), item.STATS.end(),
                       [](const ItemStat& s) { return s.stat_name == ItemStat::name_stat_hp; });
}

// From Helen's stock: the strongest healing potion three times, the first food twice and
// a portal scroll.
void packProvisions(int32_t depth) {
    Shop& shop = Shop::getInstance(Shop::shop_type_potions, uint32_t(depth));
    Inventory& inventory = Inventory::getInstance();
    shop.generateItems(Shop::shop_type_potions, uint32_t(depth));
    // A copy, because the next generateItems works on the same shop's list. The shared pointers in
    // it also keep the items alive for the raw pointers chosen below.
    std::vector<ItemPtr> stock = shop.ShopList;
    shop.generateItems(Shop::shop_type_armory, uint32_t(depth));
    stock.insert(stock.end(), shop.ShopList.begin(), shop.ShopList.end());
    const ItemBase* potion = nullptr;
    const ItemBase* food = nullptr;
    const ItemBase* portal = nullptr;
    for (const ItemPtr& item : stock) {
        // Strength is judged by price; of equally priced potions the first stays.
        if (heals(*item) && (!potion || item->price_real > potion->price_real)) potion = item.get();
        if (item->type == ItemBase::type_food && !food) food = item.get();
        if (Inventory::consumableOf(item->item_name) == Inventory::Consumable::TownPortal) portal = item.get();
    }
    // Each piece carried is an item object of its own, since brokenItemRule reports one object
    // found twice in the bag. A kind that the stock lacks is null and adds nothing.
    auto carry = [&](const ItemBase* item, int n) {
        for (int i = 0; item && i < n; ++i) inventory.addItem(std::make_shared<ItemBase>(*item), true);
    };
    carry(potion, 3);
    carry(food, 2);
    carry(portal, 1);
}

}  // namespace

// A summary for reading: the stored records themselves are left out.
std::string DeepSave::json() const {
    nlohmann::json j{{"hero_level", hero_level}, {"experience", experience}, {"health_max", health_max},
                     {"worn", worn},             {"carried", carried},       {"skills", skills},
                     {"gold", gold}};
    return j.dump();
}

DeepSave makeDeepSave(const DeepSaveOptions& o) {
    // Checked before the Program is built, so a bad depth costs no start-up.
    if (o.depth < 1 || o.depth > 25) throw std::runtime_error("the depth must be 1 to 25");
    Program program(ProgramOptions{o.seed, o.assetDir, std::make_pair(o.cls, o.difficulty)});
    for (int i = 0; i < 200 && !game_assembly::gameRunning(); ++i) program.frames(1);
    if (!game_assembly::gameRunning()) throw std::runtime_error("no game started");
    closeDialogs(program);
    level_maker& level = *level_maker::getInstance();
    Player& hero = *level.player;

    // Down through every depth above, each explored and its population thinned.
    uint64_t experience = 0;
    std::vector<ItemPtr> found;
    // For depth 3 the loop makes levels 1, 2 and 3, but counts monsters and items for 1 and 2
    // only. The last level is left unexplored, as the hero has just arrived there.
    for (int32_t d = 1; d <= o.depth; ++d) {
        // Marked before MakeLevel moves on, while the world still holds the level being left.
        if (level.level_counter > 0) markExplored(*level.world);
        level.MakeLevel(true);
        program.frames(2);
        if (d == o.depth) break;
        uint64_t here = 0;
        for (const MonsterPtr& m : level.monsters->MonsterList) here += m->experience();
        // Multiplying first keeps the precision of whole numbers: 130 gives 9750 / 100 = 97, where
        // dividing first would give 75.
        experience += here * deep_kill_share_percent / 100;
        for (uint32_t i = 0; i < deep_items_per_depth; ++i) {
            auto item = std::make_shared<ItemBase>(uint32_t(d));
            item->generate(false);
            // The generator can yield no item, so a depth may add fewer than deep_items_per_depth.
            if (item->type != ItemBase::type_none) found.push_back(item);
        }
    }
    // The sum is kept in 64 bits and capped here, because a plain cast would wrap a huge total to
    // a small one.
    gainExperience(program, hero, uint32_t(std::min<uint64_t>(experience, UINT32_MAX)), o.seed);

    // Gildrim's stock for the deepest level reached + 1 stands beside what was found.
    Shop& armory = Shop::getInstance(Shop::shop_type_armory, uint32_t(o.depth));
    armory.generateItems(Shop::shop_type_armory, uint32_t(o.depth));
    found.insert(found.end(), armory.ShopList.begin(), armory.ShopList.end());
    wearBest(found);
    packProvisions(o.depth);
    Inventory& inventory = Inventory::getInstance();
    // Replaces the purse rather than adding to it: depth 5 gives gold_start + 25 * 4, and depth 1
    // just gold_start.
    inventory.gold = Inventory::gold_start + deep_gold_per_depth * (o.depth - 1);
    // Filled after the level-ups and the gear, so that health matches the final maximum.
    hero.health = hero.health_max;
    hero.food = hero.food_max;
    hero.onfire = hero.onpoisened = 0;

    level.SAVE();
    // Set directly in the stored settings record, and before the encoding below, which would
    // otherwise miss it.
    if (o.fullGame) (*platform::recordStore().get("morvath_settings"))["full_game"] = true;
    Achivments::getInstance().save();
    DeepSave out;
    for (const char* name : record_names)
        out.records[name] = platform::RecordStore::encode(*platform::recordStore().get(name));
    // The summary is read from the live hero and inventory, not parsed back from the records.
    out.hero_level = hero.lvl;
    out.experience = hero.exp;
    out.health_max = hero.health_max;
    out.gold = inventory.gold;
    for (const ItemPtr& item : inventory.EquipedList)
        if (item) out.worn.push_back(item->item_name);
    for (const ItemPtr& item : inventory.LootList) out.carried.push_back(item->item_name);
    for (const SkillPtr& skill : skillholder::getInstance().LEARNED_SKILLS)
        out.skills.push_back(skill->NAME + " " + std::to_string(skill->skill_lvl));
    return out;
}

// The asset folder is not part of the command, and DIR stays a literal word for the user to
// replace.
std::string deepSaveCommand(const DeepSaveOptions& o) {
    return "morvath-cli deep-save --depth " + std::to_string(o.depth) + " --class " + std::to_string(o.cls) +
           " --difficulty " + std::to_string(o.difficulty) + " --seed " + std::to_string(o.seed) +
           (o.fullGame ? " --full-game" : "") + " --data-dir DIR";
}

void writeDeepSave(const DeepSave& save, const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    platform::FileRecordStore store(dataDir);
    for (const auto& [name, text] : save.records) {
        // Decoded before the store is touched, so unreadable text leaves that record's file as it
        // was. Records go in name order, and those written before a failure stay on disk.
        platform::RecordPtr decoded = platform::RecordStore::decode(text);
        if (!decoded) throw std::runtime_error("the record " + name + " does not read back");
        *store.get(name) = *decoded;
        store.flush(name);
    }
}

}  // namespace bot
