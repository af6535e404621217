// The state a tester needs, written by the script's `dump`. Each part of the game adds
// its own section in a function of its own below and one call in stateDump(), so that
// additions never touch each other's lines.
#include "app/game/state_dump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "Game.h"
#include "platform/headless/headless_sound.h"
#include "platform/host.h"
#include "system/SoundManager.h"
#include "objects/items/ItemJson.h"
#include "system/monster_generator.h"
#include "system/items_generator.h"
#include "objects/creatures/Player.h"
#include "system/level_maker.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Log.h"
#include "ui/ScreenStack.h"
#include "session/game_session.h"

namespace {

std::string typeName(const platform::DisplayObject& o) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? d.get() : typeid(o).name();
}

std::map<std::string, DumpSection>& sections() {
    static std::map<std::string, DumpSection> registered;
    return registered;
}

// "screens": what is shown, top first, as the screens registered themselves; "root": the
// root's children, bottom to top, with their kind and name.
void dumpScreens(nlohmann::json& out, platform::Host& host) {
    nlohmann::json root = nlohmann::json::array();
    Game* game = Game::current();
    if (game) {
        for (const auto& child : game->children()) {
            root.push_back({{"type", typeName(*child)}, {"name", child->name}, {"visible", child->visible}});
        }
    }
    out["screens"] = toJson(ScreenStack::describeTopFirst());
    out["root"] = std::move(root);
    out["loading"] = game ? game->loading() : false;
    if (game && game->percentage) out["loading_text"] = game->percentage->text;
    out["frame"] = host.stage().frameCount();
    out["focused"] = host.focused();
    out["frame_rate"] = host.frameRate();
}

// New sections go in files of their own (state_dump_NAME.cpp) with MORVATH_DUMP_SECTION.

// The items lying on the level, in list order, with the preview buttons now shown.
void dumpMapItems(nlohmann::json& out) {
    const items_generator* items = items_generator::getInstance();
    if (!items) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items->ItemsList) list.push_back(itemJson<nlohmann::json>(*item));
    out["map_items"] = {{"lvl", items->lvl}, {"items", std::move(list)},
                        {"previews", items->PreviewsListIndex}};
}

// Discovered cells that a tap may act on (stairs, chests, relics, doors, village services),
// so that a script can find its way.
nlohmann::json discoveredFeatures(const level_maker& level) {
    nlohmann::json list = nlohmann::json::array();
    const world_generator& map = *level.world;
    for (uint32_t x = 0; x < map.TileMap.width(); ++x) {
        for (uint32_t y = 0; y < map.TileMap.height(); ++y) {
            const Tile& t = map.TileMap[x][y];
            if (t._openable && map.MapDiscovered[x][y]) list.push_back({{"x", x}, {"y", y}, {"frame", t._sprite_frame}});
        }
    }
    return list;
}

// The discovered part of the map, one text per row: '@' the hero, '#' wall or other
// obstacle, '.' floor, '+' closed door, '/' open door, 'C' chest, 'c' opened chest, 'R' relic,
// 'r' used relic, '>' down, '<' up, '"' tall grass, '^' found trap, '?' other openable cells
// (village services), ' ' not discovered.
char cellMark(const Tile& t) {
    static const std::pair<const char*, char> marks[] = {
        {"door_", '+'},  {"dooropened_", '/'}, {"chest_", 'C'},   {"chestopened_", 'c'}, {"relict_", 'R'},
        {"relictused_", 'r'}, {"stairdown_", '>'}, {"stairup_", '<'}, {"grass_", '"'},     {"trap_", '^'}};
    for (const auto& [frame, mark] : marks)
        if (t._sprite_frame == frame) return mark;
    if (t._openable) return '?';
    return t._passable ? '.' : '#';
}

nlohmann::json discoveredRows(const level_maker& level) {
    const world_generator& map = *level.world;
    nlohmann::json rows = nlohmann::json::array();
    for (uint32_t y = 0; y < map.TileMap.height(); ++y) {
        std::string row;
        for (uint32_t x = 0; x < map.TileMap.width(); ++x) {
            if (level.player && level.player->X == x && level.player->Y == y) row += '@';
            else row += map.MapDiscovered[x][y] ? cellMark(map.TileMap[x][y]) : ' ';
        }
        rows.push_back(row);
    }
    return rows;
}

