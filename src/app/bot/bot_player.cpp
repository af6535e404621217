/*
 * Plays one game from start to end by looking at the top screen and answering it with taps and
 * keys. play() waits until a game runs and then repeats act(), which reads the hero's figures,
 * tests the end conditions, hands over to the handler of the top screen and ends with check().
 * Game turns are spent through playTurn(): upkeep comes first, then a fight or a move, and a state
 * fingerprint from before and after tells whether anything happened. The results gather in
 * record_, and a handler that returns false ends the game.
 */
#include "app/bot/bot_player.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "app/bot/deep_save.h"
#include "app/bot/game_invariants.h"
#include "lang.h"
#include "system/skillholder.h"
#include "objects/skills/Blessing.h"
#include "objects/skills/ShadowWalk.h"
#include "objects/skills/DragonScale.h"
#include "objects/skills/Dodge.h"
#include "objects/skills/GreatVitality.h"
#include "objects/skills/LifeSteal.h"
#include "objects/skills/Heal.h"
#include "objects/creatures/MonsterBase.h"
#include "objects/creatures/MonsterSummoner.h"
#include "objects/creatures/Player.h"
#include "system/level_maker.h"
#include "system/monster_generator.h"
#include "system/items_generator.h"
#include "system/world_generator.h"
#include "ui/Dialog.h"
#include "ui/Inventory.h"
#include "ui/ScreenStack.h"
#include "ui/menu/game_assembly.h"
#include "ui/screen.h"

