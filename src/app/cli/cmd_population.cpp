// `population`: the monsters a depth is peopled with, for one seed and difficulty, on the
// grid that `level` prints for the same depth and seed, with the hero at the entry cell.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/cli/world_cli.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/Player.h"
#include "system/MathExtra.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/world_generator.h"
#include "session/game_session.h"

namespace {

using Json = nlohmann::ordered_json;

int run(cli::Args& args) {
    const auto depth = uint32_t(args.integer("--depth", 0, world_cli::MAX_DEPTH));
    const auto difficulty = uint32_t(args.integer("--difficulty", 0, 1));
    const auto seed = args.integer("--seed", 0, INT64_MAX);
    args.finish();

    MathExtra::seed(uint64_t(seed));
    world_cli::buildDepth(depth);
    auto& world = world_generator::getInstance();

    // Going down: the hero enters at the start cell, the view is drawn from there, and the
    // hero's step onto the cell (with its hop) comes before the population is made.
    auto hero = std::make_shared<Player>(Player::class_cleric);
    const uint32_t hx = world.START_X, hy = world.START_Y;
    world.TrueSight(hx, hy, GameSession::current().fov);
    hero->x = hx * world_generator::TILE_SIZE;
    hero->y = hy * world_generator::TILE_SIZE;
    hero->move(hx, hy, 0);
    hero->X = hx;
    hero->Y = hy;

    auto monsters = std::make_shared<monster_generator>(world_generator::TILE_SIZE);
    monsters->init(depth, difficulty);

    Json list = Json::array();
    for (const auto& m : monsters->MonsterList) {
        const MonsterTypes::Kind* kind = nullptr;
        for (const auto& k : MonsterTypes::kinds())
            if ((*monsters->types.*k.record).MonsterName == m->type) kind = &k;
        list.push_back(Json{{"kind", kind ? kind->field : ""}, {"class", m->className()},
                            {"x", m->X}, {"y", m->Y}, {"asleep", m->sleelping},
                            {"health", m->health}, {"damage", m->damage}, {"armor", m->armor},
                            {"dodge", m->dodge}, {"range", m->range}});
    }
    std::cout << Json{{"hero", {hx, hy}}, {"monsters", list}}.dump() << "\n";
    monsters->clear();
    return 0;
}

}  // namespace

MORVATH_CLI_COMMAND({"population",
                     "population --depth D --difficulty 0|1 --seed S",
                     "the monsters that entering depth D (0 to 25) places, in list order, as JSON", run});