// The hero: every field of its state, its tile and its display position.
void dumpHero(nlohmann::json& out) {
    const Player* p = Player::getInstance();
    if (!p) return;
    out["hero"] = {{"class", GameSession::current().hero_class},
                   {"X", p->X}, {"Y", p->Y}, {"x", p->x}, {"y", p->y},
                   {"health", p->health}, {"health_max", p->health_max}, {"health_max_clean", p->health_max_clean},
                   {"food", p->food}, {"food_max", p->food_max},
                   {"strength", p->strength}, {"agility", p->agility}, {"intelligence", p->intelligence},
                   {"strength_bonus", p->strength_bonus}, {"agility_bonus", p->agility_bonus},
                   {"intelligence_bonus", p->intelligence_bonus},
                   {"armor", p->armor}, {"armor_bonus", p->armor_bonus}, {"lifesteal", p->lifesteal},
                   {"weapon_damage_drops", p->weapon_damage_drops}, {"weapon_damage_sides", p->weapon_damage_sides},
                   {"weapon_damage_bonus", p->weapon_damage_bonus}, {"weapon_range", p->weapon_range},
                   {"critical_chance", p->critical_chance}, {"critical_damage_multiplier", p->critical_damage_multiplier},
                   {"dodge", p->dodge}, {"dodge_const", p->dodge_const}, {"resist", p->resist},
                   {"alive", p->alive}, {"stunned", p->stunned}, {"slowed", p->slowed},
                   {"onfire", p->onfire}, {"onpoisened", p->onpoisened},
                   {"lvl", p->lvl}, {"exp", p->exp}, {"exp_next_lvl", p->exp_next_lvl},
                   {"exp_next_lvl_last", p->exp_next_lvl_last},
                   {"look_side", p->look_side}, {"jump", p->jump}};
}

// The level controller: depth, memory of levels, portal, walk, zoom and camera, and the
// features the hero has discovered on this level (for scripts that play on).
void dumpLevel(nlohmann::json& out) {
    const level_maker* level = level_maker::getInstance();
    if (!level) return;
    nlohmann::json remembered = nlohmann::json::array();
    for (size_t d = 0; d < level->saved_levels.size(); ++d)
        if (!level->saved_levels[d].empty()) remembered.push_back(d);
    nlohmann::json path = nlohmann::json::array();
    for (const auto& n : level->player_path) path.push_back({n.x, n.y});
    out["depth"] = level->level_counter;
    out["level"] = {{"level_counter", level->level_counter},
                    {"level_counter_max", level->level_counter_max},
                    {"level_counter_portal", level->level_counter_portal},
                    {"saved_posx", level->saved_posx}, {"saved_posy", level->saved_posy},
                    {"saved_FOVMAP", !level->saved_FOVMAP.empty()},
                    {"remembered_depths", remembered},
                    {"player_running", level->player_running}, {"player_path", path},
                    {"player_path_id", level->player_path_id}, {"timer", level->timer},
                    {"player_need_to_open", level->player_need_to_open
                                                ? nlohmann::json{level->player_need_to_open->x, level->player_need_to_open->y}
                                                : nlohmann::json()},
                    {"scale", level->scale}, {"zoomed", level->zoomed},
                    {"camera", {level->x, level->y}},
                    {"features", discoveredFeatures(*level)},
                    {"map", discoveredRows(*level)}};
}

