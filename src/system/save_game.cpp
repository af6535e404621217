/*
 * Writes the running game into the record store, picks a stored game to continue, and puts a
 * checked one back into the live objects. LOAD first obtains a fully read StoredGame, so a refused
 * record changes nothing in the controller, and only then restores levels, hero, belongings and
 * screen, in that order because each step reads what the earlier ones set. SAVE and LOAD both note
 * whose game the record holds, and setCanLoad compares that hero with the running one before it
 * opens the saved game.
 */
#include "system/save_game.h"

#include <memory>

#include "objects/creatures/Player.h"
#include "objects/creatures/PlayerFeedback.h"
#include "objects/items/Belongings.h"
#include "platform/debug_log.h"
#include "platform/record_store.h"
#include "system/SoundManager.h"
#include "system/SystemFeedback.h"
#include "system/items_generator.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/save_game_form.h"
#include "system/skillholder.h"
#include "system/world_generator.h"
#include "session/game_session.h"

using platform::DebugLog;

namespace save_game {
namespace {

constexpr const char* kGame = "morvath";
constexpr const char* kCanLoad = "morvath_save_2";

// The hero of the game that the record holds (saved, or continued), held weakly so that a
// later game's hero is never taken for it. "canload" = true for a game without a save of
// its own would let the menu continue another game.
std::weak_ptr<Player>& heroOfSavedGame() {
    // An expired pointer locks to null, which differs from any running hero, so before the first
    // save or load setCanLoad treats the game as unsaved.
    static std::weak_ptr<Player> hero;
    return hero;
}

void restoreLevels(level_maker& level, StoredGame& g) {
    level.level_counter = g.level;
    level.level_counter_max = g.level_max;
    level.saved_levels = g.maps;
    level.saved_start_end = g.start_end;
    level.saved_mini_map = g.fovs;
    level.level_counter_portal = g.portal_lvl;
    level.saved_posx = g.portal_x;
    level.saved_posy = g.portal_y;
    level.saved_FOVMAP = g.portal_fovmap;

    // Comes before the assignments below, so that the stored tiles, discovered cells and stairs
    // are what remain in the world.
    level.setUpGrid(g.level);
    world_generator& world = *level.world;
    world.TileMap = g.map;
    const size_t depth = static_cast<size_t>(g.level);
    // The stored grids of discovered cells may be absent or shorter than the depth; the world then
    // keeps the grid it has.
    if (depth < g.fovs.size() && !g.fovs[depth].empty()) world.MapDiscovered = g.fovs[depth];
    // In range because readLevels demands an entry for every depth up to level_max, and level is
    // never above it.
    const level_maker::StartEnd& se = g.start_end[depth];
    world.START_X = se.startx;
    world.START_Y = se.starty;
    world.END_X = se.endx;
    world.END_Y = se.endy;
    GameSession::current().difficulty = g.difficulty;
}

void restoreHero(level_maker& level, const StoredHero& h) {
    Player& p = *level.player;
    platform::restoreFields(heroFields(), h.fields, p);
    // Must follow restoreFields: the "player_class" row writes into the session's hero_class,
    // which picks the picture here.
    if (p.Img && Player::atlas) p.Img->setTexture(Player::atlas->getTexture(Player::classFrame(GameSession::current().hero_class)));
    // Only the cell is stored, so the pixel position is derived from it: cell 7 with a tile_size
    // of 32 gives 224.
    p.x = static_cast<double>(p.X) * level.tile_size;
    p.y = static_cast<double>(p.Y) * level.tile_size;
    // A normal game never restarts a hero on the edge of death.
    if (p.health < 15 && GameSession::current().difficulty == 0) p.GoHealth(100);
}

void restoreBelongings(StoredGame& g) {
    skillholder::getInstance().LoadSkills(g.skills);
    Belongings* belongings = Belongings::current();
    if (!belongings) return;  // no game has been made to take them
    Belongings& inv = *belongings;
    inv.LootList = std::move(g.loot);
    // The index relies on readBelongings having made g.equip exactly three slots long, with null
    // for an empty one.
    for (size_t slot = 0; slot < inv.EquipedList.size(); ++slot) inv.EquipedList[slot] = g.equip[slot];
    inv.gold = g.gold;
}

// The level comes alive as on arrival: no items on the floor, a fresh population, the
// field of view from the hero's cell, the minimap, the equipment totals and the bars.
void enterRestoredLevel(level_maker& level) {
    const uint32_t depth = static_cast<uint32_t>(level.level_counter);
    level.items->init(depth);
    level.items->Update();
    level.monsters->init(depth, GameSession::current().difficulty);
    level.monsters->Update();
    level.world->draw(level.player->X, level.player->Y, GameSession::current().fov);
    system_feedback::minimapRebuild();
    if (Belongings* belongings = Belongings::current()) belongings->sendStatsToPlayer();
    player_feedback::drawHP();
    player_feedback::drawXP();
    SoundManager& sound = SoundManager::getInstance();
    sound.playMusic(depth > 0 ? SoundManager::music_dungeon1_ : SoundManager::music_town_);
}

}  // namespace

void SAVE(level_maker& level) {
    // Done before gameRecord, so that the record is taken with the skills already ended.
    skillholder::getInstance().DeactivateAll();
    platform::RecordStore& store = platform::recordStore();
    *store.get(kGame) = gameRecord(level);
    store.flush(kGame);
    // Must precede setCanLoad(true), which would otherwise find a different hero and write false
    // for the game just saved.
    heroOfSavedGame() = level.player;
    setCanLoad(true);
}

Chosen chooseSavedGame() {
    platform::RecordStore& store = platform::recordStore();
    Chosen chosen;
    const platform::RecordPtr current = store.get(kGame);
    if (!current->empty()) {
        ReadResult read = readGame(*current);
        if (read.game) {
            chosen.game = std::move(read.game);
            return chosen;
        }
        DebugLog::write("The saved game cannot be continued: " + read.problem);
        // Happens even when the caller only asks whether a game can be continued, as
        // whyNotContinue does.
        store.setAside(kGame);
    }
    if (const platform::RecordPtr backup = store.backup(kGame)) {
        ReadResult read = readGame(*backup);
        if (read.game) {
            DebugLog::write("Continuing from the saved game before the last one");
            chosen.game = std::move(read.game);
            chosen.fromBackup = true;
            return chosen;
        }
        DebugLog::write("The saved game before the last one cannot be continued either: " + read.problem);
    }
    chosen.problem = current->empty() ? "there is no saved game" : "the saved game is damaged";
    return chosen;
}

std::optional<std::string> whyNotContinue() {
    // An absent or non-boolean flag counts as false, and the saved game itself is then not read at
    // all.
    const platform::Value canload = platform::field(*platform::recordStore().get(kCanLoad), "canload");
    if (!canload.asBool(false)) return std::string("the saved game may not be continued");
    Chosen chosen = chooseSavedGame();
    if (!chosen.game) return chosen.problem;
    return std::nullopt;
}

void LOAD(level_maker& level) {
    Chosen chosen = chooseSavedGame();
    if (!chosen.game) {
        DebugLog::write("No saved game to continue (" + chosen.problem + "); a new game starts in the village");
        // This path returns without noting a hero, since the new game has not been loaded from any
        // record.
        level.MakeLevel(true);
        return;
    }
    StoredGame& g = *chosen.game;
    restoreLevels(level, g);
    restoreHero(level, g.hero);
    restoreBelongings(g);
    enterRestoredLevel(level);
    heroOfSavedGame() = level.player;
}

void setCanLoad(bool canload) {
    const level_maker* running = level_maker::getInstance();
    // Only a request for true is checked, and only while a hero is running; false is written as
    // asked.
    if (canload && running && running->player && heroOfSavedGame().lock() != running->player) {
        DebugLog::write("This game has not been saved yet; the game saved before it stays closed");
        canload = false;
    }
    platform::RecordPtr record = platform::recordStore().get(kCanLoad);
    (*record)["canload"] = canload;
    platform::recordStore().flush(kCanLoad);
}

}  // namespace save_game