namespace bot {

namespace {

// The bag icon of the status bar, bottom right.
constexpr double bag_x = screen::width - 20 - 24, bag_y = screen::height - 10 - 24;
// Frames that an act may take before the game is called stuck (a minute of play).
constexpr uint32_t turn_frames_max = 32 * 60;
// Acts allowed in a row without a change in the game. playTurn() sets the count back to zero when
// the state changed, so act number 401 without progress ends the game as stuck.
constexpr uint32_t idle_acts_max = 400;
constexpr int32_t lucius_portrait = 41;
constexpr double settings_back_y = 365;  // the settings screen's back button
constexpr double continue_y = 180;       // the main menu's Continue

// Takes a copy, so sorting leaves the caller's order alone. With an even count the upper of the
// two middle values is returned: for 1, 2, 3, 4 the index is 2 and the result 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

std::string GameRecord::json() const {
    nlohmann::json j{{"seed", seed},         {"class", cls},     {"difficulty", difficulty},
                     {"turns", turns},       {"deepest", deepest}, {"hero_level", hero_level},
                     {"kills", kills},       {"gold", gold},     {"end", end},
                     {"turn_ms_median", turn_ms_median}, {"turn_ms_worst", turn_ms_worst}};
    // The rule broken, the starting depth and the bosses are written only when there is something
    // to tell, so a reader must take a missing key as none. dump() without an indent keeps the
    // record on one line.
    if (!broken.empty()) j["broken"] = broken;
    if (from_depth > 0) j["from_depth"] = from_depth;
    j["lucius_visits"] = lucius_visits;
    if (!bosses.empty()) {
        nlohmann::json b = nlohmann::json::object();
        for (const auto& [name, r] : bosses)
            b[name] = {{"seen", r.seen},     {"wounded", r.wounded}, {"packs", r.packs},
                       {"killed", r.killed}, {"dropped", r.dropped}};
        j["bosses"] = b;
    }
    return j.dump();
}

// Without a depth the program starts a new game of the given class and difficulty. With one, the
// records of the deep save are laid in, and the title language decides whether they are continued
// at once.
ProgramOptions programFor(const PlayOptions& options) {
    ProgramOptions p{options.seed, options.assetDir, std::make_pair(options.cls, options.difficulty)};
    if (options.fromDepth <= 0) return p;
    DeepSaveOptions deep;
    deep.depth = options.fromDepth;
    deep.cls = options.cls;
    deep.difficulty = options.difficulty;
    deep.seed = options.seed;
    deep.assetDir = options.assetDir;
    deep.fullGame = options.fullGame;
    p.records = makeDeepSave(deep).records;
    p.continueGame = options.titleLanguage.empty();
    // With a title language neither start is requested: the program must stop at its title, where
    // throughTheTitle() does the tapping.
    if (!p.continueGame) p.newGame.reset();
    p.recordsMadeBy = deepSaveCommand(deep);
    return p;
}

// The player's own random state mixes seed, class and difficulty, so games that share a seed still
// choose differently: class 2 at difficulty 1 adds 2 * 97 + 1 = 195 to the scaled seed. The cast
// keeps the low 32 bits.
AutoPlayer::AutoPlayer(const PlayOptions& options)
    : options_(options),
      program_(programFor(options)),
      rng_(static_cast<uint32_t>(options.seed * 2654435761u + options.cls * 97 + options.difficulty)) {
    record_.seed = options.seed;
    record_.cls = options.cls;
    record_.difficulty = options.difficulty;
    record_.from_depth = options.fromDepth;
}

// A linear congruential step whose 32-bit wrap is its modulus. The low bits of such a generator
// repeat after short periods, so eight are dropped before the remainder is taken. The result lies
// in 0 to n - 1; n = 0 gives 0 but still advances the sequence.
uint32_t AutoPlayer::pick(uint32_t n) {
    rng_ = rng_ * 1664525u + 1013904223u;  // the player's own choices, apart from the game's draws
    return n ? (rng_ >> 8) % n : 0;
}

// The language flag, then Continue on the main menu (lit with the full game).
bool AutoPlayer::throughTheTitle() {
    const std::string flag = options_.titleLanguage == "ru" ? "rusia" : "reino_unido";
    // Waits at most 200 frames for the flag; find() sees it only once it is visible and touchable.
    for (int i = 0; i < 200 && !program_.find(flag); ++i) program_.frames(1);
    if (!program_.tapNamed(flag)) return false;
    // Running out of frames here is no failure by itself: the tap on Continue is given anyway, and
    // play() then tests whether a game really started.
    for (int i = 0; i < 60 && ScreenStack::topName() != "MainMenu"; ++i) program_.frames(1);
    program_.frames(10);
    program_.tap(screen::width / 2.0, continue_y);
    return true;
}

GameRecord AutoPlayer::play() {
    // Loading, then the game assembled as --new-game or --continue does (or the title).
    if (!options_.titleLanguage.empty() && !throughTheTitle()) {
        finish("no language screen");
        return record_;
    }
    for (int i = 0; i < 200 && !game_assembly::gameRunning(); ++i) program_.frames(1);
    if (!game_assembly::gameRunning()) {
        finish("no game started");
        return record_;
    }
    // All the work happens in the condition: each act() either moves the game on or names the
    // reason for its end through finish().
    while (act()) {
    }
    record_.turn_ms_median = median(turn_ms_);
    // max_element() on an empty vector returns its end, which must not be read, so a game without
    // a timed turn reports 0.
    record_.turn_ms_worst = turn_ms_.empty() ? 0 : *std::max_element(turn_ms_.begin(), turn_ms_.end());
    return record_;
}

void AutoPlayer::finish(const std::string& end) {
    // The first reason stands and later ones are dropped, so a follow-up effect cannot hide what
    // ended the game.
    if (record_.end.empty()) record_.end = end;
}

bool AutoPlayer::check() {
    if (!options_.check) return true;
    std::string broken = brokenRule(program_.host().stage());
    // The stall watch is asked only after a new input. An act that merely waited gave the game
    // nothing to answer, and judging it would compare the same input twice.
    if (broken.empty() && program_.inputsGiven() != inputs_checked_) {
        inputs_checked_ = program_.inputsGiven();
        broken = stall_.observe(program_.lastInput(), stateFingerprint());
    }
    if (broken.empty()) return true;
    record_.broken = broken;
    finish("broken invariant");
    return false;
}

// One act: whatever the top screen asks for. False once the game is over.
bool AutoPlayer::act() {
    // finish() returns nothing; the comma lets one statement record the reason and return false to
    // the loop in play().
    if (program_.quit()) return finish("the program quit"), false;
    if (!game_assembly::gameRunning()) return finish("left the game"), false;
    const level_maker* level = level_maker::getInstance();
    // Level and hero may both be absent, so each is tested. The figures are copied before the end
    // conditions below, which keeps them up to date in the record of a hero who has just died.
    const Player* hero = level ? level->player.get() : nullptr;
    if (hero) {
        record_.hero_level = hero->lvl;
        record_.gold = Inventory::getInstance().gold;
        record_.deepest = std::max(record_.deepest, level->level_counter_max);
        if (!hero->alive) return finish(causeOfDeath()), false;
    }
    if (record_.turns >= options_.turns) return finish("turn limit"), false;
    // The kill was recorded by watchBosses() in an earlier act, so the game gets these last frames
    // here before it ends.
    if (options_.untilBoss && std::any_of(record_.bosses.begin(), record_.bosses.end(),
                                          [](const auto& b) { return b.second.killed; })) {
        program_.frames(48);  // the drop, the log and the achievement
        program_.mark("boss_after");
        return finish("boss killed"), false;
    }
    // Counted before the handler runs, so a screen that does not react to its taps also reaches
    // the limit.
    if (++idle_acts_ > idle_acts_max) return finish("stuck on " + ScreenStack::topName()), false;
    const std::string top = ScreenStack::topName();
    if (top == "Dialog") {
        if (!onDialog()) return false;
    } else if (top == "LevelUp") {
        onLevelUp();
    } else if (top == "Inventory") {
        onInventory();
    } else if (top == "Shop") {
        onShop();
    } else if (top == "Game") {
        if (!playTurn()) return false;
    } else if (top == "Settings") {
        program_.tap(screen::width / 2.0, settings_back_y);
        program_.frames(4);
    } else {
        program_.tap(4, screen::height / 2.0);  // any tap beside a panel closes the overviews
        program_.frames(4);
    }
    return check();
}

bool AutoPlayer::onDialog() {
    program_.frames(8);  // the panel slides in
    const Dialog* layer = Dialog::current();
    const Dialog::Shown* top = layer ? layer->top() : nullptr;
    // No dialog to answer yet: the next act looks again, and the idle count bounds how often.
    if (!top) return true;
    if (top->title == lang::dialog_system[1]) return finish("victory"), false;
    if (options_.untilBoss && bossSpeaks(top->title)) program_.mark("boss_speech");
    // The map of futile cells doubles as a timer here, under a key of its own. A missing entry
    // reads as 0 and so counts as run out. At act 100 the entry becomes 140, and his further
    // dialogs before act 140 are not counted as new visits; acts_ grows only in playTurn().
    if (top->image_frame == lucius_portrait && futile_[lucius_visit] <= acts_) {
        futile_[lucius_visit] = acts_ + 40;  // healed as far as he heals
        if (record_.deepest > 0) ++record_.lucius_visits;
    }
    // The pause menu (a button that lay under a cell) is closed with its middle button.
    const bool pause = top->title == lang::dialog_system[5];
    // The first button that exists, is enabled and can be reached is tapped. For the pause menu
    // the second button takes the first place in the list. When none qualifies, the act still
    // returns true and the dialog is tried again.
    for (const auto* b : {pause ? top->second_btn.get() : top->first_btn.get(), top->second_btn.get(), top->third_btn.get()}) {
        if (b && b->enabled() && reachable(*b)) {
            program_.tapObject(*b);
            program_.frames(8);
            return true;
        }
    }
    return true;
}

// The skills that keep a hero alive come first: healing, life steal, more health, armour and
// dodging; among equals, or with none of them offered, the player's own draw decides.
size_t AutoPlayer::preferredOffer(size_t shown) {
    const auto& offers = skillholder::getInstance().SKILLS_LIST_SORTED_TO_LEARN;
    auto rank = [](const SkillBase* s) {
        if (dynamic_cast<const Heal*>(s) || dynamic_cast<const LifeSteal*>(s)) return 3;
        if (dynamic_cast<const GreatVitality*>(s) || dynamic_cast<const Dodge*>(s)) return 2;
        if (dynamic_cast<const DragonScale*>(s) || dynamic_cast<const ShadowWalk*>(s) ||
            dynamic_cast<const Blessing*>(s))
            return 1;
        return 0;
    };
    // The scan starts at a random offer and goes round. Only a strictly higher rank replaces the
    // best, so among equals the first one met wins. With ranks 3, 0, 3 and a start at 1 the order
    // is 1, 2, 0: offer 2 beats offer 1, and offer 0 no longer beats offer 2.
    const size_t first = pick(uint32_t(shown));
    size_t best = first;
    for (size_t k = 0; k < shown && k < offers.size(); ++k) {
        const size_t i = (first + k) % shown;
        // More offers may be shown than the list holds, so both indices are tested before they are
        // used.
        if (i < offers.size() && best < offers.size() && rank(offers[i].get()) > rank(offers[best].get())) best = i;
    }
    return best;
}

// A skill offer is selected with one tap and taken with a second.
void AutoPlayer::onLevelUp() {
    program_.frames(4);
    std::vector<std::string> offers;
    for (int i = 0; i < 8; ++i)
        if (program_.find("offer_" + std::to_string(i))) offers.push_back("offer_" + std::to_string(i));
    if (offers.empty()) {
        program_.tap(screen::width / 2.0, screen::height / 2.0);
        program_.frames(4);
        return;
    }
    // The index serves twice: for the names found here and for the skills in preferredOffer(). The
    // two agree as long as the offers shown are numbered from 0 without a gap. The list must not
    // be empty, which the return above ensures.
    const std::string& chosen = offers[preferredOffer(offers.size())];
    program_.tapNamed(chosen);
    program_.frames(4);
    // The name is looked up again, so an offer that moved when it was selected is still hit.
    program_.tapNamed(chosen);
    program_.frames(8);
}

// Uses at most one thing per opening of the bag and then closes it. If more is to be used,
// playTurn() opens the bag again in a later act.
void AutoPlayer::onInventory() {
    const int32_t index = bagIndexToUse();
    if (index >= 0) {
        const std::string loot = "loot_" + std::to_string(index);
        // Counted before the tap, while the index still points at this thing: using it may change
        // the list. A slot not found on the screen counts as a try too.
        tried_[thingKey(*Inventory::getInstance().LootList[size_t(index)])]++;
        if (program_.tapNamed(loot)) {
            program_.frames(2);
            program_.tapNamed("action");
            program_.frames(4);
        }
    }
    // The action may have led to another screen, which must not receive the tap meant for the bag.
    // The back key stands in when no close button can be found.
    if (ScreenStack::topName() == "Inventory") {
        if (!program_.tapNamed("close")) program_.key(platform::keys::back);
        program_.frames(2);
    }
}

bool AutoPlayer::playTurn() {
    level_maker& level = *level_maker::getInstance();
    in_shop_ = false;
    // While the level is busy an act is a single frame, and it still counts toward the idle limit.
    if (!level.idle()) return program_.frames(1), true;
    if (level.level_counter != depth_) {
        // depth_ still holds the level just left. With a farm depth of 7, going up to 6 keeps the
        // plan, coming back from 6 to 7 completes it, and arriving at any other level, such as 5
        // or 8, drops it.
        if (farm_depth_ >= 0 && level.level_counter == farm_depth_ && depth_ == farm_depth_ - 1) farm_depth_ = -1;
        if (farm_depth_ >= 0 && level.level_counter != farm_depth_ && level.level_counter != farm_depth_ - 1)
            farm_depth_ = -1;
        depth_ = level.level_counter;
        turns_here_ = 0;
        explored_ = false;
        wander_ = -1;
        known_monsters_.clear();
        bosses_alive_.clear();
        // Monsters present on arrival are made known at once, so watchBosses() does not take them
        // for a pack called by a boss.
        if (level.monsters)
            for (const MonsterPtr& m : level.monsters->MonsterList) knownMonster(m);
        // The keys are cells of the level just left and mean nothing on this one.
        futile_.clear();
    }
    // Only opens the bag; onInventory() does the rest in the next act, when the bag is the top
    // screen.
    if (bagIndexToUse() >= 0) {
        program_.tap(bag_x, bag_y);
        program_.frames(2);
        return true;
    }
    // Either of these uses up the act, and the timing and counting below are skipped for it.
    if (pickUp() || healBySkill()) return true;
    judgeRetreat();
    const size_t alive_before = level.monsters ? std::count_if(level.monsters->MonsterList.begin(),
                                                                level.monsters->MonsterList.end(),
                                                                [](const MonsterPtr& m) { return m->alive; })
                                               : 0;
    const int32_t depth_before = level.level_counter;
    // Taken before the act as the measure of whether it did anything. It must come after the
    // upkeep above and before the first tap of fight() or move().
    const uint64_t state_before = stateFingerprint();
    ++acts_;
    // Cleared so that an act without a tap on a cell does not get an earlier cell marked as
    // futile.
    tapped_ = {-1, -1};
    const auto start = std::chrono::steady_clock::now();
    if (!fight()) move();
    waitForTheTurn();
    turn_ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Fetched again instead of using the reference from above, since the act may have ended the
    // game or changed the level.
    level_maker* after = level_maker::getInstance();
    if (stateFingerprint() == state_before) {
        // The tap changed nothing (no step, no blow, no food eaten, no monster moved): that
        // cell is left alone for a while, so the next act tries another.
        if (tapped_.first >= 0) futile_[tapped_] = acts_ + 30;
        return true;
    }
    ++record_.turns;
    ++turns_here_;
    idle_acts_ = 0;
    if (after) watchBosses();
    // Counts are compared only on the same level, as after the stairs the list holds other
    // monsters. 5 alive before and 3 after adds 2 kills; the guard keeps a grown number from
    // wrapping below zero.
    if (after && after->level_counter == depth_before && after->monsters) {
        const size_t alive_after = std::count_if(after->monsters->MonsterList.begin(), after->monsters->MonsterList.end(),
                                                 [](const MonsterPtr& m) { return m->alive; });
        if (alive_after < alive_before) record_.kills += uint32_t(alive_before - alive_after);
    }
    if (after && after->player) {
        still_turns_ = after->player->X == last_x_ && after->player->Y == last_y_ ? still_turns_ + 1 : 0;
        last_x_ = after->player->X;
        last_y_ = after->player->Y;
    }
    return true;
}

// Frames until the hero may act again (the walk, the monsters' turn and the effects).
void AutoPlayer::waitForTheTurn() {
    // Lets the tap take effect first; asked at once, idle() could still answer for the time before
    // it.
    program_.frames(2);
    for (uint32_t i = 0; i < turn_frames_max; ++i) {
        const level_maker* level = level_maker::getInstance();
        // Another screen on top needs an answer from act(), so waiting for the level to become
        // idle would only burn frames.
        if (!level || level->idle() || ScreenStack::topName() != "Game") break;
        if (level->player && !level->player->alive) break;
        program_.frames(1);
    }
    program_.frames(4);  // the hit and the bubbles are shown
}

// A dialog titled with the name of a boss of the level is its speech.
bool AutoPlayer::bossSpeaks(const std::string& title) const {
    const level_maker* level = level_maker::getInstance();
    if (!level || !level->monsters) return false;
    for (const MonsterPtr& m : level->monsters->MonsterList)
        if (m->type == title && dynamic_cast<const MonsterSummoner*>(m.get())) return true;
    return false;
}

void AutoPlayer::killedBoss(const std::string& type) {
    BossRecord& r = record_.bosses[type];
    // The moment is marked for the first death only, although a second boss of the same type comes
    // through here too.
    if (!r.killed && options_.untilBoss) program_.mark("boss_killed");
    r.killed = true;
}

// Whether the monster was known; it is from now on.
bool AutoPlayer::knownMonster(const std::shared_ptr<const void>& m) {
    // An entry whose monster was freed locks to null and so matches no live one. Such entries stay
    // until playTurn() clears the list on a new level.
    for (const auto& known : known_monsters_)
        if (known.lock() == m) return true;
    known_monsters_.push_back(m);
    return false;
}

// The bosses of the level: seen, wounded, calling packs (monsters new to the
// level while one lives), killed (gone from the level while the hero stayed on it).
void AutoPlayer::watchBosses() {
    const level_maker& level = *level_maker::getInstance();
    // After a change of level depth_ is still the old one. Going on would find the old bosses
    // missing from the new list and call them killed.
    if (!level.monsters || level.level_counter != depth_) return;
    std::map<const void*, std::string> alive;
    bool came = false;
    for (const MonsterPtr& m : level.monsters->MonsterList) {
        // knownMonster() stands first on purpose: it also registers the monster, and the short
        // circuit would skip that once came is true.
        came = !knownMonster(m) || came;
        if (!dynamic_cast<const MonsterSummoner*>(m.get())) continue;
        BossRecord& r = record_.bosses[m->type];
        const bool in_sight = level.world->FOVMap[m->X][m->Y] != 0;  // clear or at the edge
        if (!r.seen && in_sight && options_.untilBoss) program_.mark("boss_met");
        r.seen = r.seen || in_sight;
        r.wounded = r.wounded || m->health < m->health_max;
        if (m->alive) alive[m.get()] = m->type;
    }
    const size_t items = items_generator::getInstance() ? items_generator::getInstance()->ItemsList.size() : 0;
    // bosses_alive_ still holds the previous look. A boss in it that is now dead or gone from the
    // list was killed since, and a floor with more things than at that look means a drop.
    for (const auto& [boss, type] : bosses_alive_)
        if (!alive.count(boss)) {
            killedBoss(type);
            if (items > items_seen_) record_.bosses[type].dropped = true;
        }
    items_seen_ = items;
    // Counts turns, not monsters: three newcomers in one turn add one pack to each boss type
    // alive, once per living boss.
    if (came)
        for (const auto& [boss, type] : alive) {
            const uint32_t n = ++record_.bosses[type].packs;
            if (options_.untilBoss) program_.mark("boss_pack_" + std::to_string(n));
        }
    bosses_alive_ = std::move(alive);
}

// Infers the cause from the state at death. A living monster within reach comes before fire,
// poison and hunger, so a burning hero next to a foe counts as killed by the foe.
std::string AutoPlayer::causeOfDeath() const {
    const level_maker& level = *level_maker::getInstance();
    const Player& hero = *level.player;
    const MonsterBase* nearest = nullptr;
    uint32_t best = UINT32_MAX;
    if (level.monsters) {
        for (const MonsterPtr& m : level.monsters->MonsterList) {
            if (!m->alive) continue;
            // Distance is the larger of the two axis differences, so a diagonal step counts as
            // one. Taking the smaller coordinate from the larger keeps each difference from going
            // below zero. Hero at (5, 5) and monster at (7, 6) give 2, which needs a range of at
            // least 2; a range of 0 is treated as 1.
            const uint32_t d = std::max(m->X > hero.X ? m->X - hero.X : hero.X - m->X,
                                        m->Y > hero.Y ? m->Y - hero.Y : hero.Y - m->Y);
            if (d <= std::max(1u, m->range) && d < best) best = d, nearest = m.get();
        }
    }
    if (nearest) return "killed by " + nearest->type;
    if (hero.onfire > 0) return "fire";
    if (hero.onpoisened > 0) return "poison";
    if (hero.food <= 0) return "hunger";
    return "killed by something unseen";
}

}  // namespace bot