// The level's monsters, in list order (the dead ones until the next monster turn).
void dumpMonsters(nlohmann::json& out) {
    const monster_generator* monsters = monster_generator::getInstance();
    if (!monsters) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& m : monsters->MonsterList)
        list.push_back({{"type", m->type}, {"class", m->className()}, {"x", m->X}, {"y", m->Y},
                        {"health", m->health}, {"health_max", m->health_max}, {"armor", m->armor},
                        {"damage", m->damage}, {"dodge", m->dodge}, {"range", m->range},
                        {"lvl", m->lvl}, {"alive", m->alive}, {"asleep", m->sleelping},
                        {"stunned", m->stunned}, {"weakness", m->weakness},
                        {"retention", m->retention}, {"retention_turns", m->retention_turns},
                        {"need_to_talk", m->need_to_talk}, {"alpha", m->alpha}});
    out["monsters"] = std::move(list);
    out["monster_alarm"] = monsters->monster_alarm;
    out["is_any_monster_visible"] = monsters->is_any_monster_visible;
}

// The dialog on show.
void dumpDialog(nlohmann::json& out) {
    const Dialog* shown = Dialog::current();
    if (!shown) return;
    const Dialog& d = *shown;
    out["dialog"] = {{"shown", d.shown}, {"portrait", d.shown_image_frame}, {"title", d.shown_title},
                     {"text", d.shown_text}};
}

// The message log's lines, newest first, with their colours.
void dumpLog(nlohmann::json& out) {
    const Log& log = Log::getInstance();
    const auto texts = log.lines();
    const auto colors = log.lineColors();
    nlohmann::json lines = nlohmann::json::array();
    for (size_t i = 0; i < texts.size() && i < colors.size(); ++i)
        lines.push_back({{"text", texts[i]}, {"color", colors[i]}});
    out["log"] = std::move(lines);
}

// The last sound calls of a headless run, oldest first: many rules show only as a sound.
// Effects and music are named by their sound assets (snd_step, snd_music_game, ...).
void dumpSounds(nlohmann::json& out) {
    auto* sound = dynamic_cast<platform::HeadlessSound*>(&platform::soundDevice());
    if (!sound) return;
    static const char* kinds[] = {"effect", "music", "stop", "volume"};
    const auto& calls = sound->calls();
    const size_t first = calls.size() > 50 ? calls.size() - 50 : 0;
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = first; i < calls.size(); ++i) {
        const platform::SoundCall& c = calls[i];
        nlohmann::json call{{"kind", kinds[static_cast<int>(c.kind)]}, {"channel", c.channel}};
        if (!c.name.empty()) call["name"] = c.name;
        if (c.kind == platform::SoundCall::Kind::Music) call["loops"] = c.loops;
        if (c.kind != platform::SoundCall::Kind::Stop) call["volume"] = c.volume;
        list.push_back(std::move(call));
    }
    out["sounds"] = std::move(list);
    const SoundManager& manager = SoundManager::getInstance();
    out["music"] = {{"music_playing", manager.music_playing},
                    {"playing", manager.musicChannel() != platform::noSoundChannel &&
                                    sound->isPlaying(manager.musicChannel())}};
}

}  // namespace

DumpSectionRegistration::DumpSectionRegistration(const char* name, DumpSection section) {
    sections()[name] = section;
}

nlohmann::json toJson(const platform::Value& value) {
    const auto& v = value.storage();
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const double* d = std::get_if<double>(&v)) {
        if (*d == std::floor(*d) && std::fabs(*d) < 9.0e15) return static_cast<int64_t>(*d);
        return *d;
    }
    if (const std::string* t = std::get_if<std::string>(&v)) return *t;
    if (const auto list = value.asList()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : *list) out.push_back(toJson(item));
        return out;
    }
    if (const auto record = value.asRecord()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : *record) out[key] = toJson(item);
        return out;
    }
    return nullptr;
}

nlohmann::json stateDump(platform::Host& host) {
    nlohmann::json out = nlohmann::json::object();
    dumpScreens(out, host);
    dumpMapItems(out);
    dumpHero(out);
    dumpLevel(out);
    dumpMonsters(out);
    dumpDialog(out);
    dumpLog(out);
    dumpSounds(out);
    for (const auto& [name, section] : sections()) section(out);
    return out;
}

bool writeStateDump(platform::Host& host, const std::string& path) {
    std::ofstream f(path);
    if (!f) return false;
    f << stateDump(host).dump(2) << "\n";
    return static_cast<bool>(f);
}
