#pragma once
// A hero and a fresh skill layer for the skill tests; the log is emptied, English is in force.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lang.h"
#include "objects/creatures/Player.h"
#include "platform/debug_log.h"
#include "system/skillholder.h"
#include "ui/Log.h"
#include "ui/menu/game_assembly.h"

class SkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        lang::SetLang(lang::_LANG_ENGLISH);
        game_assembly::endRun();
        hero = std::make_shared<Player>(Player::class_rogue);
        hero->health = hero->health_max = hero->health_max_clean = 20;
        skillholder::getInstance().init();
    }
    void TearDown() override {
        hero.reset();
        game_assembly::endRun();
        lang::SetLang(lang::_LANG_ENGLISH);
    }

    // A stored learned list of (name, level), as the saved game keeps it.
    static platform::Value stored(const std::vector<std::pair<std::string, uint32_t>>& skills) {
        platform::Value list = platform::Value::newList();
        for (const auto& [name, lvl] : skills) {
            platform::Value r = platform::Value::newRecord();
            (*r.asRecord())["NAME"] = name;
            (*r.asRecord())["skill_lvl"] = lvl;
            list.asList()->push_back(r);
        }
        return list;
    }
    // Learns the named skills at the given levels (through a load, which draws the bar).
    static void learn(const std::vector<std::pair<std::string, uint32_t>>& skills) {
        skillholder::getInstance().LoadSkills(stored(skills));
    }
    static SkillBase& learned(size_t i) { return *skillholder::getInstance().LEARNED_SKILLS.at(i); }

    static std::vector<std::string> logLines() { return Log::getInstance().lines(); }
    static bool logged(const std::string& line) {
        for (const auto& l : logLines())
            if (l == line) return true;
        return false;
    }

    platform::DebugLogCapture quiet;  // pictures and sounds that tests do not load
    std::shared_ptr<Player> hero;
};

// Runs ticks until the skill is no longer active (at most `limit`); the number of ticks run.
inline int ticksUntilEnd(SkillBase& s, int limit = 100) {
    int n = 0;
    while (s.activated && n < limit) {
        s.Update();
        ++n;
    }
    return n;
}
