// The kept title tours, replayed on the game binary in both languages from the first frame:
// what the screen stack and the game show at each moment the tour stops to look.
// If a change of the game's rules moves the fight or the death, write the tours again with
// tests/e2e/scripts/title_tour.py (its usage line says how).
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/test_folder.h"

namespace {

// The test runs one scripted game per row of `tours`, then reads back the JSON dumps which that
// run left in its folder. A row's `lang` picks the script and the dumps, and the other fields are
// the exact texts expected on screen. The checks follow the play from language choice to the menu
// after the death, and some compare a later dump with an earlier one. The rows are filled by
// position, so a new field needs its text at the same place in both.
struct Tour {
    const char* lang;
    // Texts of the language, as the tour's dumps must show them.
    const char* awakening;
    const char* close;
    const char* lucius;
    const char* helen;
    const char* take_a_look;
    const char* no_thanks;
    const char* game_over;
};

// Keeps the dump's order, topmost screen first: settings opened over the menu give {"Settings",
// "MainMenu"}. Comparing the whole list therefore also catches a screen left underneath.
std::vector<std::string> names(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& s : dump["screens"]) out.push_back(s["name"]);
    return out;
}

}  // namespace

TEST(TitleTour, FromTheFirstFrameThroughTwoGamesAndBackToTheMenu) {
    const Tour tours[] = {
        {"en", "Awakening", "CLOSE", "Lucius", "Helen", "Take a look", "No, thanks", "GAME OVER"},
        {"ru", "Пробуждение", "ЗАКРЫТЬ", "Луций", "Хелен", "Взглянуть", "Нет, спасибо", "КОНЕЦ ИГРЫ"},
    };
    for (const Tour& t : tours) {
        SCOPED_TRACE(t.lang);
        // A new folder for each language, so a dump can only come from this turn of the loop.
        testing_support::TempFolder dir("morvath-title-tour");
        const std::string lang = t.lang;
        const std::string script = std::string(MORVATH_SOURCE_DIR) + "/tests/e2e/scripts/title_tour_" + lang + ".txt";
        // The game runs inside the folder, where the dumps are looked for afterwards. The single
        // quotes keep paths with spaces whole for the shell, and the fixed seed makes the script
        // meet the same game each time.
        const std::string cmd =
            "cd '" + dir.str() + "' && '" MORVATH_GAME_PATH "' --headless --quiet --seed 5 --script '" + script + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // Moment "shop" of the English run is read from en_shop.json. Text that is not valid JSON
        // gives a discarded value here instead of an exception.
        auto at = [&](const std::string& moment) {
            return nlohmann::json::parse(testing_support::readFile(dir / (lang + "_" + moment + ".json")), nullptr,
                                         false);
        };

        EXPECT_EQ(names(at("language")), std::vector<std::string>{"SetLang"});
        EXPECT_EQ(names(at("main_menu")), std::vector<std::string>{"MainMenu"});
        EXPECT_EQ(names(at("settings")), (std::vector<std::string>{"Settings", "MainMenu"}));
        const auto creation = at("hero_creation");
        // An assertion, not an expectation, because the next lines index the first screen.
        ASSERT_EQ(names(creation), std::vector<std::string>{"CreateHero"});
        EXPECT_EQ(creation["screens"][0]["selected_class"], 2);
        EXPECT_EQ(creation["screens"][0]["selected_difficulty"], 1);

        const auto story = at("awakening");
        ASSERT_EQ(names(story), (std::vector<std::string>{"Dialog", "Game"}));
        EXPECT_EQ(story["screens"][0]["title"], t.awakening);
        // The whole list is compared, so an extra button fails as well.
        EXPECT_EQ(story["screens"][0]["buttons"], nlohmann::json::array({t.close}));
        EXPECT_EQ(story["depth"], 0);
        EXPECT_EQ(names(at("village")), std::vector<std::string>{"Game"});

        const auto lucius = at("lucius");
        EXPECT_EQ(lucius["screens"][0]["title"], t.lucius);
        EXPECT_EQ(lucius["screens"][0]["portrait"], 41);
        const auto helen = at("helen");
        EXPECT_EQ(helen["screens"][0]["title"], t.helen);
        EXPECT_EQ(helen["screens"][0]["portrait"], 43);
        EXPECT_EQ(helen["screens"][0]["buttons"], nlohmann::json::array({t.take_a_look, t.no_thanks}));
        EXPECT_EQ(at("gildrim")["screens"][0]["portrait"], 42);
        EXPECT_EQ(names(at("shop")), (std::vector<std::string>{"Shop", "Game"}));
        EXPECT_EQ(names(at("church_door")), std::vector<std::string>{"Game"}) << "the shop was left";
        EXPECT_EQ(at("depth1")["depth"], 1);

        const auto fight = at("fight");
        EXPECT_TRUE(fight["hero"]["alive"]);
        const auto pause = at("pause");
        ASSERT_EQ(names(pause), (std::vector<std::string>{"Dialog", "Game"}));
        EXPECT_EQ(pause["screens"][0]["buttons"].size(), 3u);
        EXPECT_EQ(names(at("menu_again")), std::vector<std::string>{"MainMenu"});

        const auto death = at("death");
        ASSERT_EQ(names(death), (std::vector<std::string>{"Dialog", "Game"}));
        EXPECT_EQ(death["screens"][0]["title"], t.game_over);
        EXPECT_FALSE(death["hero"]["alive"]);
        // Index 1 is the Game screen under the dialog.
        EXPECT_EQ(death["screens"][1]["difficulty"], 1);
        const auto end = at("menu_after_death");
        EXPECT_EQ(names(end), std::vector<std::string>{"MainMenu"});
        // The `contains` test must come first: `end` is const, and `[]` on a const object may not
        // be asked for a missing key.
        EXPECT_TRUE(!end.contains("monsters") || end["monsters"].empty()) << "nothing of the game is left";
        EXPECT_FALSE(end.contains("hero")) << "nor its hero";
        // but the log's lines, which the next game shows on: the death is the newest.
        EXPECT_EQ(death["log"], end["log"]);
        // Without this, two empty logs would pass the comparison above.
        EXPECT_FALSE(end["log"].empty());
        EXPECT_EQ(at("menu_again")["log"], pause["log"]) << "the pause menu's way out keeps them too";
    }
}
