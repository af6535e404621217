// `morvath-cli skills`: a class's list with its values by level, and its usage errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_run.h"

using testing_support::runCli;

namespace {

nlohmann::json skillsOf(const std::string& args) {
    const auto r = runCli("skills " + args);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// The result refers into `out`, so the caller has to keep the parsed document in a variable for as
// long as it uses the entry.
const nlohmann::json& named(const nlohmann::json& out, const std::string& cls) {
    for (const auto& s : out["skills"])
        if (s["class"] == cls) return s;
    // Static, so that the reference returned after a failed search still points at a living
    // object.
    static const nlohmann::json none;
    ADD_FAILURE() << cls << " is not in the list";
    return none;
}

}  // namespace

TEST(CmdSkills, ListsEachClassInOrderWithItsValuesByLevel) {
    const auto rogue = skillsOf("--class 0");
    ASSERT_EQ(rogue["skills"].size(), 5u);
    const char* order[] = {"GreatVitality", "DragonScale", "Bash", "Haste", "LifeSteal"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rogue["skills"][i]["class"], order[i]);
    const auto& jump = named(rogue, "Haste");
    EXPECT_EQ(jump["NAME"], "Jump");
    EXPECT_EQ(jump["sprite_frame"], 12);
    // Level 1 has the built value and each further level takes off 4: 30, 26, 22.
    const int cooldowns[] = {30, 26, 22};
    for (size_t l = 0; l < 3; ++l) EXPECT_EQ(jump["levels"][l]["colddown_reset"], cooldowns[l]);
    EXPECT_EQ(named(rogue, "GreatVitality")["vit_bonus"], 10);

    const auto huntress = skillsOf("--class 1");
    ASSERT_EQ(huntress["skills"].size(), 4u);
    const auto& walk = named(huntress, "ShadowWalk");
    EXPECT_EQ(walk["deactivate_turns"], 3);
    // Twice the level, while the skill's own deactivate_turns above stays at its built 3.
    const int fired[] = {2, 4, 6};
    for (size_t l = 0; l < 3; ++l) EXPECT_EQ(walk["levels"][l]["deactivate_turns_when_fired"], fired[l]);

    const auto cleric = skillsOf("--class 2 --lang ru");
    ASSERT_EQ(cleric["skills"].size(), 5u);
    EXPECT_EQ(named(cleric, "Heal")["NAME"], "Исцеление");
    EXPECT_EQ(named(cleric, "Heal")["levels"][2]["discription"], "Герой восстанавливает 4/6/8 ед. здоровья");
    // Index 1 is level 2: the built 4 turns plus the level give 6 while the skill runs.
    EXPECT_EQ(named(cleric, "Weakness")["levels"][1]["deactivate_turns_when_fired"], 6);
    EXPECT_EQ(named(cleric, "Weakness")["levels"][1]["deactivate_turns"], 4) << "back after the end";
}

TEST(CmdSkills, BadArgumentsGiveOneLineAndStatusTwo) {
    for (const char* args : {"", "--class 3", "--class x", "--class 1 --lang de", "--class 1 --extra"}) {
        SCOPED_TRACE(args);
        const auto r = runCli(std::string("skills ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        ASSERT_FALSE(r.err.empty());
        // The first newline must be the last character, which means one line, properly ended. The
        // check for an empty text has to come first: there size() - 1 wraps round to npos, which
        // is also what find returns, and the comparison would pass.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}
