#pragma once
// The owner of one running game. Every part of a game (the level controller with the map,
// the population, the items on the map and the hero; the inventory, the skill layer, the
// stats screen, the minimap and the dialog layer) and the game's own values (class,
// difficulty, field of view) live here from the game's assembly to its teardown. The
// classes' getInstance() functions reach the current session's part, so a part of an
// ended game can never answer for the next one.
//
// The message log, the shop layer and the dialog layer serve the whole run: ending a session
// hands them to the next one.
//
// Between games the current session is an empty one, which the next game fills. Only the
// game's assembly and teardown (ui/menu/game_assembly.h) start and end sessions.
//
// This header knows the parts by name only, so that every layer can reach it.
#include <cstdint>
#include <memory>
#include <vector>

class Belongings;
class Dialog;
class Inventory;
class Log;
class Minimap;
class Player;
class Shop;
class SkillBase;
class StatsScreen;
class items_generator;
class level_maker;
class monster_generator;
class skillholder;

class GameSession {
public:
    // The running game's session; an empty one when none has been started.
    static GameSession& current();
    // The current session, or nullptr while a session is being replaced or the program
    // ends. Destructors of parts use it, as they may run at either moment.
    static GameSession* find();
    // Ends the current session: its parts are released, all but the run's log, shop and
    // dialog layer, which the new, empty session takes over.
    static void next();
    // Ends the current session and the run's log, shop and dialog layer with it, as the end
    // of the program would.
    static void nextRun();

    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // --- the game's values ---
    uint32_t hero_class = 0;   // Player::class_rogue until a hero is made or loaded
    uint32_t difficulty = 0;   // 0 normal, 1 hard
    uint32_t fov = 5;          // the hero's sight in cells
    bool hero_made = false;    // the first Player of a game is its hero; later ones are empty

    // --- parts the level controller makes and holds; they register themselves ---
    level_maker* level = nullptr;
    Player* hero = nullptr;
    items_generator* items = nullptr;
    monster_generator* monsters = nullptr;
    Dialog* dialog = nullptr;          // the newest dialog layer built (see dialogs)
    Belongings* belongings = nullptr;  // the hero's belongings (the inventory's model)

    // --- parts the session holds ---
    std::shared_ptr<level_maker> controller;  // set by the assembly
    std::shared_ptr<Inventory> inventory;
    std::shared_ptr<skillholder> skills;
    std::shared_ptr<StatsScreen> stats;
    std::shared_ptr<Minimap> minimap;

    // --- the run's layers, handed on from session to session ---
    std::shared_ptr<Log> log;
    std::shared_ptr<Shop> shop;
    std::shared_ptr<Dialog> dialogs;  // the dialog layer
};
